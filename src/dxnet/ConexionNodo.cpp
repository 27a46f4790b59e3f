#include "dxnet/ConexionNodo.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include "dxnet/LineasNodo.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/Manejador.h"

namespace bv::clientedx {

ConexionNodo::ConexionNodo(QObject* parent)
    : QObject(parent), socket_(new QTcpSocket(this)), puerto_(new serial::SerialPort(this)) {
    ui::Conecta(socket_, &QTcpSocket::connected, this, [this] {
        conectada_ = true;
        Q_EMIT Conectado();
    });
    ui::Conecta(socket_, &QTcpSocket::readyRead, this, [this] { Lee(socket_->readAll()); });
    ui::Conecta(socket_, &QTcpSocket::disconnected, this, [this] {
        conectada_ = false;
        Q_EMIT Cerrada(true);
    });
    // A connection that could not be opened ends in the error alone.
    ui::Conecta(socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        if (!conectada_ && socket_->state() == QAbstractSocket::UnconnectedState) Q_EMIT Cerrada(false);
    });
    ui::Conecta(puerto_, &serial::SerialPort::received, this, [this] { Lee(puerto_->readAll()); });
    ui::Conecta(puerto_, &serial::SerialPort::lost, this, [this] {
        conectada_ = false;
        Q_EMIT Cerrada(true);
    });
}

ConexionNodo::~ConexionNodo() {
    Desconecta();
}

void ConexionNodo::Conecta(const DefinicionCluster& d, const QString& indicativo) {
    Desconecta();
    tipo_ = d.Tipo;
    flujo_.Reinicia(tipo_ == TipoCluster::Telnet);
    indicativo_ = d.Indicativo.trimmed().isEmpty() ? indicativo : d.Indicativo.trimmed();
    ordenes_ = d.Ordenes;
    indicativoEnviado_ = false;
    errorPuerto_.clear();
    if (tipo_ == TipoCluster::Telnet) {
        socket_->connectToHost(d.Servidor, quint16(d.Puerto));
        return;
    }
    puerto_->setPort(d.PuertoSerie);
    puerto_->setSettings(QStringLiteral("%1,N,8,1").arg(d.Velocidad));
    puerto_->setHandshaking(0);
    // Opened from the event loop, so that the caller hears the outcome as it
    // hears a socket's.
    puertoAbriendo_ = true;
    QTimer::singleShot(0, this, ui::Protegido([this, generacion = generacion_] {
        if (generacion == generacion_) AbrePuerto();
    }));
}

void ConexionNodo::AbrePuerto() {
    puertoAbriendo_ = false;
    if (puerto_->open() != serial::NoError) {
        errorPuerto_ = puerto_->errorText();
        Q_EMIT Cerrada(false);
        return;
    }
    conectada_ = true;
    const QPointer<ConexionNodo> viva(this);
    const int generacion = generacion_;
    Q_EMIT Conectado();
    if (!viva || generacion != generacion_) return;
    indicativoEnviado_ = true;
    EnviaLinea(QStringLiteral("MYCALL ") + indicativo_);
    for (const QString& orden : ordenes_) EnviaLinea(orden);
}

void ConexionNodo::Desconecta() {
    {
        const QSignalBlocker quieto(socket_);
        socket_->abort();
    }
    {
        const QSignalBlocker quieto(puerto_);
        puerto_->close();
    }
    conectada_ = false;
    puertoAbriendo_ = false;
    ++generacion_;
}

bool ConexionNodo::Conectada() const {
    if (!conectada_) return false;
    return tipo_ == TipoCluster::Tnc ? puerto_->isOpen() : socket_->state() == QAbstractSocket::ConnectedState;
}

bool ConexionNodo::Abierta() const {
    if (tipo_ == TipoCluster::Tnc) return puertoAbriendo_ || puerto_->isOpen();
    return socket_->state() != QAbstractSocket::UnconnectedState;
}

bool ConexionNodo::EnviaSpot(const QString& texto) {
    if (!Conectada()) return false;
    Escribe(tipo_ == TipoCluster::Telnet ? FlujoTelnet::LineaSaliente(OrdenSpot(texto)) : OrdenSpot(texto) + '\r');
    return true;
}

void ConexionNodo::EnviaLinea(const QString& texto) {
    const QByteArray bytes = texto.toLatin1();
    Escribe(tipo_ == TipoCluster::Telnet ? FlujoTelnet::LineaSaliente(bytes) : bytes + '\r');
}

void ConexionNodo::Escribe(const QByteArray& bytes) {
    if (bytes.isEmpty() || !Conectada()) return;
    if (tipo_ == TipoCluster::Tnc)
        puerto_->write(bytes);
    else
        socket_->write(bytes);
}

void ConexionNodo::Lee(const QByteArray& datos) {
    const QPointer<ConexionNodo> viva(this);
    const int generacion = generacion_;
    flujo_.Recibe(datos);
    Escribe(flujo_.TomaRespuestas());
    for (const FlujoTelnet::Linea& linea : flujo_.TomaLineas()) {
        Q_EMIT LineaRecibida(linea.bytes, linea.cortada);
        // A line may end the work: nothing more is read then.
        if (!viva || generacion_ != generacion) return;
    }
    if (!indicativoEnviado_ && flujo_.Pendiente().trimmed().endsWith(':')) {
        indicativoEnviado_ = true;
        EnviaLinea(indicativo_);
        for (const QString& orden : ordenes_) EnviaLinea(orden);
        // Shown as it stands; what the node says next starts a line of its own.
        const FlujoTelnet::Linea indicador = flujo_.TomaPendiente();
        Q_EMIT LineaRecibida(indicador.bytes, indicador.cortada);
    }
}

}  // namespace bv::clientedx
