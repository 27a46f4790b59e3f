/*
 * Builds the CAT panel for the windows that implement VentanaCat and keeps the caption colours of
 * its buttons. CreaControlesCat creates the frames first, because the displays, buttons and labels
 * are then placed inside them. Colours travel as stored integers: PonColorBotonCat paints the
 * caption and remembers the number, and ColorBotonCat hands the same number back.
 */
#include "radio/cat/VentanaCat.h"

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QTimer>

#include "platform/serial/SerialPort.h"

namespace bv::radio {

VentanaCat::~VentanaCat() = default;

// VentanaCat is not a widget itself, so this casts across to the other base of the real object. A
// class that is no QWidget gets null.
QWidget* VentanaCat::Formulario() { return dynamic_cast<QWidget*>(this); }

namespace {

// The keypad and panel captions, by button.
QString TituloInicial(int boton) {
    if (boton <= 9) return QString::number(boton);
    switch (boton) {
        case 10: return QStringLiteral(".");
        case 11: return QStringLiteral("Intro");
        case 12: return QStringLiteral("Cancela");
        case 13: return QStringLiteral("<");
        case 14: return QStringLiteral(">");
        case 15: return QStringLiteral("+");
        case 16: return QStringLiteral("-");
        case 17: return QStringLiteral("Mover Rotor a");
        case 18: return QStringLiteral("VFO");
        case 19: return QStringLiteral("Modo");
        case 20: return QStringLiteral("Conectar CAT");
        case 21: return QStringLiteral("Mem 1");
        case 22: return QStringLiteral("VFO=>M");
        case 23: return QStringLiteral("Enviar SPOT");
        case 24: return QStringLiteral("Hora UTC");
        case 25: return QStringLiteral("Hora LOCAL");
        case 26: return QStringLiteral("&L Cluster");
        case 27: return QStringLiteral("&D Digital");
        case 50: return QStringLiteral("Set 1 Mem");
        case 51: return QStringLiteral("Set 2 Mem");
        default: return QString();
    }
}

// For example kColorAzul, 16711680 or 0xFF0000, gives red 0, green 0 and blue 255.
QColor ColorDeValor(int valor) {
    // Stored values are 0x00BBGGRR.
    return QColor(valor & 0xFF, (valor >> 8) & 0xFF, (valor >> 16) & 0xFF);
}

}  // namespace

void CreaControlesCat(PanelCat& panel, QWidget* padre) {
    panel.ComCat = new serial::SerialPort(padre);
    panel.ComCat->setObjectName(QStringLiteral("ComCat"));
    panel.TimerPolling = new QTimer(padre);
    panel.TimerPolling->setObjectName(QStringLiteral("TimerPolling"));
    panel.TimerPolling->setSingleShot(true);
    panel.Timer3 = new QTimer(padre);
    panel.Timer3->setObjectName(QStringLiteral("Timer3"));
    panel.ListaComandosCat = new QListWidget(padre);
    panel.ListaComandosCat->setObjectName(QStringLiteral("ListaComandosCat"));
    panel.ListaComandosCat->hide();
    for (int i = 1; i <= 4; ++i) panel.FrameMenu.create(i, padre)->hide();
    for (int i = 0; i < kDisplaysCat; ++i) {
        QWidget* marco = (i >= 3 && i <= 5) ? panel.FrameMenu(1) : panel.FrameMenu(2);
        panel.CatDisplay.create(i, marco);
    }
    for (int i = 0; i < kBotonesCat; ++i) {
        // Buttons 0 to 16 and 18 to 22 match no condition and go to the keypad frame. Buttons 24
        // to 27 sit directly on `padre`, so they stay visible while the four frames are hidden.
        QWidget* marco = i == 17                        ? panel.FrameMenu(1)
                         : i == 23                      ? panel.FrameMenu(3)
                         : (i >= 28 && i <= 49) || i >= 50 ? panel.FrameMenu(4)
                         : i >= 24 && i <= 27           ? padre
                                                        : panel.FrameMenu(2);
        panel.CatBoton.create(i, marco)->setText(TituloInicial(i));
    }
    for (int i = 11; i <= 13; ++i) panel.Label48.create(i, panel.FrameMenu(2));
    panel.Label48.create(19, panel.FrameMenu(1))->setText(QStringLiteral("Puerto Rotor"));
}

void PonColorBotonCat(QPushButton* boton, int color) {
    QPalette paleta = boton->palette();
    paleta.setColor(QPalette::ButtonText, ColorDeValor(color));
    boton->setPalette(paleta);
    // The number is kept beside the palette so that it can be read back exactly as given. A button
    // that was never coloured has no such property and reads as 0.
    boton->setProperty("colorTexto", color);
}

int ColorBotonCat(const QPushButton* boton) { return boton->property("colorTexto").toInt(); }

}  // namespace bv::radio
