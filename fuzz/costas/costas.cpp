// The shoreline file read at build time: any bytes give a file that is not
// valid or cells whose lines have two points or more, all finite, and the
// reading of every cell ends.

#include <cmath>

#include "geo/generador/Costas.h"
#include "support/Fuzz.h"

using namespace bv;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Inicia(argc, argv, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const geo::generador::CostasWvs costas(fuzz::Bytes(datos, largo));
    if (!costas.valido()) {
        BV_FUZZ_CHECK(costas.Celda(0, 0).isEmpty());
        return 0;
    }
    for (int lat = -90; lat < 90; ++lat)
        for (int lon = -180; lon < 180; ++lon)
            for (const auto& linea : costas.Celda(lat, lon)) {
                BV_FUZZ_CHECK(linea.size() >= 2);
                for (const QPointF& p : linea) BV_FUZZ_CHECK(std::isfinite(p.x()) && std::isfinite(p.y()));
            }
    return 0;
}
