// Moving the label printing window's preview to the last page of 2,000
// stored QSL labels on the seeded 70 x 25 design with every row printed (61
// sheets of 33): the whole walk from the first label, the last page drawn
// and every row's page stamp written. Target: under 1 s.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>

#include "LibroEtiquetas.h"
#include "Principal.h"
#include "platform/db/Database.h"
#include "qsl/Imetiqsl.h"
#include "qsl/Paleta.h"
#include "schema/PasosEtiquetas.h"
#include "schema/Plantillas.h"

namespace {

using namespace bv;

const int kEtiquetas = bench::Tamano(2000, 40);
std::shared_ptr<db::Database> libro;
std::unique_ptr<qsl::Imetiqsl> ventana;

void Prepara() {
    const QString ruta = bench::CopiaLibroEtiquetas();
    // These steps work on the file by its path, before the shared connection is opened.
    for (auto crea : {schema::CreaTablaEtiquetasUsuario, schema::CreaTablaControlEtiquetas,
                      schema::CreaTablaPropiedadesEtiquetas})
        crea(ruta);
    qsl::CargaTamanosFuente();
    libro = db::Database::open(ruta);
    {
        // One transaction spares a commit per row, and its scope ends before the window is built
        // on the same database.
        db::Transaction t(*libro);
        // Callsigns repeat every 700 rows while the QSO number stays unique: QSOs 1, 701 and 1401
        // are all EA0ZZ.
        for (int i = 0; i < kEtiquetas; ++i)
            libro->executeRows(QStringLiteral("INSERT INTO DatosEtiquetasQsl (DatoQso, DatoNumQso, DatoFecha, DatoHora, "
                                              "DatoRst, DatoBanda, DatoModo, EstacionBase) VALUES "
                                              "(?, ?, '2024-05-01', '10:15', '59', '14.195', 'SSB', 'EA4ZZ')"),
                               {QStringLiteral("EA%1ZZ").arg(i % 700), i + 1});
        t.commit();
    }
    ventana = std::make_unique<qsl::Imetiqsl>(libro, qsl::TipoEtiquetas::Qsl);
    ventana->show();
    QTest::mouseClick(ventana->Picture1, Qt::LeftButton);
    // Set before Imprimir is clicked. All of this is done once here, so the timed loop holds
    // nothing but the click on UltimaPagina.
    ventana->UltimaFila->setText(QStringLiteral("SI"));
    ventana->Imprimir->click();
    // Both globals are emptied through the release list instead of at static destruction, because
    // a widget must go before the application object does. The window goes before the database it
    // was given.
    bench::detalle::Liberaciones().push_back([] {
        ventana.reset();
        libro.reset();
    });
}

void UltimaPagina(benchmark::State& state) {
    for (auto _ : state) ventana->UltimaPagina->click();
    // Rounds up to whole sheets of 33: (2000 + 32) / 33 = 61, and the short run's 40 labels give
    // 2.
    const int esperadas = (kEtiquetas + 32) / 33;
    if (ventana->NumPagina->text().toInt() != esperadas || ventana->TotalPaginas->text().toInt() != esperadas)
        state.SkipWithError("la vista no llegó a la última página");
    // The last page holds what the full ones leave: 2000 - 60 * 33 = 20 rows, or 7 of 40. An exact
    // multiple would give 33, not 0.
    if (libro->scalar(QStringLiteral("SELECT COUNT(*) FROM DatosEtiquetasQsl WHERE Pagina = ?"), {esperadas})
            .toInt() != kEtiquetas - (esperadas - 1) * 33)
        state.SkipWithError("las filas de la última página no llevan su número");
    // The count is that of one iteration; the flag multiplies it by the iterations before dividing
    // by the time.
    state.counters["etiquetas/s"] =
        benchmark::Counter(double(kEtiquetas), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(UltimaPagina)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(5, 1));

}  // namespace

int main(int argc, char** argv) {
    // Prepara is handed over, not called here, because it builds a widget and main has made no
    // application object yet.
    return bench::Principal(argc, argv, Prepara);
}
