// 100,000 received cluster lines, spots and announcements mixed, each checked
// and filed into the capped lists of a QSO window (32,767 lines each). The
// target is at most 50 µs a line, with the memory flat once the lists are
// full: the resident size after 100,000 lines is printed beside the one at
// the cap.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <cstdio>

#include "Compartidos.h"
#include "comun/SpotsCluster.h"
#include "qso/entrada/ModoCluster.h"

namespace {

using namespace bv;

constexpr int kLineas = 100000;

QString Linea(int i) {
    if (i % 5 == 4) return QStringLiteral("To All de EA8AA: aviso %1").arg(i);
    QString l = QStringLiteral("DX de EA4ABC:").leftJustified(15, u' ');
    l += QStringLiteral("%1.%2").arg(14000 + i % 350).arg(i % 10).rightJustified(9, u' ') + u' ';
    l += QStringLiteral("EA%1AB").arg(i % 10).leftJustified(12, u' ') + QStringLiteral("  ");
    l += QStringLiteral("cq %1").arg(i).leftJustified(30, u' ') + QStringLiteral("1200Z");
    return l;
}

long ResidenteKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:")) return l.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

void Archiva(QListWidget& spots, QListWidget& anuncios, const QString& linea) {
    if (!comun::LineaClusterValida(linea)) return;
    qso::AnadeLineaConTope(comun::EsLineaSpot(linea) ? spots : anuncios, linea, qso::ClusterQso::TopeLista);
}

void BM_ArchivaLineasCluster(benchmark::State& state) {
    QStringList lineas;
    lineas.reserve(kLineas);
    for (int i = 0; i < kLineas; ++i) lineas << Linea(i);
    for (auto _ : state) {
        QListWidget spots, anuncios;
        long alTope = 0;
        for (int i = 0; i < kLineas; ++i) {
            Archiva(spots, anuncios, lineas[i]);
            if (i == 2 * qso::ClusterQso::TopeLista) alTope = ResidenteKb();
        }
        benchmark::DoNotOptimize(spots.count());
        state.PauseTiming();
        std::printf("resident at the cap %ld kB, after %d lines %ld kB; lists %d + %d\n", alTope, kLineas,
                    ResidenteKb(), spots.count(), anuncios.count());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLineas);
    state.counters["us_por_linea"] =
        benchmark::Counter(double(state.iterations() * kLineas), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::kIs1000);
}
BENCHMARK(BM_ArchivaLineasCluster)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(3, 1));

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
