#include "platform/db/PreparedQuery.h"

#include <sqlite3.h>

#include <algorithm>

#include "platform/db/DbInternal.h"

namespace bv::db {

namespace {

[[noreturn]] void Falla(const QString& mensaje, int rc) {
    throw DbError(rc == SQLITE_BUSY || rc == SQLITE_LOCKED ? DbErrorCode::Locked : DbErrorCode::Generic,
                  mensaje);
}

[[noreturn]] void Cerrada() {
    throw DbError(DbErrorCode::Generic, QStringLiteral("La base no está abierta"));
}

}  // namespace

struct PreparedQuery::Aviso : detail::StatementHook {
    explicit Aviso(PreparedQuery& q) : q(q) {}
    void connectionChanging() override { q.drop(); }
    PreparedQuery& q;
};

PreparedQuery::PreparedQuery(std::shared_ptr<Database> db, const QString& sql)
    : db_(std::move(db)), sql_(sql) {
    if (!db_ || !db_->isOpen()) Cerrada();
    prepare();
    aviso_ = std::make_unique<Aviso>(*this);
    db_->d->statements.insert(aviso_.get());
}

PreparedQuery::~PreparedQuery() {
    db_->d->statements.erase(aviso_.get());
    sqlite3_finalize(st_);
}

void PreparedQuery::drop() {
    sqlite3_finalize(st_);
    st_ = nullptr;
}

// On the connection in use now; a statement of the one used before goes.
void PreparedQuery::prepare() {
    sqlite3* conexion = db_->handle();
    sqlite3_finalize(st_);
    st_ = nullptr;
    const QByteArray texto = sql_.toUtf8();
    detail::PreparingFor mine(db_->d.get());
    const int rc = sqlite3_prepare_v3(conexion, texto.constData(), int(texto.size()),
                                      SQLITE_PREPARE_PERSISTENT, &st_, nullptr);
    if (rc != SQLITE_OK) {
        detail::throwIfRefused(rc);
        const QString mensaje = QString::fromUtf8(sqlite3_errmsg(conexion));
        sqlite3_finalize(st_);
        st_ = nullptr;
        Falla(mensaje, rc);
    }
}

void PreparedQuery::finish() {
    if (!st_) return;
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
}

void PreparedQuery::run(const QStringList& values) {
    if (!db_->isOpen()) Cerrada();
    finish();
    if (!st_ || sqlite3_db_handle(st_) != db_->handle()) prepare();
    values_.clear();
    for (const QString& v : values) values_.append(v.toUtf8());
    for (int i = 0; i < values_.size(); ++i)
        sqlite3_bind_text(st_, i + 1, values_[i].constData(), int(values_[i].size()), SQLITE_STATIC);
}

bool PreparedQuery::next() {
    // The statement went with the connection it ran on, or the engine refused it.
    if (!st_)
        throw DbError(DbErrorCode::Generic,
                      QStringLiteral("La consulta se interrumpió: vuelva a ejecutarla"));
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    const QString mensaje =
        rc == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(st_)));
    finish();
    if (rc != SQLITE_DONE) Falla(mensaje, rc);
    return false;
}

qint64 PreparedQuery::integer(int i) const {
    return sqlite3_column_int64(st_, i);
}

QByteArrayView PreparedQuery::bytes(int i) const {
    // Through the column's value, as text(i, into) reads it; the engine's
    // text of a number is the same digits.
    // No text for Null.
    sqlite3_value* v = sqlite3_column_value(st_, i);
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return t ? QByteArrayView(t, sqlite3_value_bytes(v)) : QByteArrayView();
}

bool PreparedQuery::textBytes(int i, QByteArrayView& bytes) const {
    sqlite3_value* v = sqlite3_column_value(st_, i);
    if (sqlite3_value_type(v) != SQLITE_TEXT) return false;
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    bytes = t ? QByteArrayView(t, sqlite3_value_bytes(v)) : QByteArrayView();
    return true;
}

bool PreparedQuery::isNull(int i) const {
    return sqlite3_column_type(st_, i) == SQLITE_NULL;
}

QString PreparedQuery::text(int i) const {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st_, i));
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(st_, i)) : QString();
}

bool PreparedQuery::isInteger(int i) const {
    return sqlite3_column_type(st_, i) == SQLITE_INTEGER;
}

void PreparedQuery::appendText(int i, QString& to) const {
    const auto* t = sqlite3_column_text(st_, i);
    const int n = t ? sqlite3_column_bytes(st_, i) : 0;
    detail::utf8Into(to, to.size(), t, n);
}

namespace {

// The kind of a value SQLite reports as `tipo`; a text's kind still depends
// on its bytes.
PreparedQuery::Stored storedKind(int tipo) {
    switch (tipo) {
        case SQLITE_NULL:
            return PreparedQuery::Stored::Null;
        case SQLITE_INTEGER:
            return PreparedQuery::Stored::Integer;
        case SQLITE_FLOAT:
            return PreparedQuery::Stored::Real;
        case SQLITE_TEXT:
            return PreparedQuery::Stored::Text;
        default:
            return PreparedQuery::Stored::Blob;
    }
}

}  // namespace

PreparedQuery::Stored PreparedQuery::stored(int i) const {
    // Through the column's value, as text(i, into) reads it: one look at the
    // column instead of three.
    sqlite3_value* v = sqlite3_column_value(st_, i);
    const Stored kind = storedKind(sqlite3_value_type(v));
    if (kind != Stored::Text) return kind;
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const int n = sqlite3_value_bytes(v);
    for (int k = 0; k < n; ++k)
        if (static_cast<unsigned char>(t[k]) >= 0x80) {
            // Bytes that are not sound UTF-8 read as another text.
            const QByteArray bytes = QByteArray::fromRawData(t, n);
            return QString::fromUtf8(bytes).toUtf8() == bytes ? Stored::Text : Stored::Blob;
        }
    return Stored::Text;
}

PreparedQuery::Stored PreparedQuery::appendStored(int i, QString& to) const {
    // Through the column's value, as text(i, into) reads it.
    sqlite3_value* v = sqlite3_column_value(st_, i);
    const int tipo = sqlite3_value_type(v);
    if (tipo == SQLITE_NULL) return Stored::Null;
    const auto* t = sqlite3_value_text(v);
    const int n = t ? sqlite3_value_bytes(v) : 0;
    const qsizetype desde = to.size();
    const bool ascii = detail::utf8Into(to, desde, t, n);
    const Stored kind = storedKind(tipo);
    if (kind != Stored::Text || ascii) return kind;
    // Anything but ASCII counts as a text only when what was decoded reads
    // back into its bytes.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(t), n);
    return QStringView(to).mid(desde).toUtf8() == bytes ? Stored::Text : Stored::Blob;
}

PreparedQuery::Stored PreparedQuery::appendStoredLeft(int i, int chars, QString& to) const {
    sqlite3_value* v = sqlite3_column_value(st_, i);
    const int tipo = sqlite3_value_type(v);
    if (tipo == SQLITE_NULL) return Stored::Null;
    const auto* t = sqlite3_value_text(v);
    if (!t) return Stored::Null;
    int n = 0;
    if (tipo == SQLITE_BLOB) {
        n = std::min(sqlite3_value_bytes(v), chars);
        if (sqlite3_value_bytes(v) == 0) return Stored::Null;
    } else {
        // The function's own walk: a lead byte and its continuation bytes.
        const unsigned char* z = t;
        for (int k = 0; *z && k < chars; ++k)
            if (*z++ >= 0xc0)
                while ((*z & 0xc0) == 0x80) ++z;
        n = int(z - t);
    }
    const qsizetype desde = to.size();
    const bool ascii = detail::utf8Into(to, desde, t, n);
    if (tipo == SQLITE_BLOB) return Stored::Blob;
    if (ascii) return Stored::Text;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(t), n);
    return QStringView(to).mid(desde).toUtf8() == bytes ? Stored::Text : Stored::Blob;
}

double PreparedQuery::real(int i) const {
    return sqlite3_column_double(st_, i);
}

void PreparedQuery::text(int i, QString& into) const {
    // Through the column's value: one call per column instead of two or three.
    // The connection is used by one thread, so the unprotected value is safe
    // to read.
    sqlite3_value* v = sqlite3_column_value(st_, i);
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            into.resize(0);
            return;
        case SQLITE_INTEGER: {
            // The engine's own text of an integer: its decimal digits.
            const qint64 n = sqlite3_value_int64(v);
            char cifras[24];
            char* fin = cifras + sizeof cifras;
            char* p = fin;
            quint64 a = n < 0 ? 0 - quint64(n) : quint64(n);
            do {
                *--p = char('0' + a % 10);
                a /= 10;
            } while (a != 0);
            if (n < 0) *--p = '-';
            into.resize(fin - p);
            QChar* d = into.data();
            for (; p != fin; ++p) *d++ = QLatin1Char(*p);
            return;
        }
        default:
            break;
    }
    const auto* t = sqlite3_value_text(v);
    const int n = t ? sqlite3_value_bytes(v) : 0;
    detail::utf8Into(into, 0, t, n);
}

// A statement left on another connection was dropped when the database moved.
void PreparedQuery::ensure() {
    if (st_) return;
    if (!db_->isOpen()) Cerrada();
    prepare();
    texts_.clear();
}

void PreparedQuery::check(int rc) {
    if (rc != SQLITE_OK) detail::raise(sqlite3_db_handle(st_), rc);
}

void PreparedQuery::bindInteger(int i, qint64 value) {
    ensure();
    check(sqlite3_bind_int64(st_, i, value));
}

void PreparedQuery::bindReal(int i, double value) {
    ensure();
    check(sqlite3_bind_double(st_, i, value));
}

void PreparedQuery::bindNull(int i) {
    ensure();
    check(sqlite3_bind_null(st_, i));
}

void PreparedQuery::bindUtf8(int i, QByteArrayView utf8) {
    ensure();
    check(sqlite3_bind_text(st_, i, utf8.data() ? utf8.data() : "", int(utf8.size()), SQLITE_STATIC));
}

void PreparedQuery::bindPointer(int i, void* pointer, const char* type) {
    ensure();
    check(sqlite3_bind_pointer(st_, i, pointer, type, nullptr));
}

void PreparedQuery::bindText(int i, QStringView text) {
    ensure();
    if (i < 1 || i > sqlite3_bind_parameter_count(st_)) check(SQLITE_RANGE);
    // ASCII goes as UTF-8 into a buffer kept per index; anything else as
    // UTF-16, converted by the engine as every other bound text is.
    if (texts_.size() < size_t(i)) texts_.resize(size_t(i));
    QByteArray& b = texts_[size_t(i) - 1];
    if (!detail::asciiInto(text, b)) {
        check(sqlite3_bind_text16(st_, i, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT));
        return;
    }
    check(sqlite3_bind_text(st_, i, b.constData(), int(b.size()), SQLITE_STATIC));
}

int PreparedQuery::execute() {
    if (!db_->isOpen()) Cerrada();
    // Values bound on a connection the database left are gone with it.
    if (!st_ || sqlite3_db_handle(st_) != db_->handle())
        throw DbError(DbErrorCode::Generic,
                      QStringLiteral("La consulta se interrumpió: vuelva a ejecutarla"));
    db_->d->checkTransaction();
    int rc;
    while ((rc = sqlite3_step(st_)) == SQLITE_ROW) {
    }
    sqlite3* h = sqlite3_db_handle(st_);
    if (rc != SQLITE_DONE) {
        sqlite3_reset(st_);
        detail::raise(h, rc);
    }
    sqlite3_reset(st_);
    return sqlite3_stmt_readonly(st_) ? 0 : sqlite3_changes(h);
}

}  // namespace bv::db
