#pragma once

// "Imprimir dibujo para QSL" (QslBmp): a picture file printed as the front of
// a QSL card, stretched to the logbook's print area (`AltoBmp` x `AnchoBmp`
// of `Control`, shown in centimetres). The operator picks a drive, a folder
// (it starts in the program folder) and a ".bmp" file of it, sees it, adjusts
// the area within the card limits and prints; each print stores the area.

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace bv::db {
class Database;
}  // namespace bv::db

namespace bv::ui {
class DriveList;
class FileList;
class FolderList;
}  // namespace bv::ui

namespace bv::qsl {

class QslBmp : public QWidget {
    Q_OBJECT
public:
    // Load, on the logbook database `libro`, which it keeps open while it is
    // shown; `alCerrar` runs at unload.
    explicit QslBmp(std::shared_ptr<db::Database> libro, std::function<void()> alCerrar = {},
                    QWidget* parent = nullptr);
    ~QslBmp() override;

    // The folder whose subfolders Dir1 lists and whose pictures File1 lists,
    // with its drive chosen in Drive1. A folder that cannot be read beeps and
    // falls back to the system drive, as a drive without a medium does.
    void CambiaCarpeta(const QString& carpeta);
    QString Carpeta() const { return carpeta_; }
    QString FicheroElegido() const { return fichero_; }

    QGroupBox* Frame3D1;
    ui::DriveList* Drive1;
    ui::FolderList* Dir1;
    ui::FileList* File1;
    QPushButton* Aceptar;
    QPushButton* Cancelar;
    QGroupBox* Frame3D2;
    QLabel* Image1;
    QLineEdit* Text1;
    QLabel* Label1;
    QGroupBox* Frame3D3;
    QLineEdit* AltoBmp;
    QLineEdit* AnchoBmp;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void CargaAreaImpresionBmp();
    void AceptarClick();
    void ElijeFichero();

    std::shared_ptr<db::Database> libro_;
    std::function<void()> alCerrar_;
    QString carpeta_;
    QString fichero_;
};

}  // namespace bv::qsl
