#pragma once

// The connection to the operator's cluster, by telnet or through a TNC on a
// serial port: logs in, sends the definition's commands, hands over every
// line the cluster sends and takes the operator's spots to it.
//
// Telnet: the login callsign goes at the node's first prompt (text ending in
// ":" without a line end), the commands right after it. TNC: the port opens
// at the definition's speed (8 data bits, no parity, one stop bit), the TNC
// is given the callsign ("MYCALL") and then the commands, which connect it
// to the node; lines end in CR.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include "dxnet/DefinicionesCluster.h"
#include "dxnet/FlujoTelnet.h"

class QTcpSocket;

namespace bv::serial {
class SerialPort;
}

namespace bv::clientedx {

// The node of earlier versions, "host" or "host:port", a setting of
// Brivante.ini; the first start makes it a definition.
inline constexpr const char* AjusteServidorCluster = "ServidorCluster";
inline constexpr quint16 PuertoTelnet = 23;

class ConexionNodo : public QObject {
    Q_OBJECT
public:
    explicit ConexionNodo(QObject* parent = nullptr);
    ~ConexionNodo() override;

    // Opens the connection (any open one is closed first). `indicativo` is
    // the login when the definition names none.
    void Conecta(const DefinicionCluster& definicion, const QString& indicativo);
    // Closes it without a word; no signal follows.
    void Desconecta();
    bool Conectada() const;
    bool Abierta() const;  // connecting or connected
    // Why a TNC port could not be opened, as the serial layer says it.
    QString ErrorPuerto() const { return errorPuerto_; }

    // "DX " and the text as one line; false when there is no connection.
    bool EnviaSpot(const QString& texto);

Q_SIGNALS:
    void Conectado();
    // The cluster closed the connection, or it could not be opened.
    void Cerrada(bool estuvoConectada);
    // One line of the cluster, as it came (cut when it was too long).
    void LineaRecibida(const QByteArray& bytes, bool cortada);

private:
    void Lee(const QByteArray& datos);
    void EnviaLinea(const QString& texto);
    void Escribe(const QByteArray& bytes);
    void AbrePuerto();

    QTcpSocket* socket_;
    serial::SerialPort* puerto_;
    FlujoTelnet flujo_;
    TipoCluster tipo_ = TipoCluster::Telnet;
    QString indicativo_;
    QStringList ordenes_;
    QString errorPuerto_;
    bool indicativoEnviado_ = false;
    bool conectada_ = false;
    bool puertoAbriendo_ = false;
    int generacion_ = 0;  // one more at every close of ours
};

}  // namespace bv::clientedx
