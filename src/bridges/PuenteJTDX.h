#pragma once

// The bridge on the main window: the panel where the operator chooses JTDX
// (a TCP listener) or WSJT-X (a UDP receiver) and the port, starts and
// stops it, reads the set-up help and feeds the sample; the two settings in
// `Control`; the socket, on 127.0.0.1 only. Every QSO that arrives is read
// into `Importaciones` and handed on, one message at a time, each to its
// end; a message that arrives meanwhile (also while a box is open) waits in
// a bounded queue. Nothing is ever sent back.

#include <QByteArray>
#include <QObject>
#include <QQueue>
#include <QString>
#include <functional>

#include "bridges/InsercionJTDX.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTcpServer;
class QTcpSocket;
class QUdpSocket;
class QWidget;

namespace bv::puentes {

// The message JTDX sends for one QSO, fed by "Prueba".
extern const char kMensajeMuestraJTDX[];

// Messages waiting their turn at most; one more is dropped.
inline constexpr int kMensajesEnEspera = 64;
// A TCP message still without its "<EOR>" past this size is dropped.
inline constexpr qsizetype kMaximoMensajeTcp = 64 * 1024;

class PuenteJTDX : public QObject {
    Q_OBJECT
public:
    enum class Estado { Reposo, EleccionBloqueada, Escuchando, Conectado, Recibiendo, ParadoPorError };

    // Builds the controls into `panel` and the two help frames beside it
    // (children of `ventana`, for the caller's layout). `baseLibro` gives
    // the current logbook file, `datosInsercion` what the insertion of each
    // QSO needs at that moment (the countries file, the directory, the own
    // callsign).
    PuenteJTDX(QGroupBox* panel, QWidget* ventana, std::function<QString()> baseLibro,
               std::function<DatosInsercionJTDX()> datosInsercion = {});
    ~PuenteJTDX() override;

    // The panel with the menu; hiding it leaves the socket as it is.
    void MuestraPanel();
    void OcultaPanel();

    void CargaPuertoJTDX();
    void CargaOpcionJTDXWSJT();
    void GuardaPuertoJTDX();
    void GuardaOpcionJTDXWSJT();

    Estado EstadoActual() const { return estado_; }
    // The message being read, or the last one.
    const QString& MensajeJTDX() const { return mensaje_; }

    QGroupBox* PanelConexionJTDX;
    QGroupBox* AyudaJTDX;
    QGroupBox* AyudaWSJT;
    QRadioButton* JTDX;
    QRadioButton* WSJT;
    QLineEdit* PuertoJTDX;
    QPushButton* AceptarJTDX;
    QPushButton* CancelarJTDX;
    QPushButton* PruebaJTDX;
    QPushButton* Ayuda;
    QPushButton* CancelarAyudaJTDX;
    QPushButton* CancelarAyudaWSJT;
    QPlainTextEdit* QsoJTDXWSJT;

signals:
    // A message has been read (staged or not) and handed on.
    void MensajeLeido(const QString& mensaje);

private:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    void Conectar();
    void Cancelar();
    void Prueba();
    bool PuertoValido(int& puerto);
    void EscuchaTcpJTDX();
    void EscuchaUdpWSJT();
    void Escuchando(bool abierto, int error, Estado estado);
    void CierraSocket();
    void AceptaConexion();
    void LeeTcp();
    void CierreTcp();
    void LeeUdp();
    void ErrorSocket(int numero, const QString& descripcion);
    void Encola(const QString& mensaje);
    void ProcesaCola();
    void AbrirAdifJTDX();
    void AjustaControles();

    QWidget* ventana_;
    std::function<QString()> baseLibro_;
    std::function<DatosInsercionJTDX()> datosInsercion_;
    Estado estado_ = Estado::Reposo;
    QTcpServer* servidor_ = nullptr;
    QTcpSocket* conexion_ = nullptr;
    QUdpSocket* udp_ = nullptr;
    QByteArray recibido_;
    QQueue<QString> cola_;
    QString mensaje_;
    bool procesando_ = false;
};

}  // namespace bv::puentes
