#pragma once

// A SELECT prepared once and run again and again with new values, its rows
// read forward only. For look-ups made at every keystroke, where opening a
// recordset (its keyset, its row cache) would cost more than the answer.
// Also a write repeated row after row: its values bound one by one, then
// execute().
// Values are always bound, never pasted into the SQL. It runs on the
// connection the database's own queries use at the time: while the database
// is joined to a Transaction over several databases, that is the host's, so
// the rows written inside the transaction are seen.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <vector>

struct sqlite3_stmt;

namespace bv::db {

class Database;

class PreparedQuery {
public:
    // Prepares `sql` (placeholders ?1 .. ?n); throws DbError when the engine
    // refuses it. The query keeps the database alive; it is prepared again
    // when the database moves to another connection.
    PreparedQuery(std::shared_ptr<Database> db, const QString& sql);
    ~PreparedQuery();
    PreparedQuery(const PreparedQuery&) = delete;
    PreparedQuery& operator=(const PreparedQuery&) = delete;

    const QString& sql() const { return sql_; }

    // Binds the texts to ?1 .. ?n and starts again from the first row.
    void run(const QStringList& values);
    // The next row; false after the last one. A busy file throws Locked,
    // any other failure Generic; either way the query can be run again. A
    // run that the database's move to another connection (a transaction
    // over several files beginning or ending) or its close cut short
    // throws Generic.
    bool next();
    // Column `i` of the current row; Null reads as 0 or as an empty text.
    qint64 integer(int i) const;
    QString text(int i) const;
    // As text(i), into a buffer that is kept, so that a loop over many rows
    // reads without allocating.
    void text(int i, QString& into) const;
    // The engine's UTF-8 of text(i), without decoding it; valid until the
    // next row.
    QByteArrayView bytes(int i) const;
    // True when the engine holds a text in column `i`, with its bytes as
    // the engine holds them in `bytes` (valid until the next row). Unlike
    // stored(), the bytes are not looked at: rows compared by them need no
    // decoding.
    bool textBytes(int i, QByteArrayView& bytes) const;
    bool isNull(int i) const;
    // True when the engine holds a whole number there (not its text).
    bool isInteger(int i) const;
    // Adds text(i) at the end of `to`.
    void appendText(int i, QString& to) const;
    // What the engine holds in column `i`, for a write that leaves a row
    // alone when every value it would bind is already stored as it would be
    // stored. Text only for a text whose bytes are the UTF-8 of text(i), so
    // that bindText of an equal text stores the same bytes; any other text
    // counts as a Blob.
    enum class Stored { Null, Integer, Real, Text, Blob };
    Stored stored(int i) const;
    // stored(i), and text(i) added at the end of `to`, from one look at the
    // value.
    Stored appendStored(int i, QString& to) const;
    // As appendStored of substr(<column i>, 1, chars) on a UTF-8 database,
    // without the SQL function's copy of each value: a text or number cut
    // after `chars` characters (or at a NUL byte), a blob after `chars`
    // bytes; an empty blob reads as Null, as the function gives it.
    Stored appendStoredLeft(int i, int chars, QString& to) const;
    double real(int i) const;

    // The values of a write, bound to ?i one by one (a value stays bound
    // until bound again); execute() runs it to its end and gives the rows it
    // changed. As every write, it refuses to run inside a transaction that
    // the engine ended after a failure.
    void bindInteger(int i, qint64 value);
    void bindReal(int i, double value);
    void bindText(int i, QStringView text);  // an empty text, not Null
    void bindNull(int i);
    // Text already in UTF-8, bound as it is: the bytes must stay as they are
    // until execute().
    void bindUtf8(int i, QByteArrayView utf8);
    // A pointer for an SQL function of the program that takes it by `type`
    // (sqlite3_bind_pointer); it must outlive the runs.
    void bindPointer(int i, void* pointer, const char* type);
    int execute();

private:
    struct Aviso;
    void prepare();
    void finish();
    void drop();
    void ensure();
    void check(int rc);
    std::shared_ptr<Database> db_;
    std::unique_ptr<Aviso> aviso_;
    QString sql_;
    sqlite3_stmt* st_ = nullptr;
    QList<QByteArray> values_;
    std::vector<QByteArray> texts_;  // the bound texts of a write, by index
};

}  // namespace bv::db
