#pragma once

// The nets window as its tests open it (defined with the window's own tests).

#include "LibroPrueba.h"
#include "qso/ruedas/FQsos.h"

class QWidget;

namespace bv::estaciones {
class RegistroEstacion;
}
namespace bv::db {
class Recordset;
}

namespace bv::test {

qso::ContextoRuedas ContextoPrueba(LibroPrueba& libro, estaciones::RegistroEstacion* registro,
                                   db::Recordset* banda);
// Shows the window and waits until it is the active one.
void Muestra(QWidget* ventana);

}  // namespace bv::test
