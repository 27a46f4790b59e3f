/*
 * Converts between UTF-16 text and Windows-1252 bytes, one byte per code unit. Writing and reading
 * share one table for 0x80 to 0x9F; other bytes equal their character number.
 */
#include "qsl/Windows1252.h"

namespace bv::qsl {

namespace {

// The characters of bytes 0x80 to 0x9F; 0 where the code page has none.
constexpr char16_t kAltos[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// "€" is entry 0, hence byte 0x80. A surrogate pair becomes two "?", one per unit.
char Byte(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return char(c);
    for (int i = 0; i < 32; ++i)
        if (kAltos[i] && kAltos[i] == c) return char(0x80 + i);
    return '?';
}

}  // namespace

// The pointer is taken after the resize, which may move the buffer.
void Anade1252(QByteArray& destino, QStringView texto) {
    const qsizetype inicio = destino.size();
    destino.resize(inicio + texto.size());
    Escribe1252(destino.data() + inicio, texto);
}

void Escribe1252(char* p, QStringView texto) {
    for (QChar c : texto) *p++ = Byte(c.unicode());
}

QString De1252(QByteArrayView bytes) {
    QString texto(bytes.size(), Qt::Uninitialized);
    QChar* p = texto.data();
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        // Without the unsigned value, a signed `char` would give a negative index.
        const char16_t c = u >= 0x80 && u < 0xA0 && kAltos[u - 0x80] ? kAltos[u - 0x80] : char16_t(u);
        *p++ = QChar(c);
    }
    return texto;
}

QByteArray A1252(QStringView texto) {
    QByteArray b;
    Anade1252(b, texto);
    return b;
}

}  // namespace bv::qsl
