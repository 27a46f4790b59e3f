#pragma once

// The voice-call configuration windows: ConfigCq for one contest (its row of
// ConfiguracionCw in the contests database, key NumeroOrden) and ConfCqN for
// one band of the nets window (its row of BandaCq in the logbook, key
// BandaCq). One design: the calls of ALT+F1 .. ALT+F6 chosen from the
// recordings of the program folder, the PTT port and line or CAT, the
// repetition and the sound output. Nothing is stored until accepted.

#include <QDialog>
#include <QVariant>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace bv::serial {
class SerialPort;
}

namespace bv::radio {

inline constexpr int kLongitudNombreLlamada = 64;  // WavCq .. WavCq5

class ConfigCq : public QDialog {
    Q_OBJECT
public:
    enum class Tipo { Concurso, Banda };
    // `base` the database file; `clave` the contest's number or the band.
    ConfigCq(Tipo tipo, const QString& base, const QVariant& clave, QWidget* padre = nullptr);
    ~ConfigCq() override;

    QListWidget* ListaLLamadas = nullptr;
    QListWidget* ListaCtrl = nullptr;
    QListWidget* ListaWav = nullptr;
    QPushButton* Anadir = nullptr;  // "AÑADIR"
    QPushButton* Eliminar = nullptr;
    QComboBox* Puerto = nullptr;
    QRadioButton* CATDig = nullptr;
    QRadioButton* DtrCq = nullptr;
    QRadioButton* RtsCq = nullptr;
    QCheckBox* RepetirCq = nullptr;
    QLineEdit* SegundosCq = nullptr;
    QComboBox* TarjetaSonido = nullptr;
    QPushButton* AceptarCq = nullptr;
    QPushButton* CancelarCq = nullptr;
    QLabel* Label1 = nullptr;

    bool VerificarConfigCq();
    void CargaTeclasLlamadas();

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void LlenaLlamadasDisponibles();
    void CargaFila();
    void GrabaFila();
    void PulsaPuerto(int indice);
    void PulsaCat();
    void PulsaRepetir();
    void PulsaAnadir();
    void PulsaEliminar();
    void PulsaAceptar();
    QString Tabla() const;
    QString CampoClave() const;

    Tipo tipo_;
    QString base_;
    QVariant clave_;
    serial::SerialPort* ComCat_ = nullptr;
    bool activada_ = false;
};

}  // namespace bv::radio
