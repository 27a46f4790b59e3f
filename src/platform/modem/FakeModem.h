#pragma once

// A stand-in for the modem in the tests of the windows: it keeps every
// member as written, notes each write in order, and raises whatever event
// the test emits on it (the signals are public). Reads the modem itself
// would answer (S/N, bActive after a start) are set by the test.

#include <QList>
#include <QVariant>

#include "platform/modem/Mmvari.h"

namespace bv::modem {

class FakeModem : public MMVARI {
    Q_OBJECT
public:
    struct Write {
        QString member;
        int channel = -1;  // -1 for members without one
        QVariant value;
        bool operator==(const Write&) const = default;
    };
    explicit FakeModem(QObject* parent = nullptr);

    QList<Write> writes;  // every member written and operation called, in order
    QString sentText;     // everything handed to SendText
    QStringList modes{QStringLiteral("BPSK"), QStringLiteral("RTTY")};
    Analysis analysis;
    std::array<int, kModemChannels> sn{};
    bool activeOpens = true;  // bActive True reads True afterwards

    // The writes of one member, oldest first.
    QList<Write> writesOf(const QString& member) const;

    DrawHandle dwHandle() const override { return &analysis; }
    int wDefaultCharset() const override { return kAnsiCharset; }
    int wModeMax() const override { return int(modes.size()); }
    QString strModeList(int index) const override { return modes.value(index); }
    int wSN(int channel) const override { return ok(channel) ? sn[std::size_t(channel)] : 0; }

    bool bActive() const override { return active_; }
    void setBActive(bool on) override;
    bool bTX() const override { return tx_; }
    void setBTX(bool on) override;
    bool bReqRX() const override { return reqRx_; }
    void setBReqRX(bool on) override;
    int wCharset(int channel) const override { return ok(channel) ? charset_[std::size_t(channel)] : 0; }
    void setWCharset(int channel, int charset) override;
    QString strMode(int channel) const override {
        return ok(channel) ? mode_[std::size_t(channel)] : QString();
    }
    void setStrMode(int channel, const QString& mode) override;
    double dblSpeed(int channel) const override { return ok(channel) ? speed_[std::size_t(channel)] : 0; }
    void setDblSpeed(int channel, double speed) override;
    int wRxCarrier(int channel) const override { return ok(channel) ? rx_[std::size_t(channel)] : 0; }
    void setWRxCarrier(int channel, int hz) override;
    int wTxCarrier() const override { return txCarrier_; }
    void setWTxCarrier(int hz) override;
    int nBPF() const override { return filter_; }
    void setNBPF(int filter) override;
    int wCollectType() const override { return collect_; }
    void setWCollectType(int type) override;
    bool bNET() const override { return net_; }
    void setBNET(bool on) override;
    bool bAFC(int channel) const override { return ok(channel) && afc_[std::size_t(channel)]; }
    void setBAFC(int channel, bool on) override;
    bool bRxEnabled(int channel) const override { return ok(channel) && rxEnabled_[std::size_t(channel)]; }
    void setBRxEnabled(int channel, bool on) override;
    QString strSoundID() const override { return soundId_; }
    void setStrSoundID(const QString& id) override;

    void SendText(const QString& text) override;

    int wCwDelay() const override { return cwDelay_; }
    void setWCwDelay(int ms) override;
    double dblCwSpeed() const override { return cwSpeed_; }
    void setDblCwSpeed(double wpm) override;
    QString strCwText() const override { return cwText_; }
    void setStrCwText(const QString& text) override;
    void CwControl(int command) override;
    void setCwElements(const QByteArray& elements) override;

private:
    static bool ok(int channel) { return channel >= 0 && channel < kModemChannels; }
    void note(const QString& member, int channel, const QVariant& value) {
        writes.append({member, channel, value});
    }

    bool active_ = false, tx_ = false, reqRx_ = false, net_ = false;
    std::array<int, kModemChannels> charset_{}, rx_{1500, 1500, 1500, 1500};
    std::array<QString, kModemChannels> mode_;
    std::array<double, kModemChannels> speed_{31.25, 31.25, 31.25, 31.25};
    std::array<bool, kModemChannels> afc_{}, rxEnabled_{true, false, false, false};
    int txCarrier_ = 1500, filter_ = 0, collect_ = 0, cwDelay_ = 0;
    double cwSpeed_ = 20;
    QString soundId_, cwText_;
};

}  // namespace bv::modem
