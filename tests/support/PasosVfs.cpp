/*
 * Copies SQLite's default file system, swaps in entry points that hand their calls to the
 * original, and registers the copy as the new default. A file opened through the copy is a small
 * header with the real file's memory behind it. Its writes, truncations and syncs call the
 * installed callback first and then the real method; deletions do the same at file-system level.
 * The callback and the tables are shared by the whole process without a lock, and a connection
 * opened before the installation keeps the old file system.
 */
#include "support/PasosVfs.h"

#include <sqlite3.h>

#include <algorithm>

namespace bv::test {

namespace {

sqlite3_vfs* gBase = nullptr;
sqlite3_vfs gCapa;
sqlite3_io_methods gMetodos;
AlPasoDisco gAlPaso = nullptr;

// SQLite allocates this block and knows it only as a sqlite3_file, so `base` must stay the first
// member: De() casts back on that ground.
struct Fichero {
    sqlite3_file base;
    sqlite3_file* real;
    const char* nombre;  // SQLite keeps it while the file is open
    bool principal;
};

Fichero* De(sqlite3_file* f) {
    return reinterpret_cast<Fichero*>(f);
}
sqlite3_file* Real(sqlite3_file* f) {
    return De(f)->real;
}
void Paso(PasoDisco paso, sqlite3_file* f) {
    gAlPaso(paso, De(f)->nombre, De(f)->principal);
}

int xOpen(sqlite3_vfs*, sqlite3_filename nombre, sqlite3_file* f, int flags, int* salida) {
    Fichero* x = De(f);
    // The real file sits right behind the header, in the room szOsFile asks for: with a header of
    // 32 bytes and a real file of 120, SQLite allocates 152 and this points at byte 32.
    x->real = reinterpret_cast<sqlite3_file*>(x + 1);
    x->nombre = nombre;
    x->principal = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    const int rc = gBase->xOpen(gBase, nombre, x->real, flags, salida);
    // Without methods SQLite does not close the file: neither must this layer.
    x->base.pMethods = x->real->pMethods ? &gMetodos : nullptr;
    return rc;
}
int xDelete(sqlite3_vfs*, const char* nombre, int syncDir) {
    // A deletion brings a name and no open file, so there is no flag to tell a main database by.
    gAlPaso(PasoDisco::Borra, nombre, false);
    return gBase->xDelete(gBase, nombre, syncDir);
}

}  // namespace

void InstalaPasosDisco(AlPasoDisco alPaso) {
    gAlPaso = alPaso;
    // A later call changes only the callback. Going on would find gCapa itself as the default, and
    // its forwarded calls would then call themselves without end.
    if (gBase) return;
    sqlite3_initialize();
    gBase = sqlite3_vfs_find(nullptr);
    gCapa = *gBase;
    // Version 3 adds system-call methods that are not forwarded here, so the copy claims 2 at
    // most; over a default of version 1 it claims 1.
    gCapa.iVersion = std::min(gBase->iVersion, 2);
    gCapa.szOsFile = int(sizeof(Fichero)) + gBase->szOsFile;
    gCapa.zName = "pasos";
    gCapa.pAppData = nullptr;
    gCapa.xOpen = xOpen;
    gCapa.xDelete = xDelete;
    // The default's own calls get the default as their first argument.
    gCapa.xAccess = [](sqlite3_vfs*, const char* n, int f, int* r) { return gBase->xAccess(gBase, n, f, r); };
    gCapa.xFullPathname = [](sqlite3_vfs*, const char* n, int t, char* o) {
        return gBase->xFullPathname(gBase, n, t, o);
    };
    gCapa.xDlOpen = [](sqlite3_vfs*, const char* n) { return gBase->xDlOpen(gBase, n); };
    gCapa.xDlError = [](sqlite3_vfs*, int n, char* o) { gBase->xDlError(gBase, n, o); };
    gCapa.xDlSym = [](sqlite3_vfs*, void* h, const char* s) { return gBase->xDlSym(gBase, h, s); };
    gCapa.xDlClose = [](sqlite3_vfs*, void* h) { gBase->xDlClose(gBase, h); };
    gCapa.xRandomness = [](sqlite3_vfs*, int n, char* o) { return gBase->xRandomness(gBase, n, o); };
    gCapa.xSleep = [](sqlite3_vfs*, int us) { return gBase->xSleep(gBase, us); };
    gCapa.xCurrentTime = [](sqlite3_vfs*, double* t) { return gBase->xCurrentTime(gBase, t); };
    gCapa.xGetLastError = [](sqlite3_vfs*, int n, char* o) { return gBase->xGetLastError(gBase, n, o); };
    gCapa.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* t) { return gBase->xCurrentTimeInt64(gBase, t); };
    gMetodos = sqlite3_io_methods{};
    // Version 1 tells SQLite not to look for the shared-memory and memory-mapping methods, which
    // stay null in this table.
    gMetodos.iVersion = 1;
    gMetodos.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
    gMetodos.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
        return Real(f)->pMethods->xRead(Real(f), p, n, o);
    };
    gMetodos.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
        Paso(PasoDisco::Escribe, f);
        return Real(f)->pMethods->xWrite(Real(f), p, n, o);
    };
    gMetodos.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) {
        Paso(PasoDisco::Trunca, f);
        return Real(f)->pMethods->xTruncate(Real(f), n);
    };
    gMetodos.xSync = [](sqlite3_file* f, int flags) {
        Paso(PasoDisco::Sync, f);
        return Real(f)->pMethods->xSync(Real(f), flags);
    };
    gMetodos.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) { return Real(f)->pMethods->xFileSize(Real(f), n); };
    gMetodos.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
    gMetodos.xUnlock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); };
    gMetodos.xCheckReservedLock = [](sqlite3_file* f, int* r) {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), r);
    };
    gMetodos.xFileControl = [](sqlite3_file* f, int op, void* a) {
        return Real(f)->pMethods->xFileControl(Real(f), op, a);
    };
    gMetodos.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
    gMetodos.xDeviceCharacteristics = [](sqlite3_file* f) {
        return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
    };
    // SQLite keeps the pointer, not a copy, which is why gCapa is a static. The 1 makes it the
    // default.
    sqlite3_vfs_register(&gCapa, 1);
}

}  // namespace bv::test
