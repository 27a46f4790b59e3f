#include "contest/puntuacion/IndiceEdicion.h"

#include <QDateTime>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <stdexcept>

#include "contest/puntuacion/LecturaPuntuacion.h"
#include "contest/puntuacion/ReglasConcurso.h"
#include "countries/Indicativo.h"
#include "countries/Paises.h"
#include "platform/db/Database.h"

namespace bv::concursos {

namespace {

// A row without a number is below no number but is still one of the edition.
constexpr qint64 kSinNumero = kTodasLasFilas - 1;

// Writes `v` at `d`, ASCII letters as capitals when `plegar`; the end.
char16_t* Copia(char16_t* d, QStringView v, bool plegar) {
    const char16_t* o = reinterpret_cast<const char16_t*>(v.utf16());
    const qsizetype n = v.size();
    if (!plegar) {
        if (n) std::memcpy(d, o, size_t(n) * sizeof(char16_t));
        return d + n;
    }
    for (qsizetype k = 0; k < n; ++k) {
        const char16_t l = o[k];
        d[k] = (l >= u'a' && l <= u'z') ? char16_t(l - u'a' + u'A') : l;
    }
    return d + n;
}

}  // namespace

IndiceEdicion::IndiceEdicion(std::shared_ptr<db::Database> libro) : libro_(std::move(libro)) {}

IndiceEdicion::~IndiceEdicion() = default;

namespace {

// Keys compared as the program compares texts, not as the database does.
bool Exacta(IndiceEdicion::Clave clave) {
    static const auto kExactas = [] {
        std::array<bool, 128> t{};
        for (char c : QByteArrayView("AaGHhgUuTNnt1234567()+")) t[size_t(c)] = true;
        return t;
    }();
    const unsigned char c = static_cast<unsigned char>(clave);
    return c < kExactas.size() && kExactas[c];
}

}  // namespace

void IndiceEdicion::Llave(std::u16string& s, Clave clave, QStringView a, QStringView b, QStringView c) {
    // Written in place: a key is built for every look-up.
    s.resize(size_t(a.size() + b.size() + c.size() + 3));
    char16_t* d = s.data();
    *d++ = char16_t(clave);
    // The keys that the program walks for compare band and mode exactly too.
    const bool plegar = !Exacta(clave);
    d = Copia(d, a, plegar);
    // The separator is no character of a stored text.
    *d++ = u'\0';
    d = Copia(d, b, plegar);
    *d++ = u'\0';
    Copia(d, c, plegar);
}

std::u16string IndiceEdicion::Llave(Clave clave, QStringView a, QStringView b, QStringView c) {
    std::u16string s;
    Llave(s, clave, a, b, c);
    return s;
}

QString ObtieneLetrasSufijo(const paises::IndicePaises& paises, const QString& base, const QString& barra,
                            int opciones) {
    QString letras, prefijo, clave;
    QString unido = base;
    paises::UneIndicativoBarra(unido, barra);
    paises::ObtienePrefijoConcurso(paises, unido, prefijo, clave);
    if ((opciones & SufijoPrimerNumero) && !prefijo.isEmpty()) letras += prefijo.back();
    clave.clear();
    paises::ObtienePrefijoConcurso(paises, base, prefijo, clave);
    const qsizetype n = prefijo.size();
    const int opcion[] = {SufijoPrimeraLetra, SufijoSegundaLetra, SufijoTerceraLetra};
    for (int i = 0; i < 3; ++i)
        if ((opciones & opcion[i]) && n + i < base.size()) letras += base[n + i];
    if ((opciones & SufijoUltimaLetra) && !base.isEmpty()) letras += base.back();
    return letras;
}

void ObtieneProvinciaVG(const QString& r, QString& provincia, QString& numero) {
    numero.clear();
    if (r.isEmpty()) return;
    provincia.clear();
    const qsizetype i = r.indexOf(QLatin1String("VG"));
    if (i < 0) return;
    for (QChar c : QStringView(r).mid(i + 2)) (c >= u'0' && c <= u'9' ? numero : provincia) += c;
}

void ObtieneProvinciaDCE01(const QString& r, QString& provincia, QString& numero) {
    numero.clear();
    if (r.isEmpty() || r == QLatin1String("-") || r[0] != u'C') return;
    provincia.clear();
    const qsizetype i = r.indexOf(QLatin1Char('-'));
    if (i < 0) return;
    provincia = r.mid(1, i - 1);
    numero = r.mid(i + 1);
}

void SeparaLetrasNumero(const QString& r, QString& letras, QString& numero) {
    letras.clear();
    numero.clear();
    const qsizetype guion = r.indexOf(QLatin1Char('-'));
    if (guion >= 0) {
        letras = r.left(guion);
        numero = r.mid(guion + 1);
        return;
    }
    for (qsizetype i = 0; i < r.size(); ++i)
        if (r[i] >= u'0' && r[i] <= u'9') {
            letras = r.left(i);
            numero = r.mid(i);
            return;
        }
    letras = r;
}

void IndiceEdicion::PonPaises(std::shared_ptr<const paises::IndicePaises> paises) {
    if (paises == paises_) return;
    paises_ = std::move(paises);
    // The callsign keys were derived with the other countries index.
    leido_ = false;
}

void IndiceEdicion::Anota(Clave clave, QStringView a, QStringView b, qint64 numero, QStringView c) const {
    // Most keys are there already: looked up in a kept buffer, without a new
    // string for each.
    Llave(llave_, clave, a, b, c);
    bool nueva = false;
    qint64& v = primera_.Anade(llave_, numero, nueva);
    if (!nueva && numero < v) v = numero;
}

bool IndiceEdicion::Repetida(char16_t grupo, quint32 marca, qint64 numero,
                             std::initializer_list<QStringView> campos) const {
    std::u16string& k = repetida_;
    size_t largo = 3;
    for (QStringView c : campos) largo += size_t(c.size()) + 1;
    k.resize(largo);
    char16_t* d = k.data();
    *d++ = grupo;
    *d++ = char16_t(marca & 0xffff);
    *d++ = char16_t(marca >> 16);
    for (QStringView c : campos) {
        d = Copia(d, c, false);
        *d++ = u'\0';
    }
    bool nueva = false;
    qint64& v = repetidas_.Anade(k, numero, nueva);
    if (nueva) return false;
    if (v <= numero) return true;
    v = numero;
    return false;
}

quint64 IndiceEdicion::Llaves::Hash(std::u16string_view k) {
    // Eight bytes at a time, mixed by multiplication; the end as Murmur's.
    const char* p = reinterpret_cast<const char*>(k.data());
    size_t n = k.size() * sizeof(char16_t);
    quint64 h = 0x9e3779b97f4a7c15ull ^ n;
    auto mezcla = [&h](quint64 w) {
        h = (h ^ w) * 0xff51afd7ed558ccdull;
        h ^= h >> 32;
    };
    for (; n >= 8; p += 8, n -= 8) {
        quint64 w;
        std::memcpy(&w, p, 8);
        mezcla(w);
    }
    if (n) {
        quint64 w = 0;
        std::memcpy(&w, p, n);
        mezcla(w);
    }
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h;
}

size_t IndiceEdicion::Llaves::Sitio(std::u16string_view k, quint64 hash) const {
    const size_t mascara = casillas_.size() - 1;
    for (size_t i = size_t(hash) & mascara;; i = (i + 1) & mascara) {
        const Casilla& c = casillas_[i];
        if (c.largo == 0) return i;
        if (c.hash == hash && c.largo == k.size() &&
            std::memcmp(textos_.data() + c.desde, k.data(), k.size() * sizeof(char16_t)) == 0)
            return i;
    }
}

const qint64* IndiceEdicion::Llaves::Busca(std::u16string_view k) const {
    if (usadas_ == 0) return nullptr;
    const Casilla& c = casillas_[Sitio(k, Hash(k))];
    return c.largo ? &c.valor : nullptr;
}

qint64& IndiceEdicion::Llaves::Anade(std::u16string_view k, qint64 numero, bool& nueva) {
    // At most half full: the probes stay short.
    if (2 * (usadas_ + 1) > casillas_.size()) Crece(std::max<size_t>(64, 2 * casillas_.size()));
    const quint64 h = Hash(k);
    Casilla& c = casillas_[Sitio(k, h)];
    nueva = c.largo == 0;
    if (!nueva) return c.valor;
    if (k.empty() || textos_.size() + k.size() > std::numeric_limits<quint32>::max())
        throw std::length_error("IndiceEdicion: llave vacía o demasiados textos");
    c.hash = h;
    c.desde = quint32(textos_.size());
    c.largo = quint32(k.size());
    c.valor = numero;
    textos_.insert(textos_.end(), k.begin(), k.end());
    ++usadas_;
    return c.valor;
}

void IndiceEdicion::Llaves::Crece(size_t n) {
    std::vector<Casilla> nuevas(n);
    const size_t mascara = n - 1;
    for (const Casilla& c : casillas_) {
        if (c.largo == 0) continue;
        size_t i = size_t(c.hash) & mascara;
        while (nuevas[i].largo) i = (i + 1) & mascara;
        nuevas[i] = c;
    }
    casillas_.swap(nuevas);
}

void IndiceEdicion::Llaves::Vacia() {
    // Sized for as many keys as it held: the next pass of the edition holds
    // about as many, and a table larger than that is only slower to walk
    // and to empty (a world-wide pass keeps a few hundred keys, a province
    // pass one per QSO).
    size_t n = 64;
    while (n < 2 * usadas_) n *= 2;
    if (casillas_.size() > n)
        casillas_.assign(n, Casilla{});
    else if (usadas_)
        std::fill(casillas_.begin(), casillas_.end(), Casilla{});
    textos_.clear();
    usadas_ = 0;
}

QString IndiceEdicion::TextoFecha(const QDate& d) {
    // The searches of one QSO ask for its day several times, and the QSOs
    // of an edition fall on a few days.
    thread_local QDate ultima;
    thread_local QString texto;
    if (d != ultima || texto.isNull()) {
        texto = lectura::TextoFechaIso(d);
        ultima = d;
    }
    return texto;
}

// The own connection's writes are watched by temporary triggers shared by
// every index on that connection: a change or a deletion moves a random
// count (a rolled-back write undoes its count with it, so the count never
// repeats one that a later write makes), and every new row is logged, so
// that a QSO saved through this connection is read alone. Each log entry
// carries a random mark: an entry that a rollback took back and a later one
// that took its number are told apart.
// A change counts only when it sets a column the index reads: a write of
// the points or the results alone (most of a rescoring) leaves the index as
// it is and fires nothing.
namespace {
const char* const kColumnasVigiladas[] = {"NumeroQso",          "Banda",           "Modo",       "FechaQso",
                                          "Duplicado",          "Continente",      "Dxcc",       "Waz",
                                          "RsRecibido",         "LiteralRecibido", "Indicativo", "Barra",
                                          "QraLocatorRecibido", "HoraQso",         "Concurso",   "Edicion"};

QString DisparadorCambios(const char* suceso) {
    QString columnas;
    if (QByteArrayView(suceso) == "UPDATE")
        for (const char* c : kColumnasVigiladas)
            columnas +=
                (columnas.isEmpty() ? QStringLiteral(" OF ") : QStringLiteral(", ")) + QLatin1String(c);
    return QStringLiteral(
               "CREATE TEMP TRIGGER IF NOT EXISTS BvEdicion_%1 AFTER %1%2 ON main.LibroRidedir BEGIN "
               "UPDATE BvCambiosEdicion SET n = random(); END")
        .arg(QLatin1String(suceso), columnas);
}

bool Vigilada(const QString& columna) {
    for (const char* c : kColumnasVigiladas)
        if (columna.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return true;
    return false;
}
}  // namespace

void IndiceEdicion::Vigila() {
    vigilaPropios_ = false;
    try {
        libro_->execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS BvCambiosEdicion(n INTEGER)"));
        libro_->execute(
            QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS BvAltasEdicion(id INTEGER PRIMARY KEY, fila "
                           "INTEGER, marca INTEGER)"));
        if (libro_->scalar(QStringLiteral("SELECT count(*) FROM temp.BvCambiosEdicion")).toLongLong() == 0)
            libro_->execute(QStringLiteral("INSERT INTO temp.BvCambiosEdicion VALUES (0)"));
        for (const char* suceso : {"UPDATE", "DELETE"}) libro_->execute(DisparadorCambios(suceso));
        libro_->execute(
            QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS BvEdicion_INSERT AFTER INSERT ON "
                           "main.LibroRidedir BEGIN INSERT INTO BvAltasEdicion (fila, marca) VALUES "
                           "(NEW.rowid, random()); END"));
        vigilaPropios_ = true;
    } catch (const db::DbError&) {
        // A read-only file is not written through this connection.
    }
}

void IndiceEdicion::SuspendeVigilancia(db::Database& escritora, const QStringList& columnas) {
    if (!serie_ || !vigilaPropios_ || &escritora != libro_.get() || !libro_->inTransaction()) return;
    suspendida_ = true;
    // Dropping the trigger changes the connection's schema, and every
    // statement on it is prepared again: only when the write would fire it.
    if (std::none_of(columnas.begin(), columnas.end(), Vigilada)) return;
    libro_->execute(QStringLiteral("DROP TRIGGER IF EXISTS temp.BvEdicion_UPDATE"));
    quitado_ = true;
}

void IndiceEdicion::ReanudaVigilancia() {
    if (!suspendida_) return;
    if (quitado_) libro_->execute(DisparadorCambios("UPDATE"));
    libro_->execute(QStringLiteral("UPDATE temp.BvCambiosEdicion SET n = random()"));
    suspendida_ = false;
    quitado_ = false;
}

QString IndiceEdicion::Huella() {
    QString huella = libro_->scalar(QStringLiteral("PRAGMA data_version")).toString();
    if (vigilaPropios_) {
        try {
            huella += QLatin1Char('/') +
                      libro_
                          ->scalar(QStringLiteral(
                              "SELECT n || '/' || (SELECT count(*) FROM sqlite_temp_master WHERE type = "
                              "'trigger' AND name LIKE 'BvEdicion%') FROM temp.BvCambiosEdicion"))
                          .toString();
        } catch (const db::DbError&) {
            // The counter went with a rollback: read again, and watch anew.
            return {};
        }
    }
    return huella;
}

void IndiceEdicion::PosicionAltas(qint64& id, qint64& marca) {
    id = 0;
    marca = 0;
    if (!vigilaPropios_) return;
    auto rs = libro_->openRecordset(
        QStringLiteral("SELECT id, marca FROM temp.BvAltasEdicion ORDER BY id DESC LIMIT 1"),
        db::RecordsetType::Snapshot);
    if (!rs->eof()) {
        id = rs->value(0).toLongLong();
        marca = rs->value(1).toLongLong();
    }
}

void IndiceEdicion::Sigue(const QString& concurso, const QString& edicion) {
    if (serie_) return;
    if (leido_ && concurso == concurso_ && edicion == edicion_) {
        const QString huella = Huella();
        if (!huella.isEmpty() && huella == huella_ && SigueAltas()) return;
    }
    Vigila();
    huella_ = Huella();
    // Taken before the rows: a row saved meanwhile is read again, which
    // changes nothing.
    PosicionAltas(ultimaAlta_, marcaAlta_);
    Lee(concurso, edicion);
}

bool IndiceEdicion::SigueAltas() {
    if (!vigilaPropios_) return true;
    if (ultimaAlta_ > 0) {
        const QVariant marca = libro_->scalar(
            QStringLiteral("SELECT marca FROM temp.BvAltasEdicion WHERE id = ?"), {ultimaAlta_});
        if (marca.isNull() || marca.toLongLong() != marcaAlta_) return false;
    }
    qint64 id = 0, marca = 0;
    PosicionAltas(id, marca);
    if (id == ultimaAlta_) return true;
    if (id < ultimaAlta_) return false;
    auto rs = libro_->openRecordset(
        QStringLiteral("SELECT ") + kColumnas +
            QStringLiteral(
                " FROM LibroRidedir WHERE rowid IN (SELECT fila FROM temp.BvAltasEdicion WHERE id > ? "
                "AND id <= ?) AND Concurso = ? AND Edicion = ?"),
        db::RecordsetType::Snapshot, {ultimaAlta_, id, concurso_, edicion_});
    AnotaFilas(*rs);
    ultimaAlta_ = id;
    marcaAlta_ = marca;
    return true;
}

// Read as texts, with the Null marks apart: a Null compares with nothing,
// an empty text with an empty text. Dates are stored "yyyy-MM-ddThh:mm:ss".
const QString IndiceEdicion::kColumnas = QStringLiteral(
    "NumeroQso, Banda, Modo, substr(FechaQso, 1, 10), Duplicado, Continente, (NumeroQso IS NULL) + 2 * "
    "(Banda IS "
    "NULL) + 4 * (Modo IS NULL) + 8 * (Continente IS NULL) + 16 * (Dxcc IS NULL) + 32 * (Waz IS NULL) + 64 * "
    "(RsRecibido IS NULL) + 128 * (LiteralRecibido IS NULL) + 256 * (QraLocatorRecibido IS NULL) + 512 * "
    "(HoraQso IS "
    "NULL), Dxcc, Waz, RsRecibido, LiteralRecibido, Indicativo, Barra, QraLocatorRecibido, HoraQso");

void IndiceEdicion::Lee(const QString& concurso, const QString& edicion) {
    primera_.Vacia();
    repetidas_.Vacia();
    cuentas_.clear();
    horas_.clear();
    filasContadas_.clear();
    textosFilas_.clear();
    preparados_ = 0;
    guiones_ = false;
    sufijosPreparados_.clear();
    filas_ = 0;
    leido_ = false;
    auto rs =
        libro_->openRecordset(QStringLiteral("SELECT ") + kColumnas +
                                  QStringLiteral(" FROM LibroRidedir WHERE Concurso = ? AND Edicion = ?"),
                              db::RecordsetType::Snapshot, {concurso, edicion});
    AnotaFilas(*rs);
    concurso_ = concurso;
    edicion_ = edicion;
    leido_ = true;
    ++lecturas_;
}

namespace {
using FilaSerie = IndiceEdicion::FilaSerie;
// The bits of the selection's Null column: the series' own, and the number.
constexpr int kNuloNumero = 1, kNuloBanda = FilaSerie::NuloBanda, kNuloModo = FilaSerie::NuloModo,
              kNuloContinente = FilaSerie::NuloContinente, kNuloDxcc = FilaSerie::NuloDxcc,
              kNuloWaz = FilaSerie::NuloWaz, kNuloRs = FilaSerie::NuloRs,
              kNuloLiteral = FilaSerie::NuloLiteral, kNuloLocator = FilaSerie::NuloLocator,
              kNuloHora = FilaSerie::NuloHora;
}  // namespace

void IndiceEdicion::AnotaFilas(db::Recordset& rs) {
    static const int kCampos[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    QString t[15];
    for (; !rs.eof(); rs.moveNext()) {
        ++filas_;
        rs.texts(kCampos, t, 15);
        if (!t[4].isEmpty()) continue;
        const int nulos = t[6].toInt();
        const qint64 numero = (nulos & kNuloNumero) ? kSinNumero : t[0].toLongLong();
        const bool dia = QDate::fromString(t[3], Qt::ISODate).isValid();
        const QStringView campos[kCamposFila] = {t[1], t[2],  dia ? QStringView(t[3]) : QStringView(),
                                                 t[7], t[8],  t[9],
                                                 t[10], t[11], t[12],
                                                 t[13], t[14]};
        AnotaFila(numero, nulos, campos, t[5]);
    }
}

IndiceEdicion::Vistas IndiceEdicion::VistasDe(const Fila& f) const {
    const char16_t* base = textosFilas_.data() + f.desde;
    QStringView v[kCamposFila];
    quint32 a = 0;
    for (int i = 0; i < kCamposFila; ++i) {
        v[i] = QStringView(base + a, qsizetype(f.fin[i] - a));
        a = f.fin[i];
    }
    return {f.numero, f.nulos, v[cBanda],      v[cModo],  v[cFecha],   v[cDxcc], v[cWaz], v[cRs],
            v[cLiteral], v[cIndicativo], v[cBarra], v[cLocator], v[cHora]};
}

void IndiceEdicion::AnotaFila(qint64 numero, int nulos, const QStringView (&campos)[kCamposFila],
                              QStringView continente) {
    Fila fila;
    fila.numero = numero;
    fila.nulos = nulos;
    fila.desde = textosFilas_.size();
    quint32 largo = 0;
    for (int i = 0; i < kCamposFila; ++i) {
        const QStringView c = campos[i];
        if (quint64(largo) + quint64(c.size()) > std::numeric_limits<quint32>::max())
            throw std::length_error("IndiceEdicion: textos de un QSO demasiado largos");
        textosFilas_.append(reinterpret_cast<const char16_t*>(c.utf16()), size_t(c.size()));
        largo += quint32(c.size());
        fila.fin[i] = largo;
    }
    const Vistas f = VistasDe(fila);
    if (!Repetida(u'b', f.nulos & (kNuloBanda | kNuloModo | kNuloContinente), f.numero,
                  {f.banda, f.modo, f.fecha, continente}))
        AnotaBase(fila, continente);
    if (preparados_) AnotaGrupos(fila, preparados_, 0);
    for (int m : sufijosPreparados_) AnotaGrupos(fila, kGrupoSufijo, m);
    filasContadas_.push_back(fila);
}

void IndiceEdicion::AnotaBase(const Fila& fila, QStringView continente) const {
    const Vistas f = VistasDe(fila);
    const bool banda = !(f.nulos & kNuloBanda), modo = !(f.nulos & kNuloModo), dia = !f.fecha.isEmpty();
    if (banda) Anota(Clave::Banda, f.banda, {}, f.numero);
    if (modo) Anota(Clave::Modo, f.modo, {}, f.numero);
    if (dia) Anota(Clave::Fecha, f.fecha, {}, f.numero);
    if (banda && dia) Anota(Clave::BandaFecha, f.banda, f.fecha, f.numero);
    if (banda && modo) Anota(Clave::BandaModo, f.banda, f.modo, f.numero);
    if (!(f.nulos & kNuloContinente)) Anota(Clave::Continente, continente, {}, f.numero);
}

int IndiceEdicion::GrupoDe(Clave clave) {
    switch (clave) {
        case Clave::Pais:
            return kGrupoPais;
        case Clave::PaisFecha:
            return kGrupoPaisFecha;
        case Clave::PaisModo:
            return kGrupoPaisModo;
        case Clave::PaisBanda:
            return kGrupoPaisBanda;
        case Clave::PaisBandaFecha:
            return kGrupoPaisBandaFecha;
        case Clave::PaisBandaModo:
            return kGrupoPaisBandaModo;
        case Clave::BandaEa:
            return kGrupoBandaEa;
        case Clave::FinWaz:
            return kGrupoZona;
        case Clave::FinRsFecha:
            return kGrupoFinRsFecha;
        case Clave::FinRsModo:
            return kGrupoFinRsModo;
        case Clave::FinRsBanda:
            return kGrupoFinRsBanda;
        case Clave::FinRsBandaFecha:
            return kGrupoFinRsBandaFecha;
        case Clave::FinRsBandaModo:
            return kGrupoFinRsBandaModo;
        case Clave::Referencia:
            return kGrupoLiteral;
        case Clave::ReferenciaFecha:
            return kGrupoReferenciaFecha;
        case Clave::ReferenciaModo:
            return kGrupoReferenciaModo;
        case Clave::ReferenciaBanda:
            return kGrupoReferenciaBanda;
        case Clave::ReferenciaBandaFecha:
            return kGrupoReferenciaBandaFecha;
        case Clave::ReferenciaBandaModo:
            return kGrupoReferenciaBandaModo;
        case Clave::InicioLiteralBanda:
            return kGrupoInicio;
        case Clave::EstacionLiteralBanda:
        case Clave::ProvinciaVg:
        case Clave::ProvinciaDce:
        case Clave::ReferenciaDieBanda:
            return kGrupoSprint;
        case Clave::InicioLocator:
        case Clave::InicioLocatorBanda:
        case Clave::InicioLocatorFecha:
        case Clave::IndicativoBanda:
        case Clave::IndicativoFecha:
        case Clave::IndicativoBandaModo:
        case Clave::LiteralEntero:
        case Clave::PatronBanda:
            return kGrupoEspecial;
        case Clave::Prefijo:
        case Clave::PrefijoFecha:
        case Clave::PrefijoModo:
        case Clave::PrefijoBanda:
        case Clave::PrefijoBandaFecha:
        case Clave::PrefijoBandaModo:
        case Clave::Distrito:
        case Clave::DistritoFecha:
        case Clave::DistritoModo:
        case Clave::DistritoBanda:
        case Clave::DistritoBandaFecha:
        case Clave::DistritoBandaModo:
        case Clave::DistritoNoNumerico:
        case Clave::Estacion:
        case Clave::EstacionFecha:
        case Clave::EstacionModo:
        case Clave::EstacionBanda:
        case Clave::EstacionBandaFecha:
        case Clave::EstacionBandaModo:
            return kGrupoIndicativo;
        case Clave::Sufijo:
        case Clave::SufijoFecha:
        case Clave::SufijoModo:
        case Clave::SufijoBanda:
        case Clave::SufijoBandaFecha:
        case Clave::SufijoBandaModo:
            return kGrupoSufijo;
        default:
            return 0;
    }
}

void IndiceEdicion::Prepara(int grupo) const {
    if (grupo == kGrupoSufijo) {
        if (std::find(sufijosPreparados_.begin(), sufijosPreparados_.end(), opcionesSufijo_) !=
            sufijosPreparados_.end())
            return;
        for (const Fila& f : filasContadas_) AnotaGrupos(f, grupo, opcionesSufijo_);
        sufijosPreparados_.push_back(opcionesSufijo_);
        return;
    }
    if (!grupo || (preparados_ & grupo)) return;
    for (const Fila& f : filasContadas_) AnotaGrupos(f, grupo, 0);
    preparados_ |= grupo;
}

void IndiceEdicion::PreparaGuiones() const {
    guiones_ = true;
    const int referencias = preparados_ & kGruposReferencia;
    if (!referencias) return;
    for (const Fila& f : filasContadas_) AnotaGrupos(f, kGrupoGuiones | referencias, 0);
}

namespace {

bool EsNumerico(QStringView t) {
    bool ok = false;
    const double v = t.trimmed().toDouble(&ok);
    return ok && std::isfinite(v);
}

// The suffix keys of one set of options.
QString ConOpciones(int opciones, QStringView s) {
    return QChar(char16_t(u'A' + opciones)) + s.toString();
}

}  // namespace

void IndiceEdicion::AnotaGrupos(const Fila& fila, int grupos, int mascara) const {
    const Vistas f = VistasDe(fila);
    const bool banda = !(f.nulos & kNuloBanda), modo = !(f.nulos & kNuloModo), dia = !f.fecha.isEmpty();
    const qint64 n = f.numero;
    // A group's keys are those of an earlier row with the same fields (and
    // the same keys kept): when that row's number is not above this one,
    // they are there already.
    auto repetida = [&](char16_t grupo, int nulos, int claves, std::initializer_list<QStringView> campos) {
        return Repetida(grupo, quint32(f.nulos & nulos) | (quint32(claves) << 10), n, campos);
    };
    const int pais = grupos & (kGrupoPais | kGrupoPaisFecha | kGrupoPaisModo | kGrupoPaisBanda |
                               kGrupoPaisBandaFecha | kGrupoPaisBandaModo | kGrupoBandaEa);
    if (pais && !(f.nulos & kNuloDxcc)) {
        const QStringView d = f.dxcc;
        if (pais & kGrupoPais) Anota(Clave::Pais, d, {}, n);
        if ((pais & kGrupoPaisFecha) && dia) Anota(Clave::PaisFecha, d, f.fecha, n);
        if ((pais & kGrupoPaisModo) && modo) Anota(Clave::PaisModo, d, f.modo, n);
        if (banda) {
            if (pais & kGrupoPaisBanda) Anota(Clave::PaisBanda, d, f.banda, n);
            if ((pais & kGrupoPaisBandaFecha) && dia) Anota(Clave::PaisBandaFecha, d, f.banda, n, f.fecha);
            if ((pais & kGrupoPaisBandaModo) && modo) Anota(Clave::PaisBandaModo, d, f.banda, n, f.modo);
            if ((pais & kGrupoBandaEa) && d.startsWith(QLatin1String("EA"), Qt::CaseInsensitive))
                Anota(Clave::BandaEa, f.banda, {}, n);
        }
    }
    if ((grupos & kGrupoZona) && !(f.nulos & kNuloWaz) && !repetida(u'W', 0, 0, {f.waz}))
        for (qsizetype i = 0; i <= f.waz.size(); ++i) Anota(Clave::FinWaz, QStringView(f.waz).mid(i), {}, n);
    const int zona = grupos & (kGrupoFinRsFecha | kGrupoFinRsModo | kGrupoFinRsBanda | kGrupoFinRsBandaFecha |
                               kGrupoFinRsBandaModo);
    if (zona && !(f.nulos & kNuloRs) &&
        !repetida(u'Z', kNuloBanda | kNuloModo, zona / kGrupoFinRsFecha, {f.rs, f.fecha, f.modo, f.banda}))
        for (qsizetype i = 0; i <= f.rs.size(); ++i) {
            const QStringView fin = QStringView(f.rs).mid(i);
            if ((zona & kGrupoFinRsFecha) && dia) Anota(Clave::FinRsFecha, fin, f.fecha, n);
            if ((zona & kGrupoFinRsModo) && modo) Anota(Clave::FinRsModo, fin, f.modo, n);
            if (banda) {
                if (zona & kGrupoFinRsBanda) Anota(Clave::FinRsBanda, fin, f.banda, n);
                if ((zona & kGrupoFinRsBandaFecha) && dia)
                    Anota(Clave::FinRsBandaFecha, fin, f.banda, n, f.fecha);
                if ((zona & kGrupoFinRsBandaModo) && modo)
                    Anota(Clave::FinRsBandaModo, fin, f.banda, n, f.modo);
            }
        }
    const QStringView l = f.literal;
    const bool literal = !(f.nulos & kNuloLiteral);
    const int referencias =
        grupos & (kGrupoLiteral | kGrupoReferenciaFecha | kGrupoReferenciaModo | kGrupoReferenciaBanda |
                  kGrupoReferenciaBandaFecha | kGrupoReferenciaBandaModo);
    if (referencias && literal) {
        // Remembered when more than one kind of key is kept: the part before
        // a "-" repeats from row to row; a whole text with a "-" seldom does
        // (it holds a serial number).
        const bool varias = (referencias & (referencias - 1)) != 0;
        // The keys holding a "-" only once a search asked for one (most
        // contests search the part before it): `soloGuiones` adds just those.
        const bool soloGuiones = grupos & kGrupoGuiones, guiones = soloGuiones || guiones_;
        auto referencia = [&](QStringView k, bool recuerda, bool guion) {
            if (guion ? !guiones : soloGuiones) return;
            if (varias && recuerda &&
                repetida(u'L', kNuloBanda | kNuloModo, referencias >> 2, {k, f.fecha, f.modo, f.banda}))
                return;
            if (referencias & kGrupoLiteral) Anota(Clave::Referencia, k, {}, n);
            if ((referencias & kGrupoReferenciaFecha) && dia) Anota(Clave::ReferenciaFecha, k, f.fecha, n);
            if ((referencias & kGrupoReferenciaModo) && modo) Anota(Clave::ReferenciaModo, k, f.modo, n);
            if (banda) {
                if (referencias & kGrupoReferenciaBanda) Anota(Clave::ReferenciaBanda, k, f.banda, n);
                if ((referencias & kGrupoReferenciaBandaFecha) && dia)
                    Anota(Clave::ReferenciaBandaFecha, k, f.banda, n, f.fecha);
                if ((referencias & kGrupoReferenciaBandaModo) && modo)
                    Anota(Clave::ReferenciaBandaModo, k, f.banda, n, f.modo);
            }
        };
        // k matches when the text is k, or k, "-" and any tail.
        const qsizetype guion = l.indexOf(u'-');
        referencia(l, guion < 0, guion >= 0);
        for (qsizetype i = 0; i < l.size(); ++i)
            if (l[i] == u'-') referencia(QStringView(l).left(i), true, i > guion);
    }
    if ((grupos & kGrupoInicio) && literal && banda && !repetida(u'V', 0, 0, {l, f.banda}))
        for (qsizetype i = 0; i <= l.size(); ++i)
            Anota(Clave::InicioLiteralBanda, QStringView(l).left(i), f.banda, n);
    if ((grupos & kGrupoSprint) && literal) {
        if (banda) Anota(Clave::EstacionLiteralBanda, f.indicativo, l, n, f.banda);
        const QString texto = l.toString();
        if (!l.isEmpty()) {
            QString provincia, numero;
            ObtieneProvinciaVG(texto, provincia, numero);
            Anota(Clave::ProvinciaVg, provincia, {}, n);
            // A row that leaves the province as it was matches nothing new.
            if (l != QLatin1String("-") && l[0] == u'C') {
                ObtieneProvinciaDCE01(texto, provincia, numero);
                Anota(Clave::ProvinciaDce, provincia, {}, n);
            }
        }
        if (banda) {
            QString letras, numero;
            SeparaLetrasNumero(texto, letras, numero);
            Anota(Clave::ReferenciaDieBanda, letras + numero, f.banda, n);
        }
    }
    if (grupos & kGrupoEspecial) {
        if (!(f.nulos & kNuloLocator))
            for (qsizetype i = 1; i <= std::min<qsizetype>(4, f.locator.size()); ++i) {
                const QStringView inicio = QStringView(f.locator).left(i);
                Anota(Clave::InicioLocator, inicio, {}, n);
                if (banda) Anota(Clave::InicioLocatorBanda, inicio, f.banda, n);
                if (dia) Anota(Clave::InicioLocatorFecha, inicio, f.fecha, n);
            }
        if (banda) Anota(Clave::IndicativoBanda, f.indicativo, f.banda, n);
        if (dia) Anota(Clave::IndicativoFecha, f.indicativo, f.fecha, n);
        if (banda && modo) Anota(Clave::IndicativoBandaModo, f.indicativo, f.banda, n, f.modo);
        if (literal) {
            Anota(Clave::LiteralEntero, l, {}, n);
            if (!(f.nulos & kNuloHora))
                horas_[Llave(Clave::LiteralEntero, l, {}, {})].emplace_back(n, f.hora.toString());
        }
        if (banda)
            for (const char* patron : PatronesIndicativoEspecial()) {
                const QString dentro = QString::fromLatin1(patron + 1, qsizetype(std::strlen(patron)) - 2);
                if (f.indicativo.contains(dentro, Qt::CaseInsensitive))
                    Anota(Clave::PatronBanda, dentro, f.banda, n);
            }
        if (modo && dia) {
            std::vector<qint64>& v = cuentas_[Llave(Clave::Fecha, f.modo, f.fecha, {})];
            v.insert(std::upper_bound(v.begin(), v.end(), n), n);
        }
    }
    if (!(grupos & (kGrupoIndicativo | kGrupoSufijo))) return;
    QString llamada = f.indicativo.toString();
    if (!f.barra.isEmpty()) paises::UneIndicativoBarra(llamada, f.barra.toString());
    auto seis = [&](Clave a, Clave af, Clave am, Clave ab, Clave abf, Clave abm, QStringView k) {
        Anota(a, k, {}, n);
        if (dia) Anota(af, k, f.fecha, n);
        if (modo) Anota(am, k, f.modo, n);
        if (banda) {
            Anota(ab, k, f.banda, n);
            if (dia) Anota(abf, k, f.banda, n, f.fecha);
            if (modo) Anota(abm, k, f.banda, n, f.modo);
        }
    };
    if (grupos & kGrupoIndicativo) {
        seis(Clave::Estacion, Clave::EstacionFecha, Clave::EstacionModo, Clave::EstacionBanda,
             Clave::EstacionBandaFecha, Clave::EstacionBandaModo, llamada);
        if (paises_) {
            QString prefijo, distrito;
            paises::ObtienePrefijoConcurso(*paises_, llamada, prefijo, distrito);
            seis(Clave::Prefijo, Clave::PrefijoFecha, Clave::PrefijoModo, Clave::PrefijoBanda,
                 Clave::PrefijoBandaFecha, Clave::PrefijoBandaModo, prefijo);
            seis(Clave::Distrito, Clave::DistritoFecha, Clave::DistritoModo, Clave::DistritoBanda,
                 Clave::DistritoBandaFecha, Clave::DistritoBandaModo, distrito);
            if ((f.nulos & kNuloLiteral) || !EsNumerico(f.literal))
                Anota(Clave::DistritoNoNumerico, distrito, {}, n);
        }
    }
    if ((grupos & kGrupoSufijo) && paises_) {
        QString base = llamada, barra;
        paises::SeparaIndicativoBarra(base, barra);
        seis(Clave::Sufijo, Clave::SufijoFecha, Clave::SufijoModo, Clave::SufijoBanda,
             Clave::SufijoBandaFecha, Clave::SufijoBandaModo,
             ConOpciones(mascara, ObtieneLetrasSufijo(*paises_, base, barra, mascara)));
    }
}

bool IndiceEdicion::Hay(Clave clave, qint64 limite, QStringView a, QStringView b, QStringView c) const {
    const int grupo = GrupoDe(clave);
    Prepara(grupo);
    // Searched in line: a reference is a few characters, looked up at every QSO.
    if ((grupo & kGruposReferencia) && !guiones_ && std::find(a.begin(), a.end(), u'-') != a.end())
        PreparaGuiones();
    const QString sufijo = grupo == kGrupoSufijo ? ConOpciones(opcionesSufijo_, a) : QString();
    Llave(llave_, clave, grupo == kGrupoSufijo ? QStringView(sufijo) : a, b, c);
    const qint64* v = primera_.Busca(llave_);
    return v && *v < limite;
}

qint64 IndiceEdicion::CuentaModoFecha(qint64 limite, QStringView modo, const QDate& fecha) const {
    if (!fecha.isValid()) return 0;
    Prepara(kGrupoEspecial);
    auto it = cuentas_.find(Llave(Clave::Fecha, modo, TextoFecha(fecha), {}));
    if (it == cuentas_.end()) return 0;
    return qint64(std::lower_bound(it->second.begin(), it->second.end(), limite) - it->second.begin());
}

bool IndiceEdicion::HayLiteralEnHoras(qint64 limite, QStringView literal, QStringView desde,
                                      QStringView hasta) const {
    Prepara(kGrupoEspecial);
    auto it = horas_.find(Llave(Clave::LiteralEntero, literal, {}, {}));
    if (it == horas_.end()) return false;
    for (const auto& [numero, hora] : it->second)
        if (numero < limite && QStringView(hora) >= desde && QStringView(hora) < hasta) return true;
    return false;
}

void IndiceEdicion::EmpiezaSerie(const QString& concurso, const QString& edicion, qsizetype filas) {
    primera_.Vacia();
    repetidas_.Vacia();
    cuentas_.clear();
    horas_.clear();
    filasContadas_.clear();
    textosFilas_.clear();
    filasContadas_.reserve(size_t(filas));
    preparados_ = 0;
    guiones_ = false;
    sufijosPreparados_.clear();
    filas_ = 0;
    concurso_ = concurso;
    edicion_ = edicion;
    leido_ = true;
    serie_ = true;
}

void IndiceEdicion::AnadeSerie(const FilaSerie& s) {
    ++filas_;
    if (!s.duplicado.isEmpty()) return;
    const QStringView campos[kCamposFila] = {s.banda,   s.modo,       s.fecha, s.dxcc,    s.waz, s.rs,
                                             s.literal, s.indicativo, s.barra, s.locator, s.hora};
    AnotaFila(s.numero,
              s.nulos & (kNuloBanda | kNuloModo | kNuloContinente | kNuloDxcc | kNuloWaz | kNuloRs | kNuloLiteral |
                         kNuloLocator | kNuloHora),
              campos, s.continente);
}

void IndiceEdicion::TerminaSerie() {
    serie_ = false;
    suspendida_ = false;
    quitado_ = false;
    leido_ = false;
}

bool IndiceEdicion::HayFecha(Clave clave, qint64 limite, const QDate& fecha, QStringView banda) const {
    if (!fecha.isValid()) return false;
    const QString f = TextoFecha(fecha);
    return clave == Clave::Fecha ? Hay(clave, limite, f) : Hay(clave, limite, banda, f);
}

}  // namespace bv::concursos
