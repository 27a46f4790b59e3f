#include "qsl/EscribeRegistroAdif.h"

#include <QDateTime>
#include <QVarLengthArray>
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "countries/IndicePaises.h"
#include "countries/Indicativo.h"
#include "countries/Paises.h"
#include "platform/db/Database.h"
#include "comun/Ascii.h"
#include "comun/HoraQso.h"
#include "geo/Provincias.h"
#include "qsl/Windows1252.h"

namespace bv::qsl {

using namespace Qt::Literals::StringLiterals;

namespace {

struct Banda {
    QLatin1StringView etiqueta;
    QLatin1StringView nombre;
};
constexpr Banda kBandas[] = {
    {"1.8"_L1, "160M"_L1}, {"3.5"_L1, "80M"_L1},   {"5"_L1, "60M"_L1},     {"7"_L1, "40M"_L1},
    {"10"_L1, "30M"_L1},   {"14"_L1, "20M"_L1},    {"18"_L1, "17M"_L1},    {"21"_L1, "15M"_L1},
    {"24"_L1, "12M"_L1},   {"28"_L1, "10M"_L1},    {"50"_L1, "6M"_L1},     {"70"_L1, "4M"_L1},
    {"144"_L1, "2M"_L1},   {"432"_L1, "70CM"_L1},  {"1296"_L1, "23CM"_L1}, {"902"_L1, "33CM"_L1},
    {"2300"_L1, "13CM"_L1}};

// The names of the first built-in satellites, written as their owners name them.
constexpr const char* kSatelitesAntiguos[] = {"AO7", "AO16", "AO27", "AO51", "AO73", "FO20", "FO29", "HO68",
                                              "ISS", "RS22", "SO50", "SO67", "VO52", "NO44", "SO35", "AO40"};

// The columns the records take, found once per run.
struct Columnas {
    int indicativo, barra, banda, salidaSat, frecuencia, modo, fecha, hora, rsEnviado, rsRecibido,
        literalEnviado, literalRecibido, numeralEnviado, numeralRecibido, municipio, locator, fechaEnvio,
        fechaRecibo, manager, operador, notas, continente, waz, itu, concurso, dxcc, provincia, via, satelite,
        base, indicativoPropio, pideQsl, poblacion, potencia, viaRecibida, locatorEnviado;

    explicit Columnas(const db::Recordset& rs) {
        auto c = [&](const char* nombre) {
            const int i = rs.fieldIndex(QString::fromLatin1(nombre));
            if (i < 0)
                throw db::DbError(db::DbErrorCode::ItemNotFound,
                                  QStringLiteral("Elemento no encontrado en esta colección: %1")
                                      .arg(QString::fromLatin1(nombre)));
            return i;
        };
        indicativo = c("Indicativo");
        barra = c("Barra");
        banda = c("Banda");
        salidaSat = c("SalidaSat");
        frecuencia = c("Frecuencia");
        modo = c("Modo");
        fecha = c("FechaQso");
        hora = c("HoraQso");
        rsEnviado = c("RsEnviado");
        rsRecibido = c("RsRecibido");
        literalEnviado = c("LiteralEnviado");
        literalRecibido = c("LiteralRecibido");
        numeralEnviado = c("NumeralEnviado");
        numeralRecibido = c("NumeralRecibido");
        municipio = c("CodigoMunicipio");
        locator = c("QraLocatorRecibido");
        fechaEnvio = c("FechaEnvioQsl");
        fechaRecibo = c("FechaReciboQsl");
        manager = c("QslManager");
        operador = c("Operador");
        notas = c("Notas");
        continente = c("Continente");
        waz = c("Waz");
        itu = c("Itu");
        concurso = c("Concurso");
        dxcc = c("Dxcc");
        provincia = c("Provincia");
        via = c("QsoVia");
        satelite = c("Satelite");
        base = c("Base");
        indicativoPropio = c("IndicativoPropio");
        pideQsl = c("PideQsl");
        // Written when the rows have them (the work tables of the listings may not).
        auto opcional = [&](const char* nombre) { return rs.fieldIndex(QString::fromLatin1(nombre)); };
        poblacion = opcional("Poblacion");
        potencia = opcional("Potencia");
        viaRecibida = opcional("QSLViaRecibida");
        locatorEnviado = opcional("QraLocatorEnviado");
    }
    // The fields read as text.
    std::vector<int> Todas() const {
        std::vector<int> t{indicativo, barra,     banda,      salidaSat,   frecuencia, modo,      fecha,     hora,
                           rsEnviado,  rsRecibido, literalEnviado, literalRecibido, municipio, locator, fechaEnvio,
                           fechaRecibo, manager,  operador,   notas,       continente, waz,       itu,       concurso,
                           dxcc,       provincia,  via,        satelite,    indicativoPropio, pideQsl};
        for (int c : {poblacion, potencia, viaRecibida, locatorEnviado})
            if (c >= 0) t.push_back(c);
        return t;
    }
};

using Texto = db::Recordset::TextBytes;

bool EsAscii(const Texto& t) {
    for (int k = 0; k < t.size; ++k)
        if (static_cast<unsigned char>(t.data[k]) >= 0x80) return false;
    return true;
}

QLatin1StringView Vista(const Texto& t) {
    return QLatin1StringView(t.data, t.size);
}

bool Contiene(const Texto& t, char c) {
    return t.size > 0 && std::memchr(t.data, c, size_t(t.size)) != nullptr;
}

// The output kept for the file: the records are built straight into it.
class Salida {
public:
    explicit Salida(size_t capacidad) { Crece(capacidad); }
    // Room for `n` more bytes, from the returned position; Usa() then keeps
    // what was written up to `fin`.
    char* Pide(size_t n) {
        if (capacidad_ - largo_ < n) Crece(largo_ + n);
        return datos_.get() + largo_;
    }
    void Usa(const char* fin) { largo_ = size_t(fin - datos_.get()); }
    void Anade(const char* p, size_t n) {
        std::memcpy(Pide(n), p, n);
        largo_ += n;
    }
    const char* data() const { return datos_.get(); }
    size_t size() const { return largo_; }
    // Keeps the first `n` bytes.
    void Corta(size_t n) { largo_ = n; }
    // Drops the first `n` bytes.
    void Quita(size_t n) {
        std::memmove(datos_.get(), datos_.get() + n, largo_ - n);
        largo_ -= n;
    }

private:
    void Crece(size_t minimo) {
        const size_t capacidad = std::max(minimo, capacidad_ * 2);
        auto nuevos = std::make_unique_for_overwrite<char[]>(capacidad);
        if (largo_) std::memcpy(nuevos.get(), datos_.get(), largo_);
        datos_ = std::move(nuevos);
        capacidad_ = capacidad;
    }

    std::unique_ptr<char[]> datos_;
    size_t largo_ = 0, capacidad_ = 0;
};

// The records, built line by line at the end of the output kept for the
// file.
class Registro {
public:
    explicit Registro(Salida& salida) : texto_(salida) {}
    void Reinicia() { linea_ = texto_.size(); }
    template <size_t N>
    void Campo(const char (&tag)[N], QStringView valor) {
        char* p = Cabecera(tag, valor.size());
        // One byte a character, so the length above is the length in bytes.
        Escribe1252(p, valor);
        texto_.Usa(p + valor.size());
    }
    template <size_t N>
    void Campo(const char (&tag)[N], QLatin1StringView valor) {
        char* p = Cabecera(tag, valor.size());
        if (!valor.isEmpty()) std::memcpy(p, valor.data(), size_t(valor.size()));
        texto_.Usa(p + valor.size());
    }
    // A field as stored: ASCII goes as it is, other letters through the code page.
    template <size_t N>
    void Campo(const char (&tag)[N], const Texto& valor) {
        if (EsAscii(valor)) {
            Campo(tag, Vista(valor));
            return;
        }
        const QString u = QString::fromUtf8(valor.data, valor.size);
        Campo(tag, QStringView(u));
    }
    void Anade(const Salida& campos) { texto_.Anade(campos.data(), campos.size()); }
    // Ends the line of the fields written since the last one; a line without
    // fields is left out.
    void FinLinea() {
        if (texto_.size() > linea_) texto_.Anade("\r\n", 2);
        linea_ = texto_.size();
    }
    void Fin() {
        texto_.Anade("<EOR>\r\n\r\n", 9);
        linea_ = texto_.size();
    }

private:
    // Writes "<TAG:n>" with room after it for the value's `largo` bytes, and
    // gives the value's position.
    template <size_t N>
    char* Cabecera(const char (&tag)[N], qsizetype largo) {
        char* p = texto_.Pide(N + 24 + size_t(largo));
        *p++ = '<';
        std::memcpy(p, tag, N - 1);
        p += N - 1;
        *p++ = ':';
        if (largo < 10) {
            *p++ = char('0' + largo);
        } else {
            char cifras[20];
            int n = 0;
            for (qsizetype v = largo; v > 0; v /= 10) cifras[n++] = char('0' + v % 10);
            while (n > 0) *p++ = cifras[--n];
        }
        *p++ = '>';
        return p;
    }

    Salida& texto_;
    size_t linea_ = 0;
};

// Answers worked out once per distinct stored text (modes, countries, bases,
// powers, provinces), forgotten when a run meets too many.
template <typename Valor>
class Recuerdo {
public:
    explicit Recuerdo(qsizetype tope) : tope_(tope) {}
    template <typename Calcula>
    const Valor& De(QByteArrayView clave, Calcula calcula) {
        // Looked up without a copy of the text.
        auto it = vistos_.find(QByteArray::fromRawData(clave.data(), clave.size()));
        if (it != vistos_.end()) return *it;
        if (vistos_.size() >= tope_) vistos_.clear();
        return *vistos_.insert(QByteArray(clave.data(), clave.size()), calcula());
    }

private:
    QHash<QByteArray, Valor> vistos_;
    qsizetype tope_;
};

// The fields of the current row, read together.
class Fila {
public:
    Fila(const db::Recordset& rs, const std::vector<int>& columnas)
        : rs_(rs), valores_(columnas.size()), donde_(size_t(rs.fields().size()) + 1, &vacio_) {
        for (size_t k = 0; k < columnas.size(); ++k) donde_[size_t(columnas[k]) + 1] = &valores_[k];
    }
    void Lee() { rs_.passTexts(valores_.data()); }
    // A column the rows lack (-1) reads as empty.
    const Texto& operator()(int columna) const { return *donde_[size_t(columna + 1)]; }

private:
    const db::Recordset& rs_;
    std::vector<Texto> valores_;
    std::vector<const Texto*> donde_;  // each field's slot, after the one of a missing field
    const Texto vacio_;
};

// A band label, as stored or as text: the comparison with the table's
// ASCII labels is the same either way.
template <typename Vista>
QLatin1StringView BandaAdif(Vista etiqueta) {
    for (const Banda& b : kBandas)
        if (etiqueta == b.etiqueta) return b.nombre;
    return {};
}

// A date as text() reads it ("yyyy-MM-ddThh:mm:ss") in eight digits;
// anything else gives an empty one. Kept on the stack: three a record. Read
// from the stored bytes or from the text alike: a letter outside ASCII among
// the first ten is no digit either way.
struct FechaAdif {
    char t[8];
    qsizetype n = 0;

    template <typename Ch>
    FechaAdif(const Ch* v, qsizetype largo) {
        if (largo < 10 || v[4] != Ch('-') || v[7] != Ch('-')) return;
        int cifra[8];
        const int fuente[8] = {0, 1, 2, 3, 5, 6, 8, 9};
        for (int i = 0; i < 8; ++i) {
            const Ch c = v[fuente[i]];
            if (c < Ch('0') || c > Ch('9')) return;
            t[i] = char(c);
            cifra[i] = int(c - Ch('0'));
        }
        const QDate d(cifra[0] * 1000 + cifra[1] * 100 + cifra[2] * 10 + cifra[3], cifra[4] * 10 + cifra[5],
                      cifra[6] * 10 + cifra[7]);
        if (d.isValid()) n = 8;
    }
    explicit FechaAdif(const Texto& v) : FechaAdif(v.data, v.size) {}
    bool isEmpty() const { return n == 0; }
    QLatin1StringView vista() const { return QLatin1StringView(t, n); }
};

// Kilohertz as the logbook keeps them, whole ("14195") or with the decimals
// a file gave ("14074.5"), as megahertz to the hertz: "14.195000",
// "14.074500"; finer decimals are kept. Nothing when the whole part is
// shorter than 3 digits or the text is no number (a letter outside ASCII is
// no digit, as stored or as text).
template <typename Ch>
void EscribeFrecuencia(const Ch* kHz, qsizetype largo, QVarLengthArray<char, 32>& f) {
    f.clear();
    qsizetype punto = -1;
    for (qsizetype i = 0; i < largo && punto < 0; ++i)
        if (kHz[i] == Ch('.')) punto = i;
    for (qsizetype i = 0; i < largo && punto < 0; ++i)
        if (kHz[i] == Ch(',')) punto = i;
    const qsizetype n = punto < 0 ? largo : punto;
    const Ch* decimales = punto < 0 ? kHz + largo : kHz + punto + 1;
    const qsizetype nd = punto < 0 ? 0 : largo - punto - 1;
    if (n < 3) return;
    for (qsizetype i = 0; i < largo; ++i)
        if (i != punto && (kHz[i] < Ch('0') || kHz[i] > Ch('9'))) return;
    f.reserve(n + 4 + nd);
    for (qsizetype i = 0; i < n - 3; ++i) f.append(char(kHz[i]));
    if (n == 3) f.append('0');
    f.append('.');
    for (qsizetype i = n - 3; i < n; ++i) f.append(char(kHz[i]));
    for (qsizetype i = 0; i < nd; ++i) f.append(char(decimales[i]));
    for (qsizetype i = nd; i < 3; ++i) f.append('0');
}

// The one way ADIF names for the letters of a QSL's ways: direct, bureau
// (the association's QDure is its bureau) or electronic; LoTW has fields
// of its own.
QLatin1StringView ViaQsl(const Texto& codigos) {
    if (Contiene(codigos, 'D')) return "D"_L1;
    if (Contiene(codigos, 'B') || Contiene(codigos, 'Q')) return "B"_L1;
    if (Contiene(codigos, 'E')) return "E"_L1;
    return {};
}

// ADIF's code of a Spanish province ("M" for Madrid) for a QSO with one of
// Spain's entities, when the province lies in that entity (country keys
// EA, EA6, EA8, EA9); empty otherwise.
QString SubdivisionEspana(const QString& clave, const QString& provincia) {
    if (clave != QLatin1String("EA") && clave != QLatin1String("EA6") && clave != QLatin1String("EA8") &&
        clave != QLatin1String("EA9"))
        return {};
    const QString codigo = geo::CodigoAdifProvincia(provincia);
    if (codigo.isEmpty()) return {};
    const bool baleares = codigo == QLatin1String("IB");
    const bool canarias = codigo == QLatin1String("GC") || codigo == QLatin1String("TF");
    const bool africa = codigo == QLatin1String("CE") || codigo == QLatin1String("ML");
    const bool enEntidad = clave == QLatin1String("EA6")   ? baleares
                           : clave == QLatin1String("EA8") ? canarias
                           : clave == QLatin1String("EA9") ? africa
                                                           : !baleares && !canarias && !africa;
    return enEntidad ? codigo : QString();
}

// A power in watts as ADIF's number: "100", "5W", "2,5 w"; empty for a
// text that is no number (a mark such as "QRP").
QString Vatios(const QString& potencia) {
    QString t = potencia.trimmed();
    if (t.endsWith(QLatin1Char('W'), Qt::CaseInsensitive)) t = t.chopped(1).trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double w = t.toDouble(&ok);
    if (!ok || w < 0 || t.isEmpty()) return {};
    return t;
}

// One side's report and exchange tail ("59914": "599" and "14"), counted in
// letters: an ASCII report is read from its bytes, any other as text.
class Reporte {
public:
    void Lee(const Texto& r) {
        if (EsAscii(r)) {
            Parte(QLatin1StringView(r.data, r.size), reporteA_, colaA_);
            ascii_ = true;
        } else {
            texto_ = QString::fromUtf8(r.data, r.size);
            Parte(QStringView(texto_), reporteU_, colaU_);
            ascii_ = false;
        }
    }
    template <size_t N>
    void Campo(Registro& r, const char (&tag)[N]) const {
        if (ascii_)
            r.Campo(tag, reporteA_);
        else
            r.Campo(tag, reporteU_);
    }
    // The tail and the literal, with a space between when both are there.
    template <size_t N>
    void Intercambio(Registro& r, const char (&tag)[N], const Texto& literal) {
        const bool cola = ascii_ ? !colaA_.isEmpty() : !colaU_.isEmpty();
        if (!cola && literal.size == 0) return;
        if (ascii_ && EsAscii(literal)) {
            bytes_.assign(colaA_.data(), size_t(colaA_.size()));
            if (cola && literal.size) bytes_ += ' ';
            bytes_.append(literal.data, size_t(literal.size));
            r.Campo(tag, QLatin1StringView(bytes_.data(), qsizetype(bytes_.size())));
            return;
        }
        union_.resize(0);
        if (ascii_)
            union_ += colaA_;
        else
            union_ += colaU_;
        if (cola && literal.size) union_ += QLatin1Char(' ');
        union_ += QString::fromUtf8(literal.data, literal.size);
        r.Campo(tag, QStringView(union_));
    }

private:
    template <typename Vista>
    static void Parte(Vista r, Vista& reporte, Vista& cola) {
        cola = {};
        if (r.size() == 4) {
            reporte = r.left(2);
            cola = r.right(2);
        } else if (r.size() == 5) {
            reporte = r.left(3);
            cola = r.right(2);
        } else {
            reporte = r;
        }
    }
    bool ascii_ = true;
    QLatin1StringView reporteA_, colaA_;
    QString texto_;
    QStringView reporteU_, colaU_;
    std::string bytes_;
    QString union_;
};

// A contest number as stored: none for Null, empty or "0".
bool Numeral(const Texto& t) {
    return t.size > 0 && Vista(t) != "0"_L1;
}

void LimpiaIndicativo(QString& c) {
    // Both marks and the cut hold a "-".
    if (!c.contains(QLatin1Char('-'))) return;
    for (const QLatin1String marca : {QLatin1String("ZZZ-/"), QLatin1String("ZZZ-")}) {
        const qsizetype i = c.indexOf(marca);
        if (i >= 0) c = c.mid(i + marca.size());
    }
    const qsizetype g = c.indexOf(QLatin1Char('-'));
    if (g >= 0) c.remove(g, 2);
}

bool ZonaValida(const Texto& z) {
    return z.size > 0 && !Contiene(z, '-') && !Contiene(z, ' ');
}

// A stored text into `en`, kept from row to row.
void Pon(QString& en, const Texto& t) {
    if (!EsAscii(t)) {
        en = QString::fromUtf8(t.data, t.size);
        return;
    }
    en.resize(t.size);
    QChar* d = en.data();
    for (int k = 0; k < t.size; ++k) d[k] = QLatin1Char(t.data[k]);
}

}  // namespace

EstacionAdif EstacionAdifEspana(const QString& nombre, const QString& calle, const QString& codigoPostal,
                                const QString& ciudad, const QString& provincia) {
    return {nombre, calle, codigoPostal, ciudad, provincia, QStringLiteral("SPAIN"), QString()};
}

QByteArray CabeceraAdif(const QStringList& texto) {
    QByteArray c;
    for (const QString& l : QStringList{QStringLiteral("Exportación a ADIF por Brivante Versión 4.0 Plus-BvDxNet")} + texto) {
        // A "<" would open a field.
        c += comun::TextoAscii(l).replace(QLatin1Char('<'), QLatin1Char('(')).toLatin1();
        c += "\r\n";
    }
    auto campo = [&](const char* nombre, const char* valor) {
        c += '<';
        c += nombre;
        c += ':' + QByteArray::number(qsizetype(std::strlen(valor))) + '>';
        c += valor;
        c += "\r\n";
    };
    campo("ADIF_VER", "3.1.4");
    campo("PROGRAMID", "Brivante");
    campo("PROGRAMVERSION", "4.0");
    c += "<EOH>\r\n\r\n";
    return c;
}

QString NombreBandaAdif(const QString& etiqueta) {
    return BandaAdif(etiqueta).toString();
}

QString EtiquetaBandaAdif(const QString& nombre) {
    for (const Banda& b : kBandas)
        if (nombre == b.nombre) return b.etiqueta.toString();
    return {};
}

QString FrecuenciaAdif(const QString& kHz) {
    QVarLengthArray<char, 32> f;
    EscribeFrecuencia(reinterpret_cast<const char16_t*>(kHz.constData()), kHz.size(), f);
    return f.isEmpty() ? QString() : QString::fromLatin1(f.constData(), f.size());
}

QString NombreSateliteAdif(const QString& satelite) {
    for (const char* antiguo : kSatelitesAntiguos) {
        if (satelite != QLatin1String(antiguo)) continue;
        if (satelite == QLatin1String("ISS")) return QStringLiteral("ARISS");
        if (satelite.contains(QLatin1Char('-'))) return satelite;
        return satelite.left(2) + QLatin1Char('-') + satelite.mid(2);
    }
    return satelite;
}

QString SufijoSituacion(const QString& base) {
    if (base.contains(QLatin1Char('P'))) return QStringLiteral("/P");
    for (char d = '1'; d <= '9'; ++d)
        if (base.contains(QLatin1Char(d))) return QStringLiteral("/") + QLatin1Char(d);
    return base;
}

bool LimpiaGuionPideQsl(db::Recordset& qsos) {
    const QString pide = qsos.text(QStringLiteral("PideQsl"));
    const qsizetype i = pide.indexOf(QLatin1Char('-'));
    if (i < 0) return true;
    qsos.edit();
    qsos.setValue(QStringLiteral("PideQsl"), QString(pide).remove(i, 1));
    qsos.update();
    return false;
}

void EscribeRegistroAdif(db::Recordset& qsos, QIODevice& fichero, qint32& escritos, const DatosAdif& datos,
                         SeguimientoAdif* ventana) {
    escritos = 0;
    const Columnas col(qsos);
    const bool progreso = ventana && ventana->MuestraProgreso();
    double total = 0;
    if (progreso) {
        if (!qsos.eof() || !qsos.bof()) qsos.moveLast();
        total = double(qsos.recordCount());
        ventana->Progreso(0);
    }
    if (qsos.bof() && qsos.eof()) return;
    // Only the fields written are read, each row once, straight from the
    // statement; the caller's recordset reads whole rows again afterwards.
    std::vector<int> leidos = col.Todas();
    leidos.insert(leidos.end(), {col.base, col.numeralEnviado, col.numeralRecibido});
    qsos.readsOnly(leidos);
    struct Ensancha {
        db::Recordset& rs;
        ~Ensancha() {
            try {
                rs.readsOnly({});
            } catch (const db::DbError&) {
            }
        }
    } ensancha{qsos};
    qsos.moveFirst();

    // The records go to the file in large writes; a stop, the end or a
    // failure first writes every record completed.
    constexpr size_t kSalida = size_t(1) << 18;
    Salida salida(kSalida + 4096);
    size_t completos = 0;
    auto vuelca = [&] {
        if (completos == 0) return;
        if (fichero.write(salida.data(), qint64(completos)) != qint64(completos))
            throw std::runtime_error("No se puede escribir el fichero ADIF: " + fichero.errorString().toStdString());
        salida.Quita(completos);
        completos = 0;
    };

    Registro r(salida);
    Fila f(qsos, leidos);
    // Kept from row to row with their buffers.
    QString indicativo, barra, prefijo, clavePrefijo;
    QVarLengthArray<char, 32> frecuencia;
    Reporte enviado, recibido;
    Recuerdo<ModoAdif> modos(32);
    Recuerdo<QString> numerosDxcc(1024), operadores(64), vatios(64), subdivisiones(1024);
    int porcentaje = 0;

    // The own station, the same in every record: ADIF keeps no QSO data in
    // the header.
    Salida miEstacion(256);
    {
        Registro e(miEstacion);
        const EstacionAdif& m = datos.Estacion;
        if (!m.Nombre.isEmpty()) e.Campo("MY_NAME", m.Nombre);
        if (!m.Calle.isEmpty()) e.Campo("MY_STREET", m.Calle);
        if (!m.CodigoPostal.isEmpty()) e.Campo("MY_POSTAL_CODE", m.CodigoPostal);
        if (!m.Ciudad.isEmpty()) e.Campo("MY_CITY", m.Ciudad);
        const QString miProvincia = m.Provincia.isEmpty() ? QString() : geo::CodigoAdifProvincia(m.Provincia);
        if (!miProvincia.isEmpty()) e.Campo("MY_STATE", miProvincia);
        if (!m.Pais.isEmpty()) e.Campo("MY_COUNTRY", m.Pais);
        if (!m.Iota.isEmpty()) e.Campo("MY_IOTA", m.Iota);
    }

    try {
        while (!qsos.eof()) {
            if (ventana) {
                // Nothing the window does meets the rows' statement open.
                if (ventana->TocanEventos()) qsos.endPass();
                ventana->ProcesaEventos();
                if (ventana->Cancelado()) {
                    vuelca();
                    fichero.close();
                    return;
                }
            }
            f.Lee();
            const Texto& pide = f(col.pideQsl);
            if (!datos.ConservaMarcas && Contiene(pide, '-')) {
                LimpiaGuionPideQsl(qsos);
                qsos.moveNext();
                continue;
            }
            const Texto& llamada = f(col.indicativo);
            if (llamada.size == 0) {
                qsos.moveNext();
                continue;
            }
            ++escritos;

            Pon(indicativo, llamada);
            if (const Texto& b = f(col.barra); b.size > 0) {
                Pon(barra, b);
                paises::UneIndicativoBarra(indicativo, barra);
            }
            prefijo.resize(0);
            if (datos.Indice) {
                clavePrefijo.resize(0);
                paises::ObtienePrefijoConcurso(*datos.Indice, indicativo, prefijo, clavePrefijo);
            }
            LimpiaIndicativo(indicativo);

            r.Reinicia();
            if (const Texto& concurso = f(col.concurso); concurso.size > 0) r.Campo("CONTEST_ID", concurso);
            r.FinLinea();

            r.Campo("CALL", QStringView(indicativo));
            r.Campo("BAND", BandaAdif(Vista(f(col.banda))));
            const Texto& kHz = f(col.frecuencia);
            EscribeFrecuencia(kHz.data, kHz.size, frecuencia);
            if (!frecuencia.isEmpty())
                r.Campo("FREQ", QLatin1StringView(frecuencia.constData(), frecuencia.size()));
            const Texto& modo = f(col.modo);
            if (modo.size == 0) {
                r.Campo("MODE", "SSB"_L1);
            } else if (const ModoAdif& par =
                           modos.De(QByteArrayView(modo.data, modo.size),
                                    [&] { return ModoAdifDe(QString::fromUtf8(modo.data, modo.size)); });
                       !par.modo.isEmpty()) {
                r.Campo("MODE", QStringView(par.modo));
                if (!par.submodo.isEmpty()) r.Campo("SUBMODE", QStringView(par.submodo));
            } else {
                // A mode of the user's own that ADIF does not name: kept as logged.
                r.Campo("MODE", modo);
            }
            r.Campo("QSO_DATE", FechaAdif(f(col.fecha)).vista());
            const Texto& hora = f(col.hora);
            if (!EsAscii(hora)) {
                const QString h = QString::fromUtf8(hora.data, hora.size);
                if (h.size() >= 2) {
                    QChar t[4];
                    r.Campo("TIME_ON", QStringView(t, comun::HoraCuatroCifras(h.data(), h.size(), t)));
                } else {
                    r.Campo("TIME_ON", QStringView(h));
                }
            } else if (hora.size >= 2) {
                char t[4];
                r.Campo("TIME_ON", QLatin1StringView(t, comun::HoraCuatroCifras(hora.data, hora.size, t)));
            } else {
                r.Campo("TIME_ON", Vista(hora));
            }
            const Texto& base = f(col.base);
            if (base.null || Vista(base) == "FIJA"_L1) {
                const Texto& propio = f(col.indicativoPropio);
                if (propio.size > 0)
                    r.Campo("OPERATOR", propio);
                else
                    r.Campo("OPERATOR", QStringView(datos.IndicativoEstacionBase));
            } else {
                r.Campo("OPERATOR", QStringView(operadores.De(QByteArrayView(base.data, base.size), [&] {
                    QString operador = datos.IndicativoEstacionBase, portable;
                    paises::SeparaIndicativoBarra(operador, portable);
                    paises::UneIndicativoBarra(operador, SufijoSituacion(QString::fromUtf8(base.data, base.size)));
                    return operador;
                })));
            }
            if (const Texto& potencia = f(col.potencia); potencia.size > 0) {
                const QString& w = vatios.De(QByteArrayView(potencia.data, potencia.size), [&] {
                    return Vatios(QString::fromUtf8(potencia.data, potencia.size));
                });
                if (!w.isEmpty()) r.Campo("TX_PWR", QStringView(w));
            }
            const Texto& rsEnviado = f(col.rsEnviado);
            const Texto& rsRecibido = f(col.rsRecibido);
            enviado.Lee(rsEnviado);
            recibido.Lee(rsRecibido);
            if (rsEnviado.size > 0) enviado.Campo(r, "RST_SENT");
            if (rsRecibido.size > 0) recibido.Campo(r, "RST_RCVD");
            r.FinLinea();

            if (const Texto& stx = f(col.numeralEnviado); Numeral(stx)) r.Campo("STX", stx);
            if (const Texto& dme = f(col.municipio); dme.size > 0) r.Campo("DME", dme);
            enviado.Intercambio(r, "STX_STRING", f(col.literalEnviado));
            if (const Texto& srx = f(col.numeralRecibido); Numeral(srx)) r.Campo("SRX", srx);
            recibido.Intercambio(r, "SRX_STRING", f(col.literalRecibido));
            const FechaAdif recibida(f(col.fechaRecibo));
            const FechaAdif enviada(f(col.fechaEnvio));
            if (!recibida.isEmpty()) r.Campo("QSLRDATE", recibida.vista());
            if (!enviada.isEmpty()) r.Campo("QSLSDATE", enviada.vista());
            r.Campo("QSL_RCVD", recibida.isEmpty() ? "N"_L1 : "Y"_L1);
            r.Campo("QSL_SENT", enviada.isEmpty() ? "N"_L1 : "Y"_L1);
            if (const Texto& manager = f(col.manager); manager.size > 0) r.Campo("QSL_VIA", manager);
            if (!enviada.isEmpty()) {
                const QLatin1StringView via = ViaQsl(pide);
                if (!via.isEmpty()) r.Campo("QSL_SENT_VIA", via);
            }
            if (!recibida.isEmpty()) {
                const QLatin1StringView via = ViaQsl(f(col.viaRecibida));
                if (!via.isEmpty()) r.Campo("QSL_RCVD_VIA", via);
            }
            r.FinLinea();

            if (const Texto& locator = f(col.locator); locator.size > 0) r.Campo("GRIDSQUARE", locator);
            const Texto& clave = f(col.dxcc);
            const QByteArrayView claveBytes(clave.data, clave.size);
            if (clave.size > 0) {
                const QString& numero = numerosDxcc.De(claveBytes, [&] {
                    const QString c = QString::fromUtf8(clave.data, clave.size);
                    QString n;
                    if (datos.Indice) {
                        // The index holds the same rows, without opening the file per country.
                        const paises::PaisDxcc* pais = datos.Indice->BuscaDxcc(c);
                        if (pais) n = pais->NumeroDxcc;
                    } else if (!datos.BasePaises.isEmpty()) {
                        paises::ObtieneNumeroDxcc(datos.BasePaises, c, n);
                    }
                    return n;
                });
                if (!numero.isEmpty()) r.Campo("DXCC", QStringView(numero));
            }
            if (!prefijo.isEmpty()) {
                if (prefijo == QLatin1String("ZZZ-")) {
                    prefijo.clear();
                } else {
                    const qsizetype g = prefijo.indexOf(QLatin1Char('-'));
                    if (g >= 0) prefijo.remove(g, 2);
                }
                r.Campo("PFX", QStringView(prefijo));
            }
            if (const Texto& waz = f(col.waz); ZonaValida(waz)) r.Campo("CQZ", waz);
            if (const Texto& itu = f(col.itu); ZonaValida(itu)) r.Campo("ITUZ", itu);
            if (const Texto& continente = f(col.continente); continente.size > 0) r.Campo("CONT", continente);
            const Texto& provincia = f(col.provincia);
            if (provincia.size > 0) {
                const QLatin1StringView c = Vista(clave);
                if (c == "K"_L1) r.Campo("STATE", provincia);
                if (c == "VE"_L1) r.Campo("VE_PROV", provincia);
                if (c == "EA"_L1 || c == "EA6"_L1 || c == "EA8"_L1 ||
                    c == "EA9"_L1) {
                    QVarLengthArray<char, 64> cual(claveBytes.begin(), claveBytes.end());
                    cual.append('\0');
                    cual.append(provincia.data, provincia.size);
                    const QString& codigo = subdivisiones.De(QByteArrayView(cual.constData(), cual.size()), [&] {
                        return SubdivisionEspana(QString::fromLatin1(c), QString::fromUtf8(provincia.data, provincia.size));
                    });
                    if (!codigo.isEmpty()) r.Campo("STATE", QStringView(codigo));
                }
            }
            r.FinLinea();

            if (const Texto& nombre = f(col.operador); nombre.size > 0) r.Campo("NAME", nombre);
            if (const Texto& qth = f(col.poblacion); qth.size > 0) r.Campo("QTH", qth);
            if (const Texto& notas = f(col.notas); notas.size > 0) {
                r.Campo("COMMENT", notas);
                r.Campo("QSLMSG", notas);
            }
            QLatin1StringView via = Vista(f(col.via));
            if (via == "REP"_L1) via = "RPT"_L1;
            if (via == "NET"_L1) via = "INTERNET"_L1;
            if (!via.isEmpty() && via != "N"_L1) {
                if (via.data() == f(col.via).data)
                    r.Campo("PROP_MODE", f(col.via));
                else
                    r.Campo("PROP_MODE", via);
            }
            const Texto& satelite = f(col.satelite);
            if (via == "SAT"_L1 && satelite.size > 0)
                r.Campo("SAT_NAME", QStringView(NombreSateliteAdif(QString::fromUtf8(satelite.data, satelite.size))));
            const QLatin1StringView bajada = BandaAdif(Vista(f(col.salidaSat)));
            if (!bajada.isEmpty()) r.Campo("BAND_RX", bajada);
            r.FinLinea();

            r.Anade(miEstacion);
            // The own locator is the QSO's: a station on the move sends another one.
            if (const Texto& propio = f(col.locatorEnviado); propio.size > 0) r.Campo("MY_GRIDSQUARE", propio);
            r.FinLinea();

            r.Fin();
            completos = salida.size();
            if (completos >= kSalida) vuelca();

            // The panel is told only when its figure moves.
            if (progreso && total > 0) {
                const int ahora = int(escritos * 100.0 / total);
                if (ahora != porcentaje) {
                    porcentaje = ahora;
                    ventana->Progreso(ahora);
                }
            }
            qsos.moveNext();
        }
    } catch (...) {
        // What was completed stays in the file.
        salida.Corta(completos);
        try {
            vuelca();
        } catch (const std::runtime_error&) {
        }
        throw;
    }
    vuelca();
}

}  // namespace bv::qsl
