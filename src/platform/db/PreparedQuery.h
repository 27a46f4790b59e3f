#pragma once

// A SELECT prepared once and run again and again with new values, its rows
// read forward only. For look-ups made at every keystroke, where opening a
// recordset (its keyset, its row cache) would cost more than the answer.
// Values are always bound, never pasted into the SQL. It runs on the
// connection the database's own queries use at the time: while the database
// is joined to a Transaction over several databases, that is the host's, so
// the rows written inside the transaction are seen.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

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
    bool isNull(int i) const;

private:
    struct Aviso;
    void prepare();
    void finish();
    void drop();
    std::shared_ptr<Database> db_;
    std::unique_ptr<Aviso> aviso_;
    QString sql_;
    sqlite3_stmt* st_ = nullptr;
    QList<QByteArray> values_;
};

}  // namespace bv::db
