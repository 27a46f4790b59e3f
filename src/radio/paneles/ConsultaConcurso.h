#pragma once

// The contest window's online look-ups. QrzCom runs the driver's direct
// QRZ look-up and, beside it, tells the program's own data service on the
// window's TcpCliente (connect time-out TimerServidorBV, 5000 ms); a failure
// or time-out of that connection closes only it. DatosBrivante runs the
// direct HamQTH look-up alone. The state word runs as QrzCom1 or QrzCom2;
// Libro, Aceptar and Cancelar get back at the end what they had at the start.
// Every start ends with the window's Enter handling of the callsign box.

#include <QObject>
#include <QString>

class QPushButton;
class QTcpSocket;
class QTimer;

namespace bv::estaciones {
class ConsultaInternet;
class VentanaConsulta;
}  // namespace bv::estaciones

namespace bv::radio {

// What a contest window gives its look-ups.
class AnfitrionConsultaConcurso {
public:
    virtual ~AnfitrionConsultaConcurso();
    // The card: callsign, source buttons, record and display.
    virtual estaciones::VentanaConsulta& Ficha() = 0;
    // The window's own state word EstadoEntradaConcurso.
    virtual QString& EstadoConcurso() = 0;
    // Libro, Aceptar, Cancelar (null: none).
    virtual QPushButton* BotonLibro() = 0;
    virtual QPushButton* BotonAceptar() = 0;
    virtual QPushButton* BotonCancelar() = 0;
    // The window's handling of Enter in the current line's callsign box.
    virtual void EnterIndicativo() = 0;
    // The focus to the current line's ZonaRecibida or RsRecibido.
    virtual void EnfocaRecepcion() = 0;
};

class ConsultaConcurso : public QObject {
    Q_OBJECT
public:
    static constexpr int kEsperaServicio = 5000;

    ConsultaConcurso(AnfitrionConsultaConcurso& anfitrion, QObject* parent = nullptr);
    ~ConsultaConcurso() override;

    // Click of QrzCom (qrz) or DatosBrivante.
    void Inicia(bool qrz);
    // Cancel in a QrzCom state: both connections closed, the window given back.
    void Cancela();
    bool EnCurso() const;

    estaciones::ConsultaInternet* Consulta;  // the direct route (TcpClienteDos)
    QTcpSocket* TcpCliente;                  // the own data service, told only
    QTimer* TimerServidorBV;

private:
    void Restaura();
    void cierraServicio();
    void alConectarServicio();

    AnfitrionConsultaConcurso& anfitrion_;
    bool libro_ = false, aceptar_ = false, cancelar_ = false;
    QByteArray peticionServicio_;
};

}  // namespace bv::radio
