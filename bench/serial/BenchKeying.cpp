// 60 s of CW at 60 words per minute (20 ms units) keyed on DTR of a
// pseudo-terminal by the keying thread, while the UI thread works in 15 ms
// stretches. Reports how far each recorded line change lies from its place
// in the schedule: median, 99th percentile and largest deviation, in µs.
// Targets: 1 ms at the 99th percentile, 3 ms at worst.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

#include "Compartidos.h"
#include "platform/serial/Keying.h"

namespace {

using namespace bv::serial;

// "PARIS " at one word: 50 units.
const QByteArray kParis = "1011101110100010111000101110100010100010101000"
                          "0000";

void Busy(qint64 ms) {
    const qint64 until = monotonicNs() + ms * 1000000;
    volatile double x = 1.0;
    while (monotonicNs() < until) x = std::sqrt(x + 1.0);
}

void BM_KeyingUnderLoad(benchmark::State& state) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(master);
    unlockpt(master);
    setDevice(1, QString::fromLocal8Bit(ptsname(master)));
    QByteArray elements;
    for (int i = 0, palabras = bv::bench::Tamano(60, 1); i < palabras; ++i) elements += kParis;
    const auto plan = plannedChanges(elements, 60);
    std::vector<double> deviations;
    for (auto _ : state) {
        SerialPort port;
        port.setPort(1);
        if (port.open() != NoError) {
            state.SkipWithError("the pseudo-terminal did not open");
            break;
        }
        port.dropLines();
        port.clearLineChanges();
        Keyer keyer;
        bool done = false;
        QObject::connect(&keyer, &Keyer::finished, &keyer, [&] { done = true; });
        keyer.start(&port, Line::Dtr, elements, 60);
        while (!done) {
            Busy(15);
            QCoreApplication::processEvents();
        }
        const auto made = port.lineChanges();
        if (made.size() != plan.size()) {
            state.SkipWithError("the line changes differ from the schedule");
            break;
        }
        for (int i = 0; i < plan.size(); ++i) {
            const qint64 expected = plan[i].ns - plan[0].ns;
            const qint64 actual = made[i].ns - made[0].ns;
            deviations.push_back(std::abs(double(actual - expected)) / 1000.0);
        }
        port.close();
    }
    ::close(master);
    if (deviations.empty()) return;
    std::sort(deviations.begin(), deviations.end());
    const double median = deviations[deviations.size() / 2];
    const double p99 = deviations[std::min(deviations.size() - 1, deviations.size() * 99 / 100)];
    const double worst = deviations.back();
    state.counters["median_us"] = median;
    state.counters["p99_us"] = p99;
    state.counters["max_us"] = worst;
    state.SetLabel(p99 <= 1000 && worst <= 3000 ? "targets met (p99 <= 1 ms, max <= 3 ms)"
                                                : "TARGETS MISSED (p99 <= 1 ms, max <= 3 ms)");
}

BENCHMARK(BM_KeyingUnderLoad)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
