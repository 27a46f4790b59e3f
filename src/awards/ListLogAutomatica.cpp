// The award list window's Automatica: the list or endorsement shown built
// from the award's entities. Not built yet: the button does nothing.

#include "awards/ListLog.h"

namespace bv::diplomas {

void Automatica(ListLog&) {}

}  // namespace bv::diplomas
