#pragma once

// An ICOM radio on the CI-V bus, at the far end of a pseudo-terminal: every
// frame the PC writes comes back first as the bus's echo, then the radio
// answers. It keeps two VFOs with frequency and mode and answers the reads
// and settings of the shipped command rows; a script of answers for given
// frames goes first, and it can fall silent or send its own transceive
// frames.

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>

#include "support/Pty.h"

namespace bv::test {

class RadioSimulada : public QObject {
    Q_OBJECT
public:
    explicit RadioSimulada(quint8 direccion = 0x94);

    QString dispositivo() const { return pty_.device(); }

    // Frames from the PC, as hexadecimal text, in order.
    QStringList recibidas;
    // The radio's state: Hz and CI-V mode codes of VFO A and B.
    qint64 frecuencia[2] = {14195000, 7050000};
    quint8 modo[2] = {0x01, 0x00};
    int vfo = 0;
    qint64 limiteBajo = 30000;
    qint64 limiteAlto = 74800000;
    bool eco = true;
    bool silenciosa = false;

    // The next time `peticion` (hex) arrives, answer with `respuestas` (hex frames) instead.
    void responde(const QString& peticion, const QStringList& respuestas) { guion_[peticion] = respuestas; }
    // Sends a frame of the radio's own (hex), such as a transceive frequency.
    void envia(const QString& hex);
    // The transceive frame of a frequency (to address 00).
    QString tramaFrecuencia(quint8 destino, quint8 comando, qint64 hz) const;

signals:
    void trama(const QString& hex);

private:
    void recibe(const QByteArray& bytes);
    void atiende(const QByteArray& trama);
    void contesta(const QByteArray& cuerpo);

    Pty pty_;
    quint8 direccion_;
    QByteArray pendiente_;
    QHash<QString, QStringList> guion_;
};

QString Hex(const QByteArray& bytes);
QByteArray Bytes(const QString& hex);

}  // namespace bv::test
