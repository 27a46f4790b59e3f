#pragma once

// While it lives, every database file that SQLite opens in this process goes
// through a thin layer over the default one that counts the opens by file
// name, so that a test can tell whether a file was read again.

#include <QString>

namespace bv::test {

class CountingVfs {
public:
    CountingVfs();
    ~CountingVfs();
    CountingVfs(const CountingVfs&) = delete;
    CountingVfs& operator=(const CountingVfs&) = delete;

    // Opens of the main database file `path` (absolute) since the layer began.
    int opens(const QString& path) const;
    void reset();
};

}  // namespace bv::test
