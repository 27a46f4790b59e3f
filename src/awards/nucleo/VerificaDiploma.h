#pragma once

// The award checks that need no window: one date as the operator may type
// it, and the edit length of a field by its declared type.

#include <QString>

#include "platform/db/Database.h"

namespace bv::diplomas {

// An empty text passes unchanged. Otherwise day (2 characters), an optional
// "/" or "-", month (2), an optional separator, year (2 or 4 digits; what
// follows is dropped); a real date becomes "dd/mm/yyyy". A refused text is
// left as day-month-year rebuilt. Two-digit years 00-29 are 20yy, 30-99 19yy.
bool VerificaFormatoFecha(QString& t);

// Integer 5, Long or Double 11, Date 10, Text its declared size in `tabla`;
// any other type leaves `longitud` as it was.
void LongitudPorTipoCampo(db::FieldType tipo, const QString& campo, int& longitud, const db::TableDef& tabla);

}  // namespace bv::diplomas
