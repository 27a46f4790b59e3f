#pragma once

// A window that the window system shows without activating it (no window
// manager, or one that keeps the focus where it was) would take no keys and
// run none of its activation steps until it is clicked. ActivacionAlMostrar
// makes its first show enough: the window asks for the keyboard, and when no
// activation has come by the time the show has been handled, it becomes the
// active window all the same, so that its own activation handlers run as they
// would for one the window manager activated.

class QWidget;

namespace bv::ui {

void ActivacionAlMostrar(QWidget* ventana);

}  // namespace bv::ui
