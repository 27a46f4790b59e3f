// Filling the QSL label listing table from 10,000 stored labels: the table
// emptied, the stored rows read in station order, laid out in sheet order
// (format 7, 11 x 3) and written, in one transaction. Target: at most 1 s.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "LibroEtiquetas.h"
#include "Principal.h"
#include "platform/db/Database.h"
#include "qsl/ListadoEtiquetas.h"
#include "schema/Plantillas.h"

namespace {

using namespace bv;

const int kEtiquetas = bench::Tamano(10000, 50);
std::shared_ptr<db::Database> libro;

void Prepara() {
    const QString ruta = bench::CopiaLibroEtiquetas();
    libro = db::Database::open(ruta);
    db::Transaction t(*libro);
    for (int i = 0; i < kEtiquetas; ++i)
        libro->executeRows(QStringLiteral("INSERT INTO DatosEtiquetasQsl (DatoQso, DatoFecha, DatoHora, DatoRst, "
                                          "DatoBanda, DatoModo, DatoConcurso, DatoNumeralEnviado) VALUES "
                                          "(?, '2024-05-01', '10:15', '59', '14.195', 'SSB', 'CQ WW', ?)"),
                           {QStringLiteral("EA%1ZZ").arg(i % 2000), i});
    t.commit();
    bench::detalle::Liberaciones().push_back([] { libro.reset(); });
}

void LlenaListado(benchmark::State& state) {
    qsizetype filas = 0;
    for (auto _ : state)
        filas = qsl::PreparaListadoEtiquetas(*libro, {11, 3, 2, 2, true, true}, {qsl::TipoEtiquetas::Qsl, false, "TNX"},
                                             qsl::ColumnaOrdenQsos(0));
    if (filas != kEtiquetas + 4) state.SkipWithError("no se escribieron todas las etiquetas");
    state.counters["etiquetas/s"] = benchmark::Counter(double(kEtiquetas), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(LlenaListado)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(3, 1));

}  // namespace

int main(int argc, char** argv) {
    return bench::Principal(argc, argv, Prepara);
}
