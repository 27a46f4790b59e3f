// Resolving every callsign of MASTER.SCP to its country, on the shipped
// countries database: through the in-memory index (the target is a million
// callsigns per second on one core), through the country state (which also
// checks that the database has not changed), and the cost of building the
// index.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>

#include "Compartidos.h"
#include "countries/IndicePaises.h"
#include "countries/Paises.h"
#include "platform/db/Database.h"

namespace {

// Members are destroyed in reverse order, so base lets go of the database before carpeta deletes
// the folder that holds it.
struct Datos {
    QTemporaryDir carpeta;
    std::shared_ptr<bv::db::Database> base;
    QStringList indicativos;

    Datos() {
        const QString plantilla =
            QDir(QStringLiteral(BV_CARPETA_PLANTILLAS)).filePath(QStringLiteral("BvPXX02"));
        const QString ruta = carpeta.filePath(QStringLiteral("PaisesDeBENCH.Mdb"));
        if (!QFile::copy(plantilla, ruta)) {
            std::fprintf(stderr, "no se encuentra la plantilla %s\n", qPrintable(plantilla));
            std::exit(1);
        }
        // QFile::copy carries the template's permissions over, so a read-only template would leave
        // a copy that can't be written.
        QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
        base = bv::db::Database::open(ruta);
        QFile fichero(QStringLiteral(BV_MASTER_SCP));
        if (!fichero.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "no se encuentra %s\n", BV_MASTER_SCP);
            std::exit(1);
        }
        QTextStream lector(&fichero);
        while (!lector.atEnd()) {
            const QString linea = lector.readLine().trimmed();
            // Trimming comes first, so an indented # line is skipped too and a line of blanks
            // counts as empty.
            if (!linea.isEmpty() && !linea.startsWith(QLatin1Char('#'))) indicativos << linea;
        }
    }
};

Datos& LosDatos() {
    return bv::bench::Compartido<Datos>();
}

void ResuelveConElIndice(benchmark::State& state) {
    Datos& d = LosDatos();
    // Built outside the loop, so the timing covers the look-ups alone.
    const auto indice = bv::paises::IndicePaises::Construye(*d.base);
    qint64 encontrados = 0;
    for (auto _ : state) {
        for (const QString& c : d.indicativos) {
            const bv::paises::ResultadoPais r = indice->Resuelve(c);
            encontrados += r.encontrado();
            benchmark::DoNotOptimize(r);
        }
    }
    // Callsigns per pass times passes: 50,000 in 20 passes make 1,000,000, which kIsRate divides
    // by the measured time.
    const double n = double(d.indicativos.size()) * double(state.iterations());
    state.SetItemsProcessed(int64_t(n));
    state.counters["indicativos/s"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    // The sum runs over all passes, so dividing gives the hits of one: 120 over 3 passes are 40.
    state.counters["encontrados"] = double(encontrados) / double(state.iterations());
}
BENCHMARK(ResuelveConElIndice)->Unit(benchmark::kMillisecond);

void BuscaPaisIndicativoConElEstado(benchmark::State& state) {
    Datos& d = LosDatos();
    bv::paises::EstadoPaises estado;
    estado.AbreBasePaises(d.base);
    // Asked for once before the loop, so work done on that first call stays out of the timing.
    estado.Indice();
    for (auto _ : state) {
        for (const QString& c : d.indicativos) {
            // The answer is read from PaisEncontrado, so that field is what has to be kept from
            // the optimizer.
            estado.BuscaPaisIndicativo(c);
            benchmark::DoNotOptimize(estado.PaisEncontrado);
        }
    }
    const double n = double(d.indicativos.size()) * double(state.iterations());
    state.SetItemsProcessed(int64_t(n));
    state.counters["indicativos/s"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
}
BENCHMARK(BuscaPaisIndicativoConElEstado)->Unit(benchmark::kMillisecond);

void ConstruyeElIndice(benchmark::State& state) {
    Datos& d = LosDatos();
    // The result is a temporary, so each pass times its destruction as well as its construction.
    for (auto _ : state) benchmark::DoNotOptimize(bv::paises::IndicePaises::Construye(*d.base));
}
BENCHMARK(ConstruyeElIndice)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Declared after app, so it is destroyed first, while the application object still exists.
    bv::bench::LiberaCompartidos libera;
    benchmark::Initialize(&argc, argv);
    // Loads the data before the benchmarks run, so a missing file ends the program before any
    // result is printed.
    std::printf("%lld indicativos de MASTER.SCP\n", static_cast<long long>(LosDatos().indicativos.size()));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
