#pragma once

// A wave-out device in the manner the wave player was written against: open
// a device by its number with a format, hand it buffers (headers over the
// caller's memory, prepared before use), and get each buffer back as a
// BufferDoneEvent posted to a callback object once it has been played; reset
// hands back every queued buffer at once; the device closes only when no
// buffer is queued. Everything runs on the thread of the event loop.

#include <QByteArrayView>
#include <QEvent>
#include <QPointer>
#include <QString>
#include <memory>

namespace bv::audio {

// The standard wave format: the first 18 bytes of a format chunk.
struct WaveFormat {
    quint16 formatTag = 0;
    quint16 channels = 0;
    quint32 samplesPerSec = 0;
    quint32 avgBytesPerSec = 0;
    quint16 blockAlign = 0;
    quint16 bitsPerSample = 0;
    quint16 extraSize = 0;

    // Little-endian fields; missing bytes read as 0.
    static WaveFormat fromBytes(QByteArrayView bytes);
};

inline constexpr quint16 kFormatPcm = 1;
inline constexpr quint16 kFormatFloat = 3;
inline constexpr quint16 kFormatExtensible = 0xFFFE;

// One buffer of the caller's memory. The device copies its bytes when it is
// written, so the memory is the caller's again as soon as write() returns.
struct WaveHeader {
    enum Flag : quint32 { Done = 0x01, Prepared = 0x02, InQueue = 0x10 };
    char* data = nullptr;
    qint64 bufferLength = 0;
    quint32 flags = 0;
};

enum class WaveResult { Ok, BadDeviceId, BadFormat, Allocated, NotOpen, StillPlaying, Unprepared, DeviceError };

// The Spanish text of a result, naming the device it concerns.
QString waveResultText(WaveResult result, const QString& device);

// Posted to the callback object for every buffer the device hands back, and
// by the player to itself; `session` tells one opening of a device from the next.
class BufferDoneEvent : public QEvent {
public:
    BufferDoneEvent(WaveHeader* header, quint64 session);
    static QEvent::Type eventType();
    WaveHeader* header() const { return header_; }
    quint64 session() const { return session_; }

private:
    WaveHeader* header_;
    quint64 session_;
};

class WaveOut {
public:
    WaveOut();
    // Closes an open device at once, buffers and all.
    ~WaveOut();
    WaveOut(const WaveOut&) = delete;
    WaveOut& operator=(const WaveOut&) = delete;

    // Device `deviceNumber` of outputDevices(), with the format chunk's bytes.
    WaveResult open(int deviceNumber, QByteArrayView format, QObject* callback);
    bool isOpen() const;
    // The device of the open, or of the last attempt, as lists show it.
    QString deviceName() const;
    // Changes at every successful open.
    quint64 session() const;

    WaveResult prepareHeader(WaveHeader* header);
    WaveResult unprepareHeader(WaveHeader* header);
    WaveResult write(WaveHeader* header);
    WaveResult reset();
    WaveResult close();
    // Bytes played since the open or the last reset; false with no device open.
    bool position(qint64* bytes) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace bv::audio
