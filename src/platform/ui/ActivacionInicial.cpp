#include "platform/ui/ActivacionInicial.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace bv::ui {

namespace {

// Windows of this kind shown so far: one shown after another one went takes
// the keyboard itself.
int& Mostradas() {
    static int mostradas = 0;
    return mostradas;
}

class ActivacionInicial : public QObject {
public:
    explicit ActivacionInicial(QWidget* ventana) : QObject(ventana), ventana_(ventana) {
        setObjectName(QStringLiteral("ActivacionInicial"));
        ventana->installEventFilter(this);
    }

    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto != ventana_) return false;
        if (evento->type() == QEvent::Show) {
            ++Mostradas();
            QWidget* activa = QApplication::activeWindow();
            anterior_ = activa && activa != ventana_ ? activa
                        : ventana_->parentWidget()   ? ventana_->parentWidget()->window()
                                                     : nullptr;
            // With no window manager this gives the window the keyboard
            // focus of the display; with one, it is the manager's to grant.
            ventana_->activateWindow();
            QTimer::singleShot(0, this, [this] { Activa(); });
        } else if (evento->type() == QEvent::Hide && anterior_) {
            DevuelveActivacion(anterior_, ventana_);
        }
        return false;
    }

private:
    void Activa() {
        // A modal box shown meanwhile keeps the input; the window's turn
        // comes when the box closes.
        const QWidget* modal = QApplication::activeModalWidget();
        if (ventana_->isVisible() && !ventana_->isActiveWindow() && (!modal || modal == ventana_))
            QApplication::setActiveWindow(ventana_);
    }

    // The window that had the keyboard when this one was shown has it back
    // when this one goes, unless another has taken it meanwhile or a window
    // shown since is about to: with no window manager nobody else would give
    // it.
    static void DevuelveActivacion(QWidget* anterior, QWidget* ida) {
        QPointer<QWidget> cerrada(ida);
        const int mostradas = Mostradas();
        QTimer::singleShot(0, anterior, [anterior, cerrada, mostradas] {
            if (Mostradas() != mostradas) return;
            const QWidget* activa = QApplication::activeWindow();
            if (activa && activa != cerrada) return;
            if (!anterior->isVisible() || anterior->isMinimized()) return;
            const QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != anterior) return;
            anterior->activateWindow();
            if (!anterior->isActiveWindow()) QApplication::setActiveWindow(anterior);
        });
    }

    QWidget* ventana_;
    QPointer<QWidget> anterior_;
};

}  // namespace

void ActivacionAlMostrar(QWidget* ventana) {
    if (!ventana) return;
    // Once per window.
    if (ventana->findChild<ActivacionInicial*>(QStringLiteral("ActivacionInicial"),
                                               Qt::FindDirectChildrenOnly))
        return;
    new ActivacionInicial(ventana);
}

}  // namespace bv::ui
