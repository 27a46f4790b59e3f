#pragma once

// The grid squares of an award: valid ones (a first "*" for every square),
// obligatory ones and the six counts. A stored square is two letters "A" to
// "S" and two digits, the range the program's locator conversion takes; a
// modified line leaves the grid on its last page.

#include "awards/diploma/EditorUnaColumna.h"

namespace bv::diplomas::listas {

class ListCua : public EditorUnaColumna {
public:
    explicit ListCua(FZudevivo& principal);

    // Whether `texto` may be stored on the current line as a square; "*"
    // only as the list's first record.
    bool VerificaQra(const QString& texto) const;

protected:
    bool VerificaEntrada(const QString& texto) override;
};

}  // namespace bv::diplomas::listas
