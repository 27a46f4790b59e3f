/*
 * Holds the run's single shared state in a function-local static, built on first use.
 */
#include "awards/Diplomas.h"

#include "platform/db/Database.h"

namespace bv::diplomas {

EstadoDiplomas& Diplomas() {
    static EstadoDiplomas estado;
    return estado;
}

void ReiniciaDiplomas() {
    Diplomas() = EstadoDiplomas{};
}

}  // namespace bv::diplomas
