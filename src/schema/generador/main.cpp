// Builds the shipped template databases at build time:
//   GeneraPlantillas <carpeta data> <cty.csv> <carpeta de salida>
// and the reference data of the countries patches:
//   GeneraPlantillas --referencia <carpeta data> <cty.csv> <fichero de salida>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cstdio>
#include <exception>

#include "platform/db/Database.h"
#include "schema/generador/FicheroPaises.h"
#include "schema/generador/Generador.h"
#include "schema/generador/Paises.h"

// Picks one of two jobs from the arguments and reports the outcome as an exit code: 0 when done, 1
// when the work failed, 2 when the arguments are wrong. Errors go to stderr with the reason.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The counts include the program's own name, so this form has four arguments after it and the
    // other has three.
    if (args.size() == 5 && args[1] == QLatin1String("--referencia")) {
        try {
            const QString texto = bv::schema::generador::FuenteReferenciaDxcc(
                bv::schema::generador::LeeFicheroPaises(args[3]), QDir(args[2]).filePath(QStringLiteral("paises")));
            // QSaveFile writes to a temporary file and replaces the target only on commit. The
            // text is complete before this, so a failure leaves any earlier output as it was.
            QSaveFile salida(args[4]);
            if (!salida.open(QIODevice::WriteOnly) || salida.write(texto.toUtf8()) < 0 || !salida.commit()) {
                std::fprintf(stderr, "GeneraPlantillas: no se puede escribir %s\n", qPrintable(args[4]));
                return 1;
            }
        } catch (const std::exception& error) {
            std::fprintf(stderr, "GeneraPlantillas: %s\n", error.what());
            return 1;
        }
        return 0;
    }
    if (args.size() != 4) {
        std::fprintf(stderr, "Uso: GeneraPlantillas <carpeta data> <cty.csv> <carpeta de salida>\n");
        return 2;
    }
    try {
        bv::schema::generador::GeneraPlantillas(args[1], args[2], args[3]);
    } catch (const bv::db::DbError& error) {
        // Handlers are tried in order, so this one stands before the general one to print the
        // DbError's own message.
        std::fprintf(stderr, "GeneraPlantillas: %s\n", qPrintable(error.message()));
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "GeneraPlantillas: %s\n", error.what());
        return 1;
    }
    return 0;
}
