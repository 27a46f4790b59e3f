/*
 * Turns names into paths inside the program folder without regard to letter case, and does file
 * work on them. A path is made absolute and cleaned, then matched component by component onto the
 * entries on disk. Copies and renames also go through target, which keeps the wanted spelling
 * apart from an entry already standing there. New contents are written out of sight and get their
 * name only when complete. Failures come back as plain values, without a message.
 */
#include "platform/files/ProgramFolder.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/files/PathCase.h"

namespace bv::files {

namespace detail {

namespace {

// A link counts even when what it points to is gone, because its name is taken all the same.
bool entryExists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Entry of `dir` whose name equals `name` without regard to case; an entry
// that is `except` does not count. Empty when there is none.
QString findEntry(const QString& dir, const QString& name, const QString& except = {}) {
    const QFileInfo dirInfo(dir);
    if (!dirInfo.isDir()) return {};
    // Hidden and System bring in dot files and dangling links, so the search sees what entryExists
    // sees.
    const QStringList entries = QDir(dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) != 0) continue;
        const QString path = joinPath(dir, entry);
        if (!except.isEmpty() && samePath(path, except)) continue;
        return entry;
    }
    return {};
}

}  // namespace

QString joinPath(const QString& folder, const QString& name) {
    if (folder.endsWith(QLatin1Char('/'))) return folder + name;
    return folder + QLatin1Char('/') + name;
}

// Compares the spelling first, then the places both paths lead to with links followed. A missing
// file has an empty canonical path, so two missing files match by spelling alone.
bool samePath(const QString& a, const QString& b) {
    if (a == b) return true;
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

// Folder LibrosBorrados with path x.mdb gives LibrosBorrados/x.mdb under the program folder.
// Cleaning takes out "." and ".." parts, so that matchCase splits the path into real names.
QString absoluteIn(const QString& folder, const QString& path) {
    if (QDir::isAbsolutePath(path)) return QDir::cleanPath(path);
    QString base = folder.isEmpty() ? programFolder() : folder;
    if (QDir::isRelativePath(base)) base = joinPath(programFolder(), base);
    return QDir::cleanPath(joinPath(base, path));
}

QString matchCase(const QString& absolutePath) {
    if (entryExists(absolutePath)) return absolutePath;
    const QStringList parts = absolutePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = QStringLiteral("/");
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString exact = joinPath(current, parts[i]);
        if (entryExists(exact)) {
            current = exact;
            continue;
        }
        // A folder is listed only when the exact name is missing. If /data holds VORTANA.MDB,
        // /data/Vortana.Mdb becomes /data/VORTANA.MDB; if it holds no Nuevo in any case,
        // /data/Nuevo/x.mdb comes back unchanged, since nothing can be matched below a missing
        // folder.
        const QString found = findEntry(current, parts[i]);
        if (found.isEmpty()) return joinPath(current, parts.mid(i).join(QLatin1Char('/')));
        current = joinPath(current, found);
    }
    return current;
}

Target target(const QString& path, const QString& self) {
    const QString absolute = absoluteIn({}, path);
    const QFileInfo given(absolute);
    const QString name = given.fileName();
    const QString folder = matchCase(given.path());
    Target t;
    t.path = joinPath(folder, name);
    if (name.isEmpty()) return t;
    if (entryExists(t.path)) {
        t.exists = true;
        t.isSelf = !self.isEmpty() && samePath(t.path, self);
        return t;
    }
    // Leaving out self lets a.mdb be renamed to A.mdb: the scan passes over a.mdb, finds no other
    // entry, and the path keeps the new spelling with exists false.
    if (const QString other = findEntry(folder, name, self); !other.isEmpty()) {
        t.path = joinPath(folder, other);
        t.exists = true;
    }
    // Else the name is new, or differs from `self` only in letter case.
    return t;
}

}  // namespace detail

using namespace detail;

QString folderText(const QString& folder) {
    return QDir::toNativeSeparators(QDir::cleanPath(QDir(folder).absolutePath()));
}

// Worked out on each call, so a changed environment takes effect at once. The path comes back even
// when mkpath could not make the folder.
QString programFolder() {
    QString folder = qEnvironmentVariable("BRIVANTE_HOME");
    if (folder.isEmpty()) {
        QString data = qEnvironmentVariable("XDG_DATA_HOME");
        // A relative XDG_DATA_HOME is invalid and is ignored.
        if (data.isEmpty() || QDir::isRelativePath(data))
            data = QDir::homePath() + QStringLiteral("/.local/share");
        folder = data + QStringLiteral("/Brivante");
    }
    folder = QDir::cleanPath(QDir(folder).absolutePath());
    if (!QFileInfo(folder).isDir()) QDir().mkpath(folder);
    return folder;
}

QString resolve(const QString& name) {
    return resolveIn({}, name);
}

QString resolveIn(const QString& folder, const QString& name) {
    return matchCase(absoluteIn(folder, name));
}

bool exists(const QString& path) {
    const QFileInfo info(resolve(path));
    return info.exists() || info.isSymLink();
}

qint64 size(const QString& path) {
    const QFileInfo info(resolve(path));
    return info.isFile() ? info.size() : -1;
}

bool copyFile(const QString& from, const QString& to, bool overwrite) {
    const QString source = resolve(from);
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.isFile()) return false;
    // With no self given, the source counts as an existing target too, so copying a file onto
    // itself needs overwrite.
    const Target t = target(to, {});
    if (t.exists && (!overwrite || QFileInfo(t.path).isDir())) return false;

    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return false;
    // Written beside the target and renamed over it once complete.
    QSaveFile out(t.path);
    if (!out.open(QIODevice::WriteOnly)) return false;
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n < 0) {
            // After cancelWriting, commit throws the temporary file away and leaves the target as
            // it was.
            out.cancelWriting();
            out.commit();
            return false;
        }
        if (n == 0) break;
        if (out.write(buffer.constData(), n) != n) {
            out.cancelWriting();
            out.commit();
            return false;
        }
    }
    if (!out.commit()) return false;
    QFile::setPermissions(t.path, sourceInfo.permissions());
    return true;
}

namespace {

// write may take fewer bytes than asked, so the rest is offered again. A result of 0 counts as
// failure, or the loop could run forever.
bool writeAll(int fd, const char* data, qint64 n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, data, size_t(n));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        data += w;
        n -= w;
    }
    return true;
}

// A copy waiting for its name: its bytes in a nameless file of its folder.
struct Unnamed {
    int fd;
    qsizetype index;
    QString path;
    QString folder;
};

// The bytes of `source` in a new nameless file of `folder`, with the
// source's permissions: its descriptor, or -1.
int unnamedCopy(const QString& source, const QString& folder, bool& unsupported) {
    // Becomes true only when the nameless file cannot be opened, which sends the copy to copyFile;
    // an unreadable source is not tried again.
    unsupported = false;
    struct stat info {};
    if (::stat(QFile::encodeName(source).constData(), &info) != 0) return -1;
    // O_EXCL must stay out of the flags: with it, linkat could not name the file later.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        unsupported = true;
        return -1;
    }
    QFile in(source);
    bool ok = in.open(QIODevice::ReadOnly);
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    while (ok) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = writeAll(fd, buffer.constData(), n);
    }
    // The umask does not narrow fchmod as it does the mode given to open; the mask drops the file
    // type bits.
    if (ok) ok = ::fchmod(fd, info.st_mode & 07777) == 0;
    if (!ok) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// One flush of the file system that `fd` is on, when it comes back soon: on
// a disk busy with other programs' writes it waits for those too, for
// seconds at times, and the caller then flushes its own files one by one.
bool flushesFileSystemSoon(int fd) {
    // Shared by caller and thread, since either may finish first: after a timeout the thread still
    // writes here when the caller has returned.
    struct State {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        bool ok = false;
    };
    // The thread owns a second descriptor, because the caller may close fd while a slow syncfs
    // still runs.
    const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (own < 0) return false;
    auto state = std::make_shared<State>();
    std::thread([state, own] {
        const bool ok = ::syncfs(own) == 0;
        ::close(own);
        const std::lock_guard<std::mutex> lock(state->mutex);
        state->finished = true;
        state->ok = ok;
        state->done.notify_all();
    }).detach();
    std::unique_lock<std::mutex> lock(state->mutex);
    // The predicate also covers a flush that ended before the wait began. A timeout and a failed
    // syncfs both give false.
    return state->done.wait_for(lock, std::chrono::milliseconds(250), [&] { return state->finished; }) &&
           state->ok;
}

}  // namespace

// Contents must reach the disk before the names do, or a power cut could leave a name on an
// incomplete file; hence the order of the stages. An entry of the result stays false until its
// target is known to be there. When one target is listed twice, the second linkat meets the first
// copy and counts as there.
QVector<bool> installMissing(const QVector<FileCopy>& copies) {
    QVector<bool> there(copies.size(), false);
    std::vector<Unnamed> unnamed;
    QVector<qsizetype> oneByOne;
    for (qsizetype i = 0; i < copies.size(); ++i) {
        const Target t = target(copies[i].to, {});
        if (t.exists) {
            there[i] = true;
            continue;
        }
        const QString source = resolve(copies[i].from);
        if (!QFileInfo(source).isFile()) continue;
        const QString folder = QFileInfo(t.path).path();
        bool unsupported = false;
        const int fd = unnamedCopy(source, folder, unsupported);
        if (fd >= 0)
            unnamed.push_back({fd, i, t.path, folder});
        else if (unsupported)
            oneByOne.append(i);
    }

    // One flush of each file system the copies are on, rather than one per
    // copy; where that cannot be done soon, each copy is flushed on its own.
    std::set<dev_t> flushed;
    for (Unnamed& u : unnamed) {
        struct stat info {};
        if (::fstat(u.fd, &info) != 0 || flushed.count(info.st_dev)) continue;
        if (flushesFileSystemSoon(u.fd)) {
            flushed.insert(info.st_dev);
            continue;
        }
        // One slow file system settles it for the whole list: each copy is flushed singly, even on
        // file systems already done, and the outer loop ends. A copy that fails here gets no name
        // and stays false in the result.
        for (Unnamed& v : unnamed)
            if (v.fd >= 0 && ::fdatasync(v.fd) != 0) {
                ::close(v.fd);
                v.fd = -1;
            }
        break;
    }

    std::set<QString> folders;
    for (Unnamed& u : unnamed) {
        if (u.fd < 0) continue;
        // The nameless file is reached through its link under /proc, which AT_SYMLINK_FOLLOW makes
        // linkat follow to the file itself.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(u.fd);
        // linkat never replaces: a file that another program installed
        // meanwhile is kept, and it is there.
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, QFile::encodeName(u.path).constData(),
                     AT_SYMLINK_FOLLOW) == 0) {
            there[u.index] = true;
            folders.insert(u.folder);
        } else if (errno == EEXIST) {
            there[u.index] = true;
        } else {
            oneByOne.append(u.index);
        }
        ::close(u.fd);
    }
    // A new name is stored in the folder, not in the file, so the folder needs a flush of its own.
    for (const QString& folder : folders) {
        const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) continue;
        ::fsync(fd);
        ::close(fd);
    }
    // copyFile refuses a target that has turned up since the first check; exists then still counts
    // it as there.
    for (const qsizetype i : oneByOne)
        there[i] = copyFile(copies[i].from, copies[i].to, false) || exists(copies[i].to);
    return there;
}

bool renameFile(const QString& from, const QString& to, bool overwrite) {
    const QString source = resolve(from);
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.exists() && !sourceInfo.isSymLink()) return false;
    const Target t = target(to, source);
    // The same file under another spelling, or reached through a link, goes on to the rename
    // below.
    if (t.isSelf && t.path == source) return true;  // already so named
    if (t.exists && !t.isSelf) {
        const QFileInfo targetInfo(t.path);
        if (!overwrite || targetInfo.isDir() || sourceInfo.isDir()) return false;
    }
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(t.path).constData()) == 0)
        return true;
    // rename cannot cross file systems and reports EXDEV. Only files are then copied; moving a
    // folder across fails.
    if (errno != EXDEV || !sourceInfo.isFile()) return false;
    // Another file system: copy, then drop the original; never both lost.
    if (!copyFile(source, t.path, overwrite)) return false;
    if (QFile::remove(source)) return true;
    QFile::remove(t.path);
    return false;
}

bool removeFile(const QString& path) {
    const QString resolved = resolve(path);
    const QFileInfo info(resolved);
    // A link to a folder is removed as a link, and the folder stays.
    if (info.isDir() && !info.isSymLink()) return false;
    return QFile::remove(resolved);
}

bool makeFolder(const QString& path) {
    const QString resolved = resolve(path);
    if (QFileInfo(resolved).isDir()) return true;
    return QDir().mkpath(resolved) && QFileInfo(resolved).isDir();
}

namespace {

// Windows wildcard match on case-folded texts: '*' any run, '?' one character.
bool wildcardMatch(QStringView name, QStringView pattern) {
    // star is the place of the last '*' met, mark the end of what it has taken from the name. On a
    // mismatch it takes one character more and matching resumes after it. With librode1.mdb
    // against librode*.mdb, '1' at place 7 does not match '.', so the star takes it and .mdb
    // matches to the end.
    qsizetype n = 0, p = 0, star = -1, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == QLatin1Char('?') || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            star = p++;
            mark = n;
        } else if (star >= 0) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('*')) ++p;
    return p == pattern.size();
}

}  // namespace

QStringList list(const QString& folder, const QString& pattern) {
    const QString dir = resolve(folder);
    if (!QFileInfo(dir).isDir()) return {};
    QString folded = pattern.toCaseFolded();
    // "*.*" meant every file on Windows, with or without a dot.
    if (folded.isEmpty() || folded == QStringLiteral("*.*")) folded = QStringLiteral("*");
    // "Vortana.MDB;librode*.mdb": any of the patterns, as the Windows file lists took them.
    const QStringList patterns = folded.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QStringList names;
    const QStringList entries = QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::NoSort);
    for (const QString& entry : entries) {
        const QString name = entry.toCaseFolded();
        if (std::any_of(patterns.begin(), patterns.end(), [&](const QString& p) { return wildcardMatch(name, p); }))
            names.append(entry);
    }
    // Names equal but for case are compared exactly, so their order does not depend on how the
    // folder was read.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

}  // namespace bv::files
