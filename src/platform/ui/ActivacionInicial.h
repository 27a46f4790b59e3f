#pragma once

// A window that the window system shows without activating it (no window
// manager, or one that keeps the focus where it was) would take no keys and
// run none of its activation steps until it is clicked. ActivacionAlMostrar
// makes each show enough: the window asks for the keyboard, and when no
// activation has come by the time the show has been handled, it becomes the
// active window all the same, so that its own activation handlers run as they
// would for one the window manager activated. When the window goes, the one
// that had the keyboard as it was shown (or, with none, its owner) has it
// back, if no other window has taken it or been shown since: a box closing
// leaves the keys to the window that opened it.

class QWidget;

namespace bv::ui {

void ActivacionAlMostrar(QWidget* ventana);

}  // namespace bv::ui
