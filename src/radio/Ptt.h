#pragma once

// Raising the PTT of a QSO window before it sends audio or CW: by the CAT
// command "SET_PTT-ON", by a line of the CAT port that the CAT link leaves
// free, or by a line of another port opened on the window's ComMorse. The
// drop is FinalizaTransmision's (Transmision.h).

namespace bv::radio {

class VentanaCat;

// `puerto` 0 or less: no PTT port (the CAT command when `porCat`, else VOX);
// the CAT port: its line; any other: that port on ComMorse. `porRts` names
// the line (DTR otherwise). While a CW memory is under way (MemoriaCwEnCurso)
// no line is raised: the keyer keys its own. False when nothing may be sent;
// the reason has been shown.
bool ActivaPtt(VentanaCat& ventana, int puerto, bool porRts, bool porCat);

// True when the CAT link leaves the line free; else the warning is shown.
bool AvisaPuertoCompartido(VentanaCat& ventana, bool porRts);

}  // namespace bv::radio
