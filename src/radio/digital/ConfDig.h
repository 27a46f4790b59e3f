#pragma once

// "Configuración Digitales": the digital-mode settings of the nets and
// logbook windows in the one row of ConfiguracionDigital of the logbook
// database: how the transmitter is keyed, the modem's sound output, cut
// numbers, the repeat of the general call and the 22 memories in two sets.
// Modal; stores nothing until "&Aceptar cambios y SALIR".

#include <QDialog>
#include <QString>

#include "platform/ui/ControlArray.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace bv::serial {
class SerialPort;
}

class QPixmap;

namespace bv::radio {

// The digital panel of the QSO windows as its controls stand, drawn (the
// help picture of the configuration windows).
QPixmap DibujoPanelDigitalQso();

class ConfDig : public QDialog {
    Q_OBJECT
public:
    explicit ConfDig(QString baseLibro, QWidget* parent = nullptr);
    ~ConfDig() override;

    ui::ControlArray<QPushButton> BotonMem{QStringLiteral("BotonMem")};  // 1..11
    ui::ControlArray<QLineEdit> Nombre{QStringLiteral("Nombre")};       // 1..22
    ui::ControlArray<QPlainTextEdit> Texto{QStringLiteral("Texto")};    // 1..22
    ui::ControlArray<QLineEdit> Info{QStringLiteral("Info")};           // 1..22
    QPushButton* SetMem1;
    QPushButton* SetMem2;
    QFrame* PanelRepetir;
    QCheckBox* RepetirDig;
    QLineEdit* SegundosDig;
    QComboBox* Puerto;
    QLabel* PttVox;
    QRadioButton* DtrDig;
    QRadioButton* RtsDig;
    QRadioButton* CATDig;
    QComboBox* TarjetaSonido;
    QRadioButton* NumAbreviada;
    QRadioButton* NumNormal;
    QFrame* PanelDig;
    QPushButton* AceptarDig;
    QPushButton* CancelarDig;
    serial::SerialPort* ComCat;

    bool PrimerJuegoEnPantalla() const { return primerJuego_; }

    void CargaConfiguracionDigital();
    bool VerificaConfiguracionDigital();
    void GrabaConfiguracionDigital();

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Activacion();
    void PuertoClick();
    void CatDigClick();
    void BotonMemClick(int p);
    void SetMem1Click();
    void SetMem2Click();
    void AceptarDigClick();
    // Memory k on screen: the other memories of its set hidden.
    void MuestraMemoria(int k);
    void AplicaReglaPuerto();
    void AplicaReglaCat();
    void Error(const QString& texto, QWidget* foco);

    QString baseLibro_;
    bool primerJuego_ = true;
    bool activada_ = false;
};

}  // namespace bv::radio
