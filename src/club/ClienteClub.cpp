#include "club/ClienteClub.h"

#include "club/ProtocoloClub.h"
#include "platform/ui/Manejador.h"

namespace bv::club {

namespace {

// The socket's failure as the operator reads it; Qt's own texts are English.
QString TextoFallo(QAbstractSocket::SocketError fallo) {
    switch (fallo) {
        case QAbstractSocket::ConnectionRefusedError:
            return QStringLiteral(
                "el servidor rechaza la conexión (no está en marcha o el puerto no es el suyo)");
        case QAbstractSocket::RemoteHostClosedError:
            return QStringLiteral("el servidor ha cerrado la conexión");
        case QAbstractSocket::HostNotFoundError:
            return QStringLiteral("no se encuentra ningún servidor con ese nombre");
        case QAbstractSocket::SocketTimeoutError:
            return QStringLiteral("el servidor no contesta");
        case QAbstractSocket::NetworkError:
            return QStringLiteral("la red no está disponible");
        case QAbstractSocket::SocketAccessError:
            return QStringLiteral("el sistema no permite la conexión");
        default:
            return QStringLiteral("error de la red (%1)").arg(int(fallo));
    }
}

}  // namespace

ClienteClub::ClienteClub(const QString& indicativo, QObject* parent) : QObject(parent), indicativo_(indicativo) {
    ui::Conecta(&socket_, &QTcpSocket::connected, this, [this] {
        Envia(QStringLiteral("Login:") + indicativo_);
        emit estadoCambiado(QStringLiteral("Conectado a %1").arg(servidor_));
    });
    ui::Conecta(&socket_, &QTcpSocket::readyRead, this, &ClienteClub::Lee);
    ui::Conecta(&socket_, &QTcpSocket::disconnected, this, [this] {
        pendiente_.clear();
        emit estadoCambiado(QStringLiteral("Desconectado de %1").arg(servidor_));
    });
    ui::Conecta(&socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError fallo) {
        if (socket_.state() == QAbstractSocket::UnconnectedState &&
            fallo != QAbstractSocket::RemoteHostClosedError)
            emit estadoCambiado(QStringLiteral("Sin conexión con %1: %2").arg(servidor_, TextoFallo(fallo)));
    });
}

void ClienteClub::Conecta(const QString& host, quint16 puerto) {
    servidor_ = QStringLiteral("%1:%2").arg(host).arg(puerto);
    emit estadoCambiado(QStringLiteral("Conectando con %1").arg(servidor_));
    socket_.connectToHost(host, puerto);
}

void ClienteClub::Cierra() {
    const QSignalBlocker quieto(socket_);
    socket_.abort();
    pendiente_.clear();
}

void ClienteClub::Envia(const QString& texto) {
    socket_.write(texto.toLatin1() + "\r\n");
}

void ClienteClub::Lee() {
    pendiente_ += socket_.readAll();
    qsizetype fin;
    while ((fin = pendiente_.indexOf('\n')) >= 0) {
        QByteArray linea = pendiente_.left(fin);
        pendiente_.remove(0, fin + 1);
        if (linea.endsWith('\r')) linea.chop(1);
        Linea(linea);
        if (socket_.state() != QAbstractSocket::ConnectedState) return;
    }
    if (pendiente_.size() > LineaMaxima) {
        emit lineaRechazada(QStringLiteral("Línea demasiado larga del servidor: se cierra la conexión."));
        socket_.abort();
        pendiente_.clear();
    }
}

void ClienteClub::Linea(const QByteArray& linea) {
    if (linea.startsWith("Ping:")) {
        Envia(RespuestaPing(QString::fromLatin1(linea.mid(5))));
    } else if (linea.startsWith("PUT:")) {
        const ResultadoPut r = RecibePut(linea.mid(4));
        if (r.aceptado)
            emit ficheroRecibido(r.fichero);
        else
            emit lineaRechazada(r.motivo);
    }
}

}  // namespace bv::club
