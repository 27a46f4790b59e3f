#pragma once

// Internal to the audio layer: what plays the bytes an open wave-out device
// is given, one buffer after another, on the UI thread's event loop.

#include <QByteArray>
#include <QtGlobal>
#include <functional>

namespace bv::audio::detail {

class Output {
public:
    virtual ~Output() = default;
    // Called once per buffer, in the order they were given, when it has
    // been played; never from inside enqueue() or reset().
    void setPlayed(std::function<void()> played) { played_ = std::move(played); }

    virtual void enqueue(const QByteArray& bytes) = 0;
    // Drops every buffer not yet played, without calling back for them, and
    // counts bytes from 0 again.
    virtual void reset() = 0;
    // Bytes played since the start or the last reset.
    virtual qint64 playedBytes() const = 0;

protected:
    void played() {
        if (played_) played_();
    }

private:
    std::function<void()> played_;
};

}  // namespace bv::audio::detail
