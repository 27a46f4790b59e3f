#pragma once

// Rows of one table copied into another table of the same database, for
// fills of thousands of rows (the contest work tables), where reading every
// value into a QVariant and binding it back costs more than the write. A
// SELECT of the source rows (their rowid and the fields read) and an INSERT
// that takes the copied fields from the row of that rowid are prepared once,
// so that no copied value is sorted with the rows or bound again. Each
// destination field the copy writes is either copied
// from a source field, its stored value going across as the file holds it,
// or set by the caller, checked as Recordset::setValue checks it; so every
// value is checked in code, also in a table that keeps no size checks of its
// own (TableDef::sizeChecks).
//
// The copy runs on the database's connection (the host's inside a
// Transaction over several databases) and must end before the database is
// closed. It writes no transaction of its own: the caller's Transaction
// makes the rows one commit.

#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>
#include <utility>

#include "platform/db/Database.h"

namespace bv::db {

class RowCopy {
public:
    struct Plan {
        QString from;         // the source table
        QString criteria;     // what follows "FROM <from>": WHERE and ORDER BY, values as ? placeholders
        QVariantList params;  // bound to the placeholders of `criteria`
        QString into;         // the destination table
        // Pairs (source ordinal, destination ordinal). The fields must be of
        // one type, a source text no longer than its destination and checked
        // by the engine (Generic otherwise), so that no copied value needs a
        // check.
        QVector<std::pair<int, int>> copied;
        // Source ordinals that value(k) and text(k) read.
        QVector<int> read;
        // Destination ordinals that set(k) sets.
        QVector<int> set;
        // Rows held before they go in together (0: each insert writes its
        // row at once). The held rows keep their set values in a temporary
        // table of the connection and go in, in the order inserted, by one
        // statement: at the insert that fills the batch and at flush(), which
        // the caller runs before anything reads the destination and before
        // its commit (the destructor writes nothing).
        int batch = 0;
    };

    RowCopy(Database& db, const Plan& plan);
    ~RowCopy();
    RowCopy(const RowCopy&) = delete;
    RowCopy& operator=(const RowCopy&) = delete;

    // The next source row; false after the last one.
    bool next();
    // Field read[k] of the current source row, as Recordset::value and
    // Recordset::text give it.
    QVariant value(int k) const;
    QString text(int k) const;
    // value(k) into a kept variant, whose text a loop over many rows writes
    // over instead of allocating one per row.
    void value(int k, QVariant& into) const;
    // The value of field set[k] for the rows inserted from now on (Null
    // until set). Checked here: TypeConversion, NumericOverflow,
    // FieldTooSmall, Required, ZeroLength.
    void set(int k, const QVariant& v);
    // Inserts a row: the copied fields from the current source row, the set
    // fields as set, the others Null (or their default). Throws Generic, with
    // nothing written, when that row is no longer in its table (with a batch:
    // when the flush finds a held row's source gone, inside the caller's
    // transaction, which must then be rolled back).
    void insert();
    // Inserts a row with every copied field Null (the held rows first).
    void insertWithoutSource();
    // Writes the held rows; nothing without a batch.
    void flush();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace bv::db
