#pragma once

// The main of a benchmark program with windows: offscreen unless a platform
// is named, the application object, the shared data released before it, and
// `prepara` run once before the benchmarks, so that making the data is in no
// timing.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <functional>

#include "Compartidos.h"

namespace bv::bench {

inline int Principal(int argc, char** argv, const std::function<void()>& prepara) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    LiberaCompartidos libera;
    benchmark::Initialize(&argc, argv);
    prepara();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bv::bench
