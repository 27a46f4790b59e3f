#pragma once

// What an operator sees of a window's captions: the captions shown that do
// not fit their control, the boxes painted as the current one, and a picture
// of the screen for the walk.

#include <QChar>
#include <QString>
#include <QStringList>
#include <map>
#include <string>

class QWidget;

namespace bv::test {

// Labels (but those that wrap their words), buttons, check and option boxes
// and frame titles shown in `ventana` whose caption needs more room than the
// control gives it (a label placed by position, a few pixels more, so that
// captions side by side do not run together), or that a sibling shown over
// them hides; one line each.
QStringList RotulosCortados(QWidget* ventana);

// The text boxes shown in `ventana` with the yellow background of the current
// box, by name.
QStringList CajasMarcadas(QWidget* ventana);

// The window's frame off its screen's free area, a scrolling area of the
// window that can scroll, and every control shown that does not lie whole
// inside the window and on the screen; one line each.
QStringList FueraDePantalla(QWidget* ventana);

// The access letters underlined in the captions of the enabled controls
// shown in `ventana` (buttons, check and option boxes, frame titles, labels
// of a control), each with the controls that show it, "Nombre «&Texto»".
std::map<QChar, QStringList> LetrasSubrayadas(QWidget* ventana);

// The letters of LetrasSubrayadas that more than one control shows, one line
// each: "Ventana: Alt+X: a, b".
QStringList LetrasRepetidas(QWidget* ventana);

// Where a window manager frames the windows (BV_GESTOR_VENTANAS set, as
// con_gestor_de_ventanas.sh sets it), waits for `ventana`'s frame and until
// the window has stopped moving and growing; false if no frame came.
// Elsewhere only lets the posted events run.
bool EsperaMarco(QWidget* ventana);

// Where a window manager frames the windows, waits for `ventana`'s frame and
// gives where that frame lies off the screen's free area, or "no hay marco";
// elsewhere "" at once, so that a window test checks its frame only there.
std::string MarcoFueraDePantalla(QWidget* ventana);

// With BV_CAPTURAS naming a folder, the window as the X server shows it (as
// `import` takes it), or else as it paints itself, into `nombre`.png there.
void Captura(QWidget* ventana, const QString& nombre);

}  // namespace bv::test
