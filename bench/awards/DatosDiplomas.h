#pragma once

// What the awards benchmarks set up alike: the shipped templates copied into
// their folder, a countries database of numbered countries, and the text
// values of the rows they insert straight through SQLite.

#include <sqlite3.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdio>
#include <cstdlib>

#include "platform/db/Database.h"
#include "support/TempFolder.h"

namespace bv::bench {

// Template `plantilla` of the build as `nombre` in `carpeta`, writable; the
// program ends when the template is missing.
inline void CopiaPlantilla(const test::TempFolder& carpeta, const char* plantilla, const char* nombre) {
    const QString origen = QDir(test::binDir()).filePath(QStringLiteral("Plantillas/") + QLatin1String(plantilla));
    const QString destino = carpeta.file(QLatin1String(nombre));
    if (!QFile::copy(origen, destino)) {
        std::fprintf(stderr, "no se encuentra %s\n", qPrintable(origen));
        std::exit(1);
    }
    QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
}

// A countries database with the table `Dxcc` of `n` countries "P0" ... with
// their names "PAIS NUMERO 0" ...
inline void CreaPaisesNumerados(const QString& ruta, int n) {
    auto paises = db::Database::create(ruta);
    paises->createTable({QStringLiteral("Dxcc"),
                         {db::FieldDef::text(QStringLiteral("Dxcc"), 10), db::FieldDef::text(QStringLiteral("Pais"), 50)},
                         {}});
    paises->beginTrans();
    for (int p = 0; p < n; ++p)
        paises->executeRows(QStringLiteral("INSERT INTO Dxcc VALUES (?, ?)"),
                            {QStringLiteral("P%1").arg(p), QStringLiteral("PAIS NUMERO %1").arg(p)});
    paises->commitTrans();
    paises->close();
}

inline sqlite3* AbreDirecto(const QString& ruta) {
    sqlite3* h = nullptr;
    if (sqlite3_open(QFile::encodeName(ruta).constData(), &h) != SQLITE_OK) std::exit(1);
    return h;
}

inline void Texto(sqlite3_stmt* st, int i, const QByteArray& t) {
    sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
}

}  // namespace bv::bench
