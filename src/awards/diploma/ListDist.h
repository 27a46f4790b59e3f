#pragma once

// The call districts of an award ("EA1" ... or any text): the valid ones,
// the obligatory ones and the six counts, in the designed absolute layout.

#include "awards/diploma/EditorUnaColumna.h"

namespace bv::diplomas::listas {

class ListDist : public EditorUnaColumna {
public:
    explicit ListDist(FZudevivo& principal);
};

}  // namespace bv::diplomas::listas
