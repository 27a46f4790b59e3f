#pragma once

// Internals shared by the sources of the db layer. Not for use outside it
// (tests reach the fail point below).

#include <sqlite3.h>

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVarLengthArray>
#include <QVariant>
#include <memory>
#include <optional>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/db/Database.h"

namespace bv::db::detail {

// --- SQL text ---------------------------------------------------------------

// "name" with inner quotes doubled: only program-chosen names are pasted.
QString quoted(const QString& identifier);

// --- texts as stored ---------------------------------------------------------

// Stored texts are mostly ASCII: their UTF-8 bytes are widened one by one
// into `to` after its first `from` characters, and decoded only once one
// byte is not ASCII.
// True when every byte was ASCII.
inline bool utf8Into(QString& to, qsizetype from, const unsigned char* s, int n) {
    // Nothing to add to a string that has room (a null one is made empty).
    if (n == 0 && to.size() == from && !to.isNull()) return true;
    to.resize(from + n);
    QChar* d = to.data() + from;
    for (int k = 0; k < n; ++k) {
        if (s[k] >= 0x80) {
            to.resize(from);
            to += QString::fromUtf8(reinterpret_cast<const char*>(s), n);
            return false;
        }
        d[k] = QLatin1Char(char(s[k]));
    }
    return true;
}

// An ASCII text as its UTF-8 bytes in `b`; false at the first character
// that is not ASCII (`b` then holds nothing of use).
inline bool asciiInto(QStringView t, QByteArray& b) {
    b.resize(t.size());
    char* d = b.data();
    for (qsizetype k = 0; k < t.size(); ++k) {
        const char16_t c = t[k].unicode();
        if (c >= 0x80) return false;
        d[k] = char(c);
    }
    return true;
}

// --- the journal -------------------------------------------------------------

// The rollback journal of every file the suite writes, as the pragma names
// it: a commit over several attached files is atomic only with one. With
// synchronous = FULL, DELETE measured faster than TRUNCATE and PERSIST for
// the commit over three files.
constexpr const char* journalMode() {
    return "DELETE";
}

// The SQL functions of RunningValues.h and PlainValues.h, on a new connection.
void addRunningValues(sqlite3* db);
void addPlainValues(sqlite3* db);

// --- errors -----------------------------------------------------------------

QString messageFor(DbErrorCode code, const QString& item = {});
[[noreturn]] void fail(DbErrorCode code, const QString& item = {});
// Maps SQLite's result code (extended codes on) and message to our error.
[[noreturn]] void raise(sqlite3* db, int rc);
// The SQL functions of RowChanges, on every connection.
void registerRowChanges(sqlite3* db);
// The same from a message read earlier (before a rollback overwrites it).
[[noreturn]] void raiseWith(int rc, const QString& message, const QString& file = {});
// Keeps a damaged() error with a file among the damaged files; the error a
// damaged file gave when it was found, while it has not changed since.
void noteDamaged(const DbError& error);
std::optional<DbError> knownDamaged(const QString& path);

// --- statements -------------------------------------------------------------

struct Core;

class Statement {
public:
    Statement(sqlite3* db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return stmt_; }
    sqlite3* connection() const { return db_; }
    const QString& sql() const { return sql_; }
    // true: a row is ready; false: done. Errors throw (after a reset, so the
    // connection holds no open read).
    bool step();
    void reset();

    int pins = 0;      // leases in use: never evicted while pinned
    quint64 tick = 0;  // last use, for eviction

private:
    sqlite3* db_;
    QString sql_;
    // The database it was prepared for: the engine prepares it again by
    // itself after a change of layout, and the same checks apply then.
    const Core* owner_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Statement texts hashed by their length and their ends: a save looks its
// statements up by text many times, and some texts name every column of a
// table. Texts that share both ends are told apart by comparing them.
struct SqlTextHash {
    size_t operator()(const QString& s) const noexcept {
        const qsizetype n = s.size();
        if (n <= 96) return qHash(s);
        const QStringView v(s);
        return qHash(v.first(32)) ^ (qHash(v.last(64)) * 31u) ^ size_t(n);
    }
};

// Prepared statements that wait to be used again, by text: the recordsets
// opened at every save take those the last ones left instead of preparing
// their own again. Each is taken by one user at a time.
class StatementPool {
public:
    // One waiting on `db`, or a new one.
    std::unique_ptr<Statement> take(sqlite3* db, const QString& sql);
    // Kept (reset) while its connection is `db`; otherwise it goes.
    void give(std::unique_ptr<Statement> st, sqlite3* db);
    // Only those of `db` stay.
    void keepOnly(sqlite3* db);
    void clear() { free_.clear(); }

private:
    std::unordered_multimap<QString, std::unique_ptr<Statement>, SqlTextHash> free_;
};

// Prepared statements kept by SQL text and reused. A lease pins its statement
// and resets it when it ends, so no statement stays half-stepped between
// calls (an open read would pin a WAL snapshot and block our own writes).
class StatementCache {
public:
    explicit StatementCache(size_t capacity) : capacity_(capacity) {}
    class Lease {
    public:
        explicit Lease(Statement* s) : s_(s) { ++s_->pins; }
        Lease(Lease&& o) noexcept : s_(o.s_) { o.s_ = nullptr; }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease() {
            if (s_) {
                s_->reset();
                --s_->pins;
            }
        }
        Statement* operator->() const { return s_; }
        Statement& operator*() const { return *s_; }
        sqlite3_stmt* get() const { return s_->get(); }

    private:
        Statement* s_;
    };
    // With `pool`, a statement not kept here comes from it, and those that
    // go return to it.
    Lease get(sqlite3* db, const QString& sql, StatementPool* pool = nullptr);
    void clear() { map_.clear(); }
    void clearInto(StatementPool& pool, sqlite3* db);
    // Every guard swaps its files' caches: no statement or bucket moves.
    void swap(StatementCache& o) noexcept {
        std::swap(capacity_, o.capacity_);
        std::swap(db_, o.db_);
        std::swap(tick_, o.tick_);
        map_.swap(o.map_);
    }

private:
    size_t capacity_;
    sqlite3* db_ = nullptr;
    quint64 tick_ = 0;
    std::unordered_map<QString, std::unique_ptr<Statement>, SqlTextHash> map_;
};

// Binds values to a statement; texts are kept here until the step is done.
class Binder {
public:
    explicit Binder(sqlite3_stmt* st) : st_(st) {}
    void bind(int index, const QVariant& value);
    // Binds values at 1..n and checks that the SQL asked for exactly n.
    void bindAll(const QVariantList& values, int first = 1);
    void reserve(int n) { strings_.reserve(n); }

private:
    sqlite3_stmt* st_;
    std::vector<QByteArray> texts_;
    QVarLengthArray<QString, 64> strings_;  // shared copies: their UTF-16 is bound as is
};

// --- values -----------------------------------------------------------------

// The stored value as SQLite holds it: qint64, double, QString, QByteArray or
// Null.
QVariant readRaw(sqlite3_stmt* st, int column);

// The stored values of one row as read, in one buffer: a field becomes a
// QVariant only when it is asked for (rows are fetched a page at a time).
class StoredRow {
public:
    void read(sqlite3_stmt* st, int first, int count);
    // A row of `width` fields of which only fields[k] are read, from
    // column first + k; the others are absent (has() is false).
    void read(sqlite3_stmt* st, int first, const std::vector<int>& fields, int width);
    int size() const { return int(cells_.size()); }
    bool has(int i) const { return cells_[size_t(i)].type != kAbsent; }
    QVariant at(int i) const;  // as readRaw gives it
    int storageClass(int i) const { return cells_[size_t(i)].type; }
    QString textAt(int i) const;  // a SQLITE_TEXT cell
    // A SQLITE_TEXT cell's UTF-8 bytes (`size` of them), a SQLITE_INTEGER cell's value.
    const char* bytesAt(int i, int* size) const {
        *size = cells_[size_t(i)].length;
        return bytes_.constData() + cells_[size_t(i)].offset;
    }
    qint64 integerAt(int i) const { return cells_[size_t(i)].integer; }
    void textInto(int i, QString& into) const;
    QVector<QVariant> all() const;

private:
    static constexpr int kAbsent = 0;  // no storage class of SQLite's
    void copyBytes(const void* const* data);
    struct Cell {
        int type;  // SQLite's storage class, or kAbsent
        int length;
        union {
            qint64 integer;
            double real;
            qint64 offset;
        };
    };
    std::vector<Cell> cells_;
    QByteArray bytes_;  // texts and blobs
};
// What callers see for a stored value of a field of this type.
QVariant typedValue(const QVariant& raw, FieldType type);
// The stored form of a value written into field f; throws TypeConversion,
// NumericOverflow or FieldTooSmall as the engine did on assignment.
QVariant storageValue(const QVariant& value, const FieldDef& f);
// The Required and AllowZeroLength rules over a value as stored.
void checkFieldRules(const FieldDef& f, const QVariant& stored);
QString isoDateTime(const QDate& date, const QTime& time);
bool parseIsoDateTime(QStringView text, QDate* date, QTime* time);
// Whether stored bytes are a date in the form isoDateTime writes
// ("yyyy-MM-ddThh:mm:ss") that parseIsoDateTime accepts, without making one.
bool isStoredDateTime(const char* bytes, int size);

// --- types ------------------------------------------------------------------

bool isText(FieldType t);
int fixedSize(FieldType t);
QString declaredType(const FieldDef& f);
FieldDef fieldFromDeclared(const QString& name, const QString& declared);
// Without `sizeCheck` a Text field's size is left to the writers (see
// SizeChecks.h).
QString columnSql(const FieldDef& f, bool sizeCheck = true);
// Names of the fields that carry a "<rule>:<field>" constraint in `createSql`
// ("required", "nozerolength").
QStringList markers(const QString& createSql, const QString& rule);
// Whether a table made by `createSql` has the engine check its Text fields'
// sizes: when one carries the constraint, or none is a Text field.
bool checksSizes(const QString& createSql, const QVector<FieldDef>& fields);

// --- statement shapes ---------------------------------------------------------

// A SELECT that reads one table and can be written back by rowid.
struct SelectShape {
    bool simple = false;
    QString selectList;  // text between SELECT and FROM
    QString fromItem;    // the table with its alias, as written
    QString table;       // the table's name, unquoted
    QString rest;        // WHERE / ORDER BY / LIMIT, as written
    bool star = false;   // select list is "*"
    bool orderBy = false;
    int limitAt = -1;  // offset of a top-level LIMIT in `rest`
    // When `rest` ends in ORDER BY one bare column (ascending, no LIMIT): the
    // column, and where that ORDER BY starts in `rest`.
    QString orderColumn;
    int orderAt = -1;
};
SelectShape analyseSelect(const QString& sql);
bool looksLikeSql(const QString& source);

// --- the connection ---------------------------------------------------------

// What changes the data as this connection sees it: rows changed through
// it, and rollbacks (which change rows without counting).
struct Generation {
    qint64 changes = -1;
    quint64 local = 0;
    bool operator==(const Generation& o) const { return changes == o.changes && local == o.local; }
    bool operator!=(const Generation& o) const { return !(*this == o); }
};

class RecordsetHook {
public:
    virtual ~RecordsetHook() = default;
    virtual void databaseClosing() = 0;
};

// A statement kept outside the cache (PreparedQuery): told before the
// database moves to another connection or closes, so that none stays on a
// connection the database no longer uses (a half-read one would keep its
// read open there, and an attached file could not be detached).
class StatementHook {
public:
    virtual ~StatementHook() = default;
    virtual void connectionChanging() = 0;
};

// The statements prepared while one is alive belong to `core`. On a
// connection shared by a Transaction over several files, each database's
// statements may use only its own tables (and temporary ones): a name that
// two files share would otherwise reach the first file that holds it.
class PreparingFor {
public:
    explicit PreparingFor(const Core* core);
    ~PreparingFor();
    PreparingFor(const PreparingFor&) = delete;
    PreparingFor& operator=(const PreparingFor&) = delete;

private:
    const Core* previous_;
};
// The database whose statements are being prepared now, if any.
const Core* preparingNow();
// The commit count in the header of the file attached as `schema` ("main"
// for the connection's own), read through the engine's descriptor.
std::optional<quint32> headerCommitCount(sqlite3* db, const QString& schema);
// Throws the reason when the last refusal of a statement was ours.
void throwIfRefused(int rc);

struct Core {
    sqlite3* db = nullptr;
    // Inside a Transaction over several databases a joined database works on
    // the host's connection, where its file is attached as `schema`; its own
    // connection waits in `ownDb`.
    QString schema;
    sqlite3* ownDb = nullptr;
    Core* host = nullptr;
    std::set<Core*> guests;  // on a host: the databases joined to it now
    // While joined (or hosting): the lower-case names of this file's tables,
    // read when the guard began (joined layouts cannot change inside it).
    std::set<QString> unionTables;
    QString path;
    QString canonicalPath;  // found at the first guard that needs it
    bool readOnly = false;
    QStringList linkedTables;  // an Access file's tables that live in other files
    int depth = 0;              // beginTrans nesting
    // The commit count last read inside a read transaction, with the
    // connection and the pager's data version it was read at.
    struct SeenCount {
        sqlite3* db = nullptr;
        unsigned version = 0;
        quint32 count = 0;
    } seenCount;
    bool rollbackOnly = false;  // an inner rollback happened
    quint64 local = 0;          // bumped on rollback
    quint64 schemaLocal = 0;    // bumped by our own schema changes
    StatementCache cache{128};
    // While joined: the statements of the own connection, kept for when the
    // database goes back to it (a save joins the same files every time).
    StatementCache parked{128};
    std::set<RecordsetHook*> recordsets;
    std::set<StatementHook*> statements;
    void dropStatements() {
        for (StatementHook* s : std::set<StatementHook*>(statements)) s->connectionChanging();
    }

    int defsVersion = -1;
    // What a table-type recordset and its writes build from a table's
    // layout, made once per layout: a save opens the same tables every time.
    struct TableShape {
        QVector<FieldDef> fields;
        QStringList columns;
        QVector<int> ordinals;  // 0..n-1
        QHash<QString, int> exactNames, lowerNames;  // the first field of a name answers
        QString name, quotedTable;
        QString selectRow;  // "rowid, " and every column, quoted
        std::unordered_map<QString, QString> physicalIndex;  // by index name: its name in the file
        std::map<QByteArray, QString> writes;                 // INSERT/UPDATE texts by written columns
    };
    struct KnownTable {
        TableDef def;
        std::shared_ptr<TableShape> shape;  // built when first asked
    };
    std::unordered_map<QString, KnownTable> defs;  // by lower-case name
    // The same, by the name as asked: a save asks for the same few tables
    // under the same spelling many times. Goes with `defs`.
    std::unordered_map<QString, KnownTable*> asAsked;
    KnownTable* knownAsAsked(const QString& name) {
        if (auto it = asAsked.find(name); it != asAsked.end()) return it->second;
        auto it = defs.find(name.toLower());
        if (it == defs.end()) return nullptr;
        if (asAsked.size() >= 256) asAsked.clear();
        asAsked.emplace(name, &it->second);
        return &it->second;
    }

    // On a host: the files attached to its connection, joined to the guard
    // running now or kept for the next one. A save joins the same files every
    // time; attaching them anew would read their layouts and prepare their
    // statements again. A kept file holds no lock: nothing of this
    // connection reads it outside a guard.
    struct Attachment {
        Core* guest = nullptr;  // null once that database closed: detached at the next chance
        QString alias;
        std::set<QString> tables;  // lower-case, as unionTables
        int version = -1;          // the schema version `tables` were read at
        QString lockTable;         // a table of it, for taking its write lock alone
        bool journalChecked = false;  // its journal mode set here (Transaction::start)
    };
    std::vector<Attachment> attached;
    int tablesVersion = -1;  // on a host with files attached: what unionTables were read at
    QString lockTable;
    StatementCache locks{32};  // on a host: statements that name attached files themselves
    // On a guest: the host whose connection keeps its file attached, and the
    // statements prepared there for it, kept between guards.
    Core* attachedTo = nullptr;
    StatementCache onHost{128};
    // Statements the recordsets left, for the next ones (on both connections).
    StatementPool pool;
    // Drops what this database prepared on a host's connection (the file
    // leaves it, or a layout changed what a name resolves to).
    void dropHostStatements() {
        if (host) {
            cache.clear();  // joined now: those are the ones in use
            pool.keepOnly(ownDb);
        } else {
            onHost.clear();
            pool.keepOnly(db);
        }
    }

    void requireOpen() const;
    // "sqlite_master" of this database on the connection in use.
    QString master() const;
    // The schema name for pragmas: "main", or the attachment.
    QString schemaName() const { return schema.isEmpty() ? QStringLiteral("main") : schema; }
    Generation generation() const { return {sqlite3_total_changes64(db), local}; }
    qint64 dataVersion();
    int schemaVersion();
    enum class Pragma { DataVersion, SchemaVersion };
    struct PragmaTexts {
        QString schema, dataVersion, schemaVersion;
    } pragmaTexts;
    const QString& pragmaText(Pragma which);
    // Throws when the engine ended our transaction on its own (after a
    // failure it could not undo by statement), so that nothing more is
    // written outside it.
    void checkTransaction() const;

    StatementCache::Lease prepare(const QString& sql) {
        PreparingFor mine(this);
        return cache.get(db, sql);
    }
    int exec(const QString& sql, const QVariantList& params = {});
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    QVariantList firstRow(const QString& sql, const QVariantList& params = {});

    QString actualTableName(const QString& name);  // empty when absent
    const TableDef& tableDef(const QString& name) { return knownTable(name).def; }
    const std::shared_ptr<TableShape>& tableShape(const QString& name);
    KnownTable& knownTable(const QString& name);
    // True when a layout of `name` was read at the schema version the file
    // has now (it is there); false says nothing.
    bool knowsTable(const QString& name);
    // After a rollback the schema version can come back to a number that
    // cached definitions were read at.
    void forgetSchema() {
        defs.clear();
        asAsked.clear();
        defsVersion = -1;
    }
};

// The outermost COMMIT on the connection in use: the commit points for
// crash tests around it, and on failure the engine's own message, read
// before the rollback, thrown once everything is undone.
void commitOutermost(Core& c);
void commitPoint(testing::CommitPoint point);
// Makes the next commit on `db` fail when a test asked for it.
bool armCommitFailure(sqlite3* db);
// A joined database goes back to its own connection (end of a Transaction
// over several databases, or close() inside one). `committed`: the union's
// write was committed, so the table layouts read while joined still hold
// (a rollback can bring back a schema version they were read at).
void leaveHost(Core& c, bool committed = false);
// The write transaction of a connection: the write lock of its own file and
// of the files joined to it now, never of files only kept attached.
void beginWrite(Core& c);
// A database closing takes its file off the host that keeps it attached;
// a host closing lets go of every file attached to it.
void detachFromHost(Core& guest);
void dropAttachments(Core& host);
// Whether a statement's failure on `db` can only be about its own file: no
// other file is attached, or those attached are only kept for later guards.
bool aloneOnConnection(sqlite3* db);

// A write made of several statements: its own transaction, or a savepoint
// inside the caller's. Undone unless commit() is reached.
class WriteScope {
public:
    explicit WriteScope(Core& core);
    ~WriteScope();
    WriteScope(const WriteScope&) = delete;
    WriteScope& operator=(const WriteScope&) = delete;
    void commit();

private:
    Core& core_;
    bool savepoint_ = false;
    bool done_ = false;
};

}  // namespace bv::db::detail

namespace bv::db {
struct Database::Impl : detail::Core {};
}  // namespace bv::db

namespace bv::db::testing {
// Makes the next table rebuild fail after the given step (1: rows copied,
// 2: old table dropped, 3: new table renamed), as a crash or a lock would.
// 0 switches it off.
void failRebuildAfterStep(int step);
}  // namespace bv::db::testing
