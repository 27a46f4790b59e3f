#pragma once

// One online callbook look-up at a time for one window: QRZ (XML service or
// web page), HamQTH (login, then the query on a new connection) and the
// program's own data service, which may be tried first with a 5000 ms
// connect time-out before the direct route. The driver runs on the socket
// events; the window gives the callsign, the record to fill, its commands and
// the card display through `VentanaConsulta`.
//
// A reply counts as complete only when its document has ended; a look-up
// that does not end within the time-out of the setting EsperaCallbook, or
// whose reply passes 1 MiB, ends as on a close. Keys, passwords and session
// ids are never traced.

#include <QObject>
#include <QString>

class QSslSocket;
class QTcpSocket;
class QTimer;

namespace bv::estaciones {

class BotonesFuenteDatos;
class RegistroEstacion;

// What the calling window offers.
class VentanaConsulta {
public:
    virtual ~VentanaConsulta();
    // The text of the callsign box Text2(0).
    virtual QString IndicativoConsulta() const = 0;
    virtual BotonesFuenteDatos& Fuentes() = 0;
    // The window's own commands, off for the look-up and back at its end.
    virtual void DeshabilitaComandos() = 0;
    virtual void RestauraComandos() = 0;
    // The shared station record, to be left open for editing or adding.
    virtual RegistroEstacion* Registro() = 0;
    // The country name of a callsign ("" when none).
    virtual QString NombrePais(const QString& indicativo) = 0;
    // The card cleared and shown from the record; each box 0 to n-2 focused in turn.
    virtual void MuestraConsulta() = 0;
};

class ConsultaInternet : public QObject {
    Q_OBJECT
public:
    // Values of Estado().
    enum : int {
        QrzPedida = 1,
        HamQthPedida = 2,
        HamQthServicio = 3,
        QrzServicioSinLogin = 4,
        QrzDirecta = 5,
        HamQthLogin = 6,
        HamQthConsulta = 7
    };
    static constexpr qsizetype kRespuestaMaxima = 1 << 20;
    static constexpr int kEsperaServicioDatos = 5000;

    explicit ConsultaInternet(VentanaConsulta& ventana, QObject* parent = nullptr);
    ~ConsultaInternet() override;

    // A QRZ or HamQTH look-up of the callsign box; with `servicioDatos` (and
    // a host for it) the data service first. False when one is running.
    bool IniciaQrz(bool servicioDatos = false);
    bool IniciaHamQth(bool servicioDatos = false);
    bool EnCurso() const { return enCurso_; }
    // Ends a running look-up with both connections closed; nothing is shown.
    void Cancela();

    int Estado() const { return estado_; }
    const QString& IndicativoConsultado() const { return indicativo_; }
    const QString& RespuestaInternet() const { return respuesta_; }
    // The own callsign of the logbook, sent to the data service.
    QString IndicativoEstacionBase;

    // The request of the direct connection by state; empty unless it is
    // connected and the state is 5, 6 or 7.
    QByteArray ComponePeticionHttpCallbook() const;
    // A complete direct reply. In the HamQTH login it takes the session id
    // and moves on to the query on a new connection (false then).
    bool RespuestaCallbookWebCompleta();
    // The data-service request; false when a field holds TAB, CR or LF.
    bool ComponePeticionServicioDatos(QByteArray& peticion);
    bool RespuestaServicioCompleta();
    // A complete reply parsed into the record and shown.
    void FinalizaConsultaCallbook();

    QSslSocket* TcpClienteDos;
    QTcpSocket* TcpCliente;
    QTimer* TimerServidorBV;

signals:
    // The look-up has ended (shown or not), commands and buttons back.
    void terminada(bool mostrada);

private:
    bool inicia(int estado, bool servicioDatos);
    void conectaDirecta();
    void conectaServicioDatos();
    void alConectarDos();
    void alRecibirDos();
    void alCerrarDos();
    void alConectarServicio();
    void alRecibirServicio();
    void alFallarServicio();
    void alCerrarServicio();
    bool anadeRespuesta(QTcpSocket* socket);
    void termina(bool mostrada);

    VentanaConsulta& ventana_;
    QTimer* espera_;
    int estado_ = 0;
    bool enCurso_ = false;
    bool mostrada_ = false;
    bool xmlQrz_ = false;
    bool tlsDos_ = false;
    QString indicativo_;
    QString respuesta_;
    QString sesionHamQth_;
};

}  // namespace bv::estaciones
