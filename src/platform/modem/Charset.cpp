#include "platform/modem/Charset.h"

namespace bv::modem {

namespace {

// 0x80 to 0x9F; 0 where the code page has nothing.
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

QByteArray toWindows1252(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes.append(char(u));
            continue;
        }
        char out = '?';
        for (int i = 0; i < 32; ++i)
            if (kHigh[i] == u && u != 0) out = char(0x80 + i);
        bytes.append(out);
    }
    return bytes;
}

QChar fromWindows1252(quint8 byte) {
    if (byte >= 0x80 && byte < 0xA0) return kHigh[byte - 0x80] ? QChar(kHigh[byte - 0x80]) : QChar(0xFFFD);
    return QChar(byte);
}

}  // namespace bv::modem
