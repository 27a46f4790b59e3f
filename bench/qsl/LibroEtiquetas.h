#pragma once

// The logbook of the label benchmarks: a copy of the logbook template in a
// folder of its own, made once and removed at the end of main.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "Compartidos.h"
#include "platform/db/Database.h"
#include "schema/Plantillas.h"

namespace bv::bench {

// The copy's path; the exit ends the program when the template is missing.
inline QString CopiaLibroEtiquetas() {
    auto* carpeta = new QTemporaryDir;
    detalle::Liberaciones().push_back([carpeta] { delete carpeta; });
    const QString ruta = QDir(carpeta->path()).filePath(QStringLiteral("LibroDeEA4ZZ.Mdb"));
    if (!QFile::copy(QDir(schema::CarpetaPlantillas()).filePath(QStringLiteral("BvLXX01")), ruta)) {
        std::fprintf(stderr, "no logbook template\n");
        std::exit(1);
    }
    QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
    return ruta;
}

}  // namespace bv::bench
