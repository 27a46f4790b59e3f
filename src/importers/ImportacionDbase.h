#pragma once

// The dBase log import of Bv40: `SelBases` chooses the .DBF file, `Equival`
// pairs its fields with the logbook's and the station directory's and runs
// the conversion; `PreguntaDbase` asks about a band or a mode.

#include <QDialog>
#include <QStringList>

#include "platform/files/Dbf.h"
#include "importers/ConversionDbase.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QGroupBox;
class QLineEdit;

namespace bv::ui {
class DriveList;
class FolderList;
class FileList;
}  // namespace bv::ui

namespace bv::importadores {

// The width at which a window's title bar shows `titulo` whole.
int AnchoParaTitulo(const QString& titulo);

class PreguntaDbase : public QDialog {
    Q_OBJECT
public:
    enum class Tipo { Banda, Modo };
    PreguntaDbase(Tipo tipo, const QString& texto, const QStringList& etiquetas, QWidget* padre);
    QListWidget* Lista() const { return lista_; }
    QPushButton* Aceptar() const { return aceptar_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void acepta();
    Tipo tipo_;
    QString texto_;
    QListWidget* lista_;
    QPushButton* aceptar_;
};

class Equival : public QDialog, public AnfitrionConversionDbase {
    Q_OBJECT
public:
    Equival(const files::TablaDbf& tabla, const RutasConversionDbase& rutas, QWidget* padre);

    QListWidget* ListDbf() const { return listDbf_; }
    QListWidget* ListMdb() const { return listMdb_; }
    QListWidget* Equivalencia() const { return equivalencia_; }
    QPushButton* BotonEquivaler() const { return equivaler_; }
    QPushButton* BotonAnular() const { return anular_; }
    QPushButton* BotonAceptar() const { return aceptar_; }
    QPushButton* BotonCancelar() const { return cancelar_; }
    QGroupBox* PanelProceso() const { return panelProceso_; }
    QProgressBar* PanelCuentas() const { return panelCuentas_; }
    bool SalidaPermitida = false;

    void Equivaler();
    void Anular();
    void Aceptar();
    void Cancelar();

    void Proceso(const QString& titulo) override;
    void Avance(int porcentaje) override;
    bool ConfirmaLibro() override;
    void PreguntaBanda(const QString& texto) override;
    void PreguntaModo(const QString& texto) override;

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void LlenaListasCampos();
    void Habilita(bool si);

    const files::TablaDbf& tabla_;
    RutasConversionDbase rutas_;
    EtiquetasDbase etiquetas_;
    QStringList camposLibro_;
    QListWidget *listDbf_, *listMdb_, *equivalencia_;
    QPushButton *equivaler_, *anular_, *aceptar_, *cancelar_;
    QLabel* label1_;
    QGroupBox* panelProceso_;
    QProgressBar* panelCuentas_;
};

class SelBases : public QDialog {
    Q_OBJECT
public:
    // `version` 3 or 4; `carpeta` the folder the lists open at.
    SelBases(int version, const RutasConversionDbase& rutas, const QString& carpeta, QWidget* padre);

    ui::DriveList* Drive1() const { return drive_; }
    ui::FolderList* Dir1() const { return dir_; }
    ui::FileList* File1() const { return file_; }
    QPushButton* BotonAceptar() const { return aceptar_; }
    QPushButton* BotonCancelar() const { return cancelar_; }

    void Aceptar();
    // Runs just before Equival shows itself (tests script it).
    std::function<void(Equival&)> AlAbrirEquival;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    int version_;
    RutasConversionDbase rutas_;
    ui::DriveList* drive_;
    ui::FolderList* dir_;
    ui::FileList* file_;
    QPushButton *aceptar_, *cancelar_;
};

}  // namespace bv::importadores
