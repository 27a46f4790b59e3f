/*
 * Turns the bytes of a received line into text, sorts that text into spot, announcement, talk or
 * other, and prepares the operator's own spot for sending. TextoLineaNodo gives the text that
 * AnalizaLineaNodo expects, decoded and without tabs or controls, because a spot is laid out by
 * character columns. A spot is split into words and written anew at fixed widths, while
 * announcements and talk lines are handed on unchanged. Nothing is kept between calls except the
 * compiled patterns.
 */
#include "dxnet/LineasNodo.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include "comun/SpotsCluster.h"

namespace bv::clientedx {

namespace {

constexpr int kColumnasEmisor = 15;     // "DX de " + spotter + ":"
constexpr int kColumnasFrecuencia = 9;  // 16 to 24
constexpr int kColumnasIndicativo = 12;  // 26 to 37
constexpr int kColumnasComentario = 30;  // 40 to 69
// Tenths of a kHz from which the frequency no longer fits with its decimal.
constexpr qint64 kDecimasDiezGhz = 100'000'000;

QString SinControles(const QString& texto) {
    QString limpio;
    limpio.reserve(texto.size());
    for (const QChar c : texto) {
        if (c == u'\t')
            limpio += u' ';
        else if (c.isPrint())
            limpio += c;
    }
    return limpio;
}

// "14025.0", "3505,55", "1825": one decimal; from 10 GHz whole kHz. Empty
// when it is no number or does not fit the columns.
QString FrecuenciaColumnas(const QString& campo) {
    static const QRegularExpression numero(QStringLiteral("^([0-9]{1,9})(?:[.,]([0-9]+))?$"));
    const QRegularExpressionMatch m = numero.match(campo);
    if (!m.hasMatch()) return {};
    const QString decimales = m.captured(2);
    // Counts in whole tenths of a kHz, so no binary fraction can spoil the digit shown. The second
    // decimal rounds: "3505,55" gives 35050 + 5 + 1 = 35056 and comes out as 3505.6.
    qint64 decimas = m.captured(1).toLongLong() * 10;
    if (!decimales.isEmpty()) decimas += decimales.at(0).digitValue();
    if (decimales.size() > 1 && decimales.at(1).digitValue() >= 5) ++decimas;
    QString texto;
    if (decimas < kDecimasDiezGhz)
        texto = QStringLiteral("%1.%2").arg(decimas / 10).arg(decimas % 10);
    else
        texto = QString::number((decimas + 5) / 10);
    // Nine digits that round up, such as 999999999.9, would need ten columns and come back empty,
    // which drops the spot.
    return texto.size() <= kColumnasFrecuencia ? texto : QString();
}

// At most `n` characters, never half of a pair.
QString Corta(const QString& texto, int n) {
    QString corto = texto.left(n);
    if (corto.size() < texto.size() && !corto.isEmpty() && corto.back().isHighSurrogate()) corto.chop(1);
    return corto;
}

bool EsHora(const QString& palabra) {
    static const QRegularExpression hora(QStringLiteral("^[0-9]{4}Z$"));
    return hora.match(palabra).hasMatch();
}

QString ReconstruyeSpot(const QString& texto) {
    const qsizetype dosPuntos = texto.indexOf(u':', 5);
    if (dosPuntos < 0) return {};
    QString emisor = texto.mid(5, dosPuntos - 5).trimmed();
    if (emisor.isEmpty()) return {};
    const QString resto = texto.mid(dosPuntos + 1);

    // The words after the spotter, with their places in the text, so that the
    // comment keeps its own blanks.
    static const QRegularExpression palabra(QStringLiteral("\\S+"));
    struct Palabra {
        QString texto;
        qsizetype inicio, fin;
    };
    QList<Palabra> palabras;
    for (auto it = palabra.globalMatch(resto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        palabras.append({m.captured(), m.capturedStart(), m.capturedEnd()});
    }
    if (palabras.size() < 2) return {};
    const QString frecuencia = FrecuenciaColumnas(palabras[0].texto);
    const QString indicativo = palabras[1].texto;
    // Twelve is also the width of the callsign column, so the callsign needs no cut; a shortened
    // one would name another station.
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9/]{1,12}$"));
    if (frecuencia.isEmpty() || !valido.match(indicativo).hasMatch()) return {};

    // The time is the last word, or the one before a locator.
    qsizetype finComentario = resto.size();
    QString hora;
    const qsizetype n = palabras.size();
    // With the words 14025.0, callsign, CQ, 1234Z, IN80, index 4 is no time and index 3 is, so the
    // comment is CQ and the locator is dropped. The limit of 2 keeps the frequency and the
    // callsign from being read as a time.
    for (qsizetype i : {n - 1, n - 2}) {
        if (i < 2 || !EsHora(palabras[i].texto)) continue;
        hora = palabras[i].texto;
        finComentario = palabras[i].inicio;
        break;
    }
    const QString comentario = resto.mid(palabras[1].fin, finComentario - palabras[1].fin).trimmed();

    // The 7 are "DX de " and the colon, which leaves 8 characters for the spotter.
    QString linea = (QStringLiteral("DX de ") + Corta(emisor, kColumnasEmisor - 7) + u':').leftJustified(kColumnasEmisor);
    linea += frecuencia.rightJustified(kColumnasFrecuencia) + u' ';
    linea += indicativo.leftJustified(kColumnasIndicativo) + QStringLiteral("  ");
    linea += Corta(comentario, kColumnasComentario).leftJustified(kColumnasComentario) + u' ';
    linea += hora;
    while (linea.endsWith(u' ')) linea.chop(1);
    return linea;
}

}  // namespace

QString TextoLineaNodo(const QByteArray& bytes) {
    // Stateless makes a sequence broken off at the end of the bytes count as an error. The result
    // goes into a QString before hasError is asked, because the decoding runs only with that
    // conversion.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(bytes);
    if (utf8.hasError()) texto = QString::fromLatin1(bytes);
    return SinControles(texto);
}

LineaNodo AnalizaLineaNodo(const QString& texto) {
    static const QRegularExpression anuncio(QStringLiteral("^To\\s+\\S+\\s+de\\s+[^\\s:]+\\s*:"),
                                            QRegularExpression::CaseInsensitiveOption);
    // A callsign holds a digit: "WWV de ..." and "WCY de ..." are no talk.
    static const QRegularExpression charla(
        QStringLiteral("^[A-Za-z/#-]*[0-9][A-Za-z0-9/#-]*\\s+de\\s+[A-Za-z0-9/#-]+\\s*:"),
        QRegularExpression::CaseInsensitiveOption);
    LineaNodo linea;
    if (texto.startsWith(QLatin1String("DX de"), Qt::CaseInsensitive)) {
        linea.clase = ClaseLinea::Spot;
        linea.entrega = ReconstruyeSpot(texto);
    } else if (anuncio.match(texto).hasMatch()) {
        linea.clase = ClaseLinea::Anuncio;
        linea.entrega = texto;
    } else if (charla.match(texto).hasMatch()) {
        linea.clase = ClaseLinea::Charla;
        linea.entrega = texto;
    }
    if (!linea.entrega.isEmpty() && !comun::LineaClusterValida(linea.entrega)) linea.entrega.clear();
    return linea;
}

QByteArray OrdenSpot(const QString& texto) {
    QString limpio;
    // A line break inside the text would end the command early and make the rest a second one.
    // Tabs vanish here instead of turning into blanks.
    for (const QChar c : texto)
        if (c.category() != QChar::Other_Control) limpio += c;
    return QStringLiteral("DX ").append(limpio).toLatin1();
}

}  // namespace bv::clientedx
