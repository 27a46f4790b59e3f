#pragma once

// The database layer: what the suite uses of an Access/DAO engine, over
// SQLite's C API. Files keep their Access names (LibroDeEA4XX.Mdb); inside
// they are SQLite databases in WAL mode, so several programs share them.
//
// Values travel as QVariant:
//   Null            QVariant() (invalid)            - distinct from ""
//   Text, Memo      QString
//   Boolean         bool
//   Byte/Integer/Long/Counter  qint64 readings (int accepted on write)
//   Single/Double/Currency     double
//   Date            QDateTime in Qt::LocalTime holding the wall-clock reading
//                   as stored (no time-zone arithmetic); QDate is accepted on
//                   write and stored at 00:00:00
// Every failure throws DbError, as the engine raised a trappable error.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>
#include <stdexcept>

struct sqlite3;

namespace bv::db {

class Recordset;

// Field types with the engine's own codes, as the table definitions keep them.
enum class FieldType : int {
    Boolean = 1,
    Byte = 2,
    Integer = 3,   // 16-bit
    Long = 4,      // 32-bit
    Currency = 5,
    Single = 6,
    Double = 7,
    Date = 8,
    Text = 10,     // Text(n): at most n characters
    Memo = 12,
    Counter = 104, // Long that the engine numbers itself on AddNew
};

// Error numbers follow the engine's trappable errors where callers test them.
enum class DbErrorCode : int {
    Generic = 3000,
    FileNotFound = 3024,
    NotADatabase = 3343,
    Locked = 3260,           // busy after the time-out
    NoCurrentRecord = 3021,
    DuplicateKey = 3022,
    TableExists = 3010,
    FieldExists = 3191,      // defining a field twice
    ItemNotFound = 3265,     // table, field or index not in the collection
    FieldTooSmall = 3163,    // text longer than the declared size
    ZeroLength = 3315,       // "" in a field that does not allow it
    Required = 3314,         // Null in a required field
    TypeConversion = 3421,
    UpdateWithoutEdit = 3020,
    ReadOnly = 3027,
    Syntax = 3075,
};

class DbError : public std::runtime_error {
public:
    DbError(DbErrorCode code, const QString& message, int sqliteCode = 0);
    DbErrorCode code() const { return code_; }
    int sqliteCode() const { return sqliteCode_; }
    QString message() const { return message_; }

private:
    DbErrorCode code_;
    QString message_;
    int sqliteCode_;
};

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;                 // declared size of Text fields, in characters
    bool allowZeroLength = true;  // Text and Memo only
    bool required = false;
    int ordinalPosition = -1;     // read back: the column position; on create: -1 appends

    static FieldDef text(const QString& name, int size) { return {name, FieldType::Text, size}; }
    static FieldDef of(const QString& name, FieldType type) { return {name, type, 0}; }
};

struct IndexDef {
    QString name;        // per table, as in Access ("PrimaryKey", "ClaveIndicativo")
    QStringList fields;  // in key order
    bool primary = false;
    bool unique = false; // primary implies unique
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

    // Opens an existing file, shared. A failing open is retried once.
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

    // SQL in SQLite's dialect; values typed by the operator or read from
    // outside are always bound (? or :name placeholders).
    // Returns the number of rows changed.
    int execute(const QString& sql, const QVariantList& params = {});
    // First column of the first row, or Null when there is none.
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    // Transactions nest by counting: only the outermost commit writes.
    void beginTrans();
    void commitTrans();
    void rollback();
    bool inTransaction() const;

    // --- table definitions ---
    QStringList tableNames() const;  // user tables, in creation order
    bool hasTable(const QString& name, Qt::CaseSensitivity cs = Qt::CaseInsensitive) const;
    bool hasField(const QString& table, const QString& field,
                  Qt::CaseSensitivity cs = Qt::CaseInsensitive) const;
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

    // --- maintenance ---
    void compact();                             // VACUUM
    bool integrityCheck(QString* report = nullptr);

    // --- recordsets ---
    // Table type: `source` is a table name; rows in index order once
    // setIndex() is called, else in the order rows were added.
    // Dynaset: `source` is a table name or a SELECT; updatable when it reads one
    // table. Snapshot: a read-only copy.
    std::unique_ptr<Recordset> openRecordset(const QString& source,
                                             RecordsetType type = RecordsetType::Dynaset,
                                             const QVariantList& params = {});

    // SQLite's own handle, for pragmas, collations, backup and hooks.
    sqlite3* handle() const;

    // Time a writer waits for another program's lock before Locked is thrown.
    static constexpr int kBusyTimeoutMs = 10000;

private:
    Database();
    struct Impl;
    std::unique_ptr<Impl> d;
    friend class Recordset;
};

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

    // --- position ---
    bool bof() const;
    bool eof() const;
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    void move(qint64 rows);
    qint64 recordCount() const;          // all rows of the recordset
    qint64 absolutePosition() const;     // 0-based; -1 without a current row
    void setAbsolutePosition(qint64 position);
    Bookmark bookmark() const;           // throws NoCurrentRecord
    void setBookmark(const Bookmark& bookmark);

    // --- table type: index and seek ---
    void setIndex(const QString& indexName);
    QString index() const;
    // op is "=", ">=", ">", "<=" or "<"; keys in index order (a prefix of the
    // index fields is allowed). Text keys compare without regard to case.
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
    int fieldIndex(const QString& name) const;   // case-insensitive; -1 when absent
    QVariant value(int ordinal) const;
    QVariant value(const QString& name) const;   // throws ItemNotFound
    QString text(const QString& name) const;     // Null gives ""
    void setValue(int ordinal, const QVariant& v);
    void setValue(const QString& name, const QVariant& v);

    // --- changes ---
    void addNew();
    void edit();
    void update();            // writes the buffer; the new row becomes current for AddNew's LastModified
    void cancelUpdate();
    void deleteRecord();      // the deleted row stays current until a move
    EditMode editMode() const;
    Bookmark lastModified() const;

private:
    friend class Database;
    Recordset();
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace bv::db
