/*
 * Keys and unkeys the transmitter around a voice call. ActivaPtt and LiberaPtt branch alike over
 * three routes: no port, the port that the CAT link already holds, or another port opened for the
 * purpose. Nothing here records which route was taken, so the release needs the same port, line
 * and CAT flag that the raising was given.
 */
#include "radio/voz/Ptt.h"

#include <QListWidget>
#include <QWidget>

#include "platform/serial/SerialPort.h"
#include "platform/ui/MessageBox.h"
#include "radio/cat/Cat.h"
#include "radio/cat/EstadoCat.h"
#include "radio/cw/EstadoCw.h"
#include "radio/cat/VentanaCat.h"

namespace bv::radio {

// The port is looked up by object name among the window's children, so later calls get the same
// object. The window is its parent and deletes it; callers only borrow the reference.
serial::SerialPort& PuertoMorse(VentanaCat& v) {
    QWidget* ventana = v.Formulario();
    if (auto* puerto = ventana->findChild<serial::SerialPort*>(QStringLiteral("ComMorse"))) return *puerto;
    auto* puerto = new serial::SerialPort(ventana);
    // Without this name the lookup above would miss the port and each call would add another one.
    puerto->setObjectName(QStringLiteral("ComMorse"));
    return *puerto;
}

namespace {

// Empties the list first, so that the PTT command is the only one there when the next is sent.
// Commands still waiting in it are dropped.
void ComandoCat(VentanaCat& v, const QString& comando) {
    v.Panel().ListaComandosCat->clear();
    v.Panel().ListaComandosCat->addItem(comando);
    EnviaSiguienteComandoCat(v);
}

}  // namespace

bool AvisaPuertoCompartido(VentanaCat& v, bool porRts) {
    // Entry 0 stands for RTS and entry 1 for DTR; a true entry means that the CAT link uses that
    // line.
    if (!Cat().LineasPuertoCat[porRts ? 0 : 1]) return true;
    const QString doble = QStringLiteral("\r\n\r\n");
    const QString texto =
        (porRts ? QStringLiteral("   Va a compatir el puerto con el CAT pero la señal RTS es siendo utilizada por el CAT ")
                : QStringLiteral("   Va a compatir el puerto con el CAT pero la señal DTR es siendo utilizada por el CAT ")) +
        QStringLiteral("y no puede utilizarla para activar el PTT en llamadas de fonía.") + doble +
        QStringLiteral("   Muchos interfaces para el CAT utilizan la señal RTS para su alimentación por ") +
        QStringLiteral("el puerto COM, KENWOOD la utiliza para el control de flujo, en ambos casos, no es ") +
        QStringLiteral("factible usar esta señal para activar el PTT en llamadas de fonía.") + doble +
        QStringLiteral("   Se recomienda utilizar la señal DTR para activar el PTT en llamadas de fonía y ") +
        QStringLiteral("desactivarla en la configuración del CAT, esta sería la configuración menos conflictiva ") +
        QStringLiteral("si quiere compartir el puerto COM") + doble +
        QStringLiteral("   Deberá acceder a la configuración de la llamada de fonía y/o la configuración del CAT ") +
        QStringLiteral("y ajustar el uso de la señal DTR según lo aconsejado.");
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral(" ¡¡¡ ADVERTENCIA !!!"), v.Formulario());
    return false;
}

bool ActivaPtt(VentanaCat& v, int puerto, bool porRts, bool porCat) {
    PanelCat& p = v.Panel();
    if (puerto <= 0) {
        if (!porCat) return true;
        // A command on a closed link would go nowhere and the audio out
        // without PTT: refused, so the caller sends nothing.
        if (!p.ComCat || !p.ComCat->isOpen()) {
            ui::msgBox(QStringLiteral("El CAT no está conectado: no se puede activar el PTT por comando CAT.") +
                           QStringLiteral("\r\nConecte el CAT o elija otra forma de activar el PTT."),
                       ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), v.Formulario());
            return false;
        }
        ComandoCat(v, QStringLiteral("SET_PTT-ON"));
        return true;
    }
    if (puerto == Cat().PuertoCatConfigurado) {
        if (!AvisaPuertoCompartido(v, porRts)) return false;
        // Tested after the shared line check, so a conflict is reported even while a CW memory
        // runs. The result is true although no line goes up.
        if (Cw().MemoriaCwEnCurso) return true;
        p.ComCat->setLine(porRts ? serial::Line::Rts : serial::Line::Dtr, true);
        return true;
    }
    QWidget* w = v.Formulario();
    serial::SerialPort* morse = &PuertoMorse(v);
    morse->setPort(puerto);
    if (morse->open() != serial::NoError) {
        ui::msgBox(QStringLiteral("Puerto COM no disponible para activar el PTT") + QStringLiteral("\r\n") +
                       QStringLiteral("Seleccione otro puerto o seleccione NINGUNO para activar el PTT por VOX"),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), w);
        return false;
    }
    // The device raised both lines as it opened.
    morse->dropLines();
    // The port stays open with both lines low, and the caller may go on.
    if (Cw().MemoriaCwEnCurso) return true;
    morse->setLine(porRts ? serial::Line::Rts : serial::Line::Dtr, true);
    return true;
}

void LiberaPtt(VentanaCat& v, int puerto, bool porRts, bool porCat) {
    if (puerto <= 0) {
        // Only the command route has something to undo here; with VOX nothing was raised.
        if (porCat) ComandoCat(v, QStringLiteral("SET_PTT-OFF"));
    } else if (puerto == Cat().PuertoCatConfigurado) {
        // A line the CAT link drives was refused at the raising: it stays.
        if (Cat().LineasPuertoCat[porRts ? 0 : 1]) return;
        if (porRts)
            v.Panel().ComCat->setRts(false);
        else
            v.Panel().ComCat->setDtr(false);
    } else {
        serial::SerialPort& morse = PuertoMorse(v);
        // Both lines go down whichever one porRts names, and before the port is closed.
        morse.setDtr(false);
        morse.setRts(false);
        if (morse.isOpen()) morse.close();
    }
}

}  // namespace bv::radio
