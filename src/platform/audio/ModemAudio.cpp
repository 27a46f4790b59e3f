/*
 * Feeds the modem mono float samples at kModemRate and takes back what it plays, from memory, wave
 * files or a sound card. The modem opens a device, waits for ready(), then calls read() for new
 * input and write() for output. MemoryAudio moves both streams by the same number of frames in
 * advance(); WaveFileAudio adds loading a file before opening and saving one at close.
 * SoundCardAudio polls its devices on a timer and queues output until the sink has room.
 * createModemAudio() picks between memory and sound card by position in the device list.
 */
#include "platform/audio/ModemAudio.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <deque>

#include "platform/audio/OutputDevices.h"
#include "platform/audio/RiffFile.h"
#include "platform/audio/WaveOut.h"

namespace bv::audio {

namespace {

constexpr int kTickMs = 20;
// 8000 * 20 / 1000 = 160 samples for each tick.
constexpr int kTickFrames = kModemRate * kTickMs / 1000;

}  // namespace

// --- memory ---

MemoryAudio::MemoryAudio(std::vector<float> input) : input_(std::move(input)) {
    // The timer is only prepared here; open() starts it when real time is set, otherwise time
    // stands still until advance() is called.
    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, [this] { advance(kTickFrames); });
}

void MemoryAudio::appendInput(const std::vector<float>& samples) {
    input_.insert(input_.end(), samples.begin(), samples.end());
}

bool MemoryAudio::open() {
    if (openFails_) return false;
    open_ = true;
    if (realTime_) timer_.start();
    return true;
}

// Samples already read, written or played are kept, so output() can still be examined after
// closing.
void MemoryAudio::close() {
    timer_.stop();
    open_ = false;
}

void MemoryAudio::advance(int frames) {
    if (!open_ || frames <= 0) return;
    // Past the end of the input only silence is read: the copy starts no
    // further than the end (an empty input has no storage to step into).
    const std::size_t from = std::min(consumed_, input_.size());
    // consumed_ also counts silent frames and can pass the end of the input, hence the limit on
    // `from`. With 100 samples left and 160 frames asked for, 100 are copied and 60 zeros follow.
    const std::size_t take = std::min<std::size_t>(std::size_t(frames), input_.size() - from);
    readable_.insert(readable_.end(), input_.data() + from, input_.data() + from + take);
    readable_.resize(readable_.size() + (std::size_t(frames) - take), 0.0f);
    consumed_ += std::size_t(frames);
    // Only samples really written are played: when fewer wait than `frames`, output_ grows by
    // those alone and gets no silence for the gap.
    const std::size_t play = std::min(std::size_t(frames), written_.size() - playedOfWritten_);
    output_.insert(output_.end(), written_.begin() + qsizetype(playedOfWritten_),
                   written_.begin() + qsizetype(playedOfWritten_ + play));
    playedOfWritten_ += play;
    // Played samples stay at the front of written_ until all are played, which spares moving the
    // rest at each step; then both start again from zero.
    if (playedOfWritten_ == written_.size()) {
        written_.clear();
        playedOfWritten_ = 0;
    }
    // Comes last, so that a handler finds the new input readable and pendingOutput() already
    // lowered.
    emit ready();
}

void MemoryAudio::read(std::vector<float>& into) {
    into.insert(into.end(), readable_.begin(), readable_.end());
    readable_.clear();
}

void MemoryAudio::write(const float* samples, qsizetype count) {
    if (count > 0) written_.insert(written_.end(), samples, samples + count);
}

// What was played before stays in output_; only the waiting part is lost.
void MemoryAudio::dropOutput() {
    written_.clear();
    playedOfWritten_ = 0;
}

// --- wave files ---

namespace {

// A float sample as the modem hears it: beyond full scale it clips, and what
// is no number at all is silence.
float realSample(float v) {
    // A NaN passes through clamp unchanged and would turn the whole mixed frame into NaN.
    if (std::isnan(v)) return 0.0f;
    return std::clamp(v, -1.0f, 1.0f);
}

}  // namespace

// Checks the headers first, then decodes, mixes and resamples. `samples` must not be null and is
// left untouched on failure; `error` may be null.
bool readModemWave(const QString& path, std::vector<float>* samples, QString* error) {
    auto fail = [&](const QString& why) {
        if (error) *error = QStringLiteral("No se puede leer el fichero de sonido %1: %2").arg(path, why);
        return false;
    };
    auto file = RiffFile::open(path);
    if (!file) return fail(QStringLiteral("no se puede abrir"));
    RiffChunk riff, fmt, data;
    if (!file->descendRiff(fourCc("WAVE"), &riff)) return fail(QStringLiteral("no es un fichero WAVE"));
    // The first chunk inside the RIFF form. The search for the data returns here, so the format
    // chunk may stand before or after it.
    const qint64 start = file->position();
    if (!file->descendChunk(fourCc("fmt "), riff, &fmt)) return fail(QStringLiteral("falta el formato"));
    // A longer format chunk is cut at 64 bytes, enough for the sub-format at offsets 24 and 25
    // that is read below.
    QByteArray formatBytes(qsizetype(std::min<quint32>(fmt.size, 64)), '\0');
    if (file->read(formatBytes.data(), formatBytes.size()) != formatBytes.size())
        return fail(QStringLiteral("formato incompleto"));
    const WaveFormat format = WaveFormat::fromBytes(formatBytes);
    quint16 tag = format.formatTag;
    if (tag == kFormatExtensible && formatBytes.size() >= 26)
        tag = qFromLittleEndian<quint16>(formatBytes.constData() + 24);  // the sub-format's first two bytes
    const int bits = format.bitsPerSample;
    const bool pcm = tag == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool real = tag == kFormatFloat && bits == 32;
    // Zero channels must be refused here, since the frame count divides by them.
    if ((!pcm && !real) || format.channels == 0 || format.samplesPerSec == 0)
        return fail(QStringLiteral("formato no admitido"));
    // Resampling from a very low rate multiplies the samples without bound.
    if (format.samplesPerSec < quint32(kMinWaveRate) || format.samplesPerSec > quint32(kMaxWaveRate))
        return fail(QStringLiteral("frecuencia de muestreo de %1 Hz no admitida (de %2 a %3 Hz)")
                        .arg(format.samplesPerSec)
                        .arg(kMinWaveRate)
                        .arg(kMaxWaveRate));
    if (!file->seek(start) || !file->descendChunk(fourCc("data"), riff, &data))
        return fail(QStringLiteral("faltan los datos"));
    // The declared size is the file's word: no more is read than it holds.
    const qint64 available = qMax<qint64>(0, file->size() - file->position());
    QByteArray bytes(qsizetype(qMin<qint64>(data.size, available)), '\0');
    const qint64 got = file->read(bytes.data(), bytes.size());
    if (got < 0) return fail(QStringLiteral("error de lectura"));
    // After a short read only the bytes really obtained are decoded, not the zeros the array was
    // filled with.
    bytes.truncate(qsizetype(got));

    const int width = bits / 8, channels = format.channels;
    // An incomplete frame at the end is dropped: 10 bytes of 16-bit stereo, 4 bytes a frame, give
    // 2 frames.
    const qsizetype frames = bytes.size() / (width * channels);
    std::vector<float> mono(std::size_t(frames), 0.0f);
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    for (qsizetype f = 0; f < frames; ++f) {
        float sum = 0;
        for (int c = 0; c < channels; ++c, p += width) {
            // Each width is scaled to -1 to 1. 8-bit samples are unsigned around 128, so 0 becomes
            // -1. 24-bit ones are shifted to the top of a 32-bit integer, which puts their sign
            // bit in place: the bytes 00 00 80 become the lowest integer, and so -1.
            if (real)
                sum += realSample(qFromLittleEndian<float>(p));
            else if (bits == 8)
                sum += (float(*p) - 128) / 128;
            else if (bits == 16)
                sum += float(qFromLittleEndian<qint16>(p)) / 32768;
            else if (bits == 24)
                sum += float(qint32(quint32(p[0]) << 8 | quint32(p[1]) << 16 | quint32(p[2]) << 24)) /
                       2147483648.0f;
            else
                sum += float(qFromLittleEndian<qint32>(p)) / 2147483648.0f;
        }
        // The average of the channels, not their sum, keeps the mix within -1 to 1.
        mono[std::size_t(f)] = sum / float(channels);
    }
    samples->clear();
    if (format.samplesPerSec == quint32(kModemRate)) {
        *samples = std::move(mono);
        return true;
    }
    // Straight-line steps between the file's samples.
    const double step = double(format.samplesPerSec) / kModemRate;
    // At 44100 Hz the step is 5.5125, so the second output sample is 0.4875 of mono[5] plus 0.5125
    // of mono[6]. The condition keeps i + 1 inside the vector; a file of fewer than two frames
    // gives no samples here, and still succeeds.
    for (double t = 0; t + 1 < double(mono.size()); t += step) {
        const std::size_t i = std::size_t(t);
        const double frac = t - double(i);
        samples->push_back(float(mono[i] * (1 - frac) + mono[i + 1] * frac));
    }
    return true;
}

// Builds the whole file in memory and writes it in one go, replacing a file already there.
bool writeModemWave(const QString& path, const std::vector<float>& samples, QString* error) {
    QByteArray bytes;
    auto put16 = [&](quint16 v) { bytes.append(char(v & 0xFF)).append(char(v >> 8)); };
    auto put32 = [&](quint32 v) {
        put16(quint16(v & 0xFFFF));
        put16(quint16(v >> 16));
    };
    const quint32 dataSize = quint32(samples.size() * 2);
    bytes.append("RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for the form type, 24 for the format chunk
    // and 8 for the data header make 36. One second of sound has 16000 data bytes and 16036 here.
    put32(36 + dataSize);
    bytes.append("WAVEfmt ");
    put32(16);
    put16(kFormatPcm);
    put16(1);
    put32(kModemRate);
    // Bytes per second, followed by the 2 bytes of a frame and the 16 bits of a sample.
    put32(kModemRate * 2);
    put16(2);
    put16(16);
    bytes.append("data");
    put32(dataSize);
    // Scaling by 32767 keeps +1 inside 16 bits; -1 becomes -32767. The cast through qint16 keeps
    // the two's complement pattern for put16.
    for (float s : samples) put16(quint16(qint16(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        if (error) *error = QStringLiteral("No se puede escribir el fichero de sonido %1").arg(path);
        return false;
    }
    return true;
}

WaveFileAudio::WaveFileAudio(QString inputPath, QString outputPath)
    : inputPath_(std::move(inputPath)), outputPath_(std::move(outputPath)) {}

// The input is loaded before the base class opens, so a file that cannot be read leaves the device
// closed with the reason in errorText().
bool WaveFileAudio::open() {
    if (!inputPath_.isEmpty()) {
        std::vector<float> samples;
        if (!readModemWave(inputPath_, &samples, &error_)) return false;
        appendInput(samples);
    }
    return MemoryAudio::open();
}

void WaveFileAudio::close() {
    // Must run before the base close(), which clears the open state tested here; that state also
    // keeps a second close() from writing again. Destruction alone writes nothing, and a failed
    // write shows only in errorText().
    if (isOpen() && !outputPath_.isEmpty()) writeModemWave(outputPath_, output(), &error_);
    MemoryAudio::close();
}

// --- sound card ---

namespace {

// An output of the system's list with its matching input, or the default
// one; with no input at all it hears silence.
class SoundCardAudio : public ModemAudio {
public:
    explicit SoundCardAudio(OutputDevice device) : device_(std::move(device)) {
        timer_.setInterval(kTickMs);
        connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
    }
    ~SoundCardAudio() override { close(); }

    // The output is required, the input is not. The device is looked up again by its id, so one
    // that has gone from the system since it was listed makes this fail.
    bool open() override {
        QAudioFormat format;
        format.setSampleRate(kModemRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        QAudioDevice output;
        for (const QAudioDevice& d : QMediaDevices::audioOutputs())
            if (d.id() == device_.id) output = d;
        if (output.isNull() || !output.isFormatSupported(format)) return false;
        sink_ = std::make_unique<QAudioSink>(output, format);
        sink_->setBufferSize(kModemRate);  // half a second of 16-bit samples
        sinkIo_ = sink_->start();
        if (!sinkIo_ || sink_->error() != QAudio::NoError) {
            sink_.reset();
            return false;
        }
        // The default input serves unless an input bears the same description as the chosen
        // output.
        QAudioDevice input = QMediaDevices::defaultAudioInput();
        for (const QAudioDevice& d : QMediaDevices::audioInputs())
            if (d.description() == output.description()) input = d;
        if (!input.isNull() && input.isFormatSupported(format)) {
            source_ = std::make_unique<QAudioSource>(input, format);
            sourceIo_ = source_->start();
            // Without a working source the device still opens, and tick() supplies silence.
            if (!sourceIo_) source_.reset();
        }
        // heard_ counts the silence handed out since this clock started, so the two are set
        // together.
        clock_.start();
        heard_ = 0;
        timer_.start();
        return true;
    }
    // May be called again or before open(). The two QIODevice pointers belong to the sink and the
    // source and are cleared with them. captured_ is kept for a last read().
    void close() override {
        timer_.stop();
        if (source_) source_->stop();
        if (sink_) sink_->stop();
        source_.reset();
        sink_.reset();
        sourceIo_ = sinkIo_ = nullptr;
        pending_.clear();
    }
    bool isOpen() const override { return bool(sink_); }
    void read(std::vector<float>& into) override {
        into.insert(into.end(), captured_.begin(), captured_.end());
        captured_.clear();
    }
    void write(const float* samples, qsizetype count) override {
        for (qsizetype i = 0; i < count; ++i)
            pending_.push_back(qint16(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767)));
        feed();
    }
    qsizetype pendingOutput() const override {
        if (!sink_) return 0;
        // Queued samples plus those in the sink's buffer: with 300 pending and 6000 of 8000 bytes
        // free, 300 + 1000 = 1300.
        return qsizetype(pending_.size()) + (sink_->bufferSize() - sink_->bytesFree()) / 2;
    }
    void dropOutput() override {
        pending_.clear();
        if (sink_) {
            sink_->reset();
            // The reset stops the sink, so it is started again and the new QIODevice replaces the
            // old one.
            sinkIo_ = sink_->start();
        }
    }

private:
    void tick() {
        if (sourceIo_) {
            const QByteArray bytes = sourceIo_->readAll();
            const auto* p = reinterpret_cast<const qint16*>(bytes.constData());
            for (qsizetype i = 0; i < bytes.size() / 2; ++i) captured_.push_back(float(p[i]) / 32768);
        } else {
            // No input: silence at the rate the clock gives, so the modem's timing goes on.
            const qint64 due = clock_.elapsed() * kModemRate / 1000;
            // The amount follows the total time, not the tick, so late ticks lose nothing: at 50
            // ms 400 samples are due, and with 160 already heard 240 are added.
            captured_.resize(captured_.size() + std::size_t(std::max<qint64>(0, due - heard_)), 0.0f);
            heard_ = std::max(heard_, due);
        }
        feed();
        emit ready();
    }
    // Moves only what the sink can take now; the rest stays in pending_ for the next tick or
    // write().
    void feed() {
        if (!sinkIo_) return;
        const qsizetype room = std::min<qsizetype>(sink_->bytesFree() / 2, qsizetype(pending_.size()));
        if (room <= 0) return;
        QByteArray bytes(room * 2, '\0');
        auto* p = reinterpret_cast<qint16*>(bytes.data());
        for (qsizetype i = 0; i < room; ++i) {
            p[i] = pending_.front();
            pending_.pop_front();
        }
        sinkIo_->write(bytes);
    }

    OutputDevice device_;
    std::unique_ptr<QAudioSink> sink_;
    std::unique_ptr<QAudioSource> source_;
    QIODevice* sinkIo_ = nullptr;
    QIODevice* sourceIo_ = nullptr;
    std::deque<qint16> pending_;
    std::vector<float> captured_;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 heard_ = 0;
};

}  // namespace

std::unique_ptr<ModemAudio> createModemAudio(int soundId) {
    const QList<OutputDevice> devices = outputDevices();
    // An unknown number gives null before the list is indexed. The device returned is not yet
    // open.
    if (soundId < 0 || soundId >= devices.size()) return nullptr;
    const OutputDevice& device = devices[soundId];
    if (device.null) {
        // No sound card behind it: silence in, the output taken in real time.
        auto memory = std::make_unique<MemoryAudio>();
        memory->setRealTime(true);
        return memory;
    }
    return std::make_unique<SoundCardAudio>(device);
}

}  // namespace bv::audio
