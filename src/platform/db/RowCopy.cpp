#include "platform/db/RowCopy.h"

#include <QDateTime>
#include <atomic>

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
    // The sorted read gives the source rowid and the read fields alone; the
    // copied fields go across inside the engine, by an INSERT ... SELECT of
    // that row, so that no copied value is decoded, sorted and bound again.
    std::unique_ptr<Statement> select, insert, insertBare;
    std::unique_ptr<Binder> criteria;  // keeps the bound texts for the select's life
    QVector<int> readColumn;
    QVector<FieldDef> readFields, setFields;
    QVector<QByteArray> setTexts;  // the UTF-8 bound to each set field, until it is set again
    QVector<QVariant> setStored;   // each set field's value, bound again on the statement without a source
    bool bareBound = false;        // insertBare holds the set values as now
    int rowidParameter = 0;
    bool onRow = false;
    // With a batch: the held rows' set values and source rowids go into the
    // temporary table `heldTable`; `writeHeld` puts them in, `clearHeld`
    // empties it.
    int batch = 0, held = 0;
    QString heldTable;
    std::unique_ptr<Statement> hold, writeHeld, clearHeld;

    Statement& sink() const { return batch > 0 ? *hold : *insert; }

    void requireRow() const {
        if (!onRow) fail(DbErrorCode::NoCurrentRecord);
    }
    void requireOpen() const {
        if (!db->isOpen()) fail(DbErrorCode::Generic, QStringLiteral("La base de datos está cerrada."));
    }
    void step(Statement& st) {
        requireOpen();
        // The engine may have ended the caller's transaction after a failure.
        if (db->inTransaction() && sqlite3_get_autocommit(db->handle()))
            fail(DbErrorCode::Generic,
                 QStringLiteral("La transacción se canceló por un error; deshágala antes de seguir."));
        st.step();
        sqlite3_reset(st.get());  // the set values stay bound
    }
    void bindSet(sqlite3_stmt* st, int k) {
        const int parameter = k + 1;
        const QVariant& v = setStored[k];
        if (v.typeId() == QMetaType::QString && !static_cast<const QString*>(v.constData())->isEmpty()) {
            const QByteArray& b = setTexts[k];
            const int rc = sqlite3_bind_text(st, parameter, b.constData(), int(b.size()), SQLITE_STATIC);
            if (rc != SQLITE_OK) raise(db->handle(), rc);
        } else {
            bindStored(st, parameter, setStored[k]);
        }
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
    // The source row's own key, under a name no field of it shadows.
    QString rowid;
    for (const char* name : {"rowid", "_rowid_", "oid"}) {
        if (from.fieldIndex(QString::fromLatin1(name)) < 0) {
            rowid = QString::fromLatin1(name);
            break;
        }
    }
    if (rowid.isEmpty())
        refuse(QStringLiteral("La tabla '%1' no deja leer la clave de sus filas.").arg(from.name));

    QVector<int> written;
    QStringList names;
    auto write = [&](const FieldDef& f, int ordinal) {
        if (written.contains(ordinal)) fail(DbErrorCode::FieldExists, f.name);
        written.append(ordinal);
        names << quoted(f.name);
    };
    for (int t : plan.set) {
        d->setFields.append(destination(t));
        write(destination(t), t);
    }
    QStringList copiedFrom;
    for (const auto& [s, t] : plan.copied) {
        const FieldDef& a = source(s);
        const FieldDef& b = destination(t);
        if (!fitsUnchecked(a, b, sourceChecked))
            refuse(QStringLiteral("El campo '%1' no se puede copiar tal cual en '%2'.").arg(a.name, b.name));
        write(b, t);
        copiedFrom << quoted(a.name);
    }
    if (names.isEmpty()) refuse(QStringLiteral("La copia no escribe ningún campo de '%1'.").arg(into.name));

    QVector<int> selected;  // source ordinals read, in select-list order after the rowid
    QStringList list{rowid};
    for (int s : plan.read) {
        d->readFields.append(source(s));
        qsizetype at = selected.indexOf(s);
        if (at < 0) {
            at = selected.size();
            selected.append(s);
            list << quoted(from.fields[s].name);
        }
        d->readColumn.append(int(at) + 1);
    }
    PreparingFor mine(db.d.get());
    d->select = std::make_unique<Statement>(
        db.handle(),
        QStringLiteral("SELECT %1 FROM %2 %3").arg(list.join(u','), quoted(from.name), plan.criteria));
    d->criteria = std::make_unique<Binder>(d->select->get());
    d->criteria->bindAll(plan.params);

    const int setCount = int(plan.set.size());
    QStringList marks, bare;
    for (int i = 1; i <= setCount; ++i) marks << QLatin1Char('?') + QString::number(i);
    bare = marks;
    for (qsizetype i = 0; i < copiedFrom.size(); ++i) bare << QStringLiteral("NULL");
    const QString target = QStringLiteral("INSERT INTO %1 (%2) ").arg(quoted(into.name), names.join(u','));
    d->rowidParameter = setCount + 1;
    d->insert = std::make_unique<Statement>(
        db.handle(), target + QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?%4")
                                  .arg((marks + copiedFrom).join(u','), quoted(from.name), rowid,
                                       QString::number(d->rowidParameter)));
    d->insertBare =
        std::make_unique<Statement>(db.handle(), target + QStringLiteral("VALUES (%1)").arg(bare.join(u',')));
    if (plan.batch > 0) {
        // Columns without a type: each value stays as bound until the
        // destination's own rules take it, as they take a bound value.
        static std::atomic<int> tables{0};
        d->heldTable = QStringLiteral("bv_filas_retenidas_%1").arg(++tables);
        QStringList columns{QStringLiteral("Fila INTEGER PRIMARY KEY"), QStringLiteral("Origen")}, held;
        for (int i = 1; i <= setCount; ++i) {
            columns << QStringLiteral("v%1").arg(i);
            held << QStringLiteral("t.v%1").arg(i);
        }
        for (const QString& c : copiedFrom) held << QStringLiteral("s.") + c;
        const QString table = QStringLiteral("temp.") + quoted(d->heldTable);
        Statement(db.handle(),
                  QStringLiteral("CREATE TEMP TABLE %1 (%2)").arg(quoted(d->heldTable), columns.join(u',')))
            .step();
        QStringList values{QLatin1Char('?') + QString::number(d->rowidParameter)};
        values += marks;
        QStringList into{QStringLiteral("Origen")};
        for (int i = 1; i <= setCount; ++i) into << QStringLiteral("v%1").arg(i);
        d->hold = std::make_unique<Statement>(
            db.handle(),
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, into.join(u','), values.join(u',')));
        // The held rows in their order, each source row found by its key.
        d->writeHeld = std::make_unique<Statement>(
            db.handle(),
            target + QStringLiteral("SELECT %1 FROM %2 AS t CROSS JOIN %3 AS s ON s.%4 = t.Origen "
                                    "ORDER BY t.Fila")
                         .arg(held.join(u','), table, quoted(from.name), rowid));
        d->clearHeld = std::make_unique<Statement>(db.handle(), QStringLiteral("DELETE FROM %1").arg(table));
        d->batch = plan.batch;
    }
    d->setTexts.resize(setCount);
    d->setStored.resize(setCount);
    // Null until set: a Yes/No field is never Null.
    for (int k = 0; k < setCount; ++k) set(k, QVariant());
}

RowCopy::~RowCopy() {
    if (d->heldTable.isEmpty()) return;
    d->hold.reset();
    d->writeHeld.reset();
    d->clearHeld.reset();
    d->select.reset();
    d->insert.reset();
    d->insertBare.reset();
    // Held rows not flushed go with the table (a run that failed).
    if (d->db->isOpen())
        sqlite3_exec(
            d->db->handle(),
            QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(quoted(d->heldTable)).toUtf8().constData(),
            nullptr, nullptr, nullptr);
}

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

void RowCopy::value(int k, QVariant& into) const {
    d->requireRow();
    if (k < 0 || k >= d->readColumn.size()) fail(DbErrorCode::ItemNotFound, QString::number(k));
    const FieldType type = d->readFields[k].type;
    // The connection is used by one thread, so the unprotected value is safe
    // to read.
    sqlite3_value* v = sqlite3_column_value(d->select->get(), d->readColumn[k]);
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            if (type == FieldType::Boolean) break;
            into.clear();
            return;
        case SQLITE_INTEGER:
            if (type == FieldType::Boolean || type == FieldType::Currency || type == FieldType::Single ||
                type == FieldType::Double)
                break;
            into.setValue(qlonglong(sqlite3_value_int64(v)));
            return;
        case SQLITE_TEXT: {
            const auto* t = sqlite3_value_text(v);
            const int n = sqlite3_value_bytes(v);
            if (type == FieldType::Date || n == 0 || into.typeId() != QMetaType::QString) break;
            // Mostly ASCII: written over the text the variant holds.
            utf8Into(*static_cast<QString*>(into.data()), 0, t, n);
            return;
        }
        default:
            break;
    }
    into = value(k);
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
    QVariant stored = storageValue(v, f);
    checkFieldRules(f, stored);
    d->bareBound = false;
    if (stored.typeId() == QMetaType::QString && !stored.toString().isEmpty()) {
        // Texts are mostly ASCII: written straight into the kept buffer.
        const QString& t = *static_cast<const QString*>(stored.constData());
        QByteArray& b = d->setTexts[k];
        if (!asciiInto(t, b)) b = t.toUtf8();
    }
    d->setStored[k] = std::move(stored);
    d->bindSet(d->sink().get(), k);
}

void RowCopy::insert() {
    d->requireRow();
    Statement& st = d->sink();
    const int rc = sqlite3_bind_int64(st.get(), d->rowidParameter, sqlite3_column_int64(d->select->get(), 0));
    if (rc != SQLITE_OK) raise(d->db->handle(), rc);
    d->step(st);
    if (d->batch > 0) {
        if (++d->held >= d->batch) flush();
        return;
    }
    // Only a source row changed under the read would leave nothing written.
    if (sqlite3_changes(d->db->handle()) != 1)
        fail(DbErrorCode::Generic, QStringLiteral("La fila de origen ya no está en la tabla."));
}

void RowCopy::flush() {
    if (d->held == 0) return;
    d->step(*d->writeHeld);
    // Only a source row changed since it was held would leave a row out.
    if (sqlite3_changes(d->db->handle()) != d->held)
        fail(DbErrorCode::Generic, QStringLiteral("La fila de origen ya no está en la tabla."));
    d->step(*d->clearHeld);
    d->held = 0;
}

void RowCopy::insertWithoutSource() {
    flush();
    if (!d->bareBound) {
        for (int k = 0; k < d->setFields.size(); ++k) d->bindSet(d->insertBare->get(), k);
        d->bareBound = true;
    }
    d->step(*d->insertBare);
}

}  // namespace bv::db
