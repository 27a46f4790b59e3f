#pragma once

// Small helpers of the engine's files: the panel's displays and the queue.

#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <initializer_list>
#include <optional>

#include "platform/serial/SerialPort.h"
#include "radio/cat/BaseCat.h"
#include "radio/cat/EstadoCat.h"
#include "radio/cat/VentanaCat.h"

namespace bv::radio::interno {

inline QString Display(VentanaCat& v, int i) { return v.Panel().CatDisplay(i)->text(); }
inline void PonDisplay(VentanaCat& v, int i, const QString& texto) { v.Panel().CatDisplay(i)->setText(texto); }

inline int CuentaCola(VentanaCat& v) { return v.Panel().ListaComandosCat->count(); }
inline QString Cabeza(VentanaCat& v) {
    return CuentaCola(v) > 0 ? v.Panel().ListaComandosCat->item(0)->text() : QString();
}
inline void QuitaCabeza(VentanaCat& v) {
    if (CuentaCola(v) > 0) delete v.Panel().ListaComandosCat->takeItem(0);
}
inline void Encola(VentanaCat& v, const QString& cmd) { v.Panel().ListaComandosCat->addItem(cmd); }
inline void Encola(VentanaCat& v, std::initializer_list<const char*> cmds) {
    for (const char* c : cmds) Encola(v, QString::fromLatin1(c));
}
inline void VaciaCola(VentanaCat& v) { v.Panel().ListaComandosCat->clear(); }
// The row of the command at the head of a queue that has one, `cmd` its
// name; a command the radio lacks is dropped, the next one sent, and
// nothing comes back.
std::optional<FilaComando> FilaDeCabeza(VentanaCat& v, QString& cmd);
// The same for the next command to send; with the queue empty the poll
// waits for its next tick and nothing comes back.
std::optional<FilaComando> ComandoParaEnviar(VentanaCat& v, QString& cmd);

inline void ParaTimer(VentanaCat& v) { v.Panel().TimerPolling->stop(); }
inline void ArmaTimer(VentanaCat& v, int ms) {
    v.Panel().TimerPolling->setInterval(ms);
    v.Panel().TimerPolling->start();
}

// After a reply nothing asked for, the poll goes on as it was; not while the
// operator has an entry or a choice pending, which the next reply would overwrite.
inline void ReanudaSondeoTrasRespuesta(VentanaCat& v) {
    if (Cat().EstadoPanelCat == 0 && v.Panel().ComCat->isOpen()) v.Panel().TimerPolling->start();
}

inline const QString kVfoA = QStringLiteral("VFO A");
inline const QString kVfoB = QStringLiteral("VFO B");

// The commands that retune the radio to the VFO shown and `modo` (empty: the
// mode stays). The FT-767GX takes nothing without CAT_ON first, mode or not.
inline void EncolaResintonia(VentanaCat& v, const QString& modo) {
    const GlobalesCat& c = Cat();
    const QString vfo = Display(v, 7);
    const QString cmdVfo = vfo == kVfoA ? QStringLiteral("SET_VFOA") : vfo == kVfoB ? QStringLiteral("SET_VFOB") : QString();
    const QString cmdModo = modo.isEmpty() ? QString() : QStringLiteral("SET_") + modo;
    auto encola = [&](const QString& cmd) {
        if (!cmd.isEmpty()) Encola(v, cmd);
    };
    if (c.MarcaEquipoCat != QStringLiteral("YAESU")) {
        encola(cmdVfo);
        encola(cmdModo);
    } else if (c.ModeloEquipoCat != QStringLiteral("FT-767GX")) {
        encola(cmdModo);
        encola(cmdVfo);
    } else {
        Encola(v, {"CAT_ON", "ACK"});
        if (!cmdModo.isEmpty()) {
            encola(cmdModo);
            Encola(v, {"ACK"});
        }
        encola(cmdVfo);
        Encola(v, {"ACK", "CAT_OFF", "ACK"});
    }
}

}  // namespace bv::radio::interno
