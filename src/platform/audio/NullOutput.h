#pragma once

// Internal to the audio layer: the output without sound. It takes each buffer
// for as long as it would sound at the recording's rate, so the player sees
// the same order and timing of events as on a sound card, and, when
// BV_AUDIO_LOG names a file, notes there what it was given:
//   open <device> <rate> <channels> <bits>, write <bytes>, reset, close.

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>

#include "platform/audio/Output.h"

namespace bv::audio::detail {

class NullOutput : public QObject, public Output {
public:
    NullOutput(int deviceNumber, int rate, int channels, int bits, int bytesPerFrame);
    ~NullOutput() override;

    void enqueue(const QByteArray& bytes) override;
    void reset() override;
    qint64 playedBytes() const override;

private:
    void startHead();
    void headPlayed();
    void log(const QString& line) const;

    qint64 bytesPerSecond_;
    std::deque<qint64> queued_;  // sizes of the buffers not yet played
    qint64 played_ = 0;
    QTimer timer_;
    QElapsedTimer headClock_;
};

}  // namespace bv::audio::detail
