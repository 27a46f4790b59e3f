#pragma once

// Internal to the audio layer: a sound card through Qt Multimedia. The
// buffers go into a QAudioSink as it has room for them; a buffer counts as
// played once the sink has processed its last byte, and every buffer counts
// as played once the sink has run dry (or should have, by the clock).

#include <QAudioDevice>
#include <QAudioFormat>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <deque>
#include <memory>

#include "platform/audio/Output.h"

class QAudioSink;
class QIODevice;

namespace bv::audio::detail {

class SinkOutput : public QObject, public Output {
public:
    SinkOutput(const QAudioDevice& device, const QAudioFormat& format);
    ~SinkOutput() override;

    // False when the sink cannot be started.
    bool start();
    void enqueue(const QByteArray& bytes) override;
    void reset() override;
    qint64 playedBytes() const override;

private:
    struct Buffer {
        QByteArray bytes;
        qint64 written = 0;  // bytes of it handed to the sink
        qint64 end = 0;      // stream offset just after it
    };
    void pump();
    void feed();
    qint64 processed() const;

    QAudioDevice device_;
    QAudioFormat format_;
    std::unique_ptr<QAudioSink> sink_;
    QIODevice* io_ = nullptr;
    std::deque<Buffer> buffers_;  // not yet played, in order
    qint64 queuedEnd_ = 0;        // stream offset after the last buffer given
    qint64 writtenEnd_ = 0;       // stream offset after the last byte handed to the sink
    qint64 playedBase_ = 0;       // bytes taken as played without the sink's count
    bool sawActive_ = false;      // the sink has sounded since the last write
    QElapsedTimer sinceLastWrite_;
    QTimer timer_;
};

}  // namespace bv::audio::detail
