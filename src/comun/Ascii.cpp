#include "comun/Ascii.h"

namespace bv::comun {

namespace {

// Letters that decomposition leaves whole.
const char* Deletreo(char16_t c) {
    switch (c) {
        case u'ß': return "ss";
        case u'Æ': return "AE";
        case u'æ': return "ae";
        case u'Œ': return "OE";
        case u'œ': return "oe";
        case u'Ø': return "O";
        case u'ø': return "o";
        case u'Đ': return "D";
        case u'đ': return "d";
        case u'Ł': return "L";
        case u'ł': return "l";
        case u'Þ': return "TH";
        case u'þ': return "th";
        case u'€': return "EUR";
        case u'«': return "\"";
        case u'»': return "\"";
        case u'‘': case u'’': return "'";
        case u'“': case u'”': return "\"";
        case u'–': case u'—': return "-";
        case u'¡': return "!";
        case u'¿': return "?";
        default: return nullptr;
    }
}

}  // namespace

bool EsAsciiImprimible(QStringView texto) {
    for (QChar c : texto)
        if (c.unicode() < 32 || c.unicode() > 126) return false;
    return true;
}

QString TextoAscii(const QString& texto) {
    if (EsAsciiImprimible(texto)) return texto;
    // The compatibility form also turns "º", "ª" and "²" into "o", "a" and "2".
    const QString separado = texto.normalized(QString::NormalizationForm_KD);
    QString t;
    t.reserve(separado.size());
    for (QChar c : separado) {
        const char16_t u = c.unicode();
        if (u >= 32 && u <= 126) {
            t += c;
        } else if (u < 32 || u == 127) {
            t += QLatin1Char(' ');
        } else if (c.category() == QChar::Mark_NonSpacing || c.category() == QChar::Mark_Enclosing ||
                   c.category() == QChar::Mark_SpacingCombining) {
            continue;
        } else if (const char* d = Deletreo(u)) {
            t += QLatin1String(d);
        } else if (c.isSpace()) {
            t += QLatin1Char(' ');
        } else {
            t += QLatin1Char('?');
        }
    }
    return t;
}

}  // namespace bv::comun
