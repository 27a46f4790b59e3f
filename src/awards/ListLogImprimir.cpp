// The award list window's Imprimir: the print panel over the two top panels.
// Not built yet: the button does nothing.

#include "awards/ListLog.h"

namespace bv::diplomas {

void Imprimir(ListLog&) {}

}  // namespace bv::diplomas
