#pragma once

// The voice recorder FGraba: records from the sound card and plays it back,
// with the transport buttons of its multimedia control (Rew, Play, Pausa,
// Stop, Record), one light per button and the position and recorded-length
// displays. The recording is "Graba.wav" of the program folder: read when
// the device opens, written whenever a recording ends.

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace bv::audio {
class ModemAudio;
}

namespace bv::radio {

inline constexpr char kGrabaWav[] = "Graba.wav";

// The device modes the status update reads.
enum class ModoGrabadora { NoAbierto = 524, Parado = 525, Reproduciendo = 526, Grabando = 527, Pausado = 529 };

// Whole seconds of a position in milliseconds, a half to the even one, as "07.00".
QString TextoTiempoGrabadora(qint64 milisegundos);

class FGraba : public QDialog {
    Q_OBJECT
public:
    explicit FGraba(QWidget* padre = nullptr);
    ~FGraba() override;

    // The sound device of the recorder; the first sound output by default
    // (tests hand a file-fed one).
    static std::function<std::unique_ptr<audio::ModemAudio>()>& FuenteSonido();

    QFrame* PanelGrabadora = nullptr;
    QWidget* MMControl1 = nullptr;
    QPushButton* BotonRew = nullptr;
    QPushButton* BotonPlay = nullptr;
    QPushButton* BotonPausa = nullptr;
    QPushButton* BotonStop = nullptr;
    QPushButton* BotonRecord = nullptr;
    QFrame* LuzRecord = nullptr;
    QFrame* LuzStop = nullptr;
    QFrame* LuzRew = nullptr;
    QFrame* LuzPausa = nullptr;
    QFrame* LuzPlay = nullptr;
    QLabel* TiempoPosicion = nullptr;
    QLabel* TiempoGrabado = nullptr;
    QPushButton* Off = nullptr;
    QPushButton* Command1 = nullptr;
    QTimer* Estado = nullptr;  // the status update, every 50 ms

    QString EstadoGrabadora;
    ModoGrabadora Modo() const { return modo_; }
    // Device position in milliseconds.
    qint64 PosicionMs() const;
    // One status update (the timer's tick).
    void ActualizaEstado();
    // The window's activation: the device closed and opened again.
    void Activa();

protected:
    void changeEvent(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void ApagaLucesGrabadora();
    void PulsaRew();
    void PulsaPlay();
    void PulsaPausa();
    void PulsaStop();
    void PulsaRecord();
    void AbreDispositivo();
    void CierraDispositivo();
    void TerminaGrabacion();
    void Bombea();

    std::unique_ptr<audio::ModemAudio> sonido_;
    ModoGrabadora modo_ = ModoGrabadora::NoAbierto;
    ModoGrabadora antesDePausa_ = ModoGrabadora::Parado;
    bool sesionGrabacion_ = false;  // a recording since the last save
    std::vector<float> muestras_;   // the recording
    qsizetype inicioGrabacion_ = 0;  // where the recording started
    qsizetype escritas_ = 0;         // played up to here (written to the device)
    qsizetype posicion_ = 0;         // in samples
    bool activada_ = false;
};

}  // namespace bv::radio
