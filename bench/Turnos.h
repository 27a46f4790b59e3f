#pragma once

// A speed target read against its floor in the same run: the measured path
// and its floor (and any side timed beside them) run in turns inside one
// process, the order rotated each round, so that every side sees the same
// spells of a shared machine. A host whose speed swings 2 times within
// seconds moves both sides of a round together; separate runs minutes apart
// spread ten times more. Each side's run starts from the same clean state,
// which its function sets up before it starts its clock.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Compartidos.h"

namespace bv::bench {

// What `f` takes, in milliseconds.
inline double Milisegundos(const std::function<void()>& f) {
    QElapsedTimer reloj;
    reloj.start();
    f();
    return double(reloj.nsecsElapsed()) / 1e6;
}

// The value below which the fraction `q` of `v` lies (nearest rank).
inline double Cuantil(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(q * double(v.size())));
    return v[i];
}

inline double Mediana(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The machine's load of the last minute, as /proc/loadavg gives it.
inline QByteArray CargaMedia() {
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readLine().split(' ').value(0) : QByteArray("?");
}

// Each iteration of `state` one run of `mide` (as Turnos::Lado takes it),
// its milliseconds the iteration's time (UseManualTime); a failed run stops
// the benchmark with `error`.
inline void PorIteracion(benchmark::State& state, const std::function<double()>& mide, const char* error) {
    for (auto _ : state) {
        const double ms = mide();
        if (ms < 0) {
            state.SkipWithError(error);
            break;
        }
        state.SetIterationTime(ms / 1000);
    }
}

class Turnos {
public:
    // `mide` runs its side once from its clean state and returns the
    // milliseconds of the part that counts (what sets the state up is not
    // timed). `vueltas` rounds, each running every side once.
    Turnos(std::string titulo, int vueltas) : titulo_(std::move(titulo)), vueltas_(vueltas) {}

    int Lado(std::string nombre, std::function<double()> mide) {
        lados_.push_back({std::move(nombre), std::move(mide), {}});
        return int(lados_.size()) - 1;
    }

    // The rounds; false when a side stopped them (its function returned a
    // negative time: it failed and said why).
    bool Corre() {
        carga_ = CargaMedia();
        const int n = int(lados_.size());
        for (int r = 0; r < vueltas_; ++r)
            for (int k = 0; k < n; ++k) {
                Lado_& l = lados_[size_t((r + k) % n)];
                const double ms = l.mide();
                if (ms < 0) return false;
                l.tiempos.push_back(ms);
            }
        carga_ += '-' + CargaMedia();
        std::printf("\n%s: %d vueltas alternas (carga %s)\n", titulo_.c_str(), vueltas_, carga_.constData());
        for (const Lado_& l : lados_)
            std::printf("  %-40s %9.2f ms (%.2f-%.2f)\n", l.nombre.c_str(), Mediana(l.tiempos),
                        *std::min_element(l.tiempos.begin(), l.tiempos.end()),
                        *std::max_element(l.tiempos.begin(), l.tiempos.end()));
        return true;
    }

    double MedianaDe(int lado) const { return Mediana(lados_[size_t(lado)].tiempos); }

    // Side `medido` over side `suelo` round by round; the verdict on the
    // median of those ratios against `limite`, printed. That median.
    double Proporcion(int medido, int suelo, double limite) {
        std::vector<double> p;
        for (size_t r = 0; r < lados_[size_t(medido)].tiempos.size(); ++r) {
            const double s = lados_[size_t(suelo)].tiempos[r];
            p.push_back(s > 0 ? lados_[size_t(medido)].tiempos[r] / s : 0);
        }
        return Veredicto(medido, suelo, "proporción", p, limite, "");
    }

    // Side `medido` less side `suelo` round by round, in milliseconds; the
    // verdict on the median of those differences against `limite`. The
    // ratio is printed beside it. That median difference.
    double Diferencia(int medido, int suelo, double limite) {
        std::vector<double> d, p;
        for (size_t r = 0; r < lados_[size_t(medido)].tiempos.size(); ++r) {
            const double m = lados_[size_t(medido)].tiempos[r], s = lados_[size_t(suelo)].tiempos[r];
            d.push_back(m - s);
            p.push_back(s > 0 ? m / s : 0);
        }
        std::printf("  %s / %s: proporción %.2f (%.2f-%.2f)\n", lados_[size_t(medido)].nombre.c_str(),
                    lados_[size_t(suelo)].nombre.c_str(), Mediana(p), *std::min_element(p.begin(), p.end()),
                    *std::max_element(p.begin(), p.end()));
        return Veredicto(medido, suelo, "diferencia", d, limite, " ms");
    }

    // The median of side `lado` against an absolute `limite` in ms, where
    // the target has no floor.
    double Limite(int lado, double limite) {
        const Lado_& l = lados_[size_t(lado)];
        const double m = Mediana(l.tiempos);
        const bool juzga = Tamano(1, 0) == 1;
        std::printf("  %s: %.2f ms %s %.2f ms: %s\n", l.nombre.c_str(), m, m <= limite ? "≤" : ">", limite,
                    !juzga ? "no se juzga (datos mínimos)" : m <= limite ? "cumple" : "no cumple");
        return m;
    }

private:
    struct Lado_ {
        std::string nombre;
        std::function<double()> mide;
        std::vector<double> tiempos;
    };

    double Veredicto(int medido, int suelo, const char* que, const std::vector<double>& v, double limite,
                   const char* unidad) {
        const double m = Mediana(v);
        const bool cumple = m <= limite;
        // The run on the least data only sees that the program ends well.
        const bool juzga = Tamano(1, 0) == 1;
        // Three decimals, so that a figure just over the line does not read as on it. The
        // middle half of the rounds beside the range: the range is the busiest spell's.
        std::printf("  %s / %s: %s %.3f%s (%.2f-%.2f; mitad central %.2f-%.2f) %s %.2f%s: %s\n",
                    lados_[size_t(medido)].nombre.c_str(), lados_[size_t(suelo)].nombre.c_str(), que, m, unidad,
                    *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()), Cuantil(v, 0.25),
                    Cuantil(v, 0.75), cumple ? "≤" : ">", limite, unidad,
                    !juzga ? "no se juzga (datos mínimos)" : cumple ? "cumple" : "no cumple");
        return m;
    }

    std::string titulo_;
    int vueltas_;
    QByteArray carga_;
    std::vector<Lado_> lados_;
};

}  // namespace bv::bench
