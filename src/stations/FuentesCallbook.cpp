#include "stations/FuentesCallbook.h"

#include <QAbstractButton>
#include <QWidget>

namespace bv::estaciones {

BotonesFuenteDatos::~BotonesFuenteDatos() = default;

void HabilitaFuentesCallbook(BotonesFuenteDatos& botones, bool habilitado) {
    for (FuenteDatos f : {FuenteDatos::BaseLocal, FuenteDatos::DatosBrivante, FuenteDatos::CallBook,
                          FuenteDatos::HamCall, FuenteDatos::QrzCom})
        botones.HabilitaBotonFuente(f, habilitado);
}

void LimpiaFuentesCallbook(BotonesFuenteDatos& botones) {
    for (FuenteDatos f : {FuenteDatos::BaseLocal, FuenteDatos::CallBook, FuenteDatos::HamCall,
                          FuenteDatos::DatosBrivante, FuenteDatos::QrzCom})
        botones.MarcaBotonFuente(f, false);
}

void MarcaFuenteDatos(BotonesFuenteDatos& botones, FuenteDatos fuente) {
    LimpiaFuentesCallbook(botones);
    if (!NombreBotonFuente(fuente).isEmpty()) botones.MarcaBotonFuente(fuente, true);
}

QString NombreBotonFuente(FuenteDatos fuente) {
    switch (fuente) {
        case FuenteDatos::BaseLocal:
            return QStringLiteral("BaseLocal");
        case FuenteDatos::HamCall:
            return QStringLiteral("HamCall");
        case FuenteDatos::CallBook:
            return QStringLiteral("CallBook");
        case FuenteDatos::QrzCom:
            return QStringLiteral("QrzCom");
        case FuenteDatos::DatosBrivante:
            return QStringLiteral("DatosBrivante");
        case FuenteDatos::Nueva:
            break;
    }
    return {};
}

QWidget* BotonesFuentePorNombre::boton(FuenteDatos fuente) const {
    const QString nombre = NombreBotonFuente(fuente);
    if (!ventana_ || nombre.isEmpty()) return nullptr;
    return ventana_->findChild<QAbstractButton*>(nombre);
}

void BotonesFuentePorNombre::HabilitaBotonFuente(FuenteDatos fuente, bool habilitado) {
    if (QWidget* b = boton(fuente)) b->setEnabled(habilitado);
}

void BotonesFuentePorNombre::MarcaBotonFuente(FuenteDatos fuente, bool marcado) {
    QWidget* b = boton(fuente);
    if (!b) return;
    QPalette paleta = b->palette();
    paleta.setColor(QPalette::ButtonText, marcado ? QColor(0, 255, 0) : QColor(0, 0, 0));
    b->setPalette(paleta);
    QFont letra = b->font();
    letra.setBold(marcado);
    b->setFont(letra);
}

}  // namespace bv::estaciones
