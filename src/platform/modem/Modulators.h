#pragma once

// The transmit side: BPSK with varicode, RTTY with ITA2, and a keyed CW
// tone. Each one makes samples on demand and asks for the next byte through
// a callback when it has sent the previous one.

#include <QByteArray>
#include <deque>
#include <functional>

#include "platform/modem/Ita2.h"

namespace bv::modem {

// What the byte source answers besides a byte: nothing to send now (idle),
// or send no more (finish the transmission).
inline constexpr int kIdle = -1;
inline constexpr int kFinish = -2;

class Modulator {
public:
    using Source = std::function<int()>;
    virtual ~Modulator() = default;
    void setSource(Source source) { source_ = std::move(source); }
    void setCarrier(double hz) { carrier_ = hz; }
    void setLevel(float level) { level_ = level; }
    // Up to `n` samples into `out`; fewer only once the transmission is over.
    virtual int generate(float* out, int n) = 0;
    virtual bool finished() const = 0;
    // Samples left before it next asks for a byte; kNever when it will not
    // ask before what it holds has gone out.
    static constexpr long long kNever = 1LL << 60;
    virtual long long samplesUntilFetch() const { return kNever; }

protected:
    int next() { return source_ ? source_() : kIdle; }
    float tone();  // the carrier's next sample, continuous in phase

    Source source_;
    double carrier_ = 1000;
    float level_ = 0.5f;
    double phase_ = 0;
};

class PskModulator : public Modulator {
public:
    explicit PskModulator(double baud);
    int generate(float* out, int n) override;
    bool finished() const override { return done_; }
    long long samplesUntilFetch() const override;

private:
    void fetch();

    double samplesPerSymbol_;
    std::deque<char> bits_;  // 0: reversal, 1: steady, 2: fade out
    long long symbol_ = 0;   // symbols begun
    long long sample_ = 0;   // samples made
    long long symbolEnd_ = 0;
    long long symbolStart_ = 0;
    char bit_ = 1;
    float sign_ = 1;
    bool finishing_ = false;
    bool done_ = false;
};

class RttyModulator : public Modulator {
public:
    RttyModulator(double baud, double shift);
    int generate(float* out, int n) override;
    bool finished() const override { return done_; }
    long long samplesUntilFetch() const override;

private:
    void fetch();
    void queueCode(std::uint8_t code);

    double samplesPerBit_;
    double shift_;
    Ita2Encoder encoder_;
    std::deque<std::pair<bool, double>> bits_;  // mark?, length in bits
    double bitEnd_ = 0;                         // exact sample where the current bit ends
    long long sample_ = 0;
    bool mark_ = true;
    bool finishing_ = false;
    bool done_ = false;
    int fade_ = -1;  // samples into the closing fade
};

// "1" one unit key down, "0" one unit up, one character per unit.
QByteArray cwElements(const QByteArray& text);

class CwModulator : public Modulator {
public:
    // Unit length 1200 / wpm ms, taken at the start of every element.
    void setSpeed(double wpm) { wpm_ = wpm; }
    void start(const QByteArray& elements, int delayMs);
    int generate(float* out, int n) override;
    bool finished() const override { return done_; }

private:
    double wpm_ = 20;
    QByteArray elements_;
    int index_ = -1;         // element playing; -1 the lead-in delay
    double elementEnd_ = 0;  // exact sample where it ends
    long long sample_ = 0;
    int ramp_ = 0;  // samples into the edge, 0 (up) to kRamp (down)
    bool done_ = true;
};

}  // namespace bv::modem
