#pragma once

// The references list of an award: the grid of references with their
// optional entity names, the reference-type mnemonic that a QSO's reference
// carries before the listed reference ("DIE-" in "DIE-E-077"), whether a
// reference needs an entity name, and the six counts. The needed count is
// never held against the listed references: the list may be incomplete.

#include "awards/diploma/EditorLista.h"

class QCheckBox;

namespace bv::diplomas::listas {

class ListRef : public EditorLista {
public:
    explicit ListRef(FZudevivo& principal);

    QLineEdit* RefTipo = nullptr;
    QLabel* MensajeTipo = nullptr;
    QCheckBox* NoRequiereNombreEntidad = nullptr;

    // Empty or not ending in "-" refused; with the criterion "Referencias" a
    // mnemonic another award uses asks whether this is a variant of it.
    bool VerificaRefTipo();

    QWidget* ControlPropio() const override;
    bool ControlPropioSigueConLinea() const override { return true; }
    bool CompruebaNecesarias() const override { return false; }

protected:
    void CopiaListasDeDiplomas() override;
    void PonCuentas() override;
    bool VerificaLinea() override;  // VerificaReferencia
    bool VerificaPropia() override;
    void DevuelveListas() override;
    void TrasPrimeraPagina() override;
    bool TeclaPropia(QObject* objeto, QKeyEvent* tecla) override;
    void FocoPropio(QObject* objeto, bool entra) override;
    int LongitudColumna(int columna) const override;
};

}  // namespace bv::diplomas::listas
