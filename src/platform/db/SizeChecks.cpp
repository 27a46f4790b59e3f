#include "platform/db/SizeChecks.h"

#include <QFileInfo>

#include "platform/db/Database.h"
#include "platform/db/DbInternal.h"

namespace bv::db {

using namespace detail;

namespace {

QString createSql(Database& db, const QString& table) {
    return db
        .scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {table})
        .toString();
}

}  // namespace

bool checksSizes(Database& db, const QString& table) {
    const TableDef td = db.tableDef(table);
    return detail::checksSizes(createSql(db, td.name), td.fields);
}

void setChecksSizes(Database& db, const QString& table, bool on) {
    if (db.readOnly()) fail(DbErrorCode::ReadOnly);
    const TableDef td = db.tableDef(table);
    // Joined to another database's connection, "main" is the other file.
    const char* principal = sqlite3_db_filename(db.handle(), "main");
    if (!principal || QFileInfo(QString::fromUtf8(principal)) != QFileInfo(db.path()))
        throw DbError(DbErrorCode::NotSupported,
                      QStringLiteral("No se puede cambiar el diseño de '%1' dentro de una transacción que "
                                     "abarca varias bases de datos.")
                          .arg(db.path()));
    if (detail::checksSizes(createSql(db, td.name), td.fields) == on) return;

    QStringList columnas, nombres;
    for (const FieldDef& f : td.fields) {
        columnas << columnSql(f, on);
        nombres << quoted(f.name);
    }
    QStringList despues;  // indexes and triggers, as the file keeps them
    {
        auto rs = db.openRecordset(
            QStringLiteral(
                "SELECT sql FROM sqlite_master WHERE tbl_name = ? AND type IN ('index', 'trigger') "
                "AND sql IS NOT NULL ORDER BY type, rowid"),
            RecordsetType::Snapshot, {td.name});
        for (; !rs->eof(); rs->moveNext()) despues << rs->text(0);
    }
    const QString nueva = QStringLiteral("bv_sizes");
    Transaction t(db);
    db.execute(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    struct Restaura {
        Database& db;
        ~Restaura() {
            sqlite3_exec(db.handle(), "PRAGMA legacy_alter_table = OFF", nullptr, nullptr, nullptr);
        }
    } restaura{db};
    db.execute(
        QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(nueva), columnas.join(QStringLiteral(", "))));
    db.execute(QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT rowid, %2 FROM %3")
                   .arg(quoted(nueva), nombres.join(QStringLiteral(", ")), quoted(td.name)));
    db.execute(QStringLiteral("DROP TABLE %1").arg(quoted(td.name)));
    db.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoted(nueva), quoted(td.name)));
    for (const QString& sql : despues) db.execute(sql);
    t.commit();
}

}  // namespace bv::db
