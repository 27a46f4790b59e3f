#pragma once

// The address label designer "Etiquetas direcciones" and the designer of
// labels with several QSOs "Etiquetas Varios Qso": one window with two item
// sets. Each item of the set is one line of data; the operator inserts it
// on the first label of the sheet, gives it a font, and the design goes into
// the family's three tables of the logbook database (header, items, active
// design) through the window's own connection.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

#include "labels/ArrastreRaton.h"
#include "labels/Disenador.h"
#include "labels/Etiqueta.h"
#include "platform/ui/ControlArray.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace bv::db {
class Database;
}  // namespace bv::db

namespace bv::labels {

class EtiquetaDatos : public QDialog, public disenador::MedidasLienzo {
    Q_OBJECT
public:
    enum class Juego { Direcciones, VariosQso };

    // Load: `baseLibro` is the logbook database's path; a failing open throws
    // db::DbError before the window exists.
    EtiquetaDatos(const QString& baseLibro, Juego juego, ProveedorFuentes fuentes = {},
                  QWidget* parent = nullptr);
    ~EtiquetaDatos() override;

    Juego juego() const { return juego_; }
    int NumeroElementos() const;
    // Row caption and sample text of item i.
    QString TituloElemento(int i) const;
    QString MuestraElemento(int i) const;

    // --- window state ---
    bool EtiquetaModificada = false;
    int ElementoSeleccionado = -1;
    bool AjustandoFuente = false;
    int FilasHoja = 0;
    int ColumnasHoja = 0;
    std::array<int, 10> FuenteElemento{};
    std::array<int, 10> TamanoElemento{};
    std::array<int, 10> ColorElemento{};
    std::array<bool, 10> NegritaElemento{};
    std::array<bool, 10> CursivaElemento{};
    // The twips of the sheet and label: disenador::MedidasLienzo.

    // An item's place in twips from the label's corner.
    double LeftTwips(int i) const;
    double TopTwips(int i) const;
    void PonPosicion(int i, double left, double top);

    // --- storage ---
    void CargaEtiquetaActiva();
    void CargaEtiqueta(const QString& nombre);
    // Each write is one transaction; false after its "ERROR" message.
    bool CreaEtiqueta(const QString& nombre);
    bool GrabaEtiqueta(const QString& nombre);
    bool GuardaEtiquetaActiva(const QString& nombre);
    bool BorraEtiqueta(const QString& nombre);
    int BuscaIndiceFuente(const QString& nombre) const;
    void ActivaBotones(bool flag);

    // --- geometry ---
    void InicializaDimensiones();
    bool VerificarNumerico(QLineEdit* caja);
    void CalculaFilasColumnas();
    bool VerificaDimensiones();

    // --- items and fonts ---
    void InicializaElementos();
    void SeleccionaElemento(int i);
    void DesmarcaElementos();
    void AplicaFuenteElemento();
    void MuestraFuenteEnListas(int fuente, int tamano, int color, bool negrita, bool cursiva);
    void PulsaFila(int i);
    void DobleClickFila(int i);
    void PulsaInsertar();
    void PulsaEditarFuente();
    void PulsaAceptarFuente();

    // --- file commands ---
    void PulsaAbrir();
    void PulsaAceptarEtiqueta();
    void PulsaCancelarEtiqueta();
    void PulsaGuardar();
    void PulsaGuardarComo();
    void PulsaAceptarGuardarComo();
    void PulsaCancelarGuardarComo();
    void PulsaBorrar();
    // False while the window stays open (the name entry opened instead).
    bool PulsaCerrar();

    // --- drag and help ---
    int Arrastrando = 0;
    int FaseArrastre = 0;
    float AgarreX = 0;
    qint32 AgarreY = 0;  // wider than a sheet can ask for
    QString TextoArrastrado;
    void PulsaAyuda();
    void PulsaAceptarAyuda();
    // The help page's texts in their order.
    QStringList TextosAyuda() const;

    // --- controls ---
    QWidget* Banda;
    QWidget* Picture2;
    QWidget* Picture1;
    QScrollBar* HScroll1;
    QScrollBar* VScroll1;
    QGroupBox* PanelFunciones;
    QLabel* NombreEtiqueta;
    QLineEdit* PosX;
    QLineEdit* PosY;
    QPushButton* EditarFuente;
    QPushButton* Insertar;
    QGroupBox* PanelFunciones2;
    QPushButton* Abrir;
    QPushButton* Guardar;
    QPushButton* GuardarComo;
    QPushButton* Borrar;
    QPushButton* Ayuda;
    QPushButton* Cerrar;
    QGroupBox* PanelDatos;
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
    QLabel* NotaReferencias = nullptr;  // the multi-QSO set only
    QGroupBox* PanelFuentes;
    QLabel* FuentePara;
    QComboBox* ListaFuentes;
    QComboBox* ListaTipo;
    QComboBox* ListaTamano;
    QComboBox* ListaColor;
    QPushButton* AceptarFuente;
    QWidget* PanelNovale;
    QGroupBox* PanelAbrir;
    QListWidget* ListaEtiquetas;
    QPushButton* AceptarEtiqueta;
    QPushButton* CancelarEtiqueta;
    QGroupBox* PanelAyuda;
    QPushButton* AceptarAyuda;
    QGroupBox* PanelGuardarComo;
    QLineEdit* NombreGuardarComo;
    QPushButton* AceptarGuardarComo;
    QPushButton* CancelarGuardarComo;
    ui::ControlArray<QLabel> Datos{QStringLiteral("Datos")};
    ui::ControlArray<QLabel> TextoDatos{QStringLiteral("TextoDatos")};

    const std::array<QLineEdit*, 8>& CajasDimension() const { return cajas_; }

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void reject() override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void construye();
    void construyeAyuda();
    void empiezaArrastre(int i, QPointF twips);
    void devuelveArrastrado();
    void bloquea(QWidget* panel);
    void desbloquea(QWidget* panel);
    void cargaListasFuentes(const QStringList& fuentes);
    void activacion();
    void aplicaFuente(int i);
    void eligeLista(QComboBox* lista);
    void muestraPosicion(int i);
    void sueltaBase();
    bool escribe(const std::function<void()>& pasos);
    QString textoParaGuardar(int i) const;

    Juego juego_;
    std::shared_ptr<db::Database> base_;
    std::array<QLineEdit*, 8> cajas_{};
    std::unique_ptr<disenador::CamposDimension> camposDimension_;
    bool cerrada_ = false;
    disenador::AvisoDimensiones aviso_{this};
    std::unique_ptr<ArrastreRaton> arrastre_;
    int arrastrado_ = -1;
    QList<QLabel*> ayuda_;
};

}  // namespace bv::labels
