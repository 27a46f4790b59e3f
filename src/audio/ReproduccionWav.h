#pragma once

// Wave recordings played one at a time on a wave-out device: the recording's
// RIFF chunks walked to its format and its data, and the data streamed to the
// device through five buffers, each refilled when the device hands it back.
// The device's buffer-done notices arrive as events posted to the player
// window, whose events this module watches (SubclasificaVentana).

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <memory>

#include "platform/audio/RiffFile.h"
#include "platform/audio/WaveOut.h"

namespace bv::reproductor {

inline constexpr int kAreaFormato = 50;  // bytes of the format chunk kept
inline constexpr int kNumeroBuffers = 5;
// No buffer larger than this (a format that asks for more is not played).
inline constexpr qint64 kTamanoBufferMaximo = qint64(16) << 20;

// Where the walk through a recording stopped short of its data.
enum class FalloWav { Ninguno, NoEsAudio, SinFormato, LecturaFormato, FormatoInservible, SinDatos };

// A recording as its chunks describe it.
struct CabeceraWav {
    FalloWav fallo = FalloWav::Ninguno;
    QByteArray areaFormato = QByteArray(kAreaFormato, '\0');  // the format chunk, cut or padded with zeros
    audio::WaveFormat formato;                                  // its first 18 bytes
    qint64 inicioDatos = 0;                                     // offset of the first data byte
    qint64 longitudDatos = 0;                                   // the data chunk's declared size
    qint64 tamanoBuffer = 0;
};

// Walks an open recording, a file or bytes, from its start to its data and
// leaves the position at the data's first byte. It shows nothing, so that any
// bytes at all can be fed to it.
CabeceraWav LeeCabeceraWav(audio::RiffFile& fichero);
// About a tenth of a second of sound per channel in whole blocks; 0 when the
// format gives no buffer (no block, no rate or no channel) or one too large.
qint64 TamanoBufferWav(const audio::WaveFormat& formato);
// The text the player shows for a failure; empty for none.
QString MensajeFalloWav(FalloWav fallo);

class ReproduccionWav : public QObject {
    Q_OBJECT
public:
    explicit ReproduccionWav(QObject* parent = nullptr);
    // Stops the device at once.
    ~ReproduccionWav() override;

    // The window that gets the device's notices; its events are watched from
    // now on. Clears the playing flag and the position base.
    void SubclasificaVentana(QObject* ventana);
    // Opens a recording (a relative name is taken in the program folder),
    // closing the one before; each failure shows its message.
    void AbreFicheroWav(const QString& nombre);
    // The same over the bytes of a recording.
    void AbreDatosWav(const QByteArray& datos);
    void CierraFicheroWav();
    // Opens the device and starts streaming; true when playback runs.
    bool ReproduceWav();
    // Stops playback, keeping the read position where the sound stopped.
    void DetieneReproduccion();
    qint32 ObtieneLongitudWav() const;  // sample frames
    qint32 ObtienePosicionWav() const;  // sample frames
    void SituaPosicionWav(qint32 muestra);
    // True while the device is open: streaming, or playing its last buffers.
    bool EstaReproduciendo() const;

    // The device of the next open: a position in the list of outputs.
    int NumeroDispositivo = 0;

    bool FicheroAbierto() const { return ficheroAbierto_; }
    bool Reproduciendo() const { return reproduciendo_; }
    const CabeceraWav& Cabecera() const { return cabecera_; }

protected:
    bool event(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // A buffer is back from the device: the next one is read and written,
    // or, with the playing flag clear, the device is closed.
    void ProcesaMensajeVentana(const audio::BufferDoneEvent& aviso);
    void abre(std::unique_ptr<audio::RiffFile> fichero);
    // Unprepares the five headers and closes; fails while a buffer plays.
    void cierraDispositivo();
    // Playback ended here and now, before what the device reads from changes.
    void paraDispositivo();
    QObject* destinoAvisos();

    std::unique_ptr<audio::RiffFile> fichero_;
    bool ficheroAbierto_ = false;
    qint64 posicionCierre_ = 0;  // where the read position was when the file closed
    CabeceraWav cabecera_;
    std::array<QByteArray, kNumeroBuffers> buffers_;
    std::array<audio::WaveHeader, kNumeroBuffers> cabeceras_;
    audio::WaveOut dispositivo_;
    bool reproduciendo_ = false;
    qint64 basePosicion_ = 0;
    QPointer<QObject> ventana_;
};

}  // namespace bv::reproductor
