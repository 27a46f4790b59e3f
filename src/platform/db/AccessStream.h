#pragma once

// The stream that the Access reader (the child program LectorAccess) writes:
// its tables' definitions, then their rows. The parser trusts nothing in it.

#include "platform/db/Database.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <QVector>

namespace bv::db {

struct AccessTable {
    QString name;
    bool linked = false;        // lives in another file: no fields, no rows
    QVector<FieldDef> fields;   // in ordinal order
    QVector<QVariantList> rows; // in the table's order, one value per field
};

// The whole stream of the file `file`, checked frame by frame. A stream that
// is cut, malformed or that reports an error throws DbError: NotADatabase
// when the reader did not recognise the file, Corrupt otherwise (with a
// message for a protected file).
QVector<AccessTable> parseAccessStream(const QByteArray& stream, const QString& file);

// Reads `path` through the child program and parses what it writes. The child
// is killed when it writes nothing for `silenceMs`; a crash, a kill or
// garbage throws DbError naming the file.
QVector<AccessTable> readAccessFile(const QString& path);

// Whether the first bytes of a file are those of an Access database.
bool hasAccessHeader(const QByteArray& head);

}  // namespace bv::db

namespace bv::db::testing {
// The reader program and its silence limit (tests point at a program that
// hangs or crashes); an empty path restores the one beside the program.
void setAccessReader(const QString& program, int silenceMs = 0);
}  // namespace bv::db::testing
