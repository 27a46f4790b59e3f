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

// The label print work table: one row per position of the sheets. Its data
// fields repeat those of DatosEtiquetasQsl in the same order (DatoQso wider),
// then the seven text lines and DatoNumQso.
QVector<db::FieldDef> CamposListadoEtiquetasQsl();
// The stored address labels; the first four fields are the printed lines.
QVector<db::FieldDef> CamposDatosDirecciones();
// Their work table: those four fields, same names and order.
QVector<db::FieldDef> CamposListadoDirecciones();
// The sheet settings of label printing in Control, per mode.
QVector<db::FieldDef> CamposControlEtiquetas();

// A logbook made from an earlier template gets whichever of the three label
// tables and of the Control settings it lacks, all in one transaction. Runs
// at the main window's load, before the label steps.
void CreaTablasEtiquetas(const QString& baseLibro);

}  // namespace bv::schema
