#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <typeinfo>

class QWidget;

namespace bv::test {

// How long a window that a click or key opens may take to be on screen: 30 s,
// as a busy machine or a sanitized build may take seconds. BV_PLAZO_VENTANA_MS
// shortens it (the helper's own test does so to see a watch end a window).
int PlazoVentanaMs();

// The visible top-level windows, the modal one first: class, name and title,
// for a failure message.
QString LoQueHayEnPantalla();

// Whether keys sent to a window, or to one of its boxes, reach it: a modal
// window once it is the active window with the keyboard focus inside it, as
// the operator finds it. Before that a key may go to the window that still
// has the keyboard, or be undone by the focus moving in. A window that is not
// modal counts as ready once shown: a modal one over it would keep it from
// ever becoming active.
bool TieneElTeclado(const QWidget* ventana);

// An armed answer to the next window that the code under test opens; see
// AlAbrirse below. A handle: copies share the answer.
class Respuesta {
public:
    struct Estado;
    explicit Respuesta(std::shared_ptr<Estado> estado);

    // Runs the event loop until the action has run or the deadline passes;
    // false (and the test has failed) when it passed. Only needed when the
    // window opens later than the click or key returns.
    bool espera();
    bool atendida() const;

private:
    std::shared_ptr<Estado> estado_;
};

// Arm it before the click or key that opens a window of type W (a dialog in
// exec(), or a window shown): it polls the modal and top-level windows and,
// once W is on screen after arming (a modal one: and its event loop runs, it
// is the active window and has the keyboard focus), calls `accion(W&)` once:
// keys the action sends to one of its boxes reach it. Answers armed together are served in the order they
// were armed, one to each showing of a window.
//
//     test::AlAbrirse<FEnviaSpot>([](FEnviaSpot& s) { s.Cancelar->click(); });
//     QTest::keyClick(&ventana, Qt::Key_F9, Qt::AltModifier);
//
// It never hangs the suite:
// - when the action fails the test and leaves windows open, they are closed;
// - when the deadline passes first, the test fails with what was on screen,
//   and every window opened since arming is closed (an exec() returns);
// - an answer still unused when its test ends fails that test;
// - a modal window that no armed answer waits for fails the running test
//   after the same deadline and is closed (the test main watches for them).
template <class W, class F>
Respuesta AlAbrirse(F&& accion, int plazoMs = PlazoVentanaMs());

Respuesta Arma(const char* tipo, std::function<bool(QWidget&)> es, std::function<void(QWidget&)> accion,
               int plazoMs);

template <class W, class F>
Respuesta AlAbrirse(F&& accion, int plazoMs) {
    std::function<void(W&)> a(std::forward<F>(accion));
    return Arma(
        typeid(W).name(), [](QWidget& w) { return dynamic_cast<W*>(&w) != nullptr; },
        [a](QWidget& w) { a(dynamic_cast<W&>(w)); }, plazoMs);
}

// Started once by the test main: fails the running test and closes a modal
// window that stays on screen for PlazoVentanaMs() with no armed answer.
void VigilaVentanas();

}  // namespace bv::test
