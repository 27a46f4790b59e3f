#include "platform/ui/Controles.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace bv::ui {

QPushButton* Boton(const QString& nombre, const QString& texto, QWidget* padre, Qt::FocusPolicy foco) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setAutoDefault(false);
    b->setFocusPolicy(foco);
    return b;
}

QPushButton* Boton(const char* nombre, const QString& texto, QWidget* padre, Qt::FocusPolicy foco) {
    return Boton(QString::fromUtf8(nombre), texto, padre, foco);
}

bool SinModificadores(const QKeyEvent* tecla) {
    return !(tecla->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

void PulsaEnter(QWidget* caja) {
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(caja, &enter);
}

}  // namespace bv::ui
