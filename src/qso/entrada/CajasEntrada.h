#pragma once

// The entry-box engine of the QSO windows, called from the events of their
// boxes: the yellow highlight of the box with the focus, the keys (capitals,
// the fixed orders of Enter and of the arrow keys, the callsign processing
// when the callsign box is left), the mouse lock while the callsign is
// typed, the help in the window title, the maximum lengths from the table
// definitions, and the clearing of the boxes. Leaving a box is
// SalidaCajas.h.

#include <QString>

#include "qso/entrada/VentanaEntrada.h"

namespace bv::qso {

// Virtual key codes the engine reads.
inline constexpr qint16 kTeclaTab = 9;
inline constexpr qint16 kTeclaEnter = 13;
inline constexpr qint16 kTeclaArriba = 38;
inline constexpr qint16 kTeclaAbajo = 40;

// GotFocus of QSO box `caja`.
void ResaltaCajaQso(qint16 caja, VentanaEntrada& ventana);
// KeyPress of QSO box `caja`; the key may come back changed or 0 (consumed).
void TeclaCajaQso(qint16 caja, qint16& tecla, VentanaEntrada& ventana);
// MouseMove over QSO box `caja`: its help in the window title.
void MuestraAyudaCampo(qint16 caja, VentanaEntrada& ventana);
// GotFocus and KeyPress of station box `caja`.
void ResaltaCajaEstacion(qint16 caja, VentanaEntrada& ventana);
void TeclaCajaEstacion(qint16 caja, qint16& tecla, VentanaEntrada& ventana);
// MouseMove over a station box.
void MuestraTituloVentanaQsos(qint16 caja, VentanaEntrada& ventana);
// The window's KeyDown while the entry boxes take the keys: Tab is dropped,
// Down and Up move the focus; `caja` is the window's current-box variable.
void MueveCampoQsoFlechas(qint16& tecla, VentanaEntrada& ventana, qint16& caja);
// The focus to the box after `caja` in the Enter order, which `caja` becomes;
// leaving the callsign box in "ALTA" or "MODIFICAR" processes the callsign.
void SiguienteCampoQso(VentanaEntrada& ventana, qint16& caja);

// Drag mode of every QSO box and OperadorDig, and of the station boxes and
// the NoEnviaQslActivacion mark.
void ActivaArrastreCajasQso(qint16 modo, VentanaEntrada& ventana);
void ActivaArrastreCajasEstacion(qint16 modo, VentanaEntrada& ventana);
// Maximum lengths from the table definitions: margin 0 for entry, 2 for a query.
void AjustaLongitudCamposLibro(qint16 margen, VentanaEntrada& ventana);
void AjustaLongitudCamposEstacion(qint16 margen, VentanaEntrada& ventana);
// Empties the QSO boxes; the station boxes and the mark (box 13 stays).
void LimpiaCajasQso(VentanaEntrada& ventana);
void LimpiaCajasEstacion(VentanaEntrada& ventana);

// The orders themselves: the box after and before `caja` ("CONSULTA" puts
// box 0 between 31 and 1), and the station box after `caja` (13 stays on 13).
int CajaSiguiente(int caja, bool consulta);
int CajaAnterior(int caja, bool consulta);
int EstacionSiguiente(int caja);
// The help of QSO box `caja` ("" for boxes 34 to 46).
QString AyudaCampo(int caja);

}  // namespace bv::qso
