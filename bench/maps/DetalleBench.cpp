// One drag step of the detail map: the view scrolled by a few pixels, the
// station frame moved with it and the view painted again. Target: 5 ms or
// less a step.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "Principal.h"
#include "geo/Locator.h"
#include "geo/Mapas.h"
#include "maps/Detalle.h"
#include "support/TempFolder.h"

namespace {

using namespace bv;

struct DatosDetalle {
    test::TempFolder carpeta{true};
    std::unique_ptr<maps::Detalle> ventana;

    DatosDetalle() {
        const QString base = carpeta.file(QString::fromLatin1(geo::kBaseGeoMapas));
        if (!QFile::copy(QStringLiteral(BV_CARPETA_PLANTILLAS "/") + QString::fromLatin1(geo::kBaseGeoMapas), base)) {
            std::fprintf(stderr, "no se encuentra GeoMapas.Mdb\n");
            std::exit(1);
        }
        float lon = 0, lat = 0;
        geo::ConvierteLocatorEnCoordenadas(QStringLiteral("IN80MM"), lon, lat);
        ventana = std::make_unique<maps::Detalle>(
            maps::DetallePedido{QStringLiteral("IN80"), lon, lat, QStringLiteral("EA4XX"), base}, nullptr);
        ventana->show();
        if (!QTest::qWaitFor([this] { return ventana->Picture1->AnchoHoja() > 0; }, 10000)) {
            std::fprintf(stderr, "la hoja no se ha cargado\n");
            std::exit(1);
        }
    }
};

void PasoDeArrastre(benchmark::State& state) {
    auto& d = bench::Compartido<DatosDetalle>();
    maps::Detalle& v = *d.ventana;
    int paso = 0;
    for (auto _ : state) {
        // Back and forth, so that the view never rests on an edge.
        const int dx = (paso++ / 20) % 2 ? 6 : -6;
        v.DesplazaVista(dx, dx / 2);
        v.SituaMarcaEstacion(v.MarcaLongitud(), v.MarcaLatitud());
        v.Picture1->repaint();
    }
}
BENCHMARK(PasoDeArrastre)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bv::bench::Principal(argc, argv, [] { bv::bench::Compartido<DatosDetalle>(); });
}
