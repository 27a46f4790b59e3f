#pragma once

// Small pieces the windows build their controls and keys from.

#include <QFont>
#include <QString>
#include <Qt>
#include <initializer_list>
#include <utility>

class QKeyEvent;
class QPushButton;
class QWidget;

namespace bv::ui {

// A push button with its object name, which the shortcuts and the tests
// find it by. Enter never presses it as a default button; `foco` is how it
// takes the focus.
QPushButton* Boton(const QString& nombre, const QString& texto, QWidget* padre,
                   Qt::FocusPolicy foco = Qt::StrongFocus);
QPushButton* Boton(const char* nombre, const QString& texto, QWidget* padre,
                   Qt::FocusPolicy foco = Qt::StrongFocus);

// A key pressed without Shift, Ctrl or Alt (the keys the windows bind
// alone).
bool SinModificadores(const QKeyEvent* tecla);

// A window's function keys bound to its buttons: the key's button, pressed
// without Shift, Ctrl or Alt and enabled, takes the focus and is clicked.
// True then; otherwise the key is left to go on.
bool PulsaBotonDeTecla(const QKeyEvent* tecla, std::initializer_list<std::pair<int, QPushButton*>> botones);

// Enter on `caja` as the keyboard gives it, for the key handlers that act
// on it; the focus stays where it is.
void PulsaEnter(QWidget* caja);

// The font of the lists and labels laid out in fixed columns: the system's
// fixed font when it is of fixed pitch, else the first installed of DejaVu
// Sans Mono, Liberation Mono, Noto Mono and FreeMono (fontconfig may name a
// proportional font "monospace"); the system's fixed font when none is. At
// the application's letter size.
QFont LetraFija();

// For a window that places its controls itself: what the captions shown need
// against the room they have. The factor by which its widths would have to
// grow for every label, button and check box shown to hold its caption whole
// (1 when they all do).
double FactorAnchoRotulos(QWidget* ventana);

// The window and every control placed by position in it, their left edges
// and widths times `factor` (heights stay); the controls that layouts place
// follow their layouts.
void EnsanchaControles(QWidget* ventana, double factor);

// A window designed for a smaller letter than the one in use grows sideways
// (EnsanchaControles) until every caption is whole, as far as its screen's
// free width lets it; a window of fixed size keeps it fixed at the new one.
void EnsanchaParaLosRotulos(QWidget* ventana);

}  // namespace bv::ui
