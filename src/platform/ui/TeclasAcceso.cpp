/*
 * Decides which control an Alt letter or digit presses, using the two events Qt sends for a key.
 * On ShortcutOverride the window's button shortcuts are dealt out again so that at most one button
 * holds the letter, and Qt then looks the shortcut up itself. A KeyPress arriving afterwards means
 * that no shortcut took the key; it is swallowed unless the window has reserved the letter.
 * Reservations live in a property of the window, which both steps read.
 */
#include "platform/ui/TeclasAcceso.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QKeySequence>
#include <QVariantMap>
#include <QWidget>

namespace bv::ui {

namespace {

constexpr const char* kReservadas = "bvTeclasAltReservadas";

// The letter or digit of an Alt key (Alt alone), upper case; null otherwise.
QChar LetraAlt(const QKeyEvent* tecla) {
    // Other modifiers, such as the keypad's, are masked out; Alt with Shift, Control or Meta gives
    // null.
    const Qt::KeyboardModifiers mods =
        tecla->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (mods != Qt::AltModifier) return {};
    const int k = tecla->key();
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) return QChar(k);
    return {};
}

QChar LetraSubrayada(const QString& texto) {
    // A caption of "&Guardar" gives Alt+G and so 'G'; one without a mnemonic gives null.
    const QKeySequence k = QKeySequence::mnemonic(texto);
    if (k.isEmpty()) return {};
    const int tecla = k[0].key();
    return (tecla >= Qt::Key_A && tecla <= Qt::Key_Z) || (tecla >= Qt::Key_0 && tecla <= Qt::Key_9) ? QChar(tecla)
                                                                                                   : QChar();
}

QString Reservada(const QWidget* ventana, QChar letra) {
    return ventana->property(kReservadas).toMap().value(QString(letra)).toString();
}

// Leaves the letter's shortcut on the one button that takes it, so the
// shortcut map finds a single match and presses it.
void Reparte(QWidget* ventana, QChar letra) {
    // Dealt out on each press, because captions, visibility and enabled state can change in
    // between.
    QList<QAbstractButton*> propios;
    for (QAbstractButton* b : ventana->findChildren<QAbstractButton*>())
        if (b->window() == ventana && LetraSubrayada(b->text()) == letra) propios << b;
    if (propios.isEmpty()) return;
    const QString reservada = Reservada(ventana, letra);
    const QAbstractButton* elegido = nullptr;
    // A reserved letter goes to the named button even if it is hidden or disabled. When none of
    // these buttons has that name, elegido stays null, all of them lose the shortcut and the key
    // press is left to the window.
    if (!reservada.isEmpty()) {
        for (QAbstractButton* b : propios)
            if (b->objectName() == reservada) elegido = b;
    } else {
        for (QAbstractButton* b : propios) {
            if (b->isVisible() && b->isEnabled()) {
                elegido = b;
                break;
            }
        }
    }
    for (QAbstractButton* b : propios) {
        const QKeySequence atajo = b == elegido ? QKeySequence::mnemonic(b->text()) : QKeySequence();
        if (b->shortcut() != atajo) b->setShortcut(atajo);
    }
}

}  // namespace

bool TomaTeclaDeAcceso(QObject* receptor, QEvent* evento) {
    if (!evento) return false;
    const QEvent::Type tipo = evento->type();
    if (tipo != QEvent::ShortcutOverride && tipo != QEvent::KeyPress) return false;
    auto* w = qobject_cast<QWidget*>(receptor);
    if (!w) return false;
    const QChar letra = LetraAlt(static_cast<QKeyEvent*>(evento));
    if (letra.isNull()) return false;
    QWidget* ventana = w->window();
    if (tipo == QEvent::ShortcutOverride) {
        Reparte(ventana, letra);
        return false;
    }
    // No shortcut took the key: the window's map may, for its own letters.
    return Reservada(ventana, letra).isEmpty();
}

void ReservaTeclasAlt(QWidget* ventana, const std::vector<std::pair<QChar, QString>>& letras) {
    if (!ventana) return;
    QVariantMap mapa = ventana->property(kReservadas).toMap();
    // Upper case to match what LetraAlt gives: 'g' is stored as "G". A letter given again replaces
    // its earlier control.
    for (const auto& [letra, control] : letras) mapa.insert(QString(letra.toUpper()), control);
    ventana->setProperty(kReservadas, mapa);
}

}  // namespace bv::ui
