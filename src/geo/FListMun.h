#pragma once

// The list window "Municipios" (FListMun): the municipalities or the towns of
// one province from Municip.mdb, one line each ("NAME (28079) ===>IN80DK",
// "-----" for an entry without code, nothing after the arrow without a
// position), in alphabetical order. The operator picks one with the mouse or
// the arrow keys, or by typing its first letters; Aceptar (F12) hands it back
// through EntregaLista(), Cancelar (Esc) hands back nothing. Opened modally
// by the choosers and the station card windows.
//
// The same window adds (Nuevo, F1), changes (Modifica, F3) and deletes
// (Borra, F4) the entries of the province: municipalities with their code in
// municipality mode, plain towns in town mode. Grabar (F12) saves the edit
// boxes, CancelarGrabar (Esc) leaves them.

#include <QDialog>
#include <QList>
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
    QPushButton* Nuevo;
    QPushButton* Modifica;
    QPushButton* Borra;
    QPushButton* Grabar;
    QPushButton* CancelarGrabar;
    QLineEdit* NombreMunicipio;
    QLineEdit* CodigoDme;
    QLineEdit* Latitud;
    QLineEdit* Longitud;
    QLabel* LabelNombreMunicipio;
    QLabel* LabelCodigo;
    QLabel* LabelLatitud;
    QLabel* LabelLongitud;
    QLabel* Label3;

    // What Grabar saves: 1 a new entry, 2 the changed current entry.
    int ModoGrabacion = 0;
    QString NombreAnterior;
    QString CodigoAnterior;

    // True: the list state; false: the edit state.
    void ActivaControles(bool lista);
    // The busy state of a save or a delete.
    void Desactivacontroles();
    bool VerificaDatos();
    void InsertaPob();
    void ModificaPob();
    bool InsertaMunicipios();
    bool ModificaMunicipios();
    bool InsertaPoblaciones();
    bool ModificaPoblaciones();
    bool BorraMunicipio();
    bool BorraPoblacion();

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
    void NuevoClick();
    void ModificaClick();
    void BorraClick();
    void GrabarClick();
    void CancelarGrabarClick();
    void SigueEntradaActual();
    // The edit boxes with their captions and the hint.
    QWidgetList Edicion() const;
    void Guarda(bool nueva);
    void Reconstruye();
    bool Rechaza(const QString& texto, const QString& titulo, QLineEdit* caja);
    void Pulsa(QPushButton* boton);
    bool FiltraCaja(QLineEdit* caja, QEvent* evento);
    void Posiciona(const QString& texto);
    void EstadoLabel1(const QString& texto, bool rojo);

    QString numeroProvincia_;
    bool activado_ = false;
    bool enLista_ = false;  // the list state, where Modifica and Borra follow the current entry
    bool cediendo_ = true;  // the first filling repaints while it reads; a rebuild does not
};

}  // namespace bv::geo
