/*
 * Defines the category under the name that logging rules use, bv.esquema.
 */
#include "schema/Trazas.h"

Q_LOGGING_CATEGORY(lcEsquema, "bv.esquema")
