#pragma once

// Fills the main menu's table of windows from the subsystems. The program
// calls it before the main window loads, and the tests of the menu call it
// the same way.

namespace bv::bv40 {

void RegistraVentanas();

}  // namespace bv::bv40
