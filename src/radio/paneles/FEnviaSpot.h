#pragma once

// The window "Enviar SPOT": a DX station announced to the cluster through the
// running spot client BvDxNet, which is asked its connection kind on the
// channel (BvDxNet|DxTopic, item ItemTipoCluster) before the spot text
// "callsign frequency comment" is poked into its item DxItem.

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace bv::radio {

class VentanaCat;

class FEnviaSpot : public QDialog {
public:
    // `indicativo` and `frecuencia` as the operating panel hands them over
    // (the frequency in the radio display form, or empty).
    FEnviaSpot(const QString& indicativo, const QString& frecuencia, QWidget* parent = nullptr);

    QLineEdit* EstacionDx;
    QLineEdit* Frecuencia;
    QLineEdit* Comentario;
    QPushButton* Aceptar;
    QPushButton* Cancelar;
    // The channel's wait for the spot client (50 s as shipped).
    int EsperaMs = 50000;

    void AceptarClick();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
};

// The operating panel's "Enviar SPOT": the queue emptied and the polling
// stopped while the window is open; the callsign from Text1(4) while a QSO
// record is entered, else from the current line; the frequency from the
// radio display when the radio is connected.
void AbreEnvioSpot(VentanaCat& ventana, const QString& estado, int linea);

}  // namespace bv::radio
