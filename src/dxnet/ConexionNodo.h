#pragma once

// The telnet connection to the operator's cluster node: logs in with the own
// callsign at the node's prompt, hands over every line it sends and takes
// the operator's spots to it.

#include <QByteArray>
#include <QObject>
#include <QString>

#include "dxnet/FlujoTelnet.h"

class QTcpSocket;

namespace bv::clientedx {

// The node, "host" or "host:port", a setting of Brivante.ini; empty by
// default: no node.
inline constexpr const char* AjusteServidorCluster = "ServidorCluster";
inline constexpr quint16 PuertoTelnet = 23;

class ConexionNodo : public QObject {
    Q_OBJECT
public:
    explicit ConexionNodo(QObject* parent = nullptr);
    ~ConexionNodo() override;

    // Opens the connection (any open one is closed first). `indicativo` is
    // sent at the first prompt: text ending in ":" without a line end.
    void Conecta(const QString& host, quint16 puerto, const QString& indicativo);
    // Closes it without a word; no signal follows.
    void Desconecta();
    bool Conectada() const;
    bool Abierta() const;  // connecting or connected

    // "DX " and the text as one line; false when there is no connection.
    bool EnviaSpot(const QString& texto);

Q_SIGNALS:
    void Conectado();
    // The node closed the connection, or it could not be opened.
    void Cerrada(bool estuvoConectada);
    // One line of the node, as it came (cut when it was too long).
    void LineaRecibida(const QByteArray& bytes, bool cortada);

private:
    void Lee();
    void Escribe(const QByteArray& bytes);

    QTcpSocket* socket_;
    FlujoTelnet flujo_;
    QString indicativo_;
    bool indicativoEnviado_ = false;
    bool conectada_ = false;
    int generacion_ = 0;  // one more at every close of ours
};

}  // namespace bv::clientedx
