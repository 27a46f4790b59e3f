#pragma once

// The club client's connection: "Login:" and the own callsign, the
// keep-alive answered, the program images stored; every other verb is
// ignored.

#include <QObject>
#include <QString>
#include <QTcpSocket>

namespace bv::club {

class ClienteClub : public QObject {
    Q_OBJECT
public:
    explicit ClienteClub(const QString& indicativo, QObject* parent = nullptr);

    void Conecta(const QString& host, quint16 puerto);
    // Closes the connection without a word.
    void Cierra();
    QAbstractSocket::SocketState Estado() const { return socket_.state(); }

Q_SIGNALS:
    void estadoCambiado(const QString& texto);
    void ficheroRecibido(const QString& ruta);
    void lineaRechazada(const QString& motivo);

private:
    void Lee();
    void Linea(const QByteArray& linea);
    void Envia(const QString& texto);

    QString indicativo_;
    QString servidor_;
    QTcpSocket socket_;
    QByteArray pendiente_;
};

}  // namespace bv::club
