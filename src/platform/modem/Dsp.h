#pragma once

// The small signal-processing kit the modem is built from: an oscillator, a
// decimating mixer, short FIR filters and an FFT. Everything runs on floats
// at the modem's one sample rate.

#include <complex>
#include <vector>

namespace bv::modem {

using cfloat = std::complex<float>;

inline constexpr int kSampleRate = 8000;
inline constexpr double kPi = 3.14159265358979323846;

// Low-pass taps: a sinc with cutoff `cutoff` (cycles per sample, 0 to 0.5)
// under a Blackman window, `length` taps, unity gain at 0 Hz.
std::vector<float> lowPassTaps(int length, double cutoff);

// A complex oscillator; the phasor is renormalised now and then so that
// rounding cannot change its amplitude.
class Oscillator {
public:
    void setFrequency(double hz, int rate = kSampleRate);
    // The phasor for this sample, then one step on.
    cfloat next() {
        const cfloat value = phasor_;
        phasor_ *= step_;
        if (++count_ >= 1024) {
            count_ = 0;
            phasor_ /= std::abs(phasor_);
        }
        return value;
    }

private:
    cfloat phasor_{1.0f, 0.0f};
    cfloat step_{1.0f, 0.0f};
    int count_ = 0;
};

// Real samples in, shifted down by `carrier` Hz and low-pass filtered, one
// complex sample out per `factor` in.
class Downconverter {
public:
    void configure(double carrier, int factor);
    void setCarrier(double carrier);
    int factor() const { return factor_; }
    // Appends the outputs of `n` input samples to `out`.
    void process(const float* in, int n, std::vector<cfloat>& out);

private:
    Oscillator oscillator_;
    std::vector<float> taps_;
    std::vector<cfloat> history_;  // twice the taps, so a window is contiguous
    int position_ = 0;
    int factor_ = 1;
    int phase_ = 0;
};

// A FIR filter over complex samples with real taps.
class ComplexFir {
public:
    void setTaps(std::vector<float> taps);
    cfloat push(cfloat sample);
    void reset();

private:
    std::vector<float> taps_;
    std::vector<cfloat> history_;
    int position_ = 0;
};

// In-place radix-2 FFT; `n` a power of two.
void fft(cfloat* data, int n);

}  // namespace bv::modem
