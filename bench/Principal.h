#pragma once

// The main of a benchmark program with windows: offscreen unless a platform
// is named, the application object (`Aplicacion`, a QApplication), the shared
// data released before it, and `prepara` (when given) run once before the
// benchmarks, so that making the data is in no timing.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <cstdio>
#include <functional>

#include "Compartidos.h"

namespace bv::bench {

template <typename Aplicacion = QApplication>
int Principal(int argc, char** argv, const std::function<void()>& prepara = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    Aplicacion app(argc, argv);
    LiberaCompartidos libera;
    benchmark::Initialize(&argc, argv);
    if (prepara) prepara();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The program's peak resident memory so far, printed.
inline void ImprimeMemoriaMaxima() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    std::printf("memoria residente máxima: %ld MB\n", uso.ru_maxrss / 1024);
}

}  // namespace bv::bench
