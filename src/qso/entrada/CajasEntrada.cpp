/*
 * Drives the entry boxes of a QSO window: the order in which keys move the focus, help and titles,
 * mouse access, text lengths and clearing. The entry mode and the current box live in the state
 * returned by Qso(), and the window is reached through VentanaEntrada. In "ALTA" or "MODIFICAR",
 * entering the callsign box closes the boxes to the mouse, and leaving it by Enter or an arrow
 * runs ProcesaCajaIndicativo, which opens them again. Lengths and clearing follow the field counts
 * of the table definitions, with extra boxes handled by number.
 */
#include "qso/entrada/CajasEntrada.h"

#include <array>

#include "countries/SelPaisMismoPrefijo.h"
#include "qso/entrada/Corresponsal.h"

namespace bv::qso {

namespace {

const QString kAlta = QStringLiteral("ALTA");
const QString kModificar = QStringLiteral("MODIFICAR");
const QString kConsulta = QStringLiteral("CONSULTA");

// UTF-8; several end in a blank, which belongs to the text.
const std::array<const char*, 34> kAyudas = {
    "Núm. correlativo del QSO.-Es automático y no se puede modificar.- Se renumeran en UTILES ",
    "Situación de la Estación Base: Fija, Portable, M, MM, MA",
    "Fecha QSO.- Es la del dia actual, pero puede ser CAMBIADA por el usuario",
    "Hora del QSO en formato HH:MM",
    "Indicativo de llamada del CORRESPONSAL",
    "Nombre del CORRESPONSAL ",
    "Nombre completo de la Provincia del CORRESPONSAL.- No utilicen ABREVIATURAS",
    "Municipio del CORRESPONSAL ",
    "Código del Municipio del CORRESPONSAL.- No utilicen ABREVIATURAS",
    "Banda en Mz. en la que realiza el QSO",
    "Modo de trabajo del QSO",
    "Control RST del CORRESPONSAL enviado por nosotros",
    "Control RST PROPIO recibido del CORRESPONSAL",
    "Teclear 'S' si el corresponsal SOLICITA QSL",
    "Para anotar la vía del QSO: Normal, SAT, MS, EME o REP",
    "Para anotar si el QSO es en modo QRP",
    "Nombre del CONCURSO. Debe ser EXACTAMENTE IGUAL en todos los QSOS de un concurso",
    "Edición del CONCURSO. Normalmente el año en que se celebra",
    "Letras, palabras,frases o REFERENCIAS RECIBIDAS en ciertos concursos ",
    "Qra Locator del CORRESPONSAL desde el que efectua el QSO",
    "Control númerico correlativo RECIBIDO del CORRESPONSAL en ciertos concursos ",
    "Letras, palabras,frases o REFERENCIAS ENVIADAS por nosotros en ciertos concursos ",
    "Qra Locator PROPIO desde el que se establece el QSO",
    "Control númerico correlativo ENVIADO por nosotros en ciertos concursos ",
    "Puntos ENVIADOS por nuestra Estación en Concursos",
    "Puntos RECIBIDOS por nuestra Estación en Concursos",
    "Multiplicador afecto al QSO utilizado en CONCURSOS",
    "En CONCURSOS sirve para marcar el QSO como DUPLICADO con una D",
    "Para anotar la fecha de envio de QSL al CORRESPONSAL",
    "Para anotar la fecha de recepción de la QSL enviada por el CORRESPONSAL",
    "Indicativo del QSL MANAGER del CORRESPONSAL si lo tuviera",
    "Notas o Observaciones respecto al QSO",
    "Muestra los Km. de distancia al CORRESPONSAL si se intruduce LOCATOR RECIBIDO",
    "Prefijo DXCC del Pais de la Estación del Corresponsal",
};

// A query or an empty state counts as no editing: the callsign is then neither processed nor
// guarded against the mouse.
bool EnEdicion() {
    const QString& e = Qso().EstadoEntrada;
    return e == kAlta || e == kModificar;
}

bool EnConsulta() {
    return Qso().EstadoEntrada == kConsulta;
}

// Fields of the station table the window has open (the record, else the
// definition it was given).
int CamposEstaciones(VentanaEntrada& v) {
    ContextoEntrada& c = v.Contexto();
    if (c.Estaciones) return int(c.Estaciones->Definicion().fields.size());
    return int(c.DefinicionEstacionesEnUso().fields.size());
}

// A text field's declared size (0 declares the largest, 255).
int Tamano(const db::FieldDef& campo) {
    return campo.size > 0 ? campo.size : 255;
}

// Leaving the callsign box with the keyboard in "ALTA" or "MODIFICAR": the
// ambiguous prefix, the correspondent's card and country, and the mouse
// back (but for boxes 0, which stay closed to it).
void ProcesaCajaIndicativo(VentanaEntrada& v) {
    if (!EnEdicion()) return;
    const ContextoEntrada& c = v.Contexto();
    if (!c.BasePaises.isEmpty())
        paises::CompruebaPrefijoAmbiguo(c.BasePaises, v.TextoCaja(4), v.PadreDialogos());
    // The box is read again here rather than reusing the text given to the prefix check.
    ProcesaIndicativoCorresponsal(v.TextoCaja(4), v);
    ActivaArrastreCajasQso(kArrastreManual, v);
    ActivaArrastreCajasEstacion(kArrastreManual, v);
    // Must follow the two calls above, which open box 0 of both groups along with the rest.
    v.PonArrastreCaja(0, kArrastreAutomatico);
    v.PonArrastreEstacion(0, kArrastreAutomatico);
    v.HabilitaAceptar(true);
}

// The capital of a character of the ANSI code page; others stay as they are.
qint16 Mayuscula(qint16 tecla) {
    // The capital is used only if it still fits in one byte: 241 (ñ) gives 209 (Ñ), while 255 (ÿ)
    // has its capital at 376 and stays 255. Zero, negative and larger codes pass unchanged.
    if (tecla <= 0 || tecla > 255) return tecla;
    const QChar m = QChar(char16_t(tecla)).toUpper();
    return m.unicode() <= 255 ? qint16(m.unicode()) : tecla;
}

// Each result ends in a hyphen, which MuestraAyudaCampo relies on when it cuts the last character.
QString PrefijoTitulo(VentanaEntrada& v) {
    const QString nombre = v.NombreFormulario().toUpper();
    if (nombre == QLatin1String("FQSOS")) return QStringLiteral("Ruedas-");
    if (nombre == QLatin1String("FLIBROG")) return QStringLiteral("Libro de Ridedir-");
    return v.TextoConcursoActivo() + QLatin1Char('-');
}

}  // namespace

QString AyudaCampo(int caja) {
    // The texts cover boxes 0 to 33; higher boxes, such as 38 or 46, give an empty string.
    if (caja < 0 || caja >= int(kAyudas.size())) return {};
    return QString::fromUtf8(kAyudas[size_t(caja)]);
}

// The order on screen is not the numeric one; the cases hold the jumps and the default goes to the
// next number. From the callsign: 4, 38, 5, and so on to 9, 46, 10. The round closes at 31, which
// returns to 1 and skips the QSO number in box 0, except in a query, where that box is included.
int CajaSiguiente(int caja, bool consulta) {
    switch (caja) {
        case 4:
            return 38;
        case 38:
            return 5;
        case 9:
            return 46;
        case 46:
            return 10;
        case 12:
            return 14;
        case 13:
            return 29;
        case 18:
            return 21;
        case 20:
            return 22;
        case 21:
            return 40;
        case 22:
            return 24;
        case 23:
            return 26;
        case 25:
            return 23;
        case 27:
            return 32;
        case 28:
            return 13;
        case 29:
            return 39;
        case 30:
            return 35;
        case 33:
            return 31;
        case 31:
            return consulta ? 0 : 1;
        case 37:
            return 19;
        case 39:
            return 30;
        case 45:
            return 28;
        default:
            return caja + 1;
    }
}

// A table of its own, not the inverse of CajaSiguiente: Enter goes from 12 to 14, but the up arrow
// goes from 14 to 33. A change in one order has to be considered separately in the other. Box 34
// is reached this way from 7, though Enter does not lead to it.
int CajaAnterior(int caja, bool consulta) {
    switch (caja) {
        case 0:
            return 31;
        case 1:
            return consulta ? 0 : 31;
        case 5:
            return 38;
        case 7:
            return 34;
        case 10:
            return 46;
        case 14:
            return 33;
        case 46:
            return 9;
        case 16:
            return 13;
        case 31:
            return 15;
        case 32:
            return 37;
        case 34:
            return 6;
        case 35:
            return 30;
        case 38:
            return 4;
        default:
            return caja - 1;
    }
}

// From box 1 the round is 1, 2, 6, 5, 8, 7, 9, 4, 12, 3, 11, 10 and back to 1. Box 0 leads into it
// but is not visited again.
int EstacionSiguiente(int caja) {
    switch (caja) {
        case 2:
            return 6;
        case 3:
            return 11;
        case 4:
            return 12;
        case 5:
            return 8;
        case 6:
            return 5;
        case 7:
            return 9;
        case 8:
            return 7;
        case 9:
            return 4;
        case 10:
            return 1;
        case 11:
            return 10;
        case 12:
            return 3;
        case 13:
            return 13;  // there is no station box 14: Enter stays here
        default:
            return caja + 1;
    }
}

void ResaltaCajaQso(qint16 caja, VentanaEntrada& v) {
    // CajaActual is shared with the station boxes, so the number alone does not tell which group
    // has the focus.
    Qso().CajaActual = caja;
    if (EnEdicion() && caja == 4) {
        // The callsign is left with the keyboard, where its processing runs.
        ActivaArrastreCajasQso(kArrastreAutomatico, v);
        ActivaArrastreCajasEstacion(kArrastreAutomatico, v);
    }
    v.PonColorCaja(caja, kColorAmarillo);
}

void ResaltaCajaEstacion(qint16 caja, VentanaEntrada& v) {
    Qso().CajaActual = caja;
    v.PonColorEstacion(caja, kColorAmarillo);
}

// `caja` is both input and result: it leaves with the box that received the focus. The callsign is
// processed first, while the focus has not yet moved.
void SiguienteCampoQso(VentanaEntrada& v, qint16& caja) {
    if (caja == 4) ProcesaCajaIndicativo(v);
    caja = qint16(CajaSiguiente(caja, EnConsulta()));
    v.EnfocaCaja(caja);
}

void TeclaCajaQso(qint16 caja, qint16& tecla, VentanaEntrada& v) {
    EstadoQso& e = Qso();
    // Setting the key to 0 consumes it. Enter is handled before the other rules, so it also leaves
    // box 14 by the normal order, and does not stop the clock in boxes 2 and 3.
    if (tecla == kTeclaEnter) {
        tecla = 0;
        qint16 siguiente = caja;
        SiguienteCampoQso(v, siguiente);
        e.CajaActual = siguiente;
        return;
    }
    tecla = Mayuscula(tecla);
    if (caja == 14 && !EnConsulta()) {
        // The via is set by its selectors; outside a query nothing is typed here.
        tecla = 0;
        e.CajaActual = 15;
        v.EnfocaCaja(15);
        return;
    }
    // Typing in the date empties the time and stops the clock; typing in the time only stops the
    // clock, so that it does not overwrite the text.
    if (caja == 2) {
        // A typed date needs a typed time.
        EntradaQso().RelojEnMarcha = false;
        v.PonTextoCaja(3, QString());
        v.DetieneReloj();
    } else if (caja == 3) {
        EntradaQso().RelojEnMarcha = false;
        v.DetieneReloj();
    }
}

void TeclaCajaEstacion(qint16 caja, qint16& tecla, VentanaEntrada& v) {
    if (tecla != kTeclaEnter) {
        tecla = Mayuscula(tecla);
        return;
    }
    tecla = 0;
    v.EnfocaEstacion(EstacionSiguiente(caja));
}

// Tab is consumed without moving. Both arrows process the callsign when leaving box 4, as Enter
// does; other keys pass untouched.
void MueveCampoQsoFlechas(qint16& tecla, VentanaEntrada& v, qint16& caja) {
    switch (tecla) {
        case kTeclaTab:
            tecla = 0;
            return;
        case kTeclaAbajo:
            tecla = 0;
            SiguienteCampoQso(v, caja);
            return;
        case kTeclaArriba:
            tecla = 0;
            if (caja == 4) ProcesaCajaIndicativo(v);
            caja = qint16(CajaAnterior(caja, EnConsulta()));
            v.EnfocaCaja(caja);
            return;
        default:
            return;
    }
}

void MuestraAyudaCampo(qint16 caja, VentanaEntrada& v) {
    const QString prefijo = PrefijoTitulo(v);
    const QString ayuda = AyudaCampo(caja);
    // A box without help shows the window's name once, without the hyphen.
    v.PonTitulo(ayuda.isEmpty() ? prefijo.chopped(1) : prefijo + ayuda);
}

// The contest check goes first, so a contest window shows its contest whatever its form name. A
// name matching none of the cases leaves only the notice about the station data.
void MuestraTituloVentanaQsos(qint16, VentanaEntrada& v) {
    const QString nombre = v.NombreFormulario();
    QString titulo;
    if (EsVentanaConcurso(v))
        titulo = v.TextoConcursoActivo();
    else if (nombre == QLatin1String("FLibroG"))
        titulo = QStringLiteral("Libro de Ridedir");
    else if (nombre == QLatin1String("FQsos"))
        titulo = QStringLiteral("Ruedas");
    v.PonTitulo(titulo +
                QStringLiteral("-Para Actualizar los datos de la ESTACION hacer Clik sobre el dato"));
}

void ActivaArrastreCajasQso(qint16 modo, VentanaEntrada& v) {
    for (int i = 0; i < kCajasQso; ++i) v.PonArrastreCaja(i, modo);
    // The digital operator box opens to the mouse only when manual mode is requested during
    // "ALTA"; in a modification it stays closed even though the other boxes open.
    v.PonArrastreOperadorDig(Qso().EstadoEntrada == kAlta && modo == kArrastreManual ? kArrastreManual
                                                                                     : kArrastreAutomatico);
}

void ActivaArrastreCajasEstacion(qint16 modo, VentanaEntrada& v) {
    // The last field of the table is left out: with 10 fields the loop covers boxes 0 to 8. Box 12
    // is set apart, whatever the number of fields.
    const int ultima = CamposEstaciones(v) - 2;
    for (int i = 0; i <= ultima && i < kCajasEstacion; ++i) v.PonArrastreEstacion(i, modo);
    v.PonArrastreEstacion(12, modo);
    v.PonArrastreNoEnviaQsl(modo);
}

// For numbers and dates the margin counts six times, for text once. With margin 0 an Integer
// allows 5 characters, a Long or Double 11 and a Date 10; with margin 1 they allow 11, 17 and 16.
void AjustaLongitudCamposLibro(qint16 margen, VentanaEntrada& v) {
    const db::TableDef& def = v.Contexto().DefinicionLibroEnUso();
    for (int i = 0; i <= 33 && i < def.fields.size(); ++i) {
        const db::FieldDef& campo = def.fields[i];
        switch (campo.type) {
            case db::FieldType::Integer:
                v.PonLongitudMaximaCaja(i, 6 * margen + 5);
                break;
            case db::FieldType::Long:
            case db::FieldType::Double:
                v.PonLongitudMaximaCaja(i, 6 * margen + 11);
                break;
            case db::FieldType::Date:
                v.PonLongitudMaximaCaja(i, 6 * margen + 10);
                break;
            case db::FieldType::Text:
                v.PonLongitudMaximaCaja(i, Tamano(campo) + margen);
                break;
            default:
                break;
        }
    }
    // These fixed lengths replace the ones the loop may have set from the field types, so they
    // must come after it.
    for (int i : {20, 23, 24, 25}) v.PonLongitudMaximaCaja(i, margen + 4);
    v.PonLongitudMaximaCaja(26, margen + 2);
    v.PonLongitudMaximaCaja(34, margen + 48);
    v.PonLongitudMaximaCaja(35, margen + 12);
    v.PonLongitudMaximaCaja(36, margen + 6);
    v.PonLongitudMaximaCaja(37, margen + 6);
    v.PonLongitudMaximaCaja(38, margen + 10);
    for (int i = 40; i <= 45; ++i) v.PonLongitudMaximaCaja(i, margen + 32);
    // Replaces the limit given to box 4 by the loop: fields of 12 and 4 characters would allow 16.
    // With any other margin the loop's limit stands.
    if (margen == 0) {
        // A callsign with its portable part must fit.
        const db::FieldDef* indicativo = def.field(QStringLiteral("Indicativo"));
        const db::FieldDef* barra = def.field(QStringLiteral("Barra"));
        if (indicativo && barra) v.PonLongitudMaximaCaja(4, Tamano(*indicativo) + Tamano(*barra));
    }
}

void AjustaLongitudCamposEstacion(qint16 margen, VentanaEntrada& v) {
    const db::TableDef& def = v.Contexto().DefinicionEstacionesEnUso();
    // The size is converted to a signed number before subtracting, so an empty definition gives -2
    // and the loop does not run. Here the margin is added once for all types, unlike in the
    // logbook boxes.
    for (int i = 0; i <= int(def.fields.size()) - 2 && i < kCajasEstacion; ++i) {
        const db::FieldDef& campo = def.fields[i];
        switch (campo.type) {
            case db::FieldType::Integer:
                v.PonLongitudMaximaEstacion(i, margen + 5);
                break;
            case db::FieldType::Long:
            case db::FieldType::Double:
                v.PonLongitudMaximaEstacion(i, margen + 11);
                break;
            case db::FieldType::Date:
                v.PonLongitudMaximaEstacion(i, margen + 10);
                break;
            case db::FieldType::Text:
                v.PonLongitudMaximaEstacion(i, Tamano(campo) + margen);
                break;
            default:
                break;
        }
    }
}

void LimpiaCajasQso(VentanaEntrada& v) {
    // With 45 fields the first loop clears boxes 0 to 30. The second clears from 34 up without
    // looking at the definition, so those are emptied even if it has no fields.
    const int ultima = int(v.Contexto().DefinicionLibroEnUso().fields.size()) - 15;
    for (int i = 0; i <= ultima && i < kCajasQso; ++i) v.PonTextoCaja(i, QString());
    for (int i = 34; i < kCajasQso; ++i) v.PonTextoCaja(i, QString());
}

void LimpiaCajasEstacion(VentanaEntrada& v) {
    const int ultima = CamposEstaciones(v) - 2;
    for (int i = 0; i <= ultima && i < kCajasEstacion; ++i) v.PonTextoEstacion(i, QString());
    // Box 12 and the no-QSL mark are reset on their own, so that nothing of the previous station
    // stays when the loop ends earlier.
    v.PonTextoEstacion(12, QString());
    v.PonNoEnviaQslActivacion(false);
}

}  // namespace bv::qso
