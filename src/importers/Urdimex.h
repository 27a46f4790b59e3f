#pragma once

// The ADIF importer's window, its only one. The operator chooses the kind of
// import (a log, or the QSLs received of eQSL or LoTW), then the file, and
// runs one import into the current logbook; "Salir" ends the program, which
// has no other way out. A second import needs a new start.

#include <QElapsedTimer>
#include <QWidget>

#include "importers/EscaneoAdif.h"
#include "importers/ImportacionAdif.h"

class QApplication;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace bv::ui {
class DriveList;
class FileList;
class FolderList;
}  // namespace bv::ui

namespace bv::importadores {

class Urdimex : public QWidget, private AnfitrionEscaneo {
    Q_OBJECT
public:
    explicit Urdimex(QWidget* parent = nullptr);
    ~Urdimex() override;

    // The window's load: the current logbook, its staging table, the lists
    // on the program folder. False, after its box, when the logbook cannot
    // be read or prepared: the program ends.
    bool Load();

    SesionUrdimex& Sesion() { return sesion_; }

    QGroupBox* TipoImportacion;
    QRadioButton *ImportarLog, *ImportarEQSL, *ImportarLOTW;
    QPushButton* AceptarTipo;
    QGroupBox* PanelSeleccion;
    QGroupBox* PanelDbf;
    ui::DriveList* Drive1;
    ui::FolderList* Dir1;
    ui::FileList* File1;
    QLineEdit* TextDbase;
    QLabel *LibroUsado, *IndicativoUsado, *Label1, *Label2, *Label3, *Label4;
    QProgressBar* PanelCuentas;
    QPushButton *Aceptar, *Cancelar;
    QLineEdit* Text1;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void ImportarLogClick();
    void AceptarTipoClick();
    void AceptarClick();
    void CancelarClick();
    QString PrefijoLibro() const;

    // While the file is scanned.
    void LineaLeida(qint64 numero) override;
    void LecturaTerminada(qint64 ultima) override;
    QString EligeColumna(const QString& cabeza, const QString& valor) override;

    SesionUrdimex sesion_;
    QElapsedTimer refresco_;
    qint64 lineaActual_ = 0;
    bool saliendo_ = false;
};

// The program: the window loaded and shown, the event loop.
int EjecutaUrdimex(QApplication& aplicacion);

}  // namespace bv::importadores
