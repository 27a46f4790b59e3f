#pragma once

// A logged QSO in the entry boxes: the current record of a recordset over
// every column of `LibroRidedir`, in table order, copied into the shared
// value array and shown, formatted, in the boxes Text1 (the callsign joined
// to its portable part). Nothing else of the window is touched, and the
// recordset does not move.

#include <QVariant>

#include "qso/entrada/VentanaEntrada.h"

namespace bv::db {
class Recordset;
}

namespace bv::qso {

// The logbook and nets windows, from the window's `ConsultaQsos`: every box
// 0 to 46. The number and callsign cells of the selected row are passed and
// not used.
void MuestraRegistroEnCajas(const QVariant& numeroQso, const QVariant& indicativo, VentanaEntrada& ventana);
// The contest window, from its own recordset: boxes 39 to 45 keep their text.
void MuestraRegistroEnCajasConcurso(const QVariant& numeroQso, const QVariant& indicativo,
                                    VentanaEntrada& ventana, db::Recordset& consulta);

}  // namespace bv::qso
