/*
 * Gathers one row at a time in buffers kept from row to row, then writes it with an INSERT that
 * names just the fields set. Each setter stores its value in one of three forms and marks the
 * field. insert() checks the fields, takes the prepared statement for that pattern of marks, binds
 * the marked fields in ordinal order and removes the marks, also when it throws. Every row
 * therefore starts empty, and its values must be set anew after each insert().
 */
#include "platform/db/RowInsert.h"

#include <cstring>
#include <limits>
#include <unordered_map>

#include "platform/db/DbInternal.h"
#include "platform/db/PreparedQuery.h"

namespace bv::db {

using namespace detail;

// A field's kind, and the slot that kind points to, mean something only while its mark in
// `written` is '1'. That is why insert() resets the marks alone and leaves old kinds, bytes and
// integers behind.
struct RowInsert::Impl {
    std::shared_ptr<Database> db;
    QString table;
    QVector<FieldDef> fields;
    QVector<QVariant> values;  // stored form, as Recordset::setValue keeps it
    QByteArray written;        // '1' for each field set on the row
    // How each set field is held: 'v' in values, 'a' as ASCII in texts, 'i' in integers.
    QByteArray kinds;
    std::vector<QByteArray> texts;
    std::vector<qint64> integers;
    std::unordered_map<QByteArray, std::unique_ptr<PreparedQuery>> statements;

    // The marks are the cache key: with four fields and "0110" the SQL names the second and third
    // as ?1 and ?2, and later rows with the same marks reuse it. At 32 patterns the whole cache is
    // emptied, so the reference returned must not be kept beyond the next call.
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
        // SQL has no empty column list, so a row with nothing set needs DEFAULT VALUES.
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
    d->kinds.fill('v', d->fields.size());
    d->texts.resize(size_t(d->fields.size()));
    d->integers.resize(size_t(d->fields.size()));
}

RowInsert::~RowInsert() = default;

const QVector<FieldDef>& RowInsert::fields() const {
    return d->fields;
}

void RowInsert::set(int ordinal, const QVariant& v) {
    if (ordinal < 0 || ordinal >= d->fields.size()) fail(DbErrorCode::ItemNotFound, QString::number(ordinal));
    // A refused value throws before the assignment and the marks, so the field stays as it was
    // before the call.
    d->values[ordinal] = storageValue(v, std::as_const(d->fields)[ordinal]);
    d->written[ordinal] = '1';
    d->kinds[ordinal] = 'v';
}

void RowInsert::setAscii(int ordinal, QByteArrayView ascii) {
    if (ordinal < 0 || ordinal >= d->fields.size()) fail(DbErrorCode::ItemNotFound, QString::number(ordinal));
    const FieldDef& f = std::as_const(d->fields)[ordinal];
    // These tests replace the conversion that kept bytes skip. An ASCII character is one byte, so
    // the byte count compares directly with the field's size: 10 bytes fit a Text field of 10,
    // while 11 go through set().
    const bool kept = f.type == FieldType::Memo || (f.type == FieldType::Text && ascii.size() <= f.size) ||
                      (f.type == FieldType::Date && isStoredDateTime(ascii.data(), int(ascii.size())));
    if (!kept) {
        set(ordinal, QString::fromLatin1(ascii.data(), ascii.size()));
        return;
    }
    QByteArray& bytes = d->texts[size_t(ordinal)];
    bytes.resize(ascii.size());
    // An empty view may carry a null pointer, which memcpy must not be given even for zero bytes.
    if (!ascii.isEmpty()) std::memcpy(bytes.data(), ascii.data(), size_t(ascii.size()));
    // insert() clears only values of kind 'v', so one set earlier on this same row has to be
    // dropped here.
    d->values[ordinal].clear();
    d->written[ordinal] = '1';
    d->kinds[ordinal] = 'a';
}

void RowInsert::setInteger(int ordinal, qint64 n) {
    if (ordinal < 0 || ordinal >= d->fields.size()) fail(DbErrorCode::ItemNotFound, QString::number(ordinal));
    const FieldDef& f = std::as_const(d->fields)[ordinal];
    // Starts as the 32-bit range and is narrowed by type. For a type not handled here, lo = 1 and
    // hi = 0 leave an empty range, so that every number goes through set().
    qint64 lo = std::numeric_limits<qint32>::min(), hi = std::numeric_limits<qint32>::max();
    if (f.type == FieldType::Byte)
        lo = 0, hi = 255;
    else if (f.type == FieldType::Integer)
        lo = -32768, hi = 32767;
    else if (f.type != FieldType::Long && f.type != FieldType::Counter)
        lo = 1, hi = 0;
    if (n < lo || n > hi) {
        set(ordinal, QVariant(qlonglong(n)));
        return;
    }
    d->integers[size_t(ordinal)] = n;
    d->values[ordinal].clear();
    d->written[ordinal] = '1';
    d->kinds[ordinal] = 'i';
}

qint64 RowInsert::insert() {
    // A destructor does the unsetting so that it runs on each way out, a failed check or statement
    // included.
    struct Unset {
        Impl& d;
        ~Unset() {
            for (qsizetype i = 0; i < d.written.size(); ++i)
                if (std::as_const(d.written)[i] == '1' && std::as_const(d.kinds)[i] == 'v') d.values[i].clear();
            d.written.fill('0');
        }
    } unset{*d};
    const QVector<FieldDef>& fields = d->fields;
    const QByteArray& written = d->written;
    const QByteArray& kinds = d->kinds;
    const QVector<QVariant>& values = d->values;
    // Every field of a new row, as Recordset::update checks one.
    for (int i = 0; i < fields.size(); ++i) {
        const FieldDef& f = fields[i];
        const bool set = written[i] == '1';
        if (!set && (f.type == FieldType::Boolean || f.type == FieldType::Counter)) continue;
        // Its range was checked in setInteger() and it cannot be Null, so no rule is left to
        // check.
        if (set && kinds[i] == 'i') continue;
        if (set && kinds[i] == 'a') {
            if (!f.allowZeroLength && isText(f.type) && d->texts[size_t(i)].isEmpty())
                fail(DbErrorCode::ZeroLength, f.name);
            continue;
        }
        // One shared empty value stands for unset fields; both branches below are const lvalues,
        // so no QVariant is copied.
        static const QVariant none;
        checkFieldRules(f, set ? values[i] : none);
    }
    PreparedQuery& q = d->statement();
    // Counts marked fields only, in the order statement() numbered its placeholders; the two loops
    // must keep skipping the same fields.
    int parameter = 1;
    for (int i = 0; i < fields.size(); ++i) {
        if (written[i] != '1') continue;
        if (kinds[i] == 'a') {
            q.bindUtf8(parameter++, d->texts[size_t(i)]);
            continue;
        }
        if (kinds[i] == 'i') {
            q.bindInteger(parameter++, d->integers[size_t(i)]);
            continue;
        }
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
    // The connection keeps only its latest rowid, so it is read before anything else can insert.
    return sqlite3_last_insert_rowid(d->db->handle());
}

}  // namespace bv::db
