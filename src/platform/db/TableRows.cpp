#include "platform/db/TableRows.h"

#include <QStringList>

#include "platform/db/DbInternal.h"

namespace bv::db {

using namespace detail;

struct TableRows::Impl : StatementHook {
    std::shared_ptr<Database> db;
    QVector<FieldDef> fields;
    QString table;
    std::unique_ptr<Statement> rows;
    bool started = false;
    // The database moving to another connection ends the pass.
    void connectionChanging() override { rows.reset(); }
};

TableRows::TableRows(std::shared_ptr<Database> db, const QString& table) : d(std::make_unique<Impl>()) {
    if (!db || !db->isOpen()) fail(DbErrorCode::Generic, QStringLiteral("La base de datos está cerrada."));
    const TableDef def = db->tableDef(table);
    d->db = std::move(db);
    d->fields = def.fields;
    d->table = quoted(def.name);
    QStringList columns;
    for (const FieldDef& f : def.fields) columns << quoted(f.name);
    const QString sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(columns.join(u','), d->table);
    PreparingFor mine(d->db->d.get());
    d->rows = std::make_unique<Statement>(d->db->handle(), sql);
    d->db->d->statements.insert(d.get());
}

TableRows::~TableRows() {
    d->db->d->statements.erase(d.get());
}

const QVector<FieldDef>& TableRows::fields() const {
    return d->fields;
}

qint64 TableRows::count() const {
    return d->db->scalar(QStringLiteral("SELECT count(*) FROM ") + d->table).toLongLong();
}

bool TableRows::next() {
    if (!d->rows)
        throw DbError(DbErrorCode::Generic, QStringLiteral("La consulta se interrumpió: vuelva a ejecutarla"));
    return d->rows->step();
}

TableRows::Stored TableRows::stored(int i) const {
    switch (sqlite3_column_type(d->rows->get(), i)) {
        case SQLITE_NULL:
            return Stored::Null;
        case SQLITE_INTEGER:
            return Stored::Integer;
        case SQLITE_FLOAT:
            return Stored::Real;
        case SQLITE_TEXT:
            return Stored::Text;
        default:
            return Stored::Blob;
    }
}

QByteArrayView TableRows::text(int i) const {
    sqlite3_stmt* st = d->rows->get();
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return t ? QByteArrayView(t, sqlite3_column_bytes(st, i)) : QByteArrayView();
}

qint64 TableRows::integer(int i) const {
    return sqlite3_column_int64(d->rows->get(), i);
}

QVariant TableRows::value(int i) const {
    return typedValue(readRaw(d->rows->get(), i), d->fields[i].type);
}

}  // namespace bv::db
