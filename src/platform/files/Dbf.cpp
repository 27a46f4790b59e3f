/*
 * Reads a DBase table whole into memory and hands out its cells as QVariant. Abre loads the bytes
 * and passes them to Lee, which checks the header, lists the fields and notes where each record
 * not marked as deleted begins. Valor then finds a cell by adding a record's start to a field's
 * offset, and decodes its text through Texto with the code page Lee took from the header. Valor
 * does no bounds checks on the bytes themselves: it relies on the sizes Lee has already checked.
 */
#include "platform/files/Dbf.h"

#include <QDate>
#include <QFile>

namespace bv::files {

namespace {

// The upper halves of the code pages, 0x80 to 0xFF.
const char16_t k437[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};
const char16_t k850[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C,
    0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6,
    0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0};
// 0x80 to 0x9F of 1252; the rest is Latin-1. The five free bytes stay as
// the control characters of their number.
const char16_t k1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                            0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                            0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Zero and every byte not listed fall to 850, so a file that names no code page is still decoded.
int PaginaDeByte(quint8 b) {
    switch (b) {
        case 0x01: return 437;
        case 0x03:
        case 0x57:
        case 0x58:
        case 0x59: return 1252;
        default: return 850;
    }
}

// The casts through quint8 keep bytes from 0x80 up from being sign-extended where char is signed.
// The low byte comes first: 10 27 00 00 gives 0x2710, which is 10000.
quint32 Le32(const char* p) {
    return quint32(quint8(p[0])) | quint32(quint8(p[1])) << 8 | quint32(quint8(p[2])) << 16 |
           quint32(quint8(p[3])) << 24;
}
int Le16(const char* p) {
    return int(quint8(p[0])) | int(quint8(p[1])) << 8;
}

}  // namespace

bool TablaDbf::Abre(const QString& ruta, QString& error) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("No se puede abrir el fichero %1").arg(ruta);
        return false;
    }
    const QByteArray datos = f.readAll();
    // readAll has no failure result of its own, so a read broken off halfway shows only in
    // error().
    if (f.error() != QFileDevice::NoError) {
        error = QStringLiteral("No se puede leer el fichero %1").arg(ruta);
        return false;
    }
    if (!Lee(datos, error)) {
        // Lee's reason is wrapped into the full message. Both arguments go in by one arg call, so
        // a "%2" inside the path is left as it is.
        error = QStringLiteral("El fichero %1 no es una tabla DBase válida: %2").arg(ruta, error);
        return false;
    }
    return true;
}

// On failure campos_ may keep the fields read so far, but vivos_ stays empty, so Valor answers
// null for any record.
bool TablaDbf::Lee(const QByteArray& datos, QString& error) {
    datos_.clear();
    campos_.clear();
    desplazamientos_.clear();
    vivos_.clear();
    // The 32 fixed bytes and at least the end mark of the field list; the reads up to p[29] depend
    // on it.
    if (datos.size() < 33) {
        error = QStringLiteral("la cabecera está incompleta");
        return false;
    }
    const char* p = datos.constData();
    // Only the low three bits count, so 0x83 passes as version 3.
    version_ = quint8(p[0]) & 0x07;
    if (version_ != 3 && version_ != 4) {
        error = QStringLiteral("no es de DBase III ni de DBase IV");
        return false;
    }
    const quint32 cuenta = Le32(p + 4);
    const int cabecera = Le16(p + 8);
    const int longitud = Le16(p + 10);
    pagina_ = PaginaDeByte(quint8(p[29]));
    // With the header inside the data, the field loop can use cabecera as its only bound.
    if (cabecera < 33 || cabecera > datos.size() || longitud < 1) {
        error = QStringLiteral("la cabecera está dañada");
        return false;
    }
    int posicion = 1;  // the deletion mark comes first
    int i = 32;
    // Descriptions take 32 bytes each up to a 0x0D. With a header of 97 bytes they start at 32 and
    // 64, and the mark is at 96.
    for (; i + 32 <= cabecera && p[i] != '\x0D'; i += 32) {
        CampoDbf c;
        const char* d = p + i;
        int n = 0;
        while (n < 11 && d[n] != '\0') ++n;
        c.nombre = QString::fromLatin1(d, n).trimmed();
        c.tipo = char(d[11]);
        c.longitud = quint8(d[16]);
        c.decimales = quint8(d[17]);
        if (c.nombre.isEmpty() || c.longitud == 0) {
            error = QStringLiteral("la descripción del campo %1 está dañada").arg(campos_.size() + 1);
            return false;
        }
        // Offsets count from the start of the record: fields of 10 and 8 bytes get 1 and 11, and
        // posicion ends at 19.
        desplazamientos_.append(posicion);
        posicion += c.longitud;
        campos_.append(c);
    }
    // The loop may also stop for lack of room, so i is compared first and p[i] is read only inside
    // the header.
    if (i >= cabecera || p[i] != '\x0D' || campos_.isEmpty()) {
        error = QStringLiteral("la lista de campos está dañada");
        return false;
    }
    if (posicion > longitud) {
        error = QStringLiteral("los campos no caben en el registro");
        return false;
    }
    // Worked out in 64 bits, as a 32-bit count times the record length can overflow an int. Extra
    // bytes after the last record are accepted.
    if (qint64(cabecera) + qint64(cuenta) * longitud > datos.size()) {
        error = QStringLiteral("faltan registros: el fichero está cortado");
        return false;
    }
    datos_ = datos;
    for (quint32 r = 0; r < cuenta; ++r) {
        const qint64 inicio = cabecera + qint64(r) * longitud;
        // Deleted records are left out, so Valor's record number counts live ones only: if the
        // second of three is deleted, number 1 is the third.
        if (datos_.at(inicio) != '*') vivos_.append(inicio);
    }
    return true;
}

// Ignores case; the first of two equal names wins. The -1 for an unknown name can go straight to
// Valor, which returns null for it.
int TablaDbf::Campo(const QString& nombre) const {
    for (int i = 0; i < campos_.size(); ++i)
        if (campos_[i].nombre.compare(nombre, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Each byte becomes exactly one UTF-16 unit, so the string has its final size from the start and
// the loop fills all of it. Byte 0x82 gives U+00E9 under 850 but U+201A under 1252.
QString TablaDbf::Texto(const char* p, int n) const {
    QString s(n, Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(s.data());
    for (int i = 0; i < n; ++i) {
        const quint8 b = quint8(p[i]);
        if (b < 0x80) o[i] = b == 0 ? u' ' : char16_t(b);
        else if (pagina_ == 437) o[i] = k437[b - 0x80];
        else if (pagina_ == 1252) o[i] = b < 0xA0 ? k1252[b - 0x80] : char16_t(b);
        else o[i] = k850[b - 0x80];
    }
    return s;
}

QVariant TablaDbf::Valor(qint64 registro, int campo) const {
    if (registro < 0 || registro >= vivos_.size() || campo < 0 || campo >= campos_.size()) return {};
    const CampoDbf& c = campos_[campo];
    const char* p = datos_.constData() + vivos_[registro] + desplazamientos_[campo];
    switch (c.tipo) {
        case 'M':
            return {};
        case 'D': {
            // Eight digits, as nearly every file holds its dates, read
            // straight: the parser took most of a record's reading.
            if (c.longitud == 8) {
                int cifras[8];
                int k = 0;
                for (; k < 8 && p[k] >= '0' && p[k] <= '9'; ++k) cifras[k] = p[k] - '0';
                if (k == 8) {
                    // Digits alone don't make a date: "20240315" gives 15 March 2024, while
                    // "20240231" fails isValid and gives null.
                    const QDate d(cifras[0] * 1000 + cifras[1] * 100 + cifras[2] * 10 + cifras[3],
                                  cifras[4] * 10 + cifras[5], cifras[6] * 10 + cifras[7]);
                    return d.isValid() ? QVariant(d) : QVariant();
                }
            }
            // Reached for other widths and for eight bytes that aren't all digits; a blank date
            // ends up null here.
            const QString t = QString::fromLatin1(p, c.longitud).trimmed();
            const QDate d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
            return d.isValid() ? QVariant(d) : QVariant();
        }
        case 'L':
            // Only the first byte is looked at. The accepted letters are reduced to "S" or "N",
            // and anything else, such as a blank or '?', is null.
            switch (*p) {
                case 'T': case 't': case 'Y': case 'y': case 'S': case 's': return QStringLiteral("S");
                case 'F': case 'f': case 'N': case 'n': return QStringLiteral("N");
                default: return {};
            }
        case 'N':
        case 'F': {
            // Numbers stay as text, so their digits are kept as written, and a blank field is null
            // rather than zero.
            const QString t = Texto(p, c.longitud).trimmed();
            return t.isEmpty() ? QVariant() : QVariant(t);
        }
        default: {
            // The pad blanks (a NUL reads as one) cut before decoding: no
            // other byte of the code pages decodes to a blank.
            int n = c.longitud;
            while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0')) --n;
            // Leading blanks are kept, and an all-blank field gives an empty string, not the null
            // that dates and numbers give.
            return Texto(p, n);
        }
    }
}

}  // namespace bv::files
