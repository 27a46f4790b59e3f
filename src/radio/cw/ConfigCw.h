#pragma once

// "Configuración CW": for one contest, how the station keys CW and switches
// the PTT, the speed and spacing, cut numbers and the nine keyer memories,
// in its row of ConfiguracionCw (contests database), and the modem's sound
// output in ConfiguracionDigital (logbook database). Two layouts: CW (from
// the keyer's Configurar) and digital (from the digital panel). Modal;
// stores nothing until "&Aceptar cambios y SALIR".

#include <QDialog>
#include <QString>

#include "platform/ui/ControlArray.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace bv::serial {
class SerialPort;
}

namespace bv::radio {

class ConfigCw : public QDialog {
    Q_OBJECT
public:
    // `ppmVentana`: the speed label of the contest window that opens it.
    ConfigCw(QString baseConcursos, QString baseLibro, int numeroConcurso, bool modoDigital, QString ppmVentana,
             QWidget* parent = nullptr);
    ~ConfigCw() override;

    QFrame* ConfiguracionMorse;
    QComboBox* Puerto;
    QFrame* FrameCW;
    QFrame* FrameCAT;
    QCheckBox* CWPorManipulador;
    QCheckBox* CWPorAudio;
    QRadioButton* DtrCw;
    QRadioButton* RtsCw;
    QLabel* LabelSalidaCW;
    QRadioButton* RtsPtt;
    QRadioButton* DtrPtt;
    QRadioButton* CATDig;
    QLineEdit* Ppm;
    QCheckBox* FW;
    QRadioButton* NumNormal;
    QRadioButton* NumAbreviada;
    ui::ControlArray<QLineEdit> Nombre{QStringLiteral("Nombre")};  // 0..8
    ui::ControlArray<QLineEdit> Mem{QStringLiteral("Mem")};        // 0..8
    ui::ControlArray<QLineEdit> Info{QStringLiteral("Info")};      // 1..8
    ui::ControlArray<QLabel> Label4{QStringLiteral("Label4")};     // 0..8
    QCheckBox* Repetir;
    QLineEdit* Segundos;
    QComboBox* TarjetaSonido;
    QLabel* Label60;
    QPushButton* AceptarMorse;
    QPushButton* Cancelar;
    QPushButton* Ayuda;
    QPushButton* Esquemas;
    QFrame* PanelAyuda;
    QPushButton* AceptarAyuda;
    QFrame* PanelInterfaces;
    QPushButton* AceptarInterface;
    QFrame* PanelDig;
    serial::SerialPort* ComCat;

    void CargaConfiguracionCw();
    bool VerificaConfiguracionCw();
    void GrabaConfiguracionCw();
    void ActualizaSalidaCw();

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Activacion();
    void ReglaPuerto();
    void EligeDtrCw();
    void EligeRtsCw();
    void ReglaCatDig();
    void RepetirClick();
    void AceptarMorseClick();
    void MuestraPanel(QFrame* panel);
    void Error(const QString& texto, QWidget* foco);
    bool TeclaCaja(QLineEdit* caja, class QKeyEvent* tecla);

    QString baseConcursos_;
    QString baseLibro_;
    int numero_;
    bool modoDigital_;
    QString ppmVentana_;
    bool activada_ = false;
};

}  // namespace bv::radio
