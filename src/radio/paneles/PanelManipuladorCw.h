#pragma once

// The CW keyer of a contest logging window, on its side panel
// PanelManipuladorCw: nine memories on Ctrl+F1 to Ctrl+F9 and the exchange
// on Ctrl+F12, queued in press order, the repeat of the first memory, the
// speed, and the stop. A memory is expanded into elements before it goes
// out; it is keyed on DTR or RTS of ComMorse by the keying thread of the
// serial layer, or handed to the sound-card modem as the same elements with
// the PTT on the other line. The contest window answers through
// AnfitrionManipuladorCw and routes its keys to TeclaEnvioCw and TeclaMemoriaCw.

#include <QFrame>
#include <QLabel>
#include <QString>

#include "platform/serial/Keying.h"
#include "platform/ui/ControlArray.h"
#include "radio/cw/Morse.h"

class QKeyEvent;
class QListWidget;
class QPushButton;
class QTimer;

namespace bv::modem {
class MMVARI;
}

namespace bv::radio {

class VentanaCat;
class VentanaMacro;

// What the keyer needs of its contest window.
class AnfitrionManipuladorCw {
public:
    virtual ~AnfitrionManipuladorCw();
    // The line boxes and TextoConcursoActivo the "$" words read.
    virtual VentanaMacro& MacrosCw() = 0;
    // The CAT side: PTT by command, the end of a transmission.
    virtual VentanaCat& CatCw() = 0;
    virtual serial::SerialPort* ComMorse() = 0;
    virtual modem::MMVARI* ModemCw() = 0;
    virtual void ConectaDigitales() = 0;
    virtual void DesconectaDigitales() = 0;
    virtual QString RutaBaseConcursos() const = 0;
    virtual int LineaActualCw() const = 0;
    // A QSO line is open for entry.
    virtual bool LineaQsoAbierta() const = 0;
    // The window shows the DX cluster.
    virtual bool MuestraCluster() const = 0;
    virtual void HabilitaBotonesConcurso() = 0;
    virtual void DeshabilitaBotonesConcurso() = 0;
    virtual void HabilitaFuentesCallbook(bool habilitar) = 0;
    // Focus on Indicativo, or on FechaQso, of the current line.
    virtual void FocoIndicativo() = 0;
    virtual void FocoFechaQso() = 0;
};

// The contest's settings as the window keeps them.
struct ValoresCwVentana {
    int Puerto = 0;
    bool DtrCw = true;
    bool RtsCw = false;
    bool FW = false;
    bool Repetir = false;
    int Segundos = 0;
    int PuertoCq = 0;
    bool RtsCq = true;
    bool RepetirCq = false;
    int SegundosCq = 0;
};

// A label that answers clicks, as the designed labels did.
class EtiquetaPulsable : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mousePressEvent(class QMouseEvent* evento) override;
};

inline constexpr int kMemoriaIntercambio = 11;  // Ctrl+F12, "TX Qso"
inline constexpr int kPpmMinima = 10;
inline constexpr int kPpmMaxima = 60;

class PanelManipuladorCw : public QFrame {
    Q_OBJECT
public:
    PanelManipuladorCw(AnfitrionManipuladorCw& ventana, QWidget* padre);
    ~PanelManipuladorCw() override;

    ui::ControlArray<EtiquetaPulsable> AltF{QStringLiteral("AltF")};  // 0..8, 11
    ui::ControlArray<QLabel> TituloMem{QStringLiteral("TituloMem")};  // 0..8, 11
    QLabel* PPM;
    QLabel* Label69;
    EtiquetaPulsable* MasPPM;
    EtiquetaPulsable* MenosPPM;
    EtiquetaPulsable* CtrlF10;
    EtiquetaPulsable* CtrlF11;
    QPushButton* Configurar;
    QPushButton* SalirMorse;
    QListWidget* ListaMemorias;  // hidden: the queue, oldest first
    QTimer* TimerMorse;          // the repeat pause

    ValoresCwVentana Valores;
    int MemoriaCwActual = 0;
    bool EnvioCwActivo = false;
    bool RepetirCwActivo = false;
    QByteArray BufferElementosCw;
    int PosicionElementoCw = 0;
    TablaMorse Tabla;

    // The keying thread (tests give it a clock of their own).
    serial::Keyer& Manipulador() { return keyer_; }

    // The window's first activation: the default row, then the load.
    void PrimeraActivacion();
    void CargaConfiguracionCwConcurso();
    // CatBoton(38) of the contest window: ConfigCw in its digital layout,
    // then the reload; refused while some window holds the modem
    // connection (ConexionDigitalAbierta, passed by the window).
    void ConfiguraDigitalConcurso(bool conexionDigitalAbierta);

    // A memory label's click (0..8, 11).
    void PulsaMemoria(int i);
    void DetenerMorse();
    // SalirMorse, a key or Cancelar while a memory is sent: straight to idle.
    void ParaEnvio();
    void HabilitaPanelCw(bool habilitar);
    // The modem's transmit state: 0 ends a memory it was sending.
    void EstadoTransmisionModem(int estado);

    // The window's key handler: while a memory is sent any key stops it and
    // is consumed (true); else Ctrl+F1..F9, Ctrl+F12, Alt/Ctrl+F10 and F11.
    bool TeclaEnvioCw(QKeyEvent* tecla);
    bool TeclaMemoriaCw(QKeyEvent* tecla);

    int Velocidad() const;
    void SubeVelocidad();
    void BajaVelocidad();

private:
    void TransmiteMemoriaCw(const QString& texto);
    void ElementoIniciado(quint64 vuelta, int indice, bool abajo);
    void ElementosTerminados(quint64 vuelta);
    void FinDeMemoria();
    void Libera();
    void Rechaza(const QString& texto);
    void RestauraEtiqueta(int i);
    void ColocaFocoIndicativoConcurso();
    void ConfigurarClick();
    void AbreConfigCw(bool modoDigital);
    void TimerMorseTick();
    void Habilita(const QString& nombre, bool habilitar);
    QWidget* Ventana() const;

    AnfitrionManipuladorCw& ventana_;
    serial::Keyer keyer_;
    // The PTT or the port this keyer raised or opened; released when idle
    // or in the repeat pause, kept from one queued memory to the next.
    bool pttRetenido_ = false;
    // The modem was started for the memories and goes off with them.
    bool modemArrancadoPorCw_ = false;
    bool modemEnUso_ = false;
    bool cargada_ = false;
};

}  // namespace bv::radio
