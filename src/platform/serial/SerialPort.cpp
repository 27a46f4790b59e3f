#include "platform/serial/SerialPort.h"

#include <QFileInfo>
#include <QHash>
#include <QSerialPort>
#include <QStringList>

#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>

namespace bv::serial {

namespace {

QHash<int, QString>& Devices() {
    static QHash<int, QString> table;
    return table;
}

}  // namespace

qint64 monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

QString deviceOf(int port) {
    if (port < kPrimerPuerto || port > kUltimoPuerto) return {};
    const auto set = Devices().constFind(port);
    if (set != Devices().cend()) return *set;
    const QByteArray fromEnv = qgetenv(QStringLiteral("BRIVANTE_COM%1").arg(port).toLatin1().constData());
    if (!fromEnv.isEmpty()) return QString::fromLocal8Bit(fromEnv);
    return QStringLiteral("/dev/ttyS%1").arg(port - 1);
}

void setDevice(int port, const QString& device) {
    if (device.isEmpty())
        Devices().remove(port);
    else
        Devices().insert(port, device);
}

void resetDevices() { Devices().clear(); }

bool parseSettings(const QString& text, Settings& out) {
    const QStringList parts = text.split(u',');
    if (parts.size() != 4) return false;
    bool ok = false;
    Settings s;
    s.baud = parts[0].trimmed().toInt(&ok);
    if (!ok || s.baud <= 0) return false;
    const QString parity = parts[1].trimmed().toUpper();
    if (parity.size() != 1 || !QStringLiteral("NEOMS").contains(parity)) return false;
    s.parity = parity.at(0).toLatin1();
    s.dataBits = parts[2].trimmed().toInt(&ok);
    if (!ok || s.dataBits < 4 || s.dataBits > 8) return false;
    s.stopBits = parts[3].trimmed();
    if (s.stopBits != QStringLiteral("1") && s.stopBits != QStringLiteral("1.5") && s.stopBits != QStringLiteral("2"))
        return false;
    out = s;
    return true;
}

SerialPort::SerialPort(QObject* parent) : QObject(parent), port_impl_(new QSerialPort(this)) {
    connect(port_impl_, &QSerialPort::readyRead, this, &SerialPort::received);
    connect(port_impl_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        // A device that is gone fails every read (EIO), reported as either
        // error; the port may have closed itself already. A port we closed
        // stays quiet.
        if ((error != QSerialPort::ResourceError && error != QSerialPort::ReadError) || descriptor_ < 0) return;
        close();
        emit lost();
    });
}

SerialPort::~SerialPort() { close(); }

int SerialPort::open() {
    close();
    errorText_.clear();
    const QString device = deviceOf(port_);
    if (device.isEmpty() || !QFileInfo::exists(device)) {
        errorText_ = QStringLiteral("No existe el puerto COM%1").arg(port_);
        return NoSuchPort;
    }
    Settings s;
    if (!parseSettings(settings_, s) || s.dataBits < 5 || handshaking_ < 0 || handshaking_ > 3) {
        errorText_ = QStringLiteral("Parámetros no válidos para el puerto: %1").arg(settings_);
        return InvalidSettings;
    }
    port_impl_->setPortName(device);
    if (!port_impl_->open(QIODevice::ReadWrite)) {
        const auto error = port_impl_->error();
        errorText_ = port_impl_->errorString();
        return error == QSerialPort::DeviceNotFoundError ? NoSuchPort : PortInUse;
    }
    static const QHash<char, QSerialPort::Parity> parities{{'N', QSerialPort::NoParity},
                                                           {'E', QSerialPort::EvenParity},
                                                           {'O', QSerialPort::OddParity},
                                                           {'M', QSerialPort::MarkParity},
                                                           {'S', QSerialPort::SpaceParity}};
    const QSerialPort::StopBits stop = s.stopBits == QStringLiteral("2")     ? QSerialPort::TwoStop
                                       : s.stopBits == QStringLiteral("1.5") ? QSerialPort::OneAndHalfStop
                                                                             : QSerialPort::OneStop;
    const QSerialPort::FlowControl flow = handshaking_ == 0   ? QSerialPort::NoFlowControl
                                          : handshaking_ == 1 ? QSerialPort::SoftwareControl
                                                              : QSerialPort::HardwareControl;
    const bool taken = port_impl_->setBaudRate(s.baud) &&
                       port_impl_->setDataBits(static_cast<QSerialPort::DataBits>(s.dataBits)) &&
                       port_impl_->setParity(parities.value(s.parity)) && port_impl_->setFlowControl(flow);
    // 1.5 stop bits exist only with five data bits on most devices: the
    // device's refusal is not a reason to refuse the port.
    port_impl_->setStopBits(stop);
    if (!taken) {
        errorText_ = port_impl_->errorString();
        port_impl_->close();
        return InvalidSettings;
    }
    port_impl_->clearError();
    descriptor_ = int(port_impl_->handle());
    return NoError;
}

void SerialPort::close() {
    descriptor_ = -1;
    if (port_impl_->isOpen()) port_impl_->close();
}

void SerialPort::dropLines() {
    setDtr(false);
    setRts(false);
}

void SerialPort::record(Line line, bool on, qint64 ns) {
    const std::lock_guard<std::mutex> guard(recordMutex_);
    changes_.append({ns, line, on});
}

QVector<LineChange> SerialPort::lineChanges() const {
    const std::lock_guard<std::mutex> guard(recordMutex_);
    return changes_;
}

void SerialPort::clearLineChanges() {
    const std::lock_guard<std::mutex> guard(recordMutex_);
    changes_.clear();
}

void SerialPort::setLineFromThread(Line line, bool on, qint64 ns) {
    (line == Line::Dtr ? dtr_ : rts_) = on;
    const int fd = descriptor_;
    if (fd >= 0) {
        // A pseudo-terminal refuses modem lines; the record still holds the change.
        int bit = line == Line::Dtr ? TIOCM_DTR : TIOCM_RTS;
        ::ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &bit);
    }
    record(line, on, ns);
}

bool SerialPort::isOpen() const { return port_impl_->isOpen(); }

void SerialPort::setDtr(bool on) {
    dtr_ = on;
    if (port_impl_->isOpen()) port_impl_->setDataTerminalReady(on);
    record(Line::Dtr, on, monotonicNs());
}

void SerialPort::setRts(bool on) {
    rts_ = on;
    // Under RTS/CTS flow control the line belongs to the driver.
    if (port_impl_->isOpen() && port_impl_->flowControl() != QSerialPort::HardwareControl)
        port_impl_->setRequestToSend(on);
    record(Line::Rts, on, monotonicNs());
}

QByteArray SerialPort::readAll() { return port_impl_->isOpen() ? port_impl_->readAll() : QByteArray(); }

void SerialPort::write(const QByteArray& bytes) {
    if (port_impl_->isOpen()) port_impl_->write(bytes);
}

}  // namespace bv::serial
