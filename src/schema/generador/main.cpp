// Builds the shipped template databases at build time:
//   GeneraPlantillas <carpeta data> <cty.csv> <carpeta de salida>

#include <QCoreApplication>
#include <cstdio>
#include <exception>

#include "platform/db/Database.h"
#include "schema/generador/Generador.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "Uso: GeneraPlantillas <carpeta data> <cty.csv> <carpeta de salida>\n");
        return 2;
    }
    try {
        bv::schema::generador::GeneraPlantillas(args[1], args[2], args[3]);
    } catch (const bv::db::DbError& error) {
        std::fprintf(stderr, "GeneraPlantillas: %s\n", qPrintable(error.message()));
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "GeneraPlantillas: %s\n", error.what());
        return 1;
    }
    return 0;
}
