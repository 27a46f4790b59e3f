#pragma once

// What the benchmarks of one program share: their data, made when a benchmark
// first asks for it and released at the end of main while the application
// object still exists (windows, timers and database handles must not outlive
// it), and the size of that data.

#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace bv::bench {

namespace detalle {
inline std::vector<std::function<void()>>& Liberaciones() {
    static std::vector<std::function<void()>> liberaciones;
    return liberaciones;
}
}  // namespace detalle

// The one T of the program, built on the first call.
template <typename T>
T& Compartido() {
    static T* datos = [] {
        T* nuevo = new T;
        detalle::Liberaciones().push_back([nuevo] { delete nuevo; });
        return nuevo;
    }();
    return *datos;
}

// Declared in main right after the application object, so that it goes
// first: releases what Compartido() made, the last made first.
class LiberaCompartidos {
public:
    LiberaCompartidos() = default;
    LiberaCompartidos(const LiberaCompartidos&) = delete;
    LiberaCompartidos& operator=(const LiberaCompartidos&) = delete;
    ~LiberaCompartidos() {
        auto& liberaciones = detalle::Liberaciones();
        while (!liberaciones.empty()) {
            auto libera = std::move(liberaciones.back());
            liberaciones.pop_back();
            libera();
        }
    }
};

// A size of the data or a count of runs: `normal`, or `minimo` with
// BV_BENCH_MINIMO set, as the test run that starts every program once to see
// it end cleanly sets it (its timings mean nothing).
inline int Tamano(int normal, int minimo) {
    const char* v = std::getenv("BV_BENCH_MINIMO");
    return v && *v && *v != '0' ? minimo : normal;
}

}  // namespace bv::bench
