#pragma once

// The satellite editor: the operator adds, changes and deletes the
// satellites of table `Satelites` (name, mode, uplink and downlink band) and,
// leaving through "&Salir", picks the satellite of the QSO being entered.
// Every change is written at once and the shared list SatelitesDisponibles
// reloaded from the table. Shown modally by the QSO windows' GestionSAT.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace bv::db {
class Database;
class Recordset;
}  // namespace bv::db

namespace bv::qso {

class FGestionSAT : public QDialog {
    Q_OBJECT
public:
    // `tablaBandas`: the `Banda` row, whose captions fill the band and mode
    // pick lists (null: empty lists).
    FGestionSAT(db::Database& libro, db::Recordset* tablaBandas, QWidget* parent = nullptr);
    ~FGestionSAT() override;

    QListWidget* ListaSatelites;
    QLineEdit* NombreSatelite;
    QLineEdit* TxSubida;
    QLineEdit* RxBajada;
    QLineEdit* ModoSatelite;
    QListWidget* BandaSubida;
    QListWidget* BandaBajada;
    QListWidget* ModoSAT;
    QPushButton* Nuevo;
    QPushButton* Modifica;
    QPushButton* Borra;
    QPushButton* Grabar;
    QPushButton* CancelarGrabar;
    QPushButton* CancelarSalir;

    // "Nuevo", "Modificar", "Borrar" or "" before the first operation.
    QString Operacion() const { return operacion_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Load();
    void MuestraListaSatelites();
    void AjustaLongitudCamposSatelite();
    void CargaListasBandasModo();
    void ListaSatelitesClick();
    void NuevoClick();
    void ModificaClick();
    void BorraClick();
    void GrabarClick();
    void CancelarGrabarClick();
    void CancelarSalirClick();
    bool InsertaSatelite();
    bool ModificaSatelite();
    bool BorraSatelite();
    void TerminaCambio();
    void VaciaCajas();
    void Botones(bool nuevo, bool modifica, bool borra, bool grabar, bool cancelarGrabar);
    void Error(const QString& texto);

    db::Database& libro_;
    db::Recordset* tablaBandas_;
    QString operacion_;
};

}  // namespace bv::qso
