// The ADIF export of the logbook window on a 250,000-QSO logbook: the
// header, then every QSO through the record writer in one pass over the
// query, with the window's events let run before each row and its progress
// shown. Target: at least 200,000 QSOs a second. The peak resident memory is
// printed after the runs: the rows are read as they are written, never held.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

#include "Compartidos.h"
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

const char* const kPrefijos[] = {"EA4", "F5", "DL1", "G4", "I2", "W1", "JA1", "EA8", "VK2", "PY1"};
const char* const kClaves[] = {"EA", "F", "DL", "G", "I", "K", "JA", "EA8", "VK", "PY"};

QByteArray Letras(qint64 n) {
    QByteArray t;
    for (int i = 0; i < 4; ++i) {
        t.prepend(char('A' + int(n % 26)));
        n /= 26;
    }
    return t;
}

void Sql(sqlite3* h, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error);
        std::exit(1);
    }
}

void Llena(test::LibroPrueba& libro) {
    sqlite3* h = libro.libro->handle();
    Sql(h, "BEGIN");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(
        h,
        "INSERT INTO LibroRidedir (NumeroQso, Base, FechaQso, HoraQso, Indicativo, Banda, Modo, "
        "RsEnviado, RsRecibido, QsoVia, Dxcc, Continente, Waz, Itu, Operador, Frecuencia, "
        "FechaReciboQsl, Notas) VALUES (?, 'FIJA', '2020-01-01T00:00:00', '12:00', ?, ?, ?, "
        "'59', '5914', 'N', ?, 'EU', '14', '37', 'PEPE', '14195', ?, ?)",
        -1, &st, nullptr);
    const char* bandas[] = {"14", "7", "21", "28", "3.5"};
    const char* modos[] = {"SSB", "CW", "FT8"};
    for (int i = 1; i <= kQsos; ++i) {
        const int p = i % 10;
        const QByteArray indicativo = QByteArray(kPrefijos[p]) + Letras(i % 50000);
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_text(st, 2, indicativo.constData(), int(indicativo.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, bandas[i % 5], -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 4, modos[i % 3], -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 5, kClaves[p], -1, SQLITE_STATIC);
        if (i % 4 == 0)
            sqlite3_bind_text(st, 6, "2020-02-01T00:00:00", -1, SQLITE_STATIC);
        else
            sqlite3_bind_null(st, 6);
        if (i % 7 == 0)
            sqlite3_bind_text(st, 7, "TNX QSO", -1, SQLITE_STATIC);
        else
            sqlite3_bind_null(st, 7);
        if (sqlite3_step(st) != SQLITE_DONE) {
            std::fprintf(stderr, "insert: %s\n", sqlite3_errmsg(h));
            std::exit(1);
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    Sql(h, "COMMIT");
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

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    bv::ui::Aplicacion app(argc, argv);
    bv::bench::LiberaCompartidos libera;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    std::printf("memoria residente máxima: %ld MB\n", uso.ru_maxrss / 1024);
    return 0;
}
