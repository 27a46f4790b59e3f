#include "importers/Trazas.h"

namespace bv::importadores {

Q_LOGGING_CATEGORY(lcImportadores, "bv.importers")

}  // namespace bv::importadores
