#pragma once

// CW keying on a modem line from a thread of its own, so that window work
// never stretches an element. The keyer walks an element buffer ("1" one
// unit key down, "0" one unit up) and switches the line at absolute
// deadlines of the monotonic clock: each element starts where the unit
// lengths before it end, so a late wake-up delays one change and no later
// deadline. One unit lasts exactly 1200 / speed ms; a speed change applies
// from the element that starts after it. Opening, closing and PTT stay with
// the caller on the UI thread.

#include <QByteArray>
#include <QObject>
#include <QVector>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/serial/SerialPort.h"

namespace bv::serial {

// Unit length in ns of a speed in words per minute.
double unitNs(double wpm);

// The starts of the elements, in order: element k begins where element k - 1
// ends, its length the unit of the speed in force when it starts.
class KeyingSchedule {
public:
    KeyingSchedule(qint64 startNs, double wpm);
    // Start of the next element, and its unit from `wpm`; then its end is
    // the start of the one after.
    qint64 next(double wpm);
    // Where the last element given by next() ends.
    qint64 end() const;

private:
    qint64 baseNs_;
    int baseIndex_ = 0;
    int index_ = 0;  // elements given
    double wpm_;
    double unit_;
};

// The line changes of a whole buffer, as the keyer makes them, from 0 ns;
// `speedAt` gives the speed from an element index on. `endNs` receives the
// end of the last element.
struct PlannedChange {
    qint64 ns;
    bool on;
    bool operator==(const PlannedChange&) const = default;
};
QVector<PlannedChange> plannedChanges(const QByteArray& elements, double wpm,
                                      const QVector<QPair<int, double>>& speedAt = {}, qint64* endNs = nullptr);

// The clock the keyer waits on; tests give one whose time they move.
class KeyingClock {
public:
    virtual ~KeyingClock();
    virtual qint64 nowNs() = 0;
    // Returns at `deadlineNs`, or earlier once `stop` is set (with cv notified).
    virtual void waitUntil(qint64 deadlineNs, std::mutex& mutex, std::condition_variable& cv,
                           const bool& stop) = 0;
};
KeyingClock& systemKeyingClock();

class Keyer : public QObject {
    Q_OBJECT
public:
    explicit Keyer(QObject* parent = nullptr);
    ~Keyer() override;

    void setClock(KeyingClock* clock) { clock_ = clock; }

    // Keys `elements` on `line` of `port` (null: nothing keyed, only the
    // schedule reported), the first element now. A running buffer is stopped first.
    void start(SerialPort* port, Line line, const QByteArray& elements, double wpm);
    // From the next element on.
    void setSpeed(double wpm) { wpm_ = wpm; }
    double speed() const { return wpm_; }
    // Ends the buffer with the key up; returns when the thread has ended.
    void stop();
    bool running() const { return running_; }
    // Number of the buffer start() began last; the signals carry it, so a
    // report still on its way after a stop is told apart.
    quint64 run() const { return run_; }

signals:
    // Queued to the keyer's thread of creation: element `index` has started.
    void elementStarted(quint64 run, int index, bool down);
    // The last element has ended (not after stop()).
    void finished(quint64 run);

private:
    void keyBuffer(quint64 run, SerialPort* port, Line line, QByteArray elements);

    KeyingClock* clock_;
    std::atomic<double> wpm_ = 20;
    std::atomic<bool> running_ = false;
    quint64 run_ = 0;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace bv::serial
