// YAESU replies: the five-byte blocks, the information blocks, the FT-767GX echo and ACK, and the ";" text of the newer models.

#include "support/Cat.h"

namespace {
bv::fuzz::BancoCat* banco = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    bv::fuzz::Inicia(argc, argv, true);
    banco = new bv::fuzz::BancoCat({"YAESU|FT-817", "YAESU|FT-990", "YAESU|FT-1000MP MARK V", "YAESU|FT-950", "YAESU|FT-767GX"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    banco->Ejecuta(datos, largo);
    return 0;
}
