#include "platform/modem/Modulators.h"

#include <cmath>

#include "platform/modem/Dsp.h"
#include "platform/modem/Varicode.h"

namespace bv::modem {

namespace {

constexpr int kRamp = 40;  // 5 ms edges

float rampShape(int step) {
    return float(0.5 - 0.5 * std::cos(kPi * step / kRamp));
}

}  // namespace

float Modulator::tone() {
    phase_ += 2 * kPi * carrier_ / kSampleRate;
    if (phase_ > 2 * kPi) phase_ -= 2 * kPi;
    return float(std::sin(phase_));
}

// --- BPSK ---

PskModulator::PskModulator(double baud) : samplesPerSymbol_(kSampleRate / baud) {
    // Idle reversals first, long enough for a receiver to find the timing.
    const int preamble = std::max(32, int(baud * 0.5));
    bits_.assign(std::size_t(preamble), 0);
}

void PskModulator::fetch() {
    if (!bits_.empty() || finishing_) return;
    const int byte = next();
    if (byte == kFinish) {
        finishing_ = true;
        bits_.assign(32, 1);  // steady carrier, then fade out
        bits_.push_back(2);
        return;
    }
    if (byte < 0) {
        bits_.push_back(0);
        return;
    }
    const QByteArray word = varicodeText(std::uint8_t(byte));
    for (char c : word) bits_.push_back(c == '1' ? 1 : 0);
    bits_.push_back(0);
    bits_.push_back(0);
}

long long PskModulator::samplesUntilFetch() const {
    if (done_ || finishing_ || !bits_.empty()) return kNever;
    return std::max(0LL, symbolEnd_ - sample_);
}

int PskModulator::generate(float* out, int n) {
    int made = 0;
    while (made < n && !done_) {
        if (sample_ >= symbolEnd_) {
            if (bit_ == 0) sign_ = -sign_;
            if (bit_ == 2) {
                done_ = true;
                break;
            }
            fetch();
            bit_ = bits_.front();
            bits_.pop_front();
            symbolStart_ = sample_;
            ++symbol_;
            symbolEnd_ = std::llround(double(symbol_) * samplesPerSymbol_);
        }
        const double t = double(sample_ - symbolStart_) / double(symbolEnd_ - symbolStart_);
        float amplitude = sign_;
        if (bit_ == 0)
            amplitude = sign_ * float(std::cos(kPi * t));
        else if (bit_ == 2)
            amplitude = sign_ * float(std::cos(kPi * t / 2));
        out[made++] = level_ * amplitude * tone();
        ++sample_;
    }
    return made;
}

// --- RTTY ---

RttyModulator::RttyModulator(double baud, double shift) : samplesPerBit_(kSampleRate / baud), shift_(shift) {
    bits_.emplace_back(true, 8.0);  // a short steady mark
    queueCode(kIta2Letters);
    queueCode(kIta2Letters);
}

void RttyModulator::queueCode(std::uint8_t code) {
    bits_.emplace_back(false, 1.0);
    for (int i = 0; i < 5; ++i) bits_.emplace_back(bool((code >> i) & 1), 1.0);
    bits_.emplace_back(true, 1.5);
}

void RttyModulator::fetch() {
    while (bits_.empty() && !finishing_) {
        const int byte = next();
        if (byte == kFinish) {
            finishing_ = true;
            bits_.emplace_back(true, 4.0);
            return;
        }
        if (byte < 0) {
            queueCode(kIta2Letters);
            encoder_.assumeLetters();
            return;
        }
        for (std::uint8_t code : encoder_.encode(std::uint8_t(byte))) queueCode(code);
    }
}

long long RttyModulator::samplesUntilFetch() const {
    if (done_ || finishing_ || fade_ >= 0 || !bits_.empty()) return kNever;
    return std::max(0LL, (long long)std::ceil(bitEnd_ - 0.5) - sample_);
}

int RttyModulator::generate(float* out, int n) {
    int made = 0;
    while (made < n && !done_) {
        if (fade_ >= 0) {
            if (fade_ >= kRamp) {
                done_ = true;
                break;
            }
            mark_ = true;
        } else if (double(sample_) >= bitEnd_ - 0.5) {
            fetch();
            if (bits_.empty()) {
                fade_ = 0;
                continue;
            }
            mark_ = bits_.front().first;
            bitEnd_ += bits_.front().second * samplesPerBit_;
            bits_.pop_front();
        }
        // Mark below the carrier, space above it.
        const double f = carrier_ + (mark_ ? -shift_ / 2 : shift_ / 2);
        const float value = float(std::sin(phase_));
        phase_ += 2 * kPi * f / kSampleRate;
        if (phase_ > 2 * kPi) phase_ -= 2 * kPi;
        float envelope = 1;
        if (fade_ >= 0)
            envelope = 1 - rampShape(fade_++);
        else if (sample_ < kRamp)
            envelope = rampShape(int(sample_));
        out[made++] = level_ * envelope * value;
        ++sample_;
    }
    return made;
}

// --- CW ---

QByteArray cwElements(const QByteArray& text) {
    struct Sign {
        char c;
        const char* code;
    };
    static const Sign kSigns[] = {
        {'A', ".-"},     {'B', "-..."},   {'C', "-.-."},   {'D', "-.."},     {'E', "."},      {'F', "..-."},
        {'G', "--."},    {'H', "...."},   {'I', ".."},     {'J', ".---"},    {'K', "-.-"},    {'L', ".-.."},
        {'M', "--"},     {'N', "-."},     {'O', "---"},    {'P', ".--."},    {'Q', "--.-"},   {'R', ".-."},
        {'S', "..."},    {'T', "-"},      {'U', "..-"},    {'V', "...-"},    {'W', ".--"},    {'X', "-..-"},
        {'Y', "-.--"},   {'Z', "--.."},   {'0', "-----"},  {'1', ".----"},   {'2', "..---"},  {'3', "...--"},
        {'4', "....-"},  {'5', "....."},  {'6', "-...."},  {'7', "--..."},   {'8', "---.."},  {'9', "----."},
        {'.', ".-.-.-"}, {',', "--..--"}, {'?', "..--.."}, {'/', "-..-."},   {'=', "-...-"},  {'-', "-....-"},
        {'(', "-.--."},  {')', "-.--.-"}, {':', "---..."}, {'\'', ".----."}, {'"', ".-..-."}, {'+', ".-.-."},
        {'@', ".--.-."}, {';', "-.-.-."}, {'!', "-.-.--"}, {'&', ".-..."}};
    QByteArray elements;
    for (char raw : text) {
        const char c = raw >= 'a' && raw <= 'z' ? char(raw - 'a' + 'A') : raw;
        if (c == ' ') {
            elements += "0000";  // with the letter's own gap, seven units
            continue;
        }
        for (const Sign& sign : kSigns) {
            if (sign.c != c) continue;
            for (const char* e = sign.code; *e; ++e) elements += *e == '.' ? "10" : "1110";
            elements += "00";
            break;
        }
    }
    return elements;
}

void CwModulator::start(const QByteArray& elements, int delayMs) {
    elements_ = elements;
    // A last element down gets room for its closing edge.
    if (elements_.endsWith('1')) elements_ += '0';
    index_ = -1;
    sample_ = 0;
    elementEnd_ = double(std::max(0, delayMs)) * kSampleRate / 1000.0;
    ramp_ = 0;
    done_ = elements_.isEmpty();
}

int CwModulator::generate(float* out, int n) {
    int made = 0;
    while (made < n && !done_) {
        while (double(sample_) >= std::floor(elementEnd_ + 0.5)) {
            if (++index_ >= elements_.size()) {
                done_ = true;
                return made;
            }
            elementEnd_ += kSampleRate * 1.2 / std::max(1.0, wpm_);
        }
        const bool down = index_ >= 0 && elements_[index_] == '1';
        if (down && ramp_ < kRamp)
            ++ramp_;
        else if (!down && ramp_ > 0)
            --ramp_;
        out[made++] = level_ * rampShape(ramp_) * tone();
        ++sample_;
    }
    return made;
}

}  // namespace bv::modem
