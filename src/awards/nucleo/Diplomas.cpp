/*
 * Holds the one ProgramaDiplomas, built on first call; resetting assigns fresh defaults into that
 * same object.
 */
#include "awards/nucleo/Diplomas.h"

#include "platform/db/Database.h"

namespace bv::diplomas {

ProgramaDiplomas& Diplomas() {
    static ProgramaDiplomas estado;
    return estado;
}

void ReiniciaDiplomas() {
    Diplomas() = ProgramaDiplomas{};
}

}  // namespace bv::diplomas
