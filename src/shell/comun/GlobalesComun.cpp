#include "shell/comun/GlobalesComun.h"

namespace bv::shell {

GlobalesComun& Comun() {
    static GlobalesComun globales;
    return globales;
}

void ReiniciaComun() {
    Comun() = GlobalesComun();
}

}  // namespace bv::shell
