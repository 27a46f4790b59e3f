#include "platform/modem/Receiver.h"

#include <cmath>

namespace bv::modem {

double pskSpeed(double requested) {
    static constexpr double kStandard[] = {15.625, 31.25, 62.5, 125, 250};
    for (double s : kStandard)
        if (std::abs(requested - s) <= s * 0.005) return s;
    return std::clamp(requested, 10.0, 300.0);
}

double defaultSpeed(Mode mode) {
    return mode == Mode::Bpsk ? 31.25 : 45.45;
}

Channel::Channel() {
    configure(Mode::Bpsk, 31.25, 1500, 0);
}

void Channel::configure(Mode mode, double baud, double carrier, int filter) {
    mode_ = mode;
    baud_ = mode == Mode::Bpsk ? pskSpeed(baud) : std::clamp(baud, 20.0, 300.0);
    if (mode == Mode::Bpsk)
        demodulator_ = std::make_unique<PskDemodulator>();
    else
        demodulator_ = std::make_unique<RttyDemodulator>(kRttyShift);
    demodulator_->configure(carrier, baud_, filter);
    demodulator_->setAfc(afc_);
    demodulator_->setSquelch(open_);
}

void Channel::analysed(const Analyzer& analyzer) {
    const double c = carrier();
    snr_ = analyzer.snr(mode_ == Mode::Bpsk ? pskBand(c, baud_) : rttyBand(c, baud_, kRttyShift));
    open_ = open_ ? snr_ >= kSquelchClose : snr_ >= kSquelchOpen;
    demodulator_->setSquelch(open_);
}

bool Receiver::process(const float* in, int n, const Sink& sink) {
    for (int c = 0; c < kChannels; ++c) {
        if (!enabled_[std::size_t(c)]) continue;
        channels_[std::size_t(c)].process(in, n, [&](int byte) { sink(c, byte); });
    }
    if (!analyzer_.push(in, n)) return false;
    for (int c = 0; c < kChannels; ++c)
        if (enabled_[std::size_t(c)]) channels_[std::size_t(c)].analysed(analyzer_);
    return true;
}

}  // namespace bv::modem
