// An Access file as a damaged disk or a careless copy may leave it, opened
// through the child reader: its tables readable, or refused with DbError;
// never a crash of this process, whatever the reader does.

#include <QFile>
#include <QTemporaryDir>

#include "platform/db/AccessStream.h"
#include "platform/db/Database.h"
#include "support/Fuzz.h"

using namespace bv;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Inicia(argc, argv, false);
    db::testing::setAccessReader(QStringLiteral(BV_LECTOR_ACCESS), 10000);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    static QTemporaryDir carpeta;
    static int vuelta = 0;
    const QString ruta = carpeta.filePath(QStringLiteral("Origen%1.mdb").arg(++vuelta));
    {
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        f.write(fuzz::Bytes(datos, largo));
    }
    try {
        auto base = db::Database::open(ruta, db::Database::Mode::ReadOnly);
        for (const QString& tabla : base->tableNames()) {
            auto rs = base->openRecordset(tabla, db::RecordsetType::Snapshot);
            const db::TableDef def = base->tableDef(tabla);
            BV_FUZZ_CHECK(rs->fieldCount() == def.fields.size());
            for (; !rs->eof(); rs->moveNext())
                for (int i = 0; i < rs->fieldCount(); ++i) (void)rs->value(i);
        }
    } catch (const db::DbError&) {
        // Damaged or no database: its own message, which the callers show.
    }
    QFile::remove(ruta);
    return 0;
}
