#include "platform/serial/Keying.h"

#include <chrono>
#include <cmath>

#include <pthread.h>
#include <sched.h>

namespace bv::serial {

double unitNs(double wpm) { return 1200.0e6 / wpm; }

KeyingSchedule::KeyingSchedule(qint64 startNs, double wpm) : baseNs_(startNs), wpm_(wpm), unit_(unitNs(wpm)) {}

qint64 KeyingSchedule::next(double wpm) {
    // Offsets are taken from the start of the current speed, never summed
    // element by element, so no rounding gathers over a long memory.
    const qint64 start = baseNs_ + std::llround((index_ - baseIndex_) * unit_);
    if (wpm != wpm_) {
        baseNs_ = start;
        baseIndex_ = index_;
        wpm_ = wpm;
        unit_ = unitNs(wpm);
    }
    ++index_;
    return start;
}

qint64 KeyingSchedule::end() const { return baseNs_ + std::llround((index_ - baseIndex_) * unit_); }

QVector<PlannedChange> plannedChanges(const QByteArray& elements, double wpm,
                                      const QVector<QPair<int, double>>& speedAt, qint64* endNs) {
    QVector<PlannedChange> changes;
    KeyingSchedule schedule(0, wpm);
    bool down = false;
    for (int k = 0; k < elements.size(); ++k) {
        for (const auto& [from, speed] : speedAt)
            if (from == k) wpm = speed;
        const qint64 at = schedule.next(wpm);
        const bool on = elements[k] == '1';
        if (on != down) changes.append({at, on});
        down = on;
    }
    if (down) changes.append({schedule.end(), false});
    if (endNs) *endNs = schedule.end();
    return changes;
}

KeyingClock::~KeyingClock() = default;

namespace {

class SystemClock : public KeyingClock {
public:
    qint64 nowNs() override { return monotonicNs(); }
    void waitUntil(qint64 deadlineNs, std::mutex& mutex, std::condition_variable& cv, const bool& stop) override {
        // steady_clock is CLOCK_MONOTONIC, the clock of monotonicNs().
        const std::chrono::steady_clock::time_point at{std::chrono::nanoseconds(deadlineNs)};
        std::unique_lock<std::mutex> lock(mutex);
        cv.wait_until(lock, at, [&] { return stop; });
    }
};

}  // namespace

KeyingClock& systemKeyingClock() {
    static SystemClock clock;
    return clock;
}

Keyer::Keyer(QObject* parent) : QObject(parent), clock_(&systemKeyingClock()) {}

Keyer::~Keyer() { stop(); }

void Keyer::start(SerialPort* port, Line line, const QByteArray& elements, double wpm) {
    stop();
    wpm_ = wpm;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stop_ = false;
    }
    running_ = true;
    const quint64 run = ++run_;
    thread_ = std::thread([this, run, port, line, elements] { keyBuffer(run, port, line, elements); });
}

void Keyer::stop() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    cv_.notify_all();
    if (thread_.joinable()) thread_.join();
    running_ = false;
}

void Keyer::keyBuffer(quint64 run, SerialPort* port, Line line, QByteArray elements) {
    // Wake-ups on time matter more than anything else this thread does: it
    // asks for real-time scheduling, and keeps the normal one where that is
    // not allowed.
    sched_param prioridad{};
    prioridad.sched_priority = sched_get_priority_min(SCHED_FIFO) + 1;
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &prioridad);
    const auto stopped = [this] {
        const std::lock_guard<std::mutex> lock(mutex_);
        return stop_;
    };
    KeyingSchedule schedule(clock_->nowNs(), wpm_);
    bool down = false;
    for (int k = 0; k < elements.size(); ++k) {
        const qint64 at = schedule.next(wpm_);
        clock_->waitUntil(at, mutex_, cv_, stop_);
        if (stopped()) break;
        const bool on = elements[k] == '1';
        if (port && on != down) port->setLineFromThread(line, on, clock_->nowNs());
        down = on;
        emit elementStarted(run, k, on);
    }
    if (!stopped()) clock_->waitUntil(schedule.end(), mutex_, cv_, stop_);
    if (port && down) port->setLineFromThread(line, false, clock_->nowNs());
    const bool completed = !stopped();
    running_ = false;
    if (completed) emit finished(run);
}

}  // namespace bv::serial
