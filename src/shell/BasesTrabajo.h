#pragma once

// The four working databases of the current logbook (logbook, countries,
// awards, contests), chosen once per start from the logbook index.

#include <QString>

#include "comun/BasesLibro.h"

namespace bv::shell {

using comun::BasesDeLibro;
using comun::NombresBases;

// The shipped templates, their fresh copies and the per-logbook names.
NombresBases BasesPlantilla();   // Vortana.Mdb, Terbalo.Mdb, Zudevivo.Mdb, Concurso.Mdb
NombresBases BasesCopiaNueva();  // VortanaNew.Mdb, TerbaloNew.Mdb, DiplomasNew.Mdb, ConcursoNew.Mdb

// Sets BaseLibro, BasePaises, BaseDiplomas and BaseConcursos and refreshes the
// fresh copies of the templates. Shipped databases that the program folder
// lacks are installed first from `carpetaPlantillas` (empty: the build's).
// False (with the error box shown) when a template is still missing or cannot
// be copied: the start cannot go on.
bool SeleccionaBasesLibroActual(const QString& carpetaPlantillas = {});

}  // namespace bv::shell
