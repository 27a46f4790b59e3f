#include "club/ProtocoloClub.h"

#include <QFile>
#include <QFileInfo>

#include "comun/Cifrado.h"
#include "comun/ImagenesBvt.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/Programs.h"

namespace bv::club {

namespace {

QString junto(const QString& nombre) {
    return files::resolveIn(files::programsFolder(), nombre);
}

ResultadoPut Rechazo(const QString& motivo) {
    return {false, {}, motivo};
}

// A name from the server, as a message may quote it.
QString Citado(const QString& texto) {
    QString t = texto.left(200);
    for (QChar& c : t)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) c = QLatin1Char(' ');
    return t;
}

// The list line of a new image, once: a server that sends an image again
// after a lost connection does not list it twice.
bool ListaImagen(const QString& linea) {
    QFile lista(junto(QStringLiteral("InstBvVersion.inf")));
    if (lista.open(QIODevice::ReadOnly)) {
        const QByteArray texto = lista.readAll();
        for (const QByteArray& l : texto.split('\n'))
            if (l.trimmed() == linea.toLatin1()) return true;
        lista.close();
    }
    if (!lista.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    return lista.write(linea.toLatin1() + "\r\n") > 0;
}

}  // namespace

QString RespuestaPing(const QString& textoPing) {
    QString plano = textoPing;
    QString cifrado;
    comun::CodificaTextoMunicipios(plano, cifrado);
    return QStringLiteral("Pong:") + cifrado;
}

ResultadoPut RecibePut(const QByteArray& resto) {
    if (resto.trimmed() == "FIN") {
        QFile lista(junto(QStringLiteral("InstBvVersion.inf")));
        if (!lista.open(QIODevice::WriteOnly | QIODevice::Append) || lista.write("FIN\r\n") != 5)
            return Rechazo(QStringLiteral("No se puede escribir la lista de instalación."));
        return {true, lista.fileName(), {}};
    }
    const QList<QByteArray> partes = resto.split('\t');
    if (partes.size() != 4) return Rechazo(QStringLiteral("Bloque mal formado."));
    const QString fichero = QString::fromLatin1(partes[0]).trimmed();
    const QString version = QString::fromLatin1(partes[1]).trimmed();
    bool numero = false;
    const int parte = partes[2].trimmed().toInt(&numero);
    const auto decodificado =
        QByteArray::fromBase64Encoding(partes[3].trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!numero || parte < 1 || !decodificado) return Rechazo(QStringLiteral("Bloque mal formado."));
    const QByteArray& bloque = *decodificado;

    // A signature: "<base>.BVT.sig" of a program of the suite, stored whole.
    if (fichero.endsWith(QStringLiteral(".BVT.sig"), Qt::CaseInsensitive)) {
        const QString base = fichero.left(fichero.size() - 8);
        if (!comun::EsProgramaSuite(base + QStringLiteral(".exe"), true))
            return Rechazo(QStringLiteral("El fichero %1 no es de Brivante.").arg(Citado(fichero)));
        const QString ruta = junto(base + QStringLiteral(".BVT.sig"));
        QFile firma(ruta);
        if (!firma.open(QIODevice::WriteOnly | QIODevice::Truncate) || firma.write(bloque) != bloque.size())
            return Rechazo(QStringLiteral("No se puede escribir %1.").arg(ruta));
        return {true, ruta, {}};
    }

    if (!comun::EsProgramaSuite(fichero, true))
        return Rechazo(QStringLiteral("El fichero %1 no es de Brivante.").arg(Citado(fichero)));
    if (bloque.size() < comun::CabeceraImagenBvt)
        return Rechazo(QStringLiteral("Bloque mal formado."));
    const QString base = fichero.section(QLatin1Char('.'), 0, 0);
    const QString ruta = junto(base + QStringLiteral(".BVT"));
    QFile imagen(ruta);
    if (parte == 1) {
        if (!imagen.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            imagen.write((fichero + QStringLiteral(":0")).toLatin1().leftJustified(comun::CabeceraImagenBvt, ' ', true)) !=
                comun::CabeceraImagenBvt)
            return Rechazo(QStringLiteral("No se puede escribir %1.").arg(ruta));
        imagen.close();
        // The installer comes back through the main program's exit, not through the list.
        if (comun::EsProgramaSuite(fichero, false) && !ListaImagen(fichero + QStringLiteral(" Rev. ") + version))
            return Rechazo(QStringLiteral("No se puede escribir la lista de instalación."));
    } else if (!QFileInfo(ruta).isFile()) {
        return Rechazo(QStringLiteral("Falta el principio de %1.").arg(ruta));
    }
    if (!imagen.open(QIODevice::ReadWrite)) return Rechazo(QStringLiteral("No se puede escribir %1.").arg(ruta));
    bool bien = imagen.seek(0) && imagen.write(bloque.left(comun::CabeceraImagenBvt)) == comun::CabeceraImagenBvt;
    const QByteArray datos = bloque.mid(comun::CabeceraImagenBvt);
    bien = bien && imagen.seek(imagen.size()) && imagen.write(datos) == datos.size();
    bien = imagen.flush() && bien;
    if (!bien) return Rechazo(QStringLiteral("No se puede escribir %1.").arg(ruta));
    return {true, ruta, {}};
}

}  // namespace bv::club
