/*
 * Fills the combo boxes of the set-up windows with COM ports and sound outputs. A port's state is
 * found by opening it, so the port object handed in is left set to the last number tried.
 */
#include "radio/cat/PuertosCom.h"

#include <QComboBox>

#include "platform/audio/OutputDevices.h"
#include "platform/serial/SerialPort.h"
#include "radio/cat/EstadoCat.h"

namespace bv::radio {

void CargaPuertosCom(QComboBox* lista, serial::SerialPort& com, const QString& primera) {
    lista->clear();
    lista->addItem(primera);
    for (int n = serial::kPrimerPuerto; n <= serial::kUltimoPuerto; ++n) {
        com.setPort(n);
        const int error = com.open();
        QString estado;
        if (error == serial::NoError) {
            // Closed at once, or the probe itself would keep the port from its next user.
            com.close();
            estado = QStringLiteral(" Libre");
        } else if (error == serial::PortInUse) {
            estado = Cat().CatConfigurado && Cat().PuertoCatConfigurado == n ? QStringLiteral(" En Uso por CAT")
                                                                              : QStringLiteral(" En Uso");
        } else {
            estado = QStringLiteral(" No Hay");
        }
        lista->addItem(QStringLiteral("COM%1").arg(n) + estado);
    }
}

void CargaTarjetasSonido(QComboBox* lista) {
    const QList<audio::OutputDevice> salidas = audio::outputDevices();
    for (int i = 0; i < salidas.size(); ++i) lista->addItem(salidas[i].label(i));
}

void CargaSalidasYPuertos(QComboBox* tarjetas, QComboBox* puertos, serial::SerialPort& com,
                          const QString& primera) {
    CargaTarjetasSonido(tarjetas);
    // Qt selects the first entry added to an empty combo box, so the choice is cleared after
    // filling, not before.
    tarjetas->setCurrentIndex(-1);
    CargaPuertosCom(puertos, com, primera);
    puertos->setCurrentIndex(-1);
}

}  // namespace bv::radio
