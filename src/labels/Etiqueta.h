#pragma once

// The QSL label designer "Etiquetas QSL" (Etiqueta): the sheet, the label on
// it and the margins typed in millimetres, the sheet and its first label
// drawn at true scale (56.7 twips to the millimetre) with the count of
// labels, the side panels (open list, save as, fonts, help) and the window
// commands. One class serves every family of designs that the window's
// family description (`FamiliaDiseno`) names.
//
// The window works on its own connection to the logbook database, opened
// when it loads and released when it goes, whichever way it goes.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <functional>
#include <memory>

#include "labels/Disenador.h"
#include "platform/ui/ControlArray.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QFrame;
class QPushButton;
class QScrollBar;

namespace bv::db {
class Database;
class Recordset;
}  // namespace bv::db

namespace bv::labels::disenador {
class CamposDimension;
}  // namespace bv::labels::disenador

namespace bv::labels {

// What one family of designs brings to the designer window.
struct FamiliaDiseno {
    QString nombreVentana;  // objectName
    QString titulo;         // caption
    int titulos = 0;
    int datos = 0;
    int notas = 0;
    QString tablaCabecera;
    QString tablaItems;
    QString tablaActivo;
    // AnchoHoja, AltoHoja, AnchoEtiqueta, AltoEtiqueta, MargenSuperior,
    // MargenInferior, MargenIzquierdo, MargenDerecho, in millimetres.
    std::array<float, 8> dimensionesPorDefecto{};
    QString mensajeCerrar;
    // UltimaFila of a new design (PrimeraFila is always "SI").
    QString ultimaFilaNueva = QStringLiteral("NO");
    // The card for several QSOs: the card is the sheet and the label follows
    // it, five station items and five QSO lines of six labels each.
    bool tarjetaVariosQso = false;
};

// The QSL label family: EtiquetasUsuario, PropiedadesEtiquetas, ControlEtiquetas.
const FamiliaDiseno& FamiliaEtiquetasQsl();
// The card for several QSOs: QSLVariosQso, PropiedadesQSLVariosQSO, ControlQSLVariosQSO.
const FamiliaDiseno& FamiliaQslVariosQso();

// The font names the designer offers: those of this machine, behind a
// provider that tests replace. A machine without fonts gives "Arial" alone.
using ProveedorFuentes = std::function<QStringList()>;
QStringList FuentesDelSistema();
// The provider's names (this machine's without one), or "Arial" alone.
QStringList FuentesOfrecidas(const ProveedorFuentes& fuentes);

// A whole number from a measured quotient: rounded to the nearest, a half to
// the even neighbour; kept inside 32 bits.
int RedondeaPar(double valor);

// Rows and columns of labels on a sheet, from the eight dimensions in
// millimetres (order of `dimensionesPorDefecto`); a zero label side counts
// as 0.01 mm.
struct CuentaEtiquetas {
    int filas = 0;
    int columnas = 0;
    bool dudosa = false;  // rows outside 1..100 or columns outside 1..5
};
CuentaEtiquetas CalculaCuenta(const std::array<float, 8>& mm);
// The count caption ("11 Filas x 3 Etiquetas") and the doubt mark beside it.
void MuestraCuenta(QLabel* filas, QWidget* estaSeguro, const CuentaEtiquetas& cuenta);

class Etiqueta : public QDialog, public disenador::MedidasLienzo {
    Q_OBJECT
public:
    // Load: `baseLibro` is the logbook database's path.
    Etiqueta(const QString& baseLibro, ProveedorFuentes fuentes = {}, QWidget* parent = nullptr,
             const FamiliaDiseno& familia = FamiliaEtiquetasQsl());
    ~Etiqueta() override;

    // The five modes of the window.
    enum class Modo { Edicion, Abrir, GuardarComo, Fuentes, Ayuda };
    Modo modo() const { return modo_; }

    // --- designer state ---
    int TituloSeleccionado = -1;
    int DatoSeleccionado = -1;
    int NotaSeleccionada = -1;
    // Card: the reference label (30..34) of the QSO line last chosen or removed.
    int ReferenciaSeleccionada = 0;
    bool EtiquetaModificada = false;
    bool AplicandoFuente = false;
    int FilasEtiquetas = 0;
    int ColumnasEtiquetas = 0;
    QVector<int> FuenteTitulo, TamanoTitulo, ColorTitulo;
    QVector<bool> CursivaTitulo, NegritaTitulo;
    QVector<int> FuenteDato, TamanoDato, ColorDato;
    QVector<bool> CursivaDato, NegritaDato;
    QVector<int> FuenteNota, TamanoNota, ColorNota;
    QVector<bool> CursivaNota, NegritaNota;
    // The twips of the sheet and label: disenador::MedidasLienzo.

    // --- operations ---
    void HabilitaBotones(bool flag);
    bool VerificarNumerico(QLineEdit* campo);
    void CalculaFilasColumnas();
    bool VerificaDimensiones();
    void PonDimensionesPorDefecto();
    int IndiceFuente(const QString& nombre) const;
    void MuestraFuenteEnPanel(int fuente, int tamano, int color, bool negrita, bool cursiva);
    void MuestraFuenteTitulo();
    void MuestraFuenteDato();
    void MuestraFuenteNota();
    void SeleccionaTitulo(int i);
    void SeleccionaDato(int i);
    void SeleccionaNota(int i);
    // Card: one data label (0..34) picked on the card.
    void SeleccionaTextoDato(int k);
    void QuitaSeleccionTitulos();
    void QuitaSeleccionDatos();
    void QuitaSeleccionNotas();
    void PonElementosPorDefecto();
    QString TextoMuestraCampo(const QString& campo) const;
    // The Insertar command.
    void InsertarElemento();

    // An element's place on the virtual label, in twips from its corner.
    static double LeftTwips(const QLabel* elemento);
    static double TopTwips(const QLabel* elemento);
    void PonPosicion(QLabel* elemento, double left, double top);
    // Millimetres of a twip position as the readout shows them ("#####0.0#").
    static QString TextoPosicion(double twips);

    // --- drag state ---
    float PuntoAgarreX = 0;
    qint32 PuntoAgarreY = 0;
    int EstadoArrastre = 0;
    QString TextoArrastrado;
    int ArrastreIniciado = 0;

    // --- controls ---
    QWidget* Banda;  // the display band that shows part of the sheet
    QWidget* Picture2;
    QWidget* Picture1;
    QScrollBar* HScroll1;
    QScrollBar* VScroll1;
    QGroupBox* PanelFunciones;
    QLabel* PosX;
    QLabel* PosY;
    QLabel* NombreEtiqueta;
    QPushButton* EditarFuente;
    QPushButton* Insertar;
    QGroupBox* PanelFunciones2;
    QPushButton* Abrir;
    QPushButton* Guardar;
    QPushButton* GuardarComo;
    QPushButton* Borrar;
    QPushButton* Ayuda;
    QPushButton* Cerrar;
    QGroupBox* PanelTitulos;
    QGroupBox* PanelDatos;
    QGroupBox* PanelQSO = nullptr;  // card only: the five QSO-line rows
    QGroupBox* PanelDimensiones;
    QLineEdit* AnchoHoja;
    QLineEdit* AltoHoja;
    QLineEdit* AnchoEtiqueta;
    QLineEdit* AltoEtiqueta;
    QLineEdit* MargenSuperior;
    QLineEdit* MargenInferior;
    QLineEdit* MargenIzquierdo;
    QLineEdit* MargenDerecho;
    QLabel* Filas;
    QLabel* EstaSeguro;
    QGroupBox* PanelNotas;
    QGroupBox* PanelAbrir;
    QListWidget* ListaEtiquetas;
    QPushButton* AceptarEtiqueta;
    QPushButton* CancelarEtiqueta;
    QGroupBox* PanelGuardarComo;
    QLineEdit* NombreGuardarComo;
    QPushButton* AceptarGuardarComo;
    QPushButton* CancelarGuardarComo;
    QGroupBox* PanelFuentes;
    QListWidget* ListaFuentes;
    QListWidget* ListaTipo;
    QListWidget* ListaColor;
    QListWidget* ListaTamano;
    QLineEdit* TextoFuente;
    QLineEdit* TextoTipo;
    QLineEdit* TextoColor;
    QLineEdit* TextoTamano;
    QLabel* FuentePara;
    QPushButton* AceptarFuente;
    QGroupBox* PanelAyuda;
    QPushButton* AceptarAyuda;
    // The element rows of the panels and their text boxes.
    ui::ControlArray<QLabel> Titulo{QStringLiteral("Titulo")};
    ui::ControlArray<QLineEdit> TituloEtiqueta{QStringLiteral("TituloEtiqueta")};
    ui::ControlArray<QLabel> Datos{QStringLiteral("Datos")};
    ui::ControlArray<QLabel> Nota{QStringLiteral("Nota")};
    ui::ControlArray<QLineEdit> TituloNota{QStringLiteral("TituloNota")};
    // The elements on the virtual label, hidden until inserted.
    ui::ControlArray<QLabel> TextoTitulo{QStringLiteral("TextoTitulo")};
    ui::ControlArray<QLabel> TextoDatos{QStringLiteral("TextoDatos")};
    ui::ControlArray<QLabel> TextoNota{QStringLiteral("TextoNota")};

    // The eight dimension fields in the order of `dimensionesPorDefecto`.
    const std::array<QLineEdit*, 8>& CamposDimension() const { return campos_; }

protected:
    void reject() override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void construye();
    void ponModo(Modo modo);
    void cargaListasFuentes();
    void construyeElementos();
    void aplicaEstiloElemento(int tipo, int i);
    void textoTituloDejado(int i);
    void textoNotaDejado(int i);
    void quitaElemento(QLabel* elemento);
    void seleccionaFilaDato(int fila, int etiqueta);
    void insertaEnTarjeta(int dato);
    bool filtroElementos(QObject* objeto, QEvent* evento);
    // The drag as a mouse controller: the element under the pointer, the
    // notifications it gets, the drop.
    void empiezaArrastre(QLabel* elemento, QPoint enElemento);
    void sigueArrastre(QPoint global);
    void sueltaArrastre(QPoint global);
    void arrastreSobre(QLabel* elemento, int estado, QPointF twips);
    void sueltaEnPicture1(QLabel* s, QPointF twips);
    void sueltaEnElemento(QLabel* s, QPointF twips);
    void devuelveArrastrado(QLabel* s);
    QLabel* elementoEn(QWidget* w) const;
    double twipsPorPixel() const;
    void aplicaEstilo(QLabel* elemento, int fuente, int tamano, int color, bool negrita, bool cursiva);
    void eligeFuente();
    void eligeTamano();
    void eligeColor();
    void eligeTipo();
    // The style arrays and elements of one kind (titles, data items, notes).
    struct Estilos {
        QVector<int>& fuente;
        QVector<int>& tamano;
        QVector<int>& color;
        QVector<bool>& negrita;
        QVector<bool>& cursiva;
        ui::ControlArray<QLabel>& textos;
    };
    Estilos estilos(int tipo);
    void muestraFuente(int tipo, int i);
    void aplicaAElegido(const std::function<void(const Estilos&, int)>& cambio);
    void abrir();
    void aceptarEtiqueta();
    void dejaPanelAbrir();
    void guardar();
    void guardarComo();
    void aceptarGuardarComo();
    void dejaPanelGuardarComo();
    void borrar();
    void ayuda();
    void aceptarAyuda();
    void editarFuente();
    void aceptarFuente();
    bool cerrar();
    void copiaLadosDeTarjeta(QLineEdit* campo);
    std::array<float, 8> leeDimensiones() const;

    // Storage of designs in the family's tables, on the window's connection,
    // every name bound. Each write is one transaction: false after a failure,
    // shown as a message, with the stored rows as they were. The loader gives
    // false, changing nothing, when the design has no header row.
    void LeeEtiquetaActiva();
    bool CargaEtiquetaUsuario(const QString& nombre);
    void AjustaLineasCargadas();
    bool GrabaEtiquetaUsuario(const QString& nombre);
    bool CreaEtiquetaUsuario(const QString& nombre);
    bool GuardaEtiquetaActiva(const QString& nombre);
    bool BorraEtiquetaUsuario(const QString& nombre);
    void aplicaFila(int tipo, const db::Recordset& fila);
    void escribeFila(int tipo, int i, db::Recordset& fila);
    void escribeCabecera(db::Recordset& fila, const QString& nombre);
    bool escribe(const QString& mensaje, const std::function<void()>& escritura);

    const FamiliaDiseno& familia_;
    std::shared_ptr<db::Database> base_;
    std::array<QLineEdit*, 8> campos_{};
    Modo modo_ = Modo::Edicion;
    std::unique_ptr<disenador::CamposDimension> camposDimension_;
    bool cerrada_ = false;
    disenador::AvisoDimensiones aviso_{this};
    QLabel* arrastrado_ = nullptr;
    QLabel* bajoPuntero_ = nullptr;
    QPoint agarre_;
    QFrame* contorno_ = nullptr;
};

}  // namespace bv::labels
