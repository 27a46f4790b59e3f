// The logbook window on a logbook of 250,000 QSOs: opening it and listing
// the whole logbook (a query with every box empty), then paging. Targets:
// under 200 ms for the open with its first page, under 10 ms per page, and
// under 150 MB resident with the window open. The figures of the open and of
// the memory are printed once, beside a baseline (a Qt table window showing
// the count and first page SQLite reads); the pages are timed by the
// benchmarks.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTableWidget>
#include <QTest>
#include <cstdio>
#include <memory>

#include "Compartidos.h"
#include "LibroPrueba.h"
#include "SqliteDirecto.h"
#include "countries/Paises.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "qso/libro/FLibroG.h"
#include "qso/nucleo/Satelites.h"
#include "stations/Estaciones.h"

namespace {

using namespace bv;

const int kQsos = bv::bench::Tamano(250000, 100);

long RssKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& linea : f.readAll().split('\n'))
        if (linea.startsWith("VmRSS:")) return linea.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

struct DatosLibro {
    test::LibroPrueba libro;
    std::unique_ptr<estaciones::RegistroEstacion> registro;
    std::unique_ptr<db::Recordset> bandas;
    std::unique_ptr<qso::FLibroG> ventana;
    ui::BoxScript guion;
    float lon = 700000.0f, lat = 700000.0f;

    void Tecla(Qt::Key k) {
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : ventana.get(), k);
    }

    DatosLibro() {
        if (!libro.listo()) {
            std::fprintf(stderr, "no se encuentran las plantillas\n");
            std::exit(1);
        }
        bench::LlenaLibroRidedir(libro.libro->handle(), kQsos);
        const long rssAntes = RssKb();

        registro = std::make_unique<estaciones::RegistroEstacion>(libro.estaciones);
        bandas =
            libro.libro->openRecordset(QStringLiteral("Select * From Banda"), db::RecordsetType::Dynaset);
        if (!bandas->eof()) bandas->edit();
        qso::Selectores().IndiceBandaActual = 4;
        qso::Selectores().IndiceModoActual = 1;
        qso::ContextoLibro c;
        c.Grabacion = libro.contexto;
        c.Estaciones = registro.get();
        c.TablaBandas = bandas.get();
        c.BasePaises = libro.rutaPaises;
        c.BaseDiplomas = libro.rutaDiplomas;
        c.NombreLibroPrincipal = QStringLiteral("EA4ZZZ");
        c.LongitudPropia = &lon;
        c.LatitudPropia = &lat;

        // Bv40 resolves the own callsign when it starts: the countries index
        // is built before any window opens.
        {
            paises::EstadoPaises inicio;
            inicio.AbreBasePaises(libro.rutaPaises);
            inicio.BuscaPaisIndicativo(u"EA4ZZZ");
        }

        QElapsedTimer reloj;
        reloj.start();
        ventana = std::make_unique<qso::FLibroG>(std::move(c));
        ventana->show();
        QApplication::setActiveWindow(ventana.get());
        if (!QTest::qWaitForWindowActive(ventana.get())) std::exit(1);
        const qint64 apertura = reloj.elapsed();
        reloj.restart();
        Tecla(Qt::Key_F2);
        Tecla(Qt::Key_F12);
        const qint64 consulta = reloj.elapsed();
        if (qso::EntradaQso().TotalRegistrosLista != kQsos) {
            std::fprintf(stderr, "la consulta no lista el libro entero\n");
            std::exit(1);
        }
        std::printf(
            "ventana abierta en %lld ms; libro entero listado (primera página) en %lld ms; "
            "abrir y listar %lld ms\n",
            static_cast<long long>(apertura), static_cast<long long>(consulta),
            static_cast<long long>(apertura + consulta));
        std::printf("memoria residente: %ld MB con la ventana abierta (%ld MB antes de abrirla)\n",
                    RssKb() / 1024, rssAntes / 1024);
        std::printf("referencia (SQLite y Qt solos): %lld ms\n", static_cast<long long>(Referencia()));
    }

    // A connection of its own, the logbook counted and its first page put in
    // a table window that is shown: the least the open and list must do.
    qint64 Referencia() const {
        QElapsedTimer reloj;
        reloj.start();
        sqlite3* h = nullptr;
        sqlite3_open_v2(libro.rutaLibro.toLocal8Bit().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_stmt* cuenta = bench::Prepara(h, "SELECT count(*) FROM LibroRidedir");
        const int total = sqlite3_step(cuenta) == SQLITE_ROW ? sqlite3_column_int(cuenta, 0) : 0;
        sqlite3_finalize(cuenta);
        sqlite3_stmt* pagina = bench::Prepara(h, "SELECT * FROM LibroRidedir ORDER BY NumeroQso LIMIT 30");
        QTableWidget tabla(30, sqlite3_column_count(pagina));
        for (int fila = 0; sqlite3_step(pagina) == SQLITE_ROW; ++fila)
            for (int c = 0; c < tabla.columnCount(); ++c)
                tabla.setItem(fila, c, new QTableWidgetItem(QString::fromUtf8(
                                           reinterpret_cast<const char*>(sqlite3_column_text(pagina, c)))));
        sqlite3_finalize(pagina);
        tabla.setWindowTitle(QString::number(total));
        tabla.show();
        if (!QTest::qWaitForWindowExposed(&tabla)) std::exit(1);
        sqlite3_close(h);
        const qint64 ms = reloj.elapsed();
        tabla.close();
        // The pages are timed on the logbook window: it takes the keys again.
        QApplication::setActiveWindow(ventana.get());
        if (!QTest::qWaitForWindowActive(ventana.get())) std::exit(1);
        return ms;
    }
};

DatosLibro& LosDatos() {
    return bv::bench::Compartido<DatosLibro>();
}

// Page Down from the first page on, back to the first page when the end is reached.
void AvancePagina(benchmark::State& state) {
    DatosLibro& d = LosDatos();
    for (auto _ : state) {
        if (qso::EntradaQso().PosicionListaQsos + 8 > kQsos) {
            state.PauseTiming();
            d.Tecla(Qt::Key_Home);
            state.ResumeTiming();
        }
        d.Tecla(Qt::Key_PageDown);
    }
}
BENCHMARK(AvancePagina)->Unit(benchmark::kMillisecond);

// The End key from the first page: the last page drawn.
void TeclaFin(benchmark::State& state) {
    DatosLibro& d = LosDatos();
    for (auto _ : state) {
        state.PauseTiming();
        d.Tecla(Qt::Key_Home);
        state.ResumeTiming();
        d.Tecla(Qt::Key_End);
    }
    if (d.ventana->TextoCelda(qso::CeldaLista::NumeroQso, 0) != QString::number(kQsos - (kQsos - 1) % 8))
        state.SkipWithError("la última página no es la esperada");
}
BENCHMARK(TeclaFin)->Unit(benchmark::kMillisecond);

// Page Up from the last page.
void RetrocesoPagina(benchmark::State& state) {
    DatosLibro& d = LosDatos();
    d.Tecla(Qt::Key_End);
    for (auto _ : state) {
        if (qso::EntradaQso().PosicionListaQsos <= 8) {
            state.PauseTiming();
            d.Tecla(Qt::Key_End);
            state.ResumeTiming();
        }
        d.Tecla(Qt::Key_PageUp);
    }
}
BENCHMARK(RetrocesoPagina)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bv::bench::LiberaCompartidos libera;
    benchmark::Initialize(&argc, argv);
    LosDatos();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
