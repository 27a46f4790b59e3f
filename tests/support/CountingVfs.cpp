/*
 * Registers a pass-through layer as SQLite's default VFS and hands every call on to the previous
 * default. The state is global because SQLite calls plain functions and keeps a pointer to the
 * layer, so one CountingVfs may live at a time. Only opening is observed: the base VFS sets up the
 * file object itself, and reads and writes then bypass the layer.
 */
#include "support/CountingVfs.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <QHash>
#include <QMutex>

namespace bv::test {

namespace {

sqlite3_vfs* gBase = nullptr;
sqlite3_vfs gLayer;
QMutex gLock;
QHash<QString, int> gOpens;

// Journals, temporary files and unnamed files are not counted. The count rises before the base
// tries to open, so a failed open counts too.
int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    if (name && (flags & SQLITE_OPEN_MAIN_DB)) {
        QMutexLocker lock(&gLock);
        ++gOpens[QFileInfo(QString::fromUtf8(name)).absoluteFilePath()];
    }
    return gBase->xOpen(gBase, name, file, flags, outFlags);
}
int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
    return gBase->xDelete(gBase, name, syncDir);
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return gBase->xAccess(gBase, name, flags, out);
}
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return gBase->xFullPathname(gBase, name, n, out);
}
void* xDlOpen(sqlite3_vfs*, const char* name) {
    return gBase->xDlOpen(gBase, name);
}
void xDlError(sqlite3_vfs*, int n, char* out) {
    gBase->xDlError(gBase, n, out);
}
void (*xDlSym(sqlite3_vfs*, void* h, const char* sym))(void) {
    return gBase->xDlSym(gBase, h, sym);
}
void xDlClose(sqlite3_vfs*, void* h) {
    gBase->xDlClose(gBase, h);
}
int xRandomness(sqlite3_vfs*, int n, char* out) {
    return gBase->xRandomness(gBase, n, out);
}
int xSleep(sqlite3_vfs*, int us) {
    return gBase->xSleep(gBase, us);
}
int xCurrentTime(sqlite3_vfs*, double* t) {
    return gBase->xCurrentTime(gBase, t);
}
int xGetLastError(sqlite3_vfs*, int n, char* out) {
    return gBase->xGetLastError(gBase, n, out);
}
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) {
    return gBase->xCurrentTimeInt64(gBase, t);
}

}  // namespace

CountingVfs::CountingVfs() {
    sqlite3_initialize();
    // Must come before the registration below, after which the default would be the layer itself
    // and each call would forward to itself.
    gBase = sqlite3_vfs_find(nullptr);
    gLayer = sqlite3_vfs{};
    // Version 2 is what lets SQLite call xCurrentTimeInt64.
    gLayer.iVersion = 2;
    // SQLite allocates the file object by this size and the base fills it, so it has to be the
    // base's own.
    gLayer.szOsFile = gBase->szOsFile;
    gLayer.mxPathname = gBase->mxPathname;
    gLayer.zName = "contador";
    gLayer.xOpen = xOpen;
    gLayer.xDelete = xDelete;
    gLayer.xAccess = xAccess;
    gLayer.xFullPathname = xFullPathname;
    gLayer.xDlOpen = xDlOpen;
    gLayer.xDlError = xDlError;
    gLayer.xDlSym = xDlSym;
    gLayer.xDlClose = xDlClose;
    gLayer.xRandomness = xRandomness;
    gLayer.xSleep = xSleep;
    gLayer.xCurrentTime = xCurrentTime;
    gLayer.xGetLastError = xGetLastError;
    gLayer.xCurrentTimeInt64 = xCurrentTimeInt64;
    sqlite3_vfs_register(&gLayer, 1);
    reset();
}

CountingVfs::~CountingVfs() {
    sqlite3_vfs_unregister(&gLayer);
    // Makes the base the default again explicitly.
    sqlite3_vfs_register(gBase, 1);
}

int CountingVfs::opens(const QString& path) const {
    QMutexLocker lock(&gLock);
    // Gives 0 for a path never opened.
    return gOpens.value(QFileInfo(path).absoluteFilePath());
}

void CountingVfs::reset() {
    QMutexLocker lock(&gLock);
    gOpens.clear();
}

}  // namespace bv::test
