#include "dxnet/ConexionNodo.h"

#include <QPointer>
#include <QTcpSocket>

#include "dxnet/LineasNodo.h"

namespace bv::clientedx {

ConexionNodo::ConexionNodo(QObject* parent) : QObject(parent), socket_(new QTcpSocket(this)) {
    connect(socket_, &QTcpSocket::connected, this, [this] {
        conectada_ = true;
        Q_EMIT Conectado();
    });
    connect(socket_, &QTcpSocket::readyRead, this, &ConexionNodo::Lee);
    connect(socket_, &QTcpSocket::disconnected, this, [this] {
        conectada_ = false;
        Q_EMIT Cerrada(true);
    });
    // A connection that could not be opened ends in the error alone.
    connect(socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        if (!conectada_ && socket_->state() == QAbstractSocket::UnconnectedState) Q_EMIT Cerrada(false);
    });
}

ConexionNodo::~ConexionNodo() {
    Desconecta();
}

void ConexionNodo::Conecta(const QString& host, quint16 puerto, const QString& indicativo) {
    Desconecta();
    flujo_.Reinicia();
    indicativo_ = indicativo;
    indicativoEnviado_ = false;
    socket_->connectToHost(host, puerto);
}

void ConexionNodo::Desconecta() {
    const QSignalBlocker quieto(socket_);
    socket_->abort();
    conectada_ = false;
    ++generacion_;
}

bool ConexionNodo::Conectada() const {
    return conectada_ && socket_->state() == QAbstractSocket::ConnectedState;
}

bool ConexionNodo::Abierta() const {
    return socket_->state() != QAbstractSocket::UnconnectedState;
}

bool ConexionNodo::EnviaSpot(const QString& texto) {
    if (!Conectada()) return false;
    Escribe(FlujoTelnet::LineaSaliente(OrdenSpot(texto)));
    return true;
}

void ConexionNodo::Escribe(const QByteArray& bytes) {
    if (!bytes.isEmpty() && socket_->state() == QAbstractSocket::ConnectedState) socket_->write(bytes);
}

void ConexionNodo::Lee() {
    const QPointer<ConexionNodo> viva(this);
    const int generacion = generacion_;
    flujo_.Recibe(socket_->readAll());
    Escribe(flujo_.TomaRespuestas());
    for (const FlujoTelnet::Linea& linea : flujo_.TomaLineas()) {
        Q_EMIT LineaRecibida(linea.bytes, linea.cortada);
        // A line may end the work: nothing more is read then.
        if (!viva || generacion_ != generacion) return;
    }
    if (!indicativoEnviado_ && flujo_.Pendiente().trimmed().endsWith(':')) {
        indicativoEnviado_ = true;
        Escribe(FlujoTelnet::LineaSaliente(indicativo_.toLatin1()));
        // Shown as it stands; what the node says next starts a line of its own.
        const FlujoTelnet::Linea indicador = flujo_.TomaPendiente();
        Q_EMIT LineaRecibida(indicador.bytes, indicador.cortada);
    }
}

}  // namespace bv::clientedx
