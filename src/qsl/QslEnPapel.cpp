/*
 * Turns a QSO row into the texts that go on paper, and records that its QSL went. The text
 * functions build on each other: DatosEtiquetaQsl gathers them into a field and value list, which
 * GuardaEtiquetaQsl writes as a new row without knowing the fields. They work on the recordset's
 * current row and do not move it. Only MarcaQslEnviada and GuardaEtiquetaQsl write to the
 * database.
 */
#include "qsl/QslEnPapel.h"

#include "countries/Indicativo.h"
#include "countries/Paises.h"
#include "platform/db/Database.h"

namespace bv::qsl {

namespace {

constexpr int kLargoPideQsl = 8;
constexpr int kLargoDatoQso = 20;

// A column the recordset does not have reads as empty text, so a query that leaves one out still
// gives a usable label or card.
QString Texto(const db::Recordset& rs, const char* campo) {
    const int i = rs.fieldIndex(QLatin1String(campo));
    return i < 0 ? QString() : rs.text(i);
}

QVariant Valor(const db::Recordset& rs, const char* campo) {
    const int i = rs.fieldIndex(QLatin1String(campo));
    return i < 0 ? QVariant() : rs.value(i);
}

}  // namespace

QChar LetraRutaQsl(bool directa, bool asociacion, bool otras) {
    if (directa) return QLatin1Char('D');
    if (asociacion) return QLatin1Char('B');
    if (otras) return QLatin1Char('X');
    return {};
}

QString MarcaPideQslEnviada(const QString& pideQsl, QChar ruta) {
    QString marca = pideQsl;
    // Removing the "S" first makes room in a full field: eight letters with an "S" can still take
    // the route. "SB" by 'B' gives "B", "S" by 'D' gives "D", and "S" without a route gives an
    // empty text.
    const qsizetype s = marca.indexOf(QLatin1Char('S'));
    if (s >= 0) marca.remove(s, 1);
    if (!ruta.isNull() && !marca.contains(ruta) && marca.size() < kLargoPideQsl) marca += ruta;
    return marca;
}

void MarcaQslEnviada(db::Recordset& qso, QChar ruta, const QDate& hoy) {
    const QString marca = MarcaPideQslEnviada(qso.text(QStringLiteral("PideQsl")), ruta);
    qso.edit();
    qso.setValue(QStringLiteral("FechaEnvioQsl"), hoy);
    // An emptied mark is stored as Null, not as an empty text.
    qso.setValue(QStringLiteral("PideQsl"), marca.isEmpty() ? QVariant() : QVariant(marca));
    qso.update();
}

QString FrecuenciaEnMHz(const QString& kHz) {
    QString cifras = kHz;
    // Padding to four leaves one digit before the point: "50" becomes "0050" and then "0.050".
    if (cifras.size() < 3) cifras = cifras.rightJustified(4, QLatin1Char('0'));
    return cifras.left(cifras.size() - 3) + QLatin1Char('.') + cifras.right(3);
}

QString TextoBandaQsl(const db::Recordset& qso, FormaSatelite forma) {
    const QString banda = Texto(qso, "Banda");
    const QString frecuencia = Texto(qso, "Frecuencia");
    QString texto;
    if (!banda.isEmpty()) texto = frecuencia.isEmpty() ? banda : FrecuenciaEnMHz(frecuencia);
    const QString via = Texto(qso, "QsoVia");
    if (via == QLatin1String("SAT")) {
        // A satellite QSO drops the band or frequency built above and shows its uplink and
        // downlink instead; the modes below are added after it. Any other QsoVia leaves the text
        // as it is.
        texto = Texto(qso, "EntradaSat") + QLatin1Char('/') + Texto(qso, "SalidaSat");
        texto += forma == FormaSatelite::Etiqueta ? QLatin1Char('-') + Texto(qso, "Satelite")
                                                  : QStringLiteral(" (SAT)");
    } else if (via == QLatin1String("REP") || via == QLatin1String("MS") || via == QLatin1String("EME") ||
               via == QLatin1String("TR")) {
        texto += QStringLiteral(" (") + via + QLatin1Char(')');
    }
    return texto;
}

QString IndicativoCorresponsalQsl(const db::Recordset& qso) {
    QString indicativo = Texto(qso, "Indicativo");
    const QString barra = Texto(qso, "Barra");
    if (!barra.isEmpty()) paises::UneIndicativoBarra(indicativo, barra);
    // Searched after the portable part is joined, so the first dash of the whole callsign counts.
    // "-7" goes entirely; a dash at the very end goes alone, as remove stops at the end of the
    // text.
    const qsizetype guion = indicativo.indexOf(QLatin1Char('-'));
    if (guion >= 0) indicativo.remove(guion, 2);
    return indicativo;
}

QString IndicativoPropioSinBase(const db::Recordset& qso, const QString& principal) {
    // `Base` is left out here; IndicativoPropioQsl applies it to this result.
    const QString propio = Texto(qso, "IndicativoPropio");
    return propio.isEmpty() ? principal : propio;
}

QString IndicativoPropioQsl(const db::Recordset& qso, const QString& principal) {
    QString propio = IndicativoPropioSinBase(qso, principal);
    paises::ConstruyeIndicativoPropio(propio, Texto(qso, "Base"));
    return propio;
}

QString RsImpreso(const QString& rsEnviado) {
    // The lengths must match those in ColaRs: together the two functions split the report without
    // losing or repeating a character.
    if (rsEnviado.size() == 4) return rsEnviado.left(2);
    if (rsEnviado.size() == 5) return rsEnviado.left(3);
    return rsEnviado;
}

QString ColaRs(const QString& rsEnviado) {
    return rsEnviado.size() == 4 || rsEnviado.size() == 5 ? rsEnviado.right(2) : QString();
}

QString IntercambioConCola(const QString& rsEnviado, const QString& literalEnviado) {
    const QString cola = ColaRs(rsEnviado);
    if (literalEnviado.isEmpty()) return cola;
    return cola.isEmpty() ? literalEnviado : cola + QLatin1Char(' ') + literalEnviado;
}

QString IntercambioImpreso(const QString& rsEnviado, const QString& literalEnviado) {
    const QString texto = IntercambioConCola(rsEnviado, literalEnviado);
    // Only a text that is nothing but the dash is replaced; "14 -" is printed as it is.
    return texto == QLatin1String("-") ? QStringLiteral("----") : texto;
}

QString NumeroImpreso(const QString& numero) {
    if (numero.isEmpty()) return QStringLiteral("----");
    // Longer numbers are not cut: "12345" stays whole. A "0" is padded to "0000" and so counts as
    // none.
    const QString texto = numero.rightJustified(4, QLatin1Char('0'));
    return texto == QLatin1String("0000") ? QStringLiteral("----") : texto;
}

QString FechaQsoImpresa(const db::Recordset& qso) {
    const QDate fecha = Valor(qso, "FechaQso").toDate();
    return fecha.isValid() ? fecha.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

FilaEtiquetaQsl DatosEtiquetaQsl(const db::Recordset& qso, const QString& principal) {
    const QString rs = Texto(qso, "RsEnviado");
    // One report fills two fields: "59914" puts "599" in DatoRst, and its "14" leads
    // DatoLiteralEnviado.
    const QString literalEnviado = IntercambioConCola(rs, Texto(qso, "LiteralEnviado"));
    const QDate fecha = Valor(qso, "FechaQso").toDate();
    return {
        {QStringLiteral("EstacionBase"), IndicativoPropioQsl(qso, principal)},
        {QStringLiteral("DatoNumQso"), Valor(qso, "NumeroQso")},
        {QStringLiteral("DatoQso"), IndicativoCorresponsalQsl(qso).left(kLargoDatoQso)},
        {QStringLiteral("DatoManager"), Texto(qso, "QslManager")},
        {QStringLiteral("DatoFecha"), fecha.isValid() ? QVariant(fecha) : QVariant()},
        {QStringLiteral("DatoHora"), Texto(qso, "HoraQso")},
        {QStringLiteral("DatoBanda"), TextoBandaQsl(qso, FormaSatelite::Etiqueta)},
        {QStringLiteral("DatoModo"), Texto(qso, "Modo")},
        {QStringLiteral("DatoDME"), Texto(qso, "CodigoMunicipio")},
        {QStringLiteral("DatoRst"), RsImpreso(rs)},
        {QStringLiteral("DatoConcurso"), Texto(qso, "Concurso")},
        {QStringLiteral("DatoNumeralEnviado"), Texto(qso, "NumeralEnviado")},
        {QStringLiteral("DatoNumeralRecibido"), Texto(qso, "NumeralRecibido")},
        {QStringLiteral("DatoLiteralEnviado"), literalEnviado},
        {QStringLiteral("DatoLiteralRecibido"), Texto(qso, "PuntosEnviados")},
    };
}

void GuardaEtiquetaQsl(db::Database& libro, const FilaEtiquetaQsl& fila) {
    auto rs = libro.openRecordset(QStringLiteral("DatosEtiquetasQsl"), db::RecordsetType::Table);
    rs->addNew();
    for (const auto& [campo, valor] : fila) rs->setValue(campo, valor);
    rs->update();
}

QString LibroPrincipalDe(db::Database& libro) {
    // A logbook without this column gives an empty callsign instead of a failed query; QSOs with
    // no own callsign then start from an empty one.
    if (!libro.hasField(QStringLiteral("Control"), QStringLiteral("LibroPrincipal"))) return {};
    return libro.scalar(QStringLiteral("SELECT LibroPrincipal FROM Control LIMIT 1")).toString();
}

QString LocatorEstacionBaseDe(db::Database& libro) {
    return libro.scalar(QStringLiteral("SELECT QraLocator FROM EstacionBase LIMIT 1")).toString();
}

}  // namespace bv::qsl
