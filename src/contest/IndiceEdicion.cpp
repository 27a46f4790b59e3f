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

// The own connection's writes are counted by temporary triggers shared by
// every index on that connection; a rolled-back write undoes its count with
// it, so the count is a random value, never one that a later write repeats.
void IndiceEdicion::Vigila() {
    vigilaPropios_ = false;
    try {
        libro_->execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS BvCambiosEdicion(n INTEGER)"));
        if (libro_->scalar(QStringLiteral("SELECT count(*) FROM temp.BvCambiosEdicion")).toLongLong() == 0)
            libro_->execute(QStringLiteral("INSERT INTO temp.BvCambiosEdicion VALUES (0)"));
        for (const char* suceso : {"INSERT", "UPDATE", "DELETE"})
            libro_->execute(QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS BvEdicion_%1 AFTER %1 ON "
                                           "main.LibroRidedir BEGIN UPDATE BvCambiosEdicion SET n = "
                                           "random(); END")
                                .arg(QLatin1String(suceso)));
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

void IndiceEdicion::Sigue(const QString& concurso, const QString& edicion) {
    if (leido_ && concurso == concurso_ && edicion == edicion_) {
        const QString huella = Huella();
        if (!huella.isEmpty() && huella == huella_) return;
    }
    Vigila();
    huella_ = Huella();
    Lee(concurso, edicion);
}

void IndiceEdicion::Lee(const QString& concurso, const QString& edicion) {
    primera_.clear();
    filas_ = 0;
    leido_ = false;
    auto rs = libro_->openRecordset(
        QStringLiteral("SELECT NumeroQso, Banda, Modo, FechaQso, Duplicado, Continente FROM LibroRidedir "
                       "WHERE Concurso = ? AND Edicion = ?"),
        db::RecordsetType::Snapshot, {concurso, edicion});
    primera_.reserve(size_t(rs->recordCount()) * 4 + 16);
    for (; !rs->eof(); rs->moveNext()) {
        ++filas_;
        if (!rs->text(4).isEmpty()) continue;
        const QVariant n = rs->value(0);
        const qint64 numero = n.isNull() ? kSinNumero : n.toLongLong();
        const QVariant banda = rs->value(1), modo = rs->value(2), fecha = rs->value(3),
                       continente = rs->value(5);
        const QString b = banda.toString(), m = modo.toString();
        const QDate dia = fecha.isNull() ? QDate() : fecha.toDateTime().date();
        const QString f = dia.isValid() ? TextoFecha(dia) : QString();
        if (!banda.isNull()) Anota(Clave::Banda, b, {}, numero);
        if (!modo.isNull()) Anota(Clave::Modo, m, {}, numero);
        if (dia.isValid()) Anota(Clave::Fecha, f, {}, numero);
        if (!banda.isNull() && dia.isValid()) Anota(Clave::BandaFecha, b, f, numero);
        if (!banda.isNull() && !modo.isNull()) Anota(Clave::BandaModo, b, m, numero);
        if (!continente.isNull()) Anota(Clave::Continente, continente.toString(), {}, numero);
    }
    concurso_ = concurso;
    edicion_ = edicion;
    leido_ = true;
    ++lecturas_;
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
