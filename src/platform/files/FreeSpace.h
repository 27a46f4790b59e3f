#pragma once

// Free bytes of the file system that holds a folder, as the backup measures
// the medium it writes on.

#include <QString>
#include <optional>

namespace bv::files {

// Bytes available to the program on the file system of `folder`; -1 when
// the folder cannot be read.
qint64 freeSpace(const QString& folder);

// Tests: a fixed figure in place of the file system's (nullopt: the real one).
void setFreeSpaceForTests(std::optional<qint64> bytes);

}  // namespace bv::files
