#include "audio/ReproduccionWav.h"

#include <QCoreApplication>
#include <QWidget>

#include "platform/files/ProgramFolder.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"

namespace bv::reproductor {

namespace {

void avisa(const QString& texto) {
    ui::msgBox(texto, ui::Buttons::Ok);
}

}  // namespace

CabeceraWav LeeCabeceraWav(audio::RiffFile& fichero) {
    CabeceraWav c;
    audio::RiffChunk riff;
    if (!fichero.descendRiff(audio::fourCc("WAVE"), &riff)) {
        c.fallo = FalloWav::NoEsAudio;
        return c;
    }
    audio::RiffChunk formato;
    if (!fichero.descendChunk(audio::fourCc("fmt "), riff, &formato)) {
        c.fallo = FalloWav::SinFormato;
        return c;
    }
    // The area holds the first 50 bytes; the ascent skips whatever follows.
    const qint64 pedidos = qMin<qint64>(formato.size, kAreaFormato);
    const qint64 leidos = fichero.read(c.areaFormato.data(), pedidos);
    if (leidos < pedidos) {
        c.fallo = FalloWav::LecturaFormato;
        return c;
    }
    fichero.ascend(formato);
    c.formato = audio::WaveFormat::fromBytes(QByteArrayView(c.areaFormato).first(18));

    audio::RiffChunk datos;
    if (!fichero.descendChunk(audio::fourCc("data"), riff, &datos)) {
        c.fallo = FalloWav::SinDatos;
        return c;
    }
    c.inicioDatos = fichero.position();
    c.longitudDatos = datos.size;
    c.tamanoBuffer = TamanoBufferWav(c.formato);
    if (c.tamanoBuffer <= 0) c.fallo = FalloWav::FormatoInservible;
    return c;
}

qint64 TamanoBufferWav(const audio::WaveFormat& f) {
    const qint64 bloque = f.blockAlign;
    // The channels count on top of the block: a stereo buffer holds 0.2 s.
    const double aproximado = double(bloque) * double(f.samplesPerSec) * double(f.channels) / 10.0;
    if (bloque == 0 || aproximado < 1.0 || aproximado > double(kTamanoBufferMaximo)) return 0;
    // A tenth, rounded to the nearest integer with halves to even, exactly.
    const qint64 producto = bloque * qint64(f.samplesPerSec) * qint64(f.channels);
    qint64 t = producto / 10;
    const qint64 resto = producto % 10;
    if (resto > 5 || (resto == 5 && (t & 1))) ++t;
    return t - t % bloque;
}

QString MensajeFalloWav(FalloWav fallo) {
    switch (fallo) {
        case FalloWav::Ninguno:
            return {};
        case FalloWav::NoEsAudio:
            return QStringLiteral("El fichero no es de AUDIO.");
        case FalloWav::SinFormato:
        case FalloWav::FormatoInservible:
            return QStringLiteral("No se puede obtener el formato del fichero de AUDIO.");
        case FalloWav::LecturaFormato:
            return QStringLiteral("Error de lectura del format de AUDIO.");
        case FalloWav::SinDatos:
            break;
    }
    return QStringLiteral("No se puede obtener datos del fichero de AUDIO.");
}

ReproduccionWav::ReproduccionWav(QObject* parent) : QObject(parent) {}

ReproduccionWav::~ReproduccionWav() {
    paraDispositivo();
}

void ReproduccionWav::SubclasificaVentana(QObject* ventana) {
    if (ventana_) ventana_->removeEventFilter(this);
    ventana_ = ventana;
    if (ventana_) ventana_->installEventFilter(this);
    reproduciendo_ = false;
    basePosicion_ = 0;
}

QObject* ReproduccionWav::destinoAvisos() {
    return ventana_ ? ventana_.data() : this;
}

void ReproduccionWav::AbreFicheroWav(const QString& nombre) {
    // The device never goes on reading from, or playing with the format of,
    // the recording that is being closed.
    paraDispositivo();
    CierraFicheroWav();
    if (nombre.isEmpty()) return;
    audio::RiffOpenError error = audio::RiffOpenError::None;
    auto fichero = audio::RiffFile::open(files::resolve(nombre), &error);
    if (!fichero) {
        avisa(QStringLiteral("Error al abrir el fichero, rc = %1").arg(int(error)));
        return;
    }
    abre(std::move(fichero));
}

void ReproduccionWav::AbreDatosWav(const QByteArray& datos) {
    paraDispositivo();
    CierraFicheroWav();
    abre(audio::RiffFile::fromBytes(datos));
}

void ReproduccionWav::abre(std::unique_ptr<audio::RiffFile> fichero) {
    CabeceraWav cabecera = LeeCabeceraWav(*fichero);
    if (cabecera.fallo != FalloWav::Ninguno) {
        fichero->close();
        avisa(MensajeFalloWav(cabecera.fallo));
        return;
    }
    cabecera_ = cabecera;
    for (QByteArray& buffer : buffers_) buffer = QByteArray(cabecera_.tamanoBuffer, '\0');
    fichero_ = std::move(fichero);
    ficheroAbierto_ = true;
}

void ReproduccionWav::CierraFicheroWav() {
    if (fichero_ && fichero_->isOpen()) {
        posicionCierre_ = fichero_->position();
        fichero_->close();
    }
    ficheroAbierto_ = false;
}

bool ReproduccionWav::ReproduceWav() {
    if (reproduciendo_) return true;
    // Nothing open: no device on the format of an earlier recording.
    if (!ficheroAbierto_) return false;
    // Still playing the last buffers of the previous start: closed now.
    paraDispositivo();
    const audio::WaveResult abierto =
        dispositivo_.open(NumeroDispositivo, QByteArrayView(cabecera_.areaFormato), destinoAvisos());
    if (abierto != audio::WaveResult::Ok) {
        avisa(audio::waveResultText(abierto, dispositivo_.deviceName()));
        return false;
    }
    for (int i = 0; i < kNumeroBuffers; ++i) {
        cabeceras_[i] = {buffers_[i].data(), cabecera_.tamanoBuffer, 0};
        const audio::WaveResult preparada = dispositivo_.prepareHeader(&cabeceras_[i]);
        if (preparada != audio::WaveResult::Ok)
            avisa(audio::waveResultText(preparada, dispositivo_.deviceName()));
    }
    reproduciendo_ = true;
    basePosicion_ = fichero_->position() - cabecera_.inicioDatos;
    // The window fills and writes each buffer as if the device had just handed it back.
    for (audio::WaveHeader& cabecera : cabeceras_)
        QCoreApplication::postEvent(destinoAvisos(), new audio::BufferDoneEvent(&cabecera, dispositivo_.session()));
    return true;
}

bool ReproduccionWav::event(QEvent* evento) try {
    if (evento->type() == audio::BufferDoneEvent::eventType()) {
        ProcesaMensajeVentana(*static_cast<audio::BufferDoneEvent*>(evento));
        return true;
    }
    return QObject::event(evento);
} catch (...) {
    ui::InformaDelError();
    return true;
}

bool ReproduccionWav::eventFilter(QObject* objeto, QEvent* evento) try {
    if (objeto == ventana_ && evento->type() == audio::BufferDoneEvent::eventType()) {
        ProcesaMensajeVentana(*static_cast<audio::BufferDoneEvent*>(evento));
        return true;
    }
    return QObject::eventFilter(objeto, evento);
} catch (...) {
    ui::InformaDelError();
    return true;
}

void ReproduccionWav::ProcesaMensajeVentana(const audio::BufferDoneEvent& aviso) {
    // A notice of an earlier opening of the device: its buffers are no
    // longer this playback's.
    if (aviso.session() != dispositivo_.session() || !dispositivo_.isOpen()) return;
    audio::WaveHeader* cabecera = aviso.header();
    if (!reproduciendo_) {
        cierraDispositivo();
        return;
    }
    if (cabecera->flags & audio::WaveHeader::InQueue) return;
    const qint64 posicion = ficheroAbierto_ ? fichero_->position() : -1;
    const qint64 restantes =
        posicion < 0 ? 0 : qMax<qint64>(0, cabecera_.inicioDatos + cabecera_.longitudDatos - posicion);
    qint64 pedidos = cabecera_.tamanoBuffer;
    if (cabecera_.tamanoBuffer >= restantes) {
        pedidos = restantes;
        reproduciendo_ = false;  // the last buffer
    }
    qint64 leidos = pedidos > 0 ? fichero_->read(cabecera->data, pedidos) : 0;
    if (leidos > 0) leidos -= leidos % cabecera_.formato.blockAlign;
    if (leidos <= 0) {
        // Closed, cut short or at its end: nothing more will be written, so
        // the device closes as soon as its last buffer is back, or now.
        reproduciendo_ = false;
        cierraDispositivo();
        return;
    }
    cabecera->bufferLength = leidos;
    dispositivo_.write(cabecera);
}

void ReproduccionWav::cierraDispositivo() {
    for (audio::WaveHeader& cabecera : cabeceras_) dispositivo_.unprepareHeader(&cabecera);
    dispositivo_.close();
}

void ReproduccionWav::paraDispositivo() {
    reproduciendo_ = false;
    if (!dispositivo_.isOpen()) return;
    dispositivo_.reset();
    cierraDispositivo();
}

void ReproduccionWav::DetieneReproduccion() {
    reproduciendo_ = false;
    SituaPosicionWav(ObtienePosicionWav());
    // The buffers come back with their notices, which close the device.
    dispositivo_.reset();
}

qint32 ReproduccionWav::ObtieneLongitudWav() const {
    const qint64 bloque = cabecera_.formato.blockAlign;
    return bloque == 0 ? 0 : qint32(cabecera_.longitudDatos / bloque);
}

qint32 ReproduccionWav::ObtienePosicionWav() const {
    const qint64 bloque = cabecera_.formato.blockAlign;
    if (bloque == 0) return 0;
    qint64 bytes = 0;
    if (dispositivo_.position(&bytes)) return qint32((basePosicion_ + bytes) / bloque);
    // No device: the read position plus five buffers.
    const qint64 posicion = fichero_ && fichero_->isOpen() ? fichero_->position() : posicionCierre_;
    return qint32((posicion - cabecera_.inicioDatos + kNumeroBuffers * cabecera_.tamanoBuffer) / bloque);
}

void ReproduccionWav::SituaPosicionWav(qint32 muestra) {
    const qint64 byte = qint64(cabecera_.formato.blockAlign) * muestra;
    if (!ficheroAbierto_ || byte < 0 || byte >= cabecera_.longitudDatos) return;
    const qint64 antes = fichero_->position() - cabecera_.inicioDatos;
    if (!fichero_->seek(cabecera_.inicioDatos + byte)) return;
    // The device counts on from where it began; the shown position moves
    // with the read position, reaching the sound once the queued buffers have played.
    if (reproduciendo_ && dispositivo_.isOpen()) basePosicion_ += byte - antes;
}

bool ReproduccionWav::EstaReproduciendo() const {
    return dispositivo_.position(nullptr);
}

}  // namespace bv::reproductor
