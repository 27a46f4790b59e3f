#pragma once

// The downloaded contest catalogue: a month list, that month's contests, and
// the writing out of a contest's configurator program, which the main window
// starts at its next activation. A configurator is written only when its
// signature verifies against the release key.

#include <QString>
#include <functional>

namespace bv::concursos {

class FConcursos;

inline constexpr char kConfigurador[] = "BvConfConcurso.exe";

// The twelve months, as the catalogue's Mes holds them.
const QStringList& MesesCatalogo();

// Fills the month list and lists January's contests (at the window's load).
void CargaListaMeses(FConcursos& v);
// Lists the contests of the selected month; without a readable catalogue
// tells the operator and hides the catalogue command.
void MesElegido(FConcursos& v);
// The catalogue command (F5).
void AñadirConcurso(FConcursos& v);
// Writes the selected contest's configurator and its signature; false when
// nothing is selected or nothing was written.
bool ExtraeConfiguradorConcurso(FConcursos& v);

// Puts the catalogue in the window's commands: `clave` gives the public key
// the configurators are checked against, `pendiente` the flag the main
// window reads.
void RegistraCatalogo(std::function<QString()> clave, bool* pendiente);

}  // namespace bv::concursos
