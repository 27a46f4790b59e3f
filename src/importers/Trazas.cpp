#include "importers/Trazas.h"

namespace bv::importadores {

// Its debug lines (the holds) only when asked for.
Q_LOGGING_CATEGORY(lcImportadores, "bv.importers", QtInfoMsg)

}  // namespace bv::importadores
