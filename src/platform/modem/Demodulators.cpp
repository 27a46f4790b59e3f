#include "platform/modem/Demodulators.h"

#include <cmath>

namespace bv::modem {

void Demodulator::pullCarrier(double errorHz, double gain) {
    if (!afc_ || !squelch_) return;
    carrier_ = std::clamp(carrier_ + gain * errorHz, setCarrier_ - afcRange_, setCarrier_ + afcRange_);
    retune();
}

// --- BPSK ---

void PskDemodulator::configure(double carrier, double baud, int filter) {
    static constexpr double kWidth[4] = {2.0, 1.5, 1.0, 0.75};  // cutoff in bauds
    setCarrier_ = carrier_ = carrier;
    afcRange_ = std::max(15.0, baud);
    const double samplesPerSymbol = kSampleRate / baud;
    const int factor = std::max(1, int(std::lround(samplesPerSymbol / 16)));
    rate_ = double(kSampleRate) / factor;
    samplesPerSymbol_ = samplesPerSymbol / factor;
    down_.configure(carrier, factor);
    const int length = int(samplesPerSymbol_ * 2) | 1;
    matched_.setTaps(lowPassTaps(length, kWidth[std::clamp(filter, 0, 3)] * baud / rate_));
    clock_ = 0;
    sampled_ = false;
    energy_.fill(0);
    afcSum_ = afcAverage_ = previous_ = lastSymbol_ = {};
    decoder_.reset();
}

void PskDemodulator::process(const float* in, int n, const Sink& sink) {
    block_.clear();
    down_.process(in, n, block_);
    for (const cfloat z : block_) step(matched_.push(z), sink);
}

void PskDemodulator::step(cfloat z, const Sink& sink) {
    afcSum_ += z * std::conj(previous_);
    previous_ = z;
    const int bin = std::clamp(int(std::floor(clock_ * 16)), 0, 15);
    energy_[std::size_t(bin)] += 0.1f * (std::abs(z) - energy_[std::size_t(bin)]);
    if (!sampled_ && clock_ >= 0.5) {
        sampled_ = true;
        cfloat d = z * std::conj(lastSymbol_);
        lastSymbol_ = z;
        // With AFC, the turn still left over one symbol is taken out at once,
        // so that the bits are right while the carrier is still being pulled in.
        if (afc_ && std::abs(afcAverage_) > 0)
            d *= std::polar(1.0f, -float(std::arg(afcAverage_) * samplesPerSymbol_));
        if (squelch_) {
            const int byte = decoder_.push(d.real() > 0);
            if (byte >= 0) sink(byte);
        } else {
            decoder_.reset();
        }
    }
    clock_ += 1.0 / samplesPerSymbol_;
    if (clock_ < 1) return;
    clock_ -= 1;
    sampled_ = false;
    // The symbol's strongest point, where the reversals leave the envelope
    // whole, belongs in the middle of the clock.
    float s = 0, c = 0;
    for (int b = 0; b < 16; ++b) {
        const double angle = 2 * kPi * ((b + 0.5) / 16 - 0.5);
        s += energy_[std::size_t(b)] * float(std::sin(angle));
        c += energy_[std::size_t(b)] * float(std::cos(angle));
    }
    if (s != 0 || c != 0) clock_ -= 0.2 * std::atan2(s, c) / (2 * kPi);
    // The frequency error from the turn between samples.
    afcAverage_ += 0.25f * (afcSum_ - afcAverage_);
    afcSum_ = {};
    if (std::abs(afcAverage_) > 0) pullCarrier(std::arg(afcAverage_) * rate_ / (2 * kPi), 0.1);
}

// --- RTTY ---

void RttyDemodulator::configure(double carrier, double baud, int filter) {
    static constexpr double kWidth[4] = {1.0, 0.8, 0.65, 0.5};  // cutoff in bauds
    setCarrier_ = carrier_ = carrier;
    afcRange_ = 50;
    const double samplesPerBit = kSampleRate / baud;
    const int factor = std::max(1, int(std::lround(samplesPerBit / 20)));
    rate_ = double(kSampleRate) / factor;
    samplesPerBit_ = samplesPerBit / factor;
    down_.configure(carrier, factor);
    // Mark sits below the carrier: shift it up to 0 Hz, and space down.
    markShift_.setFrequency(-shift_ / 2, int(std::lround(rate_)));
    spaceShift_.setFrequency(shift_ / 2, int(std::lround(rate_)));
    const int length = int(samplesPerBit_ * 2) | 1;
    const auto taps = lowPassTaps(length, kWidth[std::clamp(filter, 0, 3)] * baud / rate_);
    markFilter_.setTaps(taps);
    spaceFilter_.setTaps(taps);
    state_ = State::WaitMark;
    level_ = 0;
    markRun_ = lastMarkRun_ = 0;
    decoder_.reset();
    afcSum_ = {};
    afcCount_ = 0;
}

void RttyDemodulator::process(const float* in, int n, const Sink& sink) {
    block_.clear();
    down_.process(in, n, block_);
    for (const cfloat z : block_) step(z, sink);
}

void RttyDemodulator::step(cfloat z, const Sink& sink) {
    const cfloat m = markFilter_.push(z * markShift_.next());
    const cfloat s = spaceFilter_.push(z * spaceShift_.next());
    const float pm = std::norm(m), ps = std::norm(s);
    // A level far below the recent signal is no signal: neither mark nor a
    // start bit, so the filters' first stirrings cannot start a character.
    level_ = std::max(pm + ps, level_ * 0.999f);
    const bool present = pm + ps > 0.05f * level_;
    const bool mark = present && pm > ps;
    markRun_ = mark ? markRun_ + 1 : 0;
    afcSum_ += mark ? m * std::conj(lastMarkZ_) : s * std::conj(lastSpaceZ_);
    lastMarkZ_ = m;
    lastSpaceZ_ = s;
    if (++afcCount_ >= int(samplesPerBit_)) {
        if (std::abs(afcSum_) > 0) pullCarrier(std::arg(afcSum_) * rate_ / (2 * kPi), 0.05);
        afcSum_ = {};
        afcCount_ = 0;
    }

    switch (state_) {
        case State::WaitMark:
            if (mark) state_ = State::Idle;
            break;
        case State::Idle:
            // A start bit follows some mark: a stop bit or the idle line.
            if (!mark && present && lastMark_ && lastMarkRun_ >= 0.4 * samplesPerBit_) {
                state_ = State::Char;
                sinceStart_ = 0;
                bitsRead_ = 0;
                code_ = 0;
            }
            break;
        case State::Char: {
            sinceStart_ += 1;
            if (sinceStart_ < (bitsRead_ + 0.5) * samplesPerBit_) break;
            if (bitsRead_ == 0) {
                if (mark || !present) state_ = State::Idle;  // not a start bit after all
            } else if (bitsRead_ <= 5) {
                code_ |= int(mark) << (bitsRead_ - 1);
            } else {
                if (!mark) {
                    state_ = State::WaitMark;  // framing error: drop it
                    break;
                }
                state_ = State::Idle;
                if (squelch_) {
                    const int byte = decoder_.push(std::uint8_t(code_));
                    if (byte >= 0) sink(byte);
                }
                break;
            }
            ++bitsRead_;
            break;
        }
    }
    lastMark_ = mark;
    lastMarkRun_ = markRun_;
}

}  // namespace bv::modem
