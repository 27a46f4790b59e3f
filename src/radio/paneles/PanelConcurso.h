#pragma once

// The contest logging window's own panels: the band and mode buttons with
// the user's captions and reports (which of them the active contest allows,
// what a press writes into the current line), and its DX-cluster mode, in
// which every received line goes into ListaCluster at once and a clicked
// spot, on an allowed band, fills the active line. The window gives its
// controls and state through AnfitrionConcurso.

#include <QString>
#include <array>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QAbstractButton;

namespace bv::db {
class Recordset;
}

namespace bv::radio {

class VentanaCat;

inline constexpr int kBotonesBandaConcurso = 20;  // Option3D1(0..19)
inline constexpr int kBotonesModoConcurso = 33;   // Option3D2(0..32)
inline constexpr int kPrimerModoDos = 18;         // the second mode panel holds 18..32

// The boxes of the active line that these panels read or write.
enum class CajaLineaConcurso { Indicativo, Banda, Modo, RsEnviado, RsRecibido, NumeralEnviado, FechaQso };

class AnfitrionConcurso {
public:
    virtual ~AnfitrionConcurso();

    // EstadoEntradaConcurso and the shared ZonaEntrada.
    virtual QString EstadoConcurso() const = 0;
    virtual QString ZonaEntradaConcurso() const = 0;
    // Slot i of TextoConcursoActivo (0..156).
    virtual QString ValorConcurso(int slot) const = 0;
    virtual void PonValorConcurso(int slot, const QString& valor) = 0;
    virtual QAbstractButton* BotonBanda(int boton) const = 0;  // Option3D1
    virtual QAbstractButton* BotonModo(int boton) const = 0;   // Option3D2
    // IndiceBandaActual, IndiceModoActual: shared by the QSO windows.
    virtual int& IndiceBanda() = 0;
    virtual int& IndiceModo() = 0;
    virtual QString TextoLinea(CajaLineaConcurso caja) const = 0;
    virtual void PonTextoLinea(CajaLineaConcurso caja, const QString& texto) = 0;
    virtual void EnfocaLinea(CajaLineaConcurso caja) = 0;
    // Text1(46) and FrecuenciaActual.
    virtual void PonFrecuenciaQso(const QString& khz) = 0;
    virtual QString FrecuenciaActual() const = 0;
    virtual void PonFrecuenciaActual(const QString& khz) = 0;
    // A spot's frequency into FrecuenciaActual: the window gives back the
    // operator's own at the next line.
    virtual void PonFrecuenciaSpot(const QString& khz) { PonFrecuenciaActual(khz); }
    virtual void EnfocaCancelar() = 0;
    virtual bool FrameListaVisible() const = 0;
    virtual void ColocaFocoConcurso() = 0;
    // The last serial sent in the edition on the band or in the mode, 0 for none.
    virtual int UltimoNumeral(bool porBanda, const QString& bandaOModo) = 0;
    // The band plan: mode and default report of a kHz frequency on a band.
    virtual void ModoPorFrecuencia(const QString& banda, const QString& khz, QString& modo, QString& reporte) = 0;
    // The spot's country and the distance shown (callsign, portable part).
    virtual void MuestraPaisSpot(const QString& indicativo, const QString& barra) = 0;
    // Down (40) to the line navigation; the number of QSOs of the log and
    // the record position of the active line (1 = first).
    virtual void NavegaAbajo() = 0;
    virtual int QsosConcurso() const = 0;
    virtual int PosicionLineaActiva() const = 0;
    // The radio display CatDisplay(6) and the window's CAT side.
    virtual QString FrecuenciaRadio() const = 0;
    virtual VentanaCat* CatConcurso() = 0;
    // The frames of the cluster mode.
    virtual void MuestraMarcosCluster(bool cluster) = 0;
    virtual void MuestraInfFrecuencia(bool visible) = 0;
    virtual void MuestraComentarioSpot(const QString& comentario) = 0;
    virtual void EnfocaDeNuevo() = 0;  // the focus handed to whatever the window's state wants
};

// The band and mode buttons of a contest window.
class PanelBandasModosConcurso {
public:
    explicit PanelBandasModosConcurso(AnfitrionConcurso& anfitrion) : a_(anfitrion) {}

    QString BandaVentanaConcurso, ModoVentanaConcurso, RstVentanaConcurso = QStringLiteral("59");
    bool NumeracionPorBanda = false;
    bool NumeracionPorModo = false;
    int IndiceBandaTransverterDe = 0, IndiceBandaTransverterA = 0;
    // RstUser1 .. RstUser25 of the user's Banda row.
    std::array<bool, 25> RstUsuario{};

    // Captions, user reports and transverter bands from the user's Banda row.
    void CargaModosUsuarioConcurso(db::Recordset& banda);
    // Enables the buttons the active contest allows (its slot table),
    // releasing the others; a current band or mode that is not allowed moves
    // to the last allowed one, which is pressed.
    void AplicaBandasModosConcurso();
    void PulsaBanda(int boton);
    void PulsaModo(int boton);

private:
    void FocoPorEstado(CajaLineaConcurso caja);
    static QString Serie(int ultimo);

    AnfitrionConcurso& a_;
};

// True when a band button captioned `banda` exists and the active contest
// allows it.
bool EsBandaPermitidaConcurso(AnfitrionConcurso& anfitrion, const QString& banda);

// The DX-cluster mode of a contest window.
class ClusterConcurso {
public:
    static constexpr int TopeLista = 32767;

    ClusterConcurso(AnfitrionConcurso& anfitrion, QListWidget& lista, QCheckBox& fijarDx);

    bool ModoClusterActivo = false;
    bool SpotSeleccionado = false;
    int IndiceSpotSeleccionado = 0;
    bool MoviendoListaCluster = false;
    QString TextoComentarioSpot;

    // A change of BvItemConcurso: a line that passes the check fills the
    // ending empty entry, a new empty entry follows.
    void Recibe(const QString& linea);
    // The click on row `fila` (-1: none).
    void ClicLista(int fila);
    // A spot into the active line, when its band is allowed.
    void AplicaSpotClusterConcurso(const QString& linea);

private:
    void SeleccionaUltimaYLimpia();

    AnfitrionConcurso& a_;
    QListWidget& lista_;
    QCheckBox& fijarDx_;
};

}  // namespace bv::radio
