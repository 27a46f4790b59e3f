#pragma once

// What the satellite and propagation-mode editors share: the cyan name box
// that upper-cases what is typed, the box of operation buttons, and the room
// left in a table whose rows the shared lists of 51 entries must all hold.

#include <QString>

class QEvent;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace bv::db {
class Database;
}

namespace bv::qso::edicion {

// Focus colours and upper case of a name box; true when the event was used.
bool FiltraCajaNombre(QLineEdit* caja, QEvent* evento);

// The "Seleccione una OPCIÓN" box with its six buttons, made children of
// `dueno` and handed back through the references.
QGroupBox* GrupoOpciones(QWidget* dueno, QPushButton*& nuevo, QPushButton*& modifica, QPushButton*& borra,
                         QPushButton*& grabar, QPushButton*& cancelarGrabar, QPushButton*& cancelarSalir);

// Rows of `tabla`.
int FilasTabla(db::Database& libro, const QString& tabla);

// Declared size of a text field, `porDefecto` when the table or field is missing.
int TamanoCampoTexto(db::Database& libro, const QString& tabla, const QString& campo, int porDefecto);

}  // namespace bv::qso::edicion
