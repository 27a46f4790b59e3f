#pragma once

// The label printing window `imetiqsl` ("Tipo de ETIQUETA. "): prints the
// stored QSL labels (`DatosEtiquetasQsl`) or addresses (`DatosDirecciones`)
// on one of ten sheet formats through the sheet templates, or chooses a user
// design (format 11) of the family of the mode and label kind. The sheet
// settings of each mode live in the logbook's `Control` row.

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

#include "qsl/EtiquetaUsuario.h"
#include "qsl/ListadoEtiquetas.h"

class QCheckBox;
class QScrollBar;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace bv::db {
class Database;
}

namespace bv::qsl {

// The ten sheet formats: rows and columns of each (index 0 is format 1).
struct FormatoHoja {
    int filas;
    int columnas;
    const char* medidas;
    const char* etiquetas;
};
const FormatoHoja& FormatoEtiquetas(int formato);

// A family of user designs: header table, active-design table, designer.
struct FamiliaDisenos {
    QString cabecera, activa, disenador;
};

class Imetiqsl : public QDialog {
    Q_OBJECT
public:
    // `libro`: the open logbook database; `qslVariosQsoAlmacenadas`: the
    // QSL window's option for cards of several QSOs is chosen.
    Imetiqsl(std::shared_ptr<db::Database> libro, TipoEtiquetas tipo, bool qslVariosQsoAlmacenadas = false,
             QWidget* parent = nullptr);
    ~Imetiqsl() override;

    // Opens a designer window by its registered name, modally; set by the
    // program (none: the designers are not there).
    static std::function<void(const QString& ventana, QWidget* padre)>& AbreDisenador();
    // Fills the own station's values of the address labels; set by the program.
    static std::function<void(EntornoEtiqueta& entorno)>& EstacionPropia();

    QFrame* Shape[11];
    QLabel* Image[10];
    QLabel* Picture1;
    QLabel *Label33, *Label34, *Label16, *Label32, *Label35, *Label36, *Label40, *Label3;
    QLabel *NumFilas, *NumCol, *NombreEtiqueta, *LabelFicheroBmp, *Image11;
    QLineEdit *FilaInicial = nullptr, *ColInicial = nullptr, *PrimeraFila = nullptr, *UltimaFila = nullptr,
              *NotaQsl = nullptr, *NumEtiquetas = nullptr;
    QRadioButton *UnQsoEtiqueta, *VariosQsoEtiqueta, *VariosQSOporQSL;
    QComboBox* OrdenarQso;
    QCheckBox *NoImprimirDME, *NoImprimirReferencia;
    QGroupBox *Frame3D1, *Frame3D2, *Frame3D3, *Frame3D4, *SSFrame1, *PanelEtiquetaUsuario, *PanelAbrir;
    QListWidget *ListaEtiquetas, *FicherosBmp;
    QPushButton *Imprimir, *Eliminar, *Salir, *AbrirEtiqueta, *DisenarEtiqueta, *AceptarEtiqueta,
        *CancelarEtiqueta;
    // The page preview of user designs: the sheet at full scale, scrolled.
    QGroupBox* PanelSalidaPagina;
    QPushButton *PrimeraPagina, *MenosPagina, *MasPagina, *UltimaPagina, *ImprimirPagina, *ImprimirUsuario,
        *CerrarPaginas;
    QLabel *NumPagina, *TotalPaginas, *Imprimiendo, *PresPagina;
    QScrollBar *HScroll1, *VScroll1;

    int FormatoEtiqueta = 1;
    int ColumnasFormato = 0;
    bool DisenoUsuarioActivo = false;
    bool PrimeraActivacion = true;
    bool DibujoCargado = false;
    QString OrdenQsos = QStringLiteral("DatoFecha");
    // For tests: the sheet templates and the user designs print into this
    // PDF, not on the printer.
    QString SalidaPdf;
    // The design of the last preview or print run.
    DisenoCargado Cargado;

    TipoEtiquetas Tipo() const { return tipo_; }
    std::shared_ptr<db::Database> Libro() const { return libro_; }
    FamiliaDisenos Familia() const;
    HojaEtiquetas Hoja() const;

    void SeleccionaFormato(int formato);  // 1 to 10, 11 the user design
    void ShapeColorNegro();
    // Writes the sheet settings into the active design (a message on failure).
    void GuardaFormatoEtiquetaUsuario();
    void CargaDefinicionEtiqueta();
    void ActivaPanelEtiquetaUsuario(bool activo);
    void AjustaPanelTipoEtiqueta();
    void BloqueaDatosHoja(int modo);
    bool DatosHojaBloqueados() const { return bloqueados_; }

    FamiliaEtiqueta FamiliaActual() const;
    // The label data set of the mode, in the one order of every layout.
    FilasEtiquetas AbreDatosEtiquetas();
    // Loads `Cargado`; false when the design has no header row or no line
    // to place a QSO on (after a message).
    bool CargaPropiedadesEtiqueta(const QString& nombre);
    // Lays every stored label out and shows page `pedida` (from 1); the page
    // count comes back in `contador`, the stamps are written.
    void PresentaPaginaEtiquetas(FilasEtiquetas& datos, int& contador, int pedida);
    // Prints page `pedida`, or every page for 0, as one document; a failing
    // printer step asks to retry it or cancel the job. After one whole page
    // of several QSL pages it offers to delete that page's labels.
    void ImprimePaginaEtiquetas(FilasEtiquetas& datos, int pedida);
    void HabilitaBotonesPagina(bool activos);
    void MuestraPanelesOpciones(bool opciones);
    // The preview page as drawn (for the walk's pictures and tests).
    const QImage& ImagenPagina() const { return imagenPagina_; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void reject() override;

private:
    void PrimeraActivacionVentana();
    bool CompruebaFilaInicial();
    bool CompruebaColInicial();
    bool CompruebaSiNo(QLineEdit* caja);
    void ImprimirClick();
    void EliminarClick();
    void SalirClick();
    void AbrirEtiquetaClick();
    void AceptarEtiquetaClick();
    void CierraSelector();
    void DisenarEtiquetaClick();
    void FicherosBmpClick();
    void CuentaAlmacenadas();
    void PonBotonesPagina();
    void MuevePagina(QPushButton* boton);
    void ImprimeDesdeVista(int pedida);
    void ImprimirPaginaClick();
    void ImprimirUsuarioClick();
    void TipoEtiquetaElegido(QRadioButton* opcion);
    // The same write, thrown on failure.
    void EscribeFormatoEtiquetaUsuario();
    EntornoEtiqueta Entorno(bool vista) const;
    void MuevePresPagina();

    std::shared_ptr<db::Database> libro_;
    TipoEtiquetas tipo_;
    bool qslVariosQsoAlmacenadas_;
    bool bloqueados_ = false;
    bool comprobando_ = false;
    bool recorriendo_ = false;
    QWidget* marcoVista_ = nullptr;
    QImage imagenPagina_;
};

// The registered opener's work: the window on `libro` in the mode, shown
// modally.
void AbreImetiqsl(std::shared_ptr<db::Database> libro, TipoEtiquetas tipo, bool qslVariosQsoAlmacenadas,
                  QWidget* parent, const QString& salidaPdf = {});

}  // namespace bv::qsl
