#pragma once

// The spot client's window, its only one. It serves the channel topic
// DxTopic (DxItem: "OFF" ends the client, any other text goes to the node as
// a spot; ItemTipoCluster: "TELNET" while a node is connected), connects to
// the operator's node by telnet, shows what the node sends and hands its
// spots, announcements and talk lines to the main program; it ends when the
// main program no longer answers. A connection that drops is tried again
// with a growing pause until the operator disconnects. Closing it only
// minimises it.

#include <QWidget>
#include <memory>

#include "dxnet/ConexionNodo.h"
#include "dxnet/Reconexion.h"

class QApplication;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace bv::channel {
class ChannelServer;
}

namespace bv::clientedx {

// Lines of the node kept on the window, the oldest going first.
inline constexpr int MaximoLineasMostradas = 1000;

class BvDxNet : public QWidget {
    Q_OBJECT
public:
    explicit BvDxNet(QWidget* parent = nullptr);
    ~BvDxNet() override;

    // The window's load with the callsign of the launch token: the topic
    // served, the node of the settings shown and, when there is one,
    // connected. False when another client already serves the topic.
    bool Load(const QString& indicativo);

    ConexionNodo& Conexion() { return conexion_; }
    const Reconexion& Reconexiones() const { return reconexion_; }

    QLineEdit* Nodo;
    QLineEdit* Puerto;
    QPushButton* Conectar;
    QPushButton* Desconectar;
    QLabel* EstadoConexion;
    QListWidget* ListaLineas;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void ConectarClick();
    void DesconectarClick();
    void Conecta(const QString& host, quint16 puerto);
    void Reconecta();
    void Cerrada(bool estuvoConectada);
    void CambiaDxItem(const QString& texto);
    void LineaRecibida(const QByteArray& bytes, bool cortada);
    void PonTipoCluster(const QString& tipo);
    void PonEstado(const QString& texto);
    void HabilitaBotones();
    void Termina();

    ConexionNodo conexion_;
    Reconexion reconexion_;
    std::unique_ptr<channel::ChannelServer> servidor_;
    QString indicativo_;
    QString destino_;  // "host:port" of the connection under way
    QString host_;
    quint16 puerto_ = 0;
    bool terminando_ = false;
    bool puedeCerrar_ = false;
};

// The program: the launch token checked (a short or stale one ends it at
// once, without a word), the window shown as it was started, the event loop.
int EjecutaBvDxNet(QApplication& aplicacion);

}  // namespace bv::clientedx
