#pragma once

// The audio player's window, its only one: it serves the channel topic
// AudioTopic, where the main program queues recordings (AudioItem) and
// chooses the output (ItemTarjetaSonido); it plays the queue one recording
// after another, tells the nets and contest windows when playback has ended,
// lets the operator play a recording of the program folder by hand, and ends
// when the main program no longer answers. The operator cannot close it.

#include <QWidget>
#include <memory>

#include "audio/ReproduccionWav.h"

class QApplication;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;
class QTimer;

namespace bv::channel {
class ChannelServer;
class ChannelLink;
}  // namespace bv::channel

namespace bv::reproductor {

class BvAudio : public QWidget {
    Q_OBJECT
public:
    explicit BvAudio(QWidget* parent = nullptr);
    ~BvAudio() override;

    // The window's load. False when another player already serves the
    // channel: that one plays for the main program and this one ends.
    bool Load();
    // The outputs into TarjetaSonido, the first one chosen.
    void VerificaTarjetaSonido();

    ReproduccionWav& Reproduccion() { return reproduccion_; }
    bool PuedeCerrar() const { return puedeCerrar_; }

    // Channel items and the client link, as hidden boxes.
    QLineEdit* AudioItem;
    QLineEdit* ItemTarjetaSonido;
    QLineEdit* LinkBv40;
    QLineEdit* Text1;  // the recording taken last from the queue
    QListWidget* ListaRecibidas;  // the queue
    QListWidget* ListaLLamadas;
    QLabel* Label8;
    QGroupBox* Frame1;
    QComboBox* TarjetaSonido;
    QScrollBar* HScroll1;
    QPushButton* Command1;  // "Play"
    QPushButton* Command2;  // "Stop"
    QTimer* Timer1;  // position display
    QTimer* Timer2;  // queue pump
    QTimer* Timer3;  // presence probe of the main program

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CambiaAudioItem();
    void CambiaItemTarjetaSonido();
    void Play();
    void Stop();
    void EligeLlamada();
    void MuestraPosicion();
    void AtiendeCola();
    void SondeaBv40();
    void ArrastraPosicion();
    void CambiaPosicion();
    // LinkBv40 linked anew to application|topic and item; false when it
    // cannot be opened.
    bool EnlazaBv40(const QString& topic, const QString& item);
    void AvisaFinReproduccion(const QString& topic);

    ReproduccionWav reproduccion_;
    std::unique_ptr<channel::ChannelServer> servidor_;
    std::unique_ptr<channel::ChannelLink> enlace_;
    bool puedeCerrar_ = false;
    bool arrastrando_ = false;
    // A press in ListaLLamadas that changed the row has opened its recording already.
    bool pulsandoLista_ = false;
    bool filaCambiadaAlPulsar_ = false;
};

// The program: the window shown as it was started, the event loop.
int EjecutaBvAudio(QApplication& aplicacion);

}  // namespace bv::reproductor
