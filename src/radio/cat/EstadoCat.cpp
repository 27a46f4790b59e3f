#include "radio/cat/EstadoCat.h"

namespace bv::radio {

namespace {
GlobalesCat& Unico() {
    static GlobalesCat estado;
    return estado;
}
}  // namespace

GlobalesCat& Cat() { return Unico(); }

void ReiniciaCat() { Unico() = GlobalesCat(); }

}  // namespace bv::radio
