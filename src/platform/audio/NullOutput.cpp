/*
 * Plays buffers by time alone: each one holds the head of the queue until a timer has run for its
 * length, then the owner is called back and the next one starts. Only the head is timed, so
 * buffers end one by one in order.
 */
#include "platform/audio/NullOutput.h"

#include <QFile>

namespace bv::audio::detail {

// At least 1, because the rate divides in startHead().
NullOutput::NullOutput(int deviceNumber, int rate, int channels, int bits, int bytesPerFrame)
    : bytesPerSecond_(qMax<qint64>(1, qint64(rate) * bytesPerFrame)) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { headPlayed(); });
    log(QStringLiteral("open %1 %2 %3 %4").arg(deviceNumber).arg(rate).arg(channels).arg(bits));
}

NullOutput::~NullOutput() {
    log(QStringLiteral("close"));
}

void NullOutput::enqueue(const QByteArray& bytes) {
    log(QStringLiteral("write %1").arg(bytes.size()));
    queued_.push_back(bytes.size());
    // Later buffers wait for headPlayed() to start them.
    if (queued_.size() == 1) startHead();
}

void NullOutput::reset() {
    log(QStringLiteral("reset"));
    timer_.stop();
    queued_.clear();
    played_ = 0;
}

qint64 NullOutput::playedBytes() const {
    if (queued_.empty() || !headClock_.isValid()) return played_;
    const qint64 head = queued_.front();
    // The clock may run past the buffer's length before the timer fires, so the head counts for no
    // more than its size.
    const qint64 sounding = qMin(head, headClock_.nsecsElapsed() * bytesPerSecond_ / 1000000000);
    return played_ + sounding;
}

void NullOutput::startHead() {
    const qint64 bytes = queued_.front();
    headClock_.start();
    // Rounded up to whole milliseconds: 1001 bytes at 8000 a second take 126 ms.
    timer_.start(int(qMax<qint64>(0, (bytes * 1000 + bytesPerSecond_ - 1) / bytesPerSecond_)));
}

void NullOutput::headPlayed() {
    if (queued_.empty()) return;
    played_ += queued_.front();
    queued_.pop_front();
    if (!queued_.empty()) startHead();
    played();  // may reset or destroy this output: nothing after it
}

void NullOutput::log(const QString& line) const {
    const QString path = qEnvironmentVariable("BV_AUDIO_LOG");
    if (path.isEmpty()) return;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append)) file.write((line + QLatin1Char('\n')).toUtf8());
}

}  // namespace bv::audio::detail
