#include "platform/db/RowInsert.h"

#include <unordered_map>

#include "platform/db/DbInternal.h"
#include "platform/db/PreparedQuery.h"

namespace bv::db {

using namespace detail;

struct RowInsert::Impl {
    std::shared_ptr<Database> db;
    QString table;
    QVector<FieldDef> fields;
    QVector<QVariant> values;  // stored form, as Recordset::setValue keeps it
    QByteArray written;        // '1' for each field set on the row
    std::unordered_map<QByteArray, std::unique_ptr<PreparedQuery>> statements;

    PreparedQuery& statement() {
        auto it = statements.find(written);
        if (it != statements.end()) return *it->second;
        if (statements.size() >= 32) statements.clear();
        QStringList columns, marks;
        for (int i = 0; i < fields.size(); ++i)
            if (written[i] == '1') {
                columns << quoted(fields[i].name);
                marks << QLatin1Char('?') + QString::number(marks.size() + 1);
            }
        const QString sql = columns.isEmpty()
                                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table))
                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(quoted(table), columns.join(u','), marks.join(u','));
        return *statements.emplace(written, std::make_unique<PreparedQuery>(db, sql)).first->second;
    }
};

RowInsert::RowInsert(std::shared_ptr<Database> db, const QString& table) : d(std::make_unique<Impl>()) {
    if (!db || !db->isOpen()) fail(DbErrorCode::Generic, QStringLiteral("La base de datos está cerrada."));
    if (db->readOnly()) fail(DbErrorCode::ReadOnly);
    const TableDef def = db->tableDef(table);
    d->db = std::move(db);
    d->table = def.name;
    d->fields = def.fields;
    d->values.resize(d->fields.size());
    d->written.fill('0', d->fields.size());
}

RowInsert::~RowInsert() = default;

const QVector<FieldDef>& RowInsert::fields() const {
    return d->fields;
}

void RowInsert::set(int ordinal, const QVariant& v) {
    if (ordinal < 0 || ordinal >= d->fields.size()) fail(DbErrorCode::ItemNotFound, QString::number(ordinal));
    d->values[ordinal] = storageValue(v, std::as_const(d->fields)[ordinal]);
    d->written[ordinal] = '1';
}

qint64 RowInsert::insert() {
    struct Unset {
        Impl& d;
        ~Unset() {
            for (qsizetype i = 0; i < d.written.size(); ++i)
                if (std::as_const(d.written)[i] == '1') d.values[i].clear();
            d.written.fill('0');
        }
    } unset{*d};
    const QVector<FieldDef>& fields = d->fields;
    const QByteArray& written = d->written;
    const QVector<QVariant>& values = d->values;
    // Every field of a new row, as Recordset::update checks one.
    for (int i = 0; i < fields.size(); ++i) {
        const FieldDef& f = fields[i];
        const bool set = written[i] == '1';
        if (!set && (f.type == FieldType::Boolean || f.type == FieldType::Counter)) continue;
        static const QVariant none;
        checkFieldRules(f, set ? values[i] : none);
    }
    PreparedQuery& q = d->statement();
    int parameter = 1;
    for (int i = 0; i < fields.size(); ++i) {
        if (written[i] != '1') continue;
        const QVariant& v = values[i];
        switch (v.typeId()) {
            case QMetaType::LongLong:
                q.bindInteger(parameter, v.toLongLong());
                break;
            case QMetaType::Double:
                q.bindReal(parameter, v.toDouble());
                break;
            case QMetaType::QString:
                q.bindText(parameter, *static_cast<const QString*>(v.constData()));
                break;
            case QMetaType::UnknownType:
                q.bindNull(parameter);
                break;
            default:
                fail(DbErrorCode::TypeConversion, fields[i].name);
        }
        ++parameter;
    }
    q.execute();
    return sqlite3_last_insert_rowid(d->db->handle());
}

}  // namespace bv::db
