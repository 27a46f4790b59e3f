#pragma once

// The sound the modem hears and makes: mono samples (-1 to 1) at one fixed
// rate, read and written in blocks on the UI thread whenever the device
// signals ready(). Three devices stand behind the one interface: the sound
// card (an output of outputDevices() with the matching input, or the default
// one), memory, and wave files, so that the modem runs without a sound card.

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <vector>

namespace bv::audio {

inline constexpr int kModemRate = 8000;
// The wave files the modem reads: the rates of sound cards and recorders.
inline constexpr int kMinWaveRate = 4000;
inline constexpr int kMaxWaveRate = 192000;

class ModemAudio : public QObject {
    Q_OBJECT
public:
    ~ModemAudio() override = default;
    // False when the device cannot be opened.
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Appends what has been captured since the last call.
    virtual void read(std::vector<float>& into) = 0;
    virtual void write(const float* samples, qsizetype count) = 0;
    // Samples written and not yet played.
    virtual qsizetype pendingOutput() const = 0;
    // Forgets the samples not yet played.
    virtual void dropOutput() = 0;

signals:
    // New input may be read and there may be room for output.
    void ready();
};

// Sound in memory. Time moves by advance(), called by the test, or every
// 20 ms by a timer after setRealTime(true).
class MemoryAudio : public ModemAudio {
    Q_OBJECT
public:
    explicit MemoryAudio(std::vector<float> input = {});
    void appendInput(const std::vector<float>& samples);
    void setRealTime(bool on) { realTime_ = on; }
    void setOpenFails(bool fails) { openFails_ = fails; }
    // `frames` more input becomes readable (silence once the input has run
    // out), as much output counts as played, then ready().
    void advance(int frames);
    // Everything played, in order.
    const std::vector<float>& output() const { return output_; }
    bool inputFinished() const { return consumed_ >= input_.size(); }

    bool open() override;
    void close() override;
    bool isOpen() const override { return open_; }
    void read(std::vector<float>& into) override;
    void write(const float* samples, qsizetype count) override;
    qsizetype pendingOutput() const override { return qsizetype(written_.size() - playedOfWritten_); }
    void dropOutput() override;

private:
    std::vector<float> input_;
    std::size_t consumed_ = 0;  // input moved into readable_
    std::vector<float> readable_;
    std::vector<float> written_;  // written, played from playedOfWritten_ on
    std::size_t playedOfWritten_ = 0;
    std::vector<float> output_;
    QTimer timer_;
    bool realTime_ = false;
    bool openFails_ = false;
    bool open_ = false;
};

// Reads its input from a wave file (any PCM or float rate and width, mixed to
// mono and brought to kModemRate) and writes what it plays to another, 16-bit
// mono, at close. Either name may be empty.
class WaveFileAudio : public MemoryAudio {
    Q_OBJECT
public:
    WaveFileAudio(QString inputPath, QString outputPath);
    bool open() override;
    void close() override;
    QString errorText() const { return error_; }

private:
    QString inputPath_, outputPath_;
    QString error_;
};

// Wave files of modem sound; false with a Spanish reason.
bool readModemWave(const QString& path, std::vector<float>* samples, QString* error);
bool writeModemWave(const QString& path, const std::vector<float>& samples, QString* error);

// The device for a sound card number (a position in outputDevices()); null
// for a number outside the list.
std::unique_ptr<ModemAudio> createModemAudio(int soundId);

}  // namespace bv::audio
