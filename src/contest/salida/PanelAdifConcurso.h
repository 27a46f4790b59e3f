#pragma once

// The information panel of the contest's ADIF file, `PanelAdif`: four
// notes and the buttons `AceptarAdif` and `CancelarAdif`.

#include <QGroupBox>
#include <QPushButton>

namespace bv::concursos {

struct PanelAdifConcurso {
    QGroupBox* PanelAdif = nullptr;
    QPushButton* AceptarAdif = nullptr;
    QPushButton* CancelarAdif = nullptr;
};

// Built hidden, child of `padre`.
PanelAdifConcurso ConstruyePanelAdif(QWidget* padre);

}  // namespace bv::concursos
