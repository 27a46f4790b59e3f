// The paged QSO list over a logbook of 250,000 QSOs in QSO-number order:
// the End key (the last page drawn, its first QSO marked and its station,
// country and position shown) and the drawing of that page alone. The target
// is under 10 ms for drawing the last page. Opening the query (which the
// window does once) is left out of the timing.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QElapsedTimer>
#include <cstdio>
#include <memory>

#include "Compartidos.h"
#include "LibroPrueba.h"
#include "SqliteDirecto.h"
#include "VentanaEntradaPrueba.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "qso/entrada/ListaQsos.h"

namespace {

using namespace bv;

const int kQsosLista = bench::Tamano(250000, 100);
constexpr int kFilasLista = 8;

struct DatosLista {
    test::LibroPrueba libro;
    std::unique_ptr<estaciones::RegistroEstacion> registro;
    std::unique_ptr<test::VentanaEntradaPrueba> ventana;
    std::unique_ptr<db::Recordset> consulta;
    float lon = 0, lat = 0;

    DatosLista() {
        if (!libro.listo()) {
            std::fprintf(stderr, "no se encuentran las plantillas\n");
            std::exit(1);
        }
        QElapsedTimer reloj;
        reloj.start();
        bench::LlenaLibroRidedir(libro.libro->handle(), kQsosLista);

        registro = std::make_unique<estaciones::RegistroEstacion>(libro.estaciones);
        ventana = std::make_unique<test::VentanaEntradaPrueba>(QStringLiteral("FLibroG"), kFilasLista);
        qso::ContextoEntrada& c = ventana->Contexto();
        c.Paises = &libro.paises;
        c.Estaciones = registro.get();
        c.Libro = libro.libro;
        c.LongitudPropia = &lon;
        c.LatitudPropia = &lat;
        c.NombreLibroPrincipal = QStringLiteral("EA4ZZZ");
        c.FormularioActivo = QStringLiteral("FLibroG");
        QElapsedTimer apertura;
        apertura.start();
        consulta = libro.libro->openRecordset(QStringLiteral("SELECT * FROM LibroRidedir ORDER BY NumeroQso"),
                                              db::RecordsetType::Dynaset);
        c.ConsultaQsos = consulta.get();
        qso::EstadoEntradaQso& e = qso::EntradaQso();
        e.FilasListaQsos = kFilasLista;
        qso::Qso().ZonaEntrada = QStringLiteral("CONTACTOS");
        qso::IniciaListaQsos(*ventana);
        std::printf("libro de %d QSOs en %lld ms; consulta abierta y primera página en %lld ms\n", kQsosLista,
                    static_cast<long long>(reloj.elapsed()), static_cast<long long>(apertura.elapsed()));
    }
};

DatosLista& LosDatosLista() {
    return bench::Compartido<DatosLista>();
}

// The End key as the operator presses it, from the first page.
void TeclaFinDeLaLista(benchmark::State& state) {
    DatosLista& d = LosDatosLista();
    ui::BoxScript guion;
    for (auto _ : state) {
        state.PauseTiming();
        qint16 inicio = qso::kTeclaInicio;
        qso::NavegaListaQsos(inicio, *d.ventana);
        state.ResumeTiming();
        qint16 fin = qso::kTeclaFin;
        qso::NavegaListaQsos(fin, *d.ventana);
    }
    const qint32 primero = ((kQsosLista + kFilasLista - 1) / kFilasLista - 1) * kFilasLista;
    if (d.ventana->TextoCelda(qso::CeldaLista::NumeroQso, 0) != QString::number(primero + 1))
        state.SkipWithError("la última página no es la esperada");
}
BENCHMARK(TeclaFinDeLaLista)->Unit(benchmark::kMillisecond);

// Only the drawing of the last page: the list cleared and its rows drawn.
void DibujaUltimaPagina(benchmark::State& state) {
    DatosLista& d = LosDatosLista();
    qso::EstadoEntradaQso& e = qso::EntradaQso();
    const qint32 primero = ((kQsosLista + kFilasLista - 1) / kFilasLista - 1) * kFilasLista;
    for (auto _ : state) {
        state.PauseTiming();
        d.consulta->moveFirst();
        d.consulta->move(primero);
        e.TotalRegistrosLista = kQsosLista;
        e.PosicionListaQsos = primero;
        state.ResumeTiming();
        qso::LimpiaListaQsos(*d.ventana);
        qso::PaginaSiguienteQsos(*d.ventana);
    }
    if (d.ventana->TextoCelda(qso::CeldaLista::NumeroQso, 0) != QString::number(primero + 1))
        state.SkipWithError("la última página no es la esperada");
}
BENCHMARK(DibujaUltimaPagina)->Unit(benchmark::kMillisecond);

}  // namespace
