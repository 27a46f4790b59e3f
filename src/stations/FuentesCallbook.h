#pragma once

// The row of data-source buttons beside a station card ("Datos desde"):
// `BaseLocal`, `DatosBrivante`, `CallBook`, `HamCall` and `QrzCom`. The
// button of the source of the data shown is drawn green and bold.

#include "stations/Estaciones.h"

class QWidget;

namespace bv::estaciones {

// What a window with a station card offers these routines.
class BotonesFuenteDatos {
public:
    virtual ~BotonesFuenteDatos();
    virtual void HabilitaBotonFuente(FuenteDatos fuente, bool habilitado) = 0;
    // Marked: green (65280) and bold; unmarked: black and normal.
    virtual void MarcaBotonFuente(FuenteDatos fuente, bool marcado) = 0;
};

// Enables or disables the five, in the order BaseLocal, DatosBrivante,
// CallBook, HamCall, QrzCom.
void HabilitaFuentesCallbook(BotonesFuenteDatos& botones, bool habilitado);
// Unmarks the five, in the order BaseLocal, CallBook, HamCall, DatosBrivante, QrzCom.
void LimpiaFuentesCallbook(BotonesFuenteDatos& botones);
// Unmarks them and marks the button of `fuente` (none for Nueva).
void MarcaFuenteDatos(BotonesFuenteDatos& botones, FuenteDatos fuente);

// The object name of a source's button ("" for Nueva).
QString NombreBotonFuente(FuenteDatos fuente);

// The buttons of a window found by their object names; a missing one is
// passed over.
class BotonesFuentePorNombre : public BotonesFuenteDatos {
public:
    explicit BotonesFuentePorNombre(QWidget* ventana) : ventana_(ventana) {}
    void HabilitaBotonFuente(FuenteDatos fuente, bool habilitado) override;
    void MarcaBotonFuente(FuenteDatos fuente, bool marcado) override;

private:
    QWidget* boton(FuenteDatos fuente) const;
    QWidget* ventana_;
};

}  // namespace bv::estaciones
