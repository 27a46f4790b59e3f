#pragma once

// What the audio player's tests share: recordings written byte by byte, the
// null output's log, waits on the event loop, and a stand-in for the main
// program on the channel.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "support/Espera.h"

namespace bv::channel {
class ChannelServer;
}

namespace bv::audiotest {

QByteArray Le16(quint16 valor);
QByteArray Le32(quint32 valor);
// A chunk: code, declared size, contents and the pad byte of an odd size.
// `declarado` < 0 declares the contents' own size.
QByteArray Trozo(const char (&codigo)[5], const QByteArray& contenido, qint64 declarado = -1);
// The contents of a format chunk of `tamano` bytes (16, 18, 40 or more):
// tag, channels, rate, average bytes, block align, bits; then the extra size
// and, from 40 on, the extensible part naming `subformato`; zeros after.
QByteArray Formato(quint16 etiqueta, quint16 canales, quint32 tasa, quint16 bits, int tamano = 16,
                   quint16 subformato = 1);
// A RIFF form around the chunks, its size declared from them.
QByteArray Riff(const char (&forma)[5], const QByteArray& trozos);
// A plain PCM recording: "fmt " of 16 bytes and "data" of `bytes` bytes of `relleno`.
QByteArray Onda(quint16 canales, quint32 tasa, quint16 bits, qint64 bytes, char relleno = '\x40');
void EscribeFichero(const QString& ruta, const QByteArray& datos);

// The lines the null output has written to BV_AUDIO_LOG so far.
QStringList LeeRegistro(const QString& ruta);
// The log of one recording played whole at `dispositivo`: its open, writes
// of `buffer` bytes (the last one shorter) and its close.
QStringList RegistroCompleto(int dispositivo, quint32 tasa, quint16 canales, quint16 bits, qint64 bytes,
                             qint64 buffer);

// Runs the event loop until the condition holds or the deadline passes.
inline bool Espera(const std::function<bool()>& hecho, int plazoMs = 20000) {
    return test::EsperaCondicion(hecho, plazoMs);
}

// The main program as the player sees it: application Bv40 serving FBv40,
// TopicRuedas and TopicConcurso, each with its item, noting every poke as
// "topic/item/text".
class Bv40Suplente : public QObject {
public:
    Bv40Suplente();
    ~Bv40Suplente() override;
    bool Sirve() const;
    channel::ChannelServer& Servidor() { return *servidor_; }
    const QStringList& Recibidos() const { return recibidos_; }
    // The pokes of the end-of-playback notices only.
    QStringList Avisos() const;

private:
    std::unique_ptr<channel::ChannelServer> servidor_;
    QStringList recibidos_;
};

}  // namespace bv::audiotest
