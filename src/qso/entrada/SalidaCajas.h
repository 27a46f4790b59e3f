#pragma once

// Leaving an entry box of a QSO window: the box is tidied, related boxes are
// completed from what was typed (municipality, code, province, town and
// their locators from the municipalities database; the satellite boxes;
// award names from award references; the QSL manager note of the card), the
// correspondent's data are copied between the QSO row and the card, and the
// box gets its white background back. Places and locators cross between the
// row and the card only for a callsign without portable part: a portable
// station's QSO must not overwrite its home data. Nothing here shows a
// message or stops the operator.

#include "qso/entrada/VentanaEntrada.h"

namespace bv::qso {

// LostFocus of QSO box `caja`. The completions run in "ALTA" and
// "MODIFICAR"; in "CONSULTA" only the background changes.
void ValidaCajaQsoAlSalir(qint16 caja, VentanaEntrada& ventana);
// LostFocus of station box `caja`; its completion runs in every state.
void ValidaCajaEstacionAlSalir(qint16 caja, VentanaEntrada& ventana);

// The chooser buttons of the window: VerMunEst, VerPobEst (the card) and
// VerMunLibro, VerPobLibro (the QSO boxes).
void EligeMunicipioEstacion(VentanaEntrada& ventana);
void EligePoblacionEstacion(VentanaEntrada& ventana);
void EligeMunicipioQso(VentanaEntrada& ventana);
void EligePoblacionQso(VentanaEntrada& ventana);

}  // namespace bv::qso
