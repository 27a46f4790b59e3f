#pragma once

// The selector panel that the nets window (FQsos) and the logbook window
// (FLibroG) carry beside their QSO entry boxes: 20 band buttons, 33 mode
// buttons on two pages, 10 base-situation buttons with the portable place and
// locator, the satellite boxes with the buttons of the satellite and
// propagation-mode editors, the two frames that define a user mode or band,
// and the eleven pick lists with their twelve buttons. One component for both
// windows; where the windows differ, `Variante` says which one it serves.
//
// The window embeds `Panel` and places the pick lists and their buttons
// (created on the parent it gives) beside its boxes; what the handlers need of
// the window beyond its QSO boxes is `AnfitrionSelectores`. The choice itself
// (band, mode, report, base situation, mode page, chosen satellite) is
// program-wide: Selectores() in qso/Satelites.h (the window copies the band
// and mode indexes that AbreTablaControl reads into it at load, and takes
// them back for the save's ContextoQso). The window's OK and Cancel
// pass the three selector states ("DEFINIR MODO", "DEFINIR BANDA",
// "CAMBIAR BASE") to AceptaEstadoSelector and CancelaEstadoSelector.

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

#include "platform/ui/ControlArray.h"
#include "qso/nucleo/RegistroQso.h"
#include "qso/nucleo/Satelites.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

namespace bv::db {
class Database;
class Recordset;
}  // namespace bv::db

namespace bv::qso {

enum class VarianteSelectores { Ruedas, Libro };

// What the selector handlers ask of the window that carries them.
class AnfitrionSelectores {
public:
    virtual ~AnfitrionSelectores();

    // The QSO record boxes Text1 (read, written, focused).
    virtual VentanaQso& Ventana() = 0;
    // Puts the caret of Text1(caja) at `posicion` (clamped to its text).
    virtual void PonCursorCaja(int caja, int posicion) = 0;
    // The shared recordset on the `Banda` row (TablaBandas); null when the
    // logbook has none.
    virtual db::Recordset* TablaBandas() = 0;
    // The logbook database the window keeps open (the editors write it).
    virtual std::shared_ptr<db::Database> BaseLibro() = 0;
    // File name of the logbook database, for the voice-CQ table step.
    virtual QString NombreBaseLibro() const { return {}; }

    // Where a handler sends the focus.
    // (Entry boxes are focused through Ventana().EnfocaCaja.)
    enum class Destino {
        NumeroQsoLinea,   // nets: NumeroQso of the current line
        IndicativoLinea,  // nets: Indicativo of the current line
        AltaReg,          // logbook: the add button, only while it is enabled
        Aceptar,
        Cancelar,
        CeldaLista,  // logbook: the number cell of the highlighted row of the QSO list
    };
    virtual void Enfoca(Destino destino) = 0;

    // The boxes of the nets window's current line.
    enum class CampoLinea { Banda, Modo, RsEnviado, RsRecibido };
    virtual void PonCampoLinea(CampoLinea, const QString&) {}

    // The window's command buttons: DeshabilitaBotones; HabilitaBotones
    // (which also disables Aceptar and Cancelar).
    virtual void DeshabilitaBotones() = 0;
    virtual void HabilitaBotones() = 0;
    virtual void HabilitaFinClientes(bool habilitado) = 0;
    virtual void HabilitaAceptarCancelar(bool habilitado) = 0;
    virtual void PonNavegacionActiva(bool activa) = 0;
    // FrecuenciaSugerida (nets) or FrecuenciaAnterior (logbook) emptied.
    virtual void VaciaFrecuenciaSugerida() {}
    // Logbook: FrameMenu(1) to (4), PanelEstadistica and PanelDigital.
    virtual void HabilitaPanelesLaterales(bool) {}
    // True while the window is still opening (before its first activation):
    // a pick from a list is then ignored.
    virtual bool VentanaAbriendose() const { return false; }
    // Nets: true once after the window came back from a minimise (the mark is
    // cleared); the first selector button that gets the focus then calls
    // ColocaFoco.
    virtual bool VuelveDeMinimizar() { return false; }
    virtual void ColocaFoco() {}

    // The band captions as the two statistics grids head them: element n - 1
    // for band number n (LabelBanda1 .. LabelUser5).
    virtual void PonCabecerasEstadistica(const std::array<QString, kBotonesBanda>&) {}
    // CopiaFrecuenciaCatQso: the radio's frequency in whole kHz, "" when it
    // shows none (no radio panel yet: "").
    virtual QString FrecuenciaCat() { return {}; }
    // The voice-CQ memory of a band after its table exists: its default row
    // and the window's CQ settings (the voice-call panel).
    virtual void PreparaMemoriaCqBanda(const QString&) {}
    // The transverter combos TransverterDe and TransverterA of the window.
    virtual void AnadeTransverter(const QString&) {}
    virtual void SeleccionaTransverter(int, int) {}
};

// Also the window's satellite boxes and band captions for the last-satellite
// file and the transverter lists: RestauraSatelite(panel), GuardaSatelite(panel),
// CargaListasTransverter(panel).
class SelectoresQso : public QObject, public VentanaSelectores {
    Q_OBJECT
public:
    // The panel is made on `padrePanel`, the pick lists and their buttons on
    // `padreListas` (the window's data panel).
    SelectoresQso(VarianteSelectores variante, AnfitrionSelectores& anfitrion, QWidget* padrePanel,
                  QWidget* padreListas, EstadoQso& estado = Qso());
    ~SelectoresQso() override;

    VarianteSelectores variante() const { return variante_; }

    // --- the controls ---
    QWidget* Panel;
    QGroupBox* FrameBanda;
    QGroupBox* FrameModo;
    QGroupBox* FrameModoDos;
    QGroupBox* FrameBase;
    QGroupBox* FrameDefModo;
    QGroupBox* FrameDefBanda;
    QGroupBox* GestionViaSAT;
    QPushButton* GestionVia;
    QPushButton* GestionSAT;
    QLineEdit* TextBase;
    QLineEdit* MiLocatorPortable;
    QLineEdit* TextModo;
    QLineEdit* TextBanda;
    QRadioButton* Rts59;
    QRadioButton* Rts599;
    ui::ControlArray<QPushButton> Option3D1{QStringLiteral("Option3D1")};  // bands
    ui::ControlArray<QPushButton> Option3D2{QStringLiteral("Option3D2")};  // modes
    ui::ControlArray<QPushButton> Option3D3{QStringLiteral("Option3D3")};  // base situation
    ui::ControlArray<QPushButton> MasModos{QStringLiteral("MasModos")};
    ui::ControlArray<QLineEdit> Satelite{QStringLiteral("Satelite")};
    ui::ControlArray<QPushButton> VerBandasModos{QStringLiteral("VerBandasModos")};
    ui::ControlArray<QListWidget> ListaBandasModos{QStringLiteral("ListaBandasModos")};

    // --- loading ---
    // Captions of the band and mode buttons, pick lists 0, 1, 7 and 8, the
    // statistics headings and the transverter indexes from the `Banda` row.
    void CargaModosBandasUsuario();
    // Pick lists 2, 5 and 6 from the awards of `baseDiplomas` that have a
    // reference type; 3 and 4 with the QSL codes.
    void CargaListaDiplomas(const QString& baseDiplomas);
    void CargaListaEnvioQsl();
    void CargaListaReciboQsl();
    // Replaces the items of a pick list (9: propagation modes, 10: satellites).
    void PonElementosLista(int lista, const QStringList& elementos);

    // --- buttons set from code (the pick lists, the radio, the first
    // activation): the same handling as a click ---
    void SeleccionaBanda(int boton);
    void SeleccionaModo(int boton);
    void SeleccionaBase(int boton);
    // The mode page that `segunda` names shown, the other hidden.
    void MuestraPaginaModos(bool segunda);

    // --- the window's OK and Cancel in the selector states; false when the
    // state is none of the three ---
    bool AceptaEstadoSelector();
    bool CancelaEstadoSelector();
    bool DefineModoUsuario();
    bool DefineBandaUsuario();
    void TerminaCambioBase();

    // --- what the window's other routines do to the panel ---
    // A QSO box got the focus: lists hidden, ListasAbiertas cleared.
    void CajaQsoEnfocada();
    // Esc on the window while a pick list shows: the list closes (the focus
    // back in its box when it was in the list) and nothing else; false when
    // no list shows.
    bool CierraListaAbierta();
    void OcultaListas(int desde = 0, int hasta = 10);
    // The via and satellite captions of the two editor buttons.
    void PonTituloVia();
    void PonTituloSatelite(bool conNombre);
    // After a QSO is stored or opened: the satellite of its record (box 35),
    // none for a QSO not via satellite.
    void PonTituloSateliteQso();
    // The satellite copy: boxes 35, 9, 36, 10 and 37 from the satellite boxes.
    void CopiaSateliteEnQso();
    // Logbook: base buttons 8 and 9 follow the window's button lock.
    void HabilitaBasesPortables(bool habilitadas);

    QString TituloBanda(int boton) const override;
    QString TituloModo(int boton) const;
    QString TextoSatelite(int caja) const override;
    void PonTextoSatelite(int caja, const QString& texto) override;
    void AnadeTransverter(const QString& banda) override { anfitrion_.AnadeTransverter(banda); }
    void SeleccionaTransverter(int de, int a) override { anfitrion_.SeleccionaTransverter(de, a); }

    bool ListasAbiertas() const { return listasAbiertas_; }
    bool ReferenciaRecibida() const { return referenciaRecibida_; }

    // --- the handlers, as the controls raise them ---
    void BandaClick(int boton);
    void ModoClick(int boton);
    void BaseClick(int boton);
    void BandaDobleClick(int boton);
    void ModoDobleClick(int boton);
    void MasModosClick(int indice);
    void VerBandasModosClick(int boton);
    void ListaBandasModosClick(int lista, int fila);
    void GestionSATClick();
    void GestionViaClick();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CreaPanel(QWidget* padre);
    void CreaListas(QWidget* padre);
    bool EsRuedas() const { return variante_ == VarianteSelectores::Ruedas; }
    void Enfoca(AnfitrionSelectores::Destino destino);
    void EnfocaCaja(int caja);
    QString Caja(int caja) const;
    void PonCaja(int caja, const QString& texto);
    bool RstUsuario(int modoUsuario) const;
    void FocoTrasBandaModoRuedas();
    void FocoSeleccionLibro(bool esBanda);
    void EligeDiplomaLista(int lista, const QString& texto, bool referencia);
    void EligeCodigoQsl(int lista, int fila, const QString& texto, int caja);
    void EligeVia(const QString& texto);
    void EligeSatelite(int fila);
    int CajaDeLista(int lista) const;
    void SateliteEnter();
    bool GuardaFilaBanda(const QString& campo, const QVariant& valor, const QString& campoDos = {},
                         const QVariant& valorDos = {});

    VarianteSelectores variante_;
    AnfitrionSelectores& anfitrion_;
    EstadoQso& estado_;
    bool listasAbiertas_ = false;
    bool referenciaRecibida_ = false;
    int botonDefinido_ = -1;  // the user mode or band button being defined
};

// Captions and texts of the panel.
QString TituloGestionVia(const QString& via);                      // "Gestión VÍA QSO (SAT)"
QString TituloGestionSatelite(const QString& nombre = QString());  // "Gestión Satélites AO-7"

// The default report of mode button `boton` captioned `titulo`: "599" for
// "CW", "RTTY" and "PACKET" and for a user mode whose report type is RST 599,
// "59" otherwise.
QString RstDeModo(int boton, const QString& titulo, bool rstUsuario599);

}  // namespace bv::qso
