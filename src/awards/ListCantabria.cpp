// The Cantabria comarcas award's window, opened by the statistics window's
// Log for that award. Not built yet: nothing opens and the statistics
// window stays.

#include "awards/ListLog.h"

namespace bv::diplomas {

void ListCantabria(FEstadist&) {}

}  // namespace bv::diplomas
