#pragma once

// The modem itself: the signal work runs on the UI thread in blocks, each
// time the audio device has captured a block, with about half a second of
// output kept queued so that a busy window cannot starve the transmitter.
// Events raised while a block is worked are safe against the handler
// writing members, stopping the modem or deleting it. Stopping (bTX or
// bActive False) raises transmit state 0 before the write returns.

#include <QByteArray>
#include <QPointer>
#include <deque>
#include <functional>
#include <memory>

#include "platform/audio/ModemAudio.h"
#include "platform/modem/Mmvari.h"
#include "platform/modem/Modulators.h"
#include "platform/modem/Receiver.h"

namespace bv::modem {

class SoundModem : public MMVARI {
    Q_OBJECT
public:
    using DeviceFactory = std::function<std::unique_ptr<audio::ModemAudio>(int soundId)>;

    explicit SoundModem(QObject* parent = nullptr);
    ~SoundModem() override;
    // Where bActive gets its device; by default the sound card of strSoundID.
    void setDeviceFactory(DeviceFactory factory) { factory_ = std::move(factory); }
    // The open device, or null.
    audio::ModemAudio* device() const { return device_.get(); }

    DrawHandle dwHandle() const override { return &analysis_; }
    int wDefaultCharset() const override { return kAnsiCharset; }
    int wModeMax() const override;
    QString strModeList(int index) const override;
    int wSN(int channel) const override;

    bool bActive() const override { return bool(device_); }
    void setBActive(bool on) override;
    bool bTX() const override { return transmitting_; }
    void setBTX(bool on) override;
    bool bReqRX() const override { return reqRx_; }
    void setBReqRX(bool on) override;
    int wCharset(int channel) const override;
    void setWCharset(int channel, int charset) override;
    QString strMode(int channel) const override;
    void setStrMode(int channel, const QString& mode) override;
    double dblSpeed(int channel) const override;
    void setDblSpeed(int channel, double speed) override;
    int wRxCarrier(int channel) const override;
    void setWRxCarrier(int channel, int hz) override;
    int wTxCarrier() const override { return txCarrier_; }
    void setWTxCarrier(int hz) override;
    int nBPF() const override { return filter_; }
    void setNBPF(int filter) override;
    int wCollectType() const override { return collectType_; }
    void setWCollectType(int type) override { collectType_ = type; }
    bool bNET() const override { return net_; }
    void setBNET(bool on) override;
    bool bAFC(int channel) const override;
    void setBAFC(int channel, bool on) override;
    bool bRxEnabled(int channel) const override;
    void setBRxEnabled(int channel, bool on) override;
    QString strSoundID() const override { return soundId_; }
    void setStrSoundID(const QString& id) override { soundId_ = id; }

    void SendText(const QString& text) override;

    int wCwDelay() const override { return cwDelay_; }
    void setWCwDelay(int ms) override { cwDelay_ = std::max(0, ms); }
    double dblCwSpeed() const override { return cwSpeed_; }
    void setDblCwSpeed(double wpm) override;
    QString strCwText() const override { return cwText_; }
    void setStrCwText(const QString& text) override { cwText_ = text; }
    void CwControl(int command) override;
    void setCwElements(const QByteArray& elements) override { givenElements_ = elements; }

private:
    struct ChannelState {
        Mode mode = Mode::Bpsk;
        double speed = 31.25;
        int carrier = 1500;  // as written
        int charset = kAnsiCharset;
        bool afc = false;
        int reportedCarrier = 1500;
    };
    static bool valid(int channel) { return channel >= 0 && channel < kModemChannels; }
    void reconfigure(int channel);
    void retune(int channel);
    void pump();
    // False when the modem has been stopped or deleted by an event handler.
    bool fillTx(const QPointer<SoundModem>& self);
    void startTx(bool cw);
    void stopTx();
    void updateAnalysis();
    int nextByte();

    DeviceFactory factory_;
    std::unique_ptr<audio::ModemAudio> device_;
    quint64 session_ = 0;  // one more at every start and stop of the device
    Receiver receiver_;
    std::array<ChannelState, kModemChannels> channels_;
    std::vector<float> input_;
    std::vector<float> output_;
    Analysis analysis_;
    int sinceLevel_ = 0;
    int filter_ = 0;
    int collectType_ = 0;
    int txCarrier_ = 1500;
    bool net_ = true;
    QString soundId_ = QStringLiteral("0");

    bool transmitting_ = false;
    bool reqRx_ = false;
    bool draining_ = false;   // the modulator has finished; waiting for the output to play
    bool requested_ = false;  // the request for the byte due now has been raised
    quint64 txSession_ = 0;
    std::deque<quint8> queue_;
    std::unique_ptr<Modulator> modulator_;
    std::unique_ptr<Modulator> modulatorToDelete_;  // stopped inside a block

    int cwDelay_ = 0;
    double cwSpeed_ = 20;
    QString cwText_;
    QByteArray cwElements_;
    QByteArray givenElements_;
    bool cwPending_ = false;
    bool cwMode_ = false;  // the transmission running is CW
};

}  // namespace bv::modem
