// The award map's geometry: grid squares and locators in single precision,
// the description files of external maps and the number reader, the
// projection across 180 degrees, and the province capitals' markers.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>

#include "awards/nucleo/Diplomas.h"
#include "awards/mapa/GeometriaMapa.h"
#include "awards/nucleo/ProvinciasDiplomas.h"
#include "geo/Locator.h"
#include "support/TempFolder.h"

namespace bv::test {
namespace {

using namespace bv::diplomas;

// Two letters place a square in steps of 20 by 10 degrees counted from -180, -90, and the two
// digits add 2 degrees and 1 degree each. IN80 is 8 * 20 - 180 + 8 * 2 = -4 and 13 * 10 - 90 + 0 =
// 40. Letters are accepted in capitals from A to S, so SS99 yields 198, 99 while T is refused.
TEST(GeometriaMapa, EsquinaDeCuadricula) {
    const struct {
        const char* nombre;
        bool valida;
        float lg, lt;
    } casos[] = {
        {"IN80", true, -4, 40}, {"AA00", true, -180, -90}, {"SS99", true, 198, 99}, {"JJ00", true, 0, 0},
        {"in80", false, 0, 0},  {"IN8A", false, 0, 0},     {"IN8", false, 0, 0},    {"", false, 0, 0},
        {"TN80", false, 0, 0},  {"IT80", false, 0, 0},
    };
    for (const auto& c : casos) {
        float lg = 0, lt = 0;
        EXPECT_EQ(CalculaGradosCuadricula(QString::fromLatin1(c.nombre), lg, lt), c.valida) << c.nombre;
        // The corner is compared just for accepted names; what a refusal leaves in lg and lt is
        // not fixed here.
        if (!c.valida) continue;
        EXPECT_FLOAT_EQ(lg, c.lg) << c.nombre;
        EXPECT_FLOAT_EQ(lt, c.lt) << c.nombre;
    }
}

TEST(GeometriaMapa, LocatorDeUnPuntoComoElDeLasCoordenadas) {
    // The points are seconds of arc. -12600, 144900 is -3.5, 40.25 degrees, which is 6 subsquares
    // of 5 minutes east of -4 and 6 of 2.5 minutes north of 40, hence GG. One second west of zero
    // already falls in the last subsquare, X, of the square to the west.
    const struct {
        float lg, lt;
        const char* locator;
    } casos[] = {
        {0, 0, "JJ00AA"}, {-1, 0, "IJ90XA"}, {-12600, 144900, "IN80GG"}, {-648000, -324000, "AA00AA"}};
    for (const auto& c : casos) {
        QString l;
        CalculaQraLocator(l, c.lg, c.lt);
        EXPECT_EQ(l, QString::fromLatin1(c.locator)) << c.lg << "," << c.lt;
    }
    // On a grid of points over the whole globe, edges and odd seconds included.
    for (float lg = -648000; lg < 648000; lg += 7201.5f)
        for (float lt = -324000; lt < 324000; lt += 3599.25f) {
            QString a, b;
            CalculaQraLocator(a, lg, lt);
            geo::ConvierteCoordenadasEnLocator(b, lg, lt);
            // Both conversions must agree to the letter. ASSERT ends the test at the first
            // difference, which spares thousands of repeated messages from the grid.
            ASSERT_EQ(a, b) << lg << "," << lt;
        }
}

// The capital's marker: the south-west corner in seconds with the window's
// offsets is the centre of the subsquare.
TEST(GeometriaMapa, MarcaDeCadaCapitalEnElCentroDeSuSubcuadro) {
    ReiniciaDiplomas();
    CargaTablaProvincias(Diplomas());
    ASSERT_EQ(Diplomas().LocatorProvincia.size(), 52);
    for (const QString& locator : Diplomas().LocatorProvincia) {
        float lg = 0, lt = 0, lgCentro = 0, ltCentro = 0;
        geo::ConvierteLocatorEnSegundos(locator, lg, lt);
        ASSERT_TRUE(geo::ConvierteLocatorEnCoordenadas(locator, lgCentro, ltCentro)) << qPrintable(locator);
        // A subsquare is 300 s wide and 150 s high. The longitude returned is its west edge, so
        // half the width is added; the latitude returned is its north edge, so half the height is
        // taken away.
        EXPECT_FLOAT_EQ(lg + 150, lgCentro) << qPrintable(locator);
        EXPECT_FLOAT_EQ(lt - 75, ltCentro) << qPrintable(locator);
    }
    float lg = 0, lt = 0;
    geo::ConvierteLocatorEnSegundos(QStringLiteral("IN80DK"), lg, lt);
    EXPECT_FLOAT_EQ(lg, -4 * 3600 + 15 * 60);        // 3 subsquares of 5 minutes east of -4
    EXPECT_FLOAT_EQ(lt, 40 * 3600 + 25 * 60 + 150);  // 10 of 2.5 minutes north of 40, plus 150 s
}

TEST(GeometriaMapa, NumerosConComaOPunto) {
    // Comma and point both separate decimals, and the whole part may be missing. Decimals past the
    // fourth are cut, not rounded: 3,14159 gives 3.1415. Empty text counts as a valid zero.
    const struct {
        const char* texto;
        bool valido;
        float valor;
    } casos[] = {
        {"42,67", true, 42.67f}, {"42.67", true, 42.67f}, {"42.6700", true, 42.67f},
        {"-9", true, -9},        {",5", true, 0.5f},      {"3,14159", true, 3.1415f},
        {"", true, 0},           {"-3,7", true, -3.7f},   {"12a", false, 0},
        {"1,x", false, 0},       {"4.-5", false, 0},      {"--1", false, 0},
    };
    for (const auto& c : casos) {
        // 77 is a value no case produces, so a refused text that still wrote its result would
        // show.
        float v = 77;
        EXPECT_EQ(ConvertirASingle(QString::fromLatin1(c.texto), v), c.valido) << c.texto;
        EXPECT_FLOAT_EQ(v, c.valido ? c.valor : 77.0f) << c.texto;  // untouched when refused
    }
}

// The digits after the first point are minutes, not a decimal fraction: 43.5N is 43 degrees 5
// minutes, and 43.30.5N is 43 degrees 30.5 minutes. Blanks are ignored, the capital hemisphere
// letter is required, and S and W turn the sign.
TEST(GeometriaMapa, CoordenadasDeLaDescripcion) {
    const struct {
        const char* texto;
        bool valido;
        float grados;
    } casos[] = {
        {"43.30N", true, 43.5f},
        {"43.5N", true, 43 + 5 / 60.0f},
        {"4.30W", true, -4.5f},
        {"3.00E", true, 3},
        {"43.30.5N", true, 43 + 30.5f / 60},
        {"0.0S", true, 0},
        {" 43 . 30 S ", true, -43.5f},
        {"43.30n", false, 0},
        {"43N", false, 0},
        {"43.30", false, 0},
        {"43.", false, 0},
        {"x.30N", false, 0},
    };
    for (const auto& c : casos) {
        float g = 0;
        EXPECT_EQ(ConvertirGradosInfo(QString::fromLatin1(c.texto), g), c.valido) << c.texto;
        if (c.valido) EXPECT_NEAR(g, c.grados, 1e-5) << c.texto;
    }
    // Latitude first or longitude first: the same corner.
    float lg1 = 0, lt1 = 0, lg2 = 0, lt2 = 0;
    ASSERT_TRUE(SeparaLatitudLongitud(QStringLiteral("4.30W, 43.20N"), lg1, lt1));
    ASSERT_TRUE(SeparaLatitudLongitud(QStringLiteral("43.20N, 4.30W"), lg2, lt2));
    EXPECT_FLOAT_EQ(lg1, -4.5f);
    EXPECT_FLOAT_EQ(lt1, 43 + 20 / 60.0f);
    EXPECT_EQ(std::pair(lg1, lt1), std::pair(lg2, lt2));
    // Refused in turn: no comma between the halves, a small hemisphere letter, an empty second
    // half and an empty text.
    for (const char* mala : {"43.20N 4.30W", "43.30n, 4.30W", "43.20N, ", ""})
        EXPECT_FALSE(SeparaLatitudLongitud(QString::fromLatin1(mala), lg1, lt1)) << mala;
}

TEST(GeometriaMapa, FicheroDeDescripcion) {
    TempFolder carpeta;
    const struct {
        const char* nombre;
        QByteArray contenido;
        bool valido;
    } casos[] = {
        {"ejemplo", "43.50N, 4.50W\r\n43.00N, 3.00W\r\n", true},
        {"sin fin de linea", "43.50N, 4.50W\n43.00N, 3.00W", true},
        {"tres lineas", "43.50N, 4.50W\n43.00N, 3.00W\nbasura\n", true},
        {"una linea", "43.50N, 4.50W\n", false},
        {"vacio", "", false},
        {"minuscula", "43.50n, 4.50W\n43.00N, 3.00W\n", false},
        {"segunda mala", "43.50N, 4.50W\n43.00N; 3.00W\n", false},
    };
    for (const auto& c : casos) {
        const QString f = carpeta.file(QString::fromLatin1(c.nombre) + QStringLiteral(".inf"));
        QFile escribe(f);
        ASSERT_TRUE(escribe.open(QIODevice::WriteOnly));
        escribe.write(c.contenido);
        // Closing flushes what QFile has buffered; without it the reader could find the file empty
        // or cut short.
        escribe.close();
        // The outputs start at 9, a value no valid case expects, so a corner left unwritten fails
        // the comparisons below. The accepted files all describe the same two corners, whatever
        // their line ends or further lines.
        float x1 = 9, y1 = 9, x2 = 9, y2 = 9;
        EXPECT_EQ(LeerFicheroInfo(f, x1, y1, x2, y2), c.valido) << c.nombre;
        if (!c.valido) continue;
        EXPECT_NEAR(x1, -(4 + 50 / 60.0f), 1e-5);
        EXPECT_NEAR(y1, 43 + 50 / 60.0f, 1e-5);
        EXPECT_FLOAT_EQ(x2, -3);
        EXPECT_FLOAT_EQ(y2, 43);
    }
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    EXPECT_FALSE(LeerFicheroInfo(carpeta.file(QStringLiteral("no.inf")), x1, y1, x2, y2));
}

TEST(GeometriaMapa, ProyeccionDeUnMapaQueCruza180) {
    VistaMapa v;
    v.MapaLgX1 = 150;
    v.MapaLgX2 = -150;
    v.MapaLtY1 = 10;
    v.MapaLtY2 = -20;
    // The corners are set first because the scales depend on them. From 150 east to -150 is 60
    // degrees across the 180 line, or 3600 minutes, so a width of 3600 * 15 gives 15 units per
    // minute.
    v.Escalas(3600 * 15, 1800 * 15);  // 60 by 30 degrees
    EXPECT_FLOAT_EQ(v.EscalaX, 15);
    EXPECT_FLOAT_EQ(v.EscalaY, 15);
    EXPECT_FLOAT_EQ(v.X(170), 20 * 60 * 15);
    // -170 lies 40 degrees east of the left edge at 150, so it must fall to the right of 170,
    // which lies 20 degrees from it. Longitud has to undo this and return -170, not 190.
    EXPECT_FLOAT_EQ(v.X(-170), 40 * 60 * 15);
    EXPECT_FLOAT_EQ(v.Y(0), 10 * 60 * 15);
    EXPECT_FLOAT_EQ(v.Longitud(v.X(-170)), -170);
    EXPECT_FLOAT_EQ(v.Longitud(v.X(170)), 170);
    EXPECT_FLOAT_EQ(v.Latitud(v.Y(-5)), -5);
}

}  // namespace
}  // namespace bv::test
