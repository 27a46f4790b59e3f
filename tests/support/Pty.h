#pragma once

// A pseudo-terminal pair standing for a serial cable: the program opens the
// device of the far end (`device()`) as a serial port; the test reads and
// writes the near end. The near end also keeps the far end open itself, so
// that the pair lives on while the program closes and opens its port.

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace bv::test {

class Pty : public QObject {
    Q_OBJECT
public:
    Pty();
    ~Pty() override;

    QString device() const { return device_; }
    void write(const QByteArray& bytes);
    // The line speed the program set on its end, in baud (0 for another value).
    int baud() const;

signals:
    void received(const QByteArray& bytes);

private:
    int master_ = -1;
    int slave_ = -1;
    QString device_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace bv::test
