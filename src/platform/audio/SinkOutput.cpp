#include "platform/audio/SinkOutput.h"

#include <QAudioSink>
#include <QIODevice>

namespace bv::audio::detail {

namespace {

// How often the sink is fed and its count looked at.
constexpr int kPumpMs = 10;
// Beyond the sound still buffered in the sink, how long it may take to run dry.
constexpr qint64 kDrainSlackMs = 500;

}  // namespace

SinkOutput::SinkOutput(const QAudioDevice& device, const QAudioFormat& format)
    : device_(device), format_(format) {
    timer_.setInterval(kPumpMs);
    connect(&timer_, &QTimer::timeout, this, [this] { pump(); });
}

SinkOutput::~SinkOutput() {
    timer_.stop();
    if (sink_) sink_->stop();
}

bool SinkOutput::start() {
    if (sink_) sink_->stop();
    sink_ = std::make_unique<QAudioSink>(device_, format_);
    // Idle counts as run dry only once the sink has sounded what it was last given.
    connect(sink_.get(), &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        if (state == QAudio::ActiveState) sawActive_ = true;
    });
    io_ = sink_->start();
    queuedEnd_ = writtenEnd_ = playedBase_ = 0;
    sawActive_ = false;
    return io_ && sink_->error() == QAudio::NoError;
}

void SinkOutput::enqueue(const QByteArray& bytes) {
    if (bytes.isEmpty()) {
        // Nothing to sound: played as soon as the ones before it.
        buffers_.push_back({bytes, 0, queuedEnd_});
    } else {
        queuedEnd_ += bytes.size();
        buffers_.push_back({bytes, 0, queuedEnd_});
    }
    feed();
    if (!timer_.isActive()) timer_.start();
}

void SinkOutput::reset() {
    buffers_.clear();
    timer_.stop();
    start();
}

qint64 SinkOutput::processed() const {
    if (!sink_) return playedBase_;
    const qint64 counted = format_.bytesForDuration(sink_->processedUSecs());
    return qMin(writtenEnd_, qMax(playedBase_, counted));
}

qint64 SinkOutput::playedBytes() const {
    return processed();
}

void SinkOutput::feed() {
    if (!sink_ || !io_) return;
    for (Buffer& buffer : buffers_) {
        if (buffer.written == buffer.bytes.size()) continue;
        const qint64 room = sink_->bytesFree();
        if (room <= 0) return;
        const qint64 chunk = qMin(room, buffer.bytes.size() - buffer.written);
        const qint64 taken = io_->write(buffer.bytes.constData() + buffer.written, chunk);
        if (taken <= 0) return;
        buffer.written += taken;
        writtenEnd_ += taken;
        sinceLastWrite_.start();
        sawActive_ = sink_->state() == QAudio::ActiveState;
        if (buffer.written < buffer.bytes.size()) return;
    }
}

void SinkOutput::pump() {
    feed();
    // A device that has failed (unplugged, say) plays nothing more: every
    // buffer is handed back, so that whoever waits for them goes on.
    if (sink_ && sink_->error() != QAudio::NoError && sink_->error() != QAudio::UnderrunError) {
        while (!buffers_.empty()) {
            buffers_.pop_front();
            this->played();
        }
        timer_.stop();
        return;
    }
    qint64 played = processed();
    const bool allWritten = writtenEnd_ == queuedEnd_;
    if (allWritten && !buffers_.empty()) {
        // Run dry, or past the time the sink's own buffer takes to sound:
        // it never holds more than its size, since it is fed only as it has room.
        const qint64 bufferMs = sink_ ? format_.durationForBytes(qint32(sink_->bufferSize())) / 1000 : 0;
        const bool dry = sawActive_ && sink_ && sink_->state() == QAudio::IdleState;
        if (dry || (sinceLastWrite_.isValid() && sinceLastWrite_.elapsed() > bufferMs + kDrainSlackMs)) {
            playedBase_ = writtenEnd_;
            played = writtenEnd_;
        }
    }
    // Each call back may reset this output or write more: one buffer at a time.
    while (!buffers_.empty() && buffers_.front().end <= played &&
           buffers_.front().written == buffers_.front().bytes.size()) {
        buffers_.pop_front();
        this->played();
        played = processed();
    }
    if (buffers_.empty()) timer_.stop();
}

}  // namespace bv::audio::detail
