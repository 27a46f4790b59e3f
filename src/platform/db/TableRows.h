#pragma once

// The rows of one table read forward, in the order a table-type recordset
// without an index reads them (by rowid), straight from one statement: for a
// pass over every row of a large table that converts each value itself (the
// earlier-version conversion), where a recordset's batches and a QVariant
// per value cost about as much as the work. Read errors are raised as a
// recordset's reads raise them.

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>

#include "platform/db/Database.h"

namespace bv::db {

class TableRows {
public:
    TableRows(std::shared_ptr<Database> db, const QString& table);
    ~TableRows();
    TableRows(const TableRows&) = delete;
    TableRows& operator=(const TableRows&) = delete;

    // The table's fields, in ordinal order.
    const QVector<FieldDef>& fields() const;
    // The table's rows now.
    qint64 count() const;
    // The next row; false after the last one.
    bool next();

    // Field `i` of the current row, as SQLite holds it.
    enum class Stored { Null, Integer, Real, Text, Blob };
    Stored stored(int i) const;
    // A Text value's UTF-8 bytes, valid until next().
    QByteArrayView text(int i) const;
    qint64 integer(int i) const;
    // As Recordset::value(i) gives it.
    QVariant value(int i) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace bv::db
