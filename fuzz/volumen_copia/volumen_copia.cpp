// A backup volume as the restore reads it: its header, whatever the bytes;
// its fields stay within their columns (a whole name taken from the end of
// the folder has no folder in it) and write back as a header.

#include <QByteArray>

#include "tools/VolumenCopia.h"

using namespace bv::herramientas;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QByteArray bytes(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo));
    const auto c = LeeCabecera(bytes);
    if (bytes.size() < kLargoCabecera) {
        if (c) __builtin_trap();
        return 0;
    }
    if (!c) __builtin_trap();
    if (c->volumen.size() > 12 || c->fichero.size() > 77 || c->carpeta.size() > 77) __builtin_trap();
    if (c->fichero.size() > 12 &&
        (c->fichero.contains(QLatin1Char('/')) || c->fichero.contains(QLatin1Char('\\'))))
        __builtin_trap();
    if (EscribeCabecera(*c).size() != kLargoCabecera) __builtin_trap();
    SetDeVolumen(c->volumen);
    return 0;
}
