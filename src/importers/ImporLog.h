#pragma once

// `ImporLog`: the window that appends an earlier version's logbook to the
// current one (ConvierteVersionAnterior behind its Aceptar).

#include <QDialog>

#include "importers/ConversionVersion.h"

class QGroupBox;
class QProgressBar;
class QPushButton;

namespace bv::ui {
class DriveList;
class FolderList;
class FileList;
}  // namespace bv::ui

namespace bv::importadores {

// The folder the lists open at: the first of bv30, bv23, bv22, bv21 (any
// letter case) in `casa`, then in the drive_c folder of `prefijoWine`;
// `casa` itself when there is none.
QString CarpetaVersionAnterior(const QString& casa, const QString& prefijoWine);

class ImporLog : public QDialog, public AnfitrionConversionVersion {
    Q_OBJECT
public:
    // `rutas.origen` is left empty: the file chosen in File1 fills it.
    ImporLog(const RutasConversionVersion& rutas, const QString& carpeta, QWidget* padre);

    ui::DriveList* Drive1() const { return drive_; }
    ui::FolderList* Dir1() const { return dir_; }
    ui::FileList* File1() const { return file_; }
    QPushButton* BotonAceptar() const { return aceptar_; }
    QPushButton* BotonCancelar() const { return cancelar_; }
    QGroupBox* PanelProceso() const { return panelProceso_; }
    QProgressBar* PanelCuentas() const { return panelCuentas_; }

    void Aceptar();
    void Proceso(const QString& titulo) override;
    void Avance(double porcentaje) override;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    RutasConversionVersion rutas_;
    bool activada_ = false;
    ui::DriveList* drive_;
    ui::FolderList* dir_;
    ui::FileList* file_;
    QPushButton *aceptar_, *cancelar_;
    QGroupBox* panelProceso_;
    QProgressBar* panelCuentas_;
};

}  // namespace bv::importadores
