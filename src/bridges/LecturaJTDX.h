#pragma once

// One message of the bridge read into the staging table `Importaciones`.
// A message is one ADIF record as JTDX or WSJT-X sends it when a QSO is
// logged there, maybe after a header or inside JTDX's command wrapper. It is
// read in capitals, tag by tag from "<" to ">"; the values are not skipped
// by their length, so the wrapper's parameters field, whose value is the
// whole record, is passed over and the record's own fields are read. Only
// the first record counts: reading stops at its "<EOR>", where the row is
// saved.

#include <QString>

class QWidget;

namespace bv::db {
class Database;
}

namespace bv::importadores {
class FilasImportacion;
}

namespace bv::puentes {

// A logbook without `Importaciones` gets it, from the logbook's own column
// list, in one transaction.
void AseguraTablaImportaciones(db::Database& libro);

struct ResultadoLecturaJTDX {
    bool fallido = false;   // a date or a tag refused: nothing staged, nothing handed on
    bool guardada = false;  // a row reached its "<EOR>" and stands in the table
};

// Empties the table and stages `mensaje`. The boxes of the checks (a bad
// date or number, a tag without ">") are shown over `ventana`.
ResultadoLecturaJTDX LeeMensajeJTDX(importadores::FilasImportacion& filas, const QString& mensaje,
                                    QWidget* ventana);

// One field: `mensaje` in capitals, `etiqueta` from "<" to ">", `posicion`
// the index just after that ">". False when the message must be dropped.
bool AñadeCampoBV(const QString& mensaje, const QString& etiqueta, qsizetype posicion,
                  importadores::FilasImportacion& filas, QWidget* ventana);

}  // namespace bv::puentes
