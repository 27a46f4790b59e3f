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

// Takes the stream's tables as they are parsed: every definition (without
// rows) first, in the file's order, then each row as it comes, so that no
// table is held whole in memory.
class AccessSink {
public:
    virtual ~AccessSink() = default;
    virtual void table(const AccessTable& definition) = 0;
    virtual void row(int table, const QVariantList& values) = 0;
};

// The whole stream of the file `file`, checked frame by frame. A stream that
// is cut, malformed or that reports an error throws DbError: NotADatabase
// when the reader did not recognise the file, Corrupt otherwise (with a
// message for a protected file). What the sink was given before the fault
// is to be thrown away.
void parseAccessStream(const QByteArray& stream, const QString& file, AccessSink& sink);
// The same, collected into tables with their rows.
QVector<AccessTable> parseAccessStream(const QByteArray& stream, const QString& file);

// Reads `path` through the child program and parses what it writes into
// `sink`. The child is killed when it writes nothing for 30 s; a crash, a
// kill or garbage throws DbError naming the file.
void readAccessFile(const QString& path, AccessSink& sink);

// Whether the first bytes of a file are those of an Access database.
bool hasAccessHeader(const QByteArray& head);

}  // namespace bv::db

namespace bv::db::testing {
// The reader program and its silence limit (tests point at a program that
// hangs or crashes); an empty path restores the one beside the program.
void setAccessReader(const QString& program, int silenceMs = 0);
}  // namespace bv::db::testing
