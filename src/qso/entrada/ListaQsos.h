#pragma once

// The paged QSO list of the QSO windows: a page of n rows (the cells of
// VentanaEntrada) over the window's `ConsultaQsos`, whose current record is
// the marked QSO (a yellow NumeroQso cell). Only the rows of the page shown
// are read. Pages begin at positions 1, n + 1, 2n + 1 ...; the list state
// is EntradaQso() (n, the marked row r, its position p, the count N).

#include <QString>

#include "qso/entrada/VentanaEntrada.h"

namespace bv::db {
class Recordset;
}

namespace bv::qso {

// Page keys the list answers.
inline constexpr qint16 kTeclaRePag = 33;
inline constexpr qint16 kTeclaAvPag = 34;
inline constexpr qint16 kTeclaFin = 35;
inline constexpr qint16 kTeclaInicio = 36;

// Draws the current record of ConsultaQsos into row `fila` (the logbook
// window's cells; the QSL cells only while FormularioActivo is "FLibroG").
// A sent locator that converts becomes the own position.
void MuestraQsoEnLista(qint32& fila, VentanaEntrada& ventana);
// The same for the contest window's row, from its own recordset.
void MuestraQsoEnListaConcurso(qint32& fila, VentanaEntrada& ventana, db::Recordset& consulta);
// Empties every cell of the rows of the page (colours stay).
void LimpiaListaQsos(VentanaEntrada& ventana);
// The mark on (yellow) or off (white) the NumeroQso cell of a row.
void ColoreaFilaQso(qint16& seleccionada, qint32& fila, VentanaEntrada& ventana);
// The previous page, drawn backwards from the record before the page's
// first (the mark then belongs on its last row); beeps at the first page.
void PaginaAnteriorQsos(VentanaEntrada& ventana);
// The page that starts at the current record (p records before it).
void PaginaSiguienteQsos(VentanaEntrada& ventana);
// `QraLocatorRecibido` of the current record, "" when it has none.
void ObtieneLocatorRecibido(QString& locator, VentanaEntrada& ventana);
// One key of the list (Page Up and Down, End, Home, Up, Down): moves the
// mark, redraws pages and shows the marked QSO's data; refused moves beep.
// The focus ends on the marked row's number cell and the key is consumed.
void NavegaListaQsos(qint16& tecla, VentanaEntrada& ventana);

// Enters the list after a query that found QSOs: N counted, the first page
// drawn with the mark on its first row and that QSO's data shown.
void IniciaListaQsos(VentanaEntrada& ventana);

}  // namespace bv::qso
