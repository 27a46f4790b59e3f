/*
 * Defines the log category "bv.update", which Trazas.h declares for its users.
 */
#include "update/Trazas.h"

namespace bv::actualizacion {

Q_LOGGING_CATEGORY(lcActualizacion, "bv.update")

}  // namespace bv::actualizacion
