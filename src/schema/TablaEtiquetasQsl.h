#pragma once

// The stored QSL labels of the logbook database, `DatosEtiquetasQsl`: one row
// per label waiting to be printed, read by name. The table ships in the
// logbook template in the layout that the label steps (PasosEtiquetas.h,
// Ampliaciones.h) leave, so those steps find nothing to do.

#include <QString>
#include <QVector>

#include "platform/db/Database.h"

namespace bv::schema {

QVector<db::FieldDef> CamposDatosEtiquetasQsl();

// A logbook made from an earlier template gets the table, empty; one that
// has it is left alone. Runs at the main window's load, before the steps
// that change its fields.
void CreaTablaDatosEtiquetasQsl(const QString& baseLibro);

}  // namespace bv::schema
