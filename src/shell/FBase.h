#pragma once

// The own station and logbooks window "Estación Base" (FBase), opened by the
// main menu with the main window hidden; closing it shows the main window again.

class QWidget;

namespace bv::shell {

void AbreFBase(QWidget* principal);

}  // namespace bv::shell
