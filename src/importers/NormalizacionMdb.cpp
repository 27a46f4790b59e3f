/*
 * Brings the callsign, date, band and mode texts of a source record into the logbook's form, with
 * VarianteMdb choosing between the rules of two importers. AbreFilaBandas supplies the labels, and
 * the band and mode routines try them before anything else. What remains unresolved goes to the
 * RespuestasMdb passed in, then to the question, whose valid choice these routines store
 * themselves. A stored position is also an index into the label list, so labels and answers must
 * belong to the same column order.
 */
#include "importers/NormalizacionMdb.h"

#include <QVariant>

#include "comun/Valores.h"
#include "platform/db/Database.h"

namespace bv::importadores {

void SeparaBarraOrigen(QString& indicativo, QString& barra, VarianteMdb variante) {
    const qsizetype barraEn = indicativo.indexOf(QLatin1Char('/'));
    if (barraEn < 0) {
        barra.clear();
        return;
    }
    const QString antes = indicativo.left(barraEn);
    const QString despues = indicativo.mid(barraEn + 1);
    // The two variants part only when both pieces are longer than three characters: Pelmex then
    // takes the second as the callsign, Sarmex the first. Everything after the first slash stays
    // together, so "QA1BCD/P/M" gives "/P/M".
    const bool prefijo =
        variante == VarianteMdb::Pelmex ? !(despues.size() <= 3 && antes.size() > 3) : antes.size() <= 3;
    if (!prefijo) {
        indicativo = antes;
        barra = QLatin1Char('/') + despues;
    } else {
        indicativo = despues;
        barra = antes + QLatin1Char('/');
    }
}

void UneBarraOrigen(QString& indicativo, QString& barra) {
    // Also corrects the caller's barra, not just the joined text. Once rewritten it no longer ends
    // in a slash, so no later word can match it.
    for (const char* palabra : {"P", "M", "MM", "MA", "QRP"})
        if (barra == QLatin1String(palabra) + QLatin1Char('/')) barra = QLatin1Char('/') + QLatin1String(palabra);
    // An empty barra takes the second branch and leaves the callsign as it is.
    if (barra.startsWith(QLatin1Char('/')))
        indicativo += barra;
    else
        indicativo = barra + indicativo;
}

bool NormalizaFechaOrigen(QString& valor, VarianteMdb variante) {
    if (comun::LeeFecha(valor).isValid()) return true;
    for (const char* separador : {"-", "/", "\\", " "})
        if (comun::SeparaFecha(valor, QString::fromLatin1(separador))) return true;
    if (variante == VarianteMdb::Pelmex) return false;
    // Writes to valor only after the candidate has proved to be a date, so a failed attempt leaves
    // the source text for the next one.
    const auto intenta = [&valor](const QString& candidato) {
        if (!comun::LeeFecha(candidato).isValid()) return false;
        valor = candidato;
        return true;
    };
    // "20240131" is tried as "31-01-2024".
    if (valor.size() == 8 &&
        intenta(valor.mid(6, 2) + QLatin1Char('-') + valor.mid(4, 2) + QLatin1Char('-') + valor.left(4)))
        return true;
    // "240131" is tried as "31-01-24"; the year keeps its two digits in the stored text.
    if (valor.size() == 6 &&
        intenta(valor.mid(4, 2) + QLatin1Char('-') + valor.mid(2, 2) + QLatin1Char('-') + valor.left(2)))
        return true;
    return false;
}

FilaBandas AbreFilaBandas(db::Database& libro) {
    FilaBandas fila;
    auto rs = libro.openRecordset(QStringLiteral("Select * From Banda"), db::RecordsetType::Dynaset);
    if (rs->eof()) return fila;
    // Stops at the last column the row has, so a narrower table gives shorter lists rather than
    // blank labels. The band and mode routines limit their positions by the list sizes for this
    // reason.
    const auto lee = [&rs](int desde, int hasta, QStringList& en) {
        for (int i = desde; i <= hasta && i < rs->fieldCount(); ++i) en << rs->text(i);
    };
    lee(0, 13, fila.bandas);
    lee(14, 25, fila.modos);
    lee(30, 35, fila.otrosModos);
    return fila;
}

RespuestasMdb& Respuestas() {
    static RespuestasMdb respuestas;
    return respuestas;
}

namespace {

// Step 7 of the band rules and step 4 of the mode rules: an earlier answer.
template <size_t N>
int Respondida(const QString (&tabla)[N], int posiciones, const QString& texto) {
    // Unanswered slots are empty and cannot match, because both callers return early on an empty
    // text.
    for (int k = 0; k < posiciones && k < int(N); ++k)
        if (tabla[k] == texto) return k;
    return -1;
}

bool EsEntero23cm(const QString& valor) {
    bool ok = false;
    const int mhz = valor.toInt(&ok);
    return ok && mhz >= 1240 && mhz <= 1300;
}

}  // namespace

void NormalizaBandaMdb(QString& valor, const FilaBandas& fila, RespuestasMdb& respuestas,
                       const PreguntaMdb& pregunta, VarianteMdb variante) {
    if (valor.isEmpty()) return;
    const QStringList& bandas = fila.bandas;
    QString s = valor.toUpper();
    s.replace(QLatin1Char(','), QLatin1Char('.')).replace(QLatin1Char('\''), QLatin1Char('.'));
    // "14,2" has become "14.2" by now, and the part before the last point, "14", is the MHz
    // figure.
    const qsizetype punto = s.lastIndexOf(QLatin1Char('.'));
    QString p = punto >= 0 ? s.left(punto) : QString();
    // Labels go first so that one containing a point, such as "1.8", is not cut at it.
    if (bandas.contains(s)) {
        valor = s;
        return;
    }
    // Without a point the value may be kHz, and dropping three digits gives MHz: "14200" becomes
    // "14". "7050" becomes "7" for Sarmex but stays whole for Pelmex, whose limit is five
    // characters.
    if (p.isEmpty()) {
        const int corte = variante == VarianteMdb::Pelmex ? 5 : 4;
        // A whole MHz value of 23 cm is not a kHz value of 160 m.
        if (valor.size() >= corte && !EsEntero23cm(valor))
            p = valor.left(valor.size() - 3);
        else
            p = valor;
    }
    static const QHash<QString, QString> metros{
        {"160", "1.8"}, {"160M", "1.8"}, {"80", "3.5"},  {"80M", "3.5"},  {"40", "7"},     {"40M", "7"},
        {"20", "14"},   {"20M", "14"},   {"15", "21"},   {"15M", "21"},   {"10", "28"},    {"10M", "28"},
        {"6", "50"},    {"6M", "50"},    {"2", "144"},   {"2M", "144"},   {"0.70", "432"}, {"70CM", "432"},
        {"0.23", "1296"}, {"23CM", "1296"}};
    // Looked up by the whole text before p is used, so a bare "20" means 20 metres and not 20 MHz.
    if (const auto m = metros.constFind(s); m != metros.constEnd()) {
        valor = m.value();
        return;
    }
    if (!p.isEmpty()) {
        // "1296" is kept whole above, is cut to "12" here and becomes "1296" again below.
        if (p.size() > 3) p = p.left(2);
        // The length tests keep a bare "1" or "3" from being taken as a frequency, while "1840",
        // cut to "1", gives "1.8" and "3.7" gives "3.5".
        if ((p == QLatin1String("1")) && valor.size() > 1)
            p = QStringLiteral("1.8");
        else if (p == QLatin1String("3") && valor.size() > 1)
            p = QStringLiteral("3.5");
        else if (p == QLatin1String("145"))
            p = QStringLiteral("144");
        else if (p == QLatin1String("28") || p == QLatin1String("29"))
            p = QStringLiteral("28");
        else if (p.size() == 3 && p >= QLatin1String("432") && p <= QLatin1String("439"))
            p = QStringLiteral("432");
        else if (p == QLatin1String("12") && valor.size() > 2)
            p = QStringLiteral("1296");
        // A derived band counts only if the logbook has that label; otherwise the text goes on to
        // the answers.
        if (bandas.contains(p)) {
            valor = p;
            return;
        }
    }
    const int posiciones = std::min<int>(14, int(bandas.size()));
    int k = Respondida(respuestas.banda, posiciones, valor);
    if (k < 0) {
        const int elegida = pregunta ? pregunta(valor) : -1;
        // Each position holds one text, so a new choice of the same label replaces the earlier
        // text, which would then be asked about again.
        if (elegida >= 0 && elegida < posiciones) respuestas.banda[elegida] = valor;
        k = Respondida(respuestas.banda, posiciones, valor);
    }
    if (k >= 0) valor = bandas[k];
}

void NormalizaModoOrigen(QString& valor, const FilaBandas& fila, RespuestasMdb& respuestas,
                         const PreguntaMdb& pregunta, VarianteMdb variante) {
    if (valor.isEmpty()) return;
    const QString u = valor.toUpper();
    // The comparison is exact against the upper-case text, so a label stored in lower case is not
    // found here.
    if (fila.modos.contains(u) || (variante == VarianteMdb::Sarmex && fila.otrosModos.contains(u))) {
        valor = u;
        return;
    }
    // Only labels in the first list have answer positions; otrosModos is matched above but cannot
    // be chosen through the question.
    const int posiciones = std::min<int>(12, int(fila.modos.size()));
    int k = Respondida(respuestas.modo, posiciones, u);
    if (k < 0) {
        const int elegida = pregunta ? pregunta(u) : -1;
        if (elegida >= 0 && elegida < posiciones) respuestas.modo[elegida] = u;
        k = Respondida(respuestas.modo, posiciones, u);
    }
    if (k >= 0) valor = fila.modos[k];
}

}  // namespace bv::importadores
