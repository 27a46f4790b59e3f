#pragma once

// The sound-card modem control of the QSO windows: PSK and RTTY on a main
// channel and three more receive channels, and CW sent as a tone. Members
// are read and written as the windows do; events are Qt signals raised on
// the UI thread. SoundModem is the modem itself, FakeModem a scriptable
// stand-in for tests.

#include <QObject>
#include <QString>
#include <array>
#include <vector>

namespace bv::modem {

inline constexpr int kModemChannels = 4;

// What the views draw, as the modem's latest analysis left it.
struct Analysis {
    struct Channel {
        bool enabled = false;
        double carrier = 0;     // Hz, AFC included
        double setCarrier = 0;  // Hz, as written
        double afcRange = 0;    // Hz either side
        int sn = 0;             // dB
        bool squelchOpen = false;
    };
    std::vector<float> spectrumDb;  // 0 Hz to half the rate
    double binHz = 0;
    std::vector<float> wave;  // latest input samples
    float peak = 0;           // of the input, 0 to 1
    std::array<Channel, kModemChannels> channels;
    int txCarrier = 0;
    bool transmitting = false;
    quint64 serial = 0;  // one more at every analysis
};

// The drawing handle the views take.
using DrawHandle = const Analysis*;

class MMVARI : public QObject {
    Q_OBJECT
public:
    static constexpr int kAnsiCharset = 0;

    // Read only.
    virtual DrawHandle dwHandle() const = 0;
    virtual int wDefaultCharset() const = 0;
    virtual int wModeMax() const = 0;
    virtual QString strModeList(int index) const = 0;
    virtual int wSN(int channel) const = 0;

    // Read and written.
    virtual bool bActive() const = 0;
    virtual void setBActive(bool on) = 0;
    virtual bool bTX() const = 0;
    virtual void setBTX(bool on) = 0;
    virtual bool bReqRX() const = 0;
    virtual void setBReqRX(bool on) = 0;
    virtual int wCharset(int channel) const = 0;
    virtual void setWCharset(int channel, int charset) = 0;
    virtual QString strMode(int channel) const = 0;
    virtual void setStrMode(int channel, const QString& mode) = 0;
    virtual double dblSpeed(int channel) const = 0;
    virtual void setDblSpeed(int channel, double speed) = 0;
    virtual int wRxCarrier(int channel) const = 0;
    virtual void setWRxCarrier(int channel, int hz) = 0;
    virtual int wTxCarrier() const = 0;
    virtual void setWTxCarrier(int hz) = 0;
    virtual int nBPF() const = 0;
    virtual void setNBPF(int filter) = 0;
    virtual int wCollectType() const = 0;
    virtual void setWCollectType(int type) = 0;
    virtual bool bNET() const = 0;
    virtual void setBNET(bool on) = 0;
    virtual bool bAFC(int channel) const = 0;
    virtual void setBAFC(int channel, bool on) = 0;
    virtual bool bRxEnabled(int channel) const = 0;
    virtual void setBRxEnabled(int channel, bool on) = 0;
    virtual QString strSoundID() const = 0;
    virtual void setStrSoundID(const QString& id) = 0;

    // Hands text to the transmitter, behind what it already holds.
    virtual void SendText(const QString& text) = 0;

    // CW as sound: silence before the first element (ms), the speed in words
    // per minute (each new element takes it), the text; CwControl(2) takes
    // the text in place of anything not yet sent, CwControl(3) starts
    // transmitting it. The end comes as transmit state 0.
    virtual int wCwDelay() const = 0;
    virtual void setWCwDelay(int ms) = 0;
    virtual double dblCwSpeed() const = 0;
    virtual void setDblCwSpeed(double wpm) = 0;
    virtual QString strCwText() const = 0;
    virtual void setStrCwText(const QString& text) = 0;
    virtual void CwControl(int command) = 0;
    // The CW to send as ready elements ("1" one unit down, "0" one unit up),
    // taken by the next CwControl(2) in place of the text.
    virtual void setCwElements(const QByteArray& elements) = 0;

signals:
    // About ten times a second: input peak (0 to 100) and S/N of channel 0.
    void levelReady(int peak, int sn);
    // With it: samples in the wave, their lowest and highest (-100 to 100).
    void waveReady(int samples, int minimum, int maximum);
    // The transmitter wants its next character; the argument is how many it holds (0).
    void txCharacterRequested(int held);
    // 0 the transmission is over, 1 transmitting.
    void txStateChanged(int state);
    void speedChanged(int channel, double speed);
    void txCarrierChanged(int hz);
    void rxCarrierChanged(int channel, int hz);
    // "RX = TX": 1 on, 0 off.
    void netChanged(int on);
    void modeChanged(int channel, int index, const QString& name);
    // One character (code 8 for a backspace), and its byte on the air.
    void characterReceived(int channel, const QString& text, int byte);
};

}  // namespace bv::modem
