#include "platform/modem/SoundModem.h"

#include <QPointer>
#include <cmath>

#include "platform/modem/Charset.h"

namespace bv::modem {

namespace {

constexpr int kBlock = 160;                    // 20 ms
constexpr int kOutputAhead = kSampleRate / 2;  // half a second queued
const QString kModeNames[] = {QStringLiteral("BPSK"), QStringLiteral("RTTY")};

}  // namespace

SoundModem::SoundModem(QObject* parent) : factory_(&audio::createModemAudio) {
    setParent(parent);
    for (int c = 0; c < kModemChannels; ++c) reconfigure(c);
    receiver_.setEnabled(0, true);
}

SoundModem::~SoundModem() {
    if (!device_) return;
    device_->close();
    device_->disconnect(this);
    device_.release()->deleteLater();  // it may be the sender of the block being worked
}

int SoundModem::wModeMax() const {
    return 2;
}

QString SoundModem::strModeList(int index) const {
    return index >= 0 && index < 2 ? kModeNames[index] : QString();
}

int SoundModem::wSN(int channel) const {
    if (!valid(channel) || !device_ || !receiver_.enabled(channel)) return 0;
    return int(std::lround(receiver_.channel(channel).snr()));
}

void SoundModem::retune(int channel) {
    // A new mode, speed or filter keeps the carrier the AFC has found.
    ChannelState& s = channels_[std::size_t(channel)];
    s.carrier = s.reportedCarrier;
    reconfigure(channel);
}

void SoundModem::reconfigure(int channel) {
    ChannelState& s = channels_[std::size_t(channel)];
    receiver_.channel(channel).configure(s.mode, s.speed, s.carrier, filter_);
    receiver_.channel(channel).setAfc(s.afc);
    s.reportedCarrier = s.carrier;
}

// --- start and stop ---

void SoundModem::setBActive(bool on) {
    if (on == bool(device_)) return;
    ++session_;
    if (!on) {
        auto device = std::move(device_);
        device->close();
        device->disconnect(this);
        device.release()->deleteLater();  // it may be the sender of the block being worked
        if (transmitting_) {
            stopTx();
            emit txStateChanged(0);
        }
        return;
    }
    bool ok = false;
    const int id = soundId_.trimmed().toInt(&ok);
    auto device = ok && factory_ ? factory_(id) : nullptr;
    if (!device || !device->open()) return;  // bActive reads False
    device_ = std::move(device);
    for (int c = 0; c < kModemChannels; ++c) reconfigure(c);
    sinceLevel_ = 0;
    connect(device_.get(), &audio::ModemAudio::ready, this, &SoundModem::pump);
}

// --- members ---

int SoundModem::wCharset(int channel) const {
    return valid(channel) ? channels_[std::size_t(channel)].charset : 0;
}

void SoundModem::setWCharset(int channel, int charset) {
    if (valid(channel)) channels_[std::size_t(channel)].charset = charset;
}

QString SoundModem::strMode(int channel) const {
    return valid(channel) ? kModeNames[int(channels_[std::size_t(channel)].mode)] : QString();
}

void SoundModem::setStrMode(int channel, const QString& mode) {
    if (!valid(channel)) return;
    int index = -1;
    for (int i = 0; i < 2; ++i)
        if (mode.trimmed().compare(kModeNames[i], Qt::CaseInsensitive) == 0) index = i;
    if (index < 0) return;  // not one of ours: the mode stays
    ChannelState& s = channels_[std::size_t(channel)];
    const Mode wanted = Mode(index);
    if (s.mode == wanted) return;
    s.mode = wanted;
    s.speed = defaultSpeed(wanted);
    retune(channel);
    emit modeChanged(channel, index, kModeNames[index]);
    emit speedChanged(channel, s.speed);
}

double SoundModem::dblSpeed(int channel) const {
    return valid(channel) ? channels_[std::size_t(channel)].speed : 0;
}

void SoundModem::setDblSpeed(int channel, double speed) {
    if (!valid(channel) || !std::isfinite(speed) || speed <= 0) return;
    ChannelState& s = channels_[std::size_t(channel)];
    const double before = s.speed;
    s.speed = s.mode == Mode::Bpsk ? pskSpeed(speed) : std::clamp(speed, 20.0, 300.0);
    retune(channel);
    // Told when the speed changes, or runs at another than the one asked for.
    if (s.speed != before || s.speed != speed) emit speedChanged(channel, s.speed);
}

int SoundModem::wRxCarrier(int channel) const {
    return valid(channel) ? channels_[std::size_t(channel)].reportedCarrier : 0;
}

void SoundModem::setWRxCarrier(int channel, int hz) {
    if (!valid(channel)) return;
    channels_[std::size_t(channel)].carrier = std::clamp(hz, 100, kSampleRate / 2 - 300);
    reconfigure(channel);
    if (channel == 0 && net_ && txCarrier_ != channels_[0].carrier) {
        txCarrier_ = channels_[0].carrier;
        emit txCarrierChanged(txCarrier_);
    }
}

void SoundModem::setWTxCarrier(int hz) {
    txCarrier_ = std::clamp(hz, 100, kSampleRate / 2 - 300);
    if (net_ && txCarrier_ != channels_[0].reportedCarrier) {
        net_ = false;  // a carrier of its own: no longer with the receiver
        emit netChanged(0);
    }
}

void SoundModem::setNBPF(int filter) {
    filter_ = std::clamp(filter, 0, 3);
    for (int c = 0; c < kModemChannels; ++c) retune(c);
}

void SoundModem::setBNET(bool on) {
    net_ = on;
    if (on && txCarrier_ != channels_[0].reportedCarrier) {
        txCarrier_ = channels_[0].reportedCarrier;
        emit txCarrierChanged(txCarrier_);
    }
}

bool SoundModem::bAFC(int channel) const {
    return valid(channel) && channels_[std::size_t(channel)].afc;
}

void SoundModem::setBAFC(int channel, bool on) {
    if (!valid(channel)) return;
    channels_[std::size_t(channel)].afc = on;
    receiver_.channel(channel).setAfc(on);
}

bool SoundModem::bRxEnabled(int channel) const {
    return valid(channel) && receiver_.enabled(channel);
}

void SoundModem::setBRxEnabled(int channel, bool on) {
    // Channel 0 always listens; the switch is for the extra channels.
    if (channel < 1 || channel >= kModemChannels) return;
    if (on && !receiver_.enabled(channel)) reconfigure(channel);
    receiver_.setEnabled(channel, on);
}

void SoundModem::setDblCwSpeed(double wpm) {
    if (std::isfinite(wpm) && wpm > 0) cwSpeed_ = std::clamp(wpm, 5.0, 100.0);
    if (cwMode_ && modulator_) static_cast<CwModulator*>(modulator_.get())->setSpeed(cwSpeed_);
}

// --- transmitting ---

void SoundModem::SendText(const QString& text) {
    for (const char b : toWindows1252(text)) queue_.push_back(quint8(b));
}

void SoundModem::CwControl(int command) {
    if (command == 2) {
        cwElements_ = givenElements_.isEmpty() ? cwElements(toWindows1252(cwText_)) : givenElements_;
        givenElements_.clear();
        cwPending_ = true;
    } else if (command == 3 && cwPending_ && device_) {
        if (transmitting_) stopTx();
        startTx(true);
    }
}

void SoundModem::setBTX(bool on) {
    if (on) {
        if (!device_ || transmitting_) return;
        startTx(false);
        return;
    }
    if (!transmitting_) return;
    stopTx();
    emit txStateChanged(0);
}

void SoundModem::setBReqRX(bool on) {
    reqRx_ = on && transmitting_;
}

void SoundModem::startTx(bool cw) {
    transmitting_ = true;
    cwMode_ = cw;
    reqRx_ = false;
    draining_ = false;
    requested_ = false;
    ++txSession_;
    const ChannelState& main = channels_[0];
    if (cw) {
        auto modulator = std::make_unique<CwModulator>();
        modulator->setSpeed(cwSpeed_);
        modulator->start(cwElements_, cwDelay_);
        modulator_ = std::move(modulator);
        cwPending_ = false;
    } else if (main.mode == Mode::Bpsk) {
        modulator_ = std::make_unique<PskModulator>(main.speed);
    } else {
        modulator_ = std::make_unique<RttyModulator>(main.speed, kRttyShift);
    }
    modulator_->setCarrier(txCarrier_);
    modulator_->setSource([this] { return nextByte(); });
    emit txStateChanged(1);
}

void SoundModem::stopTx() {
    ++txSession_;
    transmitting_ = false;
    reqRx_ = false;
    draining_ = false;
    cwMode_ = false;
    queue_.clear();
    // Dropped at the end of the block being made, if one is.
    if (modulator_) modulator_->setSource({});
    modulatorToDelete_ = std::move(modulator_);
    if (device_) device_->dropOutput();
}

int SoundModem::nextByte() {
    if (!queue_.empty()) {
        const int byte = queue_.front();
        queue_.pop_front();
        return byte;
    }
    return reqRx_ ? kFinish : kIdle;
}

bool SoundModem::fillTx(const QPointer<SoundModem>& self) {
    const quint64 session = session_, tx = txSession_;
    auto stillHere = [&] { return self && session_ == session && txSession_ == tx && transmitting_; };
    while (device_->pendingOutput() < kOutputAhead && !draining_) {
        const long long until = modulator_->samplesUntilFetch();
        if (until == 0 && queue_.empty() && !reqRx_ && !requested_) {
            requested_ = true;
            emit txCharacterRequested(0);
            if (!stillHere()) return bool(self);
        }
        const int chunk = int(until > 0 ? std::min<long long>(kBlock, until) : kBlock);
        output_.resize(std::size_t(chunk));
        const int made = modulator_->generate(output_.data(), chunk);
        if (made > 0) requested_ = false;
        device_->write(output_.data(), made);
        if (modulator_->finished()) draining_ = true;
    }
    if (draining_ && device_->pendingOutput() == 0) {
        transmitting_ = false;
        cwMode_ = false;
        reqRx_ = false;
        modulator_.reset();
        ++txSession_;
        emit txStateChanged(0);
        if (!self) return false;
    }
    return true;
}

// --- the block ---

void SoundModem::pump() {
    modulatorToDelete_.reset();
    if (!device_) return;
    const QPointer<SoundModem> self(this);
    const quint64 session = session_;
    input_.clear();
    device_->read(input_);

    struct Received {
        int channel;
        int byte;
    };
    std::vector<Received> received;
    int levels = 0;
    for (std::size_t i = 0; i < input_.size(); i += kBlock) {
        const int n = int(std::min<std::size_t>(kBlock, input_.size() - i));
        if (!transmitting_) {
            if (receiver_.process(input_.data() + i, n, [&](int c, int b) { received.push_back({c, b}); })) {
                updateAnalysis();
                ++levels;
            }
        } else if ((sinceLevel_ += n) >= Analyzer::kStep) {
            sinceLevel_ = 0;
            ++levels;
        }
    }
    auto alive = [&] { return self && session_ == session; };

    // AFC moves the receive carriers; with "RX = TX" the transmitter follows channel 0.
    for (int c = 0; c < kModemChannels; ++c) {
        if (!receiver_.enabled(c)) continue;
        ChannelState& s = channels_[std::size_t(c)];
        const int now = int(std::lround(receiver_.channel(c).carrier()));
        if (now == s.reportedCarrier) continue;
        s.reportedCarrier = now;
        emit rxCarrierChanged(c, now);
        if (!alive()) return;
        if (c == 0 && net_ && !transmitting_ && txCarrier_ != now) {
            txCarrier_ = now;
            emit txCarrierChanged(now);
            if (!alive()) return;
        }
    }
    for (const Received& r : received) {
        emit characterReceived(r.channel, QString(fromWindows1252(quint8(r.byte))), r.byte);
        if (!alive()) return;
    }
    for (int l = 0; l < levels; ++l) {
        emit levelReady(int(std::lround(analysis_.peak * 100)), analysis_.channels[0].sn);
        if (!alive()) return;
        float low = 0, high = 0;
        for (float s : analysis_.wave) {
            low = std::min(low, s);
            high = std::max(high, s);
        }
        emit waveReady(int(analysis_.wave.size()), int(std::lround(low * 100)), int(std::lround(high * 100)));
        if (!alive()) return;
    }
    if (transmitting_ && modulator_) fillTx(self);
}

void SoundModem::updateAnalysis() {
    const Analyzer& a = receiver_.analyzer();
    analysis_.spectrumDb = a.spectrumDb();
    analysis_.binHz = a.binHz();
    analysis_.wave = a.wave();
    analysis_.peak = a.peak();
    for (int c = 0; c < kModemChannels; ++c) {
        auto& view = analysis_.channels[std::size_t(c)];
        const Channel& channel = receiver_.channel(c);
        view.enabled = receiver_.enabled(c);
        view.carrier = channel.carrier();
        view.setCarrier = channels_[std::size_t(c)].carrier;
        view.afcRange = channel.mode() == Mode::Bpsk ? std::max(15.0, channel.baud()) : 50.0;
        view.sn = view.enabled ? int(std::lround(channel.snr())) : 0;
        view.squelchOpen = channel.squelchOpen();
    }
    analysis_.txCarrier = txCarrier_;
    analysis_.transmitting = transmitting_;
    ++analysis_.serial;
}

}  // namespace bv::modem
