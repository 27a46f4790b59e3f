#pragma once

// Before the award's QSOs are selected, the logbook is brought in line with
// the award: province aliases become the award's canonical names, and the
// municipality codes of the award's municipalities are taken again from the
// municipalities database. Only rows whose value changes are written, in
// short transactions, so the main program can write the logbook meanwhile
// and a second run writes nothing.

#include "awards/nucleo/Condicion.h"

namespace bv::diplomas {

class VentanaCriterio;

// `alias`: one "Provincia = 'alias'" element per ProvValidas row of the open
// award with an alias.
void NormalizaAliasProvincias(VentanaCriterio& v, const Condicion& alias);

// `condicion`: the award's municipality condition; for an award other than
// the Cantabria comarcas one, with codes active, it is extended to QSOs that
// carry a code (and the caller keeps the extended condition); without codes
// active nothing is done.
void RellenaCodigosMunicipio(VentanaCriterio& v, Condicion& condicion);

}  // namespace bv::diplomas
