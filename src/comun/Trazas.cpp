#include "comun/Trazas.h"

namespace bv::comun {

Q_LOGGING_CATEGORY(lcComun, "bv.comun")

}  // namespace bv::comun
