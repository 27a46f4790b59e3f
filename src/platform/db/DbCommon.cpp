// Errors, statements, value conversion and column types of the db layer.

#include <sys/stat.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTime>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>

#include "platform/db/DbInternal.h"
#include "platform/db/Log.h"

namespace bv::db {

// Translates between SQLite and the db layer in both directions: result codes become DbError with
// a Spanish message, QVariants become bound parameters, and column values become QVariants again.
// storageValue checks a value and turns it into a form that Binder can bind, while readRaw or
// StoredRow fetches what is stored and typedValue gives it the field's type. Failures in Statement
// and Binder go through raise to raiseWith, which also notes damaged files in a process-wide list
// behind one mutex. StatementCache and StatementPool reuse prepared statements, which belong to
// one connection each. declaredType and columnSql write a field into the CREATE text and
// fieldFromDeclared reads its type back, so their strings must agree.
Q_LOGGING_CATEGORY(lcDb, "bv.db")

DbError::DbError(DbErrorCode code, const QString& message, int sqliteCode, const QString& file)
    : std::runtime_error(message.toStdString()),
      code_(code),
      message_(message),
      sqliteCode_(sqliteCode),
      file_(file) {}

namespace {

// What tells a file apart from the one that replaces it under its name.
struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    // -1 is a size that stat does not give, so a default Identity matches no real file.
    off_t size = -1;
    // Modification time as one count of nanoseconds: 2 s and 5 ns give 2000000005. Whole seconds
    // would miss a rewrite of equal size within the same second.
    qint64 changedNs = 0;
    // All four must agree. A file renamed over the old one normally shows another inode, and one
    // rewritten in place another size or time.
    bool operator==(const Identity& o) const {
        return device == o.device && inode == o.inode && size == o.size && changedNs == o.changedNs;
    }
};

// Gives nullopt whenever stat fails, whatever the cause. An empty optional equals no Identity, so
// callers that compare treat a file that is gone like one that has changed.
std::optional<Identity> identityOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    return Identity{st.st_dev, st.st_ino, st.st_size,
                    qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// path is the absolute form made by keyOf, and the list holds at most one entry per path. The
// whole error is kept so that it can be given again without reading the file.
struct DamagedFile {
    QString path;
    Identity identity;
    DbError error;
};

// Guards the list returned by damaged(); a reference or iterator into it must not be used after
// the lock is released.
std::mutex gDamagedLock;
// A local static is built on first use, so the list exists even when it is reached during the
// start-up of other static objects.
std::vector<DamagedFile>& damaged() {
    static std::vector<DamagedFile> files;
    return files;
}

// Makes a relative and an absolute spelling of one path meet in the same entry. Symbolic links are
// not resolved, so a file reached through a link has an entry of its own.
QString keyOf(const QString& path) {
    return QFileInfo(path).absoluteFilePath();
}

}  // namespace

// Asking also prunes: entries whose file has changed or can no longer be examined are erased for
// good before the list is made. The rest keep the order in which they were found.
QStringList damagedFiles() {
    std::lock_guard<std::mutex> lock(gDamagedLock);
    QStringList out;
    auto& files = damaged();
    // A file that has changed since is no longer the damaged one.
    files.erase(std::remove_if(files.begin(), files.end(),
                               [](const DamagedFile& f) { return !(identityOf(f.path) == f.identity); }),
                files.end());
    for (const DamagedFile& f : files) out << f.path;
    return out;
}

// More than a look-up: knownDamaged drops the entry when the file has changed, so the answer can
// turn from true to false without any other call.
bool isKnownDamaged(const QString& path) {
    return detail::knownDamaged(path).has_value();
}

}  // namespace bv::db

namespace bv::db::detail {

// Inner quotes are doubled, so a"b becomes "a""b". Without that, a quote inside a name would end
// the identifier early and the rest would be read as SQL.
QString quoted(const QString& identifier) {
    // Built in one pass: statements' texts are made of many names.
    QString q;
    q.reserve(identifier.size() + 2);
    q += QLatin1Char('"');
    for (const QChar c : identifier) {
        if (c == QLatin1Char('"')) q += c;
        q += c;
    }
    q += QLatin1Char('"');
    return q;
}

// --- errors -----------------------------------------------------------------

QString messageFor(DbErrorCode code, const QString& item) {
    // What `item` means depends on the code: a table, field or file name for most, a detail for
    // Syntax, a number for TooFewParameters, and the whole message for Generic. Codes whose text
    // has no %1 ignore it. There is no default branch, so a compiler can warn when a new code is
    // added without a text.
    switch (code) {
        case DbErrorCode::FileNotFound:
            return QStringLiteral("No se encuentra el archivo '%1'.").arg(item);
        case DbErrorCode::NotADatabase:
            return QStringLiteral("No se reconoce '%1' como archivo de base de datos.").arg(item);
        case DbErrorCode::Corrupt:
            return item.isEmpty() ? QStringLiteral("La base de datos está dañada.")
                                  : QStringLiteral("La base de datos '%1' está dañada.").arg(item);
        case DbErrorCode::Locked:
            return QStringLiteral(
                "La base de datos está bloqueada por otro usuario; inténtelo de nuevo más tarde.");
        case DbErrorCode::NoCurrentRecord:
            return QStringLiteral("No hay registro activo.");
        case DbErrorCode::DuplicateKey:
            return QStringLiteral(
                "No se realizaron los cambios porque crearían valores duplicados en el índice o la clave "
                "principal.");
        case DbErrorCode::TableExists:
            return QStringLiteral("La tabla '%1' ya existe.").arg(item);
        case DbErrorCode::FieldExists:
            return QStringLiteral("El campo '%1' ya existe.").arg(item);
        case DbErrorCode::ItemNotFound:
            return QStringLiteral("No se encontró el elemento '%1' en esta colección.").arg(item);
        case DbErrorCode::FieldTooSmall:
            return QStringLiteral(
                       "El campo '%1' es demasiado pequeño para aceptar la cantidad de datos que intentó "
                       "agregar.")
                .arg(item);
        case DbErrorCode::ZeroLength:
            return QStringLiteral("El campo '%1' no puede ser una cadena de longitud cero.").arg(item);
        case DbErrorCode::Required:
            return QStringLiteral("El campo '%1' no puede contener un valor nulo.").arg(item);
        case DbErrorCode::TypeConversion:
            return QStringLiteral("Error de conversión de tipos en el campo '%1'.").arg(item);
        case DbErrorCode::UpdateWithoutEdit:
            return QStringLiteral("Actualizar o cancelar actualización sin AddNew o Edit.");
        case DbErrorCode::ReadOnly:
            // Without an item the message is about the database or object as a whole; with one it
            // is about that single field.
            return item.isEmpty()
                       ? QStringLiteral(
                             "No se puede actualizar: la base de datos o el objeto es de sólo lectura.")
                       : QStringLiteral("No se puede actualizar el campo '%1'.").arg(item);
        case DbErrorCode::Syntax:
            return QStringLiteral("Error de sintaxis en la instrucción SQL (%1).").arg(item);
        case DbErrorCode::RecordDeleted:
            return QStringLiteral("El registro se ha eliminado.");
        case DbErrorCode::InvalidBookmark:
            return QStringLiteral("Marcador no válido.");
        case DbErrorCode::NotSupported:
            return QStringLiteral("La operación no se admite para este tipo de objeto.");
        case DbErrorCode::IndexExists:
            return QStringLiteral("El índice '%1' ya existe.").arg(item);
        case DbErrorCode::NumericOverflow:
            return QStringLiteral("Desbordamiento del campo numérico '%1'.").arg(item);
        case DbErrorCode::InvalidArgument:
            return QStringLiteral("Argumento no válido.");
        case DbErrorCode::TooFewParameters:
            return QStringLiteral("Número de parámetros incorrecto: se esperaban %1.").arg(item);
        case DbErrorCode::IndexedField:
            return QStringLiteral("No se puede eliminar el campo '%1' porque forma parte de un índice.")
                .arg(item);
        case DbErrorCode::Generic:
            break;
    }
    return item.isEmpty() ? QStringLiteral("Error de la base de datos.") : item;
}

// Records an error so that later look-ups of the same path find it. Errors of other kinds, and
// damaged ones that name no file, are ignored.
void noteDamaged(const DbError& error) {
    if (!error.damaged() || error.file().isEmpty()) return;
    const QString key = keyOf(error.file());
    const std::optional<Identity> now = identityOf(key);
    // A file that cannot be examined now has nothing by which to recognise it later, so it is not
    // recorded.
    if (!now) return;
    std::lock_guard<std::mutex> lock(gDamagedLock);
    auto& files = damaged();
    // A path already listed is refreshed in place with the new identity and error, which keeps
    // both its position and the rule of one entry per path.
    for (DamagedFile& f : files) {
        if (f.path != key) continue;
        f.identity = *now;
        f.error = error;
        return;
    }
    files.push_back({key, *now, error});
}

// Returns the stored error rather than throwing it. An entry answers only while the file is still
// the one that was noted; otherwise it is erased and the path counts as unknown.
std::optional<DbError> knownDamaged(const QString& path) {
    std::lock_guard<std::mutex> lock(gDamagedLock);
    auto& files = damaged();
    // With nothing noted, which is the usual case, the path is not even resolved and no stat is
    // made.
    if (files.empty()) return std::nullopt;
    const QString key = keyOf(path);
    for (auto it = files.begin(); it != files.end(); ++it) {
        if (it->path != key) continue;
        if (identityOf(key) == it->identity) return it->error;
        // erase invalidates the iterator, so the function returns at once; with one entry per path
        // there is nothing more to look for.
        files.erase(it);
        return std::nullopt;
    }
    return std::nullopt;
}

// For errors that the layer finds itself: sqliteCode() stays 0 and file() empty, so noteDamaged
// would ignore them.
void fail(DbErrorCode code, const QString& item) {
    throw DbError(code, messageFor(code, item));
}

namespace {
// As fail, but keeps SQLite's full result code for callers that look at sqliteCode().
[[noreturn]] void raiseAs(DbErrorCode code, const QString& item, int rc) {
    throw DbError(code, messageFor(code, item), rc);
}
}  // namespace

// Call it right after the failing call: sqlite3_errmsg describes the connection's latest call, so
// another one in between could replace the text.
void raise(sqlite3* db, int rc) {
    throwIfRefused(rc);
    // Without a connection there is only SQLite's general text for the code, which names no table
    // or column.
    const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    // With other files attached the engine does not say which one it read.
    const bool alone = db && (!sqlite3_db_name(db, 2) || aloneOnConnection(db));
    // Schema 0 is main, 1 is temp and 2 the first attached one. When nothing is at 2 the damage
    // can be put down to main's file; otherwise, unless aloneOnConnection says so, the name stays
    // empty and nothing is noted.
    raiseWith(rc, msg, alone ? QString::fromUtf8(sqlite3_db_filename(db, "main")) : QString());
}

// Picks the DbErrorCode from the result code and, where that is too coarse, from the wording of
// SQLite's message. Each path ends in a throw.
void raiseWith(int rc, const QString& msg, const QString& file) {
    // The low byte of an extended code is its primary code: SQLITE_CONSTRAINT_UNIQUE is 2067, and
    // 2067 & 0xff is 19, SQLITE_CONSTRAINT.
    const int primary = rc & 0xff;
    switch (primary) {
        case SQLITE_CONSTRAINT: {
            if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY ||
                rc == SQLITE_CONSTRAINT_ROWID)
                raiseAs(DbErrorCode::DuplicateKey, {}, rc);
            // SQLite names the column as "table.column" at the end of this message; what follows
            // the last dot is taken as the field.
            if (rc == SQLITE_CONSTRAINT_NOTNULL)
                raiseAs(DbErrorCode::Required, msg.section(QLatin1Char('.'), -1), rc);
            if (rc == SQLITE_CONSTRAINT_CHECK) {
                // Our constraints are named "<rule>:<field>" (see columnSql).
                const QString name = msg.section(QStringLiteral("failed: "), 1);
                // "CHECK constraint failed: size:Nombre" gives the rule "size" and the field
                // "Nombre". The field is all that follows the first colon, so a colon inside a
                // field name is kept.
                const QString rule = name.section(QLatin1Char(':'), 0, 0);
                const QString field = name.section(QLatin1Char(':'), 1);
                if (rule == QLatin1String("size")) raiseAs(DbErrorCode::FieldTooSmall, field, rc);
                if (rule == QLatin1String("required")) raiseAs(DbErrorCode::Required, field, rc);
                if (rule == QLatin1String("nozerolength")) raiseAs(DbErrorCode::ZeroLength, field, rc);
            }
            // Other constraints, such as a foreign key or a CHECK under another name, go on to the
            // Generic error at the end with SQLite's own text.
            break;
        }
        // BUSY means that another connection holds the file, LOCKED a conflict within the
        // connection or a shared cache; callers see one code for both. raiseAs does not return, so
        // no break is needed.
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            raiseAs(DbErrorCode::Locked, {}, rc);
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT: {
            const DbErrorCode code =
                primary == SQLITE_NOTADB ? DbErrorCode::NotADatabase : DbErrorCode::Corrupt;
            const DbError error(code, messageFor(code, file), rc, file);
            // Noted before the throw, so the file is known as damaged even if the caller swallows
            // the error. With an empty `file` this does nothing.
            noteDamaged(error);
            throw error;
        }
        case SQLITE_READONLY:
            raiseAs(DbErrorCode::ReadOnly, {}, rc);
        case SQLITE_MISMATCH:
            raiseAs(DbErrorCode::TypeConversion, {}, rc);
        // SQLite reports all these cases under one code, so the text is all that tells them apart.
        // The match depends on its English wording: "no such table: Log" gives ItemNotFound for
        // "Log".
        case SQLITE_ERROR:
            if (msg.startsWith(QLatin1String("no such table: ")) ||
                msg.startsWith(QLatin1String("no such column: ")) ||
                msg.startsWith(QLatin1String("no such index: ")))
                raiseAs(DbErrorCode::ItemNotFound, msg.section(QStringLiteral(": "), 1), rc);
            if (msg.contains(QLatin1String("syntax error")) ||
                msg.startsWith(QLatin1String("incomplete input")) ||
                msg.startsWith(QLatin1String("unrecognized token")))
                raiseAs(DbErrorCode::Syntax, msg, rc);
            // 6 is the length of "table " and 15 that of " already exists". "table Log already
            // exists" has 24 characters, which leaves 3 for the name.
            if (msg.startsWith(QLatin1String("table ")) && msg.endsWith(QLatin1String(" already exists")))
                raiseAs(DbErrorCode::TableExists, msg.mid(6, msg.size() - 6 - 15), rc);
            if (msg.startsWith(QLatin1String("duplicate column name: ")))
                raiseAs(DbErrorCode::FieldExists, msg.section(QStringLiteral(": "), 1), rc);
            break;
        default:
            break;
    }
    throw DbError(DbErrorCode::Generic, QStringLiteral("Error de la base de datos: %1").arg(msg), rc);
}

// --- statements -------------------------------------------------------------

Statement::Statement(sqlite3* db, const QString& sql) : db_(db), sql_(sql), owner_(preparingNow()) {
    // Must live to the end of the constructor, because `tail` points into these bytes.
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    // PERSISTENT tells SQLite that the statement will be kept and run many times, so it avoids its
    // small pool of short-lived memory for it.
    const int rc =
        sqlite3_prepare_v3(db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &stmt_, &tail);
    if (rc != SQLITE_OK) {
        // After a failed prepare stmt_ is null and finalizing null does nothing, so the
        // connection's message is still there for raise to read.
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        raise(db, rc);
    }
    // One statement per call: a second one would run unseen.
    for (; tail && *tail; ++tail) {
        // "SELECT 1; " passes, while "SELECT 1; SELECT 2" is refused. A comment after the
        // semicolon is refused too, since anything but blanks and semicolons counts.
        if (*tail != ' ' && *tail != '\n' && *tail != '\t' && *tail != '\r' && *tail != ';') {
            // A destructor does not run for an object whose constructor throws, so the prepared
            // statement has to be released by hand here.
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
            throw DbError(DbErrorCode::Syntax,
                          messageFor(DbErrorCode::Syntax, QStringLiteral("una sola instrucción")));
        }
    }
    // SQLite accepts an empty text, or one with nothing but a comment, and gives no statement for
    // it. Refusing it here means that a finished constructor leaves stmt_ set.
    if (!stmt_)
        throw DbError(DbErrorCode::Syntax,
                      messageFor(DbErrorCode::Syntax, QStringLiteral("instrucción vacía")));
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

// True while there is a row to read, false once the statement has finished; any other result is
// thrown.
bool Statement::step() {
    // SQLite itself prepares a statement again inside a step when the schema has changed, so the
    // owner recorded at construction goes along with the step.
    PreparingFor mine(owner_);
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Ends the failed run so that the statement no longer holds locks. The code is already in rc,
    // and sqlite3_reset leaves the message of the failure in place for raise.
    sqlite3_reset(stmt_);
    raise(db_, rc);
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    // sqlite3_reset alone keeps the bound values. Binder binds texts and blobs without a copy, so
    // a value left behind would point into memory that may be gone by the next run.
    sqlite3_clear_bindings(stmt_);
}

// Hands over a free statement with this very text on this connection, or prepares a new one, which
// can throw. It leaves the pool and belongs to the caller until it is given back; one text may
// have several free statements.
std::unique_ptr<Statement> StatementPool::take(sqlite3* db, const QString& sql) {
    auto [from, to] = free_.equal_range(sql);
    for (auto i = from; i != to; ++i)
        if (i->second->connection() == db) {
            // Moved out before the erase, which would otherwise destroy the statement along with
            // its entry.
            std::unique_ptr<Statement> st = std::move(i->second);
            free_.erase(i);
            return st;
        }
    return std::make_unique<Statement>(db, sql);
}

void StatementPool::give(std::unique_ptr<Statement> st, sqlite3* db) {
    // A statement refused here is destroyed, and so finalized, when the function returns: the pool
    // has taken ownership either way. Do not give one that is still pinned by a user.
    if (!st || st->connection() != db || st->pins > 0) return;
    // At 256 the entry that happens to come first in the container is dropped, without regard to
    // how recently it was used.
    if (free_.size() >= 256) free_.erase(free_.begin());
    // Reset on the way in, so that a resting statement holds no read lock and no pointers to bound
    // values.
    st->reset();
    // The key is copied out before the statement is moved in the same call.
    const QString sql = st->sql();
    free_.emplace(sql, std::move(st));
}

// Finalizes the free statements of other connections. SQLite cannot fully close a connection while
// statements of it remain.
void StatementPool::keepOnly(sqlite3* db) {
    for (auto i = free_.begin(); i != free_.end();) i = i->second->connection() == db ? std::next(i) : free_.erase(i);
}

// Empties the cache, passing on to the pool what it accepts. Pinned statements and those of
// another connection are destroyed by give, so no Lease may still be in use.
void StatementCache::clearInto(StatementPool& pool, sqlite3* db) {
    for (auto& [sql, st] : map_) pool.give(std::move(st), db);
    map_.clear();
}

// Finds the statement by its exact text, or makes room and takes one from the pool or prepares it.
// A statement with pins is neither moved out nor evicted.
StatementCache::Lease StatementCache::get(sqlite3* db, const QString& sql, StatementPool* pool) {
    if (db != db_) {
        // The owner now works on another connection (a transaction over
        // several databases began or ended): statements of the other one go.
        for (auto i = map_.begin(); i != map_.end();) {
            if (i->second->pins > 0) {
                ++i;
                continue;
            }
            std::unique_ptr<Statement> st = std::move(i->second);
            i = map_.erase(i);
            // Given under db_, the connection these statements were prepared on, which is why db_
            // changes only after the loop. Without a pool the statement is finalized here.
            if (pool) pool->give(std::move(st), db_);
        }
        db_ = db;
    }
    auto it = map_.find(sql);
    if (it == map_.end()) {
        // A full cache drops its least recently used statement that is not pinned. When all are
        // pinned there is no victim, and the cache grows past its capacity rather than break one
        // in use.
        if (map_.size() >= capacity_) {
            auto victim = map_.end();
            for (auto i = map_.begin(); i != map_.end(); ++i) {
                if (i->second->pins == 0 && (victim == map_.end() || i->second->tick < victim->second->tick))
                    victim = i;
            }
            if (victim != map_.end()) map_.erase(victim);
        }
        // The statement is made before the map takes it, so a text that does not prepare throws
        // and leaves no empty entry behind.
        it = map_.emplace(sql, pool ? pool->take(db, sql) : std::make_unique<Statement>(db, sql)).first;
    }
    // The counter only rises, so the smallest tick marks the statement unused for longest.
    it->second->tick = ++tick_;
    return Lease(it->second.get());
}

// --- binding ----------------------------------------------------------------

void Binder::bind(int index, const QVariant& v) {
    // index counts from 1, as SQLite numbers its parameters.
    int rc = SQLITE_OK;
    switch (v.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            rc = sqlite3_bind_null(st_, index);
            break;
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(st_, index, v.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Long:
        case QMetaType::ULong:
            rc = sqlite3_bind_int64(st_, index, v.toLongLong());
            break;
        case QMetaType::ULongLong:
            // SQLite's integers are signed 64-bit. A larger value is bound as a double, which
            // keeps its size but not all its digits, instead of turning negative.
            if (v.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
                rc = sqlite3_bind_double(st_, index, double(v.toULongLong()));
            else
                rc = sqlite3_bind_int64(st_, index, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(st_, index, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            // SQLITE_STATIC tells SQLite not to copy, so the bytes are kept in texts_. The Binder
            // must therefore outlive the steps of the statement it binds.
            texts_.push_back(v.toByteArray());
            const QByteArray& b = texts_.back();
            rc = sqlite3_bind_blob64(st_, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_STATIC);
            break;
        }
        case QMetaType::QDate:
            texts_.push_back(isoDateTime(v.toDate(), QTime(0, 0)).toUtf8());
            rc = sqlite3_bind_text64(st_, index, texts_.back().constData(),
                                     sqlite3_uint64(texts_.back().size()), SQLITE_STATIC, SQLITE_UTF8);
            break;
        case QMetaType::QDateTime: {
            // Takes the date and time as they read, in whatever time zone the value carries,
            // without converting; fractions of a second are dropped.
            const QDateTime dt = v.toDateTime();
            texts_.push_back(isoDateTime(dt.date(), dt.time()).toUtf8());
            rc = sqlite3_bind_text64(st_, index, texts_.back().constData(),
                                     sqlite3_uint64(texts_.back().size()), SQLITE_STATIC, SQLITE_UTF8);
            break;
        }
        case QMetaType::QString: {
            const QString& text = *static_cast<const QString*>(v.constData());
            // SQLite binds Null for a null pointer, so an empty or null QString is bound through a
            // literal, which always gives "".
            if (text.isEmpty()) {
                rc = sqlite3_bind_text(st_, index, "", 0, SQLITE_STATIC);
                break;
            }
            // The copy shares its characters with the caller's string and keeps them alive while
            // the statement runs, even if the QVariant goes away.
            strings_.push_back(text);  // no copy of the characters
            const QString& kept = strings_.back();
            // The length is in bytes, two for each UTF-16 unit: "EA4" passes 6.
            rc = sqlite3_bind_text16(st_, index, kept.constData(), int(kept.size() * 2), SQLITE_STATIC);
            break;
        }
        default:
            // Anything else that reads as text.
            texts_.push_back(v.toString().toUtf8());
            rc = sqlite3_bind_text64(st_, index, texts_.back().constData(),
                                     sqlite3_uint64(texts_.back().size()), SQLITE_STATIC, SQLITE_UTF8);
            break;
    }
    if (rc != SQLITE_OK) raise(sqlite3_db_handle(st_), rc);
}

// `first` is the number of the first parameter to fill, for statements whose earlier ones are
// bound separately.
void Binder::bindAll(const QVariantList& values, int first) {
    // With 5 parameters and first = 3, 5 - 2 = 3 values are expected. A :name used twice counts
    // once. Checking first means that no value is bound when the count is wrong, since an unbound
    // parameter would silently read as Null.
    const int wanted = sqlite3_bind_parameter_count(st_) - (first - 1);
    if (wanted != values.size())
        throw DbError(DbErrorCode::TooFewParameters,
                      messageFor(DbErrorCode::TooFewParameters, QString::number(wanted)));
    strings_.reserve(strings_.size() + values.size());
    for (int i = 0; i < values.size(); ++i) bind(first + i, values[i]);
}

// --- values -----------------------------------------------------------------

namespace {

QString emptyText() {
    // An empty but not null QString: "" is a value, distinct from Null.
    static const QString empty = QString(1, QLatin1Char(' ')).left(0);
    return empty;
}

// Reads two characters, which the caller must know to exist. "07" gives 7 and anything but ASCII
// digits gives -1.
inline int twoDigits(const QChar* p) {
    const int a = p[0].unicode() - '0', b = p[1].unicode() - '0';
    if (a < 0 || a > 9 || b < 0 || b > 9) return -1;
    return a * 10 + b;
}

QDateTime localWallClock(const QDate& date, const QTime& time) {
    // Each local-time QDateTime asks the C library for the zone, which looks
    // at the zone file every time; logs repeat one date over many rows.
    thread_local QDate lastDate;
    thread_local QTime lastTime;
    thread_local QDateTime last;
    // Remembers one reading per thread; the validity test keeps the empty initial state from
    // matching an invalid date.
    if (lastDate.isValid() && date == lastDate && time == lastTime) return last;
    QDateTime dt(date, time, Qt::LocalTime);
    // A reading that does not exist in local time (the hour skipped when
    // summer time starts) would be shifted by Qt; keep it as stored.
    if (!dt.isValid() || dt.time() != time || dt.date() != date) dt = QDateTime(date, time, Qt::UTC);
    // The UTC fallback is remembered as well, so a repeated reading that does not exist gives the
    // same result as the first time.
    lastDate = date;
    lastTime = time;
    last = dt;
    return dt;
}

// Counts a surrogate pair once: an emoji has a size() of 2 and adds 1 here. This is how SQLite's
// length() counts, so the check in storageValue and the CHECK in columnSql agree.
qint64 codePoints(const QString& s) {
    qint64 n = s.size();
    for (QChar c : s)
        if (c.isLowSurrogate()) --n;
    return n;
}

[[noreturn]] void conversion(const FieldDef& f) {
    fail(DbErrorCode::TypeConversion, f.name);
}

// Converts to a whole number without looking at the range of the field's type, which storageValue
// tests afterwards. A value that is no number throws TypeConversion, one too large for 64 bits
// NumericOverflow.
qint64 toInteger(const QVariant& v, const FieldDef& f) {
    switch (v.typeId()) {
        case QMetaType::Bool:
            return v.toBool() ? 1 : 0;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Long:
        case QMetaType::ULong:
            return v.toLongLong();
        case QMetaType::ULongLong:
            if (v.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
                fail(DbErrorCode::NumericOverflow, f.name);
            return v.toLongLong();
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = v.toDouble();
            if (!std::isfinite(d)) conversion(f);
            // The limit lies just under 2^63, about 9.22e18; casting a double beyond that range to
            // qint64 would be undefined.
            if (std::fabs(d) > 9.2e18) fail(DbErrorCode::NumericOverflow, f.name);
            // Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5
            // gives 4.
            return qint64(std::nearbyint(d));  // to even, as the engine rounded
        }
        case QMetaType::QString: {
            const QString s = v.toString().trimmed();
            bool ok = false;
            // Tried as an integer first because a double cannot hold all digits above 2^53. "12"
            // ends here, while "1.5" fails and is rounded below to 2.
            const qint64 n = s.toLongLong(&ok);
            if (ok) return n;
            const double d = s.toDouble(&ok);  // C locale: "1,5" is not a number
            if (!ok || !std::isfinite(d)) conversion(f);
            if (std::fabs(d) > 9.2e18) fail(DbErrorCode::NumericOverflow, f.name);
            return qint64(std::nearbyint(d));
        }
        default:
            conversion(f);
    }
}

// Refuses NaN but lets infinity through. The caller decides on that: storageValue refuses it for
// Currency and accepts it for Single and Double.
double toReal(const QVariant& v, const FieldDef& f) {
    switch (v.typeId()) {
        case QMetaType::Bool:
            return v.toBool() ? 1 : 0;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = v.toDouble();
            if (std::isnan(d)) conversion(f);
            return d;
        }
        case QMetaType::QString: {
            bool ok = false;
            const double d = v.toString().trimmed().toDouble(&ok);
            if (!ok || std::isnan(d)) conversion(f);
            return d;
        }
        default:
            conversion(f);
    }
}

}  // namespace

QString isoDateTime(const QDate& date, const QTime& time) {
    // A time that is not valid counts as midnight.
    const QTime t = time.isValid() ? time : QTime(0, 0);
    const int year = date.year();
    // The fixed layout below has four places for the year, so other years are printed at their own
    // length: 12345 gives a text of 20 characters, which parseIsoDateTime does not read back.
    if (year < 0 || year > 9999) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, date.month(), date.day(),
                      t.hour(), t.minute(), t.second());
        return QString::fromLatin1(buf);
    }
    QChar out[19];
    // Writes the digits from the right and pads with zeros: put(5, 3, 2) sets '3' at 6 and then
    // '0' at 5.
    auto put = [&out](int at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10) out[at + i] = QLatin1Char(char('0' + value % 10));
    };
    put(0, year, 4);
    out[4] = QLatin1Char('-');
    put(5, date.month(), 2);
    out[7] = QLatin1Char('-');
    put(8, date.day(), 2);
    out[10] = QLatin1Char('T');
    put(11, t.hour(), 2);
    out[13] = QLatin1Char(':');
    put(14, t.minute(), 2);
    out[16] = QLatin1Char(':');
    put(17, t.second(), 2);
    return QString(out, 19);
}

// Returns false for any other form or an impossible date, and sets *date and *time only on
// success, so a caller's values survive a failure.
bool parseIsoDateTime(QStringView s, QDate* date, QTime* time) {
    // yyyy-MM-dd, then optionally T or ' ' and HH:mm[:ss]
    if (s.size() < 10 || s[4] != QLatin1Char('-') || s[7] != QLatin1Char('-')) return false;
    const int y1 = twoDigits(s.data()), y2 = twoDigits(s.data() + 2);
    const int mo = twoDigits(s.data() + 5), d = twoDigits(s.data() + 8);
    if (y1 < 0 || y2 < 0 || mo < 0 || d < 0) return false;
    // The year comes in two halves: 20 and 24 give 2024. QDate then refuses days such as 30
    // February.
    const QDate dd(y1 * 100 + y2, mo, d);
    if (!dd.isValid()) return false;
    QTime tt(0, 0);
    if (s.size() > 10) {
        // A time needs at least HH:mm, which makes 16 characters. Lengths 17 and 18 are refused
        // below, because the seconds would be incomplete.
        if ((s[10] != QLatin1Char('T') && s[10] != QLatin1Char(' ')) || s.size() < 16 ||
            s[13] != QLatin1Char(':'))
            return false;
        const int h = twoDigits(s.data() + 11), mi = twoDigits(s.data() + 14);
        int sec = 0;
        if (s.size() >= 19) {
            if (s[16] != QLatin1Char(':')) return false;
            sec = twoDigits(s.data() + 17);
            // A fraction is dropped without being looked at: "14:30:07.250" reads as 14:30:07. Any
            // other ending, such as a zone letter, is refused.
            if (s.size() > 19 && s[19] != QLatin1Char('.')) return false;
        } else if (s.size() != 16) {
            return false;
        }
        if (h < 0 || mi < 0 || sec < 0) return false;
        tt = QTime(h, mi, sec);
        if (!tt.isValid()) return false;
    }
    *date = dd;
    *time = tt;
    return true;
}

// Tells from the raw bytes, without building a QDate or QString, whether a text is exactly in the
// form isoDateTime writes. It is stricter than parseIsoDateTime: no space for the T, no missing
// seconds, no fraction.
bool isStoredDateTime(const char* b, int size) {
    if (size != 19 || b[4] != '-' || b[7] != '-' || b[10] != 'T' || b[13] != ':' || b[16] != ':') return false;
    int v[7];
    // Where the two-digit groups begin: the two halves of the year, month, day, hour, minute and
    // second.
    const int at[7] = {0, 2, 5, 8, 11, 14, 17};
    for (int k = 0; k < 7; ++k) {
        // In unsigned arithmetic a byte below '0' wraps to a huge number, so the one test for > 9
        // catches characters on both sides of the digits.
        const unsigned a = static_cast<unsigned char>(b[at[k]]) - '0';
        const unsigned c = static_cast<unsigned char>(b[at[k] + 1]) - '0';
        if (a > 9 || c > 9) return false;
        v[k] = int(a * 10 + c);
    }
    const int year = v[0] * 100 + v[1], month = v[2], day = v[3];
    // QDate's own rule: no year 0, Gregorian leap years.
    if (year == 0 || month < 1 || month > 12 || day < 1) return false;
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000 and 2024 are leap years, 1900 is not.
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    if (day > kDays[month - 1] + (month == 2 && leap ? 1 : 0)) return false;
    return v[4] < 24 && v[5] < 60 && v[6] < 60;
}

// Gives the value by how the cell is stored, not by how the column is declared; typedValue applies
// the field type. Texts and blobs are copied, so the result outlives the statement's next step.
QVariant readRaw(sqlite3_stmt* st, int column) {
    switch (sqlite3_column_type(st, column)) {
        case SQLITE_INTEGER:
            return QVariant(qlonglong(sqlite3_column_int64(st, column)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(st, column));
        case SQLITE_TEXT: {
            // The text is fetched before its length, because fetching may convert the encoding and
            // the byte count has to be that of the UTF-8 result.
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
            const int n = sqlite3_column_bytes(st, column);
            if (n == 0) return QVariant(emptyText());
            return QVariant(QString::fromUtf8(p, n));
        }
        case SQLITE_BLOB: {
            const auto* p = static_cast<const char*>(sqlite3_column_blob(st, column));
            return QVariant(QByteArray(p, sqlite3_column_bytes(st, column)));
        }
        default:
            return QVariant();
    }
}

namespace {

// One column into a cell, through the column's value: one call per column
// instead of two or three (an export reads every column of every row). The
// connection is used by one thread, so the unprotected value is safe to
// read. The bytes of a text or blob stay in the statement until copied.
template <typename Cell>
const void* readCell(sqlite3_stmt* st, int column, Cell& c) {
    sqlite3_value* v = sqlite3_column_value(st, column);
    c.type = sqlite3_value_type(v);
    // Numbers and Nulls keep length 0; textAt relies on it.
    c.length = 0;
    switch (c.type) {
        case SQLITE_INTEGER:
            c.integer = sqlite3_value_int64(v);
            return nullptr;
        case SQLITE_FLOAT:
            c.real = sqlite3_value_double(v);
            return nullptr;
        case SQLITE_TEXT: {
            const void* t = sqlite3_value_text(v);
            c.length = sqlite3_value_bytes(v);
            return t;
        }
        case SQLITE_BLOB: {
            const void* b = sqlite3_value_blob(v);
            c.length = sqlite3_value_bytes(v);
            return b;
        }
        default:
            return nullptr;
    }
}

}  // namespace

// Works in two passes: the pointers are collected first, then copyBytes puts all texts and blobs
// in one buffer. The pointers end with the statement's next step, so the copy is made before
// returning.
void StoredRow::read(sqlite3_stmt* st, int first, int count) {
    // The vector keeps its memory from row to row, so a StoredRow that is reused seldom allocates.
    cells_.resize(size_t(count));
    QVarLengthArray<const void*, 128> data(count);
    for (int i = 0; i < count; ++i) data[i] = readCell(st, first + i, cells_[size_t(i)]);
    copyBytes(data.constData());
}

// For a statement that selects some of the fields: fields[k] is the ordinal that its k-th column
// holds. With {4, 1} and first 0, column 0 fills cell 4 and column 1 cell 1; the others stay
// kAbsent. Each ordinal must be below `width`.
void StoredRow::read(sqlite3_stmt* st, int first, const std::vector<int>& fields, int width) {
    cells_.assign(size_t(width), Cell{kAbsent, 0, {0}});
    QVarLengthArray<const void*, 128> data(width);
    std::fill(data.begin(), data.end(), nullptr);
    for (size_t k = 0; k < fields.size(); ++k) {
        const int i = fields[k];
        data[i] = readCell(st, first + int(k), cells_[size_t(i)]);
    }
    copyBytes(data.constData());
}

// Sums the lengths so that the buffer is sized once, then packs the bytes in cell order without
// separators: texts of 3 and 5 bytes get offsets 0 and 3 in a buffer of 8. Cells hold offsets, not
// pointers, so they do not depend on the buffer's address.
void StoredRow::copyBytes(const void* const* data) {
    qint64 total = 0;
    for (const Cell& c : cells_)
        if (c.type == SQLITE_TEXT || c.type == SQLITE_BLOB) total += c.length;
    bytes_.resize(total);
    char* out = bytes_.data();
    qint64 at = 0;
    for (size_t i = 0; i < cells_.size(); ++i) {
        Cell& c = cells_[i];
        if (c.type == SQLITE_TEXT || c.type == SQLITE_BLOB) {
            // An empty blob comes with a null pointer, which memcpy must not be given even for
            // zero bytes.
            if (c.length) std::memcpy(out + at, data[i], size_t(c.length));
            c.offset = at;
            at += c.length;
        }
    }
}

QVariant StoredRow::at(int i) const {
    const Cell& c = cells_[size_t(i)];
    switch (c.type) {
        case SQLITE_INTEGER:
            return QVariant(qlonglong(c.integer));
        case SQLITE_FLOAT:
            return QVariant(c.real);
        case SQLITE_TEXT:
            if (c.length == 0) return QVariant(emptyText());
            return QVariant(QString::fromUtf8(bytes_.constData() + c.offset, c.length));
        case SQLITE_BLOB:
            return QVariant(QByteArray(bytes_.constData() + c.offset, c.length));
        default:
            return QVariant();
    }
}

QString StoredRow::textAt(int i) const {
    const Cell& c = cells_[size_t(i)];
    // Numbers and Nulls have length 0 and give "" here; a caller that wants a number as text has
    // to go through at(). Their offset is not set for this row, so the test comes before it is
    // used.
    if (c.length == 0) return emptyText();
    return QString::fromUtf8(bytes_.constData() + c.offset, c.length);
}

void StoredRow::textInto(int i, QString& into) const {
    const Cell& c = cells_[size_t(i)];
    utf8Into(into, 0, reinterpret_cast<const unsigned char*>(bytes_.constData() + c.offset), c.length);
}

QVector<QVariant> StoredRow::all() const {
    QVector<QVariant> out;
    out.reserve(size());
    for (int i = 0; i < size(); ++i) out << at(i);
    return out;
}

// Expects a value as readRaw or StoredRow::at gives it. What does not fit the field is returned as
// it was stored rather than refused, so a row written by another program can still be read.
QVariant typedValue(const QVariant& raw, FieldType type) {
    const int id = raw.typeId();
    if (id == QMetaType::UnknownType) return type == FieldType::Boolean ? QVariant(false) : QVariant();
    switch (type) {
        case FieldType::Boolean:
            if (id == QMetaType::LongLong) return QVariant(raw.toLongLong() != 0);
            if (id == QMetaType::Double) return QVariant(raw.toDouble() != 0);
            return raw;
        case FieldType::Currency:
        case FieldType::Single:
        case FieldType::Double:
            // A column declared by another program can hold 5 as an integer; it still reads as the
            // double 5.0.
            if (id == QMetaType::LongLong) return QVariant(raw.toDouble());
            return raw;
        case FieldType::Date:
            if (id == QMetaType::QString) {
                QDate d;
                QTime t;
                // A text that is no ISO date falls through and comes back as the text itself.
                if (parseIsoDateTime(raw.toString(), &d, &t)) return QVariant(localWallClock(d, t));
            }
            return raw;
        default:
            return raw;
    }
}

// Meant for the result of storageValue, where Null is an invalid QVariant. A required Boolean
// cannot fail, since its Null has already become 0. The CHECKs from columnSql hold the same two
// rules in the file.
void checkFieldRules(const FieldDef& f, const QVariant& stored) {
    if (f.required && !stored.isValid()) fail(DbErrorCode::Required, f.name);
    if (!f.allowZeroLength && isText(f.type) && stored.typeId() == QMetaType::QString &&
        stored.toString().isEmpty())
        fail(DbErrorCode::ZeroLength, f.name);
}

// Gives back one of five kinds: Null, qlonglong, double, QString or QByteArray. A value that does
// not fit throws an error naming the field. Null passes here even for a required field;
// checkFieldRules tests that.
QVariant storageValue(const QVariant& v, const FieldDef& f) {
    const int id = v.typeId();
    if (id == QMetaType::UnknownType || id == QMetaType::Nullptr)
        return f.type == FieldType::Boolean ? QVariant(qlonglong(0)) : QVariant();
    switch (f.type) {
        case FieldType::Boolean: {
            // Besides "true" and "false" in any case, a text must be a number: "0" gives 0 and
            // "-1" gives 1.
            if (id == QMetaType::QString) {
                const QString s = v.toString().trimmed();
                if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return QVariant(qlonglong(1));
                if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                    return QVariant(qlonglong(0));
            }
            // Tested as a real because toInteger would round 0.4 to 0 and turn it into False.
            if (id == QMetaType::Double || id == QMetaType::Float)
                return QVariant(qlonglong(toReal(v, f) != 0 ? 1 : 0));
            return QVariant(qlonglong(toInteger(v, f) != 0 ? 1 : 0));
        }
        case FieldType::Byte:
        case FieldType::Integer:
        case FieldType::Long:
        case FieldType::Counter: {
            const qint64 n = toInteger(v, f);
            qint64 lo = std::numeric_limits<qint32>::min(), hi = std::numeric_limits<qint32>::max();
            if (f.type == FieldType::Byte)
                lo = 0, hi = 255;
            else if (f.type == FieldType::Integer)
                lo = -32768, hi = 32767;
            // Tested after rounding: 255.4 fits a Byte as 255, while 256 overflows.
            if (n < lo || n > hi) fail(DbErrorCode::NumericOverflow, f.name);
            return QVariant(qlonglong(n));
        }
        case FieldType::Single: {
            const double d = toReal(v, f);
            // Checked before the cast, since converting a finite double beyond the range of float
            // is undefined. Infinity passes and is stored as it is.
            if (std::isfinite(d) && std::fabs(d) > double(std::numeric_limits<float>::max()))
                fail(DbErrorCode::NumericOverflow, f.name);
            // What is stored is the nearest float: 0.1 becomes about 0.100000001.
            return QVariant(double(float(d)));  // single precision, as the type keeps it
        }
        case FieldType::Currency: {
            const double d = toReal(v, f);
            if (!std::isfinite(d) || std::fabs(d) > 922337203685477.0)
                fail(DbErrorCode::NumericOverflow, f.name);
            // Keeps four decimals: 1.23456 becomes 12345.6, then 12346, then 1.2346.
            return QVariant(std::round(d * 10000.0) / 10000.0);
        }
        case FieldType::Double:
            return QVariant(toReal(v, f));
        case FieldType::Date: {
            if (id == QMetaType::QDateTime) {
                const QDateTime dt = v.toDateTime();
                if (!dt.isValid()) conversion(f);
                return QVariant(isoDateTime(dt.date(), dt.time()));
            }
            if (id == QMetaType::QDate) {
                if (!v.toDate().isValid()) conversion(f);
                return QVariant(isoDateTime(v.toDate(), QTime(0, 0)));
            }
            // Accepted texts are rewritten in the one stored form: "2024-03-05 14:30" becomes
            // "2024-03-05T14:30:00". With a single form, comparing texts also compares times.
            if (id == QMetaType::QString) {
                QDate d;
                QTime t;
                if (!parseIsoDateTime(v.toString().trimmed(), &d, &t)) conversion(f);
                return QVariant(isoDateTime(d, t));
            }
            conversion(f);
        }
        case FieldType::LongBinary:
            if (id == QMetaType::QByteArray) return v;
            conversion(f);
        case FieldType::Text:
        case FieldType::Memo: {
            QString s;
            switch (id) {
                case QMetaType::QString: {
                    // Read in place through the variant's own data. A Text field needs its real
                    // size in f.size here: 0 is not taken as 255, and any text but the empty one
                    // would be too long.
                    const QString& given = *static_cast<const QString*>(v.constData());
                    // A null QString is a text, so it becomes "" and not Null.
                    if (given.isNull())
                        s = emptyText();
                    else if (f.type == FieldType::Memo || given.size() <= f.size)
                        return v;  // the common case: as it came, without a copy
                    else
                        s = given;
                    break;
                }
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::LongLong:
                case QMetaType::ULongLong:
                case QMetaType::Short:
                case QMetaType::UShort:
                case QMetaType::Long:
                case QMetaType::ULong:
                    s = v.toString();
                    break;
                case QMetaType::Double:
                case QMetaType::Float:
                    // Fifteen significant digits hide binary noise, so 0.1 is written "0.1",
                    // always with a point whatever the locale.
                    s = QString::number(v.toDouble(), 'g', 15);
                    break;
                case QMetaType::QChar:
                    s = QString(v.toChar());
                    break;
                default:
                    conversion(f);
            }
            // The size in UTF-16 units is never below the number of characters, so the count is
            // made only when the units exceed the limit. In a Text(5), four letters and an emoji
            // are 6 units but 5 characters, and fit.
            if (f.type == FieldType::Text && s.size() > f.size && codePoints(s) > f.size)
                fail(DbErrorCode::FieldTooSmall, f.name);
            return QVariant(s);
        }
    }
    conversion(f);
}

// --- column types -------------------------------------------------------------

bool isText(FieldType t) {
    return t == FieldType::Text || t == FieldType::Memo;
}

// Text gives 0 because its size is in its declaration, which fieldFromDeclared reads.
int fixedSize(FieldType t) {
    switch (t) {
        case FieldType::Boolean:
        case FieldType::Byte:
            return 1;
        case FieldType::Integer:
            return 2;
        case FieldType::Long:
        case FieldType::Counter:
        case FieldType::Single:
            return 4;
        case FieldType::Currency:
        case FieldType::Double:
        case FieldType::Date:
            return 8;
        case FieldType::Text:
        case FieldType::Memo:
        case FieldType::LongBinary:
            return 0;
    }
    return 0;
}

namespace {
// Clamps to 1..255: 0 and 300 give 255, 20 stays 20. declaredType and columnSql both use it, so
// the declared size and the CHECK cannot differ.
int textSize(const FieldDef& f) {
    return f.size > 0 ? qMin(f.size, 255) : 255;
}
}  // namespace

QString declaredType(const FieldDef& f) {
    // The declared type keeps the field's type (and size) in the file and
    // gives the column SQLite's matching affinity.
    switch (f.type) {
        // SQLite finds the affinity by looking for words such as INT, TEXT or REAL in the declared
        // type, which the second word supplies. The first word is for fieldFromDeclared, which
        // compares the whole string; files already written hold these texts, so changing one would
        // make their fields read back as another type.
        case FieldType::Boolean:
            return QStringLiteral("YESNO INTEGER");
        case FieldType::Byte:
            return QStringLiteral("BYTE INTEGER");
        case FieldType::Integer:
            return QStringLiteral("SHORT INTEGER");
        case FieldType::Long:
            return QStringLiteral("LONG INTEGER");
        case FieldType::Counter:
            return QStringLiteral("COUNTER INTEGER");
        case FieldType::Currency:
            return QStringLiteral("CURRENCY REAL");
        case FieldType::Single:
            return QStringLiteral("SINGLE REAL");
        case FieldType::Double:
            return QStringLiteral("DOUBLE REAL");
        case FieldType::Date:
            return QStringLiteral("DATETIME TEXT");
        case FieldType::Text:
            return QStringLiteral("TEXT(%1)").arg(textSize(f));
        case FieldType::Memo:
            return QStringLiteral("MEMO TEXT");
        case FieldType::LongBinary:
            return QStringLiteral("LONGBINARY BLOB");
    }
    return QStringLiteral("MEMO TEXT");
}

// Fills in the name, type and size only. Required, zero-length and position keep their defaults,
// since the declared type says nothing of them.
FieldDef fieldFromDeclared(const QString& name, const QString& declared) {
    FieldDef f;
    f.name = name;
    const QString t = declared.simplified().toUpper();
    static const struct {
        const char* decl;
        FieldType type;
    } exact[] = {
        {"YESNO INTEGER", FieldType::Boolean},      {"BYTE INTEGER", FieldType::Byte},
        {"SHORT INTEGER", FieldType::Integer},      {"LONG INTEGER", FieldType::Long},
        {"COUNTER INTEGER", FieldType::Counter},    {"CURRENCY REAL", FieldType::Currency},
        {"SINGLE REAL", FieldType::Single},         {"DOUBLE REAL", FieldType::Double},
        {"DATETIME TEXT", FieldType::Date},         {"MEMO TEXT", FieldType::Memo},
        {"LONGBINARY BLOB", FieldType::LongBinary},
    };
    // The layer's own declarations are tried before the guess by words, which would misread them:
    // "YESNO INTEGER" contains INT and would become Long, and "DATETIME TEXT" would become Memo.
    for (const auto& e : exact) {
        if (t == QLatin1String(e.decl)) {
            f.type = e.type;
            f.size = fixedSize(e.type);
            return f;
        }
    }
    // Text(n), or a column that another program declared: by affinity.
    const int open = t.indexOf(QLatin1Char('('));
    // The first number in the brackets: "VARCHAR(40)" gives 40 and "DECIMAL(10,2)" gives 10. It
    // stays 0 without brackets or when no number is there.
    int size = 0;
    if (open > 0 && t.endsWith(QLatin1Char(')')))
        size = t.mid(open + 1, t.size() - open - 2).section(QLatin1Char(','), 0, 0).trimmed().toInt();
    // The order decides when several words match, with INT first as in SQLite's own rules.
    // TEXT(50) becomes a Text of 50, while a bare TEXT or VARCHAR(500) becomes Memo, since a Text
    // field holds 255 at most.
    if (t.contains(QLatin1String("INT")))
        f.type = FieldType::Long;
    else if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) ||
             t.contains(QLatin1String("TEXT")))
        f.type = size > 0 && size <= 255 ? FieldType::Text : FieldType::Memo;
    else if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) ||
             t.contains(QLatin1String("DOUB")))
        f.type = FieldType::Double;
    else if (t.contains(QLatin1String("BOOL")))
        f.type = FieldType::Boolean;
    else if (t.contains(QLatin1String("DATE")) || t.contains(QLatin1String("TIME")))
        f.type = FieldType::Date;
    else
        f.type = FieldType::Memo;
    f.size = f.type == FieldType::Text ? size : fixedSize(f.type);
    return f;
}

// Tells whether a table's CREATE text carries the size constraints that columnSql writes. One of
// them is enough to answer true; a table with a Text field and none answers false.
bool checksSizes(const QString& createSql, const QVector<FieldDef>& fields) {
    if (createSql.contains(QLatin1String("\"size:"), Qt::CaseInsensitive)) return true;
    for (const FieldDef& f : fields)
        if (f.type == FieldType::Text) return false;
    // Without Text fields there is no size to check, so the table counts as one that checks them.
    return true;
}

QString columnSql(const FieldDef& f, bool sizeCheck) {
    // Required and AllowZeroLength are kept in the file as named CHECK
    // constraints "required:<field>" and "nozerolength:<field>" (read back
    // from the table's CREATE text), and the size of a Text field as
    // "size:<field>"; the engine enforces them for every writer and names
    // the rule that failed.
    const QString q = quoted(f.name);
    // A required Text(20) called Nombre, with sizeCheck, gives: "Nombre" TEXT(20) COLLATE NOCASE,
    // then CHECK (length("Nombre") <= 20) under the name "size:Nombre", then CHECK ("Nombre" IS
    // NOT NULL) under "required:Nombre".
    QString sql = q + QLatin1Char(' ') + declaredType(f);
    // NOCASE makes comparisons and indexes on the column ignore case, but for the ASCII letters
    // alone: "ñ" and "Ñ" stay different.
    if (isText(f.type)) sql += QLatin1String(" COLLATE NOCASE");
    if (f.type == FieldType::Boolean) sql += QLatin1String(" DEFAULT 0");  // a Yes/No field is never Null
    // The length of Null is Null, and a CHECK passes on Null, so this rule leaves Null to the
    // required rule. The names given to the constraints are what raiseWith takes apart to find the
    // rule and field.
    if (f.type == FieldType::Text && sizeCheck)
        sql += QStringLiteral(" CONSTRAINT %1 CHECK (length(%2) <= %3)")
                   .arg(quoted(QLatin1String("size:") + f.name), q)
                   .arg(textSize(f));
    if (f.required)
        sql += QStringLiteral(" CONSTRAINT %1 CHECK (%2 IS NOT NULL)")
                   .arg(quoted(QLatin1String("required:") + f.name), q);
    // Null <> '' is Null as well and passes, so a field can refuse "" and still accept Null.
    if (isText(f.type) && !f.allowZeroLength)
        sql += QStringLiteral(" CONSTRAINT %1 CHECK (%2 <> '')")
                   .arg(quoted(QLatin1String("nozerolength:") + f.name), q);
    return sql;
}

}  // namespace bv::db::detail
