#include "radio/Ptt.h"

#include <QListWidget>
#include <QWidget>

#include "platform/serial/SerialPort.h"
#include "platform/ui/MessageBox.h"
#include "radio/Cat.h"
#include "radio/EstadoCat.h"
#include "radio/VentanaCat.h"

namespace bv::radio {

serial::SerialPort& PuertoMorse(VentanaCat& v) {
    QWidget* ventana = v.Formulario();
    if (auto* puerto = ventana->findChild<serial::SerialPort*>(QStringLiteral("ComMorse"))) return *puerto;
    auto* puerto = new serial::SerialPort(ventana);
    puerto->setObjectName(QStringLiteral("ComMorse"));
    return *puerto;
}

namespace {

void ComandoCat(VentanaCat& v, const QString& comando) {
    v.Panel().ListaComandosCat->clear();
    v.Panel().ListaComandosCat->addItem(comando);
    EnviaSiguienteComandoCat(v);
}

}  // namespace

bool ActivaPtt(VentanaCat& v, int puerto, bool porRts, bool porCat) {
    if (puerto <= 0) {
        if (porCat) ComandoCat(v, QStringLiteral("SET_PTT-ON"));
        return true;
    }
    serial::SerialPort* linea = nullptr;
    if (puerto == Cat().PuertoCatConfigurado) {
        // The CAT link may already use that line for itself.
        const bool usada = porRts ? Cat().LineasPuertoCat[0] : Cat().LineasPuertoCat[1];
        if (usada) {
            ui::msgBox(QStringLiteral("El puerto COM%1 ya lo usa el CAT con la señal %2: no se puede compartir "
                                      "para activar el PTT.")
                           .arg(puerto)
                           .arg(porRts ? QStringLiteral("RTS") : QStringLiteral("DTR")),
                       ui::Buttons::Ok, ui::Icon::Warning, QStringLiteral(" ¡¡¡ ADVERTENCIA !!!"), v.Formulario());
            return false;
        }
        linea = v.Panel().ComCat;
    } else {
        linea = &PuertoMorse(v);
        linea->setPort(puerto);
        if (linea->open() != serial::NoError) {
            ui::msgBox(QStringLiteral("Puerto COM no disponible para activar el PTT\r\n"
                                      "Seleccione otro puerto o seleccione NINGUNO para activar el PTT por VOX"),
                       ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), v.Formulario());
            return false;
        }
    }
    if (porRts)
        linea->setRts(true);
    else
        linea->setDtr(true);
    return true;
}

void LiberaPtt(VentanaCat& v, int puerto, bool porRts) {
    if (puerto <= 0) {
        ComandoCat(v, QStringLiteral("SET_PTT-OFF"));
    } else if (puerto == Cat().PuertoCatConfigurado) {
        if (porRts)
            v.Panel().ComCat->setRts(false);
        else
            v.Panel().ComCat->setDtr(false);
    } else {
        serial::SerialPort& morse = PuertoMorse(v);
        morse.setDtr(false);
        morse.setRts(false);
        if (morse.isOpen()) morse.close();
    }
}

}  // namespace bv::radio
