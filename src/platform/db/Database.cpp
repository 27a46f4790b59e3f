// Databases: opening, statements, transactions, table definitions and their
// changes.

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>

#include "platform/db/AccessStream.h"
#include "platform/db/DbInternal.h"
#include "platform/db/ScratchFiles.h"
#include "platform/db/SizeChecks.h"

namespace bv::db {

using namespace detail;

namespace {

int gFailRebuildStep = 0;

// For fixed statements without parameters. The engine's message copy is released before raise
// throws, so that no path leaks it; freeing null does nothing.
void execRaw(sqlite3* db, const char* sql) {
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    sqlite3_free(err);
    if (rc != SQLITE_OK) raise(db, rc);
}

// SQLite index names are unique per database, not per table, so the table's name goes in front.
// Index "byName" of table "Clients" is stored as "Clients.byName", and a primary one named "PK" as
// "Clients!PK"; knownTable takes the prefix off again and reads the separator as the primary flag.
QString physicalIndexName(const QString& table, const IndexDef& idx) {
    return table + (idx.primary ? QLatin1Char('!') : QLatin1Char('.')) + idx.name;
}

// The name comes back already quoted, so it goes into SQL as it is. rebuild recognises these
// triggers by the ":counter" ending.
QString counterTrigger(const QString& table, const QString& field) {
    return quoted(table + QLatin1Char('.') + field + QLatin1String(":counter"));
}

// A counter left Null takes the highest value in the table plus one: after 1, 2 and 7 comes 8. In
// an empty table max sees the Null of the new row alone, coalesce makes it 0 and the row gets 1. A
// value given by the insert is kept, and the number of a deleted last row can come back.
QString createCounterTriggerSql(const QString& table, const QString& field) {
    const QString t = quoted(table), f = quoted(field);
    return QStringLiteral(
               "CREATE TRIGGER %1 AFTER INSERT ON %2 FOR EACH ROW WHEN NEW.%3 IS NULL BEGIN "
               "UPDATE %2 SET %3 = (SELECT coalesce(max(%3), 0) + 1 FROM %2) WHERE rowid = NEW.rowid; END")
        .arg(counterTrigger(table, field), t, f);
}

// A primary index is an ordinary UNIQUE index told apart by its name. The order of idx.fields is
// the column order of the index.
QString createIndexSql(const QString& table, const IndexDef& idx) {
    QStringList cols;
    for (const QString& f : idx.fields) cols << quoted(f);
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(idx.primary || idx.unique ? QStringLiteral("UNIQUE ") : QString(),
             quoted(physicalIndexName(table, idx)), quoted(table), cols.join(QStringLiteral(", ")));
}

// Any position outside the list, -1 included, appends. All ordinals are then renumbered, so they
// equal the list positions: inserting at 1 into A, B gives A, new, B with 0, 1, 2.
void insertAt(QVector<FieldDef>& fields, FieldDef f, int pos) {
    if (pos < 0 || pos >= fields.size())
        fields.append(f);
    else
        fields.insert(pos, f);
    for (int i = 0; i < fields.size(); ++i) fields[i].ordinalPosition = i;
}

}  // namespace

// Field rules that the column list of the engine does not show are kept as constraint names in the
// CREATE TABLE text, and are read back here by searching that text. With the rule "required", the
// constraint "required:City" yields City.
QStringList detail::markers(const QString& createSql, const QString& rule) {
    // Names of the fields that carry a "<rule>:<field>" constraint.
    QStringList out;
    const QString key = QLatin1Char('"') + rule + QLatin1Char(':');
    int at = 0;
    while ((at = createSql.indexOf(key, at, Qt::CaseInsensitive)) >= 0) {
        int i = at + int(key.size());
        QString name;
        while (i < createSql.size()) {
            if (createSql[i] == QLatin1Char('"')) {
                // Inside a quoted SQL name a doubled quote stands for one quote, so a""b is read
                // as a"b; a single quote ends the name.
                if (i + 1 < createSql.size() && createSql[i + 1] == QLatin1Char('"')) {
                    name += QLatin1Char('"');
                    i += 2;
                    continue;
                }
                break;
            }
            name += createSql[i++];
        }
        out << name;
        // The search goes on from where the name ended, which is past the key just found, so each
        // round advances.
        at = i;
    }
    return out;
}

namespace testing {
// Arms one failure inside rebuild: after step 1 the copy is filled, after 2 the old table is
// dropped, after 3 the copy has its name. It disarms itself when it fires, and 0 matches no step.
void failRebuildAfterStep(int step) {
    gFailRebuildStep = step;
}
}  // namespace testing

// --- TableDef ---------------------------------------------------------------

int TableDef::fieldIndex(const QString& n) const {
    // Qt folds case for all letters, whereas SQLite's NOCASE folds A to Z alone; a name with
    // accents is therefore found here in either case.
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(n, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// The pointer leads into this definition's own list: it dies with the TableDef or when the list
// changes, so callers keep the definition in a local variable while they use it.
const FieldDef* TableDef::field(const QString& n) const {
    const int i = fieldIndex(n);
    return i < 0 ? nullptr : &fields[i];
}

// As with field, the pointer holds only while this definition lives unchanged; null when no index
// has that name.
const IndexDef* TableDef::index(const QString& n) const {
    for (const IndexDef& i : indexes)
        if (i.name.compare(n, Qt::CaseInsensitive) == 0) return &i;
    return nullptr;
}

// --- Core -------------------------------------------------------------------

namespace detail {

void Core::requireOpen() const {
    if (!db) throw DbError(DbErrorCode::Generic, QStringLiteral("La base de datos está cerrada."));
}

// With a schema name set, the catalogue has to be qualified, or the engine would look in the main
// database instead of the attached one.
QString Core::master() const {
    return schema.isEmpty() ? QStringLiteral("sqlite_master")
                            : quoted(schema) + QStringLiteral(".sqlite_master");
}

const QString& Core::pragmaText(Pragma which) {
    // Asked at every look-up of a layout: made once per schema name.
    PragmaTexts& t = pragmaTexts;
    // The test for an empty text covers the first call, when the remembered schema and the current
    // one are both empty and would look up to date.
    if (t.schema != schema || t.dataVersion.isEmpty()) {
        t.schema = schema;
        t.dataVersion = schema.isEmpty() ? QStringLiteral("PRAGMA data_version")
                                         : QStringLiteral("PRAGMA %1.data_version").arg(quoted(schema));
        t.schemaVersion = schema.isEmpty() ? QStringLiteral("PRAGMA schema_version")
                                           : QStringLiteral("PRAGMA %1.schema_version").arg(quoted(schema));
    }
    return which == Pragma::DataVersion ? t.dataVersion : t.schemaVersion;
}

// The number moves when another connection commits a change to the file; changes made through this
// same connection leave it as it is.
qint64 Core::dataVersion() {
    auto st = prepare(pragmaText(Pragma::DataVersion));
    st->step();
    return sqlite3_column_int64(st.get(), 0);
}

// SQLite raises this number with each change of the schema, whichever connection makes it. The
// cached layouts are valid for as long as it stays the same.
int Core::schemaVersion() {
    auto st = prepare(pragmaText(Pragma::SchemaVersion));
    st->step();
    return sqlite3_column_int(st.get(), 0);
}

// Some errors, a full disk for one, make SQLite roll the whole transaction back by itself. The
// depth still counts it then while the engine is back in autocommit, and further statements would
// each be committed alone; they are refused until the caller rolls back.
void Core::checkTransaction() const {
    if (depth > 0 && sqlite3_get_autocommit(db))
        throw DbError(DbErrorCode::Generic,
                      QStringLiteral("La transacción se canceló por un error; deshágala antes de seguir."));
}

namespace {

// `sql` prepared (kept in the cache) and bound, for `step` to read; the
// bound texts live until it returns.
template <typename Step>
auto runBound(Core& c, const QString& sql, const QVariantList& params, Step step) {
    // The two tests come before anything is prepared, so a closed database or a transaction that
    // the engine ended gives its own message rather than an engine error.
    c.requireOpen();
    c.checkTransaction();
    auto st = c.prepare(sql);
    Binder b(st.get());
    b.bindAll(params);
    return step(st);
}

// The type of a declared column type, worked out once per text: the same
// few are read at every look-up.
FieldType declaredFieldType(const char* decl) {
    // One table per thread, so that look-ups need no lock.
    thread_local QHash<QByteArray, FieldType> known;
    // The key borrows the text of the statement for the look-up without copying it. The insert
    // below makes a copy of its own, because the borrowed text goes away with the statement.
    const QByteArray key = QByteArray::fromRawData(decl, qsizetype(std::strlen(decl)));
    if (auto it = known.constFind(key); it != known.constEnd()) return it.value();
    // The texts come from files and could be of any number; emptying the table at 256 bounds its
    // memory, and the types still in use are simply worked out again.
    if (known.size() >= 256) known.clear();
    const FieldType type = fieldFromDeclared(QString(), QString::fromUtf8(decl)).type;
    known.insert(QByteArray(decl), type);
    return type;
}

// A column taken straight from a table has a declared type and its value is converted to the field
// type. An expression such as count(*) has none, and its value stays as the engine gave it.
QVariant typedColumn(sqlite3_stmt* st, int column) {
    const QVariant raw = readRaw(st, column);
    if (const char* decl = sqlite3_column_decltype(st, column)) return typedValue(raw, declaredFieldType(decl));
    return raw;
}

}  // namespace

// All rows are stepped through, since a statement does its whole work only when run to the end.
// sqlite3_changes still holds the count of an earlier write after a statement that only reads,
// hence the 0 for those.
int Core::exec(const QString& sql, const QVariantList& params) {
    return runBound(*this, sql, params, [&](StatementCache::Lease& st) {
        while (st->step()) {
        }
        return sqlite3_stmt_readonly(st.get()) ? 0 : sqlite3_changes(db);
    });
}

// No row, or a statement without columns, gives an invalid QVariant, which toLongLong turns into
// 0: the EXISTS and count(*) tests in this code rely on reading it as a number.
QVariant Core::scalar(const QString& sql, const QVariantList& params) {
    return runBound(*this, sql, params, [](StatementCache::Lease& st) {
        if (!st->step() || sqlite3_column_count(st.get()) == 0) return QVariant();
        return typedColumn(st.get(), 0);
    });
}

// An empty list means that there was no row; a row found has one value per column, Nulls included.
// Rows after the first are not read.
QVariantList Core::firstRow(const QString& sql, const QVariantList& params) {
    return runBound(*this, sql, params, [](StatementCache::Lease& st) {
        QVariantList row;
        if (!st->step()) return row;
        const int n = sqlite3_column_count(st.get());
        row.reserve(n);
        for (int i = 0; i < n; ++i) row.append(typedColumn(st.get(), i));
        return row;
    });
}

// Gives the name as the table itself spells it, or an empty string when there is none. It tries
// the cached layouts, then the engine's comparison, then Qt's, from the cheapest to the dearest.
QString Core::actualTableName(const QString& name) {
    requireOpen();
    // A layout read at this schema version already knows its name.
    if (!defs.empty() && defsVersion == schemaVersion())
        if (const KnownTable* known = knownAsAsked(name); known && known->def.name == name) return name;
    // NOCASE makes "CLIENTS" find "Clients". The ordering puts an exact match first, because the
    // comparison yields 1 for it and 0 for the others.
    auto st = prepare(QStringLiteral("SELECT name FROM %1 WHERE type = 'table' AND name = ?1 COLLATE "
                                     "NOCASE ORDER BY name = ?1 DESC")
                          .arg(master()));
    Binder b(st.get());
    b.bind(1, name);
    if (st->step()) return readRaw(st.get(), 0).toString();
    // Letters outside ASCII: compare as the engine did, without regard to case.
    auto all = prepare(QStringLiteral("SELECT name FROM %1 WHERE type = 'table'").arg(master()));
    while (all->step()) {
        const QString n = readRaw(all.get(), 0).toString();
        if (n.compare(name, Qt::CaseInsensitive) == 0) return n;
    }
    return QString();
}

// The column lists and SQL pieces derived from a layout, built at the first request and kept
// beside it. The reference leads into the cache entry, which goes when the schema version changes;
// a copy of the shared pointer keeps the shape alive beyond that.
const std::shared_ptr<Core::TableShape>& Core::tableShape(const QString& name) {
    KnownTable& known = knownTable(name);
    if (known.shape) return known.shape;
    auto shape = std::make_shared<TableShape>();
    const TableDef& def = known.def;
    shape->fields = def.fields;
    const int n = int(def.fields.size());
    shape->ordinals.resize(n);
    QStringList quotedColumns;
    for (int i = 0; i < n; ++i) {
        shape->columns << def.fields[i].name;
        shape->ordinals[i] = i;
        quotedColumns << quoted(def.fields[i].name);
    }
    // Inserting from last to first lets the earlier field win when two names fold to the same
    // lower-case text, since a later insert replaces the one before.
    for (int i = n - 1; i >= 0; --i) {
        shape->exactNames.insert(def.fields[i].name, i);
        shape->lowerNames.insert(def.fields[i].name.toLower(), i);
    }
    shape->name = def.name;
    shape->quotedTable = quoted(def.name);
    // The rowid comes first, so field i of the table is column i + 1 of a query built from this
    // text.
    shape->selectRow = QStringLiteral("rowid, ") + quotedColumns.join(QStringLiteral(", "));
    known.shape = std::move(shape);
    return known.shape;
}

// Asks the cache alone: false means that the layout has not been read at this schema version, not
// that the table does not exist. hasTable then goes on to list the tables.
bool Core::knowsTable(const QString& name) {
    requireOpen();
    return !defs.empty() && defsVersion == schemaVersion() && knownAsAsked(name);
}

// Returns the cached layout of a table, reading it at the first request; throws ItemNotFound for
// an unknown name. The reference stays good until a call sees another schema version and empties
// the cache, so code that changes the layout works on a copy.
Core::KnownTable& Core::knownTable(const QString& name) {
    requireOpen();
    const int version = schemaVersion();
    // Any change of schema drops all layouts, not just the altered table's: the version number
    // does not tell which table changed. Both maps are emptied together.
    if (version != defsVersion) {
        defs.clear();
        asAsked.clear();
        defsVersion = version;
    }
    if (KnownTable* known = knownAsAsked(name)) return *known;
    const QString key = name.toLower();

    const QString actual = actualTableName(name);
    if (actual.isEmpty()) fail(DbErrorCode::ItemNotFound, name);
    TableDef def;
    def.name = actual;
    QString createSql;
    {
        auto st =
            prepare(QStringLiteral("SELECT sql FROM %1 WHERE type = 'table' AND name = ?").arg(master()));
        Binder b(st.get());
        b.bind(1, actual);
        if (st->step()) createSql = readRaw(st.get(), 0).toString();
    }
    // The column query below yields names and types alone; whether a field is required or refuses
    // empty text is known from the constraint names in the CREATE text.
    const QStringList required = markers(createSql, QStringLiteral("required"));
    const QStringList noZero = markers(createSql, QStringLiteral("nozerolength"));
    {
        auto st = prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?, ?) ORDER BY cid"));
        Binder b(st.get());
        b.bind(1, actual);
        b.bind(2, schemaName());
        while (st->step()) {
            FieldDef f = fieldFromDeclared(readRaw(st.get(), 0).toString(), readRaw(st.get(), 1).toString());
            // The count before appending is the position from 0, which follows the engine's own
            // column order through ORDER BY cid.
            f.ordinalPosition = def.fields.size();
            f.required = required.contains(f.name, Qt::CaseInsensitive);
            // Applies to text fields: one without the marker accepts empty text, and a field of
            // another type has this false.
            f.allowZeroLength = isText(f.type) && !noZero.contains(f.name, Qt::CaseInsensitive);
            def.fields.append(f);
        }
    }
    {
        // A partial index, which an index definition cannot state, is not
        // listed, as one on an expression is not; a rebuild keeps both.
        auto st = prepare(QStringLiteral("SELECT m.name, l.\"unique\" FROM %1 m JOIN "
                                         "pragma_index_list(?1, ?2) l ON l.name = m.name "
                                         "WHERE m.type = 'index' AND m.tbl_name = ?1 AND NOT l.partial "
                                         "ORDER BY m.rowid")
                              .arg(master()));
        Binder b(st.get());
        b.bind(1, actual);
        b.bind(2, schemaName());
        std::vector<std::pair<QString, bool>> found;
        while (st->step())
            found.emplace_back(readRaw(st.get(), 0).toString(), sqlite3_column_int(st.get(), 1) != 0);
        // The names are gathered and this statement is reset before the loop below runs a further
        // query for each index.
        st->reset();
        for (const auto& [physical, unique] : found) {
            IndexDef idx;
            idx.unique = unique;
            // For table "Clients", "Clients.byName" becomes "byName" and "Clients!PK" becomes the
            // primary "PK". An index named otherwise keeps its whole name, which is why dropIndex
            // and renameTable first look whether the prefixed name exists.
            if (physical.startsWith(actual + QLatin1Char('.'), Qt::CaseInsensitive)) {
                idx.name = physical.mid(actual.size() + 1);
            } else if (physical.startsWith(actual + QLatin1Char('!'), Qt::CaseInsensitive)) {
                idx.name = physical.mid(actual.size() + 1);
                idx.primary = true;
            } else {
                idx.name = physical;
            }
            auto cols = prepare(QStringLiteral("SELECT name FROM pragma_index_info(?, ?) ORDER BY seqno"));
            Binder cb(cols.get());
            cb.bind(1, physical);
            cb.bind(2, schemaName());
            bool expression = false;
            while (cols->step()) {
                const QVariant n = readRaw(cols.get(), 0);
                // The engine gives a Null name for a column that is an expression. An IndexDef
                // holds field names, so such an index is left off the list.
                if (!n.isValid()) expression = true;
                idx.fields << n.toString();
            }
            if (!expression && !idx.fields.isEmpty()) def.indexes.append(idx);
        }
    }
    // Stored under the lower-case name, with the shape left null until tableShape asks for it.
    return defs.emplace(key, KnownTable{def, nullptr}).first->second;
}

// --- WriteScope ---------------------------------------------------------------

WriteScope::WriteScope(Core& core) : core_(core) {
    core.requireOpen();
    core.checkTransaction();
    // Without a transaction the scope opens its own. Inside one it sets a savepoint, so a layout
    // change that fails takes back its own work and leaves the caller's earlier changes in place.
    // Scopes may nest under the one name, since SQLite uses the latest savepoint that bears it.
    if (sqlite3_get_autocommit(core.db)) {
        beginWrite(core);
    } else {
        execRaw(core.db, "SAVEPOINT bv_scope");
        savepoint_ = true;
    }
}

// The scope counts as done only after the engine accepted the statement; when COMMIT throws, the
// destructor still rolls back.
void WriteScope::commit() {
    execRaw(core_.db, savepoint_ ? "RELEASE bv_scope" : "COMMIT");
    done_ = true;
}

// Undoes what was not committed. It runs while an exception may be on its way, so the results are
// ignored instead of thrown.
WriteScope::~WriteScope() {
    if (done_) return;
    if (savepoint_) {
        // ROLLBACK TO undoes the changes but leaves the savepoint open; the RELEASE after it
        // closes it.
        sqlite3_exec(core_.db, "ROLLBACK TO bv_scope", nullptr, nullptr, nullptr);
        sqlite3_exec(core_.db, "RELEASE bv_scope", nullptr, nullptr, nullptr);
    } else if (!sqlite3_get_autocommit(core_.db)) {
        sqlite3_exec(core_.db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    // A rollback also turns the schema version back, and a later change can reach the same number
    // with another layout. Comparing versions would not notice that, so what was remembered within
    // the scope has to be dropped explicitly.
    ++core_.local;
    ++core_.schemaLocal;
    core_.forgetSchema();
}

}  // namespace detail

// --- Database ---------------------------------------------------------------

Database::Database() : d(std::make_unique<Impl>()) {}

// close does nothing on a database already closed, so an explicit close beforehand is fine.
Database::~Database() {
    close();
}

namespace {

// Shared by all databases of the process and guarded by the mutex, for reading as well.
QMutex gScratchMutex;
QSet<QString> gScratch;

// Relative and absolute spellings of a path give the same key. Symbolic links are not resolved: a
// file marked through a link is not found by its real path.
QString scratchKey(const QString& path) {
    return QFileInfo(path).absoluteFilePath();
}

}  // namespace

// The mark is looked at when a connection is opened, so it has to be set before; setting it later
// leaves open connections as they are.
void markScratchFile(const QString& path, bool scratch) {
    const QMutexLocker lock(&gScratchMutex);
    if (scratch)
        gScratch.insert(scratchKey(path));
    else
        gScratch.remove(scratchKey(path));
}

bool isScratchFile(const QString& path) {
    const QMutexLocker lock(&gScratchMutex);
    return !gScratch.isEmpty() && gScratch.contains(scratchKey(path));
}

namespace {

// No memory statistics are read, and keeping them takes a global lock at
// every allocation of every connection.
void configureLibrary() {
    // The static makes this run once even when several threads open at the same time.
    // sqlite3_config takes effect only before the library is initialised, which is why
    // openConnection calls this ahead of its first sqlite3 call.
    static const bool done = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)done;
}

// The first bytes of the file, read through the connection's descriptor:
// closing a descriptor of our own would drop every lock this process holds
// on the file (POSIX), its other connections' read and write locks among
// them. Nullopt when it cannot be read.
std::optional<QByteArray> headOf(sqlite3* db) {
    sqlite3_file* file = nullptr;
    sqlite3_int64 size = 0;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods ||
        file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        return std::nullopt;
    // At most 32 bytes, and fewer for a shorter file: asking xRead for more than there is would
    // come back as a short-read error. An empty file gives an empty array, not nullopt.
    QByteArray head(int(std::min<sqlite3_int64>(size, 32)), '\0');
    if (!head.isEmpty() && file->pMethods->xRead(file, head.data(), int(head.size()), 0) != SQLITE_OK)
        return std::nullopt;
    return head;
}

bool hasSqliteHeader(const QByteArray& head);

// row_fingerprint(v1, v2, ...): a 64-bit hash of the values and their kinds,
// equal for equal values on any connection, so that a row read again can be
// told from the row as it was without keeping it whole.
quint64 mix(quint64 h, quint64 v) {
    // Each step takes in the hash so far, so the order of the values counts: (1, 2) and (2, 1) are
    // mixed differently.
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h *= 0xbf58476d1ce4e5b9ULL;
    return h ^ (h >> 31);
}

// Registered as an SQL function for any number of arguments. The count and the kind of each value
// are mixed in as well as the value, so that the integer 1, the real 1.0 and the text '1' enter
// differently; a Null enters by its kind alone.
void rowFingerprint(sqlite3_context* context, int argc, sqlite3_value** argv) {
    quint64 h = 0x84222325cbf29ce4ULL ^ quint64(argc);
    for (int i = 0; i < argc; ++i) {
        const int type = sqlite3_value_type(argv[i]);
        h = mix(h, quint64(type));
        if (type == SQLITE_INTEGER) {
            h = mix(h, quint64(sqlite3_value_int64(argv[i])));
        } else if (type == SQLITE_FLOAT) {
            const double d = sqlite3_value_double(argv[i]);
            quint64 bits = 0;
            // The bits are copied rather than the number converted, so that fractions count too.
            std::memcpy(&bits, &d, sizeof bits);
            h = mix(h, bits);
        } else if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
            // A text's bytes as stored: sqlite3_value_text would copy each
            // text read from a page to end it with a zero.
            const void* data = sqlite3_value_blob(argv[i]);
            const auto* bytes = static_cast<const unsigned char*>(data);
            const int n = sqlite3_value_bytes(argv[i]);
            // The length goes in before the bytes because the last word is padded with zeros:
            // without it, a text and the same text followed by a zero byte would give the same
            // words. Ten bytes make two words, eight bytes and then two with six zeros. For a
            // length of 0 the pointer may be null, and the loop does not touch it.
            h = mix(h, quint64(n));
            for (int k = 0; k < n; k += 8) {
                quint64 w = 0;
                std::memcpy(&w, bytes + k, size_t(std::min(8, n - k)));
                h = mix(h, w);
            }
        }
    }
    sqlite3_result_int64(context, sqlite3_int64(h));
}

// With `head`, the file's first bytes are read into it first, and a file
// that does not start as a database is closed again: nullptr.
sqlite3* openConnection(const QString& path, int flags, bool readOnly, QByteArray* head = nullptr) {
    // Sets the connection up in a fixed order: library options, open, header test, waiting time,
    // first read, functions, journal. The connection is opened without the engine's mutex, so two
    // threads must not use it at the same time.
    configureLibrary();
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still hand back a connection that carries the message; the text is
        // copied before that connection is closed.
        const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
        sqlite3_close(db);
        // The low byte is the basic code under an extended one: 782 & 0xff is 14, SQLITE_CANTOPEN.
        // That code also covers a file that exists but may not be opened, so the existence is
        // asked separately.
        if ((rc & 0xff) == SQLITE_CANTOPEN && !QFileInfo::exists(path))
            throw DbError(DbErrorCode::FileNotFound, messageFor(DbErrorCode::FileNotFound, path), rc);
        throw DbError(DbErrorCode::Generic, QStringLiteral("No se puede abrir '%1': %2").arg(path, msg), rc);
    }
    if (head) {
        // Unreadable, SQLite reports it below.
        *head = headOf(db).value_or(QByteArray("SQLite format 3\0", 16));
        // This comes before anything that reads the schema, so a file of another kind ends as
        // nullptr and not as an exception; open then uses the bytes in head to tell an Access file
        // from an unknown one.
        if (!hasSqliteHeader(*head)) {
            sqlite3_close(db);
            return nullptr;
        }
    }
    // From here on a failure throws, and the connection has no owner yet: it is closed here before
    // the exception goes on.
    try {
        sqlite3_extended_result_codes(db, 1);
        // Set ahead of the first read, which otherwise would fail at once when another program
        // holds the file locked.
        sqlite3_busy_timeout(db, Database::kBusyTimeoutMs);
        // Reading the schema is where a file that is not a database fails.
        // A file shorter than its header says fails here too.
        execRaw(db, "SELECT count(*) FROM sqlite_master");
        // With foreign keys enforced, the DROP TABLE in rebuild would first delete the rows of the
        // old table and so set off the actions of the keys that refer to it.
        execRaw(db, "PRAGMA foreign_keys = OFF");
        // The -1 accepts any number of arguments. The function is declared deterministic because
        // its result depends on the arguments alone.
        sqlite3_create_function_v2(db, "row_fingerprint", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   rowFingerprint, nullptr, nullptr, nullptr);
        addRunningValues(db);
        addPlainValues(db);
        registerRowChanges(db);
        // A connection that only reads cannot change the journal mode, and it commits nothing that
        // would have to be synchronised.
        if (!readOnly) {
            // A rollback journal: only then is a commit over several attached
            // files atomic. A file still in WAL that another program holds
            // open stays so until it is opened alone (no wait for that).
            sqlite3_busy_timeout(db, 0);
            sqlite3_exec(db, QByteArray("PRAGMA journal_mode = ").append(journalMode()).constData(), nullptr,
                         nullptr, nullptr);
            sqlite3_busy_timeout(db, Database::kBusyTimeoutMs);
            execRaw(db, isScratchFile(path) ? "PRAGMA synchronous = OFF" : "PRAGMA synchronous = FULL");
        }
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    return db;
}

// The sixteenth byte is the zero that ends the text, so the length is stated. Data shorter than
// that does not match.
bool hasSqliteHeader(const QByteArray& head) {
    return head.startsWith(QByteArray("SQLite format 3\0", 16));
}

// Values as the insert binds them: texts cut to their field (only a damaged
// file holds longer ones).
QVariantList fitted(const QVector<FieldDef>& fields, const QVariantList& row) {
    QVariantList out = row;
    for (int i = 0; i < fields.size() && i < out.size(); ++i)
        if (fields[i].type == FieldType::Text && out[i].typeId() == QMetaType::QString)
            out[i] = out[i].toString().left(fields[i].size);
    return out;
}

}  // namespace

// Checks from cheap to dear: the path, the faults already noted for it, then the file itself.
// Throws FileNotFound for a missing path or a folder, and NotADatabase when the first bytes belong
// to neither kind.
std::shared_ptr<Database> Database::open(const QString& path, Mode mode) {
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        throw DbError(DbErrorCode::FileNotFound, messageFor(DbErrorCode::FileNotFound, path));
    // A file found damaged before is not read again.
    if (std::optional<DbError> known = knownDamaged(path)) throw *known;
    const bool ro = mode == Mode::ReadOnly;
    const int flags = ro ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    sqlite3* db = nullptr;
    QByteArray head;
    try {
        db = openConnection(path, flags, ro, &head);
    } catch (const DbError& e) {
        // Only a lock is worth a second try. It is raised after the header test has passed, so the
        // retry leaves that test out and cannot come back as nullptr.
        if (e.code() != DbErrorCode::Locked) throw;
        // Another program is half-way through a commit that outlasted the
        // busy time-out: one more try after a short pause.
        QThread::msleep(300);
        db = openConnection(path, flags, ro);
    }
    if (!db) {
        // A null connection without an exception means that the header test refused the file.
        if (hasAccessHeader(head)) return openAccess(path);
        const DbError error(DbErrorCode::NotADatabase, messageFor(DbErrorCode::NotADatabase, path),
                            SQLITE_NOTADB, path);
        // Noted before throwing, for the look-up of known damage at the start of a later open.
        noteDamaged(error);
        throw error;
    }
    std::shared_ptr<Database> out(new Database());
    out->d->db = db;
    out->d->path = path;
    out->d->readOnly = ro;
    return out;
}

namespace {

// The tables of an Access file into a database of ours, row by row as the
// reader's stream is parsed.
class AccessInto : public AccessSink {
public:
    // Database and list of linked names are held by reference, so both have to outlive the parse.
    // fields_ and inserts_ are indexed by the stream's table number, with one entry for each
    // definition.
    AccessInto(Database& db, QStringList& linked, const QString& path)
        : db_(db), linked_(linked), path_(path) {}
    // Whatever the engine refuses in a definition is reported as a corrupt file with the path of
    // the Access file, since the database in memory means nothing to the user.
    void table(const AccessTable& t) override {
        try {
            define(t);
        } catch (const DbError&) {
            damaged();
        }
    }
    // An empty insert text marks a table that takes no rows, such as a linked one, and its rows
    // are passed over.
    void row(int table, const QVariantList& values) override {
        try {
            if (!inserts_[table].isEmpty()) db_.executeRows(inserts_[table], fitted(fields_[table], values));
        } catch (const DbError&) {
            damaged();
        }
    }

private:
    // A table or row the engine cannot take as it is (a name, layout or
    // value only a damaged file holds).
    [[noreturn]] void damaged() const {
        throw DbError(DbErrorCode::Corrupt, messageFor(DbErrorCode::Corrupt, path_), 0, path_);
    }
    // Both lists grow before anything else, for linked tables too: the rows name their table by
    // number, and a skipped entry would send them to the wrong one.
    void define(const AccessTable& t) {
        fields_.append(t.fields);
        inserts_.append(QString());
        if (t.linked) {
            linked_.append(t.name);
            return;
        }
        TableDef def;
        def.name = t.name;
        def.fields = t.fields;
        // The fields are already in order. With -1 createTable appends each in turn instead of
        // placing it by a number from the file.
        for (FieldDef& f : def.fields) f.ordinalPosition = -1;
        db_.createTable(def);
        if (t.fields.isEmpty()) return;
        QStringList marks;
        for (int i = 0; i < t.fields.size(); ++i) marks << QStringLiteral("?");
        // No columns are named, so the values go in by position, one mark per field: three fields
        // give VALUES (?,?,?). A counter that has a value keeps it, and a Null one is numbered by
        // the trigger.
        inserts_.last() =
            QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(quoted(t.name), marks.join(QLatin1Char(',')));
    }

    Database& db_;
    QStringList& linked_;
    QString path_;
    QVector<QVector<FieldDef>> fields_;
    QStringList inserts_;
};

}  // namespace

// The path stays that of the Access file although the data live in memory, so messages name the
// file the user knows. All definitions and rows go in within one transaction.
std::shared_ptr<Database> Database::openAccess(const QString& path) {
    std::shared_ptr<Database> out(new Database());
    out->d->db =
        openConnection(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, false);
    out->d->path = path;
    // On a failure the copy in memory goes with `out`, its transaction undone.
    out->beginTrans();
    AccessInto into(*out, out->d->linkedTables, path);
    readAccessFile(path, into);
    out->commitTrans();
    // The engine refuses writes from here on, and readOnly makes the layout functions refuse
    // first. Both come after the load, which needs createTable and inserts to work.
    out->d->exec(QStringLiteral("PRAGMA query_only = ON"));
    out->d->readOnly = true;
    return out;
}

// These tables have no counterpart in the database, so tableNames does not list them; this is how
// a caller learns of them.
QStringList Database::linkedTables() const {
    return d->linkedTables;
}

// Refuses an existing file, whatever it holds. No header test is asked of openConnection, since a
// new file has no bytes yet.
std::shared_ptr<Database> Database::create(const QString& path) {
    if (QFileInfo::exists(path))
        throw DbError(DbErrorCode::Generic, QStringLiteral("El archivo '%1' ya existe.").arg(path));
    sqlite3* db = openConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, false);
    std::shared_ptr<Database> out(new Database());
    out->d->db = db;
    out->d->path = path;
    // Writes the header now, so that the file is a database from the start:
    // one commit.
    out->d->exec(QStringLiteral("BEGIN IMMEDIATE"));
    // Changing the number and setting it back puts the first page into the commit while the value
    // ends at 0, as in a new database.
    out->d->exec(QStringLiteral("PRAGMA user_version = 1"));
    out->d->exec(QStringLiteral("PRAGMA user_version = 0"));
    out->d->exec(QStringLiteral("COMMIT"));
    return out;
}

// The order matters: ties with other databases are undone while the connection still works, then
// recordsets are told, then statements go, then an open transaction is rolled back, and the
// connection is closed last. A second call returns at once.
void Database::close() {
    if (!d || !d->db) return;
    if (d->host) leaveHost(*d);
    detachFromHost(*d);
    // Databases joined to this one cannot go on without its connection.
    for (Core* g : std::set<Core*>(d->guests)) leaveHost(*g);
    dropAttachments(*d);
    // The loop runs over a copy, so a recordset may take itself off the list while it is being
    // told.
    const std::set<RecordsetHook*> open = d->recordsets;
    for (RecordsetHook* rs : open) rs->databaseClosing();
    d->recordsets.clear();
    d->dropStatements();
    // Work not committed by now is discarded, whatever the depth was.
    if (!sqlite3_get_autocommit(d->db)) sqlite3_exec(d->db, "ROLLBACK", nullptr, nullptr, nullptr);
    d->depth = 0;
    d->cache.clear();
    d->pool.clear();
    d->defs.clear();
    d->asAsked.clear();
    // Should a statement still be alive, close_v2 delays the real closing until that one is
    // finalised, where sqlite3_close would refuse.
    sqlite3_close_v2(d->db);
    d->db = nullptr;
}

bool Database::isOpen() const {
    return d->db != nullptr;
}
QString Database::path() const {
    return d->path;
}
bool Database::readOnly() const {
    return d->readOnly;
}
// True when the file was renamed, moved or deleted since it was opened, so that the connection no
// longer works on what the path names. When the engine cannot tell, the answer is false.
bool Database::movedOnDisk() const {
    d->requireOpen();
    // Joined to a write, its own connection waits aside with the file open.
    sqlite3* own = d->host && d->ownDb ? d->ownDb : d->db;
    int moved = 0;
    if (sqlite3_file_control(own, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK) return false;
    return moved != 0;
}
sqlite3* Database::handle() const {
    return d->db;
}

// Reads part of a value through the blob interface without loading all of it. The rowid has to be
// that of an existing row: a missing one throws NoCurrentRecord, while a Null value gives an empty
// array.
QByteArray Database::readBinaryPiece(const QString& table, const QString& column, qint64 rowid, qint64 offset,
                                     int length) {
    d->requireOpen();
    // Tested first so that an unknown table or column is reported by name as ItemNotFound, ahead
    // of the engine's general error.
    if (!hasField(table, column))
        throw DbError(DbErrorCode::ItemNotFound, QStringLiteral("%1.%2").arg(table, column));
    sqlite3_blob* blob = nullptr;
    const QByteArray t = table.toUtf8(), c = column.toUtf8();
    const int rc = sqlite3_blob_open(d->db, "main", t.constData(), c.constData(), rowid, 0, &blob);
    if (rc != SQLITE_OK) {
        // Copied at once, because the queries below replace the connection's message. Closing a
        // null blob handle does nothing.
        const QString msg = QString::fromUtf8(sqlite3_errmsg(d->db));
        sqlite3_blob_close(blob);
        // A Null value cannot be opened: it holds no bytes.
        if (scalar(QStringLiteral("SELECT count(*) FROM \"%1\" WHERE rowid = ? AND \"%2\" IS NULL")
                       .arg(table, column),
                   {rowid})
                .toLongLong() > 0)
            return {};
        // Not Null and yet not opened: either the row is gone, which is told apart here, or the
        // engine's own error is passed on.
        if (scalar(QStringLiteral("SELECT count(*) FROM \"%1\" WHERE rowid = ?").arg(table), {rowid})
                .toLongLong() == 0)
            throw DbError(DbErrorCode::NoCurrentRecord, QStringLiteral("No hay registro actual."));
        raiseWith(rc, msg, d->path);
    }
    const qint64 size = sqlite3_blob_bytes(blob);
    QByteArray out;
    // The piece is cut at the end of the value: with 10 bytes, offset 8 and length 5, min(5, 2)
    // gives 2. An offset at or past the end, a negative one or a length below 1 gives an empty
    // array and no error.
    if (offset >= 0 && length > 0 && offset < size) {
        out.resize(int(std::min<qint64>(length, size - offset)));
        const int r = sqlite3_blob_read(blob, out.data(), int(out.size()), int(offset));
        if (r != SQLITE_OK) {
            const QString msg = QString::fromUtf8(sqlite3_errmsg(d->db));
            sqlite3_blob_close(blob);
            raiseWith(r, msg, d->path);
        }
    }
    sqlite3_blob_close(blob);
    return out;
}

std::optional<quint32> detail::headerCommitCount(sqlite3* db, const QString& schema) {
    // Read through the engine's own descriptor: one read, no lock, and no
    // second descriptor whose close would drop the process's locks on the file.
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, schema.toUtf8().constData(), SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        !file || !file->pMethods)
        return std::nullopt;
    // Just enough bytes to reach the commit count, which ends at byte 27. A file shorter than that
    // fails the read and gives nullopt.
    unsigned char h[28];
    if (file->pMethods->xRead(file, h, int(sizeof h), 0) != SQLITE_OK) return std::nullopt;
    // Bytes 18 and 19 are 1 for a rollback-journal file; 24 to 27 the count.
    if (std::memcmp(h, "SQLite format 3", 16) != 0 || h[18] != 1 || h[19] != 1) return std::nullopt;
    // The count is stored with the high byte first: 0, 0, 1, 2 makes 256 + 2 = 258. Each byte is
    // widened before the shift so that the top one cannot run into a sign bit.
    return quint32(h[24]) << 24 | quint32(h[25]) << 16 | quint32(h[26]) << 8 | quint32(h[27]);
}

// The number changes when a transaction is committed to the file, which lets a caller see whether
// anything was written in between. Inside a transaction of ours it gives nullopt.
std::optional<quint32> Database::commitCount() const {
    d->requireOpen();
    if (d->depth > 0 || d->path.isEmpty()) return std::nullopt;
    // While this connection reads, no other can commit, and the data version
    // moves with every change it sees (at the start of each read) or makes:
    // a count read at the same version still holds, and a pass that looks
    // at it at every record reads the header once.
    unsigned version = 0;
    const bool reading = sqlite3_txn_state(d->db, "main") == SQLITE_TXN_READ &&
                         sqlite3_file_control(d->db, "main", SQLITE_FCNTL_DATA_VERSION, &version) == SQLITE_OK;
    Core::SeenCount& seen = d->seenCount;
    // The connection is compared as well as the version, because versions of different connections
    // have nothing to do with each other.
    if (reading && seen.db == d->db && seen.version == version) return seen.count;
    const std::optional<quint32> count = headerCommitCount(d->db, QStringLiteral("main"));
    // Remembered only when it was read under a read lock. Otherwise another program may commit
    // right after, and clearing seen.db makes the next call read the header again.
    if (reading && count) seen = {d->db, version, *count};
    else seen.db = nullptr;
    return count;
}

// Runs `read` over one unchanging state of the file and returns the commit count of that state.
// Within a transaction `read` already sees one state, but no count can be given for it.
std::optional<quint32> Database::readInSnapshot(const std::function<void()>& read) {
    d->requireOpen();
    if (d->depth > 0) {
        read();
        return std::nullopt;
    }
    // A statement left on a row keeps the connection's read lock, and every
    // statement run meanwhile reads that same snapshot.
    auto lock = d->prepare(QStringLiteral("SELECT count(*) FROM %1").arg(d->master()));
    // The step starts the read; the statement stays on its row until `lock` goes at the end of the
    // function, after the second count.
    lock->step();
    const std::optional<quint32> before = commitCount();
    read();
    // The count is given only when it was the same before and after. If it was unknown both times,
    // the result is nullopt as well.
    return before == commitCount() ? before : std::nullopt;
}

namespace {

// The statement's first word is `word` (any case), read without copying the
// text: most statements run at every save.
bool StartsWithWord(QStringView sql, QLatin1String word) {
    // Leading blanks are skipped, and the word has to end there or be followed by a space, so
    // CREATED does not pass for CREATE.
    qsizetype i = 0;
    while (i < sql.size() && sql[i].isSpace()) ++i;
    const QStringView rest = sql.mid(i);
    return rest.startsWith(word, Qt::CaseInsensitive) &&
           (rest.size() == word.size() || rest[word.size()] == QLatin1Char(' '));
}

}  // namespace

// Statements that change the layout also move schemaLocal, as the layout functions below do after
// their work; rows written by other statements do not.
int Database::execute(const QString& sql, const QVariantList& params) {
    const int n = d->exec(sql, params);
    if (StartsWithWord(sql, QLatin1String("CREATE")) || StartsWithWord(sql, QLatin1String("DROP")) ||
        StartsWithWord(sql, QLatin1String("ALTER")))
        ++d->schemaLocal;
    return n;
}

// A timeout of 0 makes a locked file fail at once instead of waiting. The usual wait is restored
// on both ways out; a connection has one busy handler, so this also ends a quick retry set before.
int Database::executeNoWait(const QString& sql, const QVariantList& params) {
    d->requireOpen();
    sqlite3_busy_timeout(d->db, 0);
    try {
        const int n = execute(sql, params);
        sqlite3_busy_timeout(d->db, kBusyTimeoutMs);
        return n;
    } catch (...) {
        sqlite3_busy_timeout(d->db, kBusyTimeoutMs);
        throw;
    }
}

namespace {

// SQLite passes the number of earlier tries for the same lock. With a sleep of 1 ms each,
// kBusyTimeoutMs tries last about as long as the usual timeout, but a freed lock is noticed sooner
// than with the engine's growing pauses. Returning 0 gives up and lets the statement fail as busy.
int quickRetry(void*, int tries) {
    if (tries >= Database::kBusyTimeoutMs) return 0;
    sqlite3_sleep(1);
    return 1;
}

}  // namespace

// Handler and timeout share one place in the connection: setting either removes the other, so
// switching off needs no separate removal.
void Database::setQuickRetry(bool on) {
    d->requireOpen();
    if (on)
        sqlite3_busy_handler(d->db, quickRetry, nullptr);
    else
        sqlite3_busy_timeout(d->db, kBusyTimeoutMs);
}

// For statements that change rows: it leaves out the look at the first word that execute makes, so
// a CREATE or DROP run here would leave schemaLocal unmoved.
int Database::executeRows(const QString& sql, const QVariantList& params) {
    return d->exec(sql, params);
}

QVariant Database::scalar(const QString& sql, const QVariantList& params) {
    return d->scalar(sql, params);
}

QVariantList Database::firstRow(const QString& sql, const QVariantList& params) {
    return d->firstRow(sql, params);
}

// Sends the real COMMIT. A refused commit, for instance on a lock, can leave the transaction open,
// so it is rolled back here and the caller is left without a half-ended one before the error is
// thrown.
void detail::commitOutermost(Core& c) {
    commitPoint(testing::CommitPoint::Before);
    const bool refused = armCommitFailure(c.db);
    const int rc = sqlite3_exec(c.db, "COMMIT", nullptr, nullptr, nullptr);
    // The hook armed for a simulated failure is taken off at once, or it would refuse the next
    // commit as well.
    if (refused) sqlite3_commit_hook(c.db, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // Read what the engine said before the rollback replaces it.
        const int ext = sqlite3_extended_errcode(c.db);
        const QString msg = QString::fromUtf8(sqlite3_errmsg(c.db));
        if (!sqlite3_get_autocommit(c.db)) sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
        ++c.local;
        c.forgetSchema();
        // The extended code is preferred for its detail. The path is left out when other databases
        // are joined, because the error may be in any of their files.
        raiseWith(ext ? ext : rc, msg, c.guests.empty() ? c.path : QString());
    }
    commitPoint(testing::CommitPoint::After);
}

// Only the first level begins a transaction in the engine; inner levels just count. The count goes
// up last, so a failed begin leaves it unchanged.
void Database::beginTrans() {
    d->requireOpen();
    if (d->depth == 0) {
        d->checkTransaction();
        beginWrite(*d);
        d->rollbackOnly = false;
    }
    ++d->depth;
}

// An inner commit lowers the count and writes nothing: from depth 2 it goes to 1, and the data
// reach the file with the commit that goes from 1 to 0.
void Database::commitTrans() {
    d->requireOpen();
    if (d->depth == 0)
        throw DbError(DbErrorCode::Generic,
                      QStringLiteral("Se intentó confirmar una transacción sin haberla iniciado."));
    // When joined to a host, the last level belongs to the write over several databases. Reaching
    // it here means that this database has no transaction of its own to commit.
    if (d->host && d->depth <= 1)
        throw DbError(DbErrorCode::Generic,
                      QStringLiteral("Se intentó confirmar una transacción sin haberla iniciado."));
    if (--d->depth > 0) return;
    // In autocommit already, the engine has rolled back by itself and there is nothing left to
    // commit.
    const bool ended = sqlite3_get_autocommit(d->db);
    // After an inner rollback the outer commit cannot keep a part: everything is undone and the
    // caller is told by an exception. The depth is 0 by then, so no further rollback is needed.
    if (d->rollbackOnly || ended) {
        if (!ended) sqlite3_exec(d->db, "ROLLBACK", nullptr, nullptr, nullptr);
        d->rollbackOnly = false;
        ++d->local;
        d->forgetSchema();
        throw DbError(
            DbErrorCode::Generic,
            QStringLiteral("La transacción no se confirmó: se deshizo entera porque una parte falló."));
    }
    commitOutermost(*d);
}

// Without a transaction this does nothing, unlike commitTrans, so it can be called in a clean-up
// without asking first.
void Database::rollback() {
    d->requireOpen();
    if (d->depth == 0) return;
    if (d->host && d->depth <= 1) {
        // The whole write over several databases goes back when its guard ends.
        d->rollbackOnly = true;
        return;
    }
    // An inner level has no savepoint and cannot undo just its own part; it marks the whole
    // transaction, and the outermost commitTrans then refuses.
    if (--d->depth > 0) {
        d->rollbackOnly = true;
        return;
    }
    if (!sqlite3_get_autocommit(d->db)) sqlite3_exec(d->db, "ROLLBACK", nullptr, nullptr, nullptr);
    d->rollbackOnly = false;
    // Tables may have been made or altered inside the transaction, so the remembered layouts go
    // along with the rows.
    ++d->local;
    ++d->schemaLocal;
    d->forgetSchema();
}

bool Database::inTransaction() const {
    return d->depth > 0;
}

// In LIKE an underscore matches any character; it is escaped so that the engine's own "sqlite_"
// tables are left out but one called "sqliteX" is not.
QStringList Database::tableNames() const {
    d->requireOpen();
    QStringList out;
    // A name that begins with '~' is a write in progress (an import's staging
    // table): listed by none.
    auto st = d->prepare(QStringLiteral("SELECT name FROM %1 WHERE type = 'table' AND name NOT LIKE "
                                        "'sqlite\\_%' ESCAPE '\\' AND name NOT LIKE '~%' ORDER BY rowid")
                             .arg(d->master()));
    while (st->step()) out << readRaw(st.get(), 0).toString();
    return out;
}

bool Database::hasTable(const QString& name, Qt::CaseSensitivity cs) const {
    // A layout read at this schema version answers without listing every
    // table: a save asks at each mark it writes. Names the list leaves out
    // take the long way.
    if (cs == Qt::CaseInsensitive && !name.startsWith(QLatin1Char('~')) &&
        !name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive) && d->knowsTable(name))
        return true;
    // Names that the list leaves out are not found here even when the table exists; createTable
    // and dropTable ask actualTableName instead, which sees them.
    const QStringList names = tableNames();
    for (const QString& n : names)
        if (n.compare(name, cs) == 0) return true;
    return false;
}

// The table is tested first because tableDef throws for an unknown one, whereas this function
// answers false.
bool Database::hasField(const QString& table, const QString& field, Qt::CaseSensitivity cs) const {
    if (!hasTable(table)) return false;
    for (const FieldDef& f : d->tableDef(table).fields)
        if (f.name.compare(field, cs) == 0) return true;
    return false;
}

// `secuencia` receives the name of the column's collation, a text that belongs to the engine and
// is therefore copied. An unknown table or column gives an empty string.
QString Database::collationOf(const QString& table, const QString& column) const {
    const char* secuencia = nullptr;
    if (sqlite3_table_column_metadata(d->db, "main", table.toUtf8().constData(), column.toUtf8().constData(),
                                      nullptr, &secuencia, nullptr, nullptr, nullptr) != SQLITE_OK ||
        !secuencia)
        return {};
    return QString::fromUtf8(secuencia);
}

TableDef Database::tableDef(const QString& name) const {
    return d->tableDef(name);
}

namespace {

// Called first in each layout function, ahead of any look-up. While the database is joined to a
// host its connection serves several databases, and a layout change is refused.
void requireWritable(Core& c) {
    c.requireOpen();
    if (c.readOnly) fail(DbErrorCode::ReadOnly);
    if (c.host)
        throw DbError(
            DbErrorCode::NotSupported,
            QStringLiteral("No se puede cambiar el diseño de '%1' dentro de una transacción que abarca "
                           "varias bases de datos.")
                .arg(c.path));
}

// The checks are made against `td`, so it has to be the current layout. Field names are replaced
// by the table's own spelling before they go into the SQL; an index needs a name and at least one
// field, and a table takes one primary index.
void createIndexIn(Core& c, const TableDef& td, const IndexDef& def) {
    if (def.name.isEmpty() || def.fields.isEmpty()) fail(DbErrorCode::InvalidArgument);
    if (td.index(def.name)) fail(DbErrorCode::IndexExists, def.name);
    if (def.primary)
        for (const IndexDef& i : td.indexes)
            if (i.primary)
                throw DbError(DbErrorCode::Generic,
                              QStringLiteral("La tabla '%1' ya tiene una clave principal.").arg(td.name));
    IndexDef idx = def;
    idx.fields.clear();
    for (const QString& f : def.fields) {
        const FieldDef* fd = td.field(f);
        if (!fd) fail(DbErrorCode::ItemNotFound, f);
        idx.fields << fd->name;
    }
    c.exec(createIndexSql(td.name, idx));
}

void createCounterTriggers(Core& c, const QString& table, const QVector<FieldDef>& fields) {
    for (const FieldDef& f : fields)
        if (f.type == FieldType::Counter) c.exec(createCounterTriggerSql(table, f.name));
}

// The name is compared exactly, so callers pass the one from the definition and not what the user
// typed. Empty when there is no such table.
QString createSqlOf(Core& c, const QString& table) {
    auto st =
        c.prepare(QStringLiteral("SELECT sql FROM %1 WHERE type = 'table' AND name = ?").arg(c.master()));
    Binder b(st.get());
    b.bind(1, table);
    return st->step() ? readRaw(st.get(), 0).toString() : QString();
}

// Rebuilds `td` with `fields`, filled row by row (rowids kept) from `exprs`
// over the old table, and `indexes` re-created; one transaction, so on any
// failure the table is exactly as before.
void rebuild(Core& c, const TableDef& td, const QVector<FieldDef>& fields, const QStringList& exprs,
             const QVector<IndexDef>& indexes, const std::function<void(const QString& newTable)>& check = {},
             std::optional<bool> sizeChecks = std::nullopt) {
    // `fields` and `exprs` run in parallel: expression i fills field i. The copy bears this name
    // only inside the transaction, so it is free again afterwards on success and on failure alike.
    const QString tmp = QStringLiteral("bv_rebuild");
    // A table whose sizes its writers check stays so.
    const bool sizeCheck = sizeChecks ? *sizeChecks : checksSizes(createSqlOf(c, td.name), td.fields);
    QStringList cols, names;
    for (const FieldDef& f : fields) {
        cols << columnSql(f, sizeCheck);
        names << quoted(f.name);
    }
    // Triggers other than our counters come back as they were, and so do
    // the indexes no definition lists (partial ones, on expressions).
    QStringList triggers, unlisted;
    {
        // Read before the old table is dropped, because its triggers and indexes disappear with
        // it.
        auto st = c.prepare(
            QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ?"));
        Binder b(st.get());
        b.bind(1, td.name);
        while (st->step()) {
            const QString name = readRaw(st.get(), 0).toString();
            // Counter triggers are made anew from the new fields, so one for a dropped or renamed
            // field does not come back.
            if (!name.endsWith(QLatin1String(":counter"))) triggers << readRaw(st.get(), 1).toString();
        }
    }
    {
        // These are the indexes that knownTable leaves out. A key column with cid -2 is an
        // expression; indexes that the engine made for a constraint have no SQL text and come with
        // the CREATE TABLE.
        auto st = c.prepare(QStringLiteral(
            "SELECT m.sql FROM sqlite_master m JOIN pragma_index_list(?1) l ON l.name = m.name WHERE "
            "m.type = 'index' AND m.tbl_name = ?1 AND m.sql IS NOT NULL AND (l.partial OR EXISTS (SELECT 1 "
            "FROM pragma_index_xinfo(m.name) x WHERE x.key AND x.cid = -2)) ORDER BY m.rowid"));
        Binder b(st.get());
        b.bind(1, td.name);
        while (st->step()) unlisted << readRaw(st.get(), 0).toString();
    }
    WriteScope scope(c);
    // The old table is gone while the new one is renamed: views that name it
    // must not be checked then.
    execRaw(c.db, "PRAGMA legacy_alter_table = ON");
    // Declared after the scope, so it is destroyed first: the setting is back to OFF before a
    // failed rebuild is rolled back, and equally when an exception passes.
    struct Restore {
        sqlite3* db;
        ~Restore() { sqlite3_exec(db, "PRAGMA legacy_alter_table = OFF", nullptr, nullptr, nullptr); }
    } restore{c.db};
    auto failPoint = [](int step) {
        if (gFailRebuildStep == step) {
            gFailRebuildStep = 0;
            throw DbError(DbErrorCode::Generic, QStringLiteral("Fallo simulado en el paso %1.").arg(step));
        }
    };
    c.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(tmp), cols.join(QStringLiteral(", "))));
    // Dropping B from A, B, C copies rowid, A and C. Keeping the rowids means that a row is still
    // found by the number it had before. The counter trigger does not exist yet, so copied values,
    // Nulls among them, are not renumbered.
    c.exec(QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT rowid, %3 FROM %4")
               .arg(quoted(tmp), names.join(QStringLiteral(", ")), exprs.join(QStringLiteral(", ")),
                    quoted(td.name)));
    // The check sees the filled copy while the old table is still there; if it throws, the scope
    // undoes the copy.
    if (check) check(tmp);
    failPoint(1);
    // The drop frees the table's name for the rename and the names of its indexes, which are
    // unique in the database.
    c.exec(QStringLiteral("DROP TABLE %1").arg(quoted(td.name)));
    failPoint(2);
    c.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoted(tmp), quoted(td.name)));
    failPoint(3);
    // A unique index that the copied rows do not satisfy fails here, and the whole rebuild goes
    // back.
    for (const IndexDef& idx : indexes) c.exec(createIndexSql(td.name, idx));
    // One that names a field the table no longer has goes with that field.
    for (const QString& i : unlisted) {
        try {
            c.exec(i);
        } catch (const DbError& e) {
            // Any other error, such as a duplicate value in a unique index, still ends the
            // rebuild.
            if (e.code() != DbErrorCode::ItemNotFound) throw;
        }
    }
    createCounterTriggers(c, td.name, fields);
    for (const QString& t : triggers) c.exec(t);
    scope.commit();
    ++c.schemaLocal;
}

// After a copy into a field of another type: every value must have become
// one of that type, as the engine converted or refused.
void checkConverted(Core& c, const QString& table, const FieldDef& f) {
    // SQLite converts a value to the column's type when it can and otherwise stores it as it was:
    // '12' becomes 12 in an integer column, 'abc' stays text. Asking typeof afterwards finds those
    // left over; the range is tested after that.
    QString bad;
    const QString q = quoted(f.name);
    switch (f.type) {
        case FieldType::Boolean:
        case FieldType::Byte:
        case FieldType::Integer:
        case FieldType::Long:
        case FieldType::Counter:
            bad = QStringLiteral("typeof(%1) NOT IN ('integer', 'null')").arg(q);
            break;
        // A whole number may be stored as an integer in these columns too, so both kinds pass.
        case FieldType::Currency:
        case FieldType::Single:
        case FieldType::Double:
            bad = QStringLiteral("typeof(%1) NOT IN ('integer', 'real', 'null')").arg(q);
            break;
        // Dates are texts in one fixed form: '2024-05-01T10:30:00' passes, while '2024-05-01'
        // without a time does not.
        case FieldType::Date:
            bad = QStringLiteral(
                      "NOT (%1 IS NULL OR %1 GLOB "
                      "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]T[0-9][0-9]:[0-9][0-9]:[0-9][0-9]')")
                      .arg(q);
            break;
        // Fields of the other types take what they are given, and no range applies to them.
        default:
            return;
    }
    if (c.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2)").arg(quoted(table), bad))
            .toLongLong())
        fail(DbErrorCode::TypeConversion, f.name);
    // The engine's integers have 64 bits whatever the field, so 300 copied into a Byte field is
    // stored and has to be found here against 0 to 255. Nulls compare as neither below nor above
    // and pass.
    qint64 lo = 0, hi = 0;
    if (f.type == FieldType::Byte)
        lo = 0, hi = 255;
    else if (f.type == FieldType::Integer)
        lo = -32768, hi = 32767;
    else if (f.type == FieldType::Long || f.type == FieldType::Counter)
        lo = -2147483648LL, hi = 2147483647LL;
    else
        return;
    if (c.scalar(
             QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2 < ? OR %2 > ?)").arg(quoted(table), q),
             {lo, hi})
            .toLongLong())
        fail(DbErrorCode::NumericOverflow, f.name);
}

}  // namespace

// All names are checked before anything is written. Table, triggers and indexes then go in under
// one scope, so a bad index leaves no table behind.
void Database::createTable(const TableDef& def) {
    requireWritable(*d);
    if (def.name.isEmpty()) fail(DbErrorCode::InvalidArgument);
    if (!d->actualTableName(def.name).isEmpty()) fail(DbErrorCode::TableExists, def.name);
    if (def.fields.isEmpty())
        throw DbError(DbErrorCode::Generic, QStringLiteral("La tabla '%1' no tiene campos.").arg(def.name));
    QVector<FieldDef> fields;
    for (const FieldDef& f : def.fields) {
        if (f.name.isEmpty()) fail(DbErrorCode::InvalidArgument);
        // Compared without regard to case with the fields already taken, as fieldIndex could not
        // tell two such names apart.
        for (const FieldDef& g : fields)
            if (g.name.compare(f.name, Qt::CaseInsensitive) == 0) fail(DbErrorCode::FieldExists, f.name);
        // Positions apply to the list as it stands at that moment: A with -1 followed by B with 0
        // ends as B, A.
        insertAt(fields, f, f.ordinalPosition);
    }
    QStringList cols;
    for (const FieldDef& f : fields) cols << columnSql(f);
    WriteScope scope(*d);
    d->exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(def.name), cols.join(QStringLiteral(", "))));
    createCounterTriggers(*d, def.name, fields);
    ++d->schemaLocal;
    // The layout is read again for each index, so the second one is checked against the first: a
    // repeated name or another primary index is refused.
    for (const IndexDef& idx : def.indexes) createIndexIn(*d, d->tableDef(def.name), idx);
    scope.commit();
    ++d->schemaLocal;
}

// At the end of the table the field is added in place; at any other position the table has to be
// rebuilt, since SQLite adds columns only at the end.
void Database::appendField(const QString& table, const FieldDef& def) {
    requireWritable(*d);
    const TableDef td = d->tableDef(table);
    if (def.name.isEmpty()) fail(DbErrorCode::InvalidArgument);
    if (td.fieldIndex(def.name) >= 0) fail(DbErrorCode::FieldExists, def.name);
    const bool hasRows =
        d->scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(quoted(td.name))).toLongLong() != 0;
    // Existing rows would hold Null in a required field. A Boolean or a Counter is let through,
    // since the rows get a value for those.
    if (def.required && def.type != FieldType::Boolean && def.type != FieldType::Counter && hasRows)
        fail(DbErrorCode::Required, def.name);
    const int pos = def.ordinalPosition;
    if (pos < 0 || pos >= td.fields.size()) {
        WriteScope scope(*d);
        const bool sizeCheck = checksSizes(createSqlOf(*d, td.name), td.fields);
        d->exec(
            QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoted(td.name), columnSql(def, sizeCheck)));
        // The rows with rowids 3, 7 and 9 get 1, 2 and 3. The trigger comes afterwards and numbers
        // later rows from the highest value.
        if (def.type == FieldType::Counter) {
            // Existing rows are numbered in the order they were added.
            d->exec(QStringLiteral(
                        "UPDATE %1 SET %2 = n.k FROM (SELECT rowid AS r, row_number() OVER (ORDER BY rowid) "
                        "AS k FROM %1) AS n WHERE %1.rowid = n.r")
                        .arg(quoted(td.name), quoted(def.name)));
            d->exec(createCounterTriggerSql(td.name, def.name));
        }
        scope.commit();
        ++d->schemaLocal;
        return;
    }
    QVector<FieldDef> fields = td.fields;
    insertAt(fields, def, pos);
    QStringList exprs;
    for (const FieldDef& f : fields) {
        // The new field has no old column to read from: it starts as 0, as a running number in
        // rowid order or as Null, while the others copy themselves.
        if (f.name == def.name)
            exprs << (def.type == FieldType::Boolean   ? QStringLiteral("0")
                      : def.type == FieldType::Counter ? QStringLiteral("row_number() OVER (ORDER BY rowid)")
                                                       : QStringLiteral("NULL"));
        else
            exprs << quoted(f.name);
    }
    rebuild(*d, td, fields, exprs, td.indexes);
}

bool checksSizes(Database& db, const QString& table) {
    const TableDef td = db.d->tableDef(table);
    return detail::checksSizes(createSqlOf(*db.d, td.name), td.fields);
}

// The rule is part of the CREATE TABLE text, so changing it means a rebuild with the same fields
// and values. A table already in the wanted state is left alone, which saves copying its rows.
void setChecksSizes(Database& db, const QString& table, bool on) {
    Core& c = *db.d;
    requireWritable(c);
    const TableDef td = c.tableDef(table);
    if (detail::checksSizes(createSqlOf(c, td.name), td.fields) == on) return;
    QStringList same;
    for (const FieldDef& f : td.fields) same << quoted(f.name);
    rebuild(c, td, td.fields, same, td.indexes, {}, on);
}

// A single CREATE INDEX takes effect wholly or not at all, so no scope is needed; a unique one
// fails when the rows hold duplicates.
void Database::createIndex(const QString& table, const IndexDef& def) {
    requireWritable(*d);
    const TableDef td = d->tableDef(table);
    createIndexIn(*d, td, def);
    ++d->schemaLocal;
}

void Database::dropIndex(const QString& table, const QString& index) {
    requireWritable(*d);
    const TableDef td = d->tableDef(table);
    const IndexDef* idx = td.index(index);
    if (!idx) fail(DbErrorCode::ItemNotFound, index);
    QString physical = physicalIndexName(td.name, *idx);
    // An index that did not get its name from createIndexSql is listed under its whole name, and
    // the prefixed form is not in the catalogue; it is then dropped by the name listed.
    if (d->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ?"),
                  {physical})
            .toLongLong() == 0)
        physical = idx->name;
    d->exec(QStringLiteral("DROP INDEX %1").arg(quoted(physical)));
    ++d->schemaLocal;
}

// Refused for a field that an index uses, which has to be dropped first, and for the last field of
// a table. The trigger of a counter goes with it, since rebuild makes triggers for the remaining
// fields only.
void Database::dropField(const QString& table, const QString& field) {
    requireWritable(*d);
    const TableDef td = d->tableDef(table);
    const int at = td.fieldIndex(field);
    if (at < 0) fail(DbErrorCode::ItemNotFound, field);
    for (const IndexDef& idx : td.indexes)
        for (const QString& f : idx.fields)
            if (f.compare(field, Qt::CaseInsensitive) == 0)
                fail(DbErrorCode::IndexedField, td.fields[at].name);
    if (td.fields.size() == 1)
        throw DbError(DbErrorCode::Generic,
                      QStringLiteral("La tabla '%1' no puede quedarse sin campos.").arg(td.name));
    QVector<FieldDef> fields = td.fields;
    fields.removeAt(at);
    QStringList exprs;
    for (int i = 0; i < fields.size(); ++i) {
        fields[i].ordinalPosition = i;
        exprs << quoted(fields[i].name);
    }
    rebuild(*d, td, fields, exprs, td.indexes);
}

// Indexes and triggers of the table are dropped by the engine along with it. Unlike hasTable, this
// also finds names that begin with '~'.
void Database::dropTable(const QString& table) {
    requireWritable(*d);
    const QString actual = d->actualTableName(table);
    if (actual.isEmpty()) fail(DbErrorCode::ItemNotFound, table);
    d->exec(QStringLiteral("DROP TABLE %1").arg(quoted(actual)));
    ++d->schemaLocal;
}

// Moves the index and trigger names along with the table, because knownTable recognises an index
// by the table's name in front. Everything happens in one scope, so a failure brings the dropped
// indexes back.
void Database::renameTable(const QString& from, const QString& to) {
    requireWritable(*d);
    const TableDef td = d->tableDef(from);
    if (to.isEmpty()) fail(DbErrorCode::InvalidArgument);
    const QString existing = d->actualTableName(to);
    // Finding the table itself under the new name is no clash: the change is then one of letter
    // case.
    if (!existing.isEmpty() && existing != td.name) fail(DbErrorCode::TableExists, to);
    WriteScope scope(*d);
    // Our index names carry the table's name: they follow it.
    QVector<IndexDef> ours;
    for (const IndexDef& idx : td.indexes) {
        const QString physical = physicalIndexName(td.name, idx);
        // Only an index stored under the prefixed name is dropped and made again; one with a name
        // of its own stays with the table through the rename.
        if (d->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ?"),
                      {physical})
                .toLongLong()) {
            d->exec(QStringLiteral("DROP INDEX %1").arg(quoted(physical)));
            ours << idx;
        }
    }
    for (const FieldDef& f : td.fields)
        if (f.type == FieldType::Counter)
            d->exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(counterTrigger(td.name, f.name)));
    QString current = td.name;
    // SQLite compares table names without regard to case and would say that the name is taken, so
    // "clients" becomes "Clients" by way of a name in between.
    if (current.compare(to, Qt::CaseInsensitive) == 0) {
        // Only the letter case changes: the engine sees the same name.
        d->exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                    .arg(quoted(current), quoted(QStringLiteral("bv_rename"))));
        current = QStringLiteral("bv_rename");
    }
    d->exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoted(current), quoted(to)));
    for (const IndexDef& idx : ours) d->exec(createIndexSql(to, idx));
    createCounterTriggers(*d, to, td.fields);
    scope.commit();
    ++d->schemaLocal;
}

// Replaces a field by another definition, which may change its name, type and position, in one
// rebuild. With keepValues the old values are carried over and have to suit the new type; without
// it the field starts afresh in every row.
void Database::recreateField(const QString& table, const QString& field, const FieldDef& def,
                             bool keepValues) {
    requireWritable(*d);
    const TableDef td = d->tableDef(table);
    const int at = td.fieldIndex(field);
    if (at < 0) fail(DbErrorCode::ItemNotFound, field);
    if (def.name.isEmpty()) fail(DbErrorCode::InvalidArgument);
    const int other = td.fieldIndex(def.name);
    // The field may take its own name again, also in other letter case; the name of another field
    // is refused.
    if (other >= 0 && other != at) fail(DbErrorCode::FieldExists, def.name);
    const QString oldName = td.fields[at].name;
    QVector<FieldDef> fields = td.fields;
    fields.removeAt(at);
    // The position counts after the old field is taken out: B of A, B, C recreated at 2 goes into
    // A, C and gives A, C, B. A negative one keeps the old place.
    insertAt(fields, def, def.ordinalPosition >= 0 ? def.ordinalPosition : at);
    QStringList exprs;
    for (int i = 0; i < fields.size(); ++i) {
        exprs << QString();
        const FieldDef& f = fields[i];
        // No other field bears this name, as tested above, so the match marks the recreated field
        // alone.
        const bool isNew = f.name.compare(def.name, Qt::CaseInsensitive) == 0;
        if (!isNew)
            exprs[i] = quoted(f.name);
        else if (keepValues)
            exprs[i] = quoted(oldName);
        else
            exprs[i] = def.type == FieldType::Boolean   ? QStringLiteral("0")
                       : def.type == FieldType::Counter ? QStringLiteral("row_number() OVER (ORDER BY rowid)")
                                                        : QStringLiteral("NULL");
    }
    // Indexes over the field survive and follow it to its new name, in a copy of the list; `td`
    // stays as the old layout for rebuild to read from.
    QVector<IndexDef> indexes = td.indexes;
    for (IndexDef& idx : indexes)
        for (QString& f : idx.fields)
            if (f.compare(oldName, Qt::CaseInsensitive) == 0) f = def.name;
    const bool convert = keepValues && (def.type != td.fields[at].type);
    // Runs on the filled copy before the old table is dropped. Conversion is tested only when the
    // type changes; a required field must have no Null in any row, so one recreated without its
    // values fails if the table has rows, except as Boolean or Counter.
    rebuild(*d, td, fields, exprs, indexes, [&](const QString& newTable) {
        if (convert) checkConverted(*d, newTable, def);
        if (def.required && d->scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2 IS NULL)")
                                          .arg(quoted(newTable), quoted(def.name)))
                                .toLongLong())
            fail(DbErrorCode::Required, def.name);
    });
}

// Rewrites the file without its free space. Open recordsets are refused because VACUUM may
// renumber the rowids of tables without an INTEGER PRIMARY KEY, and because it fails while a
// statement is still reading.
void Database::compact() {
    requireWritable(*d);
    if (!d->recordsets.empty())
        throw DbError(DbErrorCode::Generic,
                      QStringLiteral(
                          "Cierre los conjuntos de registros abiertos antes de compactar la base de datos."));
    // VACUUM cannot run inside a transaction. The engine is asked as well as the depth, since a
    // BEGIN run as plain SQL does not count in the depth.
    if (d->depth > 0 || !sqlite3_get_autocommit(d->db))
        throw DbError(DbErrorCode::Generic,
                      QStringLiteral("No se puede compactar dentro de una transacción."));
    d->cache.clear();
    execRaw(d->db, "VACUUM");
    // In a file in WAL mode the rewritten pages lie in the log at first; this moves them into the
    // file and empties the log. In other journal modes it does nothing.
    execRaw(d->db, "PRAGMA wal_checkpoint(TRUNCATE)");
    ++d->local;
}

// A sound file yields the single row "ok"; otherwise each row describes a fault. The report
// receives the lines in both cases and may be null.
bool Database::integrityCheck(QString* report) {
    d->requireOpen();
    QStringList lines;
    auto st = d->prepare(QStringLiteral("PRAGMA integrity_check"));
    while (st->step()) lines << readRaw(st.get(), 0).toString();
    if (report) *report = lines.join(QLatin1Char('\n'));
    return lines.size() == 1 && lines.front() == QLatin1String("ok");
}

}  // namespace bv::db
