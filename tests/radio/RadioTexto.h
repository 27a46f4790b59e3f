#pragma once

// Radios of the text families at the far end of a pseudo-terminal: a
// KENWOOD-style radio (commands and replies ended by ";") and a TEN-TEC
// Orion (ended by a carriage return). Each keeps two VFOs with frequency and
// mode, answers the commands of the shipped rows, and takes a script of
// answers for given commands first; it can fall silent.

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>

#include "support/Pty.h"

namespace bv::test {

class RadioTexto : public QObject {
    Q_OBJECT
public:
    explicit RadioTexto(char fin);

    QString dispositivo() const { return pty_.device(); }
    // Commands from the PC, without their terminator, in order.
    QStringList recibidas;
    // Everything the PC wrote, as it came.
    QByteArray bytes;
    bool silenciosa = false;
    qint64 frecuencia[2] = {14195000, 7050000};
    char modo[2] = {'2', '1'};
    int vfo = 0;

    // The next time `orden` (without terminator) arrives, answer with `respuestas` (raw text) instead.
    void responde(const QString& orden, const QString& respuestas) { guion_[orden] = respuestas; }
    // Sends raw text of the radio's own.
    void envia(const QString& texto) { pty_.write(texto.toLatin1()); }

signals:
    void orden(const QString& texto);

protected:
    // The reply to one command, with its terminator; empty for none.
    virtual QString contesta(const QString& orden) = 0;

private:
    void recibe(const QByteArray& llegada);

    Pty pty_;
    char fin_;
    QByteArray pendiente_;
    QHash<QString, QString> guion_;
};

class RadioKenwood : public RadioTexto {
public:
    RadioKenwood() : RadioTexto(';') {}
    // The 38-character information reply of the radio's state.
    QString info() const;

protected:
    QString contesta(const QString& orden) override;
};

class RadioOrion : public RadioTexto {
public:
    RadioOrion();

protected:
    QString contesta(const QString& orden) override;
};

}  // namespace bv::test
