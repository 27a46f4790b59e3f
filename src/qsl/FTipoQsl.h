#pragma once

// The QSL type dialog "Tipo de QSL" (FTipoQsl): what to do with the logbook
// QSOs of a selection whose QSL is due. A QSO window puts them into the
// shared selection, says by a route letter which QSL route they stand for
// and shows the dialog modally; the dialog enables the options that fit the
// route, restores the option used last (the `Control` field `OpcionQsl`),
// shows the controls and notes of the option in effect and, on Aceptar, runs
// it. It also counts and deletes the stored QSL labels. The dialog is loaded
// once per run and then only shown and hidden, so what the operator chose
// stays for the next opening.

#include <QDialog>
#include <QString>
#include <QVector>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

#include "platform/ui/ControlArray.h"
#include "qsl/ExportaQslAdif.h"
#include "qsl/ReglasEnvioQsl.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace bv::db {
class Database;
class Recordset;
}  // namespace bv::db

namespace bv::report {
enum class PageSize : int;
}  // namespace bv::report

namespace bv::qsl {

// What the openers and the dialog share.
struct SeleccionQsl {
    db::Recordset* ConsultaQsl = nullptr;  // `ConsultaQsl`, the opener's
    // "", "D", "B", "E", "L" or "Q"; any other letter ("X") leaves the options
    // as the previous use left them.
    QString ViaQslSeleccionada;
    bool TipoQslCancelado = true;  // the opener sets it; an operation run clears it
    bool ImprimirVariosQsoPorQsl = false;
    QString TipoEtiquetasImprimir;
    EntornoQsl Entorno;  // the opener's databases and station, for the rules and the files
};
SeleccionQsl& Seleccion();

class FTipoQsl : public QDialog {
    Q_OBJECT
public:
    static constexpr int kOpciones = 9;

    // Load, on the logbook database `libro`.
    explicit FTipoQsl(std::shared_ptr<db::Database> libro, QWidget* parent = nullptr);
    ~FTipoQsl() override;

    // Activate: the options by the route letter of Seleccion(), on `libro`.
    void Activa(std::shared_ptr<db::Database> libro);
    int OpcionSeleccionada() const { return opcion_; }
    QString FicheroAdif() const { return ficheroAdif_; }

    // The dispatch rules under the options now set in the dialog, for the
    // current QSO of Seleccion().ConsultaQsl.
    OpcionesEnvioQsl OpcionesEnvio() const;
    bool VerificaEnvioQsl(const QString& indicativo, const QString& banda, const QString& modo,
                          const QString& pideQsl, const QString& dxcc, const QString& manager);
    bool EsPaisSinBureau(const QString& dxcc, const QString& manager);
    // The file outputs, options 5, 7 and 8.
    void QslElectronicaEQSL() { ExportaFichero(ServicioQsl::EQsl); }
    void QslElectronicaLOTW() { ExportaFichero(ServicioQsl::Lotw); }
    void QDure() { ExportaFichero(ServicioQsl::QDure); }
    // Options 3 and 6: every due QSO marked sent and stored as a label row.
    void AlmacenaEtiquetasQsl();
    // The print area typed in AltoBmp and AnchoBmp within its limits (beep,
    // message and focus on the box at fault otherwise).
    bool VerificaAreaImpresion();
    // Option 2: one card of the user's design per due QSO, one print job.
    void ImprimeQslUsuario();
    // Options 0, 1 and 4: the program's own card per due QSO; `soloDatosQso`
    // leaves the large callsign and the own-station block off.
    void ImprimeQslTarjeta(bool soloDatosQso);

    QGroupBox* Frame3D1;
    ui::ControlArray<QRadioButton> Option3D1{QStringLiteral("Option3D1")};
    QGroupBox* SSFrame1;
    QRadioButton* QslViaDirecta;
    QRadioButton* QslViaAsociacion;
    QRadioButton* QslOtrasVias;
    QCheckBox* NoQSLNoSocioURE;
    QCheckBox* NoQslMismaBanda;
    QGroupBox* Frame3D3;
    QLineEdit* AltoBmp;
    QLineEdit* AnchoBmp;
    QLabel* LabelFicheroBmp;
    QComboBox* FicherosBmp;
    QLabel* LabelNotaQsl;
    QLineEdit* NotaQsl;
    QGroupBox* Frame3D5;
    QLineEdit* NumEtiquetas;
    QPushButton* Eliminar;
    QPushButton* Imprimir;
    QGroupBox* PaneleQsl;
    QLabel* Label6;
    QCheckBox* NuevoFichero;
    QCheckBox* FicheroExistente;
    QLineEdit* NumContactosActuales;
    QLineEdit* NumContactosADIF;
    QLabel* Label10;
    QPushButton* Aceptar;
    QPushButton* Cancelar;
    QGroupBox* Frame3D2;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;

private:
    void PreparaOpcion(int n);
    void ActivaControlesQsl(bool imprimir);
    void CuentaEtiquetasAlmacenadas();
    void CargaFicherosBmp();
    void CuentaContactosFicheroAdif();
    void ExportaFichero(ServicioQsl servicio);
    void HabilitaOpciones(std::initializer_list<int> opciones);
    void PonVias(bool directa, bool asociacion, bool otras);
    void AceptarClick();
    void EliminarClick();
    void ImprimirClick();
    // The commands and route options, off while a walk runs and back as
    // they were after it.
    void BloqueaMandos(bool bloquear);
    QChar RutaElegida() const;
    void GuardaAreaImpresion(db::Database& libro, float alto, float ancho);
    // The walk of the card outputs: each due QSO marked and its card, filled
    // by `rellena`, printed as one page of one job, in one transaction; the
    // print area stored at the end.
    void RecorreTarjetas(QWidget* tarjeta, report::PageSize pagina, const std::function<void()>& prepara,
                         const std::function<void(db::Recordset&)>& rellena);

    std::shared_ptr<db::Database> libro_;
    int opcion_ = 0;
    QString ficheroAdif_;
    QVector<std::pair<QWidget*, bool>> bloqueados_;
};

// The one dialog of the run: loaded at the first use, on the logbook `libro`.
FTipoQsl& TipoQsl(const std::shared_ptr<db::Database>& libro);
// The opening: Activate with Seleccion()'s route letter, then shown modally
// until Cancelar hides it.
void MuestraTipoQsl(const std::shared_ptr<db::Database>& libro);
// Unloads it (the end of the run; tests).
void DescargaTipoQsl();

}  // namespace bv::qsl
