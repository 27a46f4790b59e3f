#pragma once

// What the awards program's windows laid out in twips share: a place in
// twips, a named control put there, its colours, and the control under the
// pointer for the help line.

#include <QGroupBox>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QWidget>

namespace bv::diplomas {

// The windows were designed in twips, 15 to a pixel.
inline QRect Sitio(int izquierda, int arriba, int ancho, int alto) {
    return QRect(izquierda / 15, arriba / 15, ancho / 15, alto / 15);
}

// A control named `nombre` with its caption (a frame's title, a text where
// the control has one) at `sitio`.
template <typename W>
W* Pon(QWidget* padre, const char* nombre, const QString& texto, QRect sitio) {
    auto* w = new W(padre);
    w->setObjectName(QString::fromUtf8(nombre));
    if constexpr (std::is_base_of_v<QGroupBox, W>)
        w->setTitle(texto);
    else if constexpr (requires(W * x) { x->setText(texto); })
        w->setText(texto);
    w->setGeometry(sitio);
    return w;
}

inline void Colores(QWidget* w, const QColor& texto, const QColor& fondo) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, texto);
    p.setColor(QPalette::Text, texto);
    p.setColor(QPalette::Window, fondo);
    p.setColor(QPalette::Base, fondo);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The name of the control of `ventana` under the pointer ("" for none): Qt's
// own parts (a list's viewport) stand for the control they belong to.
inline QString ControlBajo(QWidget* ventana, const QPoint& global) {
    QWidget* w = ventana->childAt(ventana->mapFromGlobal(global));
    while (w && w != ventana && (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))))
        w = w->parentWidget();
    return !w || w == ventana ? QString() : w->objectName();
}

}  // namespace bv::diplomas
