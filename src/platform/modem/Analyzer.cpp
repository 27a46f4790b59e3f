#include "platform/modem/Analyzer.h"

#include <cmath>

namespace bv::modem {

ChannelBand pskBand(double carrier, double baud) {
    return {carrier, 2.5 * baud, 0.75 * baud, 2 * baud};
}

ChannelBand rttyBand(double carrier, double baud, double shift) {
    return {carrier, shift + 2 * baud, 30, 100};
}

Analyzer::Analyzer()
    : ring_(kSize, 0.0f),
      window_(kSize),
      work_(kSize),
      power_(kSize / 2 + 1, 0.0),
      spectrumDb_(kSize / 2 + 1, -120),
      wave_(256, 0.0f) {
    for (int i = 0; i < kSize; ++i)
        window_[std::size_t(i)] = float(0.5 - 0.5 * std::cos(2 * kPi * i / kSize));
}

bool Analyzer::push(const float* in, int n) {
    bool ready = false;
    for (int i = 0; i < n; ++i) {
        ring_[std::size_t(position_)] = in[i];
        if (++position_ == kSize) position_ = 0;
        blockPeak_ = std::max(blockPeak_, std::abs(in[i]));
        if (++sinceLast_ >= kStep) {
            sinceLast_ = 0;
            analyse();
            ready = true;
        }
    }
    return ready;
}

void Analyzer::analyse() {
    for (int i = 0; i < kSize; ++i)
        work_[std::size_t(i)] =
            cfloat(ring_[std::size_t((position_ + i) % kSize)] * window_[std::size_t(i)], 0);
    fft(work_.data(), kSize);
    const double a = first_ ? 1.0 : 0.3;
    first_ = false;
    for (int k = 0; k <= kSize / 2; ++k) {
        const double p = std::norm(work_[std::size_t(k)]);
        power_[std::size_t(k)] += a * (p - power_[std::size_t(k)]);
        spectrumDb_[std::size_t(k)] = float(10 * std::log10(power_[std::size_t(k)] + 1e-12));
    }
    const int waveSize = int(wave_.size());
    for (int i = 0; i < waveSize; ++i)
        wave_[std::size_t(i)] = ring_[std::size_t((position_ - waveSize + i + kSize) % kSize)];
    peak_ = blockPeak_;
    blockPeak_ = 0;
}

double Analyzer::sum(double from, double to, int* bins) const {
    const int first = std::max(0, int(std::ceil(from / binHz())));
    const int last = std::min(kSize / 2, int(std::floor(to / binHz())));
    double total = 0;
    for (int k = first; k <= last; ++k) total += power_[std::size_t(k)];
    *bins = std::max(0, last - first + 1);
    return total;
}

double Analyzer::snr(const ChannelBand& band) const {
    const double low = band.carrier - band.width / 2, high = band.carrier + band.width / 2;
    int bins = 0, belowBins = 0, aboveBins = 0;
    const double inside = sum(low, high, &bins);
    const double below = sum(low - band.gap - band.noise, low - band.gap, &belowBins);
    const double above = sum(high + band.gap, high + band.gap + band.noise, &aboveBins);
    if (bins <= 0 || (belowBins <= 0 && aboveBins <= 0)) return 0;
    // The quieter side, so that a neighbour on one side does not read as noise.
    double density = belowBins > 0 ? below / belowBins : above / aboveBins;
    if (belowBins > 0 && aboveBins > 0) density = std::min(density, above / aboveBins);
    const double noise = density * bins;
    const double signal = inside - noise;
    if (signal <= 0 || inside <= 1e-9) return 0;
    if (noise <= signal * 1e-9) return 90;
    return std::clamp(10 * std::log10(signal / noise), 0.0, 90.0);
}

}  // namespace bv::modem
