#pragma once

// New values of some columns of many rows of one table, gathered row by row
// and then written by one UPDATE that walks the rows: one statement run and
// one pass over the table instead of a statement, and a seek from the
// tree's root, for every row. The UPDATE names the columns that any row
// sets; a column a row does not set gets back the value it holds, as
// SQLite rebuilds every untouched column of a row it writes, so the row
// stores exactly what an UPDATE of its own columns alone would store.
// Texts go to the engine as PreparedQuery::bindText binds them.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace bv::db {

class Database;

class RowChanges {
public:
    // The columns a row may set, by slot (program-chosen names).
    explicit RowChanges(QStringList columns);
    RowChanges(const RowChanges&) = delete;
    RowChanges& operator=(const RowChanges&) = delete;

    // Room for `rows` rows of a few values each.
    void reserve(qsizetype rows);
    // Starts the next row; each row once, in any order.
    void beginRow(qint64 rowid);
    // The new value of slot `slot` of the row begun last.
    void setNull(int slot);
    void setInteger(int slot, qint64 value);
    void setReal(int slot, double value);
    void setText(int slot, QStringView text);  // an empty text, not Null

    qsizetype rows() const { return qsizetype(rows_.size()); }

    // Writes every row into `table`, inside the caller's transaction: first
    // by one UPDATE over the stretch of rowids they span when they are close
    // together, or else over the rows that `where` selects (an indexed
    // condition that finds them; `whereValues` bound to ?2, ?3...), then one
    // by one by rowid those it did not reach. `sql` gets the text of each statement before it runs.
    // A row no longer in the table is left out, as an UPDATE by its rowid
    // would. A database error is thrown as DbError.
    void write(Database& db, const QString& table, const QString& where, const QStringList& whereValues,
               QString* sql = nullptr);

    // A new value as the SQL function hands it over: a whole number, a real,
    // or a text held in one of two pools (ASCII as its UTF-8 bytes, anything
    // else as UTF-16), so that a pass over many rows keeps small entries.
    struct Value {
        qint64 integer = 0;  // the number, or where the text starts in its pool
        double real = 0;
        quint32 size = 0;  // the text's length
        qint16 slot = 0;
        char kind = 0;  // SQLite's type code
        bool ascii = false;
    };
    struct Row {
        qint64 rowid = 0;
        quint32 first = 0, count = 0;
        bool written = false;
    };
    // For the SQL functions: the row `rowid`, or null.
    Row* find(qint64 rowid);
    const Value* valueOf(const Row& row, int slot) const;
    const char* asciiText(const Value& v) const { return ascii_.constData() + v.integer; }
    const ushort* otherText(const Value& v) const { return others_.utf16() + v.integer; }

private:
    Value& add(int slot);
    QStringList columns_;
    std::vector<Row> rows_;
    std::vector<Value> values_;
    QByteArray ascii_;
    QString others_;
    size_t last_ = 0;  // the row found last
};

}  // namespace bv::db
