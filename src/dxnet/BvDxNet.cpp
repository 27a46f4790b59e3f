#include "dxnet/BvDxNet.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "comun/Ajustes.h"
#include "comun/Cifrado.h"
#include "dxnet/EntregaBv40.h"
#include "dxnet/LineasNodo.h"
#include "dxnet/VentanasCluster.h"
#include "platform/channel/Channel.h"
#include "platform/db/Database.h"
#include "platform/files/Programs.h"
#include "platform/ui/Aplicacion.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "schema/Plantillas.h"

namespace bv::clientedx {

namespace {

const QString kAplicacion = QStringLiteral("BvDxNet");
const QString kTopic = QStringLiteral("DxTopic");
const QString kItemDx = QStringLiteral("DxItem");
const QString kItemTipo = QStringLiteral("ItemTipoCluster");
constexpr int kEsperaFinMs = 2000;

QPushButton* boton(const QString& nombre, const QString& texto, QWidget* padre) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    return b;
}

}  // namespace

BvDxNet::BvDxNet(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("BvDxNet"));
    setWindowTitle(QStringLiteral("BvDxNet"));

    auto* marco = new QGroupBox(QStringLiteral("CLUSTERS"), this);
    marco->setObjectName(QStringLiteral("FrameClusters"));
    ListaClusters = new QListWidget(marco);
    ListaClusters->setObjectName(QStringLiteral("ListaClusters"));
    ListaClusters->setMaximumHeight(fontMetrics().height() * 6);
    Anadir = boton(QStringLiteral("Anadir"), QStringLiteral("&Añadir..."), marco);
    Modificar = boton(QStringLiteral("Modificar"), QStringLiteral("&Modificar..."), marco);
    Borrar = boton(QStringLiteral("Borrar"), QStringLiteral("&Borrar"), marco);
    Filtro = boton(QStringLiteral("Filtro"), QStringLiteral("&Filtro..."), marco);
    Conectar = boton(QStringLiteral("Conectar"), QStringLiteral("&Conectar"), marco);
    Desconectar = boton(QStringLiteral("Desconectar"), QStringLiteral("&Desconectar"), marco);
    auto* botones = new QVBoxLayout;
    for (QPushButton* b : {Conectar, Desconectar, Anadir, Modificar, Borrar, Filtro}) botones->addWidget(b);
    botones->addStretch(1);
    auto* fila = new QHBoxLayout(marco);
    fila->addWidget(ListaClusters, 1);
    fila->addLayout(botones);

    ResumenFiltro = new QLabel(this);
    ResumenFiltro->setObjectName(QStringLiteral("ResumenFiltro"));
    ResumenFiltro->setWordWrap(true);
    EstadoConexion = new QLabel(this);
    EstadoConexion->setObjectName(QStringLiteral("EstadoConexion"));
    EstadoConexion->setFrameShape(QFrame::Panel);
    EstadoConexion->setFrameShadow(QFrame::Sunken);

    auto* etiquetaLineas =
        new QLabel(QStringLiteral("Líneas recibidas del nodo (en gris, los spots que el filtro no deja pasar):"), this);
    ListaLineas = new QListWidget(this);
    ListaLineas->setObjectName(QStringLiteral("ListaLineas"));
    ListaLineas->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ListaLineas->setUniformItemSizes(true);
    etiquetaLineas->setBuddy(ListaLineas);

    auto* columna = new QVBoxLayout(this);
    columna->addWidget(marco);
    columna->addWidget(ResumenFiltro);
    columna->addWidget(EstadoConexion);
    columna->addWidget(etiquetaLineas);
    columna->addWidget(ListaLineas, 1);

    ui::Conecta(Anadir, &QPushButton::clicked, this, &BvDxNet::AnadirClick);
    ui::Conecta(Modificar, &QPushButton::clicked, this, &BvDxNet::ModificarClick);
    ui::Conecta(Borrar, &QPushButton::clicked, this, &BvDxNet::BorrarClick);
    ui::Conecta(Filtro, &QPushButton::clicked, this, &BvDxNet::FiltroClick);
    ui::Conecta(Conectar, &QPushButton::clicked, this, &BvDxNet::ConectarClick);
    ui::Conecta(Desconectar, &QPushButton::clicked, this, &BvDxNet::DesconectarClick);
    ui::Conecta(ListaClusters, &QListWidget::itemActivated, this, [this] {
        if (Conectar->isEnabled()) ConectarClick();
    });
    ui::Conecta(ListaClusters, &QListWidget::currentRowChanged, this, &BvDxNet::HabilitaBotones);
    ui::Conecta(&conexion_, &ConexionNodo::Conectado, this, [this] {
        reconexion_.Conectada();
        PonTipoCluster(actual_.Tipo == TipoCluster::Tnc ? QStringLiteral("TNC") : QStringLiteral("TELNET"));
        PonEstado(QStringLiteral("Conectado con ") + destino_);
        HabilitaBotones();
    });
    ui::Conecta(&conexion_, &ConexionNodo::Cerrada, this, &BvDxNet::Cerrada);
    ui::Conecta(&reconexion_, &Reconexion::Reintenta, this, &BvDxNet::Reconecta);
    ui::Conecta(&conexion_, &ConexionNodo::LineaRecibida, this, &BvDxNet::LineaRecibida);
}

BvDxNet::~BvDxNet() = default;

bool BvDxNet::Load(const QString& indicativo) {
    servidor_ = std::make_unique<channel::ChannelServer>(kAplicacion);
    if (!servidor_->isListening()) return false;
    servidor_->addTopic(kTopic);
    servidor_->setItem(kTopic, kItemDx, QString());
    servidor_->setItem(kTopic, kItemTipo, QString());
    ui::Conecta(servidor_.get(), &channel::ChannelServer::itemChanged, this,
            [this](const QString& topic, const QString& item, const QString& texto) {
                if (topic.compare(kTopic, Qt::CaseInsensitive) == 0 && item.compare(kItemDx, Qt::CaseInsensitive) == 0)
                    CambiaDxItem(texto);
            });

    indicativo_ = indicativo;
    setWindowTitle(QStringLiteral("BvDxNet versión: ") +
                   files::fileVersion(files::programExecutable(QStringLiteral("BvDxNet.exe"))));
    PonEstado(QStringLiteral("Desconectado"));
    QString elegido;
    try {
        adm_ = std::make_unique<AdmCluster>();
        adm_->TomaServidorCluster(comun::Ajuste(QString::fromLatin1(AjusteServidorCluster), QString()));
        filtro_ = adm_->Filtro();
        elegido = adm_->Elegido();
    } catch (const db::DbError& e) {
        adm_.reset();
        ui::msgBox(QStringLiteral("No se pueden leer los clusters definidos ni el filtro de spots (%1): %2")
                       .arg(QString::fromLatin1(schema::kBaseClusters), e.message()),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
    }
    CargaLista(elegido);
    PonResumenFiltro();
    if (const DefinicionCluster* d = Seleccionada(); d && d->Nombre == elegido) Conecta(*d);
    HabilitaBotones();
    (ListaClusters->count() == 0 ? static_cast<QWidget*>(Anadir) : ListaClusters)->setFocus(Qt::OtherFocusReason);
    return true;
}

void BvDxNet::CargaLista(const QString& seleccion) {
    definiciones_.clear();
    if (adm_) {
        try {
            definiciones_ = adm_->Definiciones();
        } catch (const db::DbError& e) {
            ui::msgBox(QStringLiteral("No se pueden leer los clusters definidos: ") + e.message(), ui::Buttons::Ok,
                       ui::Icon::Critical, QStringLiteral("ERROR"), this);
        }
    }
    const QSignalBlocker quieto(ListaClusters);
    ListaClusters->clear();
    for (const DefinicionCluster& d : definiciones_) {
        auto* item = new QListWidgetItem(d.Nombre + QStringLiteral("  —  ") + DestinoDefinicion(d), ListaClusters);
        item->setData(RolNombre, d.Nombre);
        if (d.Nombre == seleccion) ListaClusters->setCurrentItem(item);
    }
    if (!ListaClusters->currentItem() && ListaClusters->count() > 0) ListaClusters->setCurrentRow(0);
    HabilitaBotones();
}

const DefinicionCluster* BvDxNet::Seleccionada() const {
    const int fila = ListaClusters->currentRow();
    return fila >= 0 && fila < definiciones_.size() ? &definiciones_[fila] : nullptr;
}

void BvDxNet::PonResumenFiltro() {
    QStringList partes;
    if (!filtro_.Bandas.isEmpty()) partes << QStringLiteral("bandas ") + filtro_.Bandas.join(QStringLiteral(", "));
    if (!filtro_.Modos.isEmpty()) {
        QStringList m;
        for (auto c : filtro_.Modos)
            m << (c == paises::ClaseModo::Cw      ? QStringLiteral("CW")
                  : c == paises::ClaseModo::Fonia ? QStringLiteral("fonía")
                                                  : QStringLiteral("datos"));
        partes << QStringLiteral("modos ") + m.join(QStringLiteral(", "));
    }
    if (!filtro_.ContinentesDx.isEmpty())
        partes << QStringLiteral("estación en ") + filtro_.ContinentesDx.join(QStringLiteral(", "));
    if (!filtro_.ContinentesEmisor.isEmpty())
        partes << QStringLiteral("anunciado desde ") + filtro_.ContinentesEmisor.join(QStringLiteral(", "));
    if (filtro_.Estado == ReglaEstado::NoTrabajados) partes << QStringLiteral("no trabajados");
    if (filtro_.Estado == ReglaEstado::NoConfirmados) partes << QStringLiteral("no confirmados");
    ResumenFiltro->setText(partes.isEmpty() ? QStringLiteral("Filtro de spots: pasan todos")
                                            : QStringLiteral("Filtro de spots: ") + partes.join(QStringLiteral("; ")));
}

void BvDxNet::AnadirClick() {
    if (adm_) EditaDefinicion(DefinicionCluster{}, QString());
}

void BvDxNet::ModificarClick() {
    if (const DefinicionCluster* actual = Seleccionada(); adm_ && actual) EditaDefinicion(*actual, actual->Nombre);
}

// The dialog stays open on a refused save, so that nothing typed is lost.
void BvDxNet::EditaDefinicion(DefinicionCluster inicial, const QString& anterior) {
    FDefinicionCluster dialogo(inicial, this);
    while (dialogo.exec() == QDialog::Accepted) {
        const DefinicionCluster d = dialogo.Definicion();
        QString error;
        try {
            error = adm_->Guarda(d, anterior);
        } catch (const db::DbError& e) {
            error = QStringLiteral("No se ha guardado el cluster: ") + e.message();
        }
        if (error.isEmpty()) {
            CargaLista(d.Nombre);
            break;
        }
        ui::msgBox(error, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
    }
    ListaClusters->setFocus(Qt::OtherFocusReason);
}

void BvDxNet::BorrarClick() {
    const DefinicionCluster* actual = Seleccionada();
    if (!adm_ || !actual) return;
    const QString nombre = actual->Nombre;
    if (ui::msgBox(QStringLiteral("¿Borrar el cluster %1?").arg(nombre), ui::Buttons::YesNo, ui::Icon::Question,
                   QStringLiteral("Borrar cluster"), this) != ui::Answer::Yes)
        return;
    try {
        adm_->Borra(nombre);
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("No se ha borrado el cluster: ") + e.message(), ui::Buttons::Ok, ui::Icon::Critical,
                   QStringLiteral("ERROR"), this);
    }
    CargaLista(QString());
    ListaClusters->setFocus(Qt::OtherFocusReason);
}

void BvDxNet::FiltroClick() {
    if (!adm_) return;
    FFiltroSpots dialogo(filtro_, this);
    if (dialogo.exec() != QDialog::Accepted) return;
    const FiltroSpots nuevo = dialogo.Filtro();
    try {
        adm_->GuardaFiltro(nuevo);
        filtro_ = nuevo;
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("No se ha guardado el filtro de spots; sigue el de antes: ") + e.message(),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
    }
    PonResumenFiltro();
}

void BvDxNet::ConectarClick() {
    const DefinicionCluster* d = Seleccionada();
    if (!d) {
        ui::msgBox(QStringLiteral("Añada o elija en la lista el cluster al que conectar"), ui::Buttons::Ok,
                   ui::Icon::Critical, QStringLiteral("ERROR"), this);
        ListaClusters->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (adm_) {
        try {
            adm_->PonElegido(d->Nombre);
        } catch (const db::DbError&) {
            // The choice only saves a click at the next start.
        }
    }
    Conecta(*d);
}

void BvDxNet::DesconectarClick() {
    reconexion_.Detiene();
    conexion_.Desconecta();
    PonTipoCluster(QString());
    PonEstado(QStringLiteral("Desconectado"));
    HabilitaBotones();
    Conectar->setFocus(Qt::OtherFocusReason);
}

void BvDxNet::Conecta(const DefinicionCluster& d) {
    reconexion_.Detiene();
    PonTipoCluster(QString());
    actual_ = d;
    destino_ = d.Tipo == TipoCluster::Telnet ? d.Servidor + u':' + QString::number(d.Puerto)
                                             : QStringLiteral("el TNC de COM%1").arg(d.PuertoSerie);
    PonEstado(QStringLiteral("Conectando con ") + destino_);
    conexion_.Conecta(d, indicativo_);
    HabilitaBotones();
}

void BvDxNet::Reconecta() {
    if (terminando_) return;
    PonEstado(
        QStringLiteral("Conectando otra vez con %1 (intento %2)").arg(destino_).arg(reconexion_.Intento()));
    conexion_.Conecta(actual_, indicativo_);
    HabilitaBotones();
}

// A connection that stood, or a try after one, is tried again; a first
// connection that could not be made is left to the operator.
void BvDxNet::Cerrada(bool estuvoConectada) {
    PonTipoCluster(QString());
    QString texto;
    if (estuvoConectada)
        texto = actual_.Tipo == TipoCluster::Tnc ? QStringLiteral("Se ha perdido la conexión con ") + destino_
                                                 : QStringLiteral("El nodo ha cerrado la conexión");
    else
        texto = QStringLiteral("No se ha podido conectar con ") + destino_ +
                (conexion_.ErrorPuerto().isEmpty() ? QString() : QStringLiteral(" (") + conexion_.ErrorPuerto() + u')');
    if (!terminando_ && (estuvoConectada || reconexion_.Intento() > 0))
        texto += QStringLiteral(": se conecta otra vez dentro de %1 s").arg(reconexion_.Cae());
    PonEstado(texto);
    HabilitaBotones();
}

void BvDxNet::CambiaDxItem(const QString& texto) {
    if (terminando_) return;
    if (texto.startsWith(QLatin1String("OFF"))) {
        terminando_ = true;
        reconexion_.Detiene();
        conexion_.Desconecta();
        PonTipoCluster(QString());
        PonEstado(QStringLiteral("Desconectado"));
        HabilitaBotones();
        QTimer::singleShot(kEsperaFinMs, this, ui::MiembroProtegido(this, &BvDxNet::Termina));
        return;
    }
    conexion_.EnviaSpot(texto);
}

void BvDxNet::LineaRecibida(const QByteArray& bytes, bool cortada) {
    const QString texto = TextoLineaNodo(bytes);
    auto* item = new QListWidgetItem(texto, ListaLineas);
    while (ListaLineas->count() > MaximoLineasMostradas) delete ListaLineas->takeItem(0);
    ListaLineas->scrollToBottom();
    // A line cut short is not the line the node sent.
    if (terminando_ || cortada) return;
    const LineaNodo linea = AnalizaLineaNodo(texto);
    if (linea.entrega.isEmpty()) return;
    if (linea.clase == ClaseLinea::Spot && !filtro_.Vacio() && !PasaFiltro(filtro_, libro_.Datos(linea.entrega))) {
        item->setData(RolFiltrada, true);
        item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
        QFont letra = item->font();
        letra.setItalic(true);
        item->setFont(letra);
        item->setToolTip(QStringLiteral("Spot filtrado: no pasa a las ventanas"));
        return;
    }
    if (!EntregaLinea(linea.entrega)) Termina();
}

void BvDxNet::PonTipoCluster(const QString& tipo) {
    if (servidor_) servidor_->setItem(kTopic, kItemTipo, tipo);
}

void BvDxNet::PonEstado(const QString& texto) {
    EstadoConexion->setText(texto);
}

void BvDxNet::HabilitaBotones() {
    const bool abierta = conexion_.Abierta() && !terminando_;
    const bool hay = Seleccionada() != nullptr && !terminando_;
    Conectar->setEnabled(!abierta && hay);
    // A try that waits is stopped by Desconectar too.
    Desconectar->setEnabled(abierta || (reconexion_.Pendiente() && !terminando_));
    Anadir->setEnabled(adm_ != nullptr && !terminando_);
    Modificar->setEnabled(adm_ != nullptr && hay);
    Borrar->setEnabled(adm_ != nullptr && hay);
    Filtro->setEnabled(adm_ != nullptr && !terminando_);
}

void BvDxNet::Termina() {
    terminando_ = true;
    reconexion_.Detiene();
    conexion_.Desconecta();
    puedeCerrar_ = true;
    close();
    QCoreApplication::quit();
}

void BvDxNet::closeEvent(QCloseEvent* evento) try {
    if (puedeCerrar_) {
        evento->accept();
        return;
    }
    evento->ignore();
    showMinimized();
} catch (...) {
    evento->ignore();
    ui::InformaDelError();
}

int EjecutaBvDxNet(QApplication& aplicacion) {
    const QString lineaComando = QCoreApplication::arguments().mid(1).join(u' ');
    QString indicativo;
    if (lineaComando.size() <= 10 || !comun::TokenArranqueValido(lineaComando, true, &indicativo)) return 0;
    BvDxNet ventana;
    if (!ventana.Load(indicativo.trimmed())) return 0;
    ui::showAsStarted(&ventana);
    ventana.activateWindow();
    return aplicacion.exec();
}

}  // namespace bv::clientedx
