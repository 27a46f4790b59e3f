#pragma once

// The Access-database importer `Sarmex`: `SRlogBv` chooses the file and the
// table, `Igualar` pairs the table's fields with the logbook's and the
// station directory's, `PreguntaOrigen` (PBanda, PModo) asks about a band or
// a mode that no rule maps. Several tables may be imported in one run.

#include <QDialog>
#include <QSizeF>
#include <QWidget>
#include <functional>
#include <memory>

#include "importers/ImportacionAdif.h"
#include "importers/NormalizacionMdb.h"
#include "importers/VentanasImportacion.h"
#include "platform/db/Database.h"

class QApplication;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace bv::ui {
class DriveList;
class FileList;
class FolderList;
}  // namespace bv::ui

namespace bv::importadores {

// The state of a run: the logbook's files and own callsign (shared with the
// other importers), the source and its table.
struct SesionSarmex : SesionUrdimex {
    QString FicheroOrigen;
    QString TablaElegida;
    std::shared_ptr<db::Database> BaseOrigenAbierta;
    std::unique_ptr<db::Recordset> TablaOrigen;
    db::TableDef DefinicionTablaOrigen;
    VarianteMdb Variante = VarianteMdb::Sarmex;
    qint64 LibroOrigen = 0;  // the other program's logbook (its IDLibro)
};

// Scales a window designed for 9600 x 7200 twips to a screen of that many
// twips: every control's place and size, its font (Arial at the rounded size
// times the height factor, a Fixedsys one kept), then the window.
void EscalaFormulario(QWidget* ventana, QSizeF pantallaTwips);

class PreguntaOrigen : public PreguntaLista {
    Q_OBJECT
public:
    enum class Clase { Banda, Modo };
    // `escala`: scaled to the screen (the other-program importer's).
    // `origen` names the source log in the texts ("ACCESS", or the other program).
    PreguntaOrigen(Clase clase, const QString& texto, const QStringList& lista, QWidget* padre, bool escala = false,
                   const QString& origen = QStringLiteral("ACCESS"));

    QLabel *Label1, *Label2;
    QLineEdit* Text1;
};

class Igualar : public QDialog {
    Q_OBJECT
public:
    explicit Igualar(SesionSarmex& sesion, QWidget* padre);

    QListWidget *ListDbf, *ListMdb, *Equivalencia;
    QPushButton *Equivaler, *Anular, *Aceptar, *Cancelar;
    QLabel *LibroUsado, *IndicativoUsado;
    QGroupBox* PanelProceso;
    QProgressBar* PanelCuentas;

    void CargaListasCampos();
    void NormalizaBandaMdb(QString& valor) { Normaliza(PreguntaOrigen::Clase::Banda, valor); }
    void NormalizaModoOrigen(QString& valor) { Normaliza(PreguntaOrigen::Clase::Modo, valor); }
    void AjustaQsoVia() {}

    // The conversion that `Aceptar` runs once the pairs are there and the
    // databases are opened again.
    static std::function<void(Igualar&, SesionSarmex&)>& Conversion();
    // Gives the four buttons back (the conversion refused the pairs).
    void Habilita(bool si);

protected:
    void showEvent(QShowEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void reject() override;

private:
    void EquivalerClick();
    void AnularClick();
    void AceptarClick();
    void CancelarClick();
    bool ExisteEquivalencia(const QString& origen, const QString& destino);
    int Pregunta(PreguntaOrigen::Clase clase, const QString& texto, const QStringList& lista);
    void Normaliza(PreguntaOrigen::Clase clase, QString& valor);

    SesionSarmex& sesion_;
    bool saliendo_ = false;
};

class SRlogBv : public QWidget {
    Q_OBJECT
public:
    explicit SRlogBv(QWidget* parent = nullptr);
    SRlogBv(VarianteMdb variante, QWidget* parent);
    ~SRlogBv() override;

    // The load: caption, centring, the current logbook and its callsign, the
    // lists on the current folder. False, after its box, when the logbook
    // index or the logbook cannot be read: the program ends.
    bool Load();
    SesionSarmex& Sesion() { return sesion_; }

    QGroupBox *PanelSeleccion, *PanelDbf;
    QLineEdit *TextDbase, *Text1;
    ui::DriveList* Drive1;
    ui::FolderList* Dir1;
    ui::FileList* File1;
    QListWidget* ListaTablas;
    QLabel *Label1, *Label2;
    QPushButton *Aceptar, *Cancelar;
    // The other-program importer's: the callsign of its logbook.
    QLabel* LabelLibro = nullptr;
    QLineEdit* Libro = nullptr;

    void VerificaSeleccionOrigen();
    // The IDLibro of the logbook whose Desc is `indicativo` in the chosen file.
    bool BuscaLibroVortana(const QString& indicativo, qint64& libro);
    bool AbreBasesDestino();
    bool AbreTablaOrigen();
    // Runs just before Igualar shows itself (tests script it).
    std::function<void(Igualar&)> AlAbrirIgualar;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void ListaLasTablas();
    void CierraOrigen();
    void AbreYIguala();
    SesionSarmex sesion_;
};

// The conversion behind `Aceptar`: the station directory in one commit,
// then, when the operator agrees, the logbook in another.
void ConvierteBaseMdb(Igualar& ventana, SesionSarmex& sesion);

// The other-program importer: the same windows on table QSO of the other
// program's database, one logbook of it.
class SRlogVortana : public SRlogBv {
    Q_OBJECT
public:
    explicit SRlogVortana(QWidget* parent = nullptr) : SRlogBv(VarianteMdb::Pelmex, parent) {}
};

int EjecutaSarmex(QApplication& aplicacion);
int EjecutaPelmex(QApplication& aplicacion);

}  // namespace bv::importadores
