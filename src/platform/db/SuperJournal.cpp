// Super-journals left by a multi-file commit that was killed after its
// journals were gone: the engine only removes one while it plays back a
// journal that names it, so one that no journal names stays forever.

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <vector>

#include "platform/db/SuperJournal.h"

namespace bv::db {

namespace {

// "<main database>-mj" and the engine's random hex suffix.
bool isSuperJournalName(const QString& name) {
    const qsizetype at = name.lastIndexOf(QStringLiteral("-mj"));
    if (at <= 0 || at + 3 >= name.size()) return false;
    for (qsizetype i = at + 3; i < name.size(); ++i)
        if (!isxdigit(name.at(i).unicode()) || name.at(i).unicode() > 127) return false;
    return true;
}

// A write lock on `path` without waiting, held while the object lives: no
// other connection is inside a write (and so inside a commit) on it. Taking
// it plays back a journal left beside the file.
class WriteLock {
public:
    explicit WriteLock(const QString& path) {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h_, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK)
            return;
        sqlite3_busy_timeout(h_, 0);
        held_ = sqlite3_exec(h_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~WriteLock() {
        if (held_) sqlite3_exec(h_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(h_);
    }
    bool held() const { return held_; }

private:
    sqlite3* h_ = nullptr;
    bool held_ = false;
};

// Whether the journal `journal` points at the super-journal `super`: its
// pointer is written near its end, so the tail is enough. A journal kept
// after its commit (truncated to nothing, or its header zeroed) is not hot
// and names nothing, whatever its old tail still holds.
bool journalNames(const QString& journal, const QByteArray& super) {
    QFile f(journal);
    if (!f.open(QIODevice::ReadOnly)) return false;
    char first = 0;
    if (!f.getChar(&first) || first == 0) return false;
    const qint64 tail = super.size() + 64;
    if (f.size() > tail) f.seek(f.size() - tail);
    return f.readAll().contains(super);
}

}  // namespace

bool isJournalFile(const QString& fileName) {
    return fileName.endsWith(QStringLiteral("-journal"), Qt::CaseInsensitive) ||
           fileName.endsWith(QStringLiteral("-wal"), Qt::CaseInsensitive) ||
           fileName.endsWith(QStringLiteral("-shm"), Qt::CaseInsensitive) || isSuperJournalName(fileName);
}

int removeOrphanSuperJournals(const QString& mainPath) {
    const QFileInfo main(mainPath);
    const QDir folder = main.absoluteDir();
    int removed = 0;
    const QStringList candidates =
        folder.entryList({main.fileName() + QStringLiteral("-mj*")}, QDir::Files | QDir::Hidden);
    for (const QString& name : candidates) {
        if (!isSuperJournalName(name)) continue;
        const QString superPath = folder.filePath(name);
        QFile f(superPath);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray list = f.readAll();
        f.close();
        if (list.startsWith(QByteArray("SQLite format 3\0", 16))) continue;
        // The files of the commit it served: its main database and each
        // database whose journal it lists. Any of them in a write may be
        // mid-commit, its journals not yet pointing at it.
        QStringList journals;
        for (const QByteArray& child : list.split('\0'))
            if (!child.isEmpty()) journals << QFile::decodeName(child);
        std::vector<std::unique_ptr<WriteLock>> locks;
        QStringList locked;
        bool busy = false;
        auto lock = [&](const QString& db) {
            const QString file = QFileInfo(db).canonicalFilePath();
            if (busy || file.isEmpty() || locked.contains(file)) return;
            locked << file;
            locks.push_back(std::make_unique<WriteLock>(file));
            busy = !locks.back()->held();
        };
        lock(main.absoluteFilePath());
        for (const QString& j : journals)
            if (j.endsWith(QStringLiteral("-journal"))) lock(j.chopped(8));
        if (busy || !QFileInfo::exists(superPath)) continue;
        // A journal still naming it (one the locks could not play back) needs it.
        const QByteArray superName = QFile::encodeName(superPath);
        const QByteArray shortName = QFile::encodeName(name);
        bool named = false;
        for (const QString& j : journals) named = named || journalNames(j, superName);
        for (const QString& j : folder.entryList({QStringLiteral("*-journal")}, QDir::Files | QDir::Hidden))
            named = named || journalNames(folder.filePath(j), shortName);
        if (!named && QFile::remove(superPath)) ++removed;
    }
    return removed;
}

}  // namespace bv::db
