#pragma once

// Rows taken back from a damaged database file: whatever the engine can still
// read of each table, copied into a sound file. The damaged file is opened
// read-only as an immutable file, so nothing of it is ever written, not even
// a lock or a journal's rollback.

#include <QString>
#include <QVector>

namespace bv::db {

class Database;

struct SalvagedTable {
    QString name;
    qint64 before = -1;       // rows the damaged file holds; -1 when they cannot be counted
    qint64 copied = 0;        // rows written into the new file
    bool damaged = false;     // a read met a damaged page: rows may be missing
    bool unreadable = false;  // listed in the file, but its rows cannot be read at all
};

struct SalvageReport {
    QVector<SalvagedTable> tables;  // in the order the damaged file lists them
    bool listDamaged = false;       // the file's own list of tables could not be read whole
};

// Copies into `into` every row of every table of the file `damaged` that the
// engine can still read. Each table is read in rowid order; past a damaged
// page, backwards from the end; and the rowids in between by ranges, split
// until every readable stretch is found (within a limit of reads per table).
// A table that `into` lacks is created from the damaged file's definition of
// it (fields, sizes, indexes; never its SQL text), a field it lacks is
// appended; rows keep their rowids. A table of `into` whose rows were read
// (or that was read whole and found empty) loses the rows it had; one that
// could not be read keeps them. All rows go in one transaction of `into`;
// the tables and fields are made before it. Throws DbError when `into`
// cannot be written; what the damaged file does not give is in the report.
SalvageReport salvageRows(const QString& damaged, Database& into);

}  // namespace bv::db
