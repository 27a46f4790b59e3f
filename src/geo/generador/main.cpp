// GeneraMapas <carpeta data/mapas> <fichero de costas> <plantilla de países> <carpeta de salida>:
// writes Mapas.Mdb and GeoMapas.Mdb.

#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <exception>

#include "geo/generador/DibujoMapas.h"
#include "platform/db/Database.h"

int main(int argc, char** argv) {
    // Must come before the application object, which picks its platform when it is built. Fonts
    // and text need that object, and "offscreen" lets it run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList a = app.arguments();
    // The program's own name counts as the first. Wrong usage returns 2 and a failed run 1.
    if (a.size() != 5) {
        std::fprintf(stderr, "Uso: GeneraMapas <carpeta de mapas> <costas> <plantilla de países> <salida>\n");
        return 2;
    }
    try {
        bv::geo::generador::GeneraBasesMapas(a[1], a[2], a[3], a[4]);
    } catch (const bv::db::DbError& e) {
        std::fprintf(stderr, "GeneraMapas: %s\n", qPrintable(e.message()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "GeneraMapas: %s\n", e.what());
        return 1;
    }
    return 0;
}
