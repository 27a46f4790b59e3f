#pragma once

// Dragging the elements of a virtual label with the mouse, as a controller
// that turns the mouse events of the pressed element into the notices the
// designers react to: over an element (0 entered, 1 left, 2 moved), over the
// canvas, and the drop on an element, on the canvas or anywhere else. The
// pressed element keeps the mouse until the release, so a release outside
// the window arrives too and ends as a drop elsewhere. Positions are twips.

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <functional>

class QEvent;
class QFrame;
class QLabel;
class QWidget;

namespace bv::labels {

class ArrastreRaton {
public:
    struct Avisos {
        // `twips` relative to the element under the pointer.
        std::function<void(QLabel* bajo, int estado, QPointF twips)> sobreElemento;
        // `twips` relative to the canvas.
        std::function<void(QPointF twips)> sobreLienzo;
        std::function<void(QLabel* bajo, QPointF twips)> sueltaEnElemento;
        std::function<void(QPointF twips)> sueltaEnLienzo;
        std::function<void()> sueltaFuera;
    };
    // `elementoEn` tells whether a widget is one of the draggable elements.
    ArrastreRaton(QWidget* ventana, QWidget* lienzo, std::function<QLabel*(QWidget*)> elementoEn, Avisos avisos);

    // For the window's event filter: true when the event was a drag's.
    bool filtra(QObject* objeto, QEvent* evento);
    QLabel* arrastrado() const { return arrastrado_; }

private:
    double twipsPorPixel() const;
    QPointF twips(QWidget* w, QPoint global) const;
    void sigue(QPoint global);
    void suelta(QPoint global);
    QWidget* bajo(QPoint global) const;

    QWidget* ventana_;
    QWidget* lienzo_;
    std::function<QLabel*(QWidget*)> elementoEn_;
    Avisos avisos_;
    QLabel* arrastrado_ = nullptr;
    QLabel* bajoPuntero_ = nullptr;
    QPoint agarre_;
    QFrame* contorno_ = nullptr;
};

}  // namespace bv::labels
