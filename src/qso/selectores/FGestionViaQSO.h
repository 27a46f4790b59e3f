#pragma once

// The propagation-mode editor: the operator adds, renames and deletes the
// names of table `ModoPropagacion` and, leaving through "&Salir", picks the
// propagation via of the QSO being entered ("N" for "Normal"). Every change
// is written at once and the shared list ModosPropagacionDisponibles
// reloaded from the table. Shown modally by the QSO windows' GestionVia.

#include <QDialog>
#include <QString>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace bv::db {
class Database;
}

namespace bv::qso {

class FGestionViaQSO : public QDialog {
    Q_OBJECT
public:
    explicit FGestionViaQSO(db::Database& libro, QWidget* parent = nullptr);
    ~FGestionViaQSO() override;

    QListWidget* ListaViaQso;
    QLineEdit* NombreViaQSO;
    QPushButton* Nuevo;
    QPushButton* Modifica;
    QPushButton* Borra;
    QPushButton* Grabar;
    QPushButton* CancelarGrabar;
    QPushButton* CancelarSalir;

    QString Operacion() const { return operacion_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Load();
    void MuestraListaViaQso();
    void ListaViaQsoClick();
    void NuevoClick();
    void ModificaClick();
    void BorraClick();
    void GrabarClick();
    void CancelarGrabarClick();
    void CancelarSalirClick();
    bool InsertaViaQso();
    bool ModificaViaQso();
    bool BorraViaQso();
    void TerminaCambio();
    void Botones(bool nuevo, bool modifica, bool borra, bool grabar, bool cancelarGrabar);
    void Error(const QString& texto);
    int Filas(const QString& nombre);

    db::Database& libro_;
    QString operacion_;
    QString nombreAnterior_;
};

}  // namespace bv::qso
