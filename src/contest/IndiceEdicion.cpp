#include "contest/IndiceEdicion.h"

#include <QDateTime>

#include "platform/db/Database.h"

namespace bv::concursos {

namespace {

// A row without a number is below no number but is still one of the edition.
constexpr qint64 kSinNumero = kTodasLasFilas - 1;

void AnadePlegado(std::u16string& s, QStringView v) {
    for (QChar c : v) {
        char16_t l = c.unicode();
        s.push_back((l >= u'a' && l <= u'z') ? char16_t(l - u'a' + u'A') : l);
    }
}

QString TextoFecha(const QDate& d) {
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

IndiceEdicion::IndiceEdicion(std::shared_ptr<db::Database> libro) : libro_(std::move(libro)) {}

IndiceEdicion::~IndiceEdicion() = default;

std::u16string IndiceEdicion::Llave(Clave clave, QStringView a, QStringView b) {
    std::u16string s;
    s.reserve(size_t(a.size() + b.size() + 3));
    s.push_back(char16_t(clave));
    AnadePlegado(s, a);
    // The separator is no character of a stored text.
    s.push_back(u'\0');
    AnadePlegado(s, b);
    return s;
}

void IndiceEdicion::Anota(Clave clave, QStringView a, QStringView b, qint64 numero) {
    auto [it, nueva] = primera_.try_emplace(Llave(clave, a, b), numero);
    if (!nueva && numero < it->second) it->second = numero;
}

// The own connection's writes are watched by temporary triggers shared by
// every index on that connection: a change or a deletion moves a random
// count (a rolled-back write undoes its count with it, so the count never
// repeats one that a later write makes), and every new row is logged, so
// that a QSO saved through this connection is read alone. Each log entry
// carries a random mark: an entry that a rollback took back and a later one
// that took its number are told apart.
void IndiceEdicion::Vigila() {
    vigilaPropios_ = false;
    try {
        libro_->execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS BvCambiosEdicion(n INTEGER)"));
        libro_->execute(QStringLiteral(
            "CREATE TEMP TABLE IF NOT EXISTS BvAltasEdicion(id INTEGER PRIMARY KEY, fila INTEGER, marca INTEGER)"));
        if (libro_->scalar(QStringLiteral("SELECT count(*) FROM temp.BvCambiosEdicion")).toLongLong() == 0)
            libro_->execute(QStringLiteral("INSERT INTO temp.BvCambiosEdicion VALUES (0)"));
        for (const char* suceso : {"UPDATE", "DELETE"})
            libro_->execute(QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS BvEdicion_%1 AFTER %1 ON "
                                           "main.LibroRidedir BEGIN UPDATE BvCambiosEdicion SET n = "
                                           "random(); END")
                                .arg(QLatin1String(suceso)));
        libro_->execute(QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS BvEdicion_INSERT AFTER INSERT ON "
                                       "main.LibroRidedir BEGIN INSERT INTO BvAltasEdicion (fila, marca) VALUES "
                                       "(NEW.rowid, random()); END"));
        vigilaPropios_ = true;
    } catch (const db::DbError&) {
        // A read-only file is not written through this connection.
    }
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
            QStringLiteral(" FROM LibroRidedir WHERE rowid IN (SELECT fila FROM temp.BvAltasEdicion WHERE id > ? "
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
    "NumeroQso, Banda, Modo, substr(FechaQso, 1, 10), Duplicado, Continente, (NumeroQso IS NULL) + 2 * (Banda IS "
    "NULL) + 4 * (Modo IS NULL) + 8 * (Continente IS NULL)");

void IndiceEdicion::Lee(const QString& concurso, const QString& edicion) {
    primera_.clear();
    filas_ = 0;
    leido_ = false;
    auto rs = libro_->openRecordset(
        QStringLiteral("SELECT ") + kColumnas + QStringLiteral(" FROM LibroRidedir WHERE Concurso = ? AND Edicion = ?"),
        db::RecordsetType::Snapshot, {concurso, edicion});
    primera_.reserve(size_t(rs->recordCount()) * 6 + 16);
    AnotaFilas(*rs);
    concurso_ = concurso;
    edicion_ = edicion;
    leido_ = true;
    ++lecturas_;
}

void IndiceEdicion::AnotaFilas(db::Recordset& rs) {
    static const int kCampos[] = {0, 1, 2, 3, 4, 5, 6};
    QString t[7];
    for (; !rs.eof(); rs.moveNext()) {
        ++filas_;
        rs.texts(kCampos, t, 7);
        if (!t[4].isEmpty()) continue;
        const int nulos = t[6].toInt();
        const qint64 numero = (nulos & 1) ? kSinNumero : t[0].toLongLong();
        const bool banda = !(nulos & 2), modo = !(nulos & 4), continente = !(nulos & 8);
        const bool dia = QDate::fromString(t[3], Qt::ISODate).isValid();
        const QString& f = t[3];
        if (banda) Anota(Clave::Banda, t[1], {}, numero);
        if (modo) Anota(Clave::Modo, t[2], {}, numero);
        if (dia) Anota(Clave::Fecha, f, {}, numero);
        if (banda && dia) Anota(Clave::BandaFecha, t[1], f, numero);
        if (banda && modo) Anota(Clave::BandaModo, t[1], t[2], numero);
        if (continente) Anota(Clave::Continente, t[5], {}, numero);
    }
}

bool IndiceEdicion::Hay(Clave clave, qint64 limite, QStringView a, QStringView b) const {
    auto it = primera_.find(Llave(clave, a, b));
    return it != primera_.end() && it->second < limite;
}

bool IndiceEdicion::HayFecha(Clave clave, qint64 limite, const QDate& fecha, QStringView banda) const {
    if (!fecha.isValid()) return false;
    const QString f = TextoFecha(fecha);
    return clave == Clave::Fecha ? Hay(clave, limite, f) : Hay(clave, limite, banda, f);
}

}  // namespace bv::concursos
