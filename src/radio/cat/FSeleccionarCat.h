#pragma once

// SeleccionarCat: the small window "Conectar CAT" opens. It offers the four
// stored CAT configurations and the way on to ConectarCat; activating one
// copies it into Control and asks the panel to connect (ConexionCatPedida).

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

namespace bv::radio {

class FSeleccionarCat : public QDialog {
    Q_OBJECT
public:
    explicit FSeleccionarCat(QWidget* parent = nullptr);

    QRadioButton* ActivarConfiguracionUna;
    QRadioButton* ActivarConfiguracionDos;
    QRadioButton* ActivarConfiguracionTres;
    QRadioButton* ActivarConfiguracionCuatro;
    QRadioButton* Configurar;
    QPushButton* Aceptar;
    QPushButton* Cancelar;
    QLabel* Label1;
    QLabel* Label2;

private:
    void MuestraConfiguracionesCat();
    void AceptarClick();
    void ConfigurarClick();
    void CancelarClick();
};

// Shows the selector modally over `ventana`, placed at its top right corner
// (Cat().PosicionVentanaQso).
void MuestraSeleccionarCat(QWidget* ventana);
// The message of a CAT database that cannot be read or written.
void AvisaBaseCat(const QString& detalle);

}  // namespace bv::radio
