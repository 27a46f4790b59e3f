// REPARAR on a logbook of 250,000 QSOs whose list of tables (pages 2 to 13)
// is noise: the rows taken back page by page into a new file made from the
// template, against a plain copy of the same file. Target: the salvage in at
// most a few times the copy (the file is read once, each row written once).

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

#include "Compartidos.h"
#include "LibroPrueba.h"
#include "Principal.h"
#include "SqliteDirecto.h"
#include "platform/db/Database.h"
#include "platform/db/Salvage.h"
#include "schema/Plantillas.h"
#include "support/Damage.h"

namespace {

using namespace bv;

const int kQsos = bench::Tamano(250000, 300);

struct DatosReparacion {
    test::LibroPrueba libro;
    QTemporaryDir carpeta;
    QString sano, danado, copia, nueva;

    DatosReparacion() {
        if (!libro.listo() || !carpeta.isValid()) {
            std::fprintf(stderr, "no se encuentran las plantillas\n");
            std::exit(1);
        }
        bench::LlenaLibroRidedir(libro.libro->handle(), kQsos);
        sano = carpeta.filePath(QStringLiteral("LibroDeEA4ZZ.Mdb"));
        db::copyDatabase(libro.rutaLibro, sano);
        danado = carpeta.filePath(QStringLiteral("Vortana.Mdb"));
        db::copyDatabase(libro.rutaLibro, danado);
        QVector<int> lista;
        for (int p = 2; p <= 13; ++p) lista << p;
        test::noisePages(danado, lista);
        copia = carpeta.filePath(QStringLiteral("Copia.Mdb"));
        nueva = carpeta.filePath(QStringLiteral("Novale.mdb"));
        std::printf("libro de %d QSO: %lld MB\n", kQsos,
                    static_cast<long long>(QFileInfo(danado).size() >> 20));
    }
};

DatosReparacion& LosDatos() {
    return bench::Compartido<DatosReparacion>();
}

// The plain copy of the damaged file, the measure of its size on this disk.
void BM_CopiaDelFichero(benchmark::State& state) {
    auto& d = LosDatos();
    for (auto _ : state) {
        QFile::remove(d.copia);
        if (!QFile::copy(d.danado, d.copia)) state.SkipWithError("no se copia el fichero");
    }
}
BENCHMARK(BM_CopiaDelFichero)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every QSO of `origen` taken back into the new file of the template.
void Recupera(benchmark::State& state, const QString& origen, bool paginas) {
    auto& d = LosDatos();
    qint64 qsos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(d.nueva);
        schema::CreaDesdePlantilla(d.danado, d.nueva);
        auto nueva = db::Database::open(d.nueva);
        state.ResumeTiming();
        const db::SalvageReport informe = db::salvageRows(origen, *nueva);
        state.PauseTiming();
        qsos = nueva->scalar(QStringLiteral("SELECT count(*) FROM LibroRidedir")).toLongLong();
        if (informe.pagesRead != paginas || qsos < kQsos * 95 / 100) state.SkipWithError("faltan QSO");
        nueva->close();
        state.ResumeTiming();
    }
    state.counters["qsos"] = double(qsos);
}
// With its list of tables lost: page by page.
void BM_RecuperaSinListaDeTablas(benchmark::State& state) {
    Recupera(state, LosDatos().danado, true);
}
BENCHMARK(BM_RecuperaSinListaDeTablas)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same logbook sound, read through the engine: what writing the rows costs.
void BM_RecuperaConLaListaSana(benchmark::State& state) {
    Recupera(state, LosDatos().sano, false);
}
BENCHMARK(BM_RecuperaConLaListaSana)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    return bench::Principal<>(argc, argv, [] { LosDatos(); });
}
