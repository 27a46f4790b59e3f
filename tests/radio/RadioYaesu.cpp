#include "RadioYaesu.h"

#include <QTimer>

namespace bv::test {

RadioYaesu::RadioYaesu(bool texto, bool ecoYAck) : texto_(texto), ecoYAck_(ecoYAck) {
    connect(&pty_, &Pty::received, this, &RadioYaesu::recibe);
}

void RadioYaesu::envia(const QString& trozo) {
    pty_.write(texto_ ? trozo.toLatin1() : QByteArray::fromHex(trozo.toLatin1()));
}

void RadioYaesu::recibe(const QByteArray& bytes) {
    pendiente_ += bytes;
    for (;;) {
        qsizetype largo = 5;
        if (texto_) {
            const qsizetype fin = pendiente_.indexOf(';');
            if (fin < 0) return;
            largo = fin + 1;
        } else if (pendiente_.size() < 5) {
            return;
        }
        const QByteArray bloque = pendiente_.left(largo);
        pendiente_.remove(0, largo);
        atiende(texto_ ? QString::fromLatin1(bloque) : QString::fromLatin1(bloque.toHex().toUpper()));
    }
}

void RadioYaesu::atiende(const QString& peticion) {
    recibidas << peticion;
    if (silenciosa) return;
    QString clave = peticion;
    if (ecoYAck_) {
        if (!peticion.endsWith(QStringLiteral("0B"))) {
            anterior_ = peticion;
            envia(ecos_.contains(peticion) ? ecos_.take(peticion) : peticion);
            return;
        }
        clave = anterior_;
    }
    if (unaVez_.contains(clave))
        escribe(unaVez_.take(clave));
    else if (respuestas_.contains(clave))
        escribe(respuestas_.value(clave));
}

void RadioYaesu::escribe(const QStringList& trozos) {
    int pausa = 0;
    for (const QString& trozo : trozos) {
        QTimer::singleShot(pausa, this, [this, trozo] { envia(trozo); });
        pausa += 150;
    }
}

}  // namespace bv::test
