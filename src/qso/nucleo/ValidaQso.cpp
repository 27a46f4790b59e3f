/*
 * Checks the slots of a typed QSO rule by rule and rewrites some of them into the form that is
 * stored. ValidaQso walks the rules in a fixed order and leaves at the first that fails, with the
 * entry box to focus in `caja`. Bands and modes are compared with the button captions of the
 * window; the frequency goes through FrecuenciaDeLaBanda, which takes its range from LimitesBanda.
 * Own callsigns and award references are looked up in the databases named by `entorno`, or in the
 * one `diplomas` returns. The texts are read from the slots as they stand, so a step sees what an
 * earlier one wrote.
 */
#include "qso/nucleo/ValidaQso.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "comun/Valores.h"
#include "countries/Indicativo.h"
#include "qso/nucleo/ReferenciasDiploma.h"
#include "qso/nucleo/VerificaCampos.h"

namespace bv::qso {


namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The comparison is exact, so the captions the window shows decide which bands count as defined,
// user bands included. ValidaQso uses it for the band of the QSO and for the output band.
bool EsTituloBanda(const VentanaQso& ventana, const QString& banda) {
    for (int i = 0; i < kBotonesBanda; ++i)
        if (ventana.TituloBanda(i) == banda) return true;
    return false;
}

// Every character one of `permitidas`.
bool SoloLetras(const QString& texto, const char* permitidas) {
    // The test for codes above 127 must come before the narrowing to char: U+0153 would otherwise
    // be cut to 0x53 and pass as "S". Lower case letters are refused, and an empty text passes.
    for (QChar c : texto)
        if (c.unicode() > 127 || !std::strchr(permitidas, char(c.unicode()))) return false;
    return true;
}

// Looks for each character again in the rest of the text after it: in "BDB" the first B is found
// at index 2, so the answer is true. An empty text or a single character gives false.
bool HayRepetida(const QString& texto) {
    for (qsizetype i = 0; i < texto.size(); ++i)
        if (texto.indexOf(texto[i], i + 1) >= 0) return true;
    return false;
}

// Ties one award reference to its award name and entity name. `cajaDiploma` gets the focus when
// the reference has no award name, `cajaEntidad` when the look-up of the reference fails. The
// message pieces are kept as plain literals and become QString only when a fault is shown.
struct Referencia {
    int referencia, diploma, entidad;  // columns
    int cajaDiploma, cajaEntidad;      // boxes
    const char* faltaNombre;
    const char* faltaEntidad;
    const char* numero;
};

// The position in this table is also the index into `numeroDiplomaRef`, so the rows must stay in
// the order of references 1 to 3. The first award keeps its name in `Concurso` and its entity in
// `Notas`; the other two have columns of their own.
const Referencia kReferencias[3] = {
    {col::LiteralRecibido, col::Concurso, col::Notas, 16, 31, "Falta el nombre del Diploma 1",
     "Debe de introducir en 'Notas' el nombre de la Entidad correspondiente a la Referencia del ",
     "DIPLOMA 1."},
    {col::LiteralRecibido2, col::Diploma2, col::NombreRef2, 40, 42, "Falta el nombre del Diploma 2",
     "Debe de introducir en 'Nombre Referencia 2' el nombre de la Entidad correspondiente a la Referencia "
     "del ",
     "DIPLOMA 2."},
    {col::LiteralRecibido3, col::Diploma3, col::NombreRef3, 43, 45, "Falta el nombre del Diploma 3",
     "Debe de introducir en 'Nombre Referencia 3' el nombre de la Entidad correspondiente a la Referencia "
     "del ",
     "DIPLOMA 3."},
};

// Called with 2 or 3. The call to arg binds to the first literal alone and fills both of its %1
// marks; the explanatory lines after it are the same for either number.
QString MensajeEntidadSinReferencia(int k) {
    const QString n = QString::number(k);
    return QStringLiteral(
               "Ha introducido un nombre de entidad en 'Nombre Referencia %1' sin Diploma %1 definido.")
               .arg(n) +
           kCrLf + kCrLf +
           QStringLiteral(
               "Se recuerda que el nombre de las Entidades correspondientes a una Referencia son:") +
           kCrLf +
           QStringLiteral(".-a) Para el Diploma 1 el nombre de la entidad ha de introducirse en 'Notas'.") +
           kCrLf +
           QStringLiteral(
               ".-b) Para el Diploma 2 el nombre de la entidad ha de introducirse en 'Nombre Referencia "
               "2'.") +
           kCrLf +
           QStringLiteral(
               ".-c) Para el Diploma 3 el nombre de la entidad ha de introducirse en 'Nombre Referencia "
               "3'.") +
           kCrLf;
}

}  // namespace

// The caption must match a row exactly. `minimo` and `maximo` are written only when a row is
// found, so a caller has to look at the result before using them.
bool LimitesBanda(const QString& banda, qint64& minimo, qint64& maximo) {
    static const struct {
        const char* banda;
        qint64 minimo, maximo;
    } tabla[] = {
        {"1.8", 1800, 2000},     {"3.5", 3500, 3800},     {"5", 5102, 5404},          {"7", 7000, 7300},
        {"10", 10000, 10150},    {"14", 14000, 14350},    {"18", 18068, 18168},       {"21", 21000, 21450},
        {"24", 24890, 24990},    {"28", 28000, 29700},    {"50", 50000, 54000},       {"70", 70000, 71000},
        {"144", 144000, 148000}, {"432", 420000, 450000}, {"1296", 1240000, 1300000},
    };
    for (const auto& fila : tabla) {
        if (banda == QLatin1String(fila.banda)) {
            minimo = fila.minimo;
            maximo = fila.maximo;
            return true;
        }
    }
    return false;
}

bool EsTituloModo(const VentanaQso& ventana, const QString& modo) {
    for (int i = 0; i < kBotonesModo; ++i)
        if (ventana.TituloModo(i) == modo) return true;
    return false;
}

// A band without a row in LimitesBanda takes any number, since the function returns before the
// value is converted. Both limits belong to the band.
bool FrecuenciaDeLaBanda(const QString& banda, const QString& frecuencia) {
    if (frecuencia.trimmed().isEmpty() || !comun::EsNumero(frecuencia)) return false;
    qint64 minimo = 0, maximo = 0;
    if (!LimitesBanda(banda, minimo, maximo)) return true;
    QString t = frecuencia.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // Rounding comes before the comparison, so values just outside a limit can still pass: on band
    // "7", 6999.5 becomes 7000 and 7300.5 becomes 7300, both accepted, while 7300.6 becomes 7301
    // and is refused.
    const double khz = std::nearbyint(t.toDouble());  // a half goes to the even neighbour
    // The range test and the limits are compared as doubles, so a huge number is refused without
    // ever being converted to an integer type.
    const bool cabe =
        khz >= double(std::numeric_limits<qint32>::min()) && khz <= double(std::numeric_limits<qint32>::max());
    return cabe && khz >= double(minimo) && khz <= double(maximo);
}

// A frequency that fits comes back exactly as typed, with its comma or blanks. For band "7",
// "7050,5" is kept and "14100" gives an empty text.
QString FrecuenciaParaBanda(const QString& banda, const QString& frecuencia) {
    return FrecuenciaDeLaBanda(banda, frecuencia) ? frecuencia : QString();
}

// Slots are not restored on a fault: the callsign may already be split, the time rewritten or the
// uplink band filled in. A new attempt should therefore start from a fresh copy of the entry
// boxes. The field types must have been checked before, as the date is only tested here for being
// blank.
bool ValidaQso(ValoresQso& v, int& caja, const VentanaQso& ventana, const EntornoQso& entorno,
               std::array<qint32, 3>& numeroDiplomaRef, AvisoQso* aviso,
               const std::function<db::Database&()>& diplomas) {
    // Sets the box, shows the message and returns false, so that a rule can report and leave in
    // one return statement.
    const auto falla = [&](int cajaErronea, const QString& mensaje, ui::Icon icono, const QString& titulo) {
        caja = cajaErronea;
        Avisa(mensaje, icono, titulo, aviso);
        return false;
    };
    const auto enBlanco = [&](int cajaErronea, const QString& titulo) {
        caja = cajaErronea;
        AvisaDatoEnBlanco(titulo, aviso);
        return false;
    };
    // Reads the slot anew at each call, so it gives the value as changed by earlier steps, not the
    // one typed.
    const auto texto = [&](int columna) { return TextoValor(v[columna]); };

    // 1. The split callsign; the slots change only once it has passed.
    QString indicativo = texto(col::Indicativo), barra;
    // Works on local copies: `indicativo` loses its portable part and `barra` receives it. The
    // length limits of step 3 therefore apply to the two parts separately.
    paises::SeparaIndicativoBarra(indicativo, barra);

    // 2. Own callsign in use.
    caja = 38;
    if (EstaEnBlanco(v[col::IndicativoPropio])) return enBlanco(38, QStringLiteral("Indicativo en USO"));
    const QString propio = texto(col::IndicativoPropio);
    // The base station callsign is accepted without a look-up. Only a different one makes
    // ExisteIndicativoPropio open the logbook file.
    if (propio != entorno.IndicativoEstacionBase && !ExisteIndicativoPropio(entorno.BaseLibro, propio))
        return falla(38, QStringLiteral("El Indicativo propio en uso no es válido"), ui::Icon::Question,
                     QStringLiteral("INDICATIVO"));

    // 3. Worked callsign.
    caja = 4;
    if (indicativo.size() > 24)
        return falla(4, QStringLiteral("El Indicativo no puede tener mas de 24 caracteres"),
                     ui::Icon::Question, QStringLiteral("INDICATIVO"));
    if (comun::EstaEnBlanco(indicativo)) return enBlanco(4, QStringLiteral("INDICATIVO"));
    if (barra.size() > 10)
        return falla(4, QStringLiteral("La Barra del Indicativo no puede tener mas de 10 caracteres"),
                     ui::Icon::Question, QStringLiteral("INDICATIVO"));

    // 4.
    v[col::Indicativo] = indicativo;
    // Without a portable part the slot gets an empty string rather than a null one.
    v[col::Barra] = barra.isNull() ? QStringLiteral("") : barra;

    // 5. Date (its form was checked with the field types).
    caja = 2;
    if (EstaEnBlanco(v[col::FechaQso])) return enBlanco(2, QStringLiteral("FECHA DEL QSO"));

    // 6. Time.
    caja = 3;
    if (EstaEnBlanco(v[col::HoraQso])) return enBlanco(3, QStringLiteral("HORA DEL QSO"));
    {
        // VerificaHora changes its argument, so it gets a copy that is stored back before the
        // result is tested; the slot holds the rewritten text even after a fault. It knows nothing
        // of entry boxes, which is why `caja` is set to 3 beforehand.
        QString hora = texto(col::HoraQso);
        const bool correcta = VerificaHora(hora, aviso);
        v[col::HoraQso] = hora;
        if (!correcta) return false;
    }

    // 7. QSL to send.
    caja = 13;
    if (!EstaEnBlanco(v[col::PideQsl])) {
        const QString pide = texto(col::PideQsl);
        const QString titulo = QStringLiteral("VERIFICAR ENVIO QSL");
        if (!SoloLetras(pide, "SDBNELQ"))
            return falla(
                13,
                LineasEspaciadas(
                    {"Solo se permite el valor en blanco o:", "S ---> (QSL solicitada o se envía QSL)",
                     "D ---> (QSL vía DIRECTA)", "B ---> (QSL vía BUREAU-ASOCIACIÓN)",
                     "E ---> (QSL vía E-QSL)", "L ---> (QSL vía LOTW)", "Q ---> (QSL vía QDure)",
                     "N ---> (La estación contactada NO QUIERE QSL)"}),
                ui::Icon::Warning, titulo);
        // This test comes before the one for repeated letters, so "NN" is reported as a conflict
        // and not as a duplicate. "SB" passes, "NB" is a conflict and "SBS" is a duplicate.
        if (pide.contains(QLatin1Char('N')) && pide.size() > 1)
            return falla(
                13,
                LineasEspaciadas({"Se ha detectado una incongruencia:",
                                  "Se marca que NO SE ENVIA QSL y a la vez se marca que se va a enviar "
                                  "por otra vía.",
                                  "Elimine la N o elimine el envío de QSL por otras vías."}),
                ui::Icon::Warning, titulo);
        if (HayRepetida(pide))
            return falla(13, LineasEspaciadas({"Hay una vía de envío de QSL duplicada"}), ui::Icon::Warning,
                         titulo);
    }

    // 8. Ways the QSL was received.
    caja = 39;
    if (!EstaEnBlanco(v[col::QSLViaRecibida])) {
        const QString via = texto(col::QSLViaRecibida);
        // Reached only when a way of reception is marked, so a reception date on its own is
        // accepted.
        if (texto(col::FechaReciboQsl).isEmpty())
            return falla(
                39,
                LineasEspaciadas({"SIN FECHA de RECIBO de QSL es improcedente marcar la VÍA de recepción."}),
                ui::Icon::Warning, QStringLiteral("VERIFICAR ENVIO QSL"));
        const QString titulo = QStringLiteral("VERIFICAR CONFIRMACIÓN QSL");
        if (!SoloLetras(via, "BDQEL"))
            return falla(
                39,
                LineasEspaciadas(
                    {"Solo se permite el valor en blanco o:", "D  ---> (QSL CONFIRMADA vía DIRECTA)",
                     "B  ---> (QSL CONFIRMADA vía BUREAU-ASOCIACIÓN)", "E  ---> (QSL CONFIRMADA vía E-QSL)",
                     "L  ---> (QSL CONFIRMADA vía LOTW)", "Q  ---> (QSL CONFIRMADA por QDure)"}),
                ui::Icon::Warning, titulo);
        if (HayRepetida(via))
            return falla(39, LineasEspaciadas({"Hay una vía de envío de QSL duplicada"}), ui::Icon::Warning,
                         titulo);
    }

    // 9. Band.
    caja = 9;
    const QString banda = texto(col::Banda);
    if (!EsTituloBanda(ventana, banda))
        return falla(9, QStringLiteral("Banda no existente o no definida"), ui::Icon::Information,
                     QStringLiteral("ERROR EN BANDA"));

    // 10. Frequency inside the band.
    caja = 46;
    const QString frecuencia = texto(col::Frecuencia);
    if (!frecuencia.isEmpty()) {
        const QString titulo = QStringLiteral("ERROR EN FRECUENCIA");
        // FrecuenciaDeLaBanda would refuse a non-numeric text as well; testing it here first gives
        // that case its own message. An empty frequency is allowed and skips both tests.
        if (!comun::EsNumero(frecuencia))
            return falla(46, QStringLiteral("La frecuencia debe ser NUMÉRICA"), ui::Icon::Information,
                         titulo);
        if (!FrecuenciaDeLaBanda(banda, frecuencia))
            return falla(46, QStringLiteral("La frecuencia no se corresponde con la banda"),
                         ui::Icon::Information, titulo);
    }

    // 11. Mode.
    caja = 10;
    if (!EsTituloModo(ventana, texto(col::Modo)))
        return falla(10, QStringLiteral("Modo no existente o no definido"), ui::Icon::Information,
                     QStringLiteral("ERROR EN MODO"));

    // 12. Awards in order, each with its reference.
    const QString diploma1 = texto(col::Concurso), diploma2 = texto(col::Diploma2),
                  diploma3 = texto(col::Diploma3);
    // Catches a gap at either place: awards 1 and 3 without 2 fail the first half, award 2 without
    // 1 the second. The focus goes to the box of award 1 in both cases.
    if ((!diploma3.isEmpty() && diploma2.isEmpty()) || (!diploma2.isEmpty() && diploma1.isEmpty()))
        return falla(16, QStringLiteral("Debe de introducir los diplomas en orden de Diploma 1 a Diploma 3"),
                     ui::Icon::Critical, QStringLiteral("ERROR en orden de diplomas"));
    // Awards 2 and 3 need a reference, while award 1 may stand without one. The opposite case, a
    // reference without its award, is left to step 13.
    if (!diploma2.isEmpty() && texto(col::LiteralRecibido2).isEmpty())
        return falla(41, QStringLiteral("Debe introducir la referencia para el Diploma 2"),
                     ui::Icon::Critical, QStringLiteral("Error en la referencia del Diploma"));
    if (!diploma3.trimmed().isEmpty() && texto(col::LiteralRecibido3).isEmpty())
        return falla(44, QStringLiteral("Debe introducir la referencia para el Diploma 3"),
                     ui::Icon::Critical, QStringLiteral("Error en la referencia del Diploma"));

    // 13. Each reference with its award and entity.
    for (int k = 0; k < 3; ++k) {
        const Referencia& r = kReferencias[k];
        const QString referencia = texto(r.referencia);
        // Skipping leaves `numeroDiplomaRef[k]` at the value the caller gave it, so the caller
        // should set the array before the call.
        if (referencia.isEmpty()) continue;
        if (texto(r.diploma).trimmed().isEmpty())
            return falla(r.cajaDiploma, QString::fromUtf8(r.faltaNombre), ui::Icon::Critical,
                         QStringLiteral("ERROR Nombre del Diploma"));
        QString nombreDiploma;
        // `diplomas` is tested before it is called because calling an empty std::function throws.
        // The open database is requested only for a reference with a recognised type; otherwise
        // the overload that takes the file name is used. Both may replace the entity slot with the
        // listed name.
        const bool correcta =
            diplomas && !TipoReferencia(referencia).isEmpty()
                ? ValidaReferenciaDiploma(diplomas(), referencia, v[r.entidad], numeroDiplomaRef[k], nombreDiploma)
                : ValidaReferenciaDiploma(entorno.BaseDiplomas, referencia, v[r.entidad], numeroDiplomaRef[k],
                                          nombreDiploma);
        if (!correcta)
            return falla(
                r.cajaEntidad,
                QString::fromUtf8(r.faltaEntidad) + QLatin1String(r.numero) + kCrLf + kCrLf +
                    QStringLiteral("Si este diploma no requiere introducir el nombre de la entidad vaya a "
                                   "la CONFIGURACIÓN DE REFERENCIAS ") +
                    QStringLiteral("del diploma y modifíquelo activando la opción 'No requiere nombre de "
                                   "la Entidad con la Referencia'"),
                ui::Icon::Critical, QStringLiteral("ERROR en Duplicado"));
    }

    // 14. One reference per award.
    const QString t1 = TipoReferencia(texto(col::LiteralRecibido));
    // The types are compared, not the full texts, so two different references of one award clash.
    // An empty type is left out of the comparison, and the focus goes to the later reference of
    // the pair: 41 for the second, 44 for the third.
    const QString t2 = TipoReferencia(texto(col::LiteralRecibido2));
    const QString t3 = TipoReferencia(texto(col::LiteralRecibido3));
    const QString mismoDiploma =
        QStringLiteral("En un mismo contacto no se pueden dar 2 REFERENCIAS para el mismo DIPLOMA");
    if (!t1.isEmpty() && t1 == t2)
        return falla(41, mismoDiploma, ui::Icon::Critical, QStringLiteral("ERROR en Duplicado"));
    if (!t1.isEmpty() && t1 == t3)
        return falla(44, mismoDiploma, ui::Icon::Critical, QStringLiteral("ERROR en Duplicado"));
    if (!t2.isEmpty() && t2 == t3)
        return falla(44, mismoDiploma, ui::Icon::Critical, QStringLiteral("ERROR en Duplicado"));

    // 15. Entity names without a reference.
    if (t2.isEmpty() && !texto(col::NombreRef2).isEmpty())
        return falla(42, MensajeEntidadSinReferencia(2), ui::Icon::Critical,
                     QStringLiteral("ERROR EN NOMBRE DE REFERENCIA"));
    // The type decides here, not the text: a reference whose type is empty counts as no reference.
    // Award 1 has no such rule, so `Notas` may hold text without a reference.
    if (t3.isEmpty() && !texto(col::NombreRef3).isEmpty())
        return falla(45, MensajeEntidadSinReferencia(3), ui::Icon::Critical,
                     QStringLiteral("ERROR EN NOMBRE DE REFERENCIA"));

    // 16. Duplicate mark.
    caja = 27;
    const QString duplicado = texto(col::Duplicado);
    if (!duplicado.isEmpty() && duplicado != QLatin1String("D"))
        return falla(27, QStringLiteral("Solo se admite la letra D o nada"), ui::Icon::Critical,
                     QStringLiteral("ERROR en Duplicado"));

    // 17. Propagation via.
    const QString salidaErronea = QStringLiteral("Banda de salida no existente o no definida");
    const QString tituloSalida = QStringLiteral("ERROR EN BANDA DE SALIDA");
    if (EstaEnBlanco(v[col::QsoVia])) {
        v[col::QsoVia] = QStringLiteral("N");
    } else {
        // Only "N" and "SAT" carry rules of their own; any other via passes as typed.
        const QString via = texto(col::QsoVia);
        if (via == QLatin1String("N")) {
            const QString salida = texto(col::SalidaSat);
            // With "N" the output band may be empty, but a filled one has to be a caption of the
            // window.
            if (!salida.isEmpty() && !EsTituloBanda(ventana, salida))
                return falla(37, salidaErronea, ui::Icon::Information, tituloSalida);
        } else if (via == QLatin1String("SAT")) {
            // The uplink band is the band of the QSO, already checked in step 9, and replaces
            // whatever the slot held. The output band must be a caption here even if left empty,
            // unlike with "N".
            v[col::EntradaSat] = banda;
            if (!EsTituloBanda(ventana, texto(col::SalidaSat)))
                return falla(37, salidaErronea, ui::Icon::Information, tituloSalida);
            if (texto(col::Satelite).isEmpty())
                return falla(35, QStringLiteral("Falta el nombre del SATÉLITE"), ui::Icon::Information,
                             QStringLiteral("ERROR SATÉLITE"));
        }
    }

    // 18. Own station situation.
    caja = 1;
    static const char* const aceptadas[] = {"FIJA", "/M",     "/MM",    "/MA",     "/P",
                                            "/QRP", "/P/QRP", "/M/QRP", "/MA/QRP", "/MM/QRP"};
    const QString base = texto(col::Base);
    // A slash at either end is enough, which admits prefixes such as "/EA4" and "F3/". The other
    // entries of the list begin with a slash too, so "FIJA" is the one value that depends on the
    // list. An empty text is refused.
    bool aceptada = base.startsWith(QLatin1Char('/')) || base.endsWith(QLatin1Char('/'));
    for (const char* a : aceptadas) aceptada = aceptada || base == QLatin1String(a);
    if (!aceptada)
        return falla(
            1,
            QStringLiteral(" Para ESTACION BASE solo se admiten los valores: Fija, /P, /M, /MM, /MA. /QRP o "
                           "/prefijo como /EA4, F3/, CT1/, etc "),
            ui::Icon::Information, QStringLiteral("ERROR EN ESTACION BASE"));
    // `caja` still holds 1 here, the last box set; it has a meaning only when the result is false.
    return true;
}

}  // namespace bv::qso
