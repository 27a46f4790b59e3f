#pragma once

// Serial ports by number, as the radio and rotor settings name them (COM1 = 1
// to COM16 = 16). A number is mapped to a device by a table: COM n is
// $BRIVANTE_COM<n> when set, else /dev/ttyS<n-1>; tests map numbers to
// pseudo-terminals. Opening reports the communications control's error
// numbers: 8002 for a port that does not exist, 8005 for one another program
// holds. A pseudo-terminal has no modem lines: DTR and RTS are kept as they
// were last set, whether the device took them or not.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVector>
#include <atomic>
#include <mutex>

class QSerialPort;

namespace bv::serial {

inline constexpr int kPrimerPuerto = 1;
inline constexpr int kUltimoPuerto = 16;

enum OpenError : int {
    NoError = 0,
    NoSuchPort = 8002,
    PortInUse = 8005,
    InvalidSettings = 380,  // a settings text or handshaking code the port cannot take
};

// The device of port `port`; empty for a number outside 1 to 16.
QString deviceOf(int port);
// Replaces the device of one port (tests); an empty device restores the default.
void setDevice(int port, const QString& device);
void resetDevices();

// Parsed "9600,N,8,1": baud, parity letter (N E O M S), data bits, stop bits.
struct Settings {
    int baud = 9600;
    char parity = 'N';
    int dataBits = 8;
    QString stopBits = QStringLiteral("1");  // "1", "1.5" or "2"
};
// False for a text that is not four comma-separated values of these kinds.
bool parseSettings(const QString& text, Settings& out);

enum class Line { Dtr, Rts };

// One change of a modem line as this layer made it, at a time of the
// monotonic clock (ns); the record is what tests read on a pseudo-terminal.
struct LineChange {
    qint64 ns = 0;
    Line line = Line::Dtr;
    bool on = false;
    bool operator==(const LineChange&) const = default;
};

// The monotonic clock of the line record and of the keyer, in ns.
qint64 monotonicNs();

class SerialPort : public QObject {
    Q_OBJECT
public:
    explicit SerialPort(QObject* parent = nullptr);
    ~SerialPort() override;

    void setPort(int port) { port_ = port; }
    int port() const { return port_; }
    // "9600,N,8,1"; checked when the port opens.
    void setSettings(const QString& text) { settings_ = text; }
    QString settings() const { return settings_; }
    // 0 none, 1 XON/XOFF, 2 RTS/CTS, 3 both (taken as RTS/CTS: a port has one flow control).
    void setHandshaking(int code) { handshaking_ = code; }
    int handshaking() const { return handshaking_; }

    // Opens the port of port(); NoError on success. An open port is closed first.
    int open();
    void close();
    bool isOpen() const;
    QString errorText() const { return errorText_; }

    void setDtr(bool on);
    void setRts(bool on);
    void setLine(Line line, bool on) { line == Line::Dtr ? setDtr(on) : setRts(on); }
    bool dtr() const { return dtr_; }
    bool rts() const { return rts_; }
    // The device raises DTR and RTS when it opens: both down again.
    void dropLines();

    // Switches a line from another thread (the keyer's) straight on the open
    // device's descriptor; recorded at `ns` as the other changes are. Safe
    // while the UI thread leaves the port open.
    void setLineFromThread(Line line, bool on, qint64 ns);

    // Every line change since the last clear, oldest first.
    QVector<LineChange> lineChanges() const;
    void clearLineChanges();

    // Everything received and not read yet.
    QByteArray readAll();
    void write(const QByteArray& bytes);

signals:
    // Bytes have arrived.
    void received();
    // The open device went away (unplugged, its far end closed) or fails
    // every read; the port is closed.
    void lost();

private:
    QSerialPort* port_impl_;
    int port_ = 0;
    QString settings_ = QStringLiteral("9600,N,8,1");
    int handshaking_ = 0;
    void record(Line line, bool on, qint64 ns);

    std::atomic<bool> dtr_ = false;
    std::atomic<bool> rts_ = false;
    std::atomic<int> descriptor_ = -1;
    QString errorText_;
    mutable std::mutex recordMutex_;
    QVector<LineChange> changes_;
};

}  // namespace bv::serial
