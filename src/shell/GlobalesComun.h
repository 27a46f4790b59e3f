#pragma once

// The shell's state that the periphery fills: where the drive scan found the
// detail maps, and the main program's channel server. One struct, reached
// through Comun(). Where it found the callbook CD-ROMs is the station
// directory's (estaciones::CdRom()); the received cluster lines are in
// comun/LineasCluster.

#include <QString>

namespace bv::channel {
class ChannelServer;
}

namespace bv::shell {

struct GlobalesComun {
    // Set by BuscaUnidadesCd. The folder ends in "/".
    bool MapasEncontrados = false;
    QString CarpetaMapas;  // the folder of GeoMapas.Mdb; empty: the program folder

    // Bv40's channel server while the main window serves it; the QSO windows
    // add their topics to it.
    channel::ChannelServer* ServidorCanal = nullptr;
};

GlobalesComun& Comun();
// Back to the state of a program that has just started (tests), the received
// cluster lines and the CD-ROM state included.
void ReiniciaComun();

// Bv40's channel server while it serves, else nullptr.
channel::ChannelServer* ServidorCanalBv40();

}  // namespace bv::shell
