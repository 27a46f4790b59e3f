#pragma once

// The checks and conversions of a recordset's fields, for code that keeps
// rows of its own and writes them through prepared statements: a value set
// as Recordset::setValue stores it, read back as Recordset::value gives it.

#include <QByteArrayView>
#include <QVariant>

#include "platform/db/Database.h"

namespace bv::db {

// The stored form of `value` written into field `f` (qint64, double,
// QString, QByteArray or Null); throws TypeConversion, NumericOverflow or
// FieldTooSmall as Recordset::setValue does.
QVariant storedValue(const QVariant& value, const FieldDef& f);
// What Recordset::value gives for a stored value of a field of that type.
QVariant readValue(const QVariant& stored, FieldType type);
// Whether stored bytes are a date in the form a Date field stores
// ("yyyy-MM-ddThh:mm:ss", a valid day and time).
bool isStoredDateTime(QByteArrayView bytes);
// The Required and ZeroLength rules that Recordset::update checks.
void checkStoredRules(const FieldDef& f, const QVariant& stored);

}  // namespace bv::db
