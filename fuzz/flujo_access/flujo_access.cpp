// The Access reader's stream as the db layer parses it: whatever the bytes,
// a list of tables whose rows each hold one value per field, or DbError.

#include "platform/db/AccessStream.h"
#include "support/Fuzz.h"

using namespace bv;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Inicia(argc, argv, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    try {
        const QVector<db::AccessTable> tablas = db::parseAccessStream(fuzz::Bytes(datos, largo), QStringLiteral("x.mdb"));
        for (const db::AccessTable& t : tablas) {
            BV_FUZZ_CHECK(!t.name.trimmed().isEmpty());
            BV_FUZZ_CHECK(!t.linked || (t.fields.isEmpty() && t.rows.isEmpty()));
            for (const QVariantList& fila : t.rows) BV_FUZZ_CHECK(fila.size() == t.fields.size());
        }
    } catch (const db::DbError& e) {
        BV_FUZZ_CHECK(e.damaged());
    }
    return 0;
}
