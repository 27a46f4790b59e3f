#include "platform/modem/Dsp.h"

#include <cmath>
#include <utility>

namespace bv::modem {

std::vector<float> lowPassTaps(int length, double cutoff) {
    std::vector<float> taps(std::size_t(std::max(1, length)));
    const double middle = (length - 1) / 2.0;
    double sum = 0;
    for (int i = 0; i < length; ++i) {
        const double x = i - middle;
        const double sinc = x == 0 ? 2 * cutoff : std::sin(2 * kPi * cutoff * x) / (kPi * x);
        const double w = length == 1 ? 1.0
                                     : 0.42 - 0.5 * std::cos(2 * kPi * i / (length - 1)) +
                                           0.08 * std::cos(4 * kPi * i / (length - 1));
        taps[std::size_t(i)] = float(sinc * w);
        sum += sinc * w;
    }
    for (float& t : taps) t = float(t / sum);
    return taps;
}

void Oscillator::setFrequency(double hz, int rate) {
    const double w = -2 * kPi * hz / rate;
    step_ = cfloat(float(std::cos(w)), float(std::sin(w)));
}

void Downconverter::configure(double carrier, int factor) {
    factor_ = std::max(1, factor);
    // Flat over the signal, closed well before the folding point of the output rate.
    taps_ = lowPassTaps(16 * factor_ + 1, 0.3 / factor_);
    history_.assign(taps_.size() * 2, cfloat{});
    position_ = 0;
    phase_ = 0;
    setCarrier(carrier);
}

void Downconverter::setCarrier(double carrier) {
    oscillator_.setFrequency(carrier);
}

void Downconverter::process(const float* in, int n, std::vector<cfloat>& out) {
    const int length = int(taps_.size());
    for (int i = 0; i < n; ++i) {
        const cfloat mixed = in[i] * oscillator_.next();
        history_[std::size_t(position_)] = mixed;
        history_[std::size_t(position_ + length)] = mixed;
        if (++position_ == length) position_ = 0;
        if (++phase_ < factor_) continue;
        phase_ = 0;
        // The oldest sample is at position_, the newest just before it.
        const cfloat* window = history_.data() + position_;
        float re = 0, im = 0;
        for (int k = 0; k < length; ++k) {
            re += taps_[std::size_t(k)] * window[k].real();
            im += taps_[std::size_t(k)] * window[k].imag();
        }
        out.emplace_back(re, im);
    }
}

void ComplexFir::setTaps(std::vector<float> taps) {
    taps_ = std::move(taps);
    reset();
}

void ComplexFir::reset() {
    history_.assign(taps_.size() * 2, cfloat{});
    position_ = 0;
}

cfloat ComplexFir::push(cfloat sample) {
    const int length = int(taps_.size());
    history_[std::size_t(position_)] = sample;
    history_[std::size_t(position_ + length)] = sample;
    if (++position_ == length) position_ = 0;
    const cfloat* window = history_.data() + position_;
    float re = 0, im = 0;
    for (int k = 0; k < length; ++k) {
        re += taps_[std::size_t(k)] * window[k].real();
        im += taps_[std::size_t(k)] * window[k].imag();
    }
    return {re, im};
}

void fft(cfloat* data, int n) {
    for (int i = 1, j = 0; i < n; ++i) {
        int bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(data[i], data[j]);
    }
    for (int length = 2; length <= n; length <<= 1) {
        const double angle = -2 * kPi / length;
        const cfloat step(float(std::cos(angle)), float(std::sin(angle)));
        for (int start = 0; start < n; start += length) {
            cfloat w(1, 0);
            for (int k = 0; k < length / 2; ++k) {
                const cfloat a = data[start + k];
                const cfloat b = data[start + k + length / 2] * w;
                data[start + k] = a + b;
                data[start + k + length / 2] = a - b;
                w *= step;
            }
        }
    }
}

}  // namespace bv::modem
