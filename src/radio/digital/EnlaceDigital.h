#pragma once

// The sound-card modem of a QSO window's digital panel: connecting and
// disconnecting it, the band width, filter, view, mode, speed and carriers
// chosen in the panel's lists, the modem's displays with S/N and IMD, what
// the modem reports, the text that goes out and comes in on the main channel
// and the three extra receive channels, and the signal report estimated from
// the measured S/N. Every routine takes the calling window (VentanaDigital)
// and works on its controls; the channel windows are CanalDigital(n).

#include <QColor>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>

#include "platform/modem/Mmvari.h"
#include "platform/ui/ControlArray.h"

class QComboBox;
class QLabel;
class QTextEdit;
class QTimer;
class QWidget;

namespace bv::modem {
class XMMVView;
class XMMVLvl;
class AFCLvl;
}  // namespace bv::modem

namespace bv::radio {

struct PanelCat;
class VentanaCat;

// The digital controls of a QSO window.
struct ControlesDigitales {
    modem::MMVARI* MMVARI = nullptr;
    modem::XMMVView* XMMVView = nullptr;
    modem::XMMVLvl* XMMVLvl = nullptr;
    modem::AFCLvl* AFCLvl = nullptr;
    QComboBox* AnchoBanda = nullptr;  // "500" .. "3000"
    QComboBox* TipoFiltro = nullptr;  // "Ancho" .. "Ultra-Estr."
    QComboBox* FormaOnda = nullptr;   // "Espectro", "Cascada"
    QComboBox* CBmode = nullptr;
    QComboBox* CBSpeed = nullptr;
    QComboBox* CBTX = nullptr;
    QComboBox* CBRX = nullptr;
    QTextEdit* RxDigital = nullptr;
    QTextEdit* TxDigital = nullptr;
    ui::ControlArray<QLabel> Label38{QStringLiteral("Label38")};  // (34) S/N, (37) IMD
    QTimer* Timer5 = nullptr;  // the repeat of the CQ macro
};

// A QSO window as the digital routines see it.
class VentanaDigital {
public:
    virtual ~VentanaDigital();
    virtual ControlesDigitales& Digitales() = 0;
    // CatBoton(35) .. CatBoton(49) are on it.
    virtual PanelCat& Botones() = 0;
    // The CAT side, for the end of a transmission.
    virtual VentanaCat& CatDeDigital() = 0;
    virtual QString NombreFormulario() const = 0;
    virtual void ColocaFoco() {}
    // The contest window's keyer stops its memory.
    virtual void DetenerMorse() {}
    // RxDigitalFqsos, RxDigitalFLibroG or RxDigitalFLogConcurso: the word
    // around the caret of `caja` into the QSO.
    virtual void PalabraRecibida(QTextEdit& /*caja*/) {}
};

// The state of the program's one modem connection.
struct GlobalesEnlaceDigital {
    modem::DrawHandle ManejadorModemDigital = nullptr;
    bool RxIgualTx = false;
    bool AfcDigital = false;
    std::array<bool, 3> CanalDigitalAbierto{};
    bool ConexionDigitalAbierta = false;
    // Characters at the start of TxDigital already handed to the modem.
    int PosicionEnviadaTx = 0;
    // A line end of TxDigital went out as its carriage return: its line feed is owed.
    bool SaltoPendienteTx = false;
    // A CW memory sent as sound: it is under way, the keyer has sent its
    // last element, the modem has finished it.
    bool MemoriaCwEnCurso = false;
    bool FinElementosCw = false;
    bool FinTxAudioCw = false;
    // The QSO-type window made current last; its name addresses it.
    QString FormularioActivo;
    std::array<qint16, 101> TablaImdPorSn{};
    qint16 RstDigitalEstimado = 0;
    // Pixels the window grew by when it connected the modem.
    int AlturaAnadidaDigital = 0;
    // Inner height of FLibroG, FQsos, FLogConcurso, FLogConcurso1 .. 7 after
    // their last connect or disconnect.
    std::array<int, 10> AlturaInternaVentanas{};
    // Stands in for ActivaPtt on the digital PTT settings when set (tests).
    std::function<bool(VentanaCat&)> ActivaPttDigital;
};
GlobalesEnlaceDigital& EnlaceDigital();
// Back to a fresh start: the state cleared, the channel windows deleted.
void ReiniciaEnlaceDigital();

// The windows that carry a digital panel, by name; a window that has closed
// leaves its name pointing at nothing.
void RegistraVentanaDigital(const QString& nombre, VentanaDigital* ventana, QObject* vida);
VentanaDigital* VentanaDigitalDe(const QString& nombre);
// The window FormularioActivo names, when it is a QSO window that is open.
VentanaDigital* VentanaDigitalActiva();

// --- the modem link ---

// Connects the window's modem; false when it does not run (it could not
// open its sound card), after a message naming the device.
bool ConectaDigitales(VentanaDigital& v);
void DesconectaDigitales(VentanaDigital& v);
void AplicaAnchoBandaDigital(VentanaDigital& v);
void AplicaFiltroDigital(VentanaDigital& v);
void AplicaFormaOndaDigital(VentanaDigital& v);
void AplicaModoDigital(VentanaDigital& v);
void AplicaVelocidadDigital(VentanaDigital& v);
void AplicaPortadoraRx(VentanaDigital& v);
void AplicaPortadoraTx(VentanaDigital& v);
void CargaVelocidadesDigital(VentanaDigital& v);
void CargaModosCanalesDigitales(VentanaDigital& v);
void CargaVelocidadesCanales(VentanaDigital& v);
// "15.625" and "15,625" alike, whatever the locale.
double ConvierteNumeroDecimal(const QString& texto);
// A speed as the lists show it: in the user's locale.
QString TextoVelocidad(double velocidad);
void DibujaNivelesDigitales(VentanaDigital& v);
void DibujaOndaDigital(VentanaDigital& v);
void IndicaRxIgualTx(VentanaDigital& v, int activo);
void MuestraFrecuenciaRx(VentanaDigital& v, int canal, int hz);
void MuestraPortadoraTx(VentanaDigital& v, int hz);
void MuestraModoCanal(VentanaDigital& v, int canal, int modo);
void MuestraVelocidadCanal(VentanaDigital& v, int canal, double velocidad);

// --- the text exchange ---

void TransmiteSiguienteCaracter(VentanaDigital& v);
// A key typed into TxDigital (contest window) or a character of a macro,
// before its ordinary effect in the box.
void TeclaTxDigital(VentanaDigital& v, int codigo);
void CambiaEstadoTxDigital(VentanaDigital& v, int estado);
void RecibeCaracterDigital(VentanaDigital& v, int canal, const QString& texto);
void AnadeTextoRecibido(VentanaDigital& v, const QString& texto, int canal);
void BorraCaracterRecibido(VentanaDigital& v, int canal);
// The receive box of a channel (0 the window's own), or null.
QTextEdit* CajaRecepcion(VentanaDigital& v, int canal);
// The colour new received text takes in `caja`.
void PonColorRecepcion(QTextEdit* caja, const QColor& color);

// --- the signal report ---

void CargaTablaImdPorSn();
// The IMD estimate (positive dB) for the S/N caption `sn`.
qint16 ObtieneImdPorSn(const QString& sn);
void CalculaRstDigital(VentanaDigital& v);

// Hands the window's modem events to the routines above.
void ConectaEventosModem(VentanaDigital& v, QObject* contexto);

}  // namespace bv::radio
