#include "platform/ui/Controles.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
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
    return Boton(QString::fromLatin1(nombre), texto, padre, foco);
}

bool SinModificadores(const QKeyEvent* tecla) {
    return !(tecla->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

void PulsaEnter(QWidget* caja) {
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(caja, &enter);
}

QFont LetraFija() {
    const QFont aplicacion = QGuiApplication::font();
    auto aTamano = [&](QFont f) {
        if (aplicacion.pointSizeF() > 0)
            f.setPointSizeF(aplicacion.pointSizeF());
        else if (aplicacion.pixelSize() > 0)
            f.setPixelSize(aplicacion.pixelSize());
        return f;
    };
    const QFont sistema = aTamano(QFontDatabase::systemFont(QFontDatabase::FixedFont));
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

}  // namespace bv::ui
