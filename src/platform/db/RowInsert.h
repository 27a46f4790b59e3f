#pragma once

// New rows of one table written row after row through prepared INSERTs, for
// writers of thousands of rows that read nothing back (a conversion of a
// whole logbook), where a recordset's new-row buffer and keyset cost about
// as much as the write. Each value is converted and checked as
// Recordset::setValue and update() convert and check a new row's, and as
// there a field left unset takes the table's default: one statement per set
// of fields written, prepared once.
//
// It runs on the connection the database's own statements use at the time,
// inside the caller's Transaction if there is one.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>

#include "platform/db/Database.h"

namespace bv::db {

class RowInsert {
public:
    RowInsert(std::shared_ptr<Database> db, const QString& table);
    ~RowInsert();
    RowInsert(const RowInsert&) = delete;
    RowInsert& operator=(const RowInsert&) = delete;

    // The table's fields, in ordinal order.
    const QVector<FieldDef>& fields() const;
    // Field `ordinal` of the next row; checked here for its type and size
    // (TypeConversion, NumericOverflow, FieldTooSmall). A LongBinary field is
    // refused at insert() (TypeConversion): no writer of one needs this.
    void set(int ordinal, const QVariant& v);
    // As set() of the QString of these ASCII characters, without one: a Text
    // field within its size and a Memo field keep the bytes (copied here), a
    // Date field keeps a date in its stored form ("yyyy-MM-ddThh:mm:ss");
    // anything else goes through set().
    void setAscii(int ordinal, QByteArrayView ascii);
    // As set() of a qint64: a Byte, Integer, Long or Counter field keeps it
    // within its range; anything else goes through set().
    void setInteger(int ordinal, qint64 n);
    // Writes the row (Required and ZeroLength checked first, nothing written
    // when one fails) and leaves every field unset; gives the new row's
    // rowid.
    qint64 insert();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace bv::db
