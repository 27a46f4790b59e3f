// One commit over several databases, and consistent copies of live files.

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>

#include "platform/db/DbInternal.h"
#include "platform/db/ScratchFiles.h"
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

// The file a database was opened on, found once: a save asks at every guard.
QString canonical(Core& c) {
    if (c.canonicalPath.isEmpty()) {
        const QString found = QFileInfo(c.path).canonicalFilePath();
        c.canonicalPath = found.isEmpty() ? QFileInfo(c.path).absoluteFilePath() : found;
    }
    return c.canonicalPath;
}

// The file attached as `schema` says in its header that it keeps a rollback
// journal (bytes 18 and 19 are 2 in a WAL file).
bool rollbackHeader(sqlite3* db, const QString& schema) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, schema.toUtf8().constData(), SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        !file || !file->pMethods)
        return false;
    unsigned char h[20];
    if (file->pMethods->xRead(file, h, int(sizeof h), 0) != SQLITE_OK) return false;
    return std::memcmp(h, "SQLite format 3", 16) == 0 && h[18] == 1 && h[19] == 1;
}

int gAlias = 0;
constexpr char kAliasPrefix[] = "bv_union_";

thread_local const Core* tPreparing = nullptr;
thread_local std::optional<DbError> tRefusal;

// Hosts whose connection keeps other files attached, by connection: for
// telling which file an error is about.
std::mutex gHostsMutex;
std::unordered_map<sqlite3*, const Core*> gHosts;

void noteHost(const Core& host) {
    std::lock_guard<std::mutex> lock(gHostsMutex);
    if (host.attached.empty())
        gHosts.erase(host.db);
    else
        gHosts[host.db] = &host;
}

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
            if (host.guests.empty()) return SQLITE_OK;  // files only kept attached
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
            // Files are searched in the order they were attached.
            const Core::Attachment* first = nullptr;
            for (const Core::Attachment& a : host.attached)
                if (a.tables.count(table)) {
                    first = &a;
                    break;
                }
            if (!first) return SQLITE_OK;  // temporary, new or the engine's own
            schema = first->alias;
        }
    }
    if (schema == QLatin1String("temp") || schema == who->schemaName() || builtIn(table)) return SQLITE_OK;
    if (host.guests.empty()) {
        // Between guards only the files kept for them are out of reach; one
        // the program attached itself is its own business.
        bool kept = false;
        for (const Core::Attachment& a : host.attached) kept = kept || a.alias == schema;
        if (!kept) return SQLITE_OK;
    }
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

const Core* preparingNow() {
    return tPreparing;
}

bool aloneOnConnection(sqlite3* db) {
    std::lock_guard<std::mutex> lock(gHostsMutex);
    const auto it = gHosts.find(db);
    return it != gHosts.end() && it->second->guests.empty();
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
    // The statements on the host's connection wait there for the next guard.
    c.onHost.clear();
    c.cache.swap(c.onHost);
    c.cache.swap(c.parked);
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

namespace {

// A table of the file attached as `schema` ("main" for the connection's
// own) whose delete of no row takes the file's write lock; empty when it has
// none that can.
QString lockTableOf(sqlite3* db, const QString& schema) {
    PreparingFor engine(nullptr);
    Statement st(db, QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                    "'sqlite\\_%' ESCAPE '\\' AND sql NOT LIKE 'CREATE VIRTUAL%' ORDER BY rowid "
                                    "LIMIT 1")
                         .arg(quoted(schema)));
    return st.step() ? readRaw(st.get(), 0).toString() : QString();
}

std::set<QString> tablesOf(sqlite3* db, const QString& schema) {
    PreparingFor engine(nullptr);
    std::set<QString> out;
    Statement st(db, QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' AND "
                                    "name NOT LIKE 'sqlite\\_%' ESCAPE '\\'")
                         .arg(quoted(schema)));
    while (st.step()) out.insert(readRaw(st.get(), 0).toString().toLower());
    return out;
}

int schemaVersionOf(Core& host, const QString& schema) {
    PreparingFor engine(nullptr);
    auto st = host.locks.get(host.db, QStringLiteral("PRAGMA %1.schema_version").arg(quoted(schema)));
    st->step();
    return sqlite3_column_int(st.get(), 0);
}

bool detachNow(Core& host, const QString& alias) {
    host.locks.clear();  // some name the file
    const int rc = sqlite3_exec(host.db, QStringLiteral("DETACH DATABASE %1").arg(quoted(alias)).toUtf8().constData(),
                                nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        qCWarning(lcDb).noquote() << "No se pudo separar" << alias << "-" << sqlite3_errmsg(host.db);
    return rc == SQLITE_OK;
}

// Takes off the host's connection the files whose database closed (and,
// with `allWaiting`, every file not joined now; with `also`, the files of
// the databases it names), when nothing holds them.
void detachWaiting(Core& host, bool allWaiting, const std::function<bool(Core&)>& also = {}) {
    // Joined to another guard, it works on that one's connection for now.
    if (!host.db || host.host || !sqlite3_get_autocommit(host.db)) return;
    for (auto it = host.attached.begin(); it != host.attached.end();) {
        Core* g = it->guest;
        const bool joined = g && g->host == &host;
        if ((g && !allWaiting && !(also && also(*g))) || joined || !detachNow(host, it->alias)) {
            ++it;
            continue;
        }
        if (g) {
            g->dropHostStatements();
            g->attachedTo = nullptr;
        }
        it = host.attached.erase(it);
    }
    if (host.attached.empty()) {
        host.unionTables.clear();
        host.tablesVersion = -1;
        sqlite3_set_authorizer(host.db, nullptr, nullptr);
    }
    noteHost(host);
}

// The host's own tables, read again only when its layout changed; true
// when it had.
bool refreshOwnTables(Core& host) {
    const int version = host.schemaVersion();
    if (version == host.tablesVersion) return false;
    host.unionTables = tablesOf(host.db, QStringLiteral("main"));
    host.lockTable = lockTableOf(host.db, QStringLiteral("main"));
    host.tablesVersion = version;
    // A table that appeared or went may change what a name resolves to: the
    // statements kept for the attached files are prepared again, checked.
    for (Core::Attachment& a : host.attached)
        if (a.guest) a.guest->dropHostStatements();
    return true;
}

void lockOrThrow(Core& host, const QString& schema, const QString& table) {
    PreparingFor engine(nullptr);
    auto st = host.locks.get(host.db,
                             QStringLiteral("DELETE FROM %1.%2 WHERE 0").arg(quoted(schema), quoted(table)));
    st->step();
}


// The layouts of the files of the write read again where they changed, and
// what the statements kept for the attached files rest on with them. Inside
// the write, where reading a file's schema version takes no lock of its own.
void refreshLayouts(Core& c) {
    bool changed = refreshOwnTables(c);
    for (Core::Attachment& a : c.attached) {
        if (!a.guest || a.guest->host != &c) continue;
        const int version = schemaVersionOf(c, a.alias);
        if (version == a.version) continue;
        a.tables = tablesOf(c.db, a.alias);
        a.lockTable = lockTableOf(c.db, a.alias);
        a.version = version;
        a.guest->unionTables = a.tables;
        changed = true;
    }
    // A table that appeared or went may change what a name resolves to.
    if (changed)
        for (Core::Attachment& a : c.attached)
            if (a.guest) a.guest->dropHostStatements();
}

// The write lock of the connection's own file and of the files joined to it
// now; false when a file has no table left that takes it.
bool lockWrite(Core& c) {
    if (c.lockTable.isEmpty()) return false;
    for (const Core::Attachment& a : c.attached)
        if (a.guest && a.guest->host == &c && a.lockTable.isEmpty()) return false;
    execOrThrow(c.db, QStringLiteral("BEGIN"));
    try {
        lockOrThrow(c, QStringLiteral("main"), c.lockTable);
        for (const Core::Attachment& a : c.attached)
            if (a.guest && a.guest->host == &c) lockOrThrow(c, a.alias, a.lockTable);
    } catch (const DbError& e) {
        sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (e.code() != DbErrorCode::ItemNotFound) throw;
        return false;  // a layout changed since it was read
    }
    return true;
}

}  // namespace

void beginWrite(Core& c) {
    if (c.readOnly) {
        execOrThrow(c.db, QStringLiteral("BEGIN"));
        return;
    }
    if (c.attached.empty()) {
        execOrThrow(c.db, QStringLiteral("BEGIN IMMEDIATE"));
        return;
    }
    // Files kept attached for the next guard stay out of this write: BEGIN
    // IMMEDIATE would take their locks too, and the commit would span them.
    // When every one of them is joined now (a save joins the same files each
    // time), it takes just the locks of this write, in one statement.
    bool allJoined = true;
    for (const Core::Attachment& a : c.attached) allJoined = allJoined && a.guest && a.guest->host == &c;
    if (allJoined) {
        {
            // Kept prepared: it opens every save.
            PreparingFor engine(nullptr);
            auto begin = c.locks.get(c.db, QStringLiteral("BEGIN IMMEDIATE"));
            begin->step();
        }
        try {
            refreshLayouts(c);
        } catch (...) {
            sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        return;
    }
    if (c.tablesVersion < 0) refreshOwnTables(c);
    bool locked = lockWrite(c);
    if (!locked) {
        // A table that took a lock went: the layouts read anew, then once more.
        c.tablesVersion = -1;
        refreshOwnTables(c);
        for (Core::Attachment& a : c.attached)
            if (a.guest && a.guest->host == &c) {
                a.lockTable = lockTableOf(c.db, a.alias);
                a.version = -1;
            }
        locked = lockWrite(c);
    }
    if (!locked) {
        // A file without a table: the other kept files go, and BEGIN
        // IMMEDIATE locks what is left, the files of this write.
        detachWaiting(c, true);
        for (const Core::Attachment& a : c.attached)
            if (!a.guest || a.guest->host != &c)
                throw DbError(DbErrorCode::Generic,
                              QStringLiteral("No se pudo separar de '%1' otra base de datos unida antes.").arg(c.path));
        execOrThrow(c.db, QStringLiteral("BEGIN IMMEDIATE"));
    }
    try {
        refreshLayouts(c);
    } catch (...) {
        sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}


void detachFromHost(Core& guest) {
    Core* host = guest.attachedTo;
    if (!host) return;
    guest.dropHostStatements();
    guest.attachedTo = nullptr;
    for (Core::Attachment& a : host->attached)
        if (a.guest == &guest) a.guest = nullptr;
    detachWaiting(*host, false);
}

void dropAttachments(Core& host) {
    for (Core::Attachment& a : host.attached) {
        if (!a.guest) continue;
        a.guest->dropHostStatements();
        a.guest->attachedTo = nullptr;
    }
    host.attached.clear();
    host.locks.clear();
    host.unionTables.clear();
    host.tablesVersion = -1;
    noteHost(host);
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

    // Every file on the host's connection. Names that several files share
    // are allowed: the authorizer below keeps each database's statements on
    // its own tables. Files attached for an earlier guard are still there,
    // with their layouts read and their statements prepared.
    detachWaiting(h, false);
    QStringList files{canonical(h)};
    for (Database* o : toJoin) {
        Core& c = *o->d;
        if (c.host || c.depth > 0 || !sqlite3_get_autocommit(c.db))
            throw DbError(DbErrorCode::Generic,
                          QStringLiteral("'%1' está en una transacción propia y no puede unirse a otra.")
                              .arg(c.path));
        if (c.readOnly)
            throw DbError(DbErrorCode::ReadOnly, QStringLiteral("'%1' está abierta solo para lectura.").arg(c.path));
        const QString file = canonical(c);
        if (files.contains(file))
            throw DbError(DbErrorCode::Generic,
                          QStringLiteral("'%1' figura dos veces en la transacción.").arg(c.path));
        files << file;
    }
    // A file kept attached for another database open on it (a window keeps
    // one for its saves) goes off while this write joins the same file
    // through another: one file under two names makes its table names
    // ambiguous. So does a kept file of another write that holds a table
    // named like one of a file joining now (the awards and the contests
    // files both have ListaPaises): the name would reach the file attached
    // first. Either is attached again at its own next write.
    // Only a kept file that is not joining now can go for a name.
    bool othersKept = false;
    for (const Core::Attachment& at : h.attached) {
        bool joining = false;
        for (Database* o : toJoin) joining = joining || o->d.get() == at.guest;
        othersKept = othersKept || (at.guest && !joining);
    }
    std::set<QString> joiningTables;
    for (Database* o : othersKept ? toJoin : QVector<Database*>()) {
        Core& c = *o->d;
        const Core::Attachment* kept = nullptr;
        for (const Core::Attachment& at : h.attached)
            if (at.guest == &c && at.version >= 0) kept = &at;
        if (kept) {
            joiningTables.insert(kept->tables.begin(), kept->tables.end());
        } else {
            const std::set<QString> own = tablesOf(c.db, QStringLiteral("main"));
            joiningTables.insert(own.begin(), own.end());
        }
    }
    detachWaiting(h, false, [&](Core& g) {
        for (Database* o : toJoin)
            if (o->d.get() == &g) return false;
        if (files.contains(canonical(g))) return true;
        for (const Core::Attachment& at : h.attached)
            if (at.guest == &g)
                for (const QString& table : at.tables)
                    if (joiningTables.count(table)) return true;
        return false;
    });
    QVector<size_t> joined;  // into h.attached, in the order of toJoin
    for (Database* o : toJoin) {
        Core& c = *o->d;
        if (c.attachedTo && c.attachedTo != &h) detachFromHost(c);
        size_t index = h.attached.size();
        for (size_t i = 0; i < h.attached.size(); ++i)
            if (h.attached[i].guest == &c) index = i;
        if (index == h.attached.size()) {
            const QString alias = QLatin1String(kAliasPrefix) + QString::number(++gAlias);
            {
                PreparingFor engine(nullptr);
                execOrThrow(h.db, QStringLiteral("ATTACH DATABASE ? AS %1").arg(quoted(alias)), {c.path});
            }
            h.attached.push_back({&c, alias, {}, -1, {}});
            {
                PreparingFor engine(nullptr);
                execOrThrow(h.db, QStringLiteral("PRAGMA %1.synchronous = %2")
                                      .arg(quoted(alias), isScratchFile(c.path) ? QStringLiteral("OFF")
                                                                                 : QStringLiteral("FULL")));
            }
            c.attachedTo = &h;
            c.dropHostStatements();
            noteHost(h);
            sqlite3_set_authorizer(h.db, authorize, &h);
        }
        Core::Attachment* at = &h.attached[index];
        if (at->version < 0) {
            // Read once here; the write checks it again at every guard.
            at->tables = tablesOf(h.db, at->alias);
            at->lockTable = lockTableOf(h.db, at->alias);
            at->version = schemaVersionOf(h, at->alias);
        }
        // Every file of the commit in the suite's journal mode (a file left in
        // WAL by an older program would commit on its own). Once set on this
        // attachment only another program can change it, by turning the file
        // to WAL, which its header shows: that one read stands for the pragma,
        // which the engine prepares anew at every run.
        if (!at->journalChecked || !rollbackHeader(h.db, at->alias)) {
            PreparingFor engine(nullptr);
            // The connection learns that a file it keeps attached went to WAL
            // only when it reads it again; until then the pragma answers the
            // mode it had.
            {
                Statement read(h.db, QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(quoted(at->alias)));
                read.step();
            }
            auto mode = h.locks.get(h.db, QStringLiteral("PRAGMA %1.journal_mode").arg(quoted(at->alias)));
            const auto isOurs = [](const QVariant& m) {
                return m.toString().compare(QLatin1String(journalMode()), Qt::CaseInsensitive) == 0;
            };
            if (mode->step() && !isOurs(readRaw(mode.get(), 0))) {
                mode->reset();
                Statement to(h.db, QStringLiteral("PRAGMA %1.journal_mode = %2")
                                       .arg(quoted(at->alias), QLatin1String(journalMode())));
                // Still in WAL (another program holds it open), the file would
                // commit on its own: nothing is written.
                if (!to.step() || !isOurs(readRaw(to.get(), 0)))
                    throw DbError(DbErrorCode::Generic,
                                  QStringLiteral("'%1' está abierta por otro programa en otro modo de diario y no "
                                                 "puede escribirse con las demás bases de datos.")
                                      .arg(c.path));
            }
            at->journalChecked = true;
        }
        joined.append(index);
    }
    for (size_t index : joined) {
        Core::Attachment* at = &h.attached[index];
        Core& c = *at->guest;
        c.unionTables = at->tables;
        c.dropStatements();
        c.parked.clear();
        c.cache.swap(c.parked);
        c.cache.swap(c.onHost);
        c.ownDb = c.db;
        c.db = h.db;
        c.schema = at->alias;
        c.host = &h;
        h.guests.insert(&c);
        c.depth = 1;
        c.rollbackOnly = false;
        // The table layouts stay: the same file through the attachment has
        // the same schema version, and a changed one is read again.
        ++c.local;
    }
    try {
        host.beginTrans();
    } catch (...) {
        for (Database* o : toJoin) leaveHost(*o->d, true);
        throw;
    }
    host_ = &host;
    active_ = true;
    for (Database* o : toJoin) {
        joined_.append(o);
        keep_.push_back(o->shared_from_this());
    }
}

void Transaction::finish(bool committed) {
    Core& h = *host_->d;
    // The files stay attached for the next guard.
    for (Database* o : joined_) {
        Core& c = *o->d;
        if (c.host == &h) leaveHost(c, committed);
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
    // The copy is flushed once the source is let go: the backup's last step
    // commits it while it still reads the source, whose read lock the other
    // programs' commits wait behind, and a flush on a busy disk takes seconds.
    sqlite3_exec(dest, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    rc = CopiaPaginas(dest, *source);
    if (rc != SQLITE_DONE) fail(rc);
    // The copy is a plain file with a rollback journal, as the layer opens them.
    sqlite3_exec(dest, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    if (sqlite3_close(dest) != SQLITE_OK) fail(SQLITE_ERROR);
    dest = nullptr;
    source->close();
    // A file made again whenever it is needed is not flushed at all; no
    // connection has the copy open, so a descriptor of its own closes no lock.
    if (!isScratchFile(to)) {
        const int fd = ::open(QFile::encodeName(aside).constData(), O_RDONLY | O_CLOEXEC);
        const bool flushed = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
        if (!flushed) fail(SQLITE_IOERR);
    }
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
