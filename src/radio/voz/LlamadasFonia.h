#pragma once

// The voice calls of a contest window (panel PanelLLamadasFonia): a recording
// of the program folder, or the generic call composed from the own
// callsign's letters, is queued on the audio player BvAudio with the
// transmitter keyed; the player's end report on item BvItemRadio of topic
// TopicConcurso ends the call or, with repetition, starts Timer5 for the
// next one. The window answers through AnfitrionLlamadas. The start of a
// call and the steps of the generic call are shared with the nets window.

#include <QFrame>
#include <QList>
#include <QString>
#include <array>
#include <functional>

#include "platform/ui/ControlArray.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace bv::channel {
class ChannelServer;
}

namespace bv::radio {

class VentanaCat;

inline constexpr char kGenericoBrivante[] = "Genérico Brivante";
inline constexpr char kTopicConcurso[] = "TopicConcurso";
inline constexpr char kItemRadioConcurso[] = "BvItemRadio";
inline constexpr int kLlamadasPorTecla = 6;

// The program-wide voice-call values: the calls of ALT+F1 .. ALT+F6 of the
// window that loaded last, and the sound output of the calls.
struct GlobalesLlamadas {
    std::array<QString, kLlamadasPorTecla> GrabacionesLlamada;
    int TarjetaSonidoCq = 0;
};
GlobalesLlamadas& Llamadas();
void ReiniciaLlamadas();

// The start of a voice call shared by the nets and contest windows, once
// the PTT is up: the call's first file (the recording `memoria`, or the
// generic call's opening sound "CqGenN") copied to BvAudioCqN.wav and queued
// on the player after the sound device.
struct InicioLlamada {
    enum class Resultado {
        Enviada,         // queued; a generic call goes on with its steps
        Falla,           // the recording cannot be had: `error` says why
        SinReproductor,  // the player did not answer (already said)
    };
    Resultado resultado = Resultado::Enviada;
    bool generica = false;
    QString error;
};
// `sinLlamada` is the message for an empty `memoria` (a key with no call).
InicioLlamada IniciaLlamadaFonia(QWidget* ventana, const QString& memoria, int tarjetaSonido,
                                 const QString& sinLlamada);

// The rest of the generic call: each character of the own callsign, the
// sound `medio`, the characters again and the sound `final`, each with the
// work file the player gets.
struct PasoGenerico {
    QString sonido;
    QString fichero;
};
QList<PasoGenerico> PasosLlamadaGenerica(const QString& indicativo, const QString& medio,
                                         const QString& final);
// One step: its sound out of Sonidos, copied to its work file and queued (a
// poke that fails is shown and the call goes on). False with `error` when
// the sound cannot be had.
bool EncolaPasoGenerico(QWidget* ventana, const PasoGenerico& paso, QString& error);

class AnfitrionLlamadas {
public:
    virtual ~AnfitrionLlamadas();
    // The window's CAT side (command list, ComCat) and the window itself,
    // whose other controls (FrameMenu(1..4), Estadisticas, Cancelar, Volver,
    // Mapas) are found by name.
    virtual VentanaCat& CatLlamadas() = 0;
    // TextoConcursoActivo(0) and (1).
    virtual QString NumeroConcurso() const = 0;
    virtual QString NombreConcurso() const = 0;
    // A QSO line is open for entry.
    virtual bool LineaAbierta() const = 0;
    // The focus on Indicativo or FechaQso of the current line.
    virtual void FocoIndicativo() = 0;
    virtual void FocoFecha() = 0;
    virtual void HabilitaBotonesConcurso() = 0;
    virtual void DeshabilitaBotonesConcurso() = 0;
    virtual void HabilitaPanelCw(bool /*si*/) {}
    virtual void HabilitaFuentesCallbook(bool /*si*/) {}
    // The contest's keyer and voice-call settings read again.
    virtual void CargaConfiguracionCwConcurso() = 0;
    // The contests database, for the configuration window.
    virtual QString BaseConcursos() const = 0;
    // The own callsign (IndicativoEstacionBase).
    virtual QString IndicativoPropio() const = 0;
};

class PanelLlamadasFonia : public QFrame {
    Q_OBJECT
public:
    // `timer5` is the window's Timer5, shared with the digital CQ repeat.
    PanelLlamadasFonia(AnfitrionLlamadas& anfitrion, QTimer& timer5, QWidget* padre);
    ~PanelLlamadasFonia() override;

    // The contest's values (from its ConfiguracionCw row).
    int PuertoCq = 0;
    bool RtsCq = false;
    bool RepetirCq = false;
    int SegundosCq = 0;

    // Window state.
    bool LlamadaCqActiva = false;
    int FaseLlamadaGenerica = 0;

    QPushButton* CtrlF1 = nullptr;
    QLabel* MemoriaCq = nullptr;
    ui::ControlArray<QLabel> Label3{QStringLiteral("Label3")};
    QPushButton* CqOff = nullptr;
    QPushButton* ConfigurarCq = nullptr;
    QLineEdit* BvItemRadio = nullptr;

    // The key list and the first call from GrabacionesLlamada (after a load
    // of the settings).
    void MuestraLlamadas();

    void HacerLlamadaCq();
    void DetenerCq();
    // What the window's key handler hands over, first: any key while a call
    // is under way stops it (true; the key is not consumed).
    bool TeclaDuranteLlamada();
    // Later, with no CW memory or digital macro under way: Alt+F1 .. Alt+F6
    // play their call (true: the key is consumed).
    bool TeclaLlamada(int tecla, Qt::KeyboardModifiers modificadores);
    // Cancelar's click: true when it stopped a call.
    bool Cancela();
    // Timer5's tick: the next voice call when one is due (repeat mode 1).
    void Timer5Tick();
    // The player's end report ("OFF1" or "OFF2").
    void FinReproduccion(const QString& texto);
    // Composition of the generic call still queuing files.
    bool Componiendo() const { return componiendo_; }

    // The CAT flag of the voice calls with no port (PttDigitalPorCat).
    static bool PttPorCat();

Q_SIGNALS:
    // The call has stopped (back to idle).
    void Detenida();

private:
    void PulsaCtrlF1();
    void PulsaCqOff();
    void PulsaConfigurarCq();
    void ColocaFoco();
    void ReproduceLlamadaGenerica();
    void SiguientePasoGenerico();
    bool Falla(const QString& texto);
    void Habilita(const QString& nombre, bool si);
    void PonColorMemoria(bool rojo);

    AnfitrionLlamadas& anfitrion_;
    QTimer& timer5_;
    bool componiendo_ = false;
    QList<PasoGenerico> pasos_;  // still to queue
};

// The player's end reports reach the contest window whose call is under way
// (the latest started); the work files BvAudio*.wav go on every report.
// Only "OFF1" and "OFF2" are reports.
void AtiendeAvisoConcurso(const QString& texto);
// Serves topic TopicConcurso on the program's channel server.
void ServirAvisosConcurso(channel::ChannelServer& servidor);
// Deletes the player's work files of the program folder.
void BorraFicherosTrabajoAudio();

}  // namespace bv::radio
