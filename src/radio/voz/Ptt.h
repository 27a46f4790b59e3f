#pragma once

// Keying the transmitter before a QSO window sends audio or CW: a line of
// the window's ComMorse port, a free line of the CAT port, or the CAT
// commands "SET_PTT-ON" / "SET_PTT-OFF"; with no port and no CAT the
// radio's VOX does it.

namespace bv::serial {
class SerialPort;
}

namespace bv::radio {

class VentanaCat;

// The window's PTT port ComMorse, made on it when it has none yet.
serial::SerialPort& PuertoMorse(VentanaCat& ventana);

// `puerto` 0 or less: no PTT port (the CAT command when `porCat`, else VOX);
// the CAT port: its line; any other: that port on ComMorse, both lines
// dropped right after the opening. `porRts` names the line (DTR otherwise).
// While a CW memory is under way (MemoriaCwEnCurso) no line is raised: the
// keyer keys its own. False when nothing may be sent (the port cannot be
// opened, the CAT link uses the line, or the PTT is by command and the CAT
// link is down); the reason has been shown.
bool ActivaPtt(VentanaCat& ventana, int puerto, bool porRts, bool porCat);

// True when the CAT link leaves the line free; else the warning is shown.
bool AvisaPuertoCompartido(VentanaCat& ventana, bool porRts);

// Drops it again as a voice call ends or pauses: with no port "SET_PTT-OFF"
// when `porCat` (the CAT list only empties while the link is closed); the
// CAT port's line unless the CAT link drives it (the call never raised it);
// or both lines of ComMorse, closing it.
void LiberaPtt(VentanaCat& ventana, int puerto, bool porRts, bool porCat);

}  // namespace bv::radio
