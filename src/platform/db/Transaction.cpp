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
constexpr char kAliasPrefix[] = "bv_union_";

// Attached files are searched in the order they were attached.
int attachOrder(const Core& joined) {
    return joined.schema.mid(int(sizeof kAliasPrefix) - 1).toInt();
}

thread_local const Core* tPreparing = nullptr;
thread_local std::optional<DbError> tRefusal;

bool builtIn(const QString& lower) {
    // The engine's own tables and table-valued functions, found in "main".
    return lower.startsWith(QLatin1String("sqlite_")) || lower.startsWith(QLatin1String("pragma_")) ||
           lower.startsWith(QLatin1String("json_"));
}

// Installed on a host's connection while other files are joined to it.
int authorize(void* hostCore, int action, const char* a1, const char*, const char* dbName, const char*) {
    const Core& host = *static_cast<const Core*>(hostCore);
    if (!a1) return SQLITE_OK;
    const QString table = QString::fromUtf8(a1).toLower();
    QString schema = dbName ? QString::fromUtf8(dbName) : QString();
    auto refuse = [&](DbErrorCode code, const QString& message) {
        tRefusal.emplace(code, message);
        return SQLITE_DENY;
    };
    auto sharedName = [&](const Core& c) {
        return QStringLiteral("La tabla '%1' de '%2' tiene el nombre de otra de la misma transacción.")
            .arg(table, c.path);
    };
    switch (action) {
        case SQLITE_CREATE_TABLE:
        case SQLITE_CREATE_TEMP_TABLE:
        case SQLITE_CREATE_VIEW:
        case SQLITE_CREATE_TEMP_VIEW:
            // A new name that another file holds would change what the
            // statements already prepared resolve to.
            if (schema != QLatin1String("main") && host.unionTables.count(table))
                return refuse(DbErrorCode::Generic, sharedName(host));
            for (const Core* g : host.guests)
                if (g->schema != schema && g->unionTables.count(table))
                    return refuse(DbErrorCode::Generic, sharedName(*g));
            return SQLITE_OK;
        case SQLITE_READ:
        case SQLITE_INSERT:
        case SQLITE_UPDATE:
        case SQLITE_DELETE:
            break;
        default:
            return SQLITE_OK;
    }
    const Core* who = tPreparing;
    if (!who || (who != &host && who->host != &host)) return SQLITE_OK;
    if (schema.isEmpty()) {
        // A table used without reading a column (count(*)) comes with the
        // schema as written: unqualified, it is the first file holding it.
        if (host.unionTables.count(table)) {
            schema = QStringLiteral("main");
        } else {
            const Core* first = nullptr;
            for (const Core* g : host.guests)
                if (g->unionTables.count(table) && (!first || attachOrder(*g) < attachOrder(*first)))
                    first = g;
            if (!first) return SQLITE_OK;  // temporary, new or the engine's own
            schema = first->schema;
        }
    }
    if (schema == QLatin1String("temp") || schema == who->schemaName() || builtIn(table)) return SQLITE_OK;
    // The name reached another file of the union: the first one holding it.
    if (who->unionTables.count(table)) return refuse(DbErrorCode::Generic, sharedName(*who));
    return refuse(DbErrorCode::ItemNotFound, messageFor(DbErrorCode::ItemNotFound, QString::fromUtf8(a1)));
}

}  // namespace

namespace detail {

PreparingFor::PreparingFor(const Core* core) : previous_(tPreparing) {
    tPreparing = core;
}

PreparingFor::~PreparingFor() {
    tPreparing = previous_;
}

void throwIfRefused(int rc) {
    if ((rc & 0xff) != SQLITE_AUTH || !tRefusal) return;
    const DbError error = *tRefusal;
    tRefusal.reset();
    throw error;
}

void commitPoint(testing::CommitPoint point) {
    readKillSetting();
    if (point == testing::CommitPoint::Before) ++gCommits;
    if (gKillAt > 0 && gCommits == gKillAt && gKillPoint == (point == testing::CommitPoint::Before ? 1 : 2)) {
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

void leaveHost(Core& c, bool committed) {
    if (!c.host) return;
    c.dropStatements();
    c.host->guests.erase(&c);
    c.cache.clear();  // statements on the host's connection
    std::swap(c.cache, c.parked);
    c.db = c.ownDb;
    c.ownDb = nullptr;
    c.schema.clear();
    c.unionTables.clear();
    c.host = nullptr;
    c.depth = 0;
    c.rollbackOnly = false;
    ++c.local;
    ++c.schemaLocal;
    if (!committed) c.forgetSchema();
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

    // Attach every file to the host's connection. Names that several files
    // share are allowed: the authorizer below keeps each database's
    // statements on its own tables.
    std::set<QString> hostTables;
    for (const QString& t : host.tableNames()) hostTables.insert(t.toLower());
    QStringList files{canonical(h.path)};
    struct Joined {
        Database* base;
        QString alias;
        std::set<QString> tables;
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
            const QString alias = QLatin1String(kAliasPrefix) + QString::number(++gAlias);
            execOrThrow(h.db, QStringLiteral("ATTACH DATABASE ? AS %1").arg(quoted(alias)), {c.path});
            joined.append({o, alias, {}});
            Statement st(h.db, QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' AND "
                                              "name NOT LIKE 'sqlite\\_%' ESCAPE '\\'")
                                   .arg(quoted(alias)));
            while (st.step()) joined.back().tables.insert(readRaw(st.get(), 0).toString().toLower());
            // A file left in WAL by an older program would commit on its own.
            Statement mode(h.db, QStringLiteral("PRAGMA %1.journal_mode").arg(quoted(alias)));
            if (mode.step() &&
                readRaw(mode.get(), 0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0) {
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
    h.unionTables = std::move(hostTables);
    sqlite3_set_authorizer(h.db, authorize, &h);
    for (const Joined& j : joined) {
        Core& c = *j.base->d;
        c.unionTables = j.tables;
        c.dropStatements();
        c.parked.clear();
        std::swap(c.cache, c.parked);
        c.ownDb = c.db;
        c.db = h.db;
        c.schema = j.alias;
        c.host = &h;
        h.guests.insert(&c);
        c.depth = 1;
        c.rollbackOnly = false;
        // The table layouts stay: the same file through the attachment has
        // the same schema version, and a changed one is read again.
        ++c.local;
        joined_.append(j.base);
        keep_.push_back(j.base->shared_from_this());
    }
}

void Transaction::finish(bool committed) {
    Core& h = *host_->d;
    for (Database* o : joined_) {
        Core& c = *o->d;
        if (c.host != &h) continue;  // closed inside the guard
        const QString alias = c.schema;
        leaveHost(c, committed);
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
    if (h.guests.empty()) {
        if (h.db) sqlite3_set_authorizer(h.db, nullptr, nullptr);
        h.unionTables.clear();
    }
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
    finish(true);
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

namespace {

// `sql` with its "%n" replaced by `schemas`, prepared on the host's
// connection for no database of the guard: the statement names its files
// itself, so the check that keeps each database on its own tables stays
// out of it.
std::unique_ptr<Statement> prepareAcross(Core& host, const QString& sql, const QStringList& schemas) {
    host.requireOpen();
    host.checkTransaction();
    QString text = sql;
    for (int i = int(schemas.size()); i >= 1; --i)
        text.replace(QLatin1Char('%') + QString::number(i), quoted(schemas[i - 1]));
    return std::make_unique<Statement>(host.db, text);
}

}  // namespace

QStringList Transaction::schemasOf(const QVector<Database*>& files) const {
    if (!active_) throw DbError(DbErrorCode::Generic, QStringLiteral("La transacción ya se había cerrado."));
    QStringList schemas;
    for (Database* f : files) {
        if (!f || !joins(*f))
            throw DbError(DbErrorCode::Generic,
                          QStringLiteral("'%1' no forma parte de esta transacción.").arg(f ? f->path() : QString()));
        schemas << f->d->schemaName();
    }
    return schemas;
}

int Transaction::executeAcross(const QString& sql, const QVector<Database*>& files, const QVariantList& params) {
    Core& h = *host_->d;
    auto st = prepareAcross(h, sql, schemasOf(files));
    Binder b(st->get());
    b.bindAll(params);
    while (st->step()) {
    }
    return sqlite3_changes(h.db);
}

QVariant Transaction::scalarAcross(const QString& sql, const QVector<Database*>& files, const QVariantList& params) {
    Core& h = *host_->d;
    auto st = prepareAcross(h, sql, schemasOf(files));
    Binder b(st->get());
    b.bindAll(params);
    const QVariant v = st->step() ? readRaw(st->get(), 0) : QVariant();
    st->reset();
    return v;
}

bool Transaction::joins(Database& file) const {
    return &file == host_ || (joined_.contains(&file) && file.d->host == host_->d.get());
}

std::optional<quint32> Transaction::committedCount(Database& file) const {
    if (!active_ || !joins(file)) return std::nullopt;
    return headerCommitCount(host_->d->db, file.d->schemaName());
}

namespace {

// Every page of `source` into `dest` through the backup API, waiting out a
// busy file; SQLITE_DONE when the copy is whole.
int CopiaPaginas(sqlite3* dest, Database& source) {
    sqlite3_busy_timeout(dest, Database::kBusyTimeoutMs);
    sqlite3_backup* b = sqlite3_backup_init(dest, "main", source.handle(), "main");
    if (!b) return sqlite3_errcode(dest);
    int rc;
    do {
        rc = sqlite3_backup_step(b, -1);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(50);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    sqlite3_backup_finish(b);
    return rc;
}

}  // namespace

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
    rc = CopiaPaginas(dest, *source);
    if (rc != SQLITE_DONE) fail(rc);
    // The copy is a plain file with a rollback journal, as the layer opens them.
    sqlite3_exec(dest, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    if (sqlite3_close(dest) != SQLITE_OK) fail(SQLITE_ERROR);
    dest = nullptr;
    source->close();
    // rename(2) replaces `to` in one step: there is never a moment without it.
    if (std::rename(QFile::encodeName(aside).constData(), QFile::encodeName(to).constData()) != 0) {
        QFile::remove(aside);
        throw DbError(DbErrorCode::Generic,
                      QStringLiteral("No se ha podido copiar '%1' en '%2'.").arg(from, to));
    }
}

void replaceDatabase(const QString& from, const QString& to) {
    auto source = Database::open(from, Database::Mode::ReadOnly);
    // A connection of its own on the live file: the backup writes every page
    // in one write transaction of that file, which the other connections see
    // as one commit, whole or not at all.
    sqlite3* dest = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(to).constData(), &dest,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto fail = [&](int code) {
        const QString msg = dest ? QString::fromUtf8(sqlite3_errmsg(dest)) : QString();
        sqlite3_close(dest);
        throw DbError(DbErrorCode::Generic,
                      QStringLiteral("No se ha podido reponer '%1' desde '%2': %3").arg(to, from, msg), code);
    };
    if (rc != SQLITE_OK) fail(rc);
    rc = CopiaPaginas(dest, *source);
    if (rc != SQLITE_DONE) fail(rc);
    if (sqlite3_close(dest) != SQLITE_OK) fail(SQLITE_ERROR);
    source->close();
}

}  // namespace bv::db
