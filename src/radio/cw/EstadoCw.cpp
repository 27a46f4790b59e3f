/*
 * One CW state, built on first call, reset by assignment.
 */
#include "radio/cw/EstadoCw.h"

namespace bv::radio {

GlobalesCw& Cw() {
    static GlobalesCw estado;
    return estado;
}

void ReiniciaCw() { Cw() = GlobalesCw{}; }

}  // namespace bv::radio
