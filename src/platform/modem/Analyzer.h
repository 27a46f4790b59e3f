#pragma once

// The receiver's look at the whole band: an averaged spectrum of the input,
// ten times a second, and from it each channel's signal-to-noise ratio (the
// power in the channel's band against the noise density just beside it,
// over the same width).

#include <array>
#include <vector>

#include "platform/modem/Dsp.h"

namespace bv::modem {

inline constexpr int kChannels = 4;

struct ChannelBand {
    double carrier = 0;  // Hz
    double width = 0;    // of the signal band, Hz
    double gap = 0;      // between the signal band and each noise band, Hz
    double noise = 0;    // width of each noise band, Hz
};

// The band a channel's S/N is measured over, by mode.
ChannelBand pskBand(double carrier, double baud);
ChannelBand rttyBand(double carrier, double baud, double shift);

class Analyzer {
public:
    static constexpr int kSize = 2048;
    static constexpr int kStep = kSampleRate / 10;

    Analyzer();
    // Takes samples; true when a new analysis is ready.
    bool push(const float* in, int n);
    // S/N in dB of a band of the last analysis; 0 with no signal.
    double snr(const ChannelBand& band) const;
    // Power per bin, 0 Hz to half the rate, in dB; averaged.
    const std::vector<float>& spectrumDb() const { return spectrumDb_; }
    double binHz() const { return double(kSampleRate) / kSize; }
    // The latest input samples, oldest first.
    const std::vector<float>& wave() const { return wave_; }
    float peak() const { return peak_; }

private:
    void analyse();
    double sum(double from, double to, int* bins) const;

    std::vector<float> ring_;
    int position_ = 0;
    int sinceLast_ = 0;
    bool first_ = true;
    std::vector<float> window_;
    std::vector<cfloat> work_;
    std::vector<double> power_;  // averaged, per bin
    std::vector<float> spectrumDb_;
    std::vector<float> wave_;
    float peak_ = 0;
    float blockPeak_ = 0;
};

}  // namespace bv::modem
