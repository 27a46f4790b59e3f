// One commit over several databases, and consistent copies of live files.

#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/db/DbInternal.h"
#include "platform/db/Log.h"

namespace bv::db {

using namespace detail;

namespace {

int gKillPoint = -1;  // -1: not read from the environment yet
int gKillAt = 0;
int gCommits = 0;
bool gFailNext = false;

void readKillSetting() {
    if (gKillPoint >= 0) return;
    gKillPoint = 0;
    const QByteArray v = qgetenv("BV_DB_KILL_AT");
    const int colon = v.indexOf(':');
    if (colon < 0) return;
    const QByteArray kind = v.left(colon);
    const int n = v.mid(colon + 1).toInt();
    if (n <= 0) return;
    if (kind == "before") gKillPoint = 1;
    if (kind == "after") gKillPoint = 2;
    gKillAt = n;
}

int refuseCommit(void*) {
    return 1;
}

void execOrThrow(sqlite3* db, const QString& sql, const QVariantList& params = {}) {
    Statement st(db, sql);
    Binder b(st.get());
    b.bindAll(params);
    while (st.step()) {
    }
}

QString canonical(const QString& path) {
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? QFileInfo(path).absoluteFilePath() : c;
}

int gAlias = 0;

}  // namespace

namespace detail {

void commitPoint(testing::CommitPoint point) {
    readKillSetting();
    if (point == testing::CommitPoint::Before) ++gCommits;
    if (gKillAt > 0 && gCommits == gKillAt &&
        gKillPoint == (point == testing::CommitPoint::Before ? 1 : 2)) {
        std::fflush(nullptr);
        std::raise(SIGKILL);
    }
}

bool armCommitFailure(sqlite3* db) {
    if (!gFailNext) return false;
    gFailNext = false;
    sqlite3_commit_hook(db, refuseCommit, nullptr);
    return true;
}

void leaveHost(Core& c) {
    if (!c.host) return;
    c.dropStatements();
    c.host->guests.erase(&c);
    c.cache.clear();  // statements on the host's connection
    c.db = c.ownDb;
    c.ownDb = nullptr;
    c.schema.clear();
    c.host = nullptr;
    c.depth = 0;
    c.rollbackOnly = false;
    ++c.local;
    ++c.schemaLocal;
    c.forgetSchema();
}

}  // namespace detail

namespace testing {

void killAtCommit(CommitPoint point, int n) {
    readKillSetting();
    gKillPoint = n > 0 ? (point == CommitPoint::Before ? 1 : 2) : 0;
    gKillAt = n;
    gCommits = 0;
}

void failNextCommit() {
    gFailNext = true;
}

}  // namespace testing

Transaction::Transaction(Database& host, std::initializer_list<Database*> others) {
    start(host, QVector<Database*>(others.begin(), others.end()));
}

Transaction::Transaction(const std::shared_ptr<Database>& host,
                         std::initializer_list<std::shared_ptr<Database>> others) {
    QVector<Database*> list;
    for (const auto& o : others) list.append(o.get());
    start(*host, list);
}

void Transaction::start(Database& host, const QVector<Database*>& others) {
    Core& h = *host.d;
    h.requireOpen();
    if (h.host) {
        // The host is joined to an outer guard: this one nests inside it when
        // every other database is part of that same write.
        for (Database* o : others)
            if (o && o != &host && o->d.get() != h.host && o->d->host != h.host)
                throw DbError(DbErrorCode::Generic,
                              QStringLiteral("'%1' ya forma parte de otra transacción.").arg(h.path));
        host.beginTrans();
        host_ = &host;
        active_ = true;
        return;
    }
    QVector<Database*> toJoin;
    for (Database* o : others) {
        if (!o || o == &host || toJoin.contains(o)) continue;
        o->d->requireOpen();
        if (o->d->host == &h) continue;  // an outer guard on this host joined it already
        toJoin.append(o);
    }
    if (toJoin.isEmpty()) {
        host.beginTrans();
        host_ = &host;
        active_ = true;
        return;
    }
    if (h.depth > 0 || !sqlite3_get_autocommit(h.db))
        throw DbError(DbErrorCode::Generic,
                      QStringLiteral("No se puede añadir una base de datos a una transacción ya empezada."));

    // Attach every file to the host's connection, checking that unqualified
    // table names stay unambiguous there.
    QStringList names;
    for (const QString& t : host.tableNames()) names << t.toLower();
    QStringList files{canonical(h.path)};
    struct Joined {
        Database* base;
        QString alias;
    };
    QVector<Joined> joined;
    auto undo = [&] {
        for (const Joined& j : joined)
            sqlite3_exec(h.db, QStringLiteral("DETACH DATABASE %1").arg(quoted(j.alias)).toUtf8().constData(),
                         nullptr, nullptr, nullptr);
    };
    try {
        for (Database* o : toJoin) {
            Core& c = *o->d;
            if (c.host || c.depth > 0 || !sqlite3_get_autocommit(c.db))
                throw DbError(DbErrorCode::Generic,
                              QStringLiteral("'%1' está en una transacción propia y no puede unirse a otra.")
                                  .arg(c.path));
            if (c.readOnly)
                throw DbError(DbErrorCode::ReadOnly,
                              QStringLiteral("'%1' está abierta solo para lectura.").arg(c.path));
            const QString file = canonical(c.path);
            if (files.contains(file))
                throw DbError(DbErrorCode::Generic,
                              QStringLiteral("'%1' figura dos veces en la transacción.").arg(c.path));
            files << file;
            const QString alias = QStringLiteral("bv_union_%1").arg(++gAlias);
            execOrThrow(h.db, QStringLiteral("ATTACH DATABASE ? AS %1").arg(quoted(alias)), {c.path});
            joined.append({o, alias});
            Statement st(h.db, QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' AND "
                                              "name NOT LIKE 'sqlite\\_%' ESCAPE '\\'")
                                   .arg(quoted(alias)));
            while (st.step()) {
                const QString n = readRaw(st.get(), 0).toString().toLower();
                if (names.contains(n))
                    throw DbError(DbErrorCode::Generic,
                                  QStringLiteral("La tabla '%1' de '%2' tiene el nombre de otra de la misma "
                                                 "transacción.")
                                      .arg(n, c.path));
                names << n;
            }
            // A file left in WAL by an older program would commit on its own.
            Statement mode(h.db, QStringLiteral("PRAGMA %1.journal_mode").arg(quoted(alias)));
            if (mode.step() && readRaw(mode.get(), 0).toString().compare(QLatin1String("wal"),
                                                                         Qt::CaseInsensitive) == 0) {
                mode.reset();
                Statement to(h.db, QStringLiteral("PRAGMA %1.journal_mode = DELETE").arg(quoted(alias)));
                to.step();
            }
        }
        host.beginTrans();
    } catch (...) {
        undo();
        throw;
    }
    host_ = &host;
    active_ = true;
    for (const Joined& j : joined) {
        Core& c = *j.base->d;
        c.dropStatements();
        c.cache.clear();
        c.ownDb = c.db;
        c.db = h.db;
        c.schema = j.alias;
        c.host = &h;
        h.guests.insert(&c);
        c.depth = 1;
        c.rollbackOnly = false;
        c.forgetSchema();
        ++c.local;
        joined_.append(j.base);
        keep_.push_back(j.base->shared_from_this());
    }
}

void Transaction::finish() {
    Core& h = *host_->d;
    for (Database* o : joined_) {
        Core& c = *o->d;
        if (c.host != &h) continue;  // closed inside the guard
        const QString alias = c.schema;
        leaveHost(c);
        if (h.db && sqlite3_get_autocommit(h.db)) {
            const int rc = sqlite3_exec(
                h.db, QStringLiteral("DETACH DATABASE %1").arg(quoted(alias)).toUtf8().constData(), nullptr,
                nullptr, nullptr);
            if (rc != SQLITE_OK)
                qCWarning(lcDb).noquote() << "No se pudo separar" << c.path << "-" << sqlite3_errmsg(h.db);
        }
    }
    joined_.clear();
    keep_.clear();
}

void Transaction::commit() {
    if (!active_) throw DbError(DbErrorCode::Generic, QStringLiteral("La transacción ya se había cerrado."));
    active_ = false;
    bool broken = false;
    for (Database* o : joined_) {
        const Core& c = *o->d;
        if (c.host == host_->d.get() && (c.rollbackOnly || c.depth != 1)) broken = true;
    }
    if (broken) {
        try {
            host_->rollback();
        } catch (...) {
        }
        finish();
        throw DbError(
            DbErrorCode::Generic,
            QStringLiteral("La transacción no se confirmó: se deshizo entera porque una parte falló."));
    }
    try {
        host_->commitTrans();
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void Transaction::rollback() {
    if (!active_) return;
    active_ = false;
    try {
        host_->rollback();
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

Transaction::~Transaction() {
    try {
        rollback();
    } catch (const DbError& error) {
        qCWarning(lcDb).noquote() << "No se pudo deshacer la transacción:" << error.message();
    } catch (...) {
        qCWarning(lcDb) << "No se pudo deshacer la transacción";
    }
}

void copyDatabase(const QString& from, const QString& to) {
    auto source = Database::open(from, Database::Mode::ReadOnly);
    const QString aside = to + QStringLiteral(".copia-tmp");
    QFile::remove(aside);
    sqlite3* dest = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(aside).constData(), &dest,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto fail = [&](int code) {
        const QString msg = dest ? QString::fromUtf8(sqlite3_errmsg(dest)) : QString();
        sqlite3_close(dest);
        QFile::remove(aside);
        throw DbError(DbErrorCode::Generic,
                      QStringLiteral("No se ha podido copiar '%1' en '%2': %3").arg(from, to, msg), code);
    };
    if (rc != SQLITE_OK) fail(rc);
    sqlite3_busy_timeout(dest, Database::kBusyTimeoutMs);
    sqlite3_backup* b = sqlite3_backup_init(dest, "main", source->handle(), "main");
    if (!b) fail(sqlite3_errcode(dest));
    do {
        rc = sqlite3_backup_step(b, -1);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(50);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) fail(rc);
    // The copy is a plain file with a rollback journal, as the layer opens them.
    sqlite3_exec(dest, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    if (sqlite3_close(dest) != SQLITE_OK) fail(SQLITE_ERROR);
    dest = nullptr;
    source->close();
    // rename(2) replaces `to` in one step: there is never a moment without it.
    if (std::rename(QFile::encodeName(aside).constData(), QFile::encodeName(to).constData()) != 0) {
        QFile::remove(aside);
        throw DbError(DbErrorCode::Generic, QStringLiteral("No se ha podido copiar '%1' en '%2'.").arg(from, to));
    }
}

void replaceDatabase(const QString& from, const QString& to) {
    auto source = Database::open(from, Database::Mode::ReadOnly);
    // A connection of its own on the live file: the backup writes every page
    // in one write transaction of that file, which the other connections see
    // as one commit, whole or not at all.
    sqlite3* dest = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(to).constData(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    auto fail = [&](int code) {
        const QString msg = dest ? QString::fromUtf8(sqlite3_errmsg(dest)) : QString();
        sqlite3_close(dest);
        throw DbError(DbErrorCode::Generic,
                      QStringLiteral("No se ha podido reponer '%1' desde '%2': %3").arg(to, from, msg), code);
    };
    if (rc != SQLITE_OK) fail(rc);
    sqlite3_busy_timeout(dest, Database::kBusyTimeoutMs);
    sqlite3_backup* b = sqlite3_backup_init(dest, "main", source->handle(), "main");
    if (!b) fail(sqlite3_errcode(dest));
    do {
        rc = sqlite3_backup_step(b, -1);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(50);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) fail(rc);
    if (sqlite3_close(dest) != SQLITE_OK) fail(SQLITE_ERROR);
    source->close();
}

}  // namespace bv::db
