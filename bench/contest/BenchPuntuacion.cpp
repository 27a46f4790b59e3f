// The two scoring steps of one new contest line (multipliers, then points)
// against an edition of 10,000 saved QSOs, with band, day and mode
// multipliers on; once with the edition unchanged since the last line, and
// once right after a QSO was saved (the index reads the edition again).
// Target: 10 ms or less per line.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QRandomGenerator>

#include "Compartidos.h"
#include "EdicionPrueba.h"
#include "platform/db/Database.h"

namespace {

using namespace bv;

const int kQsos = bench::Tamano(10000, 100);

struct Edicion : puntuaciontest::EdicionPrueba {
    Edicion()
        : EdicionPrueba(QStringLiteral("PRUEBA"), {"CadaBanda", "CadaDia", "CadaModo", "CadaPais"}) {
        Ajuste(42) = QStringLiteral("SI");
        Ajuste(69) = QStringLiteral("1");
        Ajuste(70) = QStringLiteral("3");
        QRandomGenerator azar(10000);
        const char* bandas[] = {"1.8", "3.5", "7", "14", "21", "28"};
        const char* modos[] = {"CW", "SSB", "RTTY"};
        libro->beginTrans();
        for (int i = 0; i < kQsos; ++i) {
            puntuaciontest::FilaQso f;
            f.banda = QString::fromLatin1(bandas[azar.bounded(6)]);
            f.modo = QString::fromLatin1(modos[azar.bounded(3)]);
            f.fecha = QDate(2026, 3, 1 + azar.bounded(2));
            f.dxcc = QStringLiteral("DL");
            f.continente = QStringLiteral("EU");
            f.indicativo = QStringLiteral("DL%1XX").arg(i);
            if (i % 50 == 0) f.duplicado = QStringLiteral("D");
            Anade(f);
        }
        libro->commitTrans();
    }
};

puntuaciontest::EdicionPrueba& LaEdicion() {
    return bench::Compartido<Edicion>();
}

void Linea(puntuaciontest::EdicionPrueba& e) {
    concursos::LineaPuntuacion l;
    l.Indicativo = QStringLiteral("W1AW");
    l.Banda = QStringLiteral("10");
    l.Modo = QStringLiteral("CW");
    l.FechaQso = QStringLiteral("02-03-2026");
    l.RsRecibido = l.RsEnviado = QStringLiteral("599");
    l.Prefijo = QStringLiteral("K");
    l.Continente = QStringLiteral("NA");
    qso::ValoresQso v;
    e.p->GestionarMult(l, v);
    e.p->GestionarPuntos(l);
    benchmark::DoNotOptimize(l.Multiplicador);
}

void PasosDeUnaLinea(benchmark::State& estado) {
    auto& e = LaEdicion();
    Linea(e);
    for (auto _ : estado) Linea(e);
}
BENCHMARK(PasosDeUnaLinea)->Unit(benchmark::kMillisecond);

void PasosTrasGuardar(benchmark::State& estado) {
    auto& e = LaEdicion();
    for (auto _ : estado) {
        estado.PauseTiming();
        puntuaciontest::FilaQso f;
        f.banda = QStringLiteral("14");
        e.Anade(f);
        estado.ResumeTiming();
        Linea(e);
    }
}
BENCHMARK(PasosTrasGuardar)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(50, 1));

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bv::bench::LiberaCompartidos libera;
    benchmark::Initialize(&argc, argv);
    LaEdicion();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
