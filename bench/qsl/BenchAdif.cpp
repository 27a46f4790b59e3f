// The ADIF export of the logbook window on a 250,000-QSO logbook: the
// header, then every QSO through the record writer in one pass over the
// query, with the window asked before each row whether its events run (they
// do at most every 10 ms) and its progress shown. Target: at least 200,000
// QSOs a second; beside it the baseline of the same rows read and written by
// SQLite and stdio alone. The peak resident memory is printed after the
// runs: the rows are read as they are written, never held.
// The pass reads only the 36 fields the records take, straight from one
// statement a stretch of 4096 rows (Recordset::passTexts: a stored text is
// given as it is, a stored date checked on its bytes), and builds the
// records from the stored bytes straight into one buffer written 256 KiB at
// a time; the callsign's prefix is made in texts kept from row to row, and
// the window reads its clock every 16th row. Pinned to two cores, in three
// paired runs of six at load 5-18, it ran at 221k-399k QSOs/s (medians
// 257k, 344k and 291k), 1.29-2.30 of the baseline (medians 1.68, 1.59 and
// 1.52); the earlier tree beside it at 179k-263k (medians 193k, 223k and
// 208k), 0.98-1.28 of the baseline (medians 1.20, 1.11 and 1.17). The
// spread between runs of one build is the machine's (a virtual one shared
// with other work): within a run the repetitions differ by 7 %. What is
// left is SQLite's own: its step through the rows and the 36 values out of
// the statement, three fifths of the export (sqlite3_column_value alone an
// eighth, as calls); the file's writes in the kernel and the prefix are a
// twentieth each.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

#include "Compartidos.h"
#include "Indicativos.h"
#include "Principal.h"
#include "Referencia.h"
#include "SqliteDirecto.h"
#include "LibroPrueba.h"
#include "platform/db/Database.h"
#include "platform/ui/Aplicacion.h"
#include "platform/ui/MessageBox.h"
#include "qso/libro/ListadoLibro.h"

namespace {

using namespace bv;

// BV_BENCH_QSOS sets a smaller logbook, for a run under a profiler.
const int kQsos = qEnvironmentVariableIsSet("BV_BENCH_QSOS") ? qEnvironmentVariableIntValue("BV_BENCH_QSOS")
                                                              : bench::Tamano(250000, 100);

void Llena(test::LibroPrueba& libro) {
    sqlite3* h = libro.libro->handle();
    bench::Ejecuta(h, "BEGIN");
    sqlite3_stmt* st = bench::Prepara(
        h,
        "INSERT INTO LibroRidedir (NumeroQso, Base, FechaQso, HoraQso, Indicativo, Banda, Modo, "
        "RsEnviado, RsRecibido, QsoVia, Dxcc, Continente, Waz, Itu, Operador, Frecuencia, "
        "FechaReciboQsl, Notas) VALUES (?, 'FIJA', '2020-01-01T00:00:00', '12:00', ?, ?, ?, "
        "'59', '5914', 'N', ?, 'EU', '14', '37', 'PEPE', '14195', ?, ?)");
    const char* bandas[] = {"14", "7", "21", "28", "3.5"};
    const char* modos[] = {"SSB", "CW", "FT8"};
    for (int i = 1; i <= kQsos; ++i) {
        const int p = i % 10;
        const QByteArray indicativo = QByteArray(bench::kPrefijos[p]) + bench::Letras(i % 50000);
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_text(st, 2, indicativo.constData(), int(indicativo.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, bandas[i % 5], -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 4, modos[i % 3], -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 5, bench::kClaves[p], -1, SQLITE_STATIC);
        if (i % 4 == 0)
            sqlite3_bind_text(st, 6, "2020-02-01T00:00:00", -1, SQLITE_STATIC);
        else
            sqlite3_bind_null(st, 6);
        if (i % 7 == 0)
            sqlite3_bind_text(st, 7, "TNX QSO", -1, SQLITE_STATIC);
        else
            sqlite3_bind_null(st, 7);
        bench::Paso(h, st);
    }
    sqlite3_finalize(st);
    bench::Ejecuta(h, "COMMIT");
}

struct Datos {
    test::LibroPrueba libro;
    Datos() {
        if (!libro.listo()) {
            std::fprintf(stderr, "no se encuentran las plantillas\n");
            std::exit(1);
        }
        QElapsedTimer reloj;
        reloj.start();
        Llena(libro);
        std::printf("libro de %d QSOs en %lld ms\n", kQsos, static_cast<long long>(reloj.elapsed()));
    }
};

void ExportaAdifLibro(benchmark::State& state) {
    Datos& d = bench::Compartido<Datos>();
    qsl::DatosAdif datos;
    datos.IndicativoEstacionBase = QStringLiteral("EA4ZZZ");
    datos.BasePaises = d.libro.rutaPaises;
    datos.Indice = d.libro.paises.Indice();
    const qso::EstacionBaseAdif estacion{QStringLiteral("EA4ZZZ"),  QStringLiteral("PEPE"),
                                         QStringLiteral("CALLE 1"), QStringLiteral("28001"),
                                         QStringLiteral("MADRID"),  QStringLiteral("MADRID")};
    // The logbook window's own side of the run.
    qso::SeguimientoLibro ventana;
    int ultimo = 0;
    ventana.PanelListados = [&](int p) { ultimo = p; };
    qint64 qsos = 0;
    for (auto _ : state) {
        auto consulta = d.libro.libro->openRecordset(QStringLiteral("SELECT * FROM LibroRidedir"));
        ui::BoxScript guion;
        guion.answer(ui::Answer::Ok);
        const qint32 n = qso::ExportaAdifLibro(QFileInfo(d.libro.rutaLibro).absolutePath(), *consulta,
                                               estacion, datos, &ventana);
        if (n != kQsos || ultimo != 100) {
            state.SkipWithError("no se escribieron todos los QSOs");
            break;
        }
        qsos += n;
    }
    state.counters["QSOs/s"] = benchmark::Counter(double(qsos), benchmark::Counter::kIsRate);
}
BENCHMARK(ExportaAdifLibro)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(3, 1));

// Baseline: the same rows read and written as fields by SQLite and stdio alone.
void ReferenciaSqlite(benchmark::State& state) {
    Datos& d = bench::Compartido<Datos>();
    const QByteArray fichero = (QFileInfo(d.libro.rutaLibro).absolutePath() + QStringLiteral("/referencia.adi")).toLocal8Bit();
    qint64 qsos = 0;
    for (auto _ : state) qsos += bench::LeeYEscribeFilas(d.libro.libro->handle(), "SELECT * FROM LibroRidedir", fichero.constData());
    state.counters["QSOs/s"] = benchmark::Counter(double(qsos), benchmark::Counter::kIsRate);
}
BENCHMARK(ReferenciaSqlite)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(3, 1));

}  // namespace

int main(int argc, char** argv) {
    const int r = bv::bench::Principal<bv::ui::Aplicacion>(argc, argv);
    bv::bench::ImprimeMemoriaMaxima();
    return r;
}
