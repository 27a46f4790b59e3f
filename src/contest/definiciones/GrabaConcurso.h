#pragma once

// Checking, storing and activating the contest shown in the contests window.
// A save copies the field boxes into the settings array
// (Concursos().ValoresConcursoActivo), checks and normalises the slots there
// and writes the row and its lists from them in one commit; a refused or
// failing save writes nothing.

#include <QString>
#include <QVariant>
#include <array>

#include "contest/puntuacion/Concursos.h"

namespace bv::db {
class Database;
}

namespace bv::concursos {

class FConcursos;

using ValoresConcurso = std::array<QVariant, kCamposConcurso>;

// --- checks: each shows at most one box, puts the focus on what to correct
// and gives false at the first problem ---

// Identity, dates and times, bands, modes, the SI/NO boxes and the repeat
// interval of the slots 0 to 80; normalises some slots and boxes.
bool VerificaDatosConcurso(FConcursos& v, ValoresConcurso& valores);
bool VerificaBandasConcurso(FConcursos& v);
bool VerificaModosConcurso(FConcursos& v);
bool VerificaCampoSiNo(FConcursos& v, ValoresConcurso& valores, int caja);
// Every multiplier family that is on has its list (or the suffix its format).
bool VerificaListasMult(FConcursos& v);
// Every exclusion that is on has a stored exclusion for the contest selected
// in the contest list.
bool VerificaExclusiones(FConcursos& v);

// --- queries ---

// Whether another contest than `excepto` has this name and edition.
bool ExisteConcursoEdicion(db::Database& baseConcursos, const QString& nombre, const QString& edicion,
                           qint64 excepto = -1);
// Whether the logbook file holds a QSO of this contest edition.
bool TieneQsosConcurso(const QString& baseLibro, const QString& nombre, const QString& edicion);

// --- commands of the window ---

void AltaConcurso(FConcursos& v);       // Aceptar in "ALTA"
void ModificaConcurso(FConcursos& v);   // Aceptar in "MODIFICAR"
void NuevaEdicionConcurso(FConcursos& v);
void ActivaConcurso(FConcursos& v);     // Amplia

// Fills the window's command entries above.
void RegistraOrdenesGrabacion();

namespace detalle {
QString Slot(const ValoresConcurso& valores, int i);
// Gives the focus to box i of the window.
void EnfocaCaja(FConcursos& v, int caja);
}  // namespace detalle

}  // namespace bv::concursos
