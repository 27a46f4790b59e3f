#include "stations/ConsultaInternet.h"

#include <QSslSocket>
#include <QTimer>

#include "comun/Ajustes.h"
#include "platform/db/Database.h"
#include "platform/ui/Manejador.h"
#include "stations/AnalisisCallbook.h"
#include "stations/Estaciones.h"
#include "stations/FuentesCallbook.h"
#include "stations/LoginQrz.h"

namespace bv::estaciones {

VentanaConsulta::~VentanaConsulta() = default;

namespace {

const QString kFinQrz = QStringLiteral("</QRZDatabase>");
const QString kFinHamQth = QStringLiteral("</HamQTH>");
const QString kFinPagina = QStringLiteral("</body>");

// Closed without its events: the driver has already decided what follows.
void cierra(QAbstractSocket* socket) {
    const QSignalBlocker bloqueo(socket);
    socket->abort();
}

bool tieneSaltoOTab(const QString& texto) {
    return texto.contains(QLatin1Char('\t')) || texto.contains(QLatin1Char('\r')) ||
           texto.contains(QLatin1Char('\n'));
}

QByteArray lineaHost(const comun::Servidor& s) {
    return QByteArrayLiteral("Host: ") + s.Host.toLatin1() + QByteArrayLiteral("\r\n");
}

}  // namespace

ConsultaInternet::ConsultaInternet(VentanaConsulta& ventana, QObject* parent)
    : QObject(parent), ventana_(ventana) {
    TcpClienteDos = new QSslSocket(this);
    TcpClienteDos->setObjectName(QStringLiteral("TcpClienteDos"));
    TcpCliente = new QTcpSocket(this);
    TcpCliente->setObjectName(QStringLiteral("TcpCliente"));
    TimerServidorBV = new QTimer(this);
    TimerServidorBV->setObjectName(QStringLiteral("TimerServidorBV"));
    TimerServidorBV->setSingleShot(true);
    TimerServidorBV->setTimerType(Qt::PreciseTimer);
    espera_ = new QTimer(this);
    espera_->setSingleShot(true);

    ui::Conecta(TcpClienteDos, &QSslSocket::connected, this, &ConsultaInternet::alConectarDos);
    ui::Conecta(TcpClienteDos, &QSslSocket::encrypted, this, &ConsultaInternet::alConectarDos);
    ui::Conecta(TcpClienteDos, &QSslSocket::readyRead, this, &ConsultaInternet::alRecibirDos);
    ui::Conecta(TcpClienteDos, &QSslSocket::disconnected, this, &ConsultaInternet::alCerrarDos);
    ui::Conecta(TcpClienteDos, &QSslSocket::errorOccurred, this, &ConsultaInternet::alCerrarDos);
    ui::Conecta(TcpCliente, &QTcpSocket::connected, this, &ConsultaInternet::alConectarServicio);
    ui::Conecta(TcpCliente, &QTcpSocket::readyRead, this, &ConsultaInternet::alRecibirServicio);
    ui::Conecta(TcpCliente, &QTcpSocket::disconnected, this, &ConsultaInternet::alCerrarServicio);
    ui::Conecta(TcpCliente, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        if (error == QAbstractSocket::RemoteHostClosedError)
            alCerrarServicio();
        else
            alFallarServicio();
    });
    ui::Conecta(TimerServidorBV, &QTimer::timeout, this, &ConsultaInternet::alFallarServicio);
    ui::Conecta(espera_, &QTimer::timeout, this, [this] { termina(false); });
}

ConsultaInternet::~ConsultaInternet() {
    cierra(TcpClienteDos);
    cierra(TcpCliente);
}

bool ConsultaInternet::IniciaQrz(bool servicioDatos) {
    return inicia(QrzPedida, servicioDatos);
}

bool ConsultaInternet::IniciaHamQth(bool servicioDatos) {
    return inicia(HamQthPedida, servicioDatos);
}

bool ConsultaInternet::inicia(int estado, bool servicioDatos) {
    if (enCurso_) return false;
    estado_ = estado;
    enCurso_ = true;
    mostrada_ = false;
    HabilitaFuentesCallbook(ventana_.Fuentes(), false);
    ventana_.DeshabilitaComandos();
    indicativo_ = ventana_.IndicativoConsulta();
    respuesta_.clear();
    // Without a session key the XML service would only refuse; the web page answers.
    xmlQrz_ = LoginQrz().ModoXmlQrz && !LoginQrz().ClaveSesionQrz.isEmpty();
    espera_->start(comun::EsperaCallbook());
    if (servicioDatos && !comun::ServidorServicioDatos().Nombre.isEmpty()) {
        conectaServicioDatos();
        return true;
    }
    estado_ = estado == QrzPedida ? QrzDirecta : HamQthLogin;
    conectaDirecta();
    return true;
}

void ConsultaInternet::conectaDirecta() {
    if (!enCurso_) return;
    cierra(TcpClienteDos);
    const bool tls = estado_ != QrzDirecta || xmlQrz_;
    tlsDos_ = tls;
    const comun::Servidor s = estado_ == QrzDirecta
                                  ? (xmlQrz_ ? comun::ServidorXmlQrz() : comun::ServidorWebQrz())
                                  : comun::ServidorHamQth();
    if (s.Nombre.isEmpty()) {
        QMetaObject::invokeMethod(
            this, ui::Protegido([this] { termina(false); }), Qt::QueuedConnection);
        return;
    }
    if (tls)
        TcpClienteDos->connectToHostEncrypted(s.Nombre, s.Puerto);
    else
        TcpClienteDos->connectToHost(s.Nombre, s.Puerto);
}

void ConsultaInternet::conectaServicioDatos() {
    cierra(TcpCliente);
    const comun::Servidor s = comun::ServidorServicioDatos();
    TcpCliente->connectToHost(s.Nombre, s.Puerto);
    TimerServidorBV->start(kEsperaServicioDatos);
}

QByteArray ConsultaInternet::ComponePeticionHttpCallbook() const {
    if (TcpClienteDos->state() != QAbstractSocket::ConnectedState) return {};
    const EstadoLoginQrz& login = LoginQrz();
    const QByteArray fin = QByteArrayLiteral("\r\n");
    switch (estado_) {
        case QrzDirecta:
            if (xmlQrz_)
                return QByteArrayLiteral("GET /xml/current/?s=") +
                       CodificaValorPeticion(login.ClaveSesionQrz) + QByteArrayLiteral(";callsign=") +
                       CodificaValorPeticion(indicativo_) + QByteArrayLiteral(" HTTP/1.1 ") + fin +
                       lineaHost(comun::ServidorXmlQrz()) + fin;
            {
                QByteArray p = QByteArrayLiteral("GET /db/") + CodificaValorPeticion(indicativo_) +
                               QByteArrayLiteral(" HTTP/1.1 ") + fin + lineaHost(comun::ServidorWebQrz());
                // A cookie that would break the header is left out.
                if (!login.CookieQrz.isEmpty() && !tieneSaltoOTab(login.CookieQrz))
                    p += QByteArrayLiteral("Cookie: ") + login.CookieQrz.toLatin1() + fin;
                return p + fin;
            }
        case HamQthLogin:
            return QByteArrayLiteral("GET /xml.php?u=") + CodificaValorPeticion(comun::UsuarioHamQth()) +
                   QByteArrayLiteral("&p=") + CodificaValorPeticion(comun::ClaveHamQth()) +
                   QByteArrayLiteral(" HTTP/1.1 ") + fin + lineaHost(comun::ServidorHamQth()) + fin;
        case HamQthConsulta:
            return QByteArrayLiteral("GET /xml.php?id=") + CodificaValorPeticion(sesionHamQth_) +
                   QByteArrayLiteral("&callsign=") + CodificaValorPeticion(indicativo_) +
                   QByteArrayLiteral(" HTTP/1.1") + fin + lineaHost(comun::ServidorHamQth()) + fin;
        default:
            return {};
    }
}

bool ConsultaInternet::RespuestaCallbookWebCompleta() {
    switch (estado_) {
        case QrzDirecta:
            return respuesta_.contains(xmlQrz_ ? kFinQrz : kFinPagina);
        case HamQthLogin: {
            if (!respuesta_.contains(kFinHamQth)) return false;
            if (respuesta_.contains(QLatin1String("<error>"))) return true;
            const QString marca = QStringLiteral("<session_id>");
            const qsizetype a = respuesta_.indexOf(marca);
            const qsizetype b = a < 0 ? -1 : respuesta_.indexOf(QLatin1String("</"), a + marca.size());
            // A whole reply without a session id ends the look-up.
            if (b < 0) return true;
            sesionHamQth_ = respuesta_.mid(a + marca.size(), b - a - marca.size());
            respuesta_.clear();
            estado_ = HamQthConsulta;
            cierra(TcpClienteDos);
            QMetaObject::invokeMethod(this, ui::MiembroProtegido(this, &ConsultaInternet::conectaDirecta), Qt::QueuedConnection);
            return false;
        }
        case HamQthConsulta:
            return respuesta_.contains(kFinHamQth);
        default:
            return false;
    }
}

bool ConsultaInternet::ComponePeticionServicioDatos(QByteArray& peticion) {
    const EstadoLoginQrz& login = LoginQrz();
    const int previo = estado_;
    QString etiqueta, credencial;
    if (estado_ == QrzPedida) {
        etiqueta = QStringLiteral("QRZ");
        if (login.LoginCanon) {
            credencial = QStringLiteral("Login=") + login.ClaveSesionQrz;
        } else if (login.LoginLibre) {
            credencial = QStringLiteral("CooKie=") + login.CookieQrz;
        } else {
            credencial = QStringLiteral("CooKie=");
            estado_ = QrzServicioSinLogin;
        }
    } else if (estado_ == HamQthPedida) {
        etiqueta = QStringLiteral("Brivante");
        credencial = QStringLiteral("CooKie=");
    }
    const QString campos[] = {etiqueta, credencial, QStringLiteral("Estacion=") + IndicativoEstacionBase,
                              indicativo_};
    peticion.clear();
    for (const QString& c : campos)
        if (tieneSaltoOTab(c)) {
            // Not sent: the look-up goes on as after a connection error.
            estado_ = previo;
            return false;
        }
    for (const QString& c : campos) {
        if (&c != &campos[0]) peticion += '\t';
        peticion += c.toLatin1();
    }
    peticion += QByteArrayLiteral("\r\n\r\n");
    return true;
}

bool ConsultaInternet::RespuestaServicioCompleta() {
    switch (estado_) {
        case QrzPedida:
            return respuesta_.contains(LoginQrz().ModoXmlQrz ? kFinQrz : kFinPagina);
        case HamQthPedida:
            estado_ = HamQthServicio;
            return respuesta_.contains(kFinHamQth);
        case HamQthServicio:
            return respuesta_.contains(kFinHamQth);
        case QrzServicioSinLogin:
            return respuesta_.contains(kFinQrz);
        default:
            return false;
    }
}

void ConsultaInternet::FinalizaConsultaCallbook() {
    ResultadoCallbook r;
    bool hamQth = false;
    switch (estado_) {
        case QrzPedida:
        case QrzServicioSinLogin:
        case QrzDirecta: {
            const bool pagina = estado_ == QrzDirecta && !xmlQrz_;
            if (!(pagina ? AnalizaPaginaQrz(respuesta_, r) : AnalizaXmlQrz(respuesta_, r))) return;
            break;
        }
        case HamQthServicio:
        case HamQthConsulta:
            if (!AnalizaXmlHamQth(respuesta_, r)) return;
            hamQth = true;
            break;
        default:
            return;
    }
    RegistroEstacion* registro = ventana_.Registro();
    if (!registro) return;
    db::Recordset& t = registro->Tabla();
    if (t.editMode() == db::Recordset::EditMode::None) t.addNew();
    RellenaRegistroCallbook(t, registro->Definicion(), indicativo_, r, ventana_.NombrePais(indicativo_),
                            hamQth);
    registro->PonFuente(hamQth ? FuenteDatos::DatosBrivante : FuenteDatos::QrzCom);
    ventana_.MuestraConsulta();
    mostrada_ = true;
}

void ConsultaInternet::alConectarDos() {
    if (!enCurso_) return;
    // Over TLS the request waits for the handshake.
    if (tlsDos_ && !TcpClienteDos->isEncrypted()) return;
    const QByteArray peticion = ComponePeticionHttpCallbook();
    if (!peticion.isEmpty()) TcpClienteDos->write(peticion);
}

bool ConsultaInternet::anadeRespuesta(QTcpSocket* socket) {
    respuesta_ += QString::fromLatin1(socket->readAll());
    if (respuesta_.size() <= kRespuestaMaxima) return true;
    termina(false);
    return false;
}

void ConsultaInternet::alRecibirDos() {
    if (!enCurso_) return;
    if (!anadeRespuesta(TcpClienteDos)) return;
    if (!RespuestaCallbookWebCompleta()) return;
    FinalizaConsultaCallbook();
    termina(mostrada_);
}

void ConsultaInternet::alCerrarDos() {
    if (!enCurso_) return;
    if (TcpClienteDos->bytesAvailable() > 0) alRecibirDos();
    termina(false);
}

void ConsultaInternet::alConectarServicio() {
    if (!enCurso_) return;
    TimerServidorBV->stop();
    QByteArray peticion;
    if (!ComponePeticionServicioDatos(peticion)) {
        alFallarServicio();
        return;
    }
    TcpCliente->write(peticion);
}

void ConsultaInternet::alRecibirServicio() {
    if (!enCurso_) return;
    TimerServidorBV->stop();
    if (!anadeRespuesta(TcpCliente)) return;
    if (!RespuestaServicioCompleta()) return;
    FinalizaConsultaCallbook();
    termina(mostrada_);
}

void ConsultaInternet::alFallarServicio() {
    if (!enCurso_) return;
    cierra(TcpCliente);
    TimerServidorBV->stop();
    if (estado_ == QrzPedida || estado_ == HamQthPedida) {
        estado_ = estado_ == QrzPedida ? QrzDirecta : HamQthLogin;
        conectaDirecta();
        return;
    }
    termina(false);
}

void ConsultaInternet::alCerrarServicio() {
    if (!enCurso_) return;
    if (TcpCliente->bytesAvailable() > 0) alRecibirServicio();
    termina(false);
}

void ConsultaInternet::Cancela() {
    termina(false);
}

void ConsultaInternet::termina(bool mostrada) {
    if (!enCurso_) return;
    enCurso_ = false;
    espera_->stop();
    TimerServidorBV->stop();
    cierra(TcpClienteDos);
    cierra(TcpCliente);
    ventana_.RestauraComandos();
    HabilitaFuentesCallbook(ventana_.Fuentes(), true);
    emit terminada(mostrada);
}

}  // namespace bv::estaciones
