#pragma once

// Own callsigns and logbook keys hold up to 24 characters (the callsign of
// the station card); older logbooks keep them in Text(10) fields, where a
// longer callsign would be refused. This step widens Control.LibroPrincipal
// and LibroRidedir.IndicativoPropio of `baseLibro` to Text(24) at their
// positions, keeping every value: the database is copied to CopiaLibroDe.Mdb
// first and the change is one transaction. Nothing happens, and no copy is
// made, when both are wide enough. Failures are the db layer's DbError.

#include <QString>

namespace bv::shell {

inline constexpr int TamanoIndicativoPropio = 24;

void AmpliaCamposIndicativoPropio(const QString& baseLibro);

}  // namespace bv::shell
