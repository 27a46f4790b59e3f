#pragma once

// What the importers' windows share: the designs' twips, controls named for
// the shortcuts and the tests, the F12 and Esc keys of a source window, and
// the start of a program on its source window.

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QListWidget>
#include <QKeyEvent>
#include <QPushButton>

#include "platform/ui/Aplicacion.h"
#include "platform/ui/Controles.h"
#include "platform/ui/Manejador.h"

namespace bv::importadores {

inline constexpr int kTwipsPorPixel = 15;

inline void Coloca(QWidget* w, int izquierda, int arriba, int ancho, int alto) {
    w->setGeometry(izquierda / kTwipsPorPixel, arriba / kTwipsPorPixel, ancho / kTwipsPorPixel,
                   alto / kTwipsPorPixel);
}

template <class T>
T* Control(T* w, const char* nombre) {
    w->setObjectName(QLatin1String(nombre));
    return w;
}

// F12 clicks `aceptar` and Esc `cancelar` (each given the focus first) when
// shown and enabled, with no Shift, Ctrl or Alt held; true when the key was
// taken.
inline bool TeclaAceptarCancelar(QKeyEvent* evento, QPushButton* aceptar, QPushButton* cancelar) {
    if (!ui::SinModificadores(evento)) return false;
    QPushButton* boton = evento->key() == Qt::Key_F12      ? aceptar
                         : evento->key() == Qt::Key_Escape ? cancelar
                                                           : nullptr;
    if (!boton || !boton->isVisible() || !boton->isEnabled()) return false;
    boton->setFocus();
    boton->click();
    return true;
}

// The program's run: the source window loaded (false ends it at once),
// shown as the program was started, and the event loop.
template <class Ventana>
int EjecutaVentanaOrigen(QApplication& aplicacion) {
    Ventana ventana;
    if (!ventana.Load()) return 1;
    ui::showAsStarted(&ventana);
    ventana.activateWindow();
    return aplicacion.exec();
}

// A band or mode question: the list of labels and `Aceptar`, its only way
// out (F12 clicks it; Esc and closing do nothing). The subclass builds both
// and then calls ConectaAceptar.
class PreguntaLista : public QDialog {
public:
    // The chosen line, or -1.
    int Elegida() const { return elegida_; }

    QListWidget* Lista = nullptr;  // ListBanda or ListModo
    QPushButton* Aceptar = nullptr;

protected:
    explicit PreguntaLista(QWidget* padre) : QDialog(padre) {}
    void ConectaAceptar() {
        ui::Conecta(Aceptar, &QPushButton::clicked, this, [this] {
            elegida_ = Lista->currentItem() && Lista->currentItem()->isSelected() ? Lista->currentRow() : -1;
            cerrando_ = true;
            accept();
        });
    }
    void keyPressEvent(QKeyEvent* evento) override {
        if (evento->key() == Qt::Key_F12 && !(evento->modifiers() & Qt::ShiftModifier) && Aceptar->isEnabled()) {
            Aceptar->setFocus();
            Aceptar->click();
        }
    }
    void closeEvent(QCloseEvent* evento) override {
        if (!cerrando_) evento->ignore();
    }
    void reject() override {}

private:
    int elegida_ = -1;
    bool cerrando_ = false;
};

}  // namespace bv::importadores
