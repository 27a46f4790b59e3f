// The award list window's "Formato ADIF": the ADIF file of the list shown.
// Not built yet: the print command with that format does nothing.

#include "awards/ListLog.h"

namespace bv::diplomas {

void ExportaListaAdif(ListLog&) {}

}  // namespace bv::diplomas
