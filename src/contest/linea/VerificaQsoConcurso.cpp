/*
 * Decides whether a contest contact may be logged, by running numbered checks on the boxes of the
 * line and stopping at the first that fails. The result carries the step number and the box to
 * focus. Verificacion does the work: Ejecuta goes from date and time through callsign, band, mode
 * and exchange, and hands province codes and references to Provincias. What a contest asks for
 * comes from its definition slots, and exceptions by name from the ReglasNombre table. When a
 * single control box is used, ReparteControlRecibido fills the received numeral and letters that
 * these checks read, so the split has to come first.
 */
#include "contest/linea/VerificaQsoConcurso.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "comun/Valores.h"
#include "contest/puntuacion/IndiceEdicion.h"
#include "contest/puntuacion/Puntuacion.h"
#include "contest/linea/TablasLogConcurso.h"
#include "countries/Indicativo.h"
#include "platform/ui/MessageBox.h"
#include "qso/nucleo/Avisos.h"
#include "qso/nucleo/VerificaCampos.h"

namespace bv::concursos {

namespace TablasValidaConcurso {

// A contest may own several rows, as "XYL TEST*" does for the sent and the received control.
// Patterns are UTF-8 and are matched by CumplePatron, so a name without a star has to match whole.
const std::vector<ReglaNombreConcurso>& ReglasNombre() {
    using R = ReglaNombre;
    static const std::vector<ReglaNombreConcurso> tabla = {
        {"XYL TEST*", R::EnviadoYlOm},
        {"XYL TEST*", R::RecibidoYlOm},
        {"ANARTS-RTTY", R::EnviadoZonaHora},
        {"ANARTS-RTTY", R::RecibidoZonaHora},
        {"CQ-WW-*", R::PuntosCeroAdmitidos},
        {"EA-QRP CW", R::RecibidoCategoriaQrp},
        {"EA-QRP SSB", R::RecibidoCategoriaQrp},
        // The province rules: the first that matches applies.
        {"*A1A CLUB*", R::ProvinciaClub},
        {"VGE SPRINT", R::ProvinciaVge},
        {"SPRINT DCE 1.0*", R::ProvinciaDce},
        {"*NARANJA*", R::ProvinciaNaranja},
        {"STEW-PERRY*", R::LocatorEnLiteral},
        {"CQ-VHF*", R::LocatorEnLiteral},
        {"ARRL-UHF*", R::LocatorEnLiteral},
        {"ARRL-VHF*", R::LocatorEnLiteral},
        {"DME (MUNICIPIOS ESPAÑOLES)", R::ControlMunicipio},
    };
    return tabla;
}

// True when at least one row with this rule matches. It ignores the order of the rows, which is
// why Provincias walks the table itself to find the first province rule.
bool TieneRegla(const QString& concurso, ReglaNombre regla) {
    for (const ReglaNombreConcurso& r : ReglasNombre())
        if (r.regla == regla && CumplePatron(concurso, QString::fromUtf8(r.patron))) return true;
    return false;
}

}  // namespace TablasValidaConcurso

namespace verifica_qso_concurso {

using C = ColumnaLinea;
using R = ReglaNombre;

// Compared exactly, so a slot holding "si" or "1" counts as off.
const QString kSi = QStringLiteral("SI");

// By value, so that the test runs on a copy and cannot alter the box.
bool EnBlanco(QString texto) {
    return comun::EstaEnBlanco(texto);
}

// A box read as a number; what does not read as one counts 0.
double Numero(const QString& texto) {
    // An unreadable text and a typed 0 give the same result, so a caller that must tell them apart
    // runs NumeroValido first, as step 19 does before step 20.
    float n = 0;
    if (!comun::ConvierteTextoEnNumero(texto, n)) return 0;
    return n;
}

// The number check on a copy: the box keeps what was typed.
bool NumeroValido(const QString& texto) {
    QString copia = texto;
    return qso::VerificaNumero(copia);
}

// Accepts a number, where any value but 0 is true (so "-1" is), or the words True and Verdadero in
// either case. Anything else, an empty slot included, is false.
bool SlotBooleano(const QString& t) {
    bool numero = false;
    const int n = t.trimmed().toInt(&numero);
    if (numero) return n != 0;
    return t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
           t.compare(QLatin1String("Verdadero"), Qt::CaseInsensitive) == 0;
}

// Joins a date and an hour:minute text; the second format is there for a single-digit hour such as
// 9:05. If either part cannot be read the result is an invalid QDateTime, which callers must test
// before comparing.
QDateTime Momento(const QString& fecha, const QString& hora) {
    const QDate d = comun::LeeFecha(fecha);
    QTime t = QTime::fromString(hora.trimmed(), QStringLiteral("HH:mm"));
    if (!t.isValid()) t = QTime::fromString(hora.trimmed(), QStringLiteral("H:mm"));
    if (!d.isValid() || !t.isValid()) return {};
    return QDateTime(d, t);
}

// Inside the contest period, both limits included, to the minute. A limit
// that cannot be read limits nothing: the definition stores valid ones.
bool DentroDelPeriodo(const LineaValidacion& l) {
    const QDateTime qso = Momento(l[C::FechaQso], l[C::HoraQso]);
    // Unlike a limit, an unreadable contact time fails the check.
    if (!qso.isValid()) return false;
    const QDateTime inicio = Momento(l.Slot(5), l.Slot(6));
    const QDateTime fin = Momento(l.Slot(7), l.Slot(8));
    // With a start of 14:00 a contact at 14:00 passes and one at 13:59 does not.
    if (inicio.isValid() && qso < inicio) return false;
    if (fin.isValid() && qso > fin) return false;
    return true;
}

// The position of the mode in Modos decides which slot allows it, and the slots lie in three
// separate runs. Modes 0 to 11 use slots 23 to 34, modes 12 to 17 use 126 to 131, and modes 18 to
// 32 use 136 to 150, the last run holding booleans instead of "SI". Reordering Modos would
// therefore read another mode's permission.
bool ModoPermitido(const LineaValidacion& l) {
    const QString& modo = l[C::Modo];
    for (int i = 0; i < int(l.Modos.size()) && i <= 32; ++i) {
        // The search goes on after a match that is not allowed, so a mode name listed twice passes
        // if either of its slots is on.
        if (l.Modos[size_t(i)] != modo) continue;
        if (i <= 11 && l.Slot(23 + i) == kSi) return true;
        if (i >= 12 && i <= 17 && l.Slot(114 + i) == kSi) return true;
        if (i >= 18 && SlotBooleano(l.Slot(118 + i))) return true;
    }
    return false;
}

// Lives for one validation. It keeps a reference to the caller's line and its own copy of the
// contest name from slot 1, so each rule is looked up under the same name.
class Verificacion {
public:
    explicit Verificacion(LineaValidacion& l) : l_(l), concurso_(l.Slot(1)) {}

    ResultadoValidacion Ejecuta();

private:
    // A failure with the message shown here.
    ResultadoValidacion Falla(int paso, C foco, const QString& mensaje, const QString& titulo,
                              ui::Icon icono = ui::Icon::Critical) {
        if (!mensaje.isEmpty()) ui::msgBox(mensaje, ui::Buttons::Ok, icono, titulo, l_.Padre);
        return Callada(paso, foco);
    }
    // A failure whose message, if any, the service has shown.
    static ResultadoValidacion Callada(int paso, C foco) { return {false, paso, foco}; }
    // Asks by contest name, where Si asks by a slot of the definition; several steps need both.
    bool Regla(R r) const { return TablasValidaConcurso::TieneRegla(concurso_, r); }
    bool Si(int slot) const { return l_.Slot(slot) == kSi; }
    ResultadoValidacion Provincias();
    ResultadoValidacion Referencia(const QString& provincia, const QString& numero, C cajaControl);
    // Without a lookup no province exists, so a code that needs checking is refused rather than
    // let through.
    bool Existe(const QString& provincia) const {
        return l_.ExisteProvincia && l_.ExisteProvincia(provincia);
    }

    LineaValidacion& l_;
    const QString concurso_;
};

// The order of the steps matters: later ones rely on earlier ones having passed, and the step
// number in the result identifies the failure. Returning {} is a pass.
ResultadoValidacion Verificacion::Ejecuta() {
    // 1 to 5: date, time and the contest period.
    if (EnBlanco(l_[C::FechaQso])) {
        qso::AvisaDatoEnBlanco(QStringLiteral("FECHA DEL QSO"));
        return Callada(1, C::FechaQso);
    }
    // Checked on a copy that is stored only once accepted, so a refused date stays in the box as
    // typed. The period check below then reads the stored form; the hour is treated the same way.
    QString fecha = l_[C::FechaQso];
    if (!qso::VerificaFecha(fecha)) return Callada(2, C::FechaQso);
    l_[C::FechaQso] = fecha;
    if (EnBlanco(l_[C::HoraQso])) {
        qso::AvisaDatoEnBlanco(QStringLiteral("HORA DEL QSO"));
        return Callada(3, C::HoraQso);
    }
    QString hora = l_[C::HoraQso];
    if (!qso::VerificaHora(hora)) return Callada(4, C::HoraQso);
    l_[C::HoraQso] = hora;
    if (!DentroDelPeriodo(l_))
        return Falla(5, C::FechaQso,
                     QStringLiteral("Fecha y hora Del CONTACTO fuera de los limites de CONCURSO"),
                     QStringLiteral("FECHA Y HORA"), ui::Icon::Question);

    // 6 to 8: the callsign and its portable part.
    QString base = l_[C::Indicativo];
    QString barra;
    paises::SeparaIndicativoBarra(base, barra);
    if (base.size() > 24)
        return Falla(6, C::Indicativo, QStringLiteral("El Indicativo no puede tener mas de 24 caracteres"),
                     QStringLiteral("INDICATIVO"), ui::Icon::Question);
    if (EnBlanco(base)) {
        qso::AvisaDatoEnBlanco(QStringLiteral("INDICATIVO"));
        return Callada(7, C::Indicativo);
    }
    if (barra.size() > 10)
        return Falla(8, C::Indicativo,
                     QStringLiteral("La Barra del Indicativo no puede tener mas de 10 caracteres"),
                     QStringLiteral("INDICATIVO"), ui::Icon::Question);

    // 9 to 11: band and mode.
    if (l_.BandaElegida && !VerificaBandaSeleccionada(l_.Bandas, l_[C::Banda], l_.Padre))
        return Callada(9, C::Banda);
    bool habilitada = false;
    // Looks at the first 20 bands at most and stops at one that has the title and is enabled.
    // Being chosen, as step 9 asks, is not enough: a chosen but disabled band fails at step 10.
    for (size_t i = 0; i < l_.Bandas.size() && i < 20 && !habilitada; ++i)
        habilitada = l_.Bandas[i].Titulo == l_[C::Banda] && l_.Bandas[i].Habilitado;
    if (!habilitada)
        return Falla(10, C::Banda, QStringLiteral("Banda no permitida o no existente"),
                     QStringLiteral("ERROR EN BANDA"));
    if (!ModoPermitido(l_))
        return Falla(11, C::Modo, QStringLiteral("Modo no permitido o no existente"),
                     QStringLiteral("ERROR EN MODO"));

    // 12 to 26: the exchange the contest asks for.
    if (Si(35)) {
        if (EnBlanco(l_[C::NumeralEnviado]))
            return Falla(12, C::NumeralEnviado, QStringLiteral("Falta NUMERAL Enviado"),
                         QStringLiteral("VERIFICAR NUMERAL Enviado"));
        if (!NumeroValido(l_[C::NumeralEnviado])) return Callada(13, C::NumeralEnviado);
    }
    if (Si(36) && EnBlanco(l_[C::QraLocatorEnviado]))
        return Falla(14, C::QraLocatorEnviado, QStringLiteral("Falta QRALOCATOR Enviado"),
                     QStringLiteral("VERIFICAR QRALOCATOR ENVIADO"));
    if (Si(37)) {
        const QString& enviado = l_[C::LiteralEnviado];
        if (EnBlanco(enviado))
            return Falla(15, C::LiteralEnviado, QStringLiteral("Falta LITERAL Enviado"),
                         QStringLiteral("VERIFICAR LITERAL Enviado"));
        // Exact comparison, so "yl" in lower case is refused.
        if (Regla(R::EnviadoYlOm) && enviado != QLatin1String("YL") && enviado != QLatin1String("OM"))
            return Falla(16, C::LiteralEnviado, QStringLiteral("El control ENVIADO debe ser YL o OM"),
                         QStringLiteral("VERIFICAR CONTROL"));
        if (Regla(R::EnviadoZonaHora) && CompruebaZonaHora(enviado) != 0)
            return Falla(17, C::LiteralEnviado, QStringLiteral("Error en ZONA + HORA, escriba zz-hhmm"),
                         QStringLiteral("VERIFICAR ZONA Y HORA"));
    }
    // Received points come before sent points, so slot 42 is handled ahead of 38 and the step
    // numbers still rise.
    if (Si(42)) {
        const QString& puntos = l_[C::PuntosRecibidos];
        const QString incorrectos = QStringLiteral("Los PUNTOS Recibidos no son correctos");
        if (EnBlanco(puntos))
            return Falla(18, C::PuntosRecibidos, QStringLiteral("Falta PUNTOS Recibidos"),
                         QStringLiteral("VERIFICAR PUNTOS RECIBIDOS"));
        // The format is checked first because Numero turns unreadable text into 0, which the next
        // test would let through for a duplicate or a CQ-WW contest.
        if (!NumeroValido(puntos))
            return Falla(19, C::PuntosRecibidos, incorrectos, QStringLiteral("VERIFICAR PUNTOS RECIBIDOS"));
        // "-" passes the number check and reads as 0. A duplicate scores 0
        // and is logged as one.
        if (Numero(puntos) == 0 && !Regla(R::PuntosCeroAdmitidos) && l_[C::Duplicado] != QLatin1String("D"))
            return Falla(20, C::PuntosRecibidos, incorrectos, QStringLiteral("VERIFICAR PUNTOS RECIBIDOS"));
    }
    if (Si(38)) {
        if (EnBlanco(l_[C::PuntosEnviados]))
            return Falla(21, C::PuntosEnviados, QStringLiteral("Falta PUNTOS Enviados"),
                         QStringLiteral("VERIFICAR PUNTOS Enviados"));
        if (!NumeroValido(l_[C::PuntosEnviados])) return Callada(22, C::PuntosEnviados);
    }
    if (Si(39)) {
        // With a single control box the blank test and the focus go to that box, since it is the
        // one the operator fills.
        if (l_.ConControlRecibido && EnBlanco(l_[C::ControlRec]))
            return Falla(23, C::ControlRec, QStringLiteral("Falta el CONTROL Recibido"),
                         QStringLiteral("VERIFICAR CONTROL RECIBIDO"));
        if (!l_.ConControlRecibido && EnBlanco(l_[C::NumeralRecibido]))
            return Callada(24, C::NumeralRecibido);
        if (!NumeroValido(l_[C::NumeralRecibido])) return Callada(25, C::NumeralRecibido);
    }
    if (Si(40) && EnBlanco(l_[C::QraLocatorRecibido]))
        return Falla(26, C::QraLocatorRecibido, QStringLiteral("Falta QRALOCATOR Recibido"),
                     QStringLiteral("VERIFICAR QRALOCATOR RECIBIDO"));
    // Called whether or not the contest asks for a locator, but only for a line that has passed
    // the steps up to 26, so the text may be empty.
    if (l_.MuestraDistancia) l_.MuestraDistancia(l_[C::QraLocatorRecibido]);

    // 27 to 33: received letters and references.
    if (Si(41)) {
        const QString& recibido = l_[C::LiteralRecibido];
        if (l_.ConControlRecibido && EnBlanco(l_[C::ControlRec]))
            return Falla(27, C::ControlRec, QStringLiteral("Falta el CONTROL Recibido"),
                         QStringLiteral("VERIFICAR CONTROL RECIBIDO"));
        if (!l_.ConControlRecibido && EnBlanco(recibido))
            return Falla(
                28, C::LiteralRecibido,
                QStringLiteral("Falta LITERAL Recibido .- Si el corresponsal NO PASA mátricula, referencia o "
                               "letras introduzca un - (GUION)"),
                QStringLiteral("VERIFICAR LITERAL RECIBIDO"));
        const bool categoria = recibido == QLatin1String("A") || recibido == QLatin1String("B") ||
                               recibido == QLatin1String("AM") || recibido == QLatin1String("BM");
        // Both EA-QRP contests share the test and the message; only the reported step differs, 31
        // for SSB and 29 for CW.
        if (Regla(R::RecibidoCategoriaQrp) && !categoria)
            return Falla(concurso_ == QLatin1String("EA-QRP SSB") ? 31 : 29, C::LiteralRecibido,
                         QStringLiteral("El control recibido debe ser A, B, AM o BM"),
                         QStringLiteral("VERIFICAR CONTROL"));
        if (Regla(R::RecibidoYlOm) && recibido != QLatin1String("YL") && recibido != QLatin1String("OM"))
            return Falla(30, C::LiteralRecibido, QStringLiteral("El control recibido debe ser YL o OM"),
                         QStringLiteral("VERIFICAR CONTROL"));
        if (Regla(R::RecibidoZonaHora)) {
            // Indexed by the result of CompruebaZonaHora, which runs from 0 to 3; entry 0 only
            // fills the place of a correct text and is never shown.
            static const char* const mensajes[] = {"", "Error en ZONA + HORA, escriba zz-hhmm",
                                                   "Error HORA, escriba la hora como hhmm",
                                                   "Error en la HORA, escriba la hora como hhmm"};
            if (const int paso = CompruebaZonaHora(recibido); paso != 0)
                return Falla(32, C::LiteralRecibido, QString::fromLatin1(mensajes[paso]),
                             QStringLiteral("VERIFICAR ZONA Y HORA"));
        }
        // The province is checked only when it counts, either once for each or by band.
        if (l_.CadaProv || l_.ProvPorBanda) {
            const ResultadoValidacion r = Provincias();
            if (!r.Valido) return r;
        }
    }

    // 34, 35.
    if (Si(47) && !NumeroValido(l_[C::Multiplicador])) return Callada(34, C::Multiplicador);
    const QString& duplicado = l_[C::Duplicado];
    // Only a capital "D" or an empty box passes; a space is refused as well. Step 20 relies on the
    // same exact letter.
    if (!duplicado.isEmpty() && duplicado != QLatin1String("D"))
        return Falla(35, C::Duplicado, QStringLiteral("Solo se admite la letra D o nada"),
                     QStringLiteral("ERROR en Duplicado"));
    return {};
}

// The number and province of a VGE or DCE reference.
ResultadoValidacion Verificacion::Referencia(const QString& provincia, const QString& numero, C cajaControl) {
    const QString mensaje = QStringLiteral("La referencia no es correcta");
    const QString titulo = QStringLiteral("VERIFICAR REFERENCIA");
    if (!comun::EsNumero(numero)) return Falla(33, C::LiteralRecibido, mensaje, titulo);
    if (numero.size() != 3 || !Existe(provincia)) return Falla(33, cajaControl, mensaje, titulo);
    return {};
}

ResultadoValidacion Verificacion::Provincias() {
    const QString& recibido = l_[C::LiteralRecibido];
    // A copy, because SeparaProvinciaNumero splits its argument in place and the rules below still
    // need the received text whole.
    QString provincia = recibido;
    QString resto;
    SeparaProvinciaNumero(provincia, resto);
    const C cajaControl = l_.ConControlRecibido ? C::ControlRec : C::LiteralRecibido;
    // A dash says that the other station gave no reference, as the message of step 28 asks, so it
    // is not looked up as a province.
    const bool conCodigo = !provincia.isEmpty() && provincia != QLatin1String("-");
    const QString malaProvincia = QStringLiteral("El Código de la Provincia no es correcto");
    const QString tituloProvincia = QStringLiteral("VERIFICAR PROVINCIA");

    R regla = R::EnviadoYlOm;  // none of the province rows
    // The walk ends at the first province row that matches, so a contest whose name fitted both
    // "*A1A CLUB*" and "*NARANJA*" would follow the club rule.
    for (const ReglaNombreConcurso& r : TablasValidaConcurso::ReglasNombre()) {
        const bool deProvincia = r.regla == R::ProvinciaClub || r.regla == R::ProvinciaVge ||
                                 r.regla == R::ProvinciaDce || r.regla == R::ProvinciaNaranja;
        if (deProvincia && CumplePatron(concurso_, QString::fromUtf8(r.patron))) {
            regla = r.regla;
            break;
        }
    }
    switch (regla) {
        case R::ProvinciaClub:
            // A number is accepted in place of a province code here, and so is a dash; only a code
            // that is neither a number nor a known province fails.
            if (conCodigo && !comun::EsNumero(provincia) && !Existe(provincia))
                return Falla(33, C::LiteralRecibido, malaProvincia, tituloProvincia);
            return {};
        case R::ProvinciaVge: {
            // Text beginning with VG is a reference, and provincia is then filled again from it.
            // Any other text means that the station sent a serial number, which is read from the
            // control box.
            if (CumplePatron(recibido, QStringLiteral("VG*"))) {
                QString numero;
                ObtieneProvinciaVG(recibido, provincia, numero);
                return Referencia(provincia, numero, cajaControl);
            }
            if (!comun::EsNumero(l_[C::ControlRec]))
                return Falla(33, C::ControlRec,
                             QStringLiteral("La referencia o el número serie no son correctos"),
                             QStringLiteral("VERIFICAR REFERENCIA"));
            return {};
        }
        case R::ProvinciaDce: {
            const QString& puntos = l_[C::PuntosRecibidos];
            // Points and reference must agree. A dash with 5 or 10 points fails for the missing
            // reference, a dash with other points passes, and a reference with other points fails
            // on the points box.
            const bool cincoODiez = puntos == QLatin1String("5") || Numero(puntos) == 10;
            if (recibido == QLatin1String("-")) {
                if (cincoODiez)
                    return Falla(33, C::LiteralRecibido, QStringLiteral("Falta la REFERENCIA recibida"),
                                 QStringLiteral("VERIFICAR REFERENCIA"));
                return {};
            }
            if (!cincoODiez)
                return Falla(33, C::PuntosRecibidos, QStringLiteral("Los PUNTOS recibidos deben ser 5 ó 10"),
                             QStringLiteral("VERIFICAR PUNTOS"));
            QString numero;
            ObtieneProvinciaDCE01(recibido, provincia, numero);
            return Referencia(provincia, numero, cajaControl);
        }
        case R::ProvinciaNaranja: {
            const QString& prefijo = l_.Prefijo;
            // The same three groups that the Naranja pre-fill accepts: EA with a known province or
            // a dash, CT with a valid district, and C3, which must have received "C3" itself.
            if (CumplePatron(prefijo, QStringLiteral("EA*"))) {
                if (conCodigo && !Existe(provincia))
                    return Falla(33, cajaControl, malaProvincia, tituloProvincia);
                return {};
            }
            // Stays false for CT when no district lookup is set, so the contact is refused. For
            // prefixes outside CT and C3 the value is not used.
            const bool distrito =
                CumplePatron(prefijo, QStringLiteral("CT*"))
                    ? l_.DistritoPortugal && l_.DistritoPortugal(recibido, prefijo, l_[C::Indicativo])
                    : prefijo == QLatin1String("C3") && recibido == QLatin1String("C3");
            if (CumplePatron(prefijo, QStringLiteral("CT*")) || prefijo == QLatin1String("C3")) {
                if (!distrito)
                    return Falla(33, C::LiteralRecibido,
                                 QStringLiteral("El DISTRITO recibido no es correcto"),
                                 QStringLiteral("VERIFICAR CONTROL"));
                return {};
            }
            // The focus goes to the callsign because no change to the exchange could make this
            // station acceptable.
            return Falla(33, C::Indicativo,
                         QStringLiteral(
                             "Solo se permiten contactos con estaciones españolas, portuguesas o de Andorra"),
                         QStringLiteral("VERIFICAR INDICATIVO"));
        }
        // Reached by contests without a province row, through the starting value of regla: a code
        // must be a known province, and a dash or an empty one passes.
        default:
            if (conCodigo && !Existe(provincia))
                return Falla(33, cajaControl, malaProvincia, tituloProvincia);
            return {};
    }
}

}  // namespace verifica_qso_concurso

using namespace verifica_qso_concurso;

// The line is not const because the date and hour boxes may come back rewritten, and they can do
// so even when a later step fails.
ResultadoValidacion VerificaQsoConcurso(LineaValidacion& linea) {
    return Verificacion(linea).Ejecuta();
}

// True if the named band is the chosen button among the first 20. Otherwise it shows the message
// before returning false, so callers should add none.
bool VerificaBandaSeleccionada(const std::vector<BotonBanda>& bandas, const QString& banda, QWidget* padre) {
    for (size_t i = 0; i < bandas.size() && i < 20; ++i)
        if (bandas[i].Titulo == banda && bandas[i].Elegido) return true;
    ui::msgBox(QStringLiteral("Banda no permitida o no existente"), ui::Buttons::Ok, ui::Icon::Critical,
               QStringLiteral("ERROR EN BANDA"), padre);
    return false;
}

// Returns 0 for a correct text, 1 for a wrong shape, 2 for a bad hour and 3 for bad minutes.
// "14-0930" gives 0, "4-0930" gives 1 as its dash is not at index 2, "14-2400" gives 2 and
// "14-1260" gives 3.
int CompruebaZonaHora(const QString& texto) {
    const qsizetype guion = texto.indexOf(QLatin1Char('-'));
    if (guion < 0 || guion != 2 || texto.size() - guion - 1 != 4) return 1;
    const QString hora = texto.mid(guion + 1);
    // The digits are tested one by one because toInt also takes a sign, and "+9" would pass as 9.
    // The -1 falls below both ranges, so the callers need no separate test.
    auto cifras = [](QStringView t) {
        for (QChar c : t)
            if (c < u'0' || c > u'9') return -1;
        return t.toInt();
    };
    const int h = cifras(QStringView(hora).left(2));
    if (h < 0 || h > 23) return 2;
    const int m = cifras(QStringView(hora).right(2));
    if (m < 0 || m > 59) return 3;
    return 0;
}

// Divides the single control box into the received numeral and letters. False means that a control
// was due and the box is empty, and the other boxes are then left alone; true with no control box
// means that there was nothing to divide.
bool ReparteControlRecibido(std::array<QString, kColumnasLinea>& cajas, bool conControlRecibido,
                            const QString& concurso, const QString& prefijo) {
    if (!conControlRecibido) return true;
    auto caja = [&cajas](ColumnaLinea c) -> QString& { return cajas[size_t(c)]; };
    const QString control = caja(C::ControlRec);
    if (control.isEmpty()) return false;
    bool aLiteral = !comun::EsNumero(control);
    // Here the country decides and not the text: for an EA prefix even an all-digit control is a
    // municipality and goes to the letters, and for others it goes to the numeral.
    if (TablasValidaConcurso::TieneRegla(concurso, R::ControlMunicipio))
        aLiteral = CumplePatron(prefijo, QStringLiteral("EA*"));
    // Both boxes are written on each call, so nothing from an earlier split remains: "123"
    // normally gives numeral "123" and empty letters, and "M" the reverse.
    caja(C::NumeralRecibido) = aLiteral ? QString() : control;
    caja(C::LiteralRecibido) = aLiteral ? control : QString();
    return true;
}

}  // namespace bv::concursos
