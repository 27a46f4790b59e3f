// The award list window's BorrarLista: the list shown deleted, stored rows
// and later endorsements with it. Not built yet: the button does nothing.

#include "awards/ListLog.h"

namespace bv::diplomas {

void BorrarLista(ListLog&) {}

}  // namespace bv::diplomas
