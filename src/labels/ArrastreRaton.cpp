#include "labels/ArrastreRaton.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>

namespace bv::labels {

ArrastreRaton::ArrastreRaton(QWidget* ventana, QWidget* lienzo, std::function<QLabel*(QWidget*)> elementoEn,
                             Avisos avisos)
    : ventana_(ventana), lienzo_(lienzo), elementoEn_(std::move(elementoEn)), avisos_(std::move(avisos)) {
    contorno_ = new QFrame(ventana_);
    contorno_->setFrameShape(QFrame::Box);
    contorno_->setAttribute(Qt::WA_TransparentForMouseEvents);
    contorno_->hide();
}

double ArrastreRaton::twipsPorPixel() const {
    return 1440.0 / (ventana_->logicalDpiY() > 0 ? ventana_->logicalDpiY() : 96);
}

QPointF ArrastreRaton::twips(QWidget* w, QPoint global) const {
    const QPoint p = w->mapFromGlobal(global);
    return QPointF(p.x() * twipsPorPixel(), p.y() * twipsPorPixel());
}

QWidget* ArrastreRaton::bajo(QPoint global) const {
    QWidget* w = QApplication::widgetAt(global);
    return (w && w->window() == ventana_) ? w : nullptr;
}

bool ArrastreRaton::filtra(QObject* objeto, QEvent* evento) {
    const QEvent::Type tipo = evento->type();
    if (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseMove && tipo != QEvent::MouseButtonRelease)
        return false;
    QLabel* e = elementoEn_(qobject_cast<QWidget*>(objeto));
    if (!e) return false;
    auto* raton = static_cast<QMouseEvent*>(evento);
    const QPoint global = raton->globalPosition().toPoint();
    if (tipo == QEvent::MouseButtonPress) {
        if (raton->button() != Qt::LeftButton || arrastrado_) return true;
        arrastrado_ = e;
        bajoPuntero_ = e;
        agarre_ = raton->position().toPoint();
        avisos_.sobreElemento(e, 0, twips(e, global));
        contorno_->setGeometry(QRect(e->mapTo(ventana_, QPoint(0, 0)), e->size()));
        contorno_->show();
        contorno_->raise();
        return true;
    }
    if (!arrastrado_) return false;
    if (tipo == QEvent::MouseMove)
        sigue(global);
    else
        suelta(global);
    return true;
}

void ArrastreRaton::sigue(QPoint global) {
    contorno_->move(ventana_->mapFromGlobal(global) - agarre_);
    QWidget* w = bajo(global);
    QLabel* e = w ? elementoEn_(w) : nullptr;
    if (e != bajoPuntero_) {
        if (bajoPuntero_) avisos_.sobreElemento(bajoPuntero_, 1, twips(bajoPuntero_, global));
        if (e) avisos_.sobreElemento(e, 0, twips(e, global));
        bajoPuntero_ = e;
    }
    if (e) avisos_.sobreElemento(e, 2, twips(e, global));
    if (w == lienzo_) avisos_.sobreLienzo(twips(lienzo_, global));
}

void ArrastreRaton::suelta(QPoint global) {
    arrastrado_ = nullptr;
    bajoPuntero_ = nullptr;
    contorno_->hide();
    QWidget* w = bajo(global);
    QLabel* e = w ? elementoEn_(w) : nullptr;
    if (w == lienzo_)
        avisos_.sueltaEnLienzo(twips(lienzo_, global));
    else if (e)
        avisos_.sueltaEnElemento(e, twips(e, global));
    else
        avisos_.sueltaFuera();  // the window's background, any other control, outside the window
}

}  // namespace bv::labels
