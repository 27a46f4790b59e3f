#pragma once

// The database layer: what the suite uses of an Access/DAO engine, over
// SQLite's C API. Files keep their Access names (LibroDeEA4XX.Mdb); inside
// they are SQLite databases with a rollback journal, shared by several
// programs through the engine's file locks. A rollback journal (not WAL) is
// what lets one commit cover several files (see Transaction).
//
// Values travel as QVariant:
//   Null            QVariant() (invalid)            - distinct from ""
//   Text, Memo      QString
//   Boolean         bool
//   Byte/Integer/Long/Counter  qint64 readings (int accepted on write)
//   Single/Double/Currency     double
//   Date            QDateTime in Qt::LocalTime holding the wall-clock reading
//                   as stored (no time-zone arithmetic); QDate is accepted on
//                   write and stored at 00:00:00. A reading that does not
//                   exist in local time (the hour skipped when summer time
//                   starts) comes back in Qt::UTC with the same date() and
//                   time(), so it is never shifted. Stored as ISO-8601 text
//                   "yyyy-MM-ddTHH:mm:ss"; texts in that form are accepted.
// Only QVariant() is Null: a QString, even a null one, is text.
// Yes/No fields are never Null: Null is written as False and read as False.
// Single fields keep single precision (the value is rounded to float).
// Numbers are converted from texts like "12" or "1.5"; "1,5" is not a number
// here (callers convert locale texts themselves).
// Every failure throws DbError, as the engine raised a trappable error.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

struct sqlite3;

namespace bv::db {

class Recordset;

// Field types with the engine's own codes, as the table definitions keep them.
enum class FieldType : int {
    Boolean = 1,
    Byte = 2,
    Integer = 3,  // 16-bit
    Long = 4,     // 32-bit
    Currency = 5,
    Single = 6,
    Double = 7,
    Date = 8,
    Text = 10,  // Text(n): at most n characters
    Memo = 12,
    LongBinary = 11,  // bytes, stored whole
    Counter = 104,    // Long that the engine numbers itself on AddNew
};

// Whether a field holds a number (Boolean and Date do not count).
constexpr bool isNumeric(FieldType t) {
    switch (t) {
        case FieldType::Byte:
        case FieldType::Integer:
        case FieldType::Long:
        case FieldType::Currency:
        case FieldType::Single:
        case FieldType::Double:
        case FieldType::Counter:
            return true;
        default:
            return false;
    }
}

// Error numbers follow the engine's trappable errors where callers test them.
enum class DbErrorCode : int {
    Generic = 3000,
    FileNotFound = 3024,
    NotADatabase = 3343,
    Locked = 3260,  // busy after the time-out
    NoCurrentRecord = 3021,
    DuplicateKey = 3022,
    TableExists = 3010,
    FieldExists = 3191,    // defining a field twice
    ItemNotFound = 3265,   // table, field or index not in the collection
    FieldTooSmall = 3163,  // text longer than the declared size
    ZeroLength = 3315,     // "" in a field that does not allow it
    Required = 3314,       // Null in a required field
    TypeConversion = 3421,
    UpdateWithoutEdit = 3020,
    ReadOnly = 3027,
    Syntax = 3075,
    RecordDeleted = 3167,  // the current row was deleted (here or by another program)
    InvalidBookmark = 3159,
    NotSupported = 3251,  // e.g. Seek on a dynaset, or without an index
    IndexExists = 3284,
    NumericOverflow = 3349,   // a number out of the field type's range
    InvalidArgument = 3001,   // e.g. an absolute position out of range
    TooFewParameters = 3061,  // the SQL asks for another number of bound values
    IndexedField = 3280,      // dropping a field that an index uses
    Corrupt = 3049,           // the engine found the file damaged
};

class DbError : public std::runtime_error {
public:
    DbError(DbErrorCode code, const QString& message, int sqliteCode = 0, const QString& file = {});
    DbErrorCode code() const { return code_; }
    int sqliteCode() const { return sqliteCode_; }
    QString message() const { return message_; }
    // A damaged file: Corrupt or NotADatabase. Such an error comes at once,
    // never after a retry or a pause.
    bool damaged() const { return code_ == DbErrorCode::Corrupt || code_ == DbErrorCode::NotADatabase; }
    // The file a damaged() error is about, as opened; empty when the
    // statement read several attached files and the engine did not say which.
    QString file() const { return file_; }

private:
    DbErrorCode code_;
    QString message_;
    int sqliteCode_;
    QString file_;
};

// The files found damaged in this process (by an open or by any statement),
// in the order found. Each is kept as it was then (its size, time of change
// and inode): opening it again fails at once with the same error, without
// reading it, until the file is replaced or changes. Only busy or locked is
// ever waited for.
QStringList damagedFiles();
bool isKnownDamaged(const QString& path);

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    // Declared size of Text fields, in characters (1..255; 0 gives 255). Read
    // back, other types give the engine's fixed size in bytes (Long 4, ...),
    // Memo 0.
    int size = 0;
    bool allowZeroLength = true;  // Text and Memo only; reads back false for others
    bool required = false;
    int ordinalPosition = -1;  // read back: the column position; on create: -1 appends

    static FieldDef text(const QString& name, int size) { return {name, FieldType::Text, size}; }
    static FieldDef of(const QString& name, FieldType type) { return {name, type, 0}; }
};

struct IndexDef {
    QString name;        // per table, as in Access ("PrimaryKey", "ClaveIndicativo")
    QStringList fields;  // in key order
    bool primary = false;
    bool unique = false;  // primary implies unique
};

struct TableDef {
    QString name;
    QVector<FieldDef> fields;  // in ordinal order
    QVector<IndexDef> indexes;

    // Case-insensitive look-ups, as the engine matches names.
    int fieldIndex(const QString& name) const;  // -1 when absent
    const FieldDef* field(const QString& name) const;
    const IndexDef* index(const QString& name) const;
};

enum class RecordsetType { Table, Dynaset, Snapshot };

class Database : public std::enable_shared_from_this<Database> {
public:
    enum class Mode { ReadWrite, ReadOnly };

    // Opens an existing file, shared. A real Access file (recognised by its
    // header) is read whole through the Access reader, a child process, into
    // a read-only copy in memory; its tables and fields keep their order,
    // names, types and declared sizes. A reader that crashes, hangs or writes
    // garbage fails the open with Corrupt, naming the file. An open that finds the file locked by
    // another program mid-commit is retried once after a short pause; a
    // damaged file (Corrupt, NotADatabase) fails at once.
    static std::shared_ptr<Database> open(const QString& path, Mode mode = Mode::ReadWrite);
    // Creates a new empty database; fails with TableExists-like Generic error
    // when the file already exists.
    static std::shared_ptr<Database> create(const QString& path);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void close();
    bool isOpen() const;
    QString path() const;
    bool readOnly() const;
    // Whether the file at path() is no longer the one this connection reads
    // (renamed over, moved or deleted since the open): what is written
    // through it would go to the old file.
    bool movedOnDisk() const;

    // SQL in SQLite's dialect; values typed by the operator or read from
    // outside are always bound (? or :name placeholders).
    // Returns the number of rows changed.
    int execute(const QString& sql, const QVariantList& params = {});
    // As execute, for a statement that only writes rows (INSERT, UPDATE or
    // DELETE, never a change of layout): its text is not read for one, which
    // a pass running one statement per row would pay at every row.
    int executeRows(const QString& sql, const QVariantList& params = {});
    // As execute, without waiting for another program's lock: Locked at
    // once when another connection holds the file. For a change that can be
    // left for another time.
    int executeNoWait(const QString& sql, const QVariantList& params = {});
    // While on, the connection waits for another program's lock (as long as
    // ever) trying again every millisecond, where it would try at most
    // 100 ms apart: for a long job in short writes, each of which would
    // otherwise wait behind a run of that program's quick saves.
    void setQuickRetry(bool on);
    // First column of the first row, or Null when there is none.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // Every column of the first row, typed as scalar() types them; empty when
    // there is none. Its statement is kept as scalar()'s, so a row read at
    // every save costs no new parse.
    QVariantList firstRow(const QString& sql, const QVariantList& params = {});

    // Transactions nest by counting: only the outermost commit writes.
    // beginTrans takes the write lock at once (waiting up to the busy
    // time-out), so a transaction never fails half-way for another program's
    // write. An inner rollback marks the whole transaction for rollback: the
    // outermost commitTrans then rolls everything back and throws Generic,
    // and an outermost rollback simply rolls back. commitTrans without a
    // transaction throws Generic; rollback without one does nothing.
    void beginTrans();
    void commitTrans();
    void rollback();
    bool inTransaction() const;

    // --- table definitions ---
    QStringList tableNames() const;  // user tables, in creation order (a rebuilt table counts as new)
    // Tables of an Access file that are links to other files, which hold
    // them: not among tableNames(). Empty for the suite's own files.
    QStringList linkedTables() const;
    bool hasTable(const QString& name, Qt::CaseSensitivity cs = Qt::CaseInsensitive) const;
    bool hasField(const QString& table, const QString& field,
                  Qt::CaseSensitivity cs = Qt::CaseInsensitive) const;
    // The name of the collation a column of a main-schema table compares
    // with ("BINARY", "NOCASE", ...), or empty when there is no such column.
    QString collationOf(const QString& table, const QString& column) const;
    TableDef tableDef(const QString& name) const;  // throws ItemNotFound

    void createTable(const TableDef& def);
    // Appends at the end, or at def.ordinalPosition (the table is rebuilt and
    // its rows and indexes copied back, in one transaction).
    void appendField(const QString& table, const FieldDef& def);
    void createIndex(const QString& table, const IndexDef& def);
    void dropIndex(const QString& table, const QString& index);
    void dropField(const QString& table, const QString& field);
    void dropTable(const QString& table);
    void renameTable(const QString& from, const QString& to);
    // Replaces field `field` by `def` (new size, type, name or position; a
    // position of -1 keeps the old one), rebuilding the table in one
    // transaction. With keepValues the column's values are copied back
    // (converted; a text longer than the new size is an error and nothing
    // changes); without, the column is Null in every row.
    void recreateField(const QString& table, const QString& field, const FieldDef& def, bool keepValues);

    // Index names are per table; in the file an index is called
    // "<table>.<index>" ("<table>!<index>" for the primary key), which maps
    // the names and the primary flag back. A Counter field is numbered max+1
    // by the engine itself on every insert that leaves it Null (a trigger),
    // so SQL inserts number it too. dropField refuses a field that an index
    // uses (IndexedField), as the engine did; appending a required field to
    // a table with rows fails with Required. A partial index or one on an
    // expression, made by SQL, is in no TableDef; a rebuild makes it again
    // from its own statement, unless it names a field the rebuild dropped or
    // renamed, which takes it away.

    // --- maintenance ---
    void compact();  // VACUUM; refused while recordsets are open
    bool integrityCheck(QString* report = nullptr);

    // --- recordsets ---
    // Table type: `source` is a table name; rows in index order once
    // setIndex() is called, else in the order rows were added.
    // Dynaset: `source` is a table name or a SELECT; updatable when it reads one
    // table (no join, grouping, aggregate, DISTINCT or compound; writes go
    // back by rowid). Without ORDER BY its rows come in the order they were
    // added. Snapshot: read-only; over one table it reads the rows of a
    // keyset, anything else is copied into a temporary table.
    // Params bind to ? (or :name) in the SQL.
    std::unique_ptr<Recordset> openRecordset(const QString& source,
                                             RecordsetType type = RecordsetType::Dynaset,
                                             const QVariantList& params = {});

    // Table type for adding rows: no row is read, and none is current
    // (bof()) until the recordset is moved.
    std::unique_ptr<Recordset> openRecordsetToAdd(const QString& table);
    // Table type on `index`, on the first row whose keys are `keys`; when
    // none is, noMatch() is true and no row is current (bof()). The same as
    // openRecordset, setIndex and seek("=") but for the first row of the
    // index, which is never read.
    std::unique_ptr<Recordset> openRecordsetAt(const QString& table, const QString& index,
                                               const QVariantList& keys);

    // Bytes [offset, offset + length) of the Long Binary `column` of the row
    // `rowid` of `table`, read from the file without loading the whole value
    // (a value of many megabytes is copied out a piece at a time). Fewer bytes
    // at the value's end; none past it or for a Null. ItemNotFound for a table
    // or column that is not there, NoCurrentRecord for a row that is not.
    QByteArray readBinaryPiece(const QString& table, const QString& column, qint64 rowid, qint64 offset,
                               int length);

    // SQLite's own handle, for pragmas, collations, backup and hooks.
    sqlite3* handle() const;

    // The file's commit count (the change counter of its header), which every
    // connection sees alike: equal counts, equal contents. nullopt for a file
    // that keeps none (write-ahead log) and inside a transaction, where this
    // connection may see rows not yet in the file.
    std::optional<quint32> commitCount() const;
    // Runs `read` in one read snapshot, which no other connection can commit
    // into, and gives the commit count of that snapshot (nullopt as above;
    // `read` runs either way).
    std::optional<quint32> readInSnapshot(const std::function<void()>& read);

    // Time a writer waits for another program's lock before Locked is thrown.
    static constexpr int kBusyTimeoutMs = 10000;

private:
    Database();
    static std::shared_ptr<Database> openAccess(const QString& path);
    // A table-type recordset of `table` on `index` (none: table order) that
    // has read no row yet; the caller makes it writable and lists it.
    std::unique_ptr<Recordset> tableRecordsetOn(const QString& table, const QString& index);
    struct Impl;
    std::unique_ptr<Impl> d;
    friend class Recordset;
    friend class Transaction;
    friend class PreparedQuery;
    friend class RowCopy;
    friend class TableRows;
    friend bool checksSizes(Database& db, const QString& table);
    friend void setChecksSizes(Database& db, const QString& table, bool on);
};

// One write over one database or several, committed as one. The first
// database is the host: the others are attached to its connection for the
// life of the guard, and whatever is done through any of them (SQL,
// recordsets, table definitions) runs on that one connection, so a single
// COMMIT covers every file: all of it is written or none, even when the
// program is killed half-way. Null pointers and repeats are skipped.
// Recordsets of the other databases used inside the guard are opened inside
// it. A guard on a database that is already in a transaction (through
// beginTrans or an outer guard on the same host) nests by counting; joining a
// database that is in a transaction of its own throws Generic. The
// destructor rolls back what was not committed. On a failing commit the
// engine's own message is thrown and nothing is written in any file.
// Seen from the joined databases' own connections the write came from
// another connection (their PRAGMA data_version moves, their temporary
// triggers do not fire); the host's connection sees it as its own. The
// layout of a joined database cannot change inside the guard (NotSupported).
// The files may hold tables of the same name: each database's statements
// reach only its own tables (and temporary ones), and naming one that is
// not there throws ItemNotFound as it would alone, or Generic when another
// file of the guard holds that name; creating a table or view whose name
// another file holds throws Generic.
class Transaction {
public:
    explicit Transaction(Database& host, std::initializer_list<Database*> others = {});
    Transaction(const std::shared_ptr<Database>& host,
                std::initializer_list<std::shared_ptr<Database>> others = {});
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool active() const { return active_; }

    // One statement over several files of the guard, for rows that go from
    // one file into another inside the engine: "%1", "%2"... in `sql` stand
    // for the schemas of `files` (the host or databases joined here), in
    // that order. Only the guard's files can be named. The rows changed.
    int executeAcross(const QString& sql, const QVector<Database*>& files, const QVariantList& params = {});
    // As executeAcross, the first column of the first row (Null for none).
    QVariant scalarAcross(const QString& sql, const QVector<Database*>& files, const QVariantList& params = {});
    // The commit count of a file of the guard as its header holds it now:
    // before this guard writes to it, that of the last commit (nullopt as
    // for Database::commitCount).
    std::optional<quint32> committedCount(Database& file) const;

private:
    void start(Database& host, const QVector<Database*>& others);
    void finish(bool committed = false);
    bool joins(Database& file) const;
    QStringList schemasOf(const QVector<Database*>& files) const;
    Database* host_ = nullptr;
    QVector<Database*> joined_;
    std::vector<std::shared_ptr<Database>> keep_;  // alive until the guard ends
    bool active_ = false;
};

// A consistent copy of a database that other programs may have open, through
// the engine's backup API: written beside `to` under another name and then
// renamed, so `to` is never half-written. `to` must not be open anywhere.
void copyDatabase(const QString& from, const QString& to);
// The pages of `from` written into the live database `to` through the backup
// API, in one write transaction of `to`: connections that other programs keep
// open on it read the old contents or the new, never a mix. `to` must exist.
void replaceDatabase(const QString& from, const QString& to);

// A position in a recordset, valid as long as the recordset is open.
using Bookmark = QByteArray;

class Recordset {
public:
    enum class EditMode { None, Edit, AddNew };

    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    RecordsetType type() const;
    bool updatable() const;
    void close();
    void requery();
    // Takes `rowid`, a row of the base table that the caller has just added
    // (through another recordset or SQL) and knows to answer this
    // recordset's query and to sort after all its rows, in as the last row,
    // as a row added through this recordset is, without reading the keyset
    // again. The current row stays. A row already held is left where it is.
    // NotSupported for a recordset without a keyset (a table-type recordset,
    // a result copied into a temporary table); RecordDeleted when the table
    // has no such row.
    void appendRow(qint64 rowid);

    // --- position ---
    bool bof() const;
    bool eof() const;
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    void move(qint64 rows);
    qint64 recordCount() const;       // all rows of the recordset
    qint64 absolutePosition() const;  // 0-based; -1 without a current row
    void setAbsolutePosition(qint64 position);
    Bookmark bookmark() const;  // throws NoCurrentRecord
    void setBookmark(const Bookmark& bookmark);

    // Rows are read a batch at a time and kept while nothing is written
    // through this database: what another program changes shows when the
    // rows are read again (a later batch, requery). edit() reads the row
    // afresh, and update() writes only the fields that were set, so another
    // program's change to other fields is kept.
    // Moves, seeks, finds and requery cancel a pending AddNew/Edit, as the
    // engine did. Empty recordset: bof() and eof() are both true and
    // moveFirst/moveLast/moveNext/movePrevious throw NoCurrentRecord; so do
    // moveNext at EOF and movePrevious at BOF.

    // --- table type: index and seek ---
    // setIndex makes the first row in the new order current; "" returns to
    // the order rows were added.
    void setIndex(const QString& indexName);
    QString index() const;
    // op is "=", ">=", ">", "<=" or "<"; keys in index order (a prefix of the
    // index fields is allowed). Text keys compare without regard to case.
    // When nothing matches, noMatch() is true and the current row stays
    // where it was (the same for the finds below).
    void seek(const QString& op, const QVariantList& keys);
    bool noMatch() const;

    // --- find, from criteria that the program builds (field names and
    // operators) with the values bound: findFirst("Indicativo = ?", {call}).
    void findFirst(const QString& criteria, const QVariantList& params = {});
    void findLast(const QString& criteria, const QVariantList& params = {});
    void findNext(const QString& criteria, const QVariantList& params = {});
    void findPrevious(const QString& criteria, const QVariantList& params = {});

    // --- fields ---
    int fieldCount() const;
    const QVector<FieldDef>& fields() const;
    int fieldIndex(const QString& name) const;  // case-insensitive; -1 when absent
    QVariant value(int ordinal) const;
    QVariant value(const QString& name) const;  // throws ItemNotFound
    QString text(const QString& name) const;    // Null gives ""
    // As text(name), by position; a stored text is read without a QVariant
    // (the exports read every field of every row).
    QString text(int ordinal) const;
    // Several fields of the current row at once, as text(int) reads each:
    // into[k] gets field ordinals[k], into a buffer that is kept, so that a
    // loop over many rows reads without allocating (Null and the empty text
    // both give an empty into[k]).
    void texts(const int* ordinals, QString* into, int count) const;
    // For a pass that reads a few fields of many rows: from now on the rows
    // are read with these fields alone, a larger batch at a time; a field
    // outside them reads its row whole when asked, as edit() always does.
    // An empty list (or a field computed by the query) reads whole rows
    // again. Only a dynaset over one table narrows its reads; the others
    // read as before.
    void readsOnly(const std::vector<int>& ordinals);
    // A field's text as passTexts() gives it: the bytes of text(i) in UTF-8,
    // and whether the field is Null (its text then empty). Valid until the
    // recordset moves, reads or writes again.
    struct TextBytes {
        const char* data = nullptr;
        int size = 0;
        bool null = true;
    };
    // For a pass that reads the fields readsOnly() named from each row once,
    // in order: those fields of the current row (into[k] for the k-th),
    // straight from SQLite's statement over a stretch of the rows ahead
    // rather than copied into the recordset's batches. While it reads, that
    // statement holds the file's read lock: endPass() closes it, and so do
    // readsOnly, requery, close, edit, addNew and deleteRecord.
    void passTexts(TextBytes* into) const;
    void endPass() const;
    // Checks the value as the engine did on assignment: TypeConversion,
    // NumericOverflow, FieldTooSmall (callers cut texts themselves). A
    // Counter field can be set in AddNew only; a dynaset's computed fields
    // cannot be set (ReadOnly). Outside AddNew/Edit: UpdateWithoutEdit.
    void setValue(int ordinal, const QVariant& v);
    void setValue(const QString& name, const QVariant& v);

    // --- changes ---
    void addNew();
    void edit();
    // Writes the buffer. The current row stays the one that was current
    // before AddNew (as the engine did); lastModified() is the new or
    // changed row. Required and zero-length rules are checked here; on a
    // failure the buffer stays so the caller can fix or cancel it.
    void update();
    void cancelUpdate();
    // While editing: true when every field set holds the very value the row
    // held at edit() (the same kind, equal), so that update() would write
    // the row as it is; a caller may cancel instead and spare the write.
    bool editLeavesRowAsIs() const;
    void deleteRecord();  // the deleted row stays current until a move
    EditMode editMode() const;
    Bookmark lastModified() const;

private:
    friend class Database;
    Recordset();
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace bv::db

namespace bv::db::testing {
// Commit points, for crash tests. The outermost commits of the process are
// counted from 1; with BV_DB_KILL_AT="before:N" (or "after:N") in the
// environment the process kills itself with SIGKILL just before the N-th
// commit is issued (or just after it returned). killAtCommit does the same
// from code; 0 switches it off.
enum class CommitPoint { Before, After };
void killAtCommit(CommitPoint point, int n);
// Makes the next outermost commit fail inside the engine (its commit hook
// refuses), so everything is rolled back as after a failing write.
void failNextCommit();
}  // namespace bv::db::testing
