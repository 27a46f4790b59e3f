#pragma once

// The municipalities of an award: valid ones (a first "*" for every
// municipality), obligatory ones, the six counts and whether the award takes
// them by municipality code or by name. 13 grid lines; a modified line
// leaves the grid on its last page.

#include "awards/diploma/EditorUnaColumna.h"

class QGroupBox;
class QRadioButton;

namespace bv::diplomas::listas {

class ListMun : public EditorUnaColumna {
public:
    explicit ListMun(FZudevivo& principal);

    QGroupBox* PanelSelMun = nullptr;
    QRadioButton *PorCodigos = nullptr, *PorNombre = nullptr;

    QWidget* ControlPropio() const override;

protected:
    bool VerificaEntrada(const QString& texto) override;
    void DevuelvePropio(DiplomaCargado& d) override;
    void PonPropio(const DiplomaCargado& d) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

}  // namespace bv::diplomas::listas
