#pragma once

// Alt with a letter underlined in a window's captions presses the one control
// that letter belongs to: the control shown and enabled whose caption
// underlines it, the first of the window's controls when several do. A letter
// the window's keyboard map gives to one control (ReservaTeclasAlt) goes to
// that control only, whatever other captions underline it. A letter or digit
// typed with Alt that no control takes does nothing: it does not reach the
// box that has the focus either.

#include <QChar>
#include <QString>
#include <utility>
#include <vector>

class QEvent;
class QObject;
class QWidget;

namespace bv::ui {

// The rule for every window of the program: the application object passes
// each event here before any filter or control sees it; true when the event
// ends here.
bool TomaTeclaDeAcceso(QObject* receptor, QEvent* evento);

// The letters that `ventana`'s own keyboard map binds, each to the control of
// that name (pressed by the caption's mnemonic when it has one, else left to
// the window's key handler).
void ReservaTeclasAlt(QWidget* ventana, const std::vector<std::pair<QChar, QString>>& letras);

}  // namespace bv::ui
