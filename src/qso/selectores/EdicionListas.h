#pragma once

// What the satellite and propagation-mode editors share: the cyan name box
// that upper-cases what is typed, and the room left in a table whose rows the
// shared lists of 51 entries must all hold.

#include <QString>

class QEvent;
class QLineEdit;

namespace bv::db {
class Database;
}

namespace bv::qso::edicion {

// Focus colours and upper case of a name box; true when the event was used.
bool FiltraCajaNombre(QLineEdit* caja, QEvent* evento);

// Rows of `tabla`.
int FilasTabla(db::Database& libro, const QString& tabla);

// Declared size of a text field, `porDefecto` when the table or field is missing.
int TamanoCampoTexto(db::Database& libro, const QString& tabla, const QString& campo, int porDefecto);

}  // namespace bv::qso::edicion
