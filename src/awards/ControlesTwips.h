#pragma once

// Placing the controls of a window designed in twips (15 to a pixel), with
// their name, text and colours.

#include <QGroupBox>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QWidget>

namespace bv::diplomas {

inline QRect Sitio(int izquierda, int arriba, int ancho, int alto) {
    return QRect(izquierda / 15, arriba / 15, ancho / 15, alto / 15);
}

// A control of `padre` named `nombre` with its text (a frame's title).
template <typename W>
W* Pon(QWidget* padre, const char* nombre, const QString& texto, QRect sitio) {
    auto* w = new W(padre);
    w->setObjectName(QString::fromUtf8(nombre));
    if constexpr (std::is_base_of_v<QGroupBox, W>)
        w->setTitle(texto);
    else if constexpr (requires { w->setText(texto); })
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

}  // namespace bv::diplomas
