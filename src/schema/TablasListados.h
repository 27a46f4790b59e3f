#pragma once

// The two work tables of the listings and contest outputs in the logbook
// database: `Listados`, one row per printed line (its columns 0 to 43 are
// those of `LibroRidedir`, the rest are read by name), and `Resumen`, one
// summary row per band. They ship in the logbook template in the layout that
// the widening steps leave, so those steps find nothing to do.

#include <QString>
#include <QVector>

#include "platform/db/Database.h"

namespace bv::schema {

QVector<db::FieldDef> CamposTablaListados();
QVector<db::FieldDef> CamposTablaResumen();

// A logbook made from an earlier template gets each table that it lacks,
// empty, in one transaction; a table that is there is left alone. Runs at
// the main window's load, before the steps that change their fields.
void CreaTablasListados(const QString& baseLibro);

// Both tables are emptied and refilled by every output run, by the program
// alone, through writers that check each value's size in code; the engine's
// own size checks cost most of such a fill, so the tables go without them
// (the template's too). The step of a logbook whose tables still have
// them rebuilds both, rows kept; one transaction, nothing on a second run.
void TablasListadosSinComprobarTamanos(db::Database& base);
void TablasListadosSinComprobarTamanos(const QString& baseLibro);

}  // namespace bv::schema
