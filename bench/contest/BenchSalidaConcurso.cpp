// The outputs of a 10,000-QSO contest edition: the work tables filled for
// the whole log and the Cabrillo file written from them, as the Cabrillo run
// of a single list does after the recalculation. Target: 80 ms or less;
// beside it the baseline of the edition's rows read and written by SQLite and
// stdio alone.
//
// Where the time goes (perf over the ten outputs, load 7-15, before the
// fill in one statement): the fill is three fifths of it (the INSERT ...
// SELECT of each row's copied fields 30 %, the sorted read 12 %, the values
// worked out per row 7 %), the Cabrillo file a quarter; and each output
// waits for nine flushes, two commits of four (the journal twice, its
// folder, the file) and the file itself. The work tables live in the
// logbook, which is kept, so their commits are flushed. Emptying them in the
// fill's own commit (five flushes instead of nine) was measured slower: a
// page freed and used again in one transaction must be read and journalled
// first, some 1,000 more writes an output (14,400 writes to the files
// against 4,600 over ten outputs), where a flush costs well under a
// millisecond on this disk (whole process 0.92-1.24 of the current form's
// CPU, median 1.05, load 18-26). Tried and not kept either: the rows kept
// and inserted by one INSERT ... SELECT with the set values through a
// function of the connection (73-81 ms of CPU against 66-69 ms row by row),
// and one INSERT ... SELECT with line, page and running subtotal as window
// functions over the wide rows (97-105 ms in the sqlite3 program, where the
// same rows only copied in order, no rule applied, take 39-41 ms: the sort
// of rows some 60 fields wide).
//
// The fill now writes a plainly typed set in one INSERT ... SELECT whose
// window (row number, running subtotal, a tie with the row before) runs
// over a narrow sort of the set, the rows read back by rowid in that order
// (SoloRelleno; SoloRellenoFilaAFila is the row loop on the same rows). It
// is 0.9 of the row loop: thread CPU per fill, quartiles of 30 alternated
// pairs, 57/64/67 ms against 63/68/79 (load 15) and 59/86/98 against
// 72/97/107 (load 16); the whole output 0.91 of the row loop's (whole
// process, median of 10 pairs, 0.78-1.05, load 11-14). What the statement
// still costs is SQLite's own work per row, counted in virtual machine steps
// on these 10,000 rows: 2.72 million, where the plain ordered copy of the
// same rows takes 1.49 million and the same copy by rowid after a narrow
// sort 1.01 million; the window adds 0.46 million, the values worked out
// (serials, exchange, duplicates, constants) 0.59, the check that each row
// is one SQL gives as the loop does 0.51, the check for ties 0.15. So the
// floor of this work as it is laid out is some 40 ms of fill (the plain
// copy), 25 ms of file and the flushes: 80 ms leaves nothing for the rules
// the fill applies, and is not met (see README).

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QFile>
#include <cstdio>

#include "Compartidos.h"
#include "Referencia.h"
#include "contest/salida/FicheroCabrillo.h"
#include "contest/salida/ListadosConcurso.h"
#include "countries/Paises.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "schema/Plantillas.h"
#include "support/TempFolder.h"

namespace {

using namespace bv;

const int kQsos = bench::Tamano(10000, 100);

struct Datos {
    test::TempFolder carpeta{true};
    ui::BoxScript guion;
    std::shared_ptr<db::Database> libro;
    paises::EstadoPaises paises;
    concursos::SalidaConcurso s;

    Datos() {
        if (!schema::InstalaBasesDistribuidas().isEmpty()) {
            std::fprintf(stderr, "no se encuentran las plantillas\n");
            std::exit(1);
        }
        libro = db::Database::open(carpeta.file(QStringLiteral("Vortana.Mdb")));
        paises.AbreBasePaises(carpeta.file(QStringLiteral("Terbalo.Mdb")));
        sqlite3* h = libro->handle();
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(
            h,
            "INSERT INTO LibroRidedir (NumeroQso, Base, FechaQso, HoraQso, Indicativo, Banda, Modo, "
            "RsEnviado, RsRecibido, NumeralEnviado, NumeralRecibido, Concurso, Edicion, "
            "PuntosRecibidos, Multiplicador, Dxcc, Frecuencia) VALUES (?, 'FIJA', "
            "'2026-03-01T00:00:00', '12:34', ?, ?, 'CW', '599', '599', ?, ?, 'ARRL-DX-CW', '2026', "
            "3, ?, 'K', '14025')",
            -1, &st, nullptr);
        const char* const bandas[] = {"7", "14", "21", "28"};
        for (int q = 1; q <= kQsos; ++q) {
            const QByteArray indicativo = "K" + QByteArray::number(q % 10) + "A" + QByteArray::number(q);
            sqlite3_bind_int(st, 1, q);
            sqlite3_bind_text(st, 2, indicativo.constData(), int(indicativo.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 3, bandas[q % 4], -1, SQLITE_STATIC);
            sqlite3_bind_int(st, 4, q);
            sqlite3_bind_int(st, 5, q % 900 + 1);
            sqlite3_bind_int(st, 6, q % 7 == 0 ? 1 : 0);
            if (sqlite3_step(st) != SQLITE_DONE) {
                std::fprintf(stderr, "insert: %s\n", sqlite3_errmsg(h));
                std::exit(1);
            }
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        db::Database::open(carpeta.file(QStringLiteral("Concurso.Mdb")))
            ->execute(
                QStringLiteral("INSERT INTO ResumenCabrillo (NumeroOrden, Concurso, Categoria, Banda, "
                               "Potencia, Modo, RstEnv, RstRec, NumeralEnv, NumeralRec, MiIndicativo, "
                               "SuIndicativo, MiRst, SuRst, MiNumero, SuNumero) VALUES (1, 'CABRILLO 3.0', "
                               "'SINGLE-OP', 'ALL', 'LOW', 'CW', 1, 1, 1, 1, 31, 56, 45, 70, 49, 74)"));
        s.Libro = libro;
        s.BaseLibro = libro->path();
        s.BaseConcursos = carpeta.file(QStringLiteral("Concurso.Mdb"));
        s.Paises = &paises;
        s.Carpeta = carpeta.path();
        s.Ajustes = QStringList(157, QString());
        s.Ajustes[0] = QStringLiteral("1");
        s.Ajustes[1] = QStringLiteral("ARRL-DX-CW");
        s.Ajustes[2] = QStringLiteral("2026");
        s.PuntuacionKm = QStringLiteral("NOKM");
        s.IndicativoEstacionBase = QStringLiteral("EA4ZZ");
        s.BandaListado = QStringLiteral("1");
    }
};

void CabrilloDeUnaEdicion(benchmark::State& state) {
    Datos d;
    qint64 bytes = 0;
    concursos::Relleno hecho = concursos::Relleno::FilaAFila;
    for (auto _ : state) {
        concursos::VaciaListadosResumen(*d.libro);
        d.s.TotalPaginas = 0;
        d.s.FicherosGenerados = {};
        concursos::RellenaListadosResumen(d.s, QStringLiteral("1"), false, true,
                                          concursos::Relleno::UnaSentencia, &hecho);
        concursos::EscribeFicheroCabrillo(d.s);
        state.PauseTiming();
        bytes = QFile(d.carpeta.file(QStringLiteral("EA4ZZ.LOG"))).size();
        state.ResumeTiming();
    }
    if (bytes < kQsos * 60) state.SkipWithError("el fichero no tiene todas las líneas");
    if (hecho != concursos::Relleno::UnaSentencia) state.SkipWithError("el relleno no fue de una sentencia");
}
BENCHMARK(CabrilloDeUnaEdicion)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(10, 1));

void SoloRelleno(benchmark::State& state) {
    Datos d;
    for (auto _ : state) {
        concursos::VaciaListadosResumen(*d.libro);
        d.s.TotalPaginas = 0;
        concursos::RellenaListadosResumen(d.s, QStringLiteral("1"), false, true);
    }
}
BENCHMARK(SoloRelleno)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(5, 1));

// The same fill kept to the row loop, beside the one statement above.
void SoloRellenoFilaAFila(benchmark::State& state) {
    Datos d;
    for (auto _ : state) {
        concursos::VaciaListadosResumen(*d.libro);
        d.s.TotalPaginas = 0;
        concursos::RellenaListadosResumen(d.s, QStringLiteral("1"), false, true,
                                          concursos::Relleno::FilaAFila);
    }
}
BENCHMARK(SoloRellenoFilaAFila)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(5, 1));

// Baseline: the edition's rows read and written as lines by SQLite and stdio.
void ReferenciaSqlite(benchmark::State& state) {
    Datos d;
    const QByteArray fichero = d.carpeta.file(QStringLiteral("referencia.log")).toLocal8Bit();
    long long filas = 0;
    for (auto _ : state)
        filas = bench::LeeYEscribeFilas(d.libro->handle(),
                                        "SELECT FechaQso, HoraQso, Indicativo, Banda, Modo, RsEnviado, RsRecibido, "
                                        "NumeralEnviado, NumeralRecibido, Frecuencia FROM LibroRidedir "
                                        "WHERE Concurso = 'ARRL-DX-CW' AND Edicion = '2026' ORDER BY FechaQso, HoraQso",
                                        fichero.constData());
    if (filas != kQsos) state.SkipWithError("la consulta no da la edición");
}
BENCHMARK(ReferenciaSqlite)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(10, 1));

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
