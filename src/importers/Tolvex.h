#pragma once

// The text importer's windows: `Tolvex` (the kind of list, the contest boxes
// and the file), `EquivTxt` (the sample line's fields paired with logbook
// fields, the reading and the next step) and the band and mode questions
// `PBandaTxt` and `PModoTxt`. One import per run; "Salir" ends the program.

#include <QDialog>
#include <QWidget>
#include <memory>
#include <vector>

#include "importers/ImportacionAdif.h"
#include "importers/LecturaTexto.h"
#include "importers/VentanasImportacion.h"

class QApplication;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace bv::ui {
class DriveList;
class FileList;
class FolderList;
}  // namespace bv::ui

namespace bv::importadores {

// The band or mode question: the text over the list of labels; `Aceptar`
// is its only way out.
class PreguntaTxt : public PreguntaLista {
    Q_OBJECT
public:
    enum class Clase { Banda, Modo };
    PreguntaTxt(Clase clase, const QString& texto, const QStringList& lista, QWidget* padre);

    QLabel *Label1, *Label2;
    QLineEdit* Text1;
};

class Tolvex;

class EquivTxt : public QDialog {
    Q_OBJECT
public:
    explicit EquivTxt(Tolvex& principal);
    ~EquivTxt() override;

    QListWidget *ListTxt, *Equivalencia, *ListMdb;
    QPushButton *Cambiar, *Equivaler, *Anular, *Aceptar, *Cancelar;
    QLineEdit *NuevaLongitud, *Text1, *Text2, *Text3, *LineaTxt;
    QLabel *LibroUsado, *IndicativoUsado, *Label5, *Label3, *Label4;
    QProgressBar* PanelCuentas;

    const std::vector<CampoTexto>& Campos() const { return muestra_.campos; }
    bool SeparadoTabulador() const { return muestra_.separadoTabulador; }

protected:
    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void reject() override;

private:
    void PrimeraActivacion();
    void MuestraCampos();
    void ActivaControles(bool activo);
    void CambiarClick();
    void NuevaLongitudEnter();
    void EquivalerClick();
    void AnularClick();
    void AceptarClick();
    void CancelarClick();
    bool ExisteEquivalencia(const QString& texto, const QString& campo);
    bool Lee();
    // What the last insertion left out, for the closing box.
    CuentasInsercion cuentas_;

    Tolvex& principal_;
    MuestraTexto muestra_;
    std::unique_ptr<db::Recordset> tablaBandas_;
    std::unique_ptr<NormalizadorTexto> normalizador_;
    bool primera_ = true, leyendo_ = false;
};

class Tolvex : public QWidget {
    Q_OBJECT
public:
    explicit Tolvex(QWidget* parent = nullptr);
    ~Tolvex() override;

    // The window's load: the current logbook and its own callsign, the lists
    // on the program folder. False, after its box, when the logbook index or
    // the logbook cannot be read: the program ends.
    bool Load();

    SesionUrdimex& Sesion() { return sesion_; }
    TipoImportacionTexto Tipo() const { return tipo_; }
    DatosConcurso Concursos() const;
    // The contest name and edition as a Cabrillo file gives them.
    void LeeCabeceraCabrillo();
    bool VerificaConcursoEdicion();

    QGroupBox *PanelSeleccion, *PanelDbf, *SSFrame1;
    ui::DriveList* Drive1;
    ui::FolderList* Dir1;
    ui::FileList* File1;
    QLineEdit* TextDbase;
    QRadioButton *SSOption1, *SSOption2, *SSOption3, *SSOption4;
    QLabel *LConcurso, *LEdicion, *LModo, *LModoConcurso, *LModoCabrillo, *Label1, *Label2, *Label3, *Label4;
    QLineEdit *Concurso, *Edicion, *Modo;
    QPushButton *Aceptar, *Cancelar;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void EligeTipo(TipoImportacionTexto tipo);
    void AceptarClick();

    SesionUrdimex sesion_;
    TipoImportacionTexto tipo_ = TipoImportacionTexto::ImportaLibro;
};

int EjecutaTolvex(QApplication& aplicacion);

}  // namespace bv::importadores
