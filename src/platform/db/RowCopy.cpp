#include "platform/db/RowCopy.h"

#include <QDateTime>

#include "platform/db/DbInternal.h"

namespace bv::db {

using namespace detail;

namespace {

[[noreturn]] void refuse(const QString& why) {
    throw DbError(DbErrorCode::Generic, why);
}

// A stored text is known to fit only where the engine checked its size.
bool fitsUnchecked(const FieldDef& from, const FieldDef& to, bool sourceChecked) {
    if (from.type != to.type) return false;
    return from.type != FieldType::Text || (sourceChecked && from.size <= to.size);
}

// The stored form that storageValue gives, bound as a copy.
void bindStored(sqlite3_stmt* st, int index, const QVariant& v) {
    int rc = SQLITE_OK;
    switch (v.typeId()) {
        case QMetaType::LongLong:
            rc = sqlite3_bind_int64(st, index, v.toLongLong());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(st, index, v.toDouble());
            break;
        case QMetaType::QString: {
            const QString& t = *static_cast<const QString*>(v.constData());
            if (t.isEmpty())
                rc = sqlite3_bind_text(st, index, "", 0, SQLITE_STATIC);
            else
                rc = sqlite3_bind_text16(st, index, t.constData(), int(t.size() * 2), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob64(st, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default:
            rc = sqlite3_bind_null(st, index);
            break;
    }
    if (rc != SQLITE_OK) raise(sqlite3_db_handle(st), rc);
}

}  // namespace

struct RowCopy::Impl {
    Database* db = nullptr;
    std::unique_ptr<Statement> select, insert;
    std::unique_ptr<Binder> criteria;  // keeps the bound texts for the select's life
    QVector<int> copiedColumn;         // select column of each copied pair; its parameter is its index + 1
    QVector<int> readColumn;
    QVector<FieldDef> readFields, setFields;
    QVector<QByteArray> setTexts;  // the UTF-8 bound to each set field, until it is set again
    int firstSetParameter = 0;
    bool onRow = false;

    void requireRow() const {
        if (!onRow) fail(DbErrorCode::NoCurrentRecord);
    }
    void requireOpen() const {
        if (!db->isOpen()) fail(DbErrorCode::Generic, QStringLiteral("La base de datos está cerrada."));
    }
    void step() {
        requireOpen();
        // The engine may have ended the caller's transaction after a failure.
        if (db->inTransaction() && sqlite3_get_autocommit(db->handle()))
            fail(DbErrorCode::Generic,
                 QStringLiteral("La transacción se canceló por un error; deshágala antes de seguir."));
        insert->step();
        sqlite3_reset(insert->get());  // the set values stay bound
    }
};

RowCopy::RowCopy(Database& db, const Plan& plan) : d(std::make_unique<Impl>()) {
    d->db = &db;
    d->requireOpen();
    if (db.readOnly()) fail(DbErrorCode::ReadOnly);
    const TableDef from = db.tableDef(plan.from);
    const TableDef into = db.tableDef(plan.into);
    if (from.name.compare(into.name, Qt::CaseInsensitive) == 0)
        refuse(QStringLiteral("No se pueden copiar las filas de '%1' en la misma tabla.").arg(from.name));
    auto source = [&](int i) -> const FieldDef& {
        if (i < 0 || i >= from.fields.size()) fail(DbErrorCode::ItemNotFound, QString::number(i));
        return from.fields[i];
    };
    auto destination = [&](int i) -> const FieldDef& {
        if (i < 0 || i >= into.fields.size()) fail(DbErrorCode::ItemNotFound, QString::number(i));
        return into.fields[i];
    };

    const bool sourceChecked = checksSizes(
        db.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"),
                  {from.name})
            .toString(),
        from.fields);
    QVector<int> selected;  // source ordinals, in select-list order
    auto column = [&](int ordinal) {
        qsizetype at = selected.indexOf(ordinal);
        if (at < 0) {
            at = selected.size();
            selected.append(ordinal);
        }
        return int(at);
    };
    QVector<int> written;
    QStringList names;
    auto write = [&](const FieldDef& f, int ordinal) {
        if (written.contains(ordinal)) fail(DbErrorCode::FieldExists, f.name);
        written.append(ordinal);
        names << quoted(f.name);
    };
    for (const auto& [s, t] : plan.copied) {
        const FieldDef& a = source(s);
        const FieldDef& b = destination(t);
        if (!fitsUnchecked(a, b, sourceChecked))
            refuse(QStringLiteral("El campo '%1' no se puede copiar tal cual en '%2'.").arg(a.name, b.name));
        write(b, t);
        d->copiedColumn.append(column(s));
    }
    for (int s : plan.read) {
        d->readFields.append(source(s));
        d->readColumn.append(column(s));
    }
    for (int t : plan.set) {
        d->setFields.append(destination(t));
        write(destination(t), t);
    }
    d->firstSetParameter = int(plan.copied.size()) + 1;
    if (names.isEmpty()) refuse(QStringLiteral("La copia no escribe ningún campo de '%1'.").arg(into.name));

    QStringList list;
    for (int s : selected) list << quoted(from.fields[s].name);
    if (list.isEmpty()) list << QStringLiteral("NULL");
    d->select = std::make_unique<Statement>(
        db.handle(),
        QStringLiteral("SELECT %1 FROM %2 %3").arg(list.join(u','), quoted(from.name), plan.criteria));
    d->criteria = std::make_unique<Binder>(d->select->get());
    d->criteria->bindAll(plan.params);

    QStringList marks;
    for (int i = 1; i <= names.size(); ++i) marks << QLatin1Char('?') + QString::number(i);
    d->insert = std::make_unique<Statement>(db.handle(),
                                            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                .arg(quoted(into.name), names.join(u','), marks.join(u',')));
    d->setTexts.resize(d->setFields.size());
    // Null until set: a Yes/No field is never Null.
    for (int k = 0; k < d->setFields.size(); ++k) set(k, QVariant());
}

RowCopy::~RowCopy() = default;

bool RowCopy::next() {
    d->requireOpen();
    d->onRow = d->select->step();
    return d->onRow;
}

QVariant RowCopy::value(int k) const {
    d->requireRow();
    if (k < 0 || k >= d->readColumn.size()) fail(DbErrorCode::ItemNotFound, QString::number(k));
    return typedValue(readRaw(d->select->get(), d->readColumn[k]), d->readFields[k].type);
}

QString RowCopy::text(int k) const {
    const QVariant v = value(k);
    if (!v.isValid()) return QString();
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = v.toDateTime();
        return isoDateTime(dt.date(), dt.time());
    }
    return v.toString();
}

void RowCopy::set(int k, const QVariant& v) {
    if (k < 0 || k >= d->setFields.size()) fail(DbErrorCode::ItemNotFound, QString::number(k));
    const FieldDef& f = d->setFields[k];
    const QVariant stored = storageValue(v, f);
    if (f.required && !stored.isValid()) fail(DbErrorCode::Required, f.name);
    if (!f.allowZeroLength && isText(f.type) && stored.typeId() == QMetaType::QString &&
        stored.toString().isEmpty())
        fail(DbErrorCode::ZeroLength, f.name);
    const int parameter = d->firstSetParameter + k;
    if (stored.typeId() != QMetaType::QString || stored.toString().isEmpty()) {
        bindStored(d->insert->get(), parameter, stored);
        return;
    }
    // Texts are mostly ASCII: written straight into the kept buffer.
    const QString& t = *static_cast<const QString*>(stored.constData());
    QByteArray& b = d->setTexts[k];
    b.resize(t.size());
    char* p = b.data();
    for (QChar c : t) {
        if (c.unicode() >= 0x80) {
            b = t.toUtf8();
            break;
        }
        *p++ = char(c.unicode());
    }
    const int rc =
        sqlite3_bind_text(d->insert->get(), parameter, b.constData(), int(b.size()), SQLITE_STATIC);
    if (rc != SQLITE_OK) raise(d->db->handle(), rc);
}

void RowCopy::insert() {
    d->requireRow();
    sqlite3_stmt* from = d->select->get();
    sqlite3_stmt* to = d->insert->get();
    for (int i = 0; i < d->copiedColumn.size(); ++i) {
        const int rc = sqlite3_bind_value(to, i + 1, sqlite3_column_value(from, d->copiedColumn[i]));
        if (rc != SQLITE_OK) raise(d->db->handle(), rc);
    }
    d->step();
}

void RowCopy::insertWithoutSource() {
    sqlite3_stmt* to = d->insert->get();
    for (int i = 0; i < d->copiedColumn.size(); ++i) sqlite3_bind_null(to, i + 1);
    d->step();
}

}  // namespace bv::db
