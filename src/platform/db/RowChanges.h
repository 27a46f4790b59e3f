#pragma once

// New values of some columns of many rows of one table, gathered row by row
// and then written by one UPDATE that walks the rows: one statement run and
// one pass over the table instead of a statement, and a seek from the
// tree's root, for every row. The UPDATE names the columns that any row
// sets; a column a row does not set gets back the value it holds, as
// SQLite rebuilds every untouched column of a row it writes, so the row
// stores exactly what an UPDATE of its own columns alone would store.
// Texts go to the engine as PreparedQuery::bindText binds them.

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

    struct Value {
        int slot = 0;
        int kind = 0;  // SQLite's type code
        bool ascii = false;
        qint64 integer = 0;
        double real = 0;
        QString text;      // not ASCII
        QByteArray bytes;  // ASCII, as its UTF-8
    };
    struct Row {
        qint64 rowid = 0;
        quint32 first = 0, count = 0;
        bool written = false;
    };
    // For the SQL functions: the row `rowid`, or null.
    Row* find(qint64 rowid);
    const Value* valueOf(const Row& row, int slot) const;

private:
    Value& add(int slot);
    QStringList columns_;
    std::vector<Row> rows_;
    std::vector<Value> values_;
    size_t last_ = 0;  // the row found last
};

}  // namespace bv::db
