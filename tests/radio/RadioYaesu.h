#pragma once

// A YAESU radio at the far end of a pseudo-terminal. It takes five-byte
// blocks, or ";"-terminated text for the text models, and answers each from
// its table of replies (hex for the binary models, text for the others);
// the FT-767GX side echoes every block but ACK and sends, after the ACK,
// the reply of the block before it. A reply given in several pieces is
// written a piece at a time, with a pause between them.

#include <QHash>
#include <QObject>
#include <QStringList>

#include "support/Pty.h"

namespace bv::test {

class RadioYaesu : public QObject {
    Q_OBJECT
public:
    explicit RadioYaesu(bool texto = false, bool ecoYAck = false);

    QString dispositivo() const { return pty_.device(); }

    // What the PC wrote: each block as hex text, or each text command.
    QStringList recibidas;
    bool silenciosa = false;

    // Every time `peticion` arrives, answer `trozos`.
    void responde(const QString& peticion, const QStringList& trozos) { respuestas_[peticion] = trozos; }
    // Only the next time; goes before the standing answer.
    void respondeUnaVez(const QString& peticion, const QStringList& trozos) { unaVez_[peticion] = trozos; }
    // The next echo of `peticion` is this instead (FT-767GX).
    void ecoErroneo(const QString& peticion, const QString& eco) { ecos_[peticion] = eco; }
    void envia(const QString& trozo);

private:
    void recibe(const QByteArray& bytes);
    void atiende(const QString& peticion);
    void escribe(const QStringList& trozos);

    Pty pty_;
    bool texto_;
    bool ecoYAck_;
    QByteArray pendiente_;
    QString anterior_;
    QHash<QString, QStringList> respuestas_;
    QHash<QString, QStringList> unaVez_;
    QHash<QString, QString> ecos_;
};

}  // namespace bv::test
