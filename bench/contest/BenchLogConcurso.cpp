// The contest logging window on an edition of 10,000 QSOs in a logbook of
// 250,000: its load and first activation (the last page shown, the new line
// opened), a page move over the lines, the QSL way marked on every QSO of the
// edition, the clean-up on leaving and the earlier-QSO check of a line.
// Targets: under 200 ms for the activation, under 10 ms for a page move,
// under one second for the marking and for the clean-up, under 20
// microseconds for the check (the first check, which reads the edition, is
// measured apart).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPointer>
#include <cstdio>

#include "Compartidos.h"
#include "LibroConcursoBench.h"
#include "contest/puntuacion/Concursos.h"
#include "contest/linea/DuplicadoConcurso.h"
#include "contest/ventana/FLogConcurso.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "qso/entrada/CajasEntrada.h"
#include "qso/entrada/ListaQsos.h"
#include "schema/Plantillas.h"

namespace {

using namespace bv;

using bench::kQsosEdicion;

bench::LibroConcursoBench& LosDatos() {
    return bv::bench::Compartido<bench::LibroConcursoBench>();
}

concursos::FLogConcurso* Activa() {
    return bench::AbreVentanaConcurso(LosDatos(), {{0, "1"},
                                                   {1, "BENCH"},
                                                   {2, "2024"},
                                                   {9 + 4, "SI"},
                                                   {23 + 4, "SI"},
                                                   {35, "SI"},
                                                   {48, "IN80DO"},
                                                   {49, "QRP"},
                                                   {43, "NO"}});
}

void Cierra(concursos::FLogConcurso* f) {
    bench::CierraVentanaConcurso(f);
}

void PrimeraActivacion(benchmark::State& state) {
    for (auto _ : state) {
        concursos::FLogConcurso* f = Activa();
        state.PauseTiming();
        if (f->TotalQsosConcurso != kQsosEdicion) state.SkipWithError("la edición no se ha cargado entera");
        Cierra(f);
        state.ResumeTiming();
    }
}
BENCHMARK(PrimeraActivacion)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(10, 1));

void CambioDePagina(benchmark::State& state) {
    concursos::FLogConcurso* f = Activa();
    qint16 arriba = qso::kTeclaArriba;
    f->NavegaLineasQso(arriba);  // the new line abandoned: browsing the last QSO
    bool atras = true;
    for (auto _ : state) {
        qint16 tecla = atras ? qso::kTeclaRePag : qso::kTeclaAvPag;
        f->NavegaLineasQso(tecla);
        atras = !atras;
    }
    if (f->PosicionUltimaLinea <= 0) state.SkipWithError("no se ha movido");
    Cierra(f);
}
BENCHMARK(CambioDePagina)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(200, 1));

// The earlier-QSO check of a line: a station with an earlier QSO in the
// edition, and one without. Target: under 20 microseconds a check.
void CompruebaDuplicado(benchmark::State& state) {
    concursos::FLogConcurso* f = Activa();
    QLineEdit* caja = f->CajaActual(concursos::ColumnaLinea::Indicativo);
    caja->setText(state.range(0) ? QStringLiteral("EA1%1/P").arg(bench::kQsosLibro / kQsosEdicion * 77)
                                 : QStringLiteral("EA9NEW"));
    f->CajaActual(concursos::ColumnaLinea::HoraQso)->setText(QStringLiteral("12:30"));
    f->CajaActual(concursos::ColumnaLinea::FechaQso)->setText(QStringLiteral("01-05-2024"));
    qint32 numero = 0;
    for (auto _ : state) benchmark::DoNotOptimize(numero = f->CompruebaDuplicadoConcurso(caja));
    if ((numero != 0) != (state.range(0) != 0)) state.SkipWithError("resultado inesperado");
    Cierra(f);
}
BENCHMARK(CompruebaDuplicado)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The first check of a window reads the edition into the check's copy, and
// so does the first check after another program's commit to the logbook.
void PrimeraComprobacion(benchmark::State& state) {
    const concursos::ClaveDuplicado clave{"BENCH", "2024", false, QStringLiteral("EA11925"), {}, {}};
    std::size_t candidatos = 0;
    for (auto _ : state) {
        concursos::BuscadorDuplicados buscador(LosDatos().libro);
        candidatos = buscador.Candidatos(clave).size();
    }
    if (candidatos != 1) state.SkipWithError("resultado inesperado");
}
BENCHMARK(PrimeraComprobacion)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(20, 1));

void MarcaViaQsl(benchmark::State& state) {
    concursos::FLogConcurso* f = Activa();
    qint16 arriba = qso::kTeclaArriba;
    f->NavegaLineasQso(arriba);
    int elemento = 3;  // "B", then blank, in turn
    for (auto _ : state) {
        f->ListaViaEnvioQslClick(elemento);
        elemento = elemento == 3 ? 0 : 3;
    }
    const qint64 b =
        LosDatos()
            .libro->scalar(QStringLiteral("SELECT COUNT(*) FROM LibroRidedir WHERE PideQsl = 'B'"))
            .toLongLong();
    if (f->TotalQsosConcurso != kQsosEdicion || (b != 0 && b != kQsosEdicion))
        state.SkipWithError("marcado incompleto");
    Cierra(f);
}
BENCHMARK(MarcaViaQsl)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(10, 1));

void LimpiezaAlSalir(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        LosDatos().libro->execute(QStringLiteral(
            "UPDATE LibroRidedir SET NumeralEnviado = 0, LiteralRecibido = '-' WHERE Concurso = 'BENCH'"));
        concursos::FLogConcurso* f = Activa();
        QPointer<concursos::FLogConcurso> p(f);
        state.ResumeTiming();
        f->VolverClick();
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete p.data();
        if (LosDatos()
                .libro
                ->scalar(QStringLiteral("SELECT COUNT(*) FROM LibroRidedir WHERE Concurso = 'BENCH' "
                                        "AND (NumeralEnviado = 0 OR LiteralRecibido = '-')"))
                .toLongLong() != 0)
            state.SkipWithError("quedan ceros o guiones");
        state.ResumeTiming();
    }
}
BENCHMARK(LimpiezaAlSalir)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(5, 1));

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
