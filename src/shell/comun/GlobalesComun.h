#pragma once

// The shell's shared state that the lower folders read: where the drive scan
// found the callbook CD-ROMs and the detail maps, the cluster lines received
// during the run and the main program's channel server. One struct, reached
// through Comun().

#include <QString>
#include <QStringList>

namespace bv::channel {
class ChannelServer;
}

namespace bv::shell {

struct GlobalesComun {
    // Set by BuscaUnidadesCd. The folders end in "/" and stay empty while
    // their item was not found.
    bool CallBookEncontrado = false;
    QString UnidadCallBook;  // root of the volume, as the CallBook library handed it back
    bool HamCallEncontrado = false;
    QString CarpetaHamCall;  // the HamCall data folder
    bool MapasEncontrados = false;
    QString CarpetaMapas;  // the folder of GeoMapas.Mdb; empty: the program folder

    // Every cluster line received during the run, oldest first (at most
    // MaximoLineasRecibidas, the newest).
    QStringList LineasRecibidas;

    // Bv40's channel server while the main window serves it; the QSO windows
    // add their topics to it.
    channel::ChannelServer* ServidorCanal = nullptr;
};

GlobalesComun& Comun();
// Back to the state of a program that has just started (tests).
void ReiniciaComun();

}  // namespace bv::shell
