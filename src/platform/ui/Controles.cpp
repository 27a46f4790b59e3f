/*
 * Creates push buttons, turns key presses into clicks, picks a fixed-pitch font and widens windows
 * whose captions do not fit. The widening is a chain: EnsanchaParaLosRotulos takes the factor from
 * FactorAnchoRotulos, caps it by the screen and hands it to EnsanchaControles. Measuring and
 * moving both take their controls from ControlesPorPosicion, so a control that a layout places is
 * neither measured nor moved. Nothing is kept between calls.
 */
#include "platform/ui/Controles.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace bv::ui {

QPushButton* Boton(const QString& nombre, const QString& texto, QWidget* padre, Qt::FocusPolicy foco) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    // Qt turns autoDefault on by itself for buttons inside a QDialog, so it has to be turned off
    // here.
    b->setAutoDefault(false);
    b->setFocusPolicy(foco);
    return b;
}

QPushButton* Boton(const char* nombre, const QString& texto, QWidget* padre, Qt::FocusPolicy foco) {
    return Boton(QString::fromUtf8(nombre), texto, padre, foco);
}

bool SinModificadores(const QKeyEvent* tecla) {
    // The other modifiers are not looked at, so a key of the numeric pad, which carries
    // KeypadModifier, still counts as pressed alone.
    return !(tecla->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

bool PulsaBotonDeTecla(const QKeyEvent* tecla, std::initializer_list<std::pair<int, QPushButton*>> botones) {
    if (!SinModificadores(tecla)) return false;
    for (const auto& [clave, boton] : botones) {
        if (clave != tecla->key()) continue;
        // The first entry for the key decides: when its button is null or disabled the search
        // ends, and a later entry with the same key is not tried.
        if (!boton || !boton->isEnabled()) return false;
        // The focus moves first, so that the box losing it handles that before the button's click
        // handlers run.
        boton->setFocus();
        boton->click();
        return true;
    }
    return false;
}

void PulsaEnter(QWidget* caja) {
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    // sendEvent delivers at once and does not take the event over, so it can live on the stack;
    // postEvent would need one on the heap.
    QCoreApplication::sendEvent(caja, &enter);
}

QFont LetraFija() {
    const QFont aplicacion = QGuiApplication::font();
    auto aTamano = [&](QFont f) {
        // A font set in pixels reports a point size of -1, and one set in points a pixel size of
        // -1, so only the unit in use is copied.
        if (aplicacion.pointSizeF() > 0)
            f.setPointSizeF(aplicacion.pointSizeF());
        else if (aplicacion.pixelSize() > 0)
            f.setPixelSize(aplicacion.pixelSize());
        return f;
    };
    const QFont sistema = aTamano(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // QFontInfo describes the font really matched, whereas QFont would only repeat what was asked
    // for.
    if (QFontInfo(sistema).fixedPitch()) return sistema;
    const QStringList instaladas = QFontDatabase::families();
    for (const char* nombre : {"DejaVu Sans Mono", "Liberation Mono", "Noto Mono", "FreeMono"}) {
        const QString familia = QString::fromLatin1(nombre);
        if (!instaladas.contains(familia, Qt::CaseInsensitive)) continue;
        QFont f = aTamano(QFont(familia));
        f.setStyleHint(QFont::TypeWriter);
        if (QFontInfo(f).fixedPitch()) return f;
    }
    return sistema;
}

namespace {

QString SinAtajo(QString texto) {
    // Double marks are parked as \x01 while the single ones are removed: "&Abrir && cerrar"
    // becomes "Abrir & cerrar", the text as drawn.
    texto.replace(QLatin1String("&&"), QLatin1String("\x01"));
    texto.remove(QLatin1Char('&'));
    texto.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return texto;
}

bool EnLayout(const QLayout* layout, const QWidget* w) {
    if (!layout) return false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        // An item that holds a widget or a spacer has a null layout(), which ends the recursion at
        // the check above.
        if (item->widget() == w || EnLayout(item->layout(), w)) return true;
    }
    return false;
}

// Placed by a layout of its parent, nested ones too.
bool EnLayout(const QWidget* w) {
    const QWidget* padre = w->parentWidget();
    return padre && EnLayout(padre->layout(), w);
}

// The controls of `ventana` that it places by position itself: not Qt's own
// parts of a control, not those a layout places.
QList<QWidget*> ControlesPorPosicion(QWidget* ventana) {
    QList<QWidget*> controles;
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
        if (w->window() != ventana || w->objectName().startsWith(QLatin1String("qt_"))) continue;
        bool propio = true;
        // All ancestors up to the window are looked at: the edit field inside a combo box is
        // dropped, a control inside a group box is kept.
        for (const QWidget* p = w->parentWidget(); p && p != ventana; p = p->parentWidget())
            if (p->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<const QAbstractButton*>(p) ||
                p->inherits("QComboBox") || p->inherits("QAbstractSpinBox") || p->inherits("QAbstractScrollArea"))
                propio = false;
        if (propio && !EnLayout(w)) controles << w;
    }
    return controles;
}

}  // namespace

double FactorAnchoRotulos(QWidget* ventana) {
    double factor = 1.0;
    auto pide = [&](int necesita, int tiene) {
        // The factor only grows: a caption needing 120 pixels in 100 raises it to 1.2, and a later
        // one needing 90 in 100 leaves it there. Controls without width are passed over, which
        // also avoids dividing by zero.
        if (tiene > 0 && necesita > tiene) factor = std::max(factor, double(necesita) / double(tiene));
    };
    for (QWidget* w : ControlesPorPosicion(ventana)) {
        // isVisibleTo also answers for a window not shown yet, where isVisible would be false for
        // all its controls.
        if (!w->isVisibleTo(ventana)) continue;
        const QFontMetrics m = w->fontMetrics();
        if (auto* l = qobject_cast<QLabel*>(w)) {
            // Wrapped text, pictures and rich text have no plain line width to compare with the
            // label's.
            if (l->wordWrap() || !l->pixmap().isNull() || Qt::mightBeRichText(l->text())) continue;
            int necesita = 0;
            for (const QString& linea : l->text().split(QLatin1Char('\n')))
                necesita = std::max(necesita, m.horizontalAdvance(linea.trimmed()));
            if (necesita == 0) continue;
            // A few pixels more, or captions side by side would run together.
            pide(necesita + 6, l->contentsRect().width() - 2 * l->margin() - std::max(0, l->indent()));
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            // The size hint counts the box or circle beside the text, which the text's width alone
            // would leave out.
            if (!static_cast<QAbstractButton*>(w)->text().trimmed().isEmpty()) pide(w->sizeHint().width(), w->width());
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            const QString texto = SinAtajo(b->text());
            if (!texto.trimmed().isEmpty()) pide(m.horizontalAdvance(texto) + 8, b->width());
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            const QString texto = SinAtajo(g->title());
            if (!texto.trimmed().isEmpty()) pide(m.horizontalAdvance(texto) + 16, g->width());
        }
    }
    return factor;
}

void EnsanchaParaLosRotulos(QWidget* ventana) {
    double factor = FactorAnchoRotulos(ventana);
    if (factor <= 1.0) return;
    const QScreen* pantalla = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
    if (pantalla) {
        const int libre = pantalla->availableGeometry().width() - 24;
        // Without spare width the window stays as it is. Otherwise the factor is capped: a window
        // of 1000 pixels on a screen 1224 wide has 1200 free, so 1.5 becomes 1.2.
        if (ventana->width() <= 0 || libre <= ventana->width()) return;
        factor = std::min(factor, double(libre) / double(ventana->width()));
    }
    // Equal limits would hold back the resize, so they are lifted for the widening and set again
    // from the size reached.
    const bool fija = ventana->minimumSize() == ventana->maximumSize();
    if (fija) {
        ventana->setMinimumSize(0, 0);
        ventana->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    EnsanchaControles(ventana, factor);
    if (fija) ventana->setFixedSize(ventana->size());
}

void EnsanchaControles(QWidget* ventana, double factor) {
    if (factor <= 1.0) return;
    auto escala = [factor](int x) { return int(std::lround(x * factor)); };
    // Every position is read before any changes.
    QList<QPair<QWidget*, QRect>> geometrias;
    for (QWidget* w : ControlesPorPosicion(ventana)) geometrias.append({w, w->geometry()});
    ventana->resize(escala(ventana->width()), ventana->height());
    for (const auto& [w, g] : geometrias) {
        const int izquierda = escala(g.x());
        // The width is the distance between the two scaled edges, so that controls that touch
        // still touch after rounding. With factor 1.25, x 10 and width 21 give edges 13 and 39,
        // and a neighbour at x 31 also starts at 39.
        w->setGeometry(izquierda, g.y(), escala(g.x() + g.width()) - izquierda, g.height());
    }
}

}  // namespace bv::ui
