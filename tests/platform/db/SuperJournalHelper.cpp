// A program that commits one row into each of three files in one
// transaction (the first file attaches the other two) and is stopped half
// way through the commit: "kill" dies right after the super-journal is
// synced, before any journal names it; "stop" says "listo" once the first
// journal names it and waits there to be killed.
// Usage: super_journal_helper kill|stop main side1 side2

#include <sqlite3.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Puts a thin layer over SQLite's default VFS that forwards its calls and ends or halts the
// process at a chosen sync. xOpen tags each file from its open flags, and xSync reads those tags
// together with gStop and gSuperSynced to find the moment. main must register the layer before it
// opens a database, then drives one UPDATE per file into a single COMMIT.
sqlite3_vfs* gBase = nullptr;
sqlite3_vfs gLayer;
bool gStop = false;
bool gSuperSynced = false;

// base has to stay the first member: SQLite holds a sqlite3_file pointer, and the methods cast it
// back to File. The base VFS's own file object lies right behind this struct, in the same block
// that SQLite allocates.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
    bool super;
    bool journal;
};

sqlite3_file* R(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

// The real sync runs first, so the content has been handed to disk before the process dies or
// waits. The journal branch needs gSuperSynced because a journal can also be synced earlier, for
// instance when the page cache spills.
int xSync(sqlite3_file* f, int flags) {
    const int rc = R(f)->pMethods->xSync(R(f), flags);
    File* w = reinterpret_cast<File*>(f);
    if (w->super) {
        gSuperSynced = true;
        if (!gStop) raise(SIGKILL);
    } else if (w->journal && gSuperSynced && gStop) {
        std::puts("listo");
        // Output to a pipe is buffered and this process never exits normally, so without the flush
        // the reader would not get the line.
        std::fflush(stdout);
        for (;;) pause();
    }
    return rc;
}
int xClose(sqlite3_file* f) {
    const int rc = R(f)->pMethods ? R(f)->pMethods->xClose(R(f)) : SQLITE_OK;
    return rc;
}
int xRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return R(f)->pMethods->xRead(R(f), b, n, o); }
int xWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    return R(f)->pMethods->xWrite(R(f), b, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 n) { return R(f)->pMethods->xTruncate(R(f), n); }
int xFileSize(sqlite3_file* f, sqlite3_int64* n) { return R(f)->pMethods->xFileSize(R(f), n); }
int xLock(sqlite3_file* f, int l) { return R(f)->pMethods->xLock(R(f), l); }
int xUnlock(sqlite3_file* f, int l) { return R(f)->pMethods->xUnlock(R(f), l); }
int xCheckReservedLock(sqlite3_file* f, int* o) { return R(f)->pMethods->xCheckReservedLock(R(f), o); }
int xFileControl(sqlite3_file* f, int op, void* a) { return R(f)->pMethods->xFileControl(R(f), op, a); }
int xSectorSize(sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); }

// Version 1 methods: no shared memory, no mapping (rollback journals only).
const sqlite3_io_methods kMethods = {1,     xClose, xRead,        xWrite,      xTruncate,     xSync,
                                     xFileSize, xLock, xUnlock, xCheckReservedLock, xFileControl, xSectorSize,
                                     xDeviceCharacteristics, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    File* w = reinterpret_cast<File*>(file);
    w->real = reinterpret_cast<sqlite3_file*>(w + 1);
    w->super = (flags & SQLITE_OPEN_SUPER_JOURNAL) != 0;
    w->journal = (flags & SQLITE_OPEN_MAIN_JOURNAL) != 0;
    const int rc = gBase->xOpen(gBase, name, w->real, flags, outFlags);
    // SQLite calls xClose only when pMethods is set, so this mirrors whether the real open left
    // something to close.
    w->base.pMethods = w->real->pMethods ? &kMethods : nullptr;
    return rc;
}

void Sql(sqlite3* h, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.c_str(), error);
        // Leaves at once, without closing the connection or running exit handlers.
        std::_Exit(2);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    gStop = std::strcmp(argv[1], "stop") == 0;
    sqlite3_initialize();
    gBase = sqlite3_vfs_find(nullptr);
    gLayer = *gBase;
    // Version 1 keeps SQLite from using the later VFS fields that came along with the copy.
    gLayer.iVersion = 1;
    // Room for both objects: with a 24-byte File and a base that needs 120, SQLite allocates 144
    // bytes per file.
    gLayer.szOsFile = int(sizeof(File)) + gBase->szOsFile;
    gLayer.zName = "parada";
    gLayer.pNext = nullptr;
    gLayer.xOpen = xOpen;
    gLayer.xDelete = [](sqlite3_vfs*, const char* n, int s) { return gBase->xDelete(gBase, n, s); };
    gLayer.xAccess = [](sqlite3_vfs*, const char* n, int f, int* o) { return gBase->xAccess(gBase, n, f, o); };
    gLayer.xFullPathname = [](sqlite3_vfs*, const char* n, int k, char* o) {
        return gBase->xFullPathname(gBase, n, k, o);
    };
    gLayer.xRandomness = [](sqlite3_vfs*, int n, char* o) { return gBase->xRandomness(gBase, n, o); };
    gLayer.xSleep = [](sqlite3_vfs*, int us) { return gBase->xSleep(gBase, us); };
    gLayer.xCurrentTime = [](sqlite3_vfs*, double* t) { return gBase->xCurrentTime(gBase, t); };
    gLayer.xGetLastError = [](sqlite3_vfs*, int n, char* o) { return gBase->xGetLastError(gBase, n, o); };
    // The 1 makes the layer the default, so sqlite3_open and ATTACH use it without naming it.
    sqlite3_vfs_register(&gLayer, 1);

    sqlite3* h = nullptr;
    if (sqlite3_open(argv[2], &h) != SQLITE_OK) return 2;
    Sql(h, std::string("ATTACH '") + argv[3] + "' AS a1");
    Sql(h, std::string("ATTACH '") + argv[4] + "' AS a2");
    // SQLite writes a super-journal only if more than one changed file has an on-disk rollback
    // journal and synchronous is not OFF. These are set before BEGIN because neither can be
    // changed inside a transaction.
    for (const char* s : {"main", "a1", "a2"}) {
        Sql(h, std::string("PRAGMA ") + s + ".journal_mode = DELETE");
        Sql(h, std::string("PRAGMA ") + s + ".synchronous = FULL");
    }
    Sql(h, "BEGIN");
    for (const char* s : {"main", "a1", "a2"}) Sql(h, std::string("UPDATE ") + s + ".T SET v = 2");
    Sql(h, "COMMIT");
    // Reached only when the commit finished without meeting the chosen sync.
    return 0;
}
