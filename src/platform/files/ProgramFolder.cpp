#include "platform/files/ProgramFolder.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>

#include "platform/files/PathCase.h"

namespace bv::files {

namespace detail {

namespace {

bool entryExists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Entry of `dir` whose name equals `name` without regard to case; an entry
// that is `except` does not count. Empty when there is none.
QString findEntry(const QString& dir, const QString& name, const QString& except = {}) {
    const QFileInfo dirInfo(dir);
    if (!dirInfo.isDir()) return {};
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

bool samePath(const QString& a, const QString& b) {
    if (a == b) return true;
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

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

bool renameFile(const QString& from, const QString& to, bool overwrite) {
    const QString source = resolve(from);
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.exists() && !sourceInfo.isSymLink()) return false;
    const Target t = target(to, source);
    if (t.isSelf && t.path == source) return true;  // already so named
    if (t.exists && !t.isSelf) {
        const QFileInfo targetInfo(t.path);
        if (!overwrite || targetInfo.isDir() || sourceInfo.isDir()) return false;
    }
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(t.path).constData()) == 0)
        return true;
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
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

}  // namespace bv::files
