#pragma once

// The routines every window runs when it loads: tab stops off and the compass
// picture (PreparaControlesFormulario), growing the large windows and all
// their controls towards the size of the screen (AjustaTamanoFormulario) and
// centring (CentraFormulario). PreparaFormulario runs them in that order and
// is what a window calls.

#include <QSizeF>
#include <QString>

class QObject;
class QWidget;

namespace bv::ui {

// The scaling state of the run.
struct EscalaFormularios {
    // Window size setting in force (1, 35, 70, 100 or 150; other values are
    // taken as a percentage of the free screen space), fixed at start.
    int TantoPorCienVentana = 1;
    // Factors of the last scaled window; 0 until one has been scaled.
    float FactorAlto = 0.0f;
    float FactorAncho = 0.0f;
};
EscalaFormularios& Escala();

struct FactoresEscala {
    float alto = 1.0f;
    float ancho = 1.0f;
};

// The factors that take a window of size `ventana` towards `pantalla` at the
// given setting, in single precision. 100 fills the screen height and gives a
// 4:3 width; 150 fills the whole screen.
FactoresEscala CalculaFactores(int tantoPorCien, QSizeF ventana, QSizeF pantalla);

// The awards program's rule: the window grows by whole percents of its room
// (rounded half to even, in single precision) and keeps its absolute layout.
// Sizes in any one unit (the forms' twips). 150 takes the whole screen; any
// other setting is the share of the room up to the screen height and a 4:3
// width.
FactoresEscala CalculaFactoresPasos(int tantoPorCien, QSizeF ventana, QSizeF pantalla);
// Scales the window (sizes and positions in pixels, 15 twips each) and then
// each of its controls, in the order they were created: width, left, height,
// top and font size, each on its own, so a control that refuses one keeps it
// and the rest goes on.
void AjustaTamanoFormularioPasos(QWidget* ventana, int tantoPorCien);

// The windows that scale, by their name (objectName).
bool EsVentanaEscalable(const QString& nombre);

// Scales the window and each of its controls: sizes, positions and font sizes.
// "SeleccionarCat" takes the factors of the last scaled window.
void AjustaTamanoFormulario(QWidget* ventana);
// Keeps a window that is shown inside its screen's free area as its panels
// come and go: tighter spacing and smaller letters (not below 8 points)
// first, its content scrolling inside it when even that is not enough. The
// windows that scale get it from AjustaTamanoFormulario.
void MantieneEnPantalla(QWidget* ventana);

// The room `ventana` has on its screen: the free area less the frame the
// window manager puts round it (known once it or another window was framed).
QSize EspacioEnPantalla(const QWidget* ventana);
// The rows of the window's top-to-bottom layout down to `ultima` (a widget
// or layout in it: the QSO line and its commands, say) stay in sight above
// the part that scrolls, should its content come to scroll inside it.
void FilasFijasAlDesplazar(QWidget* ventana, QObject* ultima);
// Puts the window in the middle of its screen.
void CentraFormulario(QWidget* ventana);
// Takes every control out of the tab order, so Tab and Enter reach the
// window's own key handling, and loads "Brujula.Bmp" of the program folder
// into the control named "Brujula" when there is one.
void PreparaControlesFormulario(QWidget* ventana);
// Brings a minimised window back and to the front.
void ActivaFormulario(QWidget* ventana);

// What every window does at Load, with itself: PreparaControlesFormulario,
// AjustaTamanoFormulario when it is one of the windows that scale, then
// CentraFormulario.
void PreparaFormulario(QWidget* ventana);

}  // namespace bv::ui
