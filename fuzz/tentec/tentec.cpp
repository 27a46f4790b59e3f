// The CR-terminated text replies of TEN-TEC.

#include "support/Cat.h"

namespace {
bv::fuzz::BancoCat* banco = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The bench builds a window of real widgets, so a QApplication has to exist before it is made.
    bv::fuzz::Inicia(argc, argv, true);
    banco = new bv::fuzz::BancoCat({"TEN-TEC|Orion 565"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    banco->Ejecuta(datos, largo);
    return 0;
}
