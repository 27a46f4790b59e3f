#include "dxnet/BvDxNet.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

#include "comun/Ajustes.h"
#include "comun/Cifrado.h"
#include "dxnet/EntregaBv40.h"
#include "dxnet/LineasNodo.h"
#include "platform/channel/Channel.h"
#include "platform/files/Programs.h"
#include "platform/ui/Aplicacion.h"
#include "platform/ui/MessageBox.h"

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

QLineEdit* caja(const QString& nombre, QWidget* padre) {
    auto* c = new QLineEdit(padre);
    c->setObjectName(nombre);
    return c;
}

}  // namespace

BvDxNet::BvDxNet(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("BvDxNet"));
    setWindowTitle(QStringLiteral("BvDxNet"));

    auto* marco = new QGroupBox(QStringLiteral("NODO DEL CLUSTER (TELNET)"), this);
    marco->setObjectName(QStringLiteral("FrameNodo"));
    Nodo = caja(QStringLiteral("Nodo"), marco);
    Puerto = caja(QStringLiteral("Puerto"), marco);
    Puerto->setMaxLength(5);
    Puerto->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    Conectar = boton(QStringLiteral("Conectar"), QStringLiteral("&Conectar"), marco);
    Desconectar = boton(QStringLiteral("Desconectar"), QStringLiteral("&Desconectar"), marco);
    auto* fila = new QHBoxLayout(marco);
    auto* etiquetaNodo = new QLabel(QStringLiteral("&Nodo:"), marco);
    etiquetaNodo->setBuddy(Nodo);
    auto* etiquetaPuerto = new QLabel(QStringLiteral("&Puerto:"), marco);
    etiquetaPuerto->setBuddy(Puerto);
    fila->addWidget(etiquetaNodo);
    fila->addWidget(Nodo, 1);
    fila->addWidget(etiquetaPuerto);
    fila->addWidget(Puerto);
    fila->addWidget(Conectar);
    fila->addWidget(Desconectar);

    EstadoConexion = new QLabel(this);
    EstadoConexion->setObjectName(QStringLiteral("EstadoConexion"));
    EstadoConexion->setFrameShape(QFrame::Panel);
    EstadoConexion->setFrameShadow(QFrame::Sunken);

    auto* etiquetaLineas = new QLabel(QStringLiteral("Líneas recibidas del nodo:"), this);
    ListaLineas = new QListWidget(this);
    ListaLineas->setObjectName(QStringLiteral("ListaLineas"));
    ListaLineas->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ListaLineas->setUniformItemSizes(true);
    etiquetaLineas->setBuddy(ListaLineas);

    auto* columna = new QVBoxLayout(this);
    columna->addWidget(marco);
    columna->addWidget(EstadoConexion);
    columna->addWidget(etiquetaLineas);
    columna->addWidget(ListaLineas, 1);

    connect(Conectar, &QPushButton::clicked, this, &BvDxNet::ConectarClick);
    connect(Desconectar, &QPushButton::clicked, this, &BvDxNet::DesconectarClick);
    connect(Nodo, &QLineEdit::returnPressed, Conectar, &QPushButton::click);
    connect(Puerto, &QLineEdit::returnPressed, Conectar, &QPushButton::click);
    connect(&conexion_, &ConexionNodo::Conectado, this, [this] {
        reconexion_.Conectada();
        PonTipoCluster(QStringLiteral("TELNET"));
        PonEstado(QStringLiteral("Conectado con ") + destino_);
        HabilitaBotones();
    });
    connect(&conexion_, &ConexionNodo::Cerrada, this, &BvDxNet::Cerrada);
    connect(&reconexion_, &Reconexion::Reintenta, this, &BvDxNet::Reconecta);
    connect(&conexion_, &ConexionNodo::LineaRecibida, this, &BvDxNet::LineaRecibida);
}

BvDxNet::~BvDxNet() = default;

bool BvDxNet::Load(const QString& indicativo) {
    servidor_ = std::make_unique<channel::ChannelServer>(kAplicacion);
    if (!servidor_->isListening()) return false;
    servidor_->addTopic(kTopic);
    servidor_->setItem(kTopic, kItemDx, QString());
    servidor_->setItem(kTopic, kItemTipo, QString());
    connect(servidor_.get(), &channel::ChannelServer::itemChanged, this,
            [this](const QString& topic, const QString& item, const QString& texto) {
                if (topic.compare(kTopic, Qt::CaseInsensitive) == 0 && item.compare(kItemDx, Qt::CaseInsensitive) == 0)
                    CambiaDxItem(texto);
            });

    indicativo_ = indicativo;
    setWindowTitle(QStringLiteral("BvDxNet versión: ") +
                   files::fileVersion(files::programExecutable(QStringLiteral("BvDxNet.exe"))));
    const comun::Servidor nodo =
        comun::LeeServidor(comun::Ajuste(QString::fromLatin1(AjusteServidorCluster), QString()), PuertoTelnet);
    Nodo->setText(nodo.Nombre);
    Puerto->setText(nodo.Nombre.isEmpty() ? QString() : QString::number(nodo.Puerto));
    PonEstado(QStringLiteral("Desconectado"));
    if (!nodo.Nombre.isEmpty()) Conecta(nodo.Nombre, nodo.Puerto);
    HabilitaBotones();
    (Nodo->text().isEmpty() ? static_cast<QWidget*>(Nodo) : Conectar)->setFocus(Qt::OtherFocusReason);
    return true;
}

void BvDxNet::ConectarClick() {
    const QString host = Nodo->text().trimmed();
    Nodo->setText(host);
    static const QRegularExpression nombre(QStringLiteral("^[^\\s:]+$"));
    if (!nombre.match(host).hasMatch()) {
        ui::msgBox(QStringLiteral("Escriba en Nodo el nombre o la dirección IP del nodo del CLUSTER, sin blancos ni "
                                  "puerto"),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        Nodo->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString textoPuerto = Puerto->text().trimmed();
    bool numero = textoPuerto.isEmpty();
    const uint puerto = numero ? PuertoTelnet : textoPuerto.toUInt(&numero);
    if (!numero || puerto < 1 || puerto > 65535) {
        ui::msgBox(QStringLiteral("El puerto del nodo debe ser un número de 1 a 65535"), ui::Buttons::Ok,
                   ui::Icon::Critical, QStringLiteral("ERROR"), this);
        Puerto->setFocus(Qt::OtherFocusReason);
        return;
    }
    Puerto->setText(QString::number(puerto));
    comun::GuardaAjuste(QString::fromLatin1(AjusteServidorCluster), host + u':' + QString::number(puerto));
    Conecta(host, quint16(puerto));
}

void BvDxNet::DesconectarClick() {
    reconexion_.Detiene();
    conexion_.Desconecta();
    PonTipoCluster(QString());
    PonEstado(QStringLiteral("Desconectado"));
    HabilitaBotones();
    Conectar->setFocus(Qt::OtherFocusReason);
}

void BvDxNet::Conecta(const QString& host, quint16 puerto) {
    reconexion_.Detiene();
    PonTipoCluster(QString());
    host_ = host;
    puerto_ = puerto;
    destino_ = host + u':' + QString::number(puerto);
    PonEstado(QStringLiteral("Conectando con ") + destino_);
    conexion_.Conecta(host, puerto, indicativo_);
    HabilitaBotones();
}

void BvDxNet::Reconecta() {
    if (terminando_) return;
    PonEstado(
        QStringLiteral("Conectando otra vez con %1 (intento %2)").arg(destino_).arg(reconexion_.Intento()));
    conexion_.Conecta(host_, puerto_, indicativo_);
    HabilitaBotones();
}

// A connection that stood, or a try after one, is tried again; a first
// connection that could not be made is left to the operator.
void BvDxNet::Cerrada(bool estuvoConectada) {
    PonTipoCluster(QString());
    if (!terminando_ && (estuvoConectada || reconexion_.Intento() > 0)) {
        const int pausa = reconexion_.Cae();
        PonEstado((estuvoConectada ? QStringLiteral("El nodo ha cerrado la conexión")
                                   : QStringLiteral("No se ha podido conectar con ") + destino_) +
                  QStringLiteral(": se conecta otra vez dentro de %1 s").arg(pausa));
    } else {
        PonEstado(estuvoConectada ? QStringLiteral("El nodo ha cerrado la conexión")
                                  : QStringLiteral("No se ha podido conectar con ") + destino_);
    }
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
        QTimer::singleShot(kEsperaFinMs, this, &BvDxNet::Termina);
        return;
    }
    conexion_.EnviaSpot(texto);
}

void BvDxNet::LineaRecibida(const QByteArray& bytes, bool cortada) {
    const QString texto = TextoLineaNodo(bytes);
    ListaLineas->addItem(texto);
    while (ListaLineas->count() > MaximoLineasMostradas) delete ListaLineas->takeItem(0);
    ListaLineas->scrollToBottom();
    // A line cut short is not the line the node sent.
    if (terminando_ || cortada) return;
    const LineaNodo linea = AnalizaLineaNodo(texto);
    if (linea.entrega.isEmpty()) return;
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
    Conectar->setEnabled(!abierta && !terminando_);
    // A try that waits is stopped by Desconectar too.
    Desconectar->setEnabled(abierta || (reconexion_.Pendiente() && !terminando_));
    Nodo->setEnabled(!abierta);
    Puerto->setEnabled(!abierta);
}

void BvDxNet::Termina() {
    terminando_ = true;
    reconexion_.Detiene();
    conexion_.Desconecta();
    puedeCerrar_ = true;
    close();
    QCoreApplication::quit();
}

void BvDxNet::closeEvent(QCloseEvent* evento) {
    if (puedeCerrar_) {
        evento->accept();
        return;
    }
    evento->ignore();
    showMinimized();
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
