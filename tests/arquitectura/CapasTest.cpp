/*
 * Runs the include check first on the project's own tree, taking the layer order from its
 * architecture document, and then on small trees written to temporary folders. LeeOrdenCapas is
 * tested alone on short Markdown texts, and the small trees pass a hand-written order to
 * CompruebaInclusiones. Each tree isolates one rule, such as layer direction, links between
 * platform libraries, crossing folders or the SQLite header. Expected faults are matched by count
 * and, where it matters, by file, line or message.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "arquitectura/Capas.h"
#include "support/TempFolder.h"

using namespace bv::arquitectura;

namespace {

// A file that cannot be opened gives an empty text, in which LeeOrdenCapas finds no block, so the
// caller's check for an empty order also covers a missing document.
QString LeeTexto(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    return QString::fromUtf8(f.readAll());
}

// Creates the parent folders first, because QFile does not make them, and replaces a file that
// already exists. A failed ASSERT_TRUE leaves this helper, not the test that called it.
void Escribe(const QString& raiz, const QString& relativo, const QByteArray& texto) {
    const QString ruta = raiz + QLatin1Char('/') + relativo;
    QDir().mkpath(QFileInfo(ruta).path());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << relativo.toStdString();
    f.write(texto);
}

}  // namespace

TEST(CapasTest, LasInclusionesDeSrcYAppsApuntanHaciaAbajo) {
    const QString raiz = QStringLiteral(BV_RAIZ_FUENTES);
    const QStringList orden = LeeOrdenCapas(LeeTexto(raiz + QStringLiteral("/docs/ARCHITECTURE.md")));
    ASSERT_FALSE(orden.isEmpty()) << "docs/ARCHITECTURE.md no tiene el bloque ```capas";
    // removeDuplicates returns how many entries it dropped, here from a copy. A repeated layer
    // would be ambiguous, since the check takes its level from the first match.
    EXPECT_EQ(QStringList(orden).removeDuplicates(), 0);
    EXPECT_EQ(orden.first(), "platform");
    EXPECT_EQ(orden.last(), "apps");
    const QVector<Fallo> fallos = CompruebaInclusiones(raiz, orden);
    EXPECT_TRUE(fallos.isEmpty()) << Describe(fallos).toStdString();
}

TEST(CapasTest, ElOrdenSaleDelBloqueCapas) {
    // The plain fence is passed over, the blank line dropped and "  comun " trimmed. Reading stops
    // at the first closing fence, so "otro" in the second block is not taken.
    EXPECT_EQ(
        LeeOrdenCapas(QStringLiteral("# Capas\n\n```\nno\n```\n\n```capas\nplatform\n\n  comun \napps\n```\n"
                                     "```capas\notro\n```\n")),
        (QStringList{"platform", "comun", "apps"}));
    EXPECT_TRUE(LeeOrdenCapas(QStringLiteral("```\nplatform\n```\n")).isEmpty());
    EXPECT_TRUE(LeeOrdenCapas(QStringLiteral("```capas\nplatform\ncomun\n")).isEmpty());  // never closed
}

// A small tree: each case adds one file with one include to it.
TEST(CapasTest, UnaInclusionHaciaArribaOFueraDelOrdenFalla) {
    struct Caso {
        const char* fichero;
        const char* incluye;
        bool falla;
    };
    // Levels are positions in the order below: platform 0, comun 1, countries 2, shell 3, apps 4.
    // So countries to shell is 3 > 2 and fails, while countries to comun is 1 < 2 and passes.
    // "shell/Generado.h" does not exist, but its first folder is a listed layer, so it is judged
    // as src/shell; a bare "Generado.h" names no layer and is skipped.
    const Caso casos[] = {
        {"src/countries/Nuevo.cpp", "countries/Paises.h", false},
        {"src/countries/Nuevo.cpp", "Paises.h", false},  // beside it
        {"src/countries/Nuevo.cpp", "comun/Valores.h", false},
        {"src/countries/Nuevo.cpp", "platform/db/Database.h", false},
        {"src/countries/Nuevo.cpp", "shell/Globales.h", true},
        {"src/countries/Nuevo.cpp", "../shell/Globales.h", true},
        {"src/countries/Nuevo.cpp", "shell/Generado.h", true},  // made at build time, named by its layer
        {"src/countries/Nuevo.cpp", "Generado.h", false},
        {"src/comun/avisos/Nuevo.cpp", "countries/Paises.h", true},
        {"src/comun/avisos/Nuevo.cpp", "comun/Valores.h", false},
        {"src/shell/Nuevo.cpp", "Bv40/Registra.h", true},
        {"apps/Bv40/main.cpp", "shell/Globales.h", false},
        {"apps/Bv40/main.cpp", "Bv40/Registra.h", false},
        {"src/platform/db/Nuevo.cpp", "comun/Valores.h", true},
        {"src/platform/ui/Nuevo.cpp", "platform/files/Programs.h", false},
        {"src/platform/ui/Nuevo.cpp", "platform/clock/Clock.h", false},  // through files
        {"src/platform/files/Nuevo.cpp", "platform/ui/MessageBox.h", true},
        {"src/platform/db/Nuevo.cpp", "platform/files/Programs.h", true},
        {"src/nueva/Nuevo.cpp", "comun/Valores.h", true},
    };
    const QStringList orden{"platform", "comun", "countries", "shell", "apps"};
    for (const Caso& c : casos) {
        bv::test::TempFolder arbol;
        const QString raiz = arbol.path();
        Escribe(raiz, "src/platform/db/CMakeLists.txt",
                "bv_add_library(platform_db SOURCES Database.h DEPS PkgConfig::SQLITE3)\n");
        Escribe(raiz, "src/platform/db/Database.h", "#pragma once\n");
        Escribe(raiz, "src/platform/clock/CMakeLists.txt",
                "bv_add_library(platform_clock SOURCES Clock.h)\n");
        Escribe(raiz, "src/platform/clock/Clock.h", "#pragma once\n");
        // This library declares its link in a separate call, while platform_ui below uses DEPS,
        // spread over several lines. Both forms must be read for ui to reach clock through files.
        Escribe(raiz, "src/platform/files/CMakeLists.txt",
                "bv_add_library(platform_files SOURCES Programs.h)\n"
                "target_link_libraries(bv_platform_files PUBLIC bv_platform_clock)\n");
        Escribe(raiz, "src/platform/files/Programs.h", "#include \"platform/clock/Clock.h\"\n");
        Escribe(raiz, "src/platform/ui/CMakeLists.txt",
                "bv_add_library(platform_ui GUI\n  SOURCES MessageBox.h\n  DEPS bv_platform_files)\n");
        Escribe(raiz, "src/platform/ui/MessageBox.h", "#include \"platform/files/Programs.h\"\n");
        Escribe(raiz, "src/comun/Valores.h", "#include \"platform/db/Database.h\"\n");
        Escribe(raiz, "src/countries/Paises.h", "#include \"comun/Valores.h\"\n");
        Escribe(raiz, "src/shell/Globales.h", "#include \"countries/Paises.h\"\n");
        Escribe(raiz, "apps/Bv40/Registra.h", "#include \"shell/Globales.h\"\n");
        // The tree must give no fault before the case's file is added, so that whatever is
        // reported afterwards comes from that file.
        ASSERT_TRUE(CompruebaInclusiones(raiz, orden).isEmpty())
            << Describe(CompruebaInclusiones(raiz, orden)).toStdString();

        Escribe(raiz, QString::fromLatin1(c.fichero),
                QByteArray("// one include\n#include <QString>\n  #  include \"") + c.incluye + "\"\n");
        const QVector<Fallo> fallos = CompruebaInclusiones(raiz, orden);
        EXPECT_EQ(fallos.size(), c.falla ? 1 : 0) << c.fichero << " -> " << c.incluye << "\n"
                                                  << Describe(fallos).toStdString();
        if (c.falla && fallos.size() == 1) {
            EXPECT_EQ(fallos[0].fichero, QString::fromLatin1(c.fichero));
            if (QString::fromLatin1(c.fichero).startsWith("src/nueva")) continue;
            EXPECT_EQ(fallos[0].linea, 3) << c.fichero << " -> " << c.incluye;
        }
    }
}

// A window layer kept in a lower layer's folder: every include points down the
// layers, yet the folders cross, both ways. In a folder of its own it passes.
TEST(CapasTest, UnaCarpetaQueNoQuedaPorDebajoDeLaQueLaIncluyeFalla) {
    struct Caso {
        const char* ventana;  // the window's folder under src/
        const char* capaVentana;
        int fallos;
    };
    // In the first case src/stations spans levels 1 to 4 and src/qso 2 to 3. GrabaQso.h into
    // stations fails because 4 > 2, and FEstaciones.h into qso fails because 3 > 1. With the
    // window in its own folder, stations is just level 1 and qso lies wholly below the window's 4.
    const Caso casos[] = {
        {"stations/ventana", "stations/ventana", 2},
        {"ventanaestaciones", "ventanaestaciones", 0},
    };
    for (const Caso& c : casos) {
        const QStringList orden{
            "platform", "stations", "qso/nucleo", "qso/libro", QString::fromLatin1(c.capaVentana), "apps"};
        bv::test::TempFolder arbol;
        const QString raiz = arbol.path();
        const QString ventana = QString::fromLatin1(c.ventana);
        Escribe(raiz, "src/platform/db/Database.h", "#pragma once\n");
        Escribe(raiz, "src/stations/Estaciones.h", "#include \"platform/db/Database.h\"\n");
        Escribe(raiz, "src/qso/nucleo/GrabaQso.h", "#include \"stations/Estaciones.h\"\n");
        Escribe(raiz, "src/qso/libro/FLibroG.h", "#include \"qso/nucleo/GrabaQso.h\"\n");
        Escribe(raiz, "src/" + ventana + "/FEstaciones.h",
                "#include \"qso/libro/FLibroG.h\"\n#include \"stations/Estaciones.h\"\n");
        Escribe(raiz, "src/" + ventana + "/FEstaciones.cpp", "#include \"FEstaciones.h\"\n");
        Escribe(raiz, "apps/Bv40/main.cpp", QByteArray("#include \"") + c.ventana + "/FEstaciones.h\"\n");
        const QVector<Fallo> fallos = CompruebaInclusiones(raiz, orden);
        // An assertion rather than an expectation, because the lines below index the first two
        // faults.
        ASSERT_EQ(fallos.size(), c.fallos) << c.ventana << "\n" << Describe(fallos).toStdString();
        if (c.fallos == 0) continue;
        // Files are checked in path order, so the fault under src/qso comes before the one under
        // src/stations.
        EXPECT_EQ(fallos[0].fichero, QStringLiteral("src/qso/nucleo/GrabaQso.h"));
        EXPECT_EQ(fallos[0].linea, 1);
        // The message gives the range of the included folder, lowest layer to highest, which shows
        // why it does not lie below.
        EXPECT_TRUE(fallos[0].motivo.contains("src/stations (stations a stations/ventana)"))
            << fallos[0].motivo.toStdString();
        EXPECT_EQ(fallos[1].fichero, "src/" + ventana + "/FEstaciones.h");
        EXPECT_EQ(fallos[1].linea, 1);
    }
}

TEST(CapasTest, SoloLaCapaDeBasesIncluyeSqlite) {
    const QStringList orden{"platform", "comun", "apps"};
    bv::test::TempFolder arbol;
    const QString raiz = arbol.path();
    Escribe(raiz, "src/platform/db/CMakeLists.txt", "bv_add_library(platform_db SOURCES Database.h)\n");
    Escribe(raiz, "src/platform/db/Database.cpp", "#include <sqlite3.h>\n");
    // Inside platform/db the engine's header is exempt, and being in angle brackets it is not
    // taken for a project include either.
    EXPECT_TRUE(CompruebaInclusiones(raiz, orden).isEmpty());
    Escribe(raiz, "src/comun/Consulta.cpp", "// the engine itself\n  #  include <sqlite3.h>\n");
    const QVector<Fallo> fallos = CompruebaInclusiones(raiz, orden);
    ASSERT_EQ(fallos.size(), 1) << Describe(fallos).toStdString();
    EXPECT_EQ(fallos[0].fichero, QStringLiteral("src/comun/Consulta.cpp"));
    EXPECT_EQ(fallos[0].linea, 2);
}
