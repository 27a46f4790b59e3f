#pragma once

// A new installation of the suite for the tests and benchmarks of the
// start-up: the shipped files as the installer leaves them (no start-up step
// run yet), the own station EA4XX with `qsos` QSOs in the shipped logbook
// file, and the per-logbook files of EA4XX made from the shipped ones.

#include <QString>

namespace bv::shelltest {

inline constexpr int kQsosInstalacion = 2000;

// The installation in `carpeta`, which is the program folder meanwhile.
void PreparaInstalacion(const QString& carpeta, int qsos = kQsosInstalacion);
// A copy of it in `destino`, with the index the program makes: listing the
// logbook of EA4XX and naming it current (`conClave`), or empty, so that the
// shipped files themselves are in use.
void CopiaInstalacion(const QString& origen, const QString& destino, bool conClave);

}  // namespace bv::shelltest
