/*
 * Appends a CAT frame, or the heading with the radio's model, to a text file that is opened and
 * closed again on each call while the trace is on.
 */
#include "radio/cat/TrazaCat.h"

#include <QFile>

#include "platform/clock/Clock.h"
#include "platform/files/ProgramFolder.h"
#include "radio/cat/EstadoCat.h"

namespace bv::radio {

void RegistraTraficoCat(bool cabecera, const QString& texto, const QByteArray& bytes, bool enviado) {
    if (!Cat().TrazaCatActiva) return;
    QByteArray linea;
    if (cabecera) {
        linea = (QStringLiteral("Test equipo ") + Cat().ModeloEquipoCat).toUtf8();
    } else {
        const QDateTime ahora = platform::Clock::now();
        linea = (ahora.toString(QStringLiteral("dd-MM-yyyy;HH:mm:ss ")) +
                 (enviado ? QStringLiteral("Enviado: ") : QStringLiteral("Recibido:")) + texto + u',')
                    .toUtf8();
        // The frame is added after the UTF-8 conversion so that its byte values reach the file
        // unaltered.
        linea += bytes;
    }
    linea += "\r\n";
    QFile fichero(files::resolve(QStringLiteral("TestCat.txt")));
    if (!fichero.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    fichero.write(linea);
}

}  // namespace bv::radio
