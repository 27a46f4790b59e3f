/*
 * Expands stored macro texts and passes them to the window's transmitter. IniciaMacroDigital picks
 * or composes the text, locks the window and arms the automatic end of transmission;
 * TransmiteTextoMacro then walks the text, and SustituyeVariableMacro replaces each recognised "$"
 * name with what ValorVariable reads from the window, the own station or the last measured signal.
 * The result gathers in TextoMacroExpandido, part of the shared state behind Digital().
 * CargaVariablesMacro must have run first, since an empty name matches nothing and the "$" words
 * would go out as plain letters without their "$".
 */
#include "radio/digital/Macros.h"

#include <QFrame>
#include <QPushButton>

#include "countries/Indicativo.h"
#include "countries/Paises.h"
#include "comun/HoraQso.h"
#include "platform/clock/Clock.h"
#include "radio/digital/EstadoDigital.h"
#include "radio/digital/Transmision.h"
#include "radio/cat/VentanaCat.h"
#include "radio/digital/VentanaMacro.h"

namespace bv::radio {

namespace {

// Boxes of the QSO record the variables read.
constexpr int kCajaNumeroQso = 0;
// These numbers index TextoCaja, the boxes of the record; a window working in lines is read
// through CajaLinea instead.
constexpr int kCajaIndicativo = 4;
constexpr int kCajaRsEnviado = 11;
constexpr int kCajaLocatorEnviado = 22;

// The position in this list is the variable's number and must agree with the cases of
// ValorVariable. The names are upper case because the macro text is upper-cased before it is
// compared with them.
const char* const kNombres[kNombresVariables] = {
    "$MIQRA", "$SUQRA",     "$MIRST", "$MINUM",    "$MICONTROL", "$CONCURSO", "$ERROR",    "$AS",       "$AR",
    "$SK",    "$MILOCATOR", "$SOS",   "$MINOMBRE", "$MIQTH",     "$MIEQUIPO", "$SUNOMBRE", "$FECHAGMT", "$NUMQSO"};

// Outer blanks only: line breaks at the ends stay.
QString SinBlancos(const QString& s) {
    // A text of blanks alone stops with i and j both at its end and gives an empty string.
    qsizetype i = 0, j = s.size();
    while (i < j && s[i] == QLatin1Char(' ')) ++i;
    while (j > i && s[j - 1] == QLatin1Char(' ')) --j;
    return s.mid(i, j - i);
}

// Asks the source anew at every call, so a change in the station's data shows in the next macro.
// With no source set, all the fields are empty and the variables fall back to their empty forms.
EstacionMacro Estacion() {
    const auto& fuente = Digital().EstacionPropia;
    return fuente ? fuente() : EstacionMacro{};
}

// The own callsign with the suffix of the window's station type.
QString MiIndicativo(VentanaMacro& v) {
    QString indicativo = Estacion().Indicativo;
    QString sufijo = v.SituacionEstacion();
    // A fixed station, or one with no type chosen, signs with the bare callsign.
    if (sufijo.isEmpty() || sufijo == QLatin1String("FIJA")) return indicativo;
    paises::ConvierteTipoEstacionEnBarra(sufijo);
    const QString base = v.TextoBasePortable();
    // Only a plain "/P" gives way to the portable base typed in the window. A base "EA8" becomes
    // the suffix "/EA8", while "EA8/" already ends in a slash and is kept as it is, so it can go
    // in front as a prefix.
    if (sufijo == QLatin1String("/P") && !base.isEmpty())
        sufijo = base.endsWith(QLatin1Char('/')) ? base : QLatin1Char('/') + base;
    // A prefix is resolved on a state of its own: the window's country stays put.
    paises::EstadoPaises estado;
    // The fresh state has no country database of its own, so it borrows the one the program has
    // open, if there is one.
    if (const auto& abierta = paises::Paises().BasePaisesAbierta()) estado.AbreBasePaises(abierta);
    paises::ConstruyeIndicativoPropio(indicativo, sufijo, estado);
    return indicativo;
}

// A box of the current line on the nets window in line mode, else the record box.
QString CajaSegunZona(VentanaMacro& v, TipoVentanaMacro tipo, CajaLinea caja, int cajaRegistro, int linea) {
    switch (tipo) {
    case TipoVentanaMacro::Concurso:
        return v.TextoLineaMacro(caja, linea);
    case TipoVentanaMacro::Ruedas:
        return v.EntradaEnLineas() ? v.TextoLineaMacro(caja, linea) : v.TextoCaja(cajaRegistro);
    case TipoVentanaMacro::Libro:
        return v.TextoCaja(cajaRegistro);
    case TipoVentanaMacro::Otra:
        break;
    }
    // Other windows have neither lines nor record boxes to read, so the variable expands to
    // nothing.
    return {};
}

QString MiRst(VentanaMacro& v, TipoVentanaMacro tipo, int linea) {
    QString r = QStringLiteral("RSQ = ") + CajaSegunZona(v, tipo, CajaLinea::RsEnviado, kCajaRsEnviado, linea);
    const GlobalesDigital& d = Digital();
    // Zero stands for no reading here, so a zero S/N or IMD is left out instead of being sent as a
    // value.
    if (d.SnDigitalLeido != 0) r += QStringLiteral(" S/N = ") + QString::number(d.SnDigitalLeido);
    if (d.ImdDigitalLeido != 0) r += QStringLiteral(" IMD = ") + QString::number(d.ImdDigitalLeido);
    // The abbreviation runs over the whole text, measured values included: "RSQ = 599 S/N = 29"
    // goes out as "RSQ = 5NN S/N = 2N".
    if (d.NumerosAbreviados) r.replace(QLatin1Char('9'), QLatin1Char('N'));
    return r;
}

QString MiNumero(VentanaMacro& v, TipoVentanaMacro tipo, int linea) {
    if (tipo != TipoVentanaMacro::Concurso) return {};
    QString serie = v.TextoLineaMacro(CajaLinea::NumeralEnviado, linea);
    if (serie.isEmpty()) return {};
    bool numero = false;
    const qlonglong n = serie.trimmed().toLongLong(&numero);
    // Pads to at least three digits: "7" becomes "007" and "1234" stays whole. An entry that is
    // not a number, or is negative, is kept as typed.
    if (numero && n >= 0) serie = QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
    // Comes after the padding so that the added zeros are shortened too: "007" is sent as "TT7"
    // and "100" as "1TT".
    if (Digital().NumerosAbreviados) serie.replace(QLatin1Char('0'), QLatin1Char('T'));
    return serie;
}

QString MiEquipo(const EstacionMacro& e) {
    QString r;
    const std::pair<const char*, const QString*> partes[] = {
        {"MI TX es: ", &e.Tx}, {"MI RX es: ", &e.Rx}, {"MIS ANTENAS: ", &e.Antenas}};
    // Each part that has a value opens its own line with a carriage return; an empty one leaves
    // out its title as well.
    for (const auto& [titulo, valor] : partes)
        if (!valor->isEmpty()) r += QLatin1Char('\r') + QString::fromLatin1(titulo) + SinBlancos(*valor);
    return r;
}

QString FechaGmt(const EstacionMacro&) {
    const QDateTime utc = comun::AhoraUtc();
    return utc.toString(QStringLiteral("dd-MM-yyyy HH:mm")) + QStringLiteral(" GMT");
}

// Gives the value for a position in kNombres. A variable with no meaning in the window's type
// gives an empty string, so its name vanishes from the sent text and is not transmitted literally.
QString ValorVariable(VentanaMacro& v, int variable, int linea) {
    const TipoVentanaMacro tipo = TipoVentana(v.NombreFormulario());
    const bool concurso = tipo == TipoVentanaMacro::Concurso;
    switch (variable) {
    case 0:
        return MiIndicativo(v);
    case 1:
        return CajaSegunZona(v, tipo, CajaLinea::Indicativo, kCajaIndicativo, linea);
    case 2:
        return MiRst(v, tipo, linea);
    case 3:
        return MiNumero(v, tipo, linea);
    case 4:
        return concurso ? v.TextoLineaMacro(CajaLinea::LiteralEnviado, linea) : QString();
    case 5:
        return concurso ? v.ValorConcursoActivo(1) : QString();
    case 6:
        return QStringLiteral("ERROR");
    case 7:
        return QStringLiteral("AS");
    case 8:
        return QStringLiteral("AR");
    case 9:
        return QStringLiteral("SK");
    case 10: {
        if (concurso) return v.TextoLineaMacro(CajaLinea::QraLocatorEnviado, linea);
        // Outside a contest the locator entered for this QSO wins, and the station's own one is
        // used only when that box is empty.
        const QString enviado = v.TextoCaja(kCajaLocatorEnviado);
        return enviado.isEmpty() ? Estacion().Locator : enviado;
    }
    case 11:
        return QStringLiteral("SOS");
    case 12: {
        const QString nombre = Estacion().Operador;
        // With no operator name the label is dropped too, so no unfinished phrase is sent.
        return nombre.isEmpty() ? QString() : QStringLiteral("\rMI NOMBRE es: ") + SinBlancos(nombre);
    }
    case 13: {
        const EstacionMacro e = Estacion();
        return QStringLiteral("\r\nMI QTH es: ") + SinBlancos(e.Poblacion) + QStringLiteral(" (") +
               SinBlancos(e.Provincia) + QLatin1Char(')');
    }
    case 14:
        return MiEquipo(Estacion());
    case 15:
        return concurso ? QString() : v.TextoOperadorDig();
    case 16:
        return FechaGmt(Estacion());
    case 17:
        return CajaSegunZona(v, tipo, CajaLinea::NumeroQso, kCajaNumeroQso, linea);
    default:
        return {};
    }
}

void PonColorBoton(PanelCat& panel, int boton, int color) {
    if (QPushButton* b = panel.CatBoton(boton)) PonColorBotonCat(b, color);
}

void Habilita(QWidget* w, bool habilitado) {
    if (w) w->setEnabled(habilitado);
}

}  // namespace

TransmisorDigital::~TransmisorDigital() = default;
VentanaMacro::~VentanaMacro() = default;

TipoVentanaMacro TipoVentana(const QString& nombre) {
    // Contest windows are recognised by the start of the name, so whatever follows it is accepted;
    // the other two must match exactly, case included.
    if (nombre.startsWith(QLatin1String("FLogConcurs"))) return TipoVentanaMacro::Concurso;
    if (nombre == QLatin1String("FQsos")) return TipoVentanaMacro::Ruedas;
    if (nombre == QLatin1String("FLibroG")) return TipoVentanaMacro::Libro;
    return TipoVentanaMacro::Otra;
}

void CargaVariablesMacro() {
    auto& variables = Digital().VariablesMacro;
    // Only the first 18 of the 33 entries are written; the rest keep what they hold.
    for (int i = 0; i < kNombresVariables; ++i) variables[size_t(i)] = QString::fromLatin1(kNombres[i]);
}

void SustituyeVariableMacro(VentanaMacro& ventana, int& posicion, const QString& texto, int& linea) {
    // Positions count from 1, so the text's size is itself a valid position, that of the last
    // character.
    if (posicion < 1 || posicion > texto.size()) return;
    // Upper-casing lets "$SuQRA" match "$SUQRA". Only the comparison uses this copy, so the rest
    // of the macro keeps its case.
    const QString resto = texto.mid(posicion - 1).toUpper();
    const auto& variables = Digital().VariablesMacro;
    for (int i = 0; i < kNombresVariables; ++i) {
        const QString& nombre = variables[size_t(i)];
        // The name need not end at a blank: "$ARX" expands "$AR" and the walk goes on with "X".
        // The first match in table order wins, so a new name that begins with an existing one
        // would have to stand before it.
        if (nombre.isEmpty() || !resto.startsWith(nombre)) continue;
        // Stops on the last character of the name because the caller's loop adds one more:
        // "$MIQRA" at 1 leaves 6, and the walk resumes at 7.
        posicion += int(nombre.size()) - 1;
        Digital().TextoMacroExpandido += ValorVariable(ventana, i, linea);
        return;
    }
}

void ComponeMacroLlamada(VentanaMacro& ventana, QString& texto) {
    texto = QStringLiteral("$SuQRA de $MiQra $MiRst $MiRst ");
    if (TipoVentana(ventana.NombreFormulario()) == TipoVentanaMacro::Concurso) {
        // Appends a field three times, so that it can be copied through noise, when the active
        // contest's value in that slot is exactly "SI". With only slot 35 set, " $MiNum" is added
        // three times before the closing " PSE K".
        const auto tres = [&](int slot, const char* parte) {
            if (ventana.ValorConcursoActivo(slot) == QLatin1String("SI"))
                for (int i = 0; i < 3; ++i) texto += QString::fromLatin1(parte);
        };
        tres(35, " $MiNum");
        tres(37, " $MiControl");
        tres(36, " $MiLocator");
    }
    texto += QStringLiteral(" PSE K");
}

namespace {

void TransmiteTextoMacro(VentanaMacro& ventana, const QString& memoria, int& linea) {
    GlobalesDigital& d = Digital();
    const QString texto = SinBlancos(memoria);
    d.TextoMacroExpandido.clear();
    const int longitud = int(texto.size());
    // In "DE $MIQRA K" the "$" is at 4, the substitution moves posicion to 9, and the next turn
    // copies the blank at 10.
    for (int posicion = 1; posicion <= longitud; ++posicion) {
        if (texto[posicion - 1] == QLatin1Char('$'))
            SustituyeVariableMacro(ventana, posicion, texto, linea);
        else
            d.TextoMacroExpandido += texto[posicion - 1];
    }
    TransmisorDigital* tx = ventana.Transmisor();
    // Without a transmitter the expansion still remains in TextoMacroExpandido, but nothing is
    // keyed.
    if (!tx) return;
    const QString expandido = d.TextoMacroExpandido;
    // Added after whatever the box already holds, and before transmission is switched on, so the
    // text is in place when the modem starts asking for characters.
    tx->PonTextoTx(tx->TextoTx() + expandido + QStringLiteral("\r\n"));
    tx->PonTransmision(true);
    // Replays the text as key codes after the box is filled, without the added line end.
    for (const QChar c : expandido) tx->TeclaTx(c.unicode());
}

// The controls a macro locks, on the window and on its panel.
void BloqueaVentana(VentanaMacro& ventana) {
    ventana.BloqueaVentanaMacro();
    if (VentanaCat* cat = ventana.CatDeVentana()) {
        PanelCat& panel = cat->Panel();
        for (int i = 1; i <= 3; ++i) Habilita(panel.FrameMenu(i), false);
        Habilita(panel.CatBoton(kBotonConectaDigital), false);
        Habilita(panel.CatBoton(kBotonConfiguraDigital), false);
        PonColorBoton(panel, kBotonTxDigital, kColorAzul);
        PonColorBoton(panel, kBotonRxDigital, kColorRojo);
    }
}

}  // namespace

// Sends the stored text directly: the window is not locked, no exchange is composed, and neither
// the repeat mode nor the automatic end is set, as IniciaMacroDigital does.
void TransmiteMacroDigital(VentanaMacro& ventana, int slot, int& linea) {
    if (slot < 0 || slot >= kSlotsMacro) return;
    TransmiteTextoMacro(ventana, Digital().MemoriasMacro[size_t(slot)], linea);
}

void IniciaMacroDigital(VentanaMacro& ventana, int slot, int& linea) {
    if (slot < 0 || slot >= kSlotsMacro) return;
    GlobalesDigital& d = Digital();
    // Starting any macro cancels a running repeat; only the CQ slot, with the option on, sets it
    // again below.
    d.RepeticionCqDigital[0] = 0;
    QString texto = d.MemoriasMacro[size_t(slot)];
    if (TipoVentana(ventana.NombreFormulario()) == TipoVentanaMacro::Concurso) {
        // Composed for this send only: slot 6 keeps the contest's CW memory 6.
        if (slot == 6) ComponeMacroLlamada(ventana, texto);
        // The CQ memory is slot 0 in a contest window and slot 1 in the others. Mode 2 makes
        // CambiaEstadoTxDigital start the repeat timer when the transmission ends.
        if (slot == 0 && d.RepetirMemoriaCq) d.RepeticionCqDigital[0] = 2;
    } else {
        if (slot == 12) {
            // Here the composed text is written into the table itself, so whatever slot 12 held is
            // replaced each time.
            ComponeMacroLlamada(ventana, d.MemoriasMacro[12]);
            texto = d.MemoriasMacro[12];
        }
        if (slot == 1 && d.RepetirMemoriaCq) d.RepeticionCqDigital[0] = 2;
    }
    if (texto.isEmpty() || !ventana.Transmisor()) {
        // Nothing to send: a transmitter keyed for this macro is not left on.
        if (d.RetornoPendienteTx) TerminaTransmisionSinMacro(ventana);
        return;
    }
    BloqueaVentana(ventana);
    if (!Transmision().FijarTextoDigital) ventana.PreparaRecepcionMacro();
    // Set before the text is handed over: TransmiteSiguienteCaracter reads it once the box is used
    // up, and if it were false the modem would not be asked to go back to receiving.
    Transmision().FinTxAutomatico = true;
    TransmiteTextoMacro(ventana, texto, linea);
}

void TerminaTransmisionSinMacro(VentanaMacro& ventana) {
    // Cleared first, or the next transmission would open with a carriage return owed to this one.
    Digital().RetornoPendienteTx = false;
    if (VentanaCat* cat = ventana.CatDeVentana())
        FinalizaTransmision(*cat);
    else
        Transmision().TransmisionDigitalActiva = false;
}

}  // namespace bv::radio
