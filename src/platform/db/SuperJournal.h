#pragma once

#include <QString>

namespace bv::db {

// Removes the super-journals of multi-file commits whose main database is
// `mainPath` ("<mainPath>-mj...") that no journal names any more, when none
// of the files of their commit is in a write. Returns how many it removed.
int removeOrphanSuperJournals(const QString& mainPath);

}  // namespace bv::db
