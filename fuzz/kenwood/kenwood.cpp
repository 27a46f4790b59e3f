// The ";"-terminated text replies of the KENWOOD family.

#include "support/Cat.h"

namespace {
bv::fuzz::BancoCat* banco = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    bv::fuzz::Inicia(argc, argv, true);
    // The first input byte, modulo the length of this list, picks the radio, so reordering or
    // adding models changes what saved inputs reach.
    banco = new bv::fuzz::BancoCat({"KENWOOD|TS-590S", "ELECRAFT|K3", "FLEX RADIO|FLEX-6600"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    banco->Ejecuta(datos, largo);
    return 0;
}
