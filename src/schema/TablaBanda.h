#pragma once

// The one-row table `Banda` of a logbook: band and mode captions of the QSO
// windows, the user modes with their report types, the transverter indexes
// and the user bands. The QSO windows read it by column position, so its
// layout is fixed: 0 to 12 the fixed bands, 13 `BandaUsuario5`, 14 to 21 the
// fixed modes, 22 to 25 `ModoUsuario1` to 4, 26 to 29 `RstUser1` to 4, 30 to
// 41 user modes 5 to 10 with their report types, 42 and 43 the transverter
// indexes, 44 to 73 user modes 11 to 25 with theirs, 74 to 79 `BandaUsuario6`
// to 11. The shipped logbook template holds the same table and row.

#include <QString>
#include <QVariant>
#include <QVector>

#include "platform/db/Database.h"

namespace bv::schema {

inline constexpr int kCamposBanda = 80;

// The 80 fields in their order.
QVector<db::FieldDef> CamposTablaBanda();
// The row of a new logbook, one value per field.
QVector<QVariant> FilaInicialBanda();

// A logbook without `Banda` (made from an earlier template) gets the table
// and its row, in one transaction; a table that is there, with or without a
// row, is left alone. Runs at the main window's load, before the steps that
// add fields to the table.
void CreaTablaBanda(const QString& baseLibro);

}  // namespace bv::schema
