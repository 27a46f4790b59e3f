#pragma once

// The controls that the nets, logbook and contest windows share, over real
// widgets, wired to the entry-box engine: the QSO boxes Text1(0..46), the
// station card Text2(0..13) in FrameEstaciones with its data-source and
// chooser buttons, the country panel, the QSO list cells in FrameLista, and
// Aceptar, Timer2 and OperadorDig. A window derives from it, lays the
// controls out as it wants and adds its own (the band and mode buttons
// among them). Focus, keys and mouse of the boxes go to the engine: GotFocus
// highlights, KeyPress and the window's KeyDown run the key routines,
// LostFocus the completions, a mouse move the help in the title.

#include <QMap>
#include <QSet>
#include <QVector>
#include <QWidget>

#include "platform/ui/ControlArray.h"
#include "qso/entrada/CajasFicha.h"

class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTimer;

namespace bv::qso {

class FormularioEntrada : public QWidget, public CajasFicha {
    Q_OBJECT
public:
    // The cells of the logbook window's list.
    static QVector<CeldaLista> CeldasLibro();

    // `nombre`: the form name ("FQsos", "FLibroG", "FLogConcurso" ...);
    // `filas`: rows of the QSO list, with the cells `celdas`.
    FormularioEntrada(const QString& nombre, int filas, const QVector<CeldaLista>& celdas = CeldasLibro(),
                      QWidget* parent = nullptr);
    ~FormularioEntrada() override;

    ui::ControlArray<QLineEdit> Text1{QStringLiteral("Text1")};
    // Contest windows: element 1 holds the active contest's name.
    ui::ControlArray<QLineEdit> CajasConcursoActivo{QStringLiteral("TextoConcursoActivo")};
    QLineEdit* OperadorDig;
    QTimer* Timer2;
    QPushButton* Aceptar;
    QFrame* DatosQsos;  // the QSO boxes
    QFrame* FrameEstaciones;
    QFrame* FrameCluster;
    QFrame* PanelDxcc;  // the country of the worked station
    QFrame* FrameLista;
    QPushButton* BaseLocal;
    QPushButton* HamCall;
    QPushButton* CallBook;
    QPushButton* QrzCom;
    QPushButton* DatosBrivante;
    QPushButton* VerMunEst;
    QPushButton* VerPobEst;
    QPushButton* VerMunLibro;
    QPushButton* VerPobLibro;

    // A column of the list's cells (null when the window has none).
    ui::ControlArray<QLineEdit>* Celdas(CeldaLista celda);
    // The drag mode given to a box, a station box, OperadorDig or the mark.
    static int Arrastre(const QWidget* control);

    // VentanaEntrada.
    QString NombreFormulario() const override;
    QString TextoCaja(int caja) const override;
    void PonTextoCaja(int caja, const QString& texto) override;
    // Distance and bearings to the locator into KmDistancia and Rumbo (the
    // country's without one), and the compass pointer to the bearing.
    void MuestraDistanciaRumbo(const QString& locator, const QString& barra) override;
    // The correspondent's best known place from the boxes (received locator,
    // the QSO's province, the card's locator and province), measured from the
    // sent locator or the base station.
    void CalculaDistanciaCorresponsal(const QString& barra) override;
    void EnfocaCaja(int caja) override;
    ContextoEntrada& Contexto() override { return contexto_; }
    void PonColorCaja(int caja, int color) override;
    void PonColorEstacion(int caja, int color) override;
    void PonArrastreCaja(int caja, int modo) override;
    void PonArrastreEstacion(int caja, int modo) override;
    void PonArrastreOperadorDig(int modo) override;
    void PonArrastreNoEnviaQsl(int modo) override;
    void PonLongitudMaximaCaja(int caja, int longitud) override;
    void PonLongitudMaximaEstacion(int caja, int longitud) override;
    int LongitudMaximaEstacion(int caja) const override;
    void EnfocaEstacion(int caja) override;
    void PonTitulo(const QString& titulo) override;
    QString TextoConcursoActivo() const override;
    void DetieneReloj() override;
    void HabilitaAceptar(bool habilitado) override;
    QWidget* PadreDialogos() const override;
    bool FrameEstacionesVisible() const override;
    void MuestraFrameEstaciones(bool visible) override;
    void MuestraFrameCluster(bool visible) override;
    void MarcaBotonFuente(estaciones::FuenteDatos fuente, bool marcado) override;
    void PonMarcaSocio(const QString& texto, bool socio) override;
    QString TextoCelda(CeldaLista celda, int fila) const override;
    void PonTextoCelda(CeldaLista celda, int fila, const QString& texto) override;
    void PonColorCelda(int fila, int color) override;
    void EnfocaCelda(int fila) override;

    // The colour of a palette index (14 yellow, 15 white).
    static QColor ColorPaleta(int indice);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    // The caption over QSO box `caja` (the field's name until a window gives its own).
    void PonRotuloCaja(int caja, const QString& texto);
    // The heading over list column `celda`; with sub-headings it spans as
    // many columns from there, each sub-heading under its own.
    void PonCabeceraLista(CeldaLista celda, const QString& texto, const QStringList& subcabeceras = {});
    // What a window adds when QSO box `caja` gets the focus, before the engine paints it.
    virtual void AlEntrarEnCajaQso(int caja) { (void)caja; }
    // What a window adds when QSO box `caja` is left, after the engine's leave handling.
    virtual void AlSalirDeCajaQso(int caja) { (void)caja; }

private:
    bool TeclaCaja(int caja, QKeyEvent* tecla);
    bool TeclaEstacion(int caja, QKeyEvent* tecla);
    bool TeclaLista(QKeyEvent* tecla);
    void EntraEnCaja(int clave);
    void SaleDeCaja(int clave);
    void PintaCeldasMarcadas();

    ContextoEntrada contexto_;
    QMap<CeldaLista, ui::ControlArray<QLineEdit>*> celdas_;
    QVector<class QLabel*> rotulosCajas_;
    QVector<CeldaLista> ordenCeldas_;
    QMap<CeldaLista, class QLabel*> cabecerasLista_;
    QVector<ui::ControlArray<QLineEdit>*> propias_;
    // The box whose GotFocus ran last and whose LostFocus has not (a QSO box i
    // as i, a station box as kEstacion + i), -1 for none.
    int conFoco_ = -1;
    static constexpr int kEstacion = 100;
    // The lines whose number cell was last painted yellow (highlighted).
    QSet<int> filasMarcadas_;
    QMetaObject::Connection cambioFoco_;
};

}  // namespace bv::qso
