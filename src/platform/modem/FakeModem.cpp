#include "platform/modem/FakeModem.h"

namespace bv::modem {

FakeModem::FakeModem(QObject* parent) {
    setParent(parent);
    mode_.fill(QStringLiteral("BPSK"));
}

QList<FakeModem::Write> FakeModem::writesOf(const QString& member) const {
    QList<Write> found;
    for (const Write& w : writes)
        if (w.member == member) found.append(w);
    return found;
}

void FakeModem::setBActive(bool on) {
    note(QStringLiteral("bActive"), -1, on);
    active_ = on && activeOpens;
}

void FakeModem::setBTX(bool on) {
    note(QStringLiteral("bTX"), -1, on);
    tx_ = on;
}

void FakeModem::setBReqRX(bool on) {
    note(QStringLiteral("bReqRX"), -1, on);
    reqRx_ = on;
}

void FakeModem::setWCharset(int channel, int charset) {
    note(QStringLiteral("wCharset"), channel, charset);
    if (ok(channel)) charset_[std::size_t(channel)] = charset;
}

void FakeModem::setStrMode(int channel, const QString& mode) {
    note(QStringLiteral("strMode"), channel, mode);
    if (ok(channel)) mode_[std::size_t(channel)] = mode;
}

void FakeModem::setDblSpeed(int channel, double speed) {
    note(QStringLiteral("dblSpeed"), channel, speed);
    if (ok(channel)) speed_[std::size_t(channel)] = speed;
}

void FakeModem::setWRxCarrier(int channel, int hz) {
    note(QStringLiteral("wRxCarrier"), channel, hz);
    if (ok(channel)) rx_[std::size_t(channel)] = hz;
}

void FakeModem::setWTxCarrier(int hz) {
    note(QStringLiteral("wTxCarrier"), -1, hz);
    txCarrier_ = hz;
}

void FakeModem::setNBPF(int filter) {
    note(QStringLiteral("nBPF"), -1, filter);
    filter_ = filter;
}

void FakeModem::setWCollectType(int type) {
    note(QStringLiteral("wCollectType"), -1, type);
    collect_ = type;
}

void FakeModem::setBNET(bool on) {
    note(QStringLiteral("bNET"), -1, on);
    net_ = on;
}

void FakeModem::setBAFC(int channel, bool on) {
    note(QStringLiteral("bAFC"), channel, on);
    if (ok(channel)) afc_[std::size_t(channel)] = on;
}

void FakeModem::setBRxEnabled(int channel, bool on) {
    note(QStringLiteral("bRxEnabled"), channel, on);
    if (ok(channel)) rxEnabled_[std::size_t(channel)] = on;
}

void FakeModem::setStrSoundID(const QString& id) {
    note(QStringLiteral("strSoundID"), -1, id);
    soundId_ = id;
}

void FakeModem::SendText(const QString& text) {
    note(QStringLiteral("SendText"), -1, text);
    sentText += text;
}

void FakeModem::setWCwDelay(int ms) {
    note(QStringLiteral("wCwDelay"), -1, ms);
    cwDelay_ = ms;
}

void FakeModem::setDblCwSpeed(double wpm) {
    note(QStringLiteral("dblCwSpeed"), -1, wpm);
    cwSpeed_ = wpm;
}

void FakeModem::setStrCwText(const QString& text) {
    note(QStringLiteral("strCwText"), -1, text);
    cwText_ = text;
}

void FakeModem::setCwElements(const QByteArray& elements) {
    note(QStringLiteral("CwElements"), -1, QString::fromLatin1(elements));
}

void FakeModem::CwControl(int command) {
    note(QStringLiteral("CwControl"), -1, command);
}

}  // namespace bv::modem
