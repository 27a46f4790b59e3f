#pragma once

// The Cabrillo log of a contest edition, version 2.0 or 3.0 by the contest's
// Cabrillo tag: the header from the contest's Cabrillo settings and the own
// station, the claimed score from `Resumen`, and one QSO: line per listed
// QSO, with the exchange laid out as each contest's robot reads it. Written
// from the work tables of a run in Windows-1252 with CR LF, into the program
// folder, whole or not at all.

#include <QString>

#include "contest/salida/FormatosCabrillo.h"
#include "contest/salida/ListadosConcurso.h"

namespace bv::concursos {

// The frequency or band field of a QSO line (five characters, right-aligned)
// and the mode code, in the version the file declares: a mode outside the
// table is "DG" in 3.0 and "RY" in 2.0, which has no other code for data.
QString FrecuenciaCabrillo(const QString& banda, const QString& frecuencia);
QString ModoCabrillo(const QString& modo, bool version3);

// The file name: the own base callsign, "-" and the band for a per-band
// run, ".LOG".
QString NombreFicheroCabrillo(const SalidaConcurso& s);

// Writes the file of what `Listados` and `Resumen` hold. `contest` is the
// contest's name as the CONTEST: line takes it (cut before its first "(").
// Records the name in `FicherosGenerados` (per band in the first empty entry,
// else in entry 0). Nothing when `Listados` is empty; a file that cannot be
// written is said in a message box naming it and no name is recorded.
void EscribeFicheroCabrillo(SalidaConcurso& s);

}  // namespace bv::concursos
