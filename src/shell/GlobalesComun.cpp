#include "shell/GlobalesComun.h"

#include "comun/LineasCluster.h"
#include "stations/CallbookCd.h"

namespace bv::shell {

GlobalesComun& Comun() {
    static GlobalesComun globales;
    return globales;
}

void ReiniciaComun() {
    Comun() = GlobalesComun();
    comun::VaciaLineasRecibidas();
    estaciones::ReiniciaCdRom();
}

channel::ChannelServer* ServidorCanalBv40() {
    return Comun().ServidorCanal;
}

}  // namespace bv::shell
