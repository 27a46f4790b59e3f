#pragma once

// Keying the transmitter for a voice call (and whatever else transmits from
// a QSO window): a line of the window's ComMorse port, a line of the CAT
// port, or the CAT commands "SET_PTT-ON" / "SET_PTT-OFF"; with no port and
// no CAT the radio's VOX does it.

namespace bv::serial {
class SerialPort;
}

namespace bv::radio {

class VentanaCat;

// The window's PTT port ComMorse, made on it when it has none yet.
serial::SerialPort& PuertoMorse(VentanaCat& ventana);

// Raises the PTT: port above 0 (not the CAT port) on ComMorse, RTS with
// `porRts` else DTR; the CAT port's own line; port 0 or below with `porCat`
// the command "SET_PTT-ON". False, after its message, when the port cannot
// be opened or the CAT link already uses the line.
bool ActivaPtt(VentanaCat& ventana, int puerto, bool porRts, bool porCat);
// Drops it again as a voice call ends: "SET_PTT-OFF" with no port (the CAT
// list only empties while the link is closed), the CAT port's line, or both
// lines of ComMorse, closing it.
void LiberaPtt(VentanaCat& ventana, int puerto, bool porRts);

}  // namespace bv::radio
