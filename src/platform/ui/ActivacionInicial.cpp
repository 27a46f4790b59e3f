#include "platform/ui/ActivacionInicial.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace bv::ui {

namespace {

class ActivacionInicial : public QObject {
public:
    explicit ActivacionInicial(QWidget* ventana) : QObject(ventana), ventana_(ventana) {
        setObjectName(QStringLiteral("ActivacionInicial"));
        ventana->installEventFilter(this);
    }

    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto == ventana_ && evento->type() == QEvent::Show) {
            ventana_->removeEventFilter(this);
            // With no window manager this gives the window the keyboard
            // focus of the display; with one, it is the manager's to grant.
            ventana_->activateWindow();
            QTimer::singleShot(0, this, [this] { Activa(); });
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
        deleteLater();
    }

    QWidget* ventana_;
};

}  // namespace

void ActivacionAlMostrar(QWidget* ventana) {
    if (!ventana) return;
    // Once per window.
    if (ventana->findChild<ActivacionInicial*>(QStringLiteral("ActivacionInicial"), Qt::FindDirectChildrenOnly))
        return;
    new ActivacionInicial(ventana);
}

}  // namespace bv::ui
