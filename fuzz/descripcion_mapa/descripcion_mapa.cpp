// The description file of an external map: any bytes are read or refused
// without harm; a description read has two lines, each with its comma, and
// reads the same again.

#include <QBuffer>

#include "awards/mapa/GeometriaMapa.h"
#include "support/Fuzz.h"

using namespace bv;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Inicia(argc, argv, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    QByteArray bytes = fuzz::Bytes(datos, largo);
    QBuffer b(&bytes);
    b.open(QIODevice::ReadOnly);
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!diplomas::LeerInfo(b, x1, y1, x2, y2)) return 0;
    const int salto = bytes.indexOf('\n');
    BV_FUZZ_CHECK(salto >= 0 && bytes.left(salto).contains(',') && bytes.mid(salto + 1).contains(','));
    b.seek(0);
    float a = 0, c = 0, d = 0, e = 0;
    BV_FUZZ_CHECK(diplomas::LeerInfo(b, a, c, d, e));
    BV_FUZZ_CHECK((a == x1 || (a != a && x1 != x1)) && (e == y2 || (e != e && y2 != y2)));
    return 0;
}
