#include "EscritorJet4.h"

#include <QFile>
#include <cstring>
#include <stdexcept>

namespace bv::test {

namespace {

constexpr int kPagina = 4096;
constexpr int kBytesMapa = 59;  // a page map row: type, first page, then one bit per page

void pon16(QByteArray& b, int at, quint32 v) {
    b[at] = char(v & 0xff);
    b[at + 1] = char((v >> 8) & 0xff);
}
void pon32(QByteArray& b, int at, quint32 v) {
    for (int i = 0; i < 4; ++i) b[at + i] = char((v >> (8 * i)) & 0xff);
}
void anade16(QByteArray& b, quint32 v) {
    b.append(char(v & 0xff));
    b.append(char((v >> 8) & 0xff));
}
void anade32(QByteArray& b, quint32 v) {
    for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xff));
}

QByteArray ucs2(const QString& s) {
    QByteArray out;
    for (QChar c : s) anade16(out, c.unicode());
    return out;
}

// The definition page hides its fields under RC4 with a fixed key.
void rc4(QByteArray& b, int from, int len) {
    const quint8 clave[4] = {0xc7, 0xda, 0x39, 0x6b};
    quint8 s[256];
    for (int i = 0; i < 256; ++i) s[i] = quint8(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + clave[i % 4]) & 0xff;
        std::swap(s[i], s[j]);
    }
    for (int k = 0, i = 0, j = 0; k < len; ++k) {
        i = (i + 1) & 0xff;
        j = (j + s[i]) & 0xff;
        std::swap(s[i], s[j]);
        b[from + k] = char(quint8(b[from + k]) ^ s[(s[i] + s[j]) & 0xff]);
    }
}

bool esFija(quint8 t) {
    return t != 0x0a && t != 0x0c && t != 0x0b;
}

int tamanoFijo(quint8 t) {
    switch (t) {
        case 0x01:
            return 1;
        case 0x03:
            return 2;
        case 0x04:
            return 4;
        default:
            return 8;
    }
}

struct Columna {
    QString nombre;
    quint8 tipo;
    int bytes;     // declared length
    int fija = 0;  // offset among the fixed columns
    int var = 0;   // slot among the variable ones
};

double diasDesde1899(const QDateTime& t) {
    const QDate base(1899, 12, 30);
    const double dias = double(base.daysTo(t.date()));
    return dias + t.time().msecsSinceStartOfDay() / 86400000.0;
}

QByteArray valorVariable(const Columna& c, const QVariant& v) {
    if (c.tipo == 0x0a) {
        const QString s = v.toString().left(c.bytes / 2);
        return ucs2(s);
    }
    if (c.tipo == 0x0c) {
        const QByteArray texto = ucs2(v.toString());
        QByteArray out;
        anade32(out, quint32(texto.size()) | 0x80000000u);  // inline
        anade32(out, 0);
        anade32(out, 0);
        return out + texto;
    }
    return {};  // OLE: never written with a value
}

void valorFijo(QByteArray& fila, int at, const Columna& c, const QVariant& v) {
    switch (c.tipo) {
        case 0x03:
            pon16(fila, at, quint32(qint16(v.toInt())) & 0xffff);
            break;
        case 0x04:
            pon32(fila, at, quint32(qint32(v.toLongLong())));
            break;
        case 0x07:
        case 0x08: {
            const double d = c.tipo == 0x07 ? v.toDouble() : diasDesde1899(v.toDateTime());
            quint64 bits;
            std::memcpy(&bits, &d, 8);
            for (int i = 0; i < 8; ++i) fila[at + i] = char((bits >> (8 * i)) & 0xff);
            break;
        }
        default:
            break;  // Yes/No lives in the null mask
    }
}

QByteArray fila(const QVector<Columna>& cols, int numVar, int bytesFijos, const QVariantList& valores) {
    const int n = int(cols.size());
    QByteArray r;
    anade16(r, quint32(n));
    r.append(QByteArray(bytesFijos, '\0'));
    QByteArray mascara((n + 7) / 8, '\0');
    QVector<int> inicios(numVar, 0);
    for (int i = 0; i < n; ++i) {
        const Columna& c = cols[i];
        const QVariant v = i < valores.size() ? valores[i] : QVariant();
        bool presente = v.isValid() && !v.isNull();
        if (c.tipo == 0x01) presente = presente && v.toBool();
        if (presente) mascara[i / 8] = char(quint8(mascara[i / 8]) | (1u << (i % 8)));
        if (esFija(c.tipo)) {
            if (presente) valorFijo(r, 2 + c.fija, c, v);
        }
    }
    for (int i = 0; i < n; ++i) {
        const Columna& c = cols[i];
        if (esFija(c.tipo)) continue;
        inicios[c.var] = int(r.size());
        const QVariant v = i < valores.size() ? valores[i] : QVariant();
        if (v.isValid() && !v.isNull()) r += valorVariable(c, v);
    }
    if (numVar > 0) {
        anade16(r, quint32(r.size()));  // end of the variable data
        for (int k = numVar - 1; k >= 0; --k) anade16(r, quint32(inicios[k]));
        anade16(r, quint32(numVar));
    }
    return r + mascara;
}

class Paginas {
public:
    int nueva() {
        paginas_.append(QByteArray(kPagina, '\0'));
        return int(paginas_.size()) - 1;
    }
    QByteArray& operator[](int i) { return paginas_[i]; }
    int cuenta() const { return int(paginas_.size()); }
    QByteArray todo() const {
        QByteArray out;
        for (const QByteArray& p : paginas_) out += p;
        return out;
    }

private:
    QVector<QByteArray> paginas_;
};

// A data page of table definition `tdef`; rows go from the end down.
struct PaginaDatos {
    int numero;
    int filas = 0;
    int libre;  // first byte of the rows area
};

void iniciaDatos(QByteArray& p, quint32 tdef) {
    p[0] = 0x01;
    p[1] = 0x01;
    pon32(p, 4, tdef);
}

// Returns the row pointer (page << 8 | row).
quint32 ponFila(Paginas& pags, QVector<PaginaDatos>& datos, quint32 tdef, const QByteArray& r) {
    auto cabe = [&](const PaginaDatos& d) { return d.libre - r.size() >= 14 + 2 * (d.filas + 1); };
    if (r.size() > kPagina - 16) throw std::invalid_argument("fila mayor que una pagina");
    if (datos.isEmpty() || !cabe(datos.last())) {
        const int n = pags.nueva();
        iniciaDatos(pags[n], tdef);
        datos.append({n, 0, kPagina});
    }
    PaginaDatos& d = datos.last();
    QByteArray& p = pags[d.numero];
    d.libre -= int(r.size());
    std::memcpy(p.data() + d.libre, r.constData(), size_t(r.size()));
    pon16(p, 14 + 2 * d.filas, quint32(d.libre));
    ++d.filas;
    pon16(p, 12, quint32(d.filas));
    pon16(p, 2, quint32(d.libre - (14 + 2 * d.filas)));
    return quint32(d.numero) << 8 | quint32(d.filas - 1);
}

QByteArray mapa(const QVector<PaginaDatos>& datos) {
    QByteArray m(1 + 4 + kBytesMapa, '\0');
    for (const PaginaDatos& d : datos) {
        if (d.numero >= kBytesMapa * 8) throw std::invalid_argument("demasiadas paginas para un mapa");
        m[5 + d.numero / 8] = char(quint8(m[5 + d.numero / 8]) | (1u << (d.numero % 8)));
    }
    return m;
}

QByteArray definicion(const QString& nombre, const QVector<Columna>& cols, int numVar, int filas, bool sistema,
                      quint32 mapaUsadas, quint32 mapaLibres) {
    (void)nombre;
    QByteArray t(63, '\0');
    t[0] = 0x02;
    t[1] = 0x01;
    pon32(t, 16, quint32(filas));
    t[40] = char(sistema ? 0x53 : 0x4e);
    pon16(t, 41, quint32(cols.size()));
    pon16(t, 43, quint32(numVar));
    pon16(t, 45, quint32(cols.size()));
    pon32(t, 55, mapaUsadas);
    pon32(t, 59, mapaLibres);
    for (int i = 0; i < cols.size(); ++i) {
        const Columna& c = cols[i];
        QByteArray e(25, '\0');
        e[0] = char(c.tipo);
        pon16(e, 5, quint32(i));
        pon16(e, 7, quint32(esFija(c.tipo) ? 0 : c.var));
        pon16(e, 9, quint32(i));
        if (c.tipo == 0x0a || c.tipo == 0x0c) pon16(e, 11, 0x409);
        e[15] = char(esFija(c.tipo) ? 0x03 : 0x02);
        pon16(e, 21, quint32(esFija(c.tipo) ? c.fija : 0));
        pon16(e, 23, quint32(c.bytes));
        t += e;
    }
    for (const Columna& c : cols) {
        const QByteArray n = ucs2(c.nombre);
        anade16(t, quint32(n.size()));
        t += n;
    }
    anade16(t, 0xffff);
    pon32(t, 8, quint32(t.size() - 8));
    if (t.size() <= kPagina) pon16(t, 2, quint32(kPagina - t.size() - 8));
    return t;
}

// Puts a definition on page `primera` and, when it is longer than a page, on
// continuation pages chained from it (each with its 8-byte head).
void ponDefinicion(Paginas& pags, int primera, const QByteArray& t) {
    std::memcpy(pags[primera].data(), t.constData(), size_t(qMin<qsizetype>(t.size(), kPagina)));
    int anterior = primera;
    for (qsizetype desde = kPagina; desde < t.size(); desde += kPagina - 8) {
        const int n = pags.nueva();
        QByteArray& p = pags[n];
        p[0] = 0x02;
        p[1] = 0x01;
        const qsizetype trozo = qMin<qsizetype>(t.size() - desde, kPagina - 8);
        std::memcpy(p.data() + 8, t.constData() + desde, size_t(trozo));
        pon32(pags[anterior], 4, quint32(n));
        anterior = n;
    }
}

QVector<Columna> columnas(const QVector<ColumnaJet>& entrada, int* numVar, int* bytesFijos) {
    QVector<Columna> cols;
    int fija = 0, var = 0;
    for (const ColumnaJet& e : entrada) {
        Columna c{e.nombre, quint8(e.tipo), 0};
        if (e.tipo == TipoJet::Texto) c.bytes = 2 * e.caracteres;
        if (esFija(c.tipo)) {
            c.bytes = tamanoFijo(c.tipo);
            c.fija = fija;
            fija += c.bytes;
        } else {
            c.var = var++;
        }
        cols.append(c);
    }
    *numVar = var;
    *bytesFijos = fija;
    return cols;
}

}  // namespace

QByteArray escribeJet4(const BaseJet& base) {
    Paginas pags;
    const int cabecera = pags.nueva();
    {
        QByteArray& p = pags[cabecera];
        p[1] = 0x01;
        std::memcpy(p.data() + 4, "Standard Jet DB", 16);
        p[0x14] = 0x01;
        pon16(p, 0x3c, 1252);
        pon32(p, 0x6e, 0x409);
        pon32(p, 0x3e, base.claveCifrado);
        rc4(p, 0x18, 128);
    }
    const int paginaMapas = pags.nueva();
    iniciaDatos(pags[paginaMapas], 0);
    QVector<PaginaDatos> mapas{{paginaMapas, 0, kPagina}};
    const int catalogo = pags.nueva();  // always page 2

    // Each table: its definition page, then its data pages.
    struct Hecha {
        QString nombre;
        int tdef;
    };
    QVector<Hecha> hechas;
    for (const TablaJet& tabla : base.tablas) {
        int numVar = 0, bytesFijos = 0;
        const QVector<Columna> cols = columnas(tabla.columnas, &numVar, &bytesFijos);
        const int tdef = pags.nueva();
        QVector<PaginaDatos> datos;
        for (const QVariantList& valores : tabla.filas)
            ponFila(pags, datos, quint32(tdef), fila(cols, numVar, bytesFijos, valores));
        const QByteArray m = mapa(datos);
        const quint32 usadas = ponFila(pags, mapas, 0, m);
        const quint32 libres = ponFila(pags, mapas, 0, m);
        const QByteArray t = definicion(tabla.nombre, cols, numVar, int(tabla.filas.size()), false, usadas, libres);
        ponDefinicion(pags, tdef, t);
        hechas.append({tabla.nombre, tdef});
    }

    // The catalog: one row per table, the linked ones without a page.
    const QVector<ColumnaJet> entradaCatalogo{{"Id", TipoJet::Largo},    {"ParentId", TipoJet::Largo},
                                              {"Name", TipoJet::Texto, 128}, {"Type", TipoJet::Entero},
                                              {"Flags", TipoJet::Largo}, {"LvProp", TipoJet(0x0b)}};
    int numVar = 0, bytesFijos = 0;
    const QVector<Columna> cols = columnas(entradaCatalogo, &numVar, &bytesFijos);
    QVector<PaginaDatos> datos;
    int filas = 0;
    auto entrada = [&](qint64 id, const QString& nombre, int tipo, qint64 flags) {
        const QVariantList v{id, qint64(0x0f000001), nombre, tipo, flags, QVariant()};
        ponFila(pags, datos, quint32(catalogo), fila(cols, numVar, bytesFijos, v));
        ++filas;
    };
    entrada(catalogo, QStringLiteral("MSysObjects"), 1, qint64(0x80000002u));
    for (const Hecha& h : hechas) entrada(h.tdef, h.nombre, 1, 0);
    for (const QString& v : base.vinculadas) entrada(0, v, 6, 0);
    const QByteArray m = mapa(datos);
    const quint32 usadas = ponFila(pags, mapas, 0, m);
    const quint32 libres = ponFila(pags, mapas, 0, m);
    const QByteArray t =
        definicion(QStringLiteral("MSysObjects"), cols, numVar, filas, true, usadas, libres);
    std::memcpy(pags[catalogo].data(), t.constData(), size_t(t.size()));
    return pags.todo();
}

bool escribeJet4(const QString& ruta, const BaseJet& base) {
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray b = escribeJet4(base);
    return f.write(b) == b.size() && f.flush();
}

}  // namespace bv::test
