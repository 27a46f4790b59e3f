// CI-V frames from the bus: the replies, the echo of our own frames and what the radio sends by itself.

#include "support/Cat.h"

namespace {
bv::fuzz::BancoCat* banco = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    bv::fuzz::Inicia(argc, argv, true);
    banco = new bv::fuzz::BancoCat({"ICOM|IC-7300", "ICOM|IC-706MKIIG"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    banco->Ejecuta(datos, largo);
    return 0;
}
