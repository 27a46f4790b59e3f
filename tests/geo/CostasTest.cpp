// The shoreline reader, on small files built here and on the installed
// shoreline file of the build.

#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <cmath>

#include "CostasPrueba.h"
#include "geo/generador/Costas.h"

using bv::geo::generador::CostasWvs;
using bv::geo::generador::LineaCosta;
using namespace bv::test;

namespace {

QPointF P(int lat, int lon, double dLat, double dLon) {
    return {lon * 3600.0 + dLon, lat * 3600.0 + dLat};
}

}  // namespace

TEST(Costas, UnSegmentoDesdeLaEsquinaDeSuCelda) {
    FicheroCostas f(35, 37, -7, -5);
    f.Celda(36, -6, SegmentoCosta(false, {1000, 2000}, {{10, -5}, {1, 1}}));
    const CostasWvs costas(f.Bytes());
    ASSERT_TRUE(costas.valido());
    const auto lineas = costas.Celda(36, -6);
    ASSERT_EQ(lineas.size(), 1);
    EXPECT_EQ(lineas[0], (LineaCosta{P(36, -6, 1000, 2000), P(36, -6, 1010, 1995), P(36, -6, 1011, 1996)}));
    // The other cells hold nothing; a cell outside the file neither.
    EXPECT_TRUE(costas.Celda(35, -6).isEmpty());
    EXPECT_TRUE(costas.Celda(36, -7).isEmpty());
    EXPECT_TRUE(costas.Celda(40, -6).isEmpty());
    // A longitude one turn on names the same cell, its points where it was asked for.
    const auto otraVuelta = costas.Celda(36, 354);
    ASSERT_EQ(otraVuelta.size(), 1);
    EXPECT_EQ(otraVuelta[0][0], P(36, 354, 1000, 2000));
}

TEST(Costas, LasLineasSiguenPorLaCadenaYPorLosSaltosDeContinuacion) {
    FicheroCostas f(35, 37, -7, -5);
    QVector<PuntoCosta> pasos(40, PuntoCosta{3, -2});
    auto palabras = SegmentoCosta(false, {100, 3000}, pasos);
    // A jump too long for a delta continues the same line...
    palabras += SegmentoCosta(true, {70000, -90000}, {{1, 1}});
    // ...and a first record starts a new one.
    palabras += SegmentoCosta(false, {5, 6}, {{0, 127}});
    // One point alone is no line.
    palabras += SegmentoCosta(false, {7, 8}, {});
    f.Celda(35, -7, palabras);
    const auto lineas = CostasWvs(f.Bytes()).Celda(35, -7);
    ASSERT_EQ(lineas.size(), 2);
    ASSERT_EQ(lineas[0].size(), 41 + 2);
    EXPECT_EQ(lineas[0][40], P(35, -7, 100 + 40 * 3, 3000 - 40 * 2));
    EXPECT_EQ(lineas[0][41], P(35, -7, 100 + 120 + 70000, 3000 - 80 - 90000));
    EXPECT_EQ(lineas[0][42], P(35, -7, 100 + 120 + 70001, 3000 - 80 - 89999));
    EXPECT_EQ(lineas[1], (LineaCosta{P(35, -7, 5, 6), P(35, -7, 5, 133)}));
}

TEST(Costas, UnFicheroRotoDaLoLeidoHastaLaFalta) {
    struct Caso {
        const char* que;
        void (*estropea)(FicheroCostas&);
        int lineas;  // lines still read
    };
    const Caso casos[] = {
        {"cadena que vuelve a su registro",
         [](FicheroCostas& f) {
             const int r = f.RegistroDe(36, -6), inicio = (r - 1) * 64;
             f.Datos()[inicio + 61] = char(r >> 16);
             f.Datos()[inicio + 62] = char((r >> 8) & 0xff);
             f.Datos()[inicio + 63] = char(r & 0xff);
         },
         -1},
        {"cadena fuera del fichero",
         [](FicheroCostas& f) {
             const int inicio = (f.RegistroDe(36, -6) - 1) * 64;
             f.Datos()[inicio + 61] = char(0x7f);
         },
         -1},
        {"registro cortado", [](FicheroCostas& f) { f.Datos().truncate((f.RegistroDe(36, -6) - 1) * 64 + 10); }, 0},
        {"marca de fin pasada los datos",
         [](FicheroCostas& f) { f.Datos()[(f.RegistroDe(36, -6) - 1) * 64 + 60] = char(63); }, -1},
    };
    for (const Caso& c : casos) {
        FicheroCostas f(35, 37, -7, -5);
        f.Celda(36, -6, SegmentoCosta(false, {100, 100}, QVector<PuntoCosta>(60, PuntoCosta{1, 1})));
        c.estropea(f);
        const CostasWvs costas(f.Bytes());
        const auto lineas = costas.Celda(36, -6);
        if (c.lineas >= 0) EXPECT_EQ(lineas.size(), c.lineas) << c.que;
        for (const auto& l : lineas) EXPECT_GE(l.size(), 2) << c.que;
    }
}

TEST(Costas, UnaCabeceraQueNoEsDeCostasNoDaNada) {
    FicheroCostas bueno(35, 37, -7, -5);
    bueno.Celda(36, -6, SegmentoCosta(false, {1, 1}, {{1, 1}}));
    const struct {
        const char* que;
        int byte, valor;
    } casos[] = {{"registro de 4 bytes", 3, 4}, {"divisor 0", 5, 0}, {"norte bajo el sur", 9, 0}};
    for (const auto& c : casos) {
        QByteArray d = bueno.Bytes();
        d[c.byte] = char(c.valor);
        const CostasWvs costas(d);
        EXPECT_FALSE(costas.valido()) << c.que;
        EXPECT_TRUE(costas.Celda(36, -6).isEmpty()) << c.que;
    }
    EXPECT_FALSE(CostasWvs(QByteArray(100, '\0')).valido());
}

// The points of the installed file lie in their own cell, but for the
// ends of lines that reach a little into the next one; and the shore of
// the Strait of Gibraltar is there.
TEST(Costas, ElFicheroInstaladoTieneCadaPuntoEnSuCelda) {
    QFile f(QStringLiteral(BV_COSTAS_WVS));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << BV_COSTAS_WVS;
    const CostasWvs costas(f.readAll());
    ASSERT_TRUE(costas.valido());
    qint64 puntos = 0, fuera = 0, lejos = 0;
    for (int lat = -90; lat < 90; ++lat)
        for (int lon = -180; lon < 180; ++lon)
            for (const LineaCosta& l : costas.Celda(lat, lon))
                for (const QPointF& q : l) {
                    ++puntos;
                    const double margen = std::max({lon * 3600.0 - q.x(), q.x() - (lon + 1) * 3600.0,
                                                    lat * 3600.0 - q.y(), q.y() - (lat + 1) * 3600.0});
                    if (margen > 1) ++fuera;
                    if (margen > 3600) ++lejos;
                }
    EXPECT_GT(puntos, 500000);
    EXPECT_LT(fuera * 50, puntos);
    EXPECT_EQ(lejos, 0);
    EXPECT_FALSE(costas.Celda(36, -6).isEmpty());
    EXPECT_TRUE(costas.Celda(40, -4).isEmpty());  // Madrid, inland
}
