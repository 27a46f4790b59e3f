// A database file as a disk fault or a careless copy may leave it: opened
// and read, or refused with its own error, and its readable rows taken into
// a new file, without a crash; the file itself never written, and the new
// file always sound.

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "platform/db/Database.h"
#include "platform/db/Salvage.h"
#include "support/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    static QTemporaryDir carpeta;
    static int vuelta = 0;
    // A name of its own each time: a file found damaged is not read again.
    const QString ruta = carpeta.filePath(QStringLiteral("Libro%1.Mdb").arg(++vuelta));
    const QString nueva = carpeta.filePath(QStringLiteral("Nueva.mdb"));
    {
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        f.write(reinterpret_cast<const char*>(datos), qint64(n));
    }
    const QByteArray antes = bv::fuzz::Huella(ruta);
    try {
        auto base = bv::db::Database::open(ruta, bv::db::Database::Mode::ReadOnly);
        for (const QString& tabla : base->tableNames())
            base->scalar(
                QStringLiteral("SELECT count(*) FROM \"%1\"").arg(QString(tabla).replace('"', "\"\"")));
        base->close();
    } catch (const bv::db::DbError&) {
        // Damaged or no database: its own error, which the callers tell.
    }
    try {
        QFile::remove(nueva);
        auto destino = bv::db::Database::create(nueva);
        const bv::db::SalvageReport informe = bv::db::salvageRows(ruta, *destino);
        for (const bv::db::SalvagedTable& t : informe.tables)
            if (t.copied < 0 || (t.unreadable && t.copied != 0)) std::abort();
        if (!destino->integrityCheck()) std::abort();
        destino->close();
    } catch (const bv::db::DbError&) {
        // A table the new file cannot take (a name or a definition it refuses).
    }
    if (bv::fuzz::Huella(ruta) != antes) std::abort();
    QFile::remove(ruta);
    return 0;
}
