/*
 * Builds the single digital-mode state on first use; a reset assigns over it, so references
 * already held stay valid.
 */
#include "radio/digital/EstadoDigital.h"

namespace bv::radio {

namespace {
GlobalesDigital& Unico() {
    static GlobalesDigital estado;
    return estado;
}
}  // namespace

GlobalesDigital& Digital() { return Unico(); }

void ReiniciaDigital() { Unico() = GlobalesDigital(); }

}  // namespace bv::radio
