#pragma once

// The digital macros of the QSO windows: stored texts whose "$" words stand
// for values of the own station and of the QSO being worked, expanded into
// the window's transmit box for the sound-card modem. `linea` is the QSO
// line the window works on (the logbook window passes its list row).

#include <QString>

namespace bv::radio {

class VentanaMacro;

// Fills VariablesMacro 0..17 with the names; once, at the main window's load.
void CargaVariablesMacro();

// `posicion` (1-based) stands on a "$" of `texto`: appends the value of the
// variable that begins there to TextoMacroExpandido and moves `posicion` to
// the last character of its name. No variable there: nothing appended,
// `posicion` unchanged (the "$" is dropped by the caller's walk).
void SustituyeVariableMacro(VentanaMacro& ventana, int& posicion, const QString& texto, int& linea);

// The default exchange macro into `texto`.
void ComponeMacroLlamada(VentanaMacro& ventana, QString& texto);

// Expands MemoriasMacro(slot) and hands it to the modem.
void TransmiteMacroDigital(VentanaMacro& ventana, int slot, int& linea);

// Starts MemoriasMacro(slot) (0..12) on the window. The caller has raised
// the PTT; when it did so for this macro it set RetornoPendienteTx, and an
// empty slot then ends that transmission at once.
void IniciaMacroDigital(VentanaMacro& ventana, int slot, int& linea);

// Ends a transmission that an empty memory left keyed.
void TerminaTransmisionSinMacro(VentanaMacro& ventana);

}  // namespace bv::radio
