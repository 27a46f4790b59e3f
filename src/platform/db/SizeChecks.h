#pragma once

// The engine checks the size of every Text field for every writer (a named
// CHECK constraint, see Database.h). A work table that only the program
// fills, emptied and refilled by thousands of rows at every run, can leave
// that check to its writers: Recordset::setValue and RowCopy check each
// value in code, so only SQL written by the program itself goes unchecked.
// The declared sizes stay as they were (tableDef reads them alike), and the
// table keeps its state through the layer's own rebuilds (appendField,
// recreateField, dropField).

#include <QString>

namespace bv::db {

class Database;

// Whether the engine checks the sizes of the table's Text fields (true for a
// table without Text fields).
bool checksSizes(Database& db, const QString& table);

// Rebuilds the table with or without those checks, its rows (and rowids),
// indexes and triggers kept, as one write (a savepoint inside the caller's
// transaction). Nothing when the table is so already. Turning the checks on
// fails, with nothing changed, when a stored text is longer than its size.
// Not inside a Transaction that joins the database to another's connection
// (NotSupported).
void setChecksSizes(Database& db, const QString& table, bool on);

}  // namespace bv::db
