#pragma once

// The stations of an award: valid ones in the order entered (a first "*"
// for every station), obligatory ones, the six counts and whether a station
// may count again on another band. With that option, or with the first "*",
// the needed count is not held against the listed stations.

#include "awards/diploma/EditorUnaColumna.h"

class QGroupBox;
class QRadioButton;

namespace bv::diplomas::listas {

class ListEst : public EditorUnaColumna {
public:
    explicit ListEst(FZudevivo& principal);

    QGroupBox* RepetirEstacion = nullptr;
    QRadioButton *NoRepetir = nullptr, *SiRepetir = nullptr;

    QWidget* ControlPropio() const override;
    bool CompruebaNecesarias() const override;

protected:
    void DevuelvePropio(DiplomaCargado& d) override;
    void PonPropio(const DiplomaCargado& d) override;

private:
    void Rotula();
};

}  // namespace bv::diplomas::listas
