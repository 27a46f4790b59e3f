// A dBase table as the import reads it: whatever the bytes, the reader either
// refuses them with a message or reads every live record's every value.

#include <QByteArray>
#include <QDate>

#include "platform/files/Dbf.h"
#include "support/Fuzz.h"

using namespace bv;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Inicia(argc, argv, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QByteArray bytes(reinterpret_cast<const char*>(datos), qsizetype(largo));
    files::TablaDbf tabla;
    QString error;
    if (!tabla.Lee(bytes, error)) {
        BV_FUZZ_CHECK(!error.isEmpty() && tabla.Registros() == 0);
        return 0;
    }
    BV_FUZZ_CHECK(!tabla.Campos().isEmpty());
    BV_FUZZ_CHECK(tabla.Registros() * 1 <= qint64(largo));
    for (qint64 r = 0; r < tabla.Registros(); ++r)
        for (int c = 0; c < tabla.Campos().size(); ++c) {
            const QVariant v = tabla.Valor(r, c);
            const files::CampoDbf& campo = tabla.Campos()[c];
            if (campo.tipo == 'M') BV_FUZZ_CHECK(!v.isValid());
            if (campo.tipo == 'D' && v.isValid()) BV_FUZZ_CHECK(v.toDate().isValid());
            if (campo.tipo == 'L' && v.isValid()) BV_FUZZ_CHECK(v.toString() == u"S" || v.toString() == u"N");
            if (v.isValid() && campo.tipo != 'D') BV_FUZZ_CHECK(v.toString().size() <= campo.longitud);
        }
    return 0;
}
