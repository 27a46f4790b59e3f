/*
 * Fills the window's PrefijosUnionEuropea through the namespace function of the same name.
 */
#include "contest/ventana/FLogConcurso.h"
#include "contest/puntuacion/ReglasConcurso.h"

namespace bv::concursos {

void FLogConcurso::CargaPrefijosUnionEuropea() {
    // The qualifier is needed: the bare name finds this member, which takes no argument.
    concursos::CargaPrefijosUnionEuropea(PrefijosUnionEuropea);
}

}  // namespace bv::concursos
