#pragma once

// The spot client's window, its only one. It serves the channel topic
// DxTopic (DxItem: "OFF" ends the client, any other text goes to the node as
// a spot; ItemTipoCluster: "TELNET" while a node is connected), connects to
// the cluster the operator chose among the definitions (by telnet or a TNC),
// shows what the cluster sends and hands the spots that pass the spot filter,
// and every announcement and talk line, to the main program; the spots the
// filter stops are shown marked. It ends when the main program no longer
// answers. A connection that drops is tried again with a growing pause until
// the operator disconnects. Closing it only minimises it.

#include <QWidget>
#include <memory>

#include "dxnet/ConexionNodo.h"
#include "dxnet/DefinicionesCluster.h"
#include "dxnet/FiltroSpots.h"
#include "dxnet/Reconexion.h"

class QApplication;
class QLabel;
class QListWidget;
class QPushButton;

namespace bv::channel {
class ChannelServer;
}

namespace bv::clientedx {

// Lines of the node kept on the window, the oldest going first.
inline constexpr int MaximoLineasMostradas = 1000;
// A line of ListaLineas that is a spot the filter stopped holds true here.
inline constexpr int RolFiltrada = Qt::UserRole + 1;
// A row of ListaClusters holds the definition's name here.
inline constexpr int RolNombre = Qt::UserRole;

class BvDxNet : public QWidget {
    Q_OBJECT
public:
    explicit BvDxNet(QWidget* parent = nullptr);
    ~BvDxNet() override;

    // The window's load with the callsign of the launch token: the topic
    // served, the definitions listed and the one chosen last connected.
    // False when another client already serves the topic.
    bool Load(const QString& indicativo);

    ConexionNodo& Conexion() { return conexion_; }
    const Reconexion& Reconexiones() const { return reconexion_; }

    QListWidget* ListaClusters;
    QPushButton* Anadir;
    QPushButton* Modificar;
    QPushButton* Borrar;
    QPushButton* Filtro;
    QLabel* ResumenFiltro;
    QPushButton* Conectar;
    QPushButton* Desconectar;
    QLabel* EstadoConexion;
    QListWidget* ListaLineas;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void AnadirClick();
    void ModificarClick();
    void EditaDefinicion(DefinicionCluster inicial, const QString& anterior);
    void BorrarClick();
    void FiltroClick();
    void ConectarClick();
    void DesconectarClick();
    void Conecta(const DefinicionCluster& d);
    void CargaLista(const QString& seleccion);
    const DefinicionCluster* Seleccionada() const;
    void PonResumenFiltro();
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
    std::unique_ptr<AdmCluster> adm_;
    QList<DefinicionCluster> definiciones_;
    FiltroSpots filtro_;
    LibroSpots libro_;
    QString indicativo_;
    DefinicionCluster actual_;  // the connection under way
    QString destino_;           // "host:port" or "COMn" of it
    bool terminando_ = false;
    bool puedeCerrar_ = false;
};

// The program: the launch token checked (a short or stale one ends it at
// once, without a word), the window shown as it was started, the event loop.
int EjecutaBvDxNet(QApplication& aplicacion);

}  // namespace bv::clientedx
