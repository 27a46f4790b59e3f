#pragma once

// ConectarCat ("ConectarCAT"): the set-up of the radio controlled over CAT:
// make and model from the catalogue, COM port, RTS and DTR, twelve memory
// frequencies and the catalogue row's serial parameters. It edits Control of
// BvCat.Mdb, loads the four stored configurations and stores the accepted
// one; OK asks the panel to connect (ConexionCatPedida). Cancel, or closing
// it, puts Control back as it was when the window opened.

#include <QDialog>
#include <optional>

#include "platform/ui/ControlArray.h"
#include "radio/cat/ConfiguracionesCat.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace bv::serial {
class SerialPort;
}

namespace bv::radio {

class FConectarCat : public QDialog {
    Q_OBJECT
public:
    explicit FConectarCat(QWidget* parent = nullptr);

    QGroupBox* FrameEquipo;
    QComboBox* Marca;
    QComboBox* Modelo;
    QComboBox* Puerto;
    QRadioButton* ConfiguracionUna;
    QRadioButton* ConfiguracionDos;
    QRadioButton* ConfiguracionTres;
    QRadioButton* ConfiguracionCuatro;
    QCheckBox* ActivarRts;
    QCheckBox* ActivarDTR;
    QPushButton* Aceptar;
    QPushButton* Cancelar;
    ui::ControlArray<QLineEdit> MemCat{QStringLiteral("MemCat")};
    QComboBox* Baudios;
    QComboBox* Bits;
    QComboBox* Paridad;
    QComboBox* BitStop;
    QComboBox* ControlFlujo;
    QLineEdit* Direccion;
    QLabel* Label13;
    QLabel* Label7;
    QLabel* Label17;
    QPushButton* Modificar;
    QPushButton* AceptarBaudios;
    QPushButton* CancelarBaudios;
    QLabel* InfoEquipo;
    QLabel* InfoEquipo2;
    QListWidget* EquivalenciasParidad;
    QListWidget* EquivalenciasControlFlujo;
    serial::SerialPort* ComCat;

    bool VerificaEquipo();
    bool VerificaConexion();
    bool VerificaMemoriaCat(int memoria);

protected:
    void showEvent(QShowEvent* evento) override;
    void reject() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CargaConfiguracionCat(int n);
    void CargaMarcasCat();
    void CargaModelosCat(const QString& marca);
    void SeleccionaConexionModeloCat();
    void CargaPuertosCom();
    void SeleccionaPuerto(int n);
    void MarcaElegida();
    void ControlFlujoElegido();
    void ActivaEstadoNormal();
    void PonEstadoEdicion(bool edicion);
    void DragmodeConexion(int modo);
    void ModificaConexion();
    void AceptarClick();
    void AceptarBaudiosClick();
    void CancelarBaudiosClick();
    void Error(const QString& texto, QWidget* foco);
    QString MarcaSeleccionada() const;
    QString ModeloSeleccionado() const;

    bool CargaCompleta = false;
    bool activado_ = false;
    bool aceptado_ = false;
    std::optional<ConfiguracionCat> controlInicial_;
};

}  // namespace bv::radio
