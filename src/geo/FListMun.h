#pragma once

// The list window "Municipios" (FListMun): the municipalities or the towns of
// one province from Municip.mdb, one line each ("NAME (28079) ===>IN80DK",
// "-----" for an entry without code, nothing after the arrow without a
// position), in alphabetical order. The operator picks one with the mouse or
// the arrow keys, or by typing its first letters; Aceptar (F12) hands it back
// through EntregaLista(), Cancelar (Esc) hands back nothing. Opened modally
// by the choosers and the station card windows.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace bv::geo {

class FListMun : public QDialog {
    Q_OBJECT
public:
    explicit FListMun(QWidget* parent = nullptr);
    ~FListMun() override;

    // Fills the list from the hand-over's mode and province.
    void MuestraPoblacionesProvincia();

    // `ListMun`: the edit line above the always-open list.
    QLineEdit* EdicionListMun;
    QListWidget* ListMun;
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* Aceptar;
    QPushButton* Cancelar;

    // Province number of the list ("" until one is found).
    const QString& NumeroProvinciaLista() const { return numeroProvincia_; }

signals:
    // The list is filled (or refused); tests wait for it.
    void listaCargada();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void reject() override;

private:
    bool Tecla(QKeyEvent* tecla);
    void AceptarClick();
    void CancelarClick();
    void Posiciona(const QString& texto);
    void EstadoLabel1(const QString& texto, bool rojo);

    QString numeroProvincia_;
    bool activado_ = false;
};

}  // namespace bv::geo
