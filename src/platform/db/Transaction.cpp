// One commit over several databases, and consistent copies of live files.

#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "platform/db/DbInternal.h"
#include "platform/db/Log.h"

namespace bv::db {

using namespace detail;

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
    host_ = &host;
    host.beginTrans();
    active_ = true;
    for (Database* o : others) {
        if (!o || o == &host || joined_.contains(o)) continue;
        o->beginTrans();
        joined_.append(o);
    }
}

void Transaction::commit() {
    if (!active_) throw DbError(DbErrorCode::Generic, QStringLiteral("La transacción ya se había cerrado."));
    active_ = false;
    for (qsizetype i = joined_.size() - 1; i >= 0; --i) joined_[i]->commitTrans();
    host_->commitTrans();
}

void Transaction::rollback() {
    if (!active_) return;
    active_ = false;
    for (Database* o : joined_) o->rollback();
    host_->rollback();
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
    if (sqlite3_close(dest) != SQLITE_OK) fail(SQLITE_ERROR);
    dest = nullptr;
    source->close();
    // rename(2) replaces `to` in one step: there is never a moment without it.
    if (std::rename(QFile::encodeName(aside).constData(), QFile::encodeName(to).constData()) != 0) {
        QFile::remove(aside);
        throw DbError(DbErrorCode::Generic, QStringLiteral("No se ha podido copiar '%1' en '%2'.").arg(from, to));
    }
}

namespace testing {
void killAtCommit(CommitPoint, int) {}
void failNextCommit() {}
}  // namespace testing

}  // namespace bv::db
