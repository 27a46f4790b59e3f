#pragma once

class QWidget;

namespace bv::bv40 {

// The nets entry of the main menu: the shared databases and rows opened,
// the window loaded in place of the main window.
void AbreRuedas(QWidget* principal);

}  // namespace bv::bv40
