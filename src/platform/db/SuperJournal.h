#pragma once

#include <QString>

namespace bv::db {

// Removes the super-journals of multi-file commits whose main database is
// `mainPath` ("<mainPath>-mj...") that no journal names any more, when none
// of the files of their commit is in a write. Returns how many it removed.
int removeOrphanSuperJournals(const QString& mainPath);

// Whether `fileName` is one the engine keeps beside a database while it
// writes it (a journal, a super-journal, a write-ahead log and its index):
// never data of its own.
bool isJournalFile(const QString& fileName);

}  // namespace bv::db
