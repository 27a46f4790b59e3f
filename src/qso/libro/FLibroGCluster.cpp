// The logbook window's DX-cluster mode: its panel and receive item on the
// topic BvTopic, entering the mode, and the CLUSTER branches of OK and Cancel.

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "comun/LineasCluster.h"
#include "comun/SpotsCluster.h"
#include "platform/channel/Channel.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "qso/entrada/CajasEntrada.h"
#include "qso/entrada/Corresponsal.h"
#include "qso/libro/FLibroG.h"
#include "qso/entrada/ModoCluster.h"
#include "qso/nucleo/ValidaQso.h"

namespace bv::qso {

namespace flibrog_cluster {
// The names the window publishes on the channel; PreparaCluster compares incoming ones with them
// regardless of case, so "bvtopic" also matches.
const QString kTopic = QStringLiteral("BvTopic");
const QString kItem = QStringLiteral("BvItem");
const QString kCluster = QStringLiteral("CLUSTER");
}  // namespace flibrog_cluster

// Quietly drops the line while ListaCluster is still null, which is the case until PreparaCluster
// has built the panel. TopeLista is handed over with each line as the list's cap.
void FLibroG::AnadeListaCluster(const QString& linea) {
    // The backlog keeps what arrived; only well-formed lines are listed.
    if (ListaCluster && comun::LineaClusterValida(linea)) AnadeLineaConTope(*ListaCluster, linea, ClusterQso::TopeLista);
}

void FLibroG::AnadeListaAnuncios(const QString& linea) {
    if (ListaAnuncios && comun::LineaClusterValida(linea)) AnadeLineaConTope(*ListaAnuncios, linea, ClusterQso::TopeLista);
}

// Builds the mode's widgets once and leaves them hidden. The order matters: both lists must exist
// before ClusterQso receives their pointers, Cluster must exist before its own widgets are laid
// out, and the channel is connected last because its handler uses BvItem and Cluster. PanelRadio
// and ClusterON must already have been created, as both are used here unchecked.
void FLibroG::PreparaCluster() {
    using namespace flibrog_cluster;
    PanelCluster = new QFrame(this);
    PanelCluster->setObjectName(QStringLiteral("PanelCluster"));
    auto* columna = new QVBoxLayout(PanelCluster);
    auto* listas = new QHBoxLayout;
    ListaCluster = new QListWidget(PanelCluster);
    ListaCluster->setObjectName(QStringLiteral("ListaCluster"));
    ListaAnuncios = new QListWidget(PanelCluster);
    ListaAnuncios->setObjectName(QStringLiteral("ListaAnuncios"));
    // Stretch factors 2 and 1: of 900 spare pixels the spots get about 600 and the announcements
    // 300.
    listas->addWidget(ListaCluster, 2);
    listas->addWidget(ListaAnuncios, 1);
    BvItem = new QLineEdit(PanelCluster);
    BvItem->setObjectName(kItem);
    // Never shown here: the box only holds the last text received for the item.
    BvItem->hide();

    ClusterQso::Anfitrion a;
    a.Ventana = this;
    a.ListaCluster = ListaCluster;
    a.ListaAnuncios = ListaAnuncios;
    a.Cat = PanelRadio;
    a.Ruedas = false;
    a.Estadistica = [this](const QString& indicativo) { MuestraEstadistica(indicativo); };
    Cluster = std::make_unique<ClusterQso>(std::move(a));
    auto* fila = new QHBoxLayout;
    fila->addWidget(Cluster->FijarDx);
    fila->addWidget(new QLabel(QStringLiteral("Haga Cilck sobre un SPOT para seleccionarlo. Vuelva a hacer Click "
                                              "para deseleccionarlo o seleccione otro"),
                               PanelCluster));
    columna->addLayout(fila);
    columna->addLayout(listas);
    PanelCluster->hide();
    // The cast is unchecked, so the window's own layout has to be a QVBoxLayout already in place
    // when this runs.
    auto* raiz = static_cast<QVBoxLayout*>(layout());
    raiz->addWidget(PanelCluster);
    auto* comentario = new QHBoxLayout;
    comentario->addWidget(Cluster->EtiquetaComentario);
    comentario->addWidget(Cluster->ComentarioSpot, 1);
    // This row goes into the window's layout and not into PanelCluster, so AceptarCluster can show
    // the spot's comment after it has hidden the panel.
    raiz->addLayout(comentario);

    QWidget* marco = PanelRadio->Panel().FrameMenu(3);
    ClusterOFF = new QPushButton(QStringLiteral("&F CLUSTER OFF"), marco);
    ClusterOFF->setObjectName(QStringLiteral("ClusterOFF"));
    ClusterOFF->setAutoDefault(false);
    // Reached by mouse click but not by Tab, so the keyboard order of the radio panel's menu stays
    // as it was.
    ClusterOFF->setFocusPolicy(Qt::ClickFocus);
    ClusterOFF->setEnabled(false);
    // rowCount() is one past the last row, so with rows 0 to 2 the button lands in row 3. If the
    // frame has another kind of layout, the button keeps its parent but is placed in no layout.
    if (auto* rejilla = qobject_cast<QGridLayout*>(marco->layout())) rejilla->addWidget(ClusterOFF, rejilla->rowCount(), 0);
    ui::Conecta(ClusterON, &QPushButton::clicked, this, &FLibroG::ClusterONClick);
    // OFF takes the same route as the Cancel button, so leaving the mode has one path whichever
    // button is used.
    ui::Conecta(ClusterOFF, &QPushButton::clicked, this, [this] { CancelarClick(); });

    // Has to follow the creation of the lists, because AnadeListaCluster and AnadeListaAnuncios
    // discard lines while their list is null.
    comun::CopiaLineasCluster(*this);
    // The channel is optional: without it the panel is still built, but nothing arrives through
    // the topic.
    if (channel::ChannelServer* canal = libro_.Canal) {
        canal->addTopic(kTopic);
        canal->setItem(kTopic, kItem, {});
        ui::Conecta(canal, &channel::ChannelServer::itemChanged, this,
                [this](const QString& t, const QString& item, const QString& texto) {
                    // The signal reports items of other topics too, so both names must match
                    // before the text is taken as a spot.
                    if (t.compare(kTopic, Qt::CaseInsensitive) != 0 || item.compare(kItem, Qt::CaseInsensitive) != 0)
                        return;
                    BvItem->setText(texto);
                    Cluster->Recibe(texto);
                });
    }
}

// Withdraws the topic and cuts every connection from the channel to this window, so no later
// itemChanged reaches BvItem or Cluster. Clearing the pointer makes a second call do nothing.
void FLibroG::QuitaCluster() {
    if (libro_.Canal) {
        libro_.Canal->removeTopic(flibrog_cluster::kTopic);
        disconnect(libro_.Canal, nullptr, this, nullptr);
        libro_.Canal = nullptr;
    }
}

// Enters the mode. DeshabilitaBotones comes first, and the few commands that stay usable are
// enabled again after it; the other order would leave them disabled.
void FLibroG::ClusterONClick() {
    using namespace flibrog_cluster;
    ClusterQso& c = *Cluster;
    DeshabilitaBotones();
    ClusterOFF->setEnabled(true);
    c.VozSpots = false;
    c.NotaSpots = true;
    comun::ArrancaClienteDx(libro_.Grabacion.Entorno.IndicativoEstacionBase);
    c.ModoClusterActivo = true;
    PanelCluster->show();
    FrameEstaciones->show();
    // The members have different pointer types; the casts give the braced list the single element
    // type that a range-for needs.
    for (QWidget* w : {static_cast<QWidget*>(Sel->FrameBase), static_cast<QWidget*>(Sel->FrameModoDos),
                       static_cast<QWidget*>(Sel->FrameModo), static_cast<QWidget*>(Sel->FrameBanda),
                       static_cast<QWidget*>(DatosQsos)})
        w->hide();
    // The word "CLUSTER" in EstadoEntrada is what the look-ups and the local card sources test to
    // send the focus back to the spot list.
    Qso().EstadoEntrada = kCluster;
    Qso().ZonaEntrada = kCluster;
    for (QPushButton* b : {Aceptar, Cancelar, Estadistica}) b->setEnabled(true);
    LimpiaFuentesCallbook(*this);
    c.MuestraAlEntrar(false);
}

// Turns the selected spot into a new QSO: the cluster panel gives way to the entry boxes,
// AltaRegClick opens the entry, and the spot's values are then written into the boxes.
void FLibroG::AceptarCluster() {
    ClusterQso& c = *Cluster;
    // With no spot selected the mode stays as it is, and the operator can pick one and press OK
    // again.
    if (c.LineaSeleccionada().isEmpty()) {
        ui::msgBox(QStringLiteral("No hay ningún DX seleccionado"), ui::Buttons::Ok, ui::Icon::Critical,
                   QStringLiteral("ERROR"), this);
        Aceptar->setFocus(Qt::OtherFocusReason);
        return;
    }
    c.ModoClusterActivo = false;
    // Set on this path and cleared by CancelarCluster, which tells a QSO begun from a spot apart
    // from leaving the mode.
    c.VolverAlCluster = true;
    PanelCluster->hide();
    MuestraSelectores(true);
    ClusterOFF->setEnabled(false);
    Qso().ZonaEntrada = QStringLiteral("QSO");
    DatosQsos->show();
    // Runs before the boxes are filled, so the spot's values are the last ones written to them.
    AltaRegClick();
    PonTextoCaja(4, c.IndicativoSpot);
    if (c.BandaSpot.toDouble() > 0) PonTextoCaja(9, c.BandaSpot);
    if (!c.FrecuenciaSpot.isEmpty()) PonTextoCaja(46, c.FrecuenciaSpot);
    // "SSB" only where a mode button saves it; else the spot's own sideband.
    const bool lateral = c.ModoSpot == QLatin1String("LSB") || c.ModoSpot == QLatin1String("USB");
    const QString ssb = QStringLiteral("SSB");
    // For example, "USB" becomes "SSB" when a mode button has that title and stays "USB" when none
    // has; "CW" passes through unchanged.
    PonTextoCaja(10, lateral && EsTituloModo(*this, ssb) ? ssb : c.ModoSpot);
    PonTextoCaja(11, c.RstSpot);
    PonTextoCaja(12, c.RstSpot);
    c.EtiquetaComentario->show();
    c.ComentarioSpot->setText(c.TextoComentarioSpot);
    c.ComentarioSpot->show();
}

// Leaves the mode without a QSO. It drops the selection, empties the state word and gives the
// window back its selectors and commands.
void FLibroG::CancelarCluster() {
    ClusterQso& c = *Cluster;
    c.ModoClusterActivo = false;
    c.VolverAlCluster = false;
    c.SpotSeleccionado = false;
    // -1 stands for no row, since 0 would be the first spot.
    c.IndiceSpotSeleccionado = -1;
    PanelCluster->hide();
    ClusterOFF->setEnabled(false);
    Qso().EstadoEntrada.clear();
    Qso().ZonaEntrada = QStringLiteral("QSO");
    DatosQsos->show();
    MuestraSelectores(true);
    HabilitaBotones();
    ClusterON->setEnabled(true);
    AltaReg->setFocus(Qt::OtherFocusReason);
}

}  // namespace bv::qso
