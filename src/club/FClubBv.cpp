#include "club/FClubBv.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "club/ClienteClub.h"
#include "comun/Ajustes.h"
#include "comun/Cifrado.h"
#include "comun/LineasCluster.h"
#include "platform/channel/Channel.h"
#include "platform/files/Programs.h"
#include "platform/ui/Aplicacion.h"
#include "platform/ui/Manejador.h"

namespace bv::club {

namespace {
const QString kAplicacion = QStringLiteral("ClubBv");
const QString kTopic = QStringLiteral("ClubBvTopic");
const QString kItem = QStringLiteral("ItemClubBv");
// How often the main window is looked for, and how long it may take to answer.
constexpr int kSondeoBv40Ms = 2000;
constexpr int kPlazoBv40Ms = 10000;
}  // namespace

FClubBv::FClubBv(const QString& indicativo, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ClubBv"));
    setWindowTitle(QStringLiteral("ClubBv versión: ") + files::ownFileVersion());
    auto* disposicion = new QVBoxLayout(this);
    Estado = new QLabel(QStringLiteral("Sin conexión"), this);
    Estado->setObjectName(QStringLiteral("Estado"));
    Estado->setWordWrap(true);
    auto* titulo = new QLabel(QStringLiteral("Ficheros recibidos:"), this);
    Recibidos = new QListWidget(this);
    Recibidos->setObjectName(QStringLiteral("Recibidos"));
    disposicion->addWidget(Estado);
    disposicion->addWidget(titulo);
    disposicion->addWidget(Recibidos);
    resize(420, 260);

    cliente_ = new ClienteClub(indicativo, this);
    ui::Conecta(cliente_, &ClienteClub::estadoCambiado, Estado, &QLabel::setText);
    ui::Conecta(cliente_, &ClienteClub::ficheroRecibido, this, [this](const QString& ruta) {
        const QString nombre = ruta.section(QLatin1Char('/'), -1);
        const auto encontrados = Recibidos->findItems(nombre, Qt::MatchExactly);
        if (encontrados.isEmpty()) Recibidos->addItem(nombre);
    });
    ui::Conecta(cliente_, &ClienteClub::lineaRechazada, this,
            [this](const QString& motivo) { Recibidos->addItem(QStringLiteral("Rechazado: ") + motivo); });
}

FClubBv::~FClubBv() = default;

bool FClubBv::Load() {
    servidor_ = std::make_unique<channel::ChannelServer>(kAplicacion);
    if (!servidor_->isListening()) return false;
    servidor_->addTopic(kTopic);
    servidor_->setItem(kTopic, kItem, QString());
    return true;
}

void FClubBv::VigilaBv40() {
    auto* sondeo = new QTimer(this);
    sondeo->setObjectName(QStringLiteral("SondeoBv40"));
    ui::Conecta(sondeo, &QTimer::timeout, this, [this, sondeo] {
        if (channel::ChannelLink::open(QString::fromLatin1(comun::kAplicacionBv40),
                                       QString::fromLatin1(comun::kTopicBv40),
                                       QString::fromLatin1(comun::kItemSondeoBv40), kPlazoBv40Ms))
            return;
        // The main program has gone: the club client goes with it.
        sondeo->stop();
        cliente_->Cierra();
        close();
        QCoreApplication::quit();
    });
    sondeo->start(kSondeoBv40Ms);
}

void FClubBv::Conecta() {
    const comun::Servidor club = comun::ServidorClub();
    if (club.Nombre.isEmpty()) {
        Estado->setText(QStringLiteral("No hay servidor del club (ServidorClub en Brivante.ini)."));
        return;
    }
    cliente_->Conecta(club.Nombre, club.Puerto);
}

int EjecutaClubBv(QApplication& aplicacion) {
    const QString lineaComando = aplicacion.arguments().mid(1).join(QLatin1Char(' '));
    QString indicativo;
    // A start without a valid token ends silently, as the main program expects.
    if (!comun::TokenArranqueValido(lineaComando, true, &indicativo)) return 0;
    FClubBv ventana(indicativo);
    if (!ventana.Load()) return 0;
    ui::showAsStarted(&ventana);
    ventana.VigilaBv40();
    ventana.Conecta();
    return aplicacion.exec();
}

}  // namespace bv::club
