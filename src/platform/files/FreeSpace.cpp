/*
 * Measures the bytes available on the file system under a folder, checking first that the folder
 * exists, even with a fixed figure set.
 */
#include "platform/files/FreeSpace.h"

#include <QFileInfo>
#include <QStorageInfo>

namespace bv::files {

namespace {
std::optional<qint64> fixed;
}

qint64 freeSpace(const QString& folder) {
    if (!QFileInfo(folder).isDir()) return -1;
    if (fixed) return *fixed;
    QStorageInfo info(folder);
    if (!info.isValid()) return -1;
    return info.bytesAvailable();
}

void setFreeSpaceForTests(std::optional<qint64> bytes) { fixed = bytes; }

}  // namespace bv::files
