/*
 * Defines the category object that Trazas.h declares, named bv.concursos.
 */
#include "contest/salida/Trazas.h"

namespace bv::concursos {

Q_LOGGING_CATEGORY(bvConcursos, "bv.concursos")

}  // namespace bv::concursos
