// Decoding speed of the four receive channels, against the target of 50
// times real time on one core: 60 s of two BPSK and two RTTY signals in
// white noise, worked in the 20 ms blocks the modem takes from the device.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <cmath>
#include <random>
#include <vector>

#include "platform/modem/Modulators.h"
#include "platform/modem/Receiver.h"

using namespace bv::modem;

namespace bench_modem {

// Both the length of each signal and the numerator of the real-time figure, so the two stay in
// step when it changes.
constexpr double kSeconds = 60;

// `seconds` of the modulator sending a text over and over.
std::vector<float> Signal(Modulator& modulator, double seconds) {
    const QByteArray text = "CQ CQ CQ DE EA4XYZ EA4XYZ PSE K 599 73 ";
    qsizetype next = 0;
    // The source holds references to this function's locals, so the modulator must not generate
    // again after the return unless it is given a new source. The 39 characters wrap: the 40th
    // call reads index 39 % 39 = 0, the first C.
    modulator.setSource([&] { return int(quint8(text[next++ % text.size()])); });
    std::vector<float> samples(std::size_t(seconds * kSampleRate));
    for (std::size_t i = 0; i < samples.size(); i += 160)
        modulator.generate(samples.data() + i, int(std::min<std::size_t>(160, samples.size() - i)));
    return samples;
}

// Built on the first call and kept; FourChannels fetches it before its loop, so the synthesis
// stays out of the timing.
const std::vector<float>& Audio() {
    static const std::vector<float> audio = [] {
        PskModulator psk31(31.25), psk63(62.5);
        RttyModulator rtty1(45.45, kRttyShift), rtty2(45.45, kRttyShift);
        // Carriers and speeds have to match the channel settings in FourChannels, or a channel
        // listens where no signal was put.
        psk31.setCarrier(700);
        psk63.setCarrier(1200);
        rtty1.setCarrier(1800);
        rtty2.setCarrier(2400);
        for (Modulator* m : std::initializer_list<Modulator*>{&psk31, &psk63, &rtty1, &rtty2})
            m->setLevel(0.2f);
        std::vector<float> sum = Signal(psk31, kSeconds);
        for (Modulator* m : std::initializer_list<Modulator*>{&psk63, &rtty1, &rtty2}) {
            const auto s = Signal(*m, kSeconds);
            // Indexing s by the size of sum holds because both are made with the same kSeconds.
            for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += s[i];
        }
        // The fixed seed repeats the noise, so each run decodes the same audio.
        std::mt19937 generator(1);
        std::normal_distribution<float> noise(0.0f, 0.02f);
        for (float& s : sum) s += noise(generator);
        return sum;
    }();
    return audio;
}

void FourChannels(benchmark::State& state) {
    const auto& audio = Audio();
    long long bytes = 0;
    for (auto _ : state) {
        // A fresh receiver carries no decoder state over from the previous pass; its set-up counts
        // in the timed work.
        Receiver receiver;
        receiver.channel(0).configure(Mode::Bpsk, 31.25, 700, 0);
        receiver.channel(1).configure(Mode::Bpsk, 62.5, 1200, 0);
        receiver.channel(2).configure(Mode::Rtty, 45.45, 1800, 0);
        receiver.channel(3).configure(Mode::Rtty, 45.45, 2400, 0);
        for (int c = 0; c < 4; ++c) {
            receiver.setEnabled(c, true);
            receiver.channel(c).setAfc(true);
        }
        for (std::size_t i = 0; i < audio.size(); i += 160)
            receiver.process(audio.data() + i, int(std::min<std::size_t>(160, audio.size() - i)),
                             [&](int, int) { ++bytes; });
    }
    // The rate divides seconds of audio by wall time, which UseRealTime selects: 60 s decoded in
    // 1.2 s gives 50, the target.
    state.counters["veces_tiempo_real"] =
        benchmark::Counter(kSeconds * double(state.iterations()), benchmark::Counter::kIsRate);
    // Callback calls of the four channels together, averaged per pass; the decoded text itself is
    // not compared.
    state.counters["caracteres"] = double(bytes) / double(state.iterations());
}

}  // namespace bench_modem

BENCHMARK(bench_modem::FourChannels)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
