#pragma once

// The receive side of one channel: BPSK with varicode and RTTY with ITA2.
// Each one follows its carrier when told to (AFC) and hands out bytes only
// while its squelch is open.

#include <array>
#include <functional>
#include <vector>

#include "platform/modem/Dsp.h"
#include "platform/modem/Ita2.h"
#include "platform/modem/Varicode.h"

namespace bv::modem {

class Demodulator {
public:
    using Sink = std::function<void(int byte)>;
    virtual ~Demodulator() = default;
    // `filter` 0 (wide) to 3 (narrowest).
    virtual void configure(double carrier, double baud, int filter) = 0;
    virtual void process(const float* in, int n, const Sink& sink) = 0;

    // The carrier tuned, AFC correction included.
    double carrier() const { return carrier_; }
    void setAfc(bool on) { afc_ = on; }
    void setSquelch(bool open) { squelch_ = open; }
    // How far the AFC may pull from the carrier set.
    double afcRange() const { return afcRange_; }

protected:
    void pullCarrier(double errorHz, double gain);
    virtual void retune() = 0;

    double setCarrier_ = 1000;
    double carrier_ = 1000;
    double afcRange_ = 25;
    bool afc_ = false;
    bool squelch_ = false;
};

class PskDemodulator : public Demodulator {
public:
    void configure(double carrier, double baud, int filter) override;
    void process(const float* in, int n, const Sink& sink) override;

private:
    void retune() override { down_.setCarrier(carrier_); }
    void step(cfloat z, const Sink& sink);

    Downconverter down_;
    ComplexFir matched_;
    std::vector<cfloat> block_;
    double samplesPerSymbol_ = 16;  // after decimation
    double rate_ = 500;             // after decimation
    double clock_ = 0;              // symbol phase, 0 to 1
    bool sampled_ = false;
    std::array<float, 16> energy_{};
    cfloat previous_{};
    cfloat lastSymbol_{};
    cfloat afcSum_{};
    cfloat afcAverage_{};
    VaricodeDecoder decoder_;
};

class RttyDemodulator : public Demodulator {
public:
    explicit RttyDemodulator(double shift = 170) : shift_(shift) {}
    void configure(double carrier, double baud, int filter) override;
    void process(const float* in, int n, const Sink& sink) override;

private:
    void retune() override { down_.setCarrier(carrier_); }
    void step(cfloat z, const Sink& sink);

    enum class State { WaitMark, Idle, Char };
    double shift_;
    Downconverter down_;
    Oscillator markShift_, spaceShift_;
    ComplexFir markFilter_, spaceFilter_;
    std::vector<cfloat> block_;
    double samplesPerBit_ = 20;
    double rate_ = 1000;
    State state_ = State::WaitMark;
    double sinceStart_ = 0;
    int bitsRead_ = 0;  // start bit, five data bits, stop bit
    int code_ = 0;
    bool lastMark_ = true;
    float level_ = 0;
    int markRun_ = 0, lastMarkRun_ = 0;  // samples of mark in a row
    cfloat lastMarkZ_{}, lastSpaceZ_{};
    cfloat afcSum_{};
    int afcCount_ = 0;
    Ita2Decoder decoder_;
};

}  // namespace bv::modem
