// The stations window on a directory of 20,000 stations over a logbook of
// 250,000 QSOs: the whole directory found by a query with every box empty,
// then 100 cards stepped through with F8, each with its card, country row,
// both statistics grids and QSO list. Target: under 30 ms per card. The
// figure of the query is printed once (it counts the QSOs of every country in
// one pass); the cards are timed by the benchmark.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <cstdio>
#include <memory>

#include "Compartidos.h"
#include "SqliteDirecto.h"
#include "LibroPrueba.h"
#include "countries/Paises.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "qso/nucleo/RegistroQso.h"
#include "stations/Estaciones.h"
#include "stationswindow/FEstaciones.h"

namespace {

using namespace bv;

const int kEstaciones = bench::Tamano(20000, 100);
const int kQsos = bench::Tamano(250000, 1000);
const int kFichas = bench::Tamano(100, 1);

using bench::Ejecuta;
using bench::Paso;

// Station n's callsign, from several countries.
QByteArray Indicativo(int n) {
    static const char* const prefijos[] = {"EA4", "F5", "DL1", "G4", "I2", "ON4", "PA3", "OE1"};
    return QByteArray(prefijos[n % 8]) + QByteArray::number(n, 36).toUpper();
}

struct DatosEstaciones {
    test::LibroPrueba libro;
    std::unique_ptr<estaciones::RegistroEstacion> registro;
    std::unique_ptr<db::Recordset> bandas;
    std::unique_ptr<estaciones::FEstaciones> ventana;
    ui::BoxScript guion;
    float lon = 700000.0f, lat = 700000.0f;

    void Tecla(Qt::Key k) {
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : ventana.get(), k);
    }

    DatosEstaciones() {
        if (!libro.listo()) {
            std::fprintf(stderr, "no se encuentran las plantillas\n");
            std::exit(1);
        }
        // The country key of each prefix, as the save would store it.
        QByteArray claves[8];
        for (int p = 0; p < 8; ++p) {
            libro.paises.BuscaPaisIndicativo(QString::fromLatin1(Indicativo(p)));
            if (libro.paises.TablaDxcc()) claves[p] = libro.paises.TablaDxcc()->Dxcc.toUtf8();
        }

        sqlite3* e = libro.estaciones->handle();
        Ejecuta(e, "BEGIN");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(
            e,
            "INSERT INTO Estaciones (Indicativo, Operador, QraLocator, Poblacion, Codigo_Postal, "
            "Pais, Provincia, NoEnviarQslActivacion) VALUES (?, 'OPERADOR', 'JN11CJ', 'MUNICIPIO', "
            "'28001-POBLACION', 'PAIS', 'MADRID', 0)",
            -1, &st, nullptr);
        for (int n = 0; n < kEstaciones; ++n) {
            const QByteArray i = Indicativo(n);
            sqlite3_bind_text(st, 1, i.constData(), int(i.size()), SQLITE_TRANSIENT);
            Paso(e, st);
        }
        sqlite3_finalize(st);
        Ejecuta(e, "COMMIT");

        sqlite3* h = libro.libro->handle();
        Ejecuta(h, "BEGIN");
        sqlite3_prepare_v2(
            h,
            "INSERT INTO LibroRidedir (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, Modo, "
            "QsoVia, RsEnviado, RsRecibido, IndicativoPropio, QraLocatorRecibido, Dxcc, "
            "FechaReciboQsl) VALUES (?, '2020-01-01T00:00:00', '12:00', ?, ?, ?, 'N', '59', '59', "
            "'EA4ZZZ', 'JN11CJ', ?, ?)",
            -1, &st, nullptr);
        static const char* const bandasQso[] = {"7", "14", "21", "28"};
        static const char* const modos[] = {"SSB", "CW", "RTTY"};
        for (int q = 1; q <= kQsos; ++q) {
            const int n = q % kEstaciones;
            const QByteArray i = Indicativo(n);
            sqlite3_bind_int(st, 1, q);
            sqlite3_bind_text(st, 2, i.constData(), int(i.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 3, bandasQso[q % 4], -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 4, modos[q % 3], -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 5, claves[n % 8].constData(), int(claves[n % 8].size()), SQLITE_TRANSIENT);
            if (q % 5 == 0)
                sqlite3_bind_text(st, 6, "2020-02-01T00:00:00", -1, SQLITE_STATIC);
            else
                sqlite3_bind_null(st, 6);
            Paso(h, st);
        }
        sqlite3_finalize(st);
        Ejecuta(h, "COMMIT");

        registro = std::make_unique<estaciones::RegistroEstacion>(libro.estaciones);
        bandas =
            libro.libro->openRecordset(QStringLiteral("Select * From Banda"), db::RecordsetType::Dynaset);
        if (!bandas->eof()) bandas->edit();
        estaciones::ContextoEstaciones c;
        c.Libro = libro.libro;
        c.Estaciones = libro.estaciones;
        c.Paises = &libro.paises;
        c.TablaEstaciones = registro.get();
        c.DefinicionLibro = libro.libro->tableDef(QStringLiteral("LibroRidedir"));
        c.DefinicionEstaciones = libro.estaciones->tableDef(QStringLiteral("Estaciones"));
        c.TablaBandas = bandas.get();
        c.NombreLibroPrincipal = QStringLiteral("EA4ZZZ");
        c.LongitudPropia = &lon;
        c.LatitudPropia = &lat;

        ventana = std::make_unique<estaciones::FEstaciones>(std::move(c));
        ventana->show();
        QApplication::setActiveWindow(ventana.get());
        if (!QTest::qWaitForWindowActive(ventana.get())) std::exit(1);
        QElapsedTimer reloj;
        reloj.start();
        Tecla(Qt::Key_F2);
        Tecla(Qt::Key_F12);
        if (ventana->NumeroFichas() != kEstaciones) {
            std::fprintf(stderr, "la consulta no encuentra el directorio entero\n");
            std::exit(1);
        }
        std::printf("directorio entero (%d estaciones) encontrado y primera ficha mostrada en %lld ms\n",
                    kEstaciones, static_cast<long long>(reloj.elapsed()));
    }
};

DatosEstaciones& LosDatos() {
    return bv::bench::Compartido<DatosEstaciones>();
}

// F8: the next card with its country, grids and QSO list.
void SiguienteFicha(benchmark::State& state) {
    DatosEstaciones& d = LosDatos();
    for (auto _ : state) d.Tecla(Qt::Key_F8);
    if (d.ventana->NumeroQsosEstacion() == 0 || d.ventana->Prefijo->text().isEmpty())
        state.SkipWithError("la ficha no muestra sus QSO o su país");
}
BENCHMARK(SiguienteFicha)->Unit(benchmark::kMillisecond)->Iterations(kFichas);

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
