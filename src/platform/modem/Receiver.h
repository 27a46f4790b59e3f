#pragma once

// The four receive channels over one input: each with its own mode, speed,
// carrier, AFC and squelch, fed block by block, their S/N read from the
// shared spectrum ten times a second.

#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "platform/modem/Analyzer.h"
#include "platform/modem/Demodulators.h"

namespace bv::modem {

enum class Mode { Bpsk, Rtty };

inline constexpr double kRttyShift = 170;
// The squelch opens at this S/N and closes again below the lower figure.
inline constexpr double kSquelchOpen = 6;
inline constexpr double kSquelchClose = 4;

// A requested BPSK speed within 0.5 % of a standard one runs at that one.
double pskSpeed(double requested);
double defaultSpeed(Mode mode);

class Channel {
public:
    Channel();
    void configure(Mode mode, double baud, double carrier, int filter);
    Mode mode() const { return mode_; }
    double baud() const { return baud_; }
    double carrier() const { return demodulator_->carrier(); }
    void setAfc(bool on) {
        afc_ = on;
        demodulator_->setAfc(on);
    }
    bool afc() const { return afc_; }
    void process(const float* in, int n, const Demodulator::Sink& sink) {
        demodulator_->process(in, n, sink);
    }
    void analysed(const Analyzer& analyzer);
    double snr() const { return snr_; }
    bool squelchOpen() const { return open_; }

private:
    Mode mode_ = Mode::Bpsk;
    double baud_ = 31.25;
    std::unique_ptr<Demodulator> demodulator_;
    double snr_ = 0;
    bool open_ = false;
    bool afc_ = false;
};

class Receiver {
public:
    using Sink = std::function<void(int channel, int byte)>;
    Channel& channel(int n) { return channels_[std::size_t(n)]; }
    const Channel& channel(int n) const { return channels_[std::size_t(n)]; }
    void setEnabled(int n, bool on) { enabled_[std::size_t(n)] = on; }
    bool enabled(int n) const { return enabled_[std::size_t(n)]; }
    // True when a new analysis is ready (and the channels' S/N updated).
    bool process(const float* in, int n, const Sink& sink);
    const Analyzer& analyzer() const { return analyzer_; }

private:
    Analyzer analyzer_;
    std::array<Channel, kChannels> channels_;
    std::array<bool, kChannels> enabled_{true, false, false, false};
};

}  // namespace bv::modem
