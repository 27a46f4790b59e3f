// A click in a receive box of 1 MB of text: the word under the caret taken
// and selected. Target: at most 1 ms a click.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QRandomGenerator>
#include <QTextCursor>
#include <QTextEdit>

#include "Compartidos.h"
#include "radio/paneles/PalabraDigital.h"

namespace {

struct Caja : QTextEdit {
    Caja() {
        QString texto;
        const QStringList palabras{"CQ", "DE", "EA4XYZ", "599", "RR73", "IN80DK", "PSE", "K", "JUAN", "TU"};
        QRandomGenerator azar(7);
        while (texto.size() < 1024 * 1024 / 2) {  // 1 MB of UTF-16
            texto += palabras[int(azar.bounded(palabras.size()))];
            texto += azar.bounded(12) == 0 ? QLatin1Char('\n') : QLatin1Char(' ');
        }
        setPlainText(texto);
    }
};

void TomaPalabra(benchmark::State& estado) {
    QTextEdit* caja = &bv::bench::Compartido<Caja>();
    const int n = caja->document()->characterCount() - 1;
    QRandomGenerator azar(11);
    for (auto _ : estado) {
        estado.PauseTiming();
        QTextCursor c = caja->textCursor();
        c.setPosition(int(azar.bounded(n)));
        caja->setTextCursor(c);
        estado.ResumeTiming();
        benchmark::DoNotOptimize(bv::radio::TomaPalabraRecibida(*caja));
    }
}
BENCHMARK(TomaPalabra)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bv::bench::LiberaCompartidos libera;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
