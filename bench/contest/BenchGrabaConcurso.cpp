// F12 on a new line of a contest whose edition holds 10,000 QSOs of a
// 250,000-QSO logbook: the checks, the shared save, the page of the new QSO,
// the totals after the save and the next line opened. Scoring of the line is
// left out (manual points and multipliers). Nothing else writes the file
// between two saves, so the window takes each saved QSO into its edition and
// its totals alone. Target: under 20 ms per QSO.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <cstdio>

#include "Compartidos.h"
#include "LibroConcursoBench.h"
#include "contest/puntuacion/Concursos.h"
#include "contest/ventana/FLogConcurso.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "qso/nucleo/Satelites.h"
#include "schema/Plantillas.h"

namespace {

using namespace bv;

struct Datos : bench::LibroConcursoBench {
    Datos() {
        // Scoring is measured on its own (bench_puntuacion).
        concursos->execute(
            QStringLiteral("UPDATE Concursos SET GestionManualMult = 1, GestionManualPuntos = 1"));
        libro->execute(QStringLiteral("UPDATE Control SET UltimoQso = ?"), {bench::kQsosLibro});
        qso::CreaTablaModosPropagacion(*libro);
    }
};

Datos& LosDatos() {
    return bv::bench::Compartido<Datos>();
}

concursos::FLogConcurso* Activa() {
    return bench::AbreVentanaConcurso(LosDatos(), {
                                                      {0, "1"},
                                                      {1, "BENCH"},
                                                      {2, "2024"},
                                                      {5, "01-05-2024"},
                                                      {6, "00:00"},
                                                      {7, "02-05-2024"},
                                                      {8, "23:59"},
                                                      {9 + 4, "SI"},
                                                      {23 + 4, "SI"},
                                                      {35, "SI"},
                                                      {48, "IN80DO"},
                                                      {49, "QRP"},
                                                      {50, "SI"},
                                                  });
}

void GrabaQso(benchmark::State& state) {
    using C = concursos::ColumnaLinea;
    concursos::FLogConcurso* f = Activa();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (f->EstadoConcurso != QLatin1String("ALTA")) {
            state.SkipWithError("no hay línea nueva");
            break;
        }
        f->CajaActual(C::FechaQso)->setText(QStringLiteral("01-05-2024"));
        f->CajaActual(C::HoraQso)->setText(QStringLiteral("12:00"));
        f->CajaActual(C::Banda)->setText(QStringLiteral("14"));
        f->CajaActual(C::Modo)->setText(QStringLiteral("SSB"));
        f->CajaActual(C::Indicativo)->setText(QStringLiteral("EA3B%1").arg(++n));
        f->Option3D1(4)->setChecked(true);
        const qint32 antes = f->TotalQsosConcurso;
        state.ResumeTiming();
        f->AceptarClick();
        state.PauseTiming();
        if (f->TotalQsosConcurso != antes + 1) {
            const auto& cajas = LosDatos().guion.boxes();
            const std::string motivo = cajas.isEmpty()
                                           ? std::string("el QSO no se ha grabado")
                                           : "el QSO no se ha grabado: " + cajas.back().text.toStdString();
            state.SkipWithError(motivo.c_str());
            break;
        }
        state.ResumeTiming();
    }
    bench::CierraVentanaConcurso(f);
}
BENCHMARK(GrabaQso)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(100, 1));

// The totals read over the whole edition, as after a modify, a delete, F9,
// or a save when another program wrote the file meanwhile.
void TotalesTrasGrabar(benchmark::State& state) {
    concursos::FLogConcurso* f = Activa();
    for (auto _ : state) f->CalculaTotalesConcurso();
    bench::CierraVentanaConcurso(f);
}
BENCHMARK(TotalesTrasGrabar)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(50, 1));

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bv::bench::LiberaCompartidos libera;
    platform::Clock::setFixed(QDateTime(QDate(2024, 5, 1), QTime(12, 0)));
    benchmark::Initialize(&argc, argv);
    LosDatos();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
