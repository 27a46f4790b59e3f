#include "platform/audio/WaveOut.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QtEndian>
#include <deque>

#include "platform/audio/NullOutput.h"
#include "platform/audio/OutputDevices.h"
#include "platform/audio/SinkOutput.h"

namespace bv::audio {

namespace {

quint16 le16(QByteArrayView bytes, qsizetype at) {
    if (at + 2 > bytes.size()) return 0;
    return qFromLittleEndian<quint16>(bytes.data() + at);
}

quint32 le32(QByteArrayView bytes, qsizetype at) {
    if (at + 4 > bytes.size()) return 0;
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

// The sample format a wave format asks for; Unknown when no output takes it.
QAudioFormat::SampleFormat sampleFormatOf(const WaveFormat& format, QByteArrayView chunk) {
    quint16 tag = format.formatTag;
    // The extensible format names the real one in the first bytes of its sub-format.
    if (tag == kFormatExtensible) tag = chunk.size() >= 26 ? le16(chunk, 24) : 0;
    if (format.channels == 0 || format.samplesPerSec == 0 ||
        format.blockAlign != format.channels * (format.bitsPerSample / 8) || format.bitsPerSample % 8 != 0)
        return QAudioFormat::Unknown;
    if (tag == kFormatPcm) {
        switch (format.bitsPerSample) {
            case 8:
                return QAudioFormat::UInt8;
            case 16:
                return QAudioFormat::Int16;
            case 32:
                return QAudioFormat::Int32;
            default:
                return QAudioFormat::Unknown;
        }
    }
    if (tag == kFormatFloat && format.bitsPerSample == 32) return QAudioFormat::Float;
    return QAudioFormat::Unknown;
}

}  // namespace

WaveFormat WaveFormat::fromBytes(QByteArrayView bytes) {
    WaveFormat f;
    f.formatTag = le16(bytes, 0);
    f.channels = le16(bytes, 2);
    f.samplesPerSec = le32(bytes, 4);
    f.avgBytesPerSec = le32(bytes, 8);
    f.blockAlign = le16(bytes, 12);
    f.bitsPerSample = le16(bytes, 14);
    f.extraSize = le16(bytes, 16);
    return f;
}

QString waveResultText(WaveResult result, const QString& device) {
    switch (result) {
        case WaveResult::Ok:
            return {};
        case WaveResult::BadDeviceId:
            return QStringLiteral("No existe el dispositivo de audio «%1».").arg(device);
        case WaveResult::BadFormat:
            return QStringLiteral("El dispositivo de audio «%1» no admite el formato de la grabación.").arg(device);
        case WaveResult::Allocated:
            return QStringLiteral("El dispositivo de audio «%1» ya está en uso.").arg(device);
        case WaveResult::NotOpen:
            return QStringLiteral("El dispositivo de audio no está abierto.");
        case WaveResult::StillPlaying:
            return QStringLiteral("El dispositivo de audio «%1» todavía está reproduciendo.").arg(device);
        case WaveResult::Unprepared:
            return QStringLiteral("El bloque de audio no está preparado.");
        case WaveResult::DeviceError:
            break;
    }
    return QStringLiteral("No se puede abrir el dispositivo de audio «%1».").arg(device);
}

BufferDoneEvent::BufferDoneEvent(WaveHeader* header, quint64 session)
    : QEvent(eventType()), header_(header), session_(session) {}

QEvent::Type BufferDoneEvent::eventType() {
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

struct WaveOut::Impl {
    std::unique_ptr<detail::Output> output;
    QPointer<QObject> callback;
    std::deque<WaveHeader*> queued;  // in the order written
    QString deviceName;
    quint64 session = 0;

    void handBack(WaveHeader* header) {
        header->flags = (header->flags & ~quint32(WaveHeader::InQueue)) | WaveHeader::Done;
        if (callback) QCoreApplication::postEvent(callback, new BufferDoneEvent(header, session));
    }
    void played() {
        if (queued.empty()) return;
        WaveHeader* header = queued.front();
        queued.pop_front();
        handBack(header);
    }
};

WaveOut::WaveOut() : d(std::make_unique<Impl>()) {}

WaveOut::~WaveOut() = default;

WaveResult WaveOut::open(int deviceNumber, QByteArrayView format, QObject* callback) {
    if (d->output) return WaveResult::Allocated;
    const QList<OutputDevice> devices = outputDevices();
    if (deviceNumber < 0 || deviceNumber >= devices.size()) {
        d->deviceName = QString::number(deviceNumber);
        return WaveResult::BadDeviceId;
    }
    const OutputDevice& device = devices[deviceNumber];
    d->deviceName = device.label(deviceNumber);

    const WaveFormat wave = WaveFormat::fromBytes(format);
    const QAudioFormat::SampleFormat sample = sampleFormatOf(wave, format);
    if (sample == QAudioFormat::Unknown) return WaveResult::BadFormat;

    std::unique_ptr<detail::Output> output;
    if (device.null) {
        output = std::make_unique<detail::NullOutput>(deviceNumber, int(wave.samplesPerSec), wave.channels,
                                                       wave.bitsPerSample, wave.blockAlign);
    } else {
        QAudioDevice system;
        for (const QAudioDevice& candidate : QMediaDevices::audioOutputs())
            if (candidate.id() == device.id) system = candidate;
        if (system.isNull()) return WaveResult::BadDeviceId;
        QAudioFormat audio;
        audio.setSampleRate(int(wave.samplesPerSec));
        audio.setChannelCount(wave.channels);
        audio.setSampleFormat(sample);
        if (!system.isFormatSupported(audio)) return WaveResult::BadFormat;
        auto sink = std::make_unique<detail::SinkOutput>(system, audio);
        if (!sink->start()) return WaveResult::DeviceError;
        output = std::move(sink);
    }
    output->setPlayed([impl = d.get()] { impl->played(); });
    d->output = std::move(output);
    d->callback = callback;
    d->queued.clear();
    ++d->session;
    return WaveResult::Ok;
}

bool WaveOut::isOpen() const {
    return d->output != nullptr;
}

QString WaveOut::deviceName() const {
    return d->deviceName;
}

quint64 WaveOut::session() const {
    return d->session;
}

WaveResult WaveOut::prepareHeader(WaveHeader* header) {
    if (!d->output) return WaveResult::NotOpen;
    if (!header || header->bufferLength < 0 || (header->bufferLength > 0 && !header->data))
        return WaveResult::DeviceError;
    header->flags |= WaveHeader::Prepared;
    return WaveResult::Ok;
}

WaveResult WaveOut::unprepareHeader(WaveHeader* header) {
    if (!d->output) return WaveResult::NotOpen;
    if (!header) return WaveResult::DeviceError;
    if (header->flags & WaveHeader::InQueue) return WaveResult::StillPlaying;
    header->flags &= ~quint32(WaveHeader::Prepared);
    return WaveResult::Ok;
}

WaveResult WaveOut::write(WaveHeader* header) {
    if (!d->output) return WaveResult::NotOpen;
    if (!header || !(header->flags & WaveHeader::Prepared)) return WaveResult::Unprepared;
    if (header->flags & WaveHeader::InQueue) return WaveResult::StillPlaying;
    if (header->bufferLength < 0 || (header->bufferLength > 0 && !header->data)) return WaveResult::DeviceError;
    header->flags = (header->flags & ~quint32(WaveHeader::Done)) | WaveHeader::InQueue;
    d->queued.push_back(header);
    d->output->enqueue(QByteArray(header->data, header->bufferLength));
    return WaveResult::Ok;
}

WaveResult WaveOut::reset() {
    if (!d->output) return WaveResult::NotOpen;
    d->output->reset();
    while (!d->queued.empty()) d->played();
    return WaveResult::Ok;
}

WaveResult WaveOut::close() {
    if (!d->output) return WaveResult::NotOpen;
    if (!d->queued.empty()) return WaveResult::StillPlaying;
    d->output.reset();
    return WaveResult::Ok;
}

bool WaveOut::position(qint64* bytes) const {
    if (!d->output) return false;
    if (bytes) *bytes = d->output->playedBytes();
    return true;
}

}  // namespace bv::audio
