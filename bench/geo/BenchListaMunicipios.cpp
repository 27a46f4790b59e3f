// The list window "Municipios" in town mode on a province of 5,000 towns
// (with positions, so every line gets its locator), among 20,000 rows of
// other provinces: from the window being shown until its list is filled and
// offered. Target: 150 ms or less.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <QSignalSpy>
#include <cstdio>
#include <memory>

#include "Compartidos.h"
#include "MunicipiosPrueba.h"
#include "geo/FListMun.h"
#include "geo/Localidades.h"
#include "geo/Municipios.h"
#include "platform/db/Database.h"
#include "support/TempFolder.h"

namespace {

using namespace bv;

// Measures how long the town list window takes from construction to a filled list. DatosLista
// builds a database with the wanted province and many rows of others, then sets its path for the
// geo code. Each iteration fills the shared EntregaLista request before creating the window, shows
// it and waits for listaCargada.
const int kPoblaciones = bench::Tamano(5000, 50);
const int kOtras = bench::Tamano(20000, 50);

struct DatosLista {
    test::TempFolder carpeta;
    QString ruta;

    DatosLista() {
        ruta = carpeta.file(QStringLiteral("Municip.mdb"));
        if (!test::CopiaPlantillaMunicipios(ruta)) {
            std::fprintf(stderr, "no se encuentra la plantilla Municip.mdb\n");
            std::exit(1);
        }
        auto base = db::Database::open(ruta);
        base->beginTrans();
        for (int n = 0; n < kPoblaciones; ++n)
            test::AnadePoblacion(*base, QStringLiteral("POBLACION %1").arg(n, 5, 10, QLatin1Char('0')),
                                 QStringLiteral("28"), QStringLiteral("40,%1").arg(n),
                                 QStringLiteral("-3,%1").arg(n));
        // Codes run from 29 to 52 (n = 23 gives 52, n = 24 gives 29 again), so none of these rows
        // falls in province 28.
        for (int n = 0; n < kOtras; ++n)
            test::AnadePoblacion(*base, QStringLiteral("OTRA %1").arg(n), QString::number(29 + n % 24),
                                 QStringLiteral("41,5"), QStringLiteral("2,5"));
        base->commitTrans();
        base->close();
        geo::EstableceRutaBaseMunicipios(ruta);
    }
};

void AbreListaDeUnaProvincia(benchmark::State& state) {
    bench::Compartido<DatosLista>();
    for (auto _ : state) {
        geo::EntregaLista() = {};
        geo::EntregaLista().ListaDeMunicipios = false;
        geo::EntregaLista().ProvinciaLista = QStringLiteral("MADRID");
        geo::FListMun lista;
        // The spy is attached before show(). wait() counts only signals that arrive while it runs,
        // so the load has to finish from the event loop, after show() returns.
        QSignalSpy cargada(&lista, &geo::FListMun::listaCargada);
        lista.show();
        // The exact count also catches towns of other provinces slipping into the list.
        if (!cargada.wait(10000) || lista.ListMun->count() != kPoblaciones) {
            state.SkipWithError("la lista no se ha llenado");
            break;
        }
        // Closing the window and handling its pending events stay out of the measured time.
        state.PauseTiming();
        lista.close();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(AbreListaDeUnaProvincia)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin when QApplication is constructed, so this must come first; a
    // value already set is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Declared after app, so it is destroyed before it.
    bv::bench::LiberaCompartidos libera;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
