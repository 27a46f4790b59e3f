#include "platform/db/RowChanges.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>

#include "platform/db/Database.h"
#include "platform/db/DbInternal.h"
#include "platform/db/PreparedQuery.h"

namespace bv::db {

namespace {

// The pointer's type: SQL cannot make a value of it, so the functions do
// nothing in a statement the program did not bind.
constexpr const char* kTipo = "bv_row_changes";

RowChanges* Cambios(sqlite3_value* v) {
    return static_cast<RowChanges*>(sqlite3_value_pointer(v, kTipo));
}

// bv_row_changes_has(changes, rowid): whether the row has new values.
void Tiene(sqlite3_context* context, int, sqlite3_value** argv) {
    RowChanges* c = Cambios(argv[0]);
    sqlite3_result_int(context, c && c->find(sqlite3_value_int64(argv[1])) ? 1 : 0);
}

// bv_row_changes_value(changes, rowid, slot, stored): the new value of the
// slot, or the stored one when the row does not set it.
void Valor(sqlite3_context* context, int, sqlite3_value** argv) {
    RowChanges* c = Cambios(argv[0]);
    RowChanges::Row* fila = c ? c->find(sqlite3_value_int64(argv[1])) : nullptr;
    const RowChanges::Value* v = fila ? c->valueOf(*fila, sqlite3_value_int(argv[2])) : nullptr;
    if (fila) fila->written = true;
    if (!v) {
        sqlite3_result_value(context, argv[3]);
        return;
    }
    switch (v->kind) {
        case SQLITE_INTEGER:
            sqlite3_result_int64(context, v->integer);
            break;
        case SQLITE_FLOAT:
            sqlite3_result_double(context, v->real);
            break;
        case SQLITE_TEXT:
            if (v->ascii)
                sqlite3_result_text(context, c->asciiText(*v), int(v->size), SQLITE_STATIC);
            else
                sqlite3_result_text16(context, c->otherText(*v), int(v->size * 2), SQLITE_TRANSIENT);
            break;
        default:
            sqlite3_result_null(context);
            break;
    }
}

}  // namespace

namespace detail {

void registerRowChanges(sqlite3* db) {
    sqlite3_create_function_v2(db, "bv_row_changes_has", 2, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, Tiene,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "bv_row_changes_value", 4, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, Valor,
                               nullptr, nullptr, nullptr);
}

}  // namespace detail

RowChanges::RowChanges(QStringList columns) : columns_(std::move(columns)) {}

void RowChanges::reserve(qsizetype rows) {
    rows_.reserve(size_t(rows));
    values_.reserve(size_t(rows) * 2);
}

void RowChanges::beginRow(qint64 rowid) {
    Row r;
    r.rowid = rowid;
    r.first = quint32(values_.size());
    rows_.push_back(r);
}

RowChanges::Value& RowChanges::add(int slot) {
    Value& v = values_.emplace_back();
    v.slot = qint16(slot);
    ++rows_.back().count;
    return v;
}

void RowChanges::setNull(int slot) {
    add(slot).kind = SQLITE_NULL;
}

void RowChanges::setInteger(int slot, qint64 value) {
    Value& v = add(slot);
    v.kind = SQLITE_INTEGER;
    v.integer = value;
}

void RowChanges::setReal(int slot, double value) {
    Value& v = add(slot);
    v.kind = SQLITE_FLOAT;
    v.real = value;
}

void RowChanges::setText(int slot, QStringView text) {
    Value& v = add(slot);
    v.kind = SQLITE_TEXT;
    v.size = quint32(text.size());
    // As bindText: ASCII as UTF-8, anything else as UTF-16.
    const qsizetype desde = ascii_.size();
    ascii_.resize(desde + text.size());
    char* d = ascii_.data() + desde;
    v.ascii = true;
    for (qsizetype k = 0; k < text.size() && v.ascii; ++k) {
        const char16_t c = text[k].unicode();
        v.ascii = c < 0x80;
        d[k] = char(c);
    }
    if (v.ascii) {
        v.integer = desde;
        return;
    }
    ascii_.resize(desde);
    v.integer = others_.size();
    others_ += text;
}

RowChanges::Row* RowChanges::find(qint64 rowid) {
    // The rows are sorted by rowid once writing starts. The value function
    // asks for the row its WHERE has just found, and a walk in rowid order
    // for the next one.
    const size_t n = rows_.size();
    if (last_ < n && rows_[last_].rowid == rowid) return &rows_[last_];
    if (last_ + 1 < n && rows_[last_ + 1].rowid == rowid) return &rows_[++last_];
    const auto i = std::lower_bound(rows_.begin(), rows_.end(), rowid,
                                    [](const Row& r, qint64 id) { return r.rowid < id; });
    if (i == rows_.end() || i->rowid != rowid) return nullptr;
    last_ = size_t(i - rows_.begin());
    return &*i;
}

const RowChanges::Value* RowChanges::valueOf(const Row& row, int slot) const {
    for (quint32 k = row.first; k < row.first + row.count; ++k)
        if (values_[k].slot == slot) return &values_[k];
    return nullptr;
}

void RowChanges::write(Database& db, const QString& table, const QString& where,
                       const QStringList& whereValues, QString* sql) {
    if (rows_.empty()) return;
    const auto antes = [](const Row& a, const Row& b) { return a.rowid < b.rowid; };
    // Rows gathered in a walk of the table come in rowid order already.
    if (!std::is_sorted(rows_.begin(), rows_.end(), antes)) std::sort(rows_.begin(), rows_.end(), antes);
    last_ = 0;
    std::vector<bool> usada(size_t(columns_.size()));
    for (const Value& v : values_) usada[size_t(v.slot)] = true;
    QString asigna;
    for (qsizetype s = 0; s < columns_.size(); ++s) {
        if (!usada[size_t(s)]) continue;
        const QString c = detail::quoted(columns_[s]);
        if (!asigna.isEmpty()) asigna += QStringLiteral(", ");
        asigna += QStringLiteral("%1 = bv_row_changes_value(?1, rowid, %2, %1)").arg(c).arg(s);
    }
    const QString cabeza = QStringLiteral("UPDATE %1 SET %2 WHERE ").arg(detail::quoted(table), asigna);
    const QString cola = QStringLiteral(" AND bv_row_changes_has(?1, rowid)");
    {
        // Rows close together in the table (a contest entered in one
        // sitting) are reached by walking their stretch of it in rowid
        // order; rows spread wide through the rows that `where` finds.
        const qint64 primera = rows_.front().rowid, ultima = rows_.back().rowid;
        const bool tramo = quint64(ultima - primera) < 2 * quint64(rows_.size());
        PreparedQuery q(db.shared_from_this(), cabeza +
                                                   (tramo ? QStringLiteral("rowid BETWEEN ?2 AND ?3")
                                                          : QLatin1Char('(') + where + QLatin1Char(')')) +
                                                   cola);
        q.bindPointer(1, this, kTipo);
        if (tramo) {
            q.bindInteger(2, primera);
            q.bindInteger(3, ultima);
        } else {
            for (qsizetype i = 0; i < whereValues.size(); ++i) q.bindText(int(i) + 2, whereValues[i]);
        }
        if (sql) *sql = q.sql();
        q.execute();
    }
    std::unique_ptr<PreparedQuery> porFila;
    for (const Row& r : rows_) {
        if (r.written) continue;
        if (!porFila) {
            porFila = std::make_unique<PreparedQuery>(db.shared_from_this(),
                                                      cabeza + QStringLiteral("rowid = ?2") + cola);
            porFila->bindPointer(1, this, kTipo);
            if (sql) *sql = porFila->sql();
        }
        porFila->bindInteger(2, r.rowid);
        porFila->execute();
    }
}

}  // namespace bv::db
