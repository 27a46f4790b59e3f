#include "radio/paneles/ConsultaConcurso.h"

#include <QPushButton>
#include <QSignalBlocker>
#include <QTcpSocket>
#include <QTimer>

#include "comun/Ajustes.h"
#include "platform/ui/Manejador.h"
#include "stations/ConsultaInternet.h"
#include "stations/FuentesCallbook.h"

namespace bv::radio {

AnfitrionConsultaConcurso::~AnfitrionConsultaConcurso() = default;

namespace consulta_concurso {
const QString kAlta = QStringLiteral("ALTA");
const QString kModificar = QStringLiteral("MODIFICAR");
const QString kQrzCom1 = QStringLiteral("QrzCom1");
const QString kQrzCom2 = QStringLiteral("QrzCom2");

void Habilita(QPushButton* b, bool si) {
    if (b) b->setEnabled(si);
}
bool Habilitado(QPushButton* b) {
    return b && b->isEnabled();
}
}  // namespace consulta_concurso

ConsultaConcurso::ConsultaConcurso(AnfitrionConsultaConcurso& anfitrion, QObject* parent)
    : QObject(parent), anfitrion_(anfitrion) {
    Consulta = new estaciones::ConsultaInternet(anfitrion.Ficha(), this);
    TcpCliente = new QTcpSocket(this);
    TcpCliente->setObjectName(QStringLiteral("TcpCliente"));
    TimerServidorBV = new QTimer(this);
    TimerServidorBV->setObjectName(QStringLiteral("TimerServidorBV"));
    TimerServidorBV->setSingleShot(true);
    ui::Conecta(Consulta, &estaciones::ConsultaInternet::terminada, this, [this] {
        Restaura();
        anfitrion_.EnterIndicativo();
    });
    ui::Conecta(TcpCliente, &QTcpSocket::connected, this, &ConsultaConcurso::alConectarServicio);
    ui::Conecta(TcpCliente, &QTcpSocket::readyRead, this, [this] {
        TimerServidorBV->stop();
        // The service is only told: what it answers is not used.
        TcpCliente->readAll();
    });
    ui::Conecta(TcpCliente, &QTcpSocket::disconnected, this, [this] {
        cierraServicio();
        Restaura();
        anfitrion_.EnfocaRecepcion();
    });
    ui::Conecta(TcpCliente, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        if (error == QAbstractSocket::RemoteHostClosedError) return;  // its disconnected follows
        cierraServicio();
    });
    ui::Conecta(TimerServidorBV, &QTimer::timeout, this, &ConsultaConcurso::cierraServicio);
}

ConsultaConcurso::~ConsultaConcurso() {
    cierraServicio();
}

bool ConsultaConcurso::EnCurso() const {
    return Consulta->EnCurso() || TcpCliente->state() != QAbstractSocket::UnconnectedState;
}

void ConsultaConcurso::Inicia(bool qrz) {
    using namespace consulta_concurso;
    if (!EnCurso()) {
        libro_ = Habilitado(anfitrion_.BotonLibro());
        aceptar_ = Habilitado(anfitrion_.BotonAceptar());
        cancelar_ = Habilitado(anfitrion_.BotonCancelar());
        Habilita(anfitrion_.BotonLibro(), false);
        Habilita(anfitrion_.BotonAceptar(), false);
        Habilita(anfitrion_.BotonCancelar(), true);
        QString& estado = anfitrion_.EstadoConcurso();
        if (estado == kAlta)
            estado = kQrzCom1;
        else if (estado == kModificar)
            estado = kQrzCom2;
        if (qrz) {
            Consulta->IniciaQrz();
            // The driver is in its direct QRZ state now: the line carries no service tag or login.
            const comun::Servidor s = comun::ServidorServicioDatos();
            if (!s.Nombre.isEmpty() && Consulta->ComponePeticionServicioDatos(peticionServicio_)) {
                TcpCliente->connectToHost(s.Nombre, s.Puerto);
                TimerServidorBV->start(kEsperaServicio);
            }
        } else {
            Consulta->IniciaHamQth();
        }
    }
    anfitrion_.EnterIndicativo();
}

void ConsultaConcurso::Cancela() {
    cierraServicio();
    if (Consulta->EnCurso()) {
        // Its end restores; the focus is Cancel's.
        const QSignalBlocker bloqueo(Consulta);
        Consulta->Cancela();
    }
    Restaura();
    anfitrion_.EnfocaRecepcion();
}

void ConsultaConcurso::Restaura() {
    using namespace consulta_concurso;
    QString& estado = anfitrion_.EstadoConcurso();
    if (estado != kQrzCom1 && estado != kQrzCom2) {
        estaciones::HabilitaFuentesCallbook(anfitrion_.Ficha().Fuentes(), true);
        return;
    }
    Habilita(anfitrion_.BotonAceptar(), aceptar_);
    Habilita(anfitrion_.BotonLibro(), libro_);
    Habilita(anfitrion_.BotonCancelar(), cancelar_);
    estado = estado == kQrzCom1 ? kAlta : kModificar;
    // A press while either connection is still busy starts nothing (Inicia).
    estaciones::HabilitaFuentesCallbook(anfitrion_.Ficha().Fuentes(), true);
}

void ConsultaConcurso::cierraServicio() {
    TimerServidorBV->stop();
    const QSignalBlocker bloqueo(TcpCliente);
    TcpCliente->abort();
}

void ConsultaConcurso::alConectarServicio() {
    TimerServidorBV->stop();
    TcpCliente->write(peticionServicio_);
}

}  // namespace bv::radio
