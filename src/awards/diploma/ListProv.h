#pragma once

// The provinces of an award: each valid province with at most one second
// name (an alias) under which a QSO may carry it, the obligatory ones and the
// six counts. Names and aliases are free text, never matched against the
// program's own province table. A blank alias never clashes, and an alias
// may be another province's name.

#include "awards/diploma/EditorLista.h"

namespace bv::diplomas::listas {

class ListProv : public EditorLista {
public:
    explicit ListProv(FZudevivo& principal);

protected:
    void CopiaListasDeDiplomas() override;
    void PonCuentas() override;
    bool VerificaLinea() override;
    void DevuelveListas() override;
    int LongitudColumna(int columna) const override;
};

}  // namespace bv::diplomas::listas
