#pragma once

// The contest logging window of one activated contest, one instance per
// window slot ("FLogConcurso", "FLogConcurso1" ... "FLogConcurso7"). Its
// load takes the values that activation published and its own copy of the
// contest settings; it lays out seven QSO lines with the contest's
// exchange columns, pages over the edition's QSOs and opens new lines.
// Scoring, listings and statistics are procedures of this window filled in
// their own files.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "contest/linea/ColumnaLinea.h"
#include "contest/linea/VerificaQsoConcurso.h"
#include "platform/ui/ControlArray.h"
#include "qso/entrada/FormularioEntrada.h"
#include "qso/nucleo/GrabaQso.h"
#include "qso/nucleo/RegistroQso.h"
#include "radio/voz/LlamadasFonia.h"
#include "radio/paneles/PanelEstacion.h"
#include "radio/paneles/PanelManipuladorCw.h"
#include "radio/digital/VentanaMacro.h"

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QFrame;
class QKeyEvent;
class QListWidget;
class QTextEdit;

namespace bv::db {
class Database;
class Recordset;
}  // namespace bv::db

namespace bv::estaciones {
class RegistroEstacion;
enum class FuenteDatos : int;
}  // namespace bv::estaciones

namespace bv::channel {
class ChannelServer;
}

namespace bv::radio {
class PanelBandasModosConcurso;
class ClusterConcurso;
class ConsultaConcurso;
}  // namespace bv::radio

namespace bv::concursos {

class BuscadorDuplicados;

// Twips of the design per pixel.
inline constexpr int kTwipsPorPixel = 15;
// Each slot's window sits this far right of the previous slot's.
inline constexpr int kDesplazamientoInstancia = 450;
// QSO lines of the grid (FilasListaQsos).
inline constexpr int kLineasConcurso = 7;

// What the window takes of the program when it loads.
struct ContextoLogConcurso {
    std::shared_ptr<db::Database> Libro;      // `BaseLibroAbierta`
    std::shared_ptr<db::Database> Concursos;  // `BaseConcursosAbierta`
    QString IndicativoEstacionBase;           // the own callsign in use
    float DiferenciaHoraUtc = 0.0f;           // hours added to the PC clock for UTC
    QString* SentenciaSql = nullptr;          // the last query's text, kept for error reports
    float* LongitudPropia = nullptr;          // the shared own position (arc-seconds)
    float* LatitudPropia = nullptr;
    estaciones::RegistroEstacion* Estaciones = nullptr;  // `TablaEstaciones`; null: no card
    // The files the window opens at load beside the two above (program
    // folder names); an empty countries name keeps the countries open as they are.
    QString BasePaises;
    QString BaseEstaciones = QStringLiteral("Estacion.mdb");
    // Bv40's channel server, on which every contest window serves
    // TopicConcurso; null: none.
    channel::ChannelServer* Canal = nullptr;
    // What the shared save of a new QSO writes besides the logbook; its
    // logbook is Libro when left empty.
    qso::ContextoQso Grabacion;
};

// The program completes the context that activation starts (own callsign,
// UTC difference, own position); unset in tests that give their own.
std::function<void(ContextoLogConcurso&)>& CompletaContextoLogConcurso();

class FLogConcurso : public qso::FormularioEntrada,
                     public radio::AnfitrionCat,
                     public radio::VentanaMacro,
                     public radio::AnfitrionManipuladorCw,
                     public radio::AnfitrionLlamadas {
    Q_OBJECT
public:
    // Load: copies the published values and slots 0 to 156, opens the
    // contest's row, lays out the grid, places the window and shows it.
    explicit FLogConcurso(ContextoLogConcurso contexto);
    ~FLogConcurso() override;

    // --- the contest settings ---
    // The window's copy, elements 0 to 156 (hidden boxes).
    using FormularioEntrada::TextoConcursoActivo;
    QLineEdit* TextoConcursoActivo(int i) const { return CajasConcursoActivo(i); }
    // Slot i as text ("" for a slot out of range).
    QString Slot(int i) const;
    bool SlotSi(int i) const { return Slot(i) == QLatin1String("SI"); }
    QString NombreConcurso() const override { return Slot(1); }

    // The contest's `Concursos` row (RegistroConcurso), kept open; null when
    // the contest is no longer in the database.
    db::Recordset* RegistroConcurso() const { return registroConcurso_.get(); }
    // A field of that row by name, read afresh; an invalid QVariant without the row.
    QVariant CampoConcurso(const QString& nombre) const;
    // A Yes/No field of that row; Null and a missing row read as false.
    bool OpcionConcurso(const QString& nombre) const;
    std::shared_ptr<db::Database> BaseLibroAbierta() const { return contexto_.Libro; }
    std::shared_ptr<db::Database> BaseConcursosAbierta() const { return contexto_.Concursos; }
    QString* SentenciaSqlVentana() const { return contexto_.SentenciaSql; }

    // The values of the line being entered (the record's slots; scoring
    // writes 38 to 43).
    qso::ValoresQso& ValoresCampos() const { return qso::Qso().ValoresCampos; }

    // --- window variables ---
    qint16 IndiceInstancia = 0;
    QString NombreInstancia;
    bool PuntosManuales = false;
    bool MultiplicadorManual = false;
    bool LiteralVariableActivo = false;
    bool CadaCqActivo = false;
    QString CadaBandaActivo;
    QString LocatorRecibidoActivo;
    bool PrimeraActivacion = true;
    bool VentanaMinimizada = false;
    bool FechaEsHoy = true;
    QString ViaQsoLinea = QStringLiteral("N");
    bool NumeralPorBanda = false;
    bool NumeralPorModo = false;
    QString SufijoBase;
    QString IndicativoPropioConcurso;
    bool SpotSeleccionado = false;
    bool ModoCluster = false;
    bool ConControlRecibido = false;
    bool QsoEnEntrada = false;
    int PanelLateralActual = 0;

    // The line model. The active line is LineaActual() (0..6).
    int LineaActual() const override { return lineaActual_; }
    // A save refused for a box of the record card shows the card, so that
    // the box it names takes the focus where the operator sees it.
    bool DatosQsosVisible() const override { return DatosQsos && DatosQsos->isVisible(); }
    void MuestraDatosQsos() override {
        if (DatosQsos && !DatosQsos->isVisible()) LibroClick();
    }
    void PonLineaActual(int linea) { lineaActual_ = linea; }
    // The edition's QSOs in NumeroQso order; paging moves its current row.
    std::unique_ptr<db::Recordset> QsosConcurso;
    qint32 TotalQsosConcurso = 0;
    // Ordinal (from 1) of the QSO on the active line; TotalQsosConcurso + 1
    // while a new line is open.
    qint32 PosicionUltimaLinea = 0;
    // "", "ALTA", "MODIFICAR", "BORRAR", "QrzCom1", "QrzCom2", "CAMBIOFECHA",
    // "Estadistica", "LISTAR".
    QString EstadoConcurso;
    bool NavegacionLineas = true;

    // The new line.
    qint32 NumeroQsoSiguiente = 0;
    qint32 NumeralReservado = 0;
    QString BandaLinea;
    QString ModoLinea;
    QString RstPorDefecto = QStringLiteral("59");
    QString LiteralRecibidoAnterior;
    bool IndicativoTecleado = false;
    QString IndicativoLinea;
    // The selected band and mode buttons (IndiceBandaActual, IndiceModoActual).
    int IndiceBandaActual = 0;
    int IndiceModoActual = 0;
    bool HoraLocalActiva = false;  // EnHoraLocal

    // --- controls ---
    // The grid: one array of seven boxes per column.
    ui::ControlArray<QLineEdit>& Columna(ColumnaLinea columna) { return *columnas_[int(columna)]; }
    const ui::ControlArray<QLineEdit>& Columna(ColumnaLinea columna) const { return *columnas_[int(columna)]; }
    QLineEdit* Caja(ColumnaLinea columna, int linea) const { return (*columnas_[int(columna)])(linea); }
    QLineEdit* CajaActual(ColumnaLinea columna) const { return Caja(columna, lineaActual_); }

    QLabel* Label5;   // the callsign in use
    QLabel* Label7;   // "RST" or "ZONA"
    QLabel* Label8;   // sent letters or locator
    QLabel* Label14;  // received letters or locator
    ui::ControlArray<QLabel> Label9{QStringLiteral("Label9")};  // 6, 8: "Num."; 10: "Control Recibido"
    QLabel* Label11;                                          // the hint under the lines
    QLineEdit* NumQsos;
    QLineEdit* FechaActual;
    QLabel* LTotalMul;
    QLabel* LTotalPuntos;

    // Band, mode and own-situation buttons.
    QGroupBox* FrameBanda;
    QGroupBox* FrameModo;
    QGroupBox* FrameModoDos;
    QGroupBox* FrameBase;
    QGroupBox* FrameQsoVia;
    ui::ControlArray<QRadioButton> Option3D1{QStringLiteral("Option3D1")};
    ui::ControlArray<QRadioButton> Option3D2{QStringLiteral("Option3D2")};
    ui::ControlArray<QRadioButton> Option3D3{QStringLiteral("Option3D3")};
    QLineEdit* TextBase;
    ui::ControlArray<QLineEdit> Satelite{QStringLiteral("Satelite")};
    ui::ControlArray<QListWidget> ListaBandasModos{QStringLiteral("ListaBandasModos")};

    // Commands (FrameMenu(0)).
    QPushButton* ModificarReg;
    QPushButton* BorrarReg;
    QPushButton* Libro;
    QPushButton* ActMult;
    QPushButton* Listar;
    QPushButton* ListarHoja;
    QPushButton* Qsl;
    QCheckBox* QslQso;
    QCheckBox* QslTodos;
    QPushButton* Volver;
    QPushButton* Cancelar;
    QPushButton* Estadisticas;
    QPushButton* Mapas;
    QFrame* TipoViaEnvioQSL;
    QGroupBox* TipoDeHoja;
    QFrame* ProcesoMult;
    ui::ControlArray<QRadioButton> Formato{QStringLiteral("Formato")};

    // Side panels and their buttons: 1 QSL, 2 list format, 3 voice calls,
    // 4 CW keyer; the digital panel has no number.
    QPushButton* ImprimirQsl;
    QPushButton* FormatoLog;
    QPushButton* LLamadasFonia;
    QPushButton* ManipuladorCw;
    QFrame* PanelImprimirQSL;
    QFrame* PanelFormatoLog;
    QFrame* PanelLLamadasFonia;  // the voice-call panel goes here
    QFrame* PanelManipuladorCw;  // the CW keyer panel goes here
    QFrame* PanelDigital;        // the digital-mode panel goes here
    QFrame* PanelRepeticion;     // the earlier-QSO panel
    QListWidget* ListaRepeticion = nullptr;  // every earlier QSO with the station
    QLineEdit *FechaQsoRep = nullptr, *HoraQsoRep = nullptr, *BandaRep = nullptr, *ModoRep = nullptr,
              *IndicativoRep = nullptr, *RsRecibidoRep = nullptr, *NumeralRecibidoRep = nullptr,
              *QraLocatorRecibidoRep = nullptr, *LiteralRecibidoRep = nullptr, *RsEnviadoRep = nullptr,
              *NumeralEnviadoRep = nullptr, *QraLocatorEnviadoRep = nullptr, *LiteralEnviadoRep = nullptr;
    QListWidget* ListaCluster;
    QListWidget* ListaEstadisticas;  // the statistics list (its headers: PreparaListaEstadisticas)

    // Switches the sound-card modem off when the window goes while it is
    // open; the digital-mode panel sets it.
    std::function<void()> ApagaModemDigital;

    // The station panel (CAT, rotor, cluster and transverter, modem).
    radio::PanelEstacion* PanelRadio = nullptr;
    // The CW keyer in PanelManipuladorCw and the port it keys.
    radio::PanelManipuladorCw* Manipulador = nullptr;
    // The voice calls in PanelLLamadasFonia.
    radio::PanelLlamadasFonia* LlamadasVoz = nullptr;
    serial::SerialPort* ComMorse_ = nullptr;
    // 0: the command area; 1 to 4: the station panel's frames.
    QFrame* FrameMenu(int i) const;

    // --- procedures of the window ---
    // Layout and locks.
    void DisponeColumnasConcurso();
    void AjustaLongitudCamposConcurso();
    void BloqueaCamposLinea(int bloqueo);
    bool HabilitaBandasModosConcurso();
    // Drag mode of a line box (1 locked, 0 editing).
    static int ArrastreCaja(const QLineEdit* caja);
    static void PonArrastre(QLineEdit* caja, int modo);
    // The longest text a line box takes from the keyboard (0: no limit); a
    // text the program puts there is never cut.
    static int LongitudMaximaLinea(const QLineEdit* caja);
    static void PonLongitudMaximaLinea(QLineEdit* caja, int longitud);
    // Whether the contest shows a column on lines 1 to 6.
    bool ColumnaVisible(ColumnaLinea columna) const;

    // Focus and button states.
    void ColocaFoco() override;
    void ColocaFocoIndicativoConcurso();
    void HabilitaBotonesConcurso() override;
    void DeshabilitaBotonesConcurso() override;
    void ActivaTodo();
    void DesactivaTodo();
    void HabilitaPanelesLaterales(bool habilitados);
    void MuestraPanelLateral(bool visible);
    void MuestraFrameMenuActivo(bool visible);
    void MuestraPanelDigital();
    void PanelLateralClick(int numero);
    // A locked line box dropped on the list-format panel shows that panel
    // alone; the panel chosen and the buttons' colours stay.
    void SueltaEnPanelFormatoLog();

    // Lines and paging.
    void CargaLineasQsoConcurso();
    void RellenaLineasQso();
    void RetrocedeLineasQso();
    void RecorreLineasQso();
    void VaciaLineaQso(int linea);
    void ColoreaFechaLinea(bool activa, int linea);
    void PintaFechaMarcada();
    void ColoreaIndicativoLinea(int color);
    void ActualizaContadorQsos();
    QString ObtieneLocatorConcurso();
    void NavegaLineasQso(qint16& tecla);
    // The 30-second clock of a new line.
    void Timer2Tick();

    // The new line.
    void PreparaLineaNuevoQso();

    // The line's header boxes, the current date and the satellite boxes
    // (FLogConcursoCabecera.cpp). The keyboard map acts only while
    // VistaPreviaTeclas is set (off while FechaActual is edited).
    bool VistaPreviaTeclas = true;
    void FechaActualGotFocus();
    void FechaActualKeyPress(qint16& tecla);
    void FechaActualLostFocus();
    void CabeceraGotFocus(ColumnaLinea columna, int linea);
    void CabeceraKeyPress(ColumnaLinea columna, int linea, qint16& tecla);
    void CabeceraLostFocus(ColumnaLinea columna, int linea);
    void SateliteClick(int k);
    void SateliteKeyPress(int k, qint16& tecla);
    void SateliteLostFocus(int k);

    // Callsign entry (FLogConcursoIndicativo.cpp). The station look-ups end
    // with IndicativoKeyPress(LineaActual(), 13).
    void IndicativoGotFocus(int linea);
    void IndicativoKeyPress(int linea, qint16& tecla);
    void IndicativoLostFocus(int linea);

    // Duplicate check and the earlier-QSO panel (FLogConcursoDuplicado.cpp).
    qint32 CompruebaDuplicadoConcurso(QLineEdit* indicativo);
    void MuestraQsosRepetidos(qint32 mostrar, qint32 volver);
    void CierraPanelRepeticion();
    void ListaRepeticionClick();
    void DuplicadoGotFocus(int linea);
    void DuplicadoKeyPress(int linea, qint16& tecla);
    void DuplicadoLostFocus(int linea);
    // The NumeroQso of the record QsosConcurso stands at, 0 without one.
    qint32 NumeroQsoActualConcurso() const;
    // The finder of the earlier-QSO check, once a check made it (tests).
    const BuscadorDuplicados* BuscadorDuplicadosVentana() const { return buscadorDuplicados_.get(); }
    qint32 ObtieneNumeralPorBanda(const QString& banda);
    qint32 ObtieneNumeralPorModo(const QString& modo);

    // Scoring, listings and statistics (their own files).
    void GestionarMult();
    void GestionarPuntos();
    // Before either step: a line newly marked "D" keeps its points and
    // multiplier aside (the duplicate scores 0); a line whose mark was taken
    // away gets them back, so that it is scored and saved as any other.
    void RecuerdaPuntosDuplicado();
    void CalculaTotalesConcurso();
    // The same after the window saved a new QSO: the saved QSO added to the
    // totals when nothing else changed the edition since they were read.
    void CalculaTotalesTrasGrabar();
    // Checks and save of the active line (FLogConcursoValida.cpp, FLogConcursoGraba.cpp).
    bool VerificaDatosQsoConcurso();
    bool VerificaBandaSeleccionada(int linea);
    void AceptarClick();
    void GrabaQsoConcurso();
    // Record box 37 of the last QSO saved not via satellite.
    QString SalidaSatConservada;
    void CargaPrefijosUnionEuropea();
    // The European Union prefixes of the named-contest rules, filled at Load.
    std::array<QString, 51> PrefijosUnionEuropea;
    // F9, the progress panel and the rescoring of the edition
    // (FLogConcursoRecalculo.cpp).
    void ConstruyeRecalculo();
    void ActMultClick();
    void ListarClick();
    // The listing panel, the progress frame and F8 (FLogConcursoListar.cpp).
    void ConstruyeListados();
    void ListarHojaClick();
    // The Aceptar of the listing options or of the ADIF notes while that
    // panel is shown and waits for it; null otherwise.
    QPushButton* AceptarPanelSalida() const;
    // The statistics mode (EstadisticasConcurso.cpp).
    struct LineaEstadisticas {
        QString Banda, Modo, Contactos, Multiplicadores, Puntos, Siglas, Paises, Distritos;
    };
    void ConstruyeEstadisticas();
    void EstadisticasClick();
    void PreparaListaEstadisticas();
    void CalculaEstadisticasConcurso();
    static void DescomponeLineaEstadisticas(const QString& linea, LineaEstadisticas& fila);
    QFrame* PanelEstadisticas = nullptr;
    ui::ControlArray<QLabel> Label42{QStringLiteral("Label42")};

    // Modify, delete and cancel (FLogConcursoModifica.cpp).
    void ModificarRegClick();
    void ModificaQsoConcurso();
    void BorrarRegClick();
    void BorraQsoConcurso();
    void CancelarClick();
    // The save services over the window's logbook, for a new, changed or deleted QSO.
    qso::ContextoQso& ContextoGrabacion();
    // Keeps the downlink band, or the satellite data of a satellite QSO, for the next QSO.
    void ConservaSatelite();
    // The last satellite used, in the boxes and the satellite list.
    void RestauraSatelites();
    // The transverter combos of the station panel, from the band captions.
    void CargaTransverters();
    // The QSO lines in place of the record card, when the card is shown.
    void MuestraLineasQso();
    // The keyboard map (FLogConcursoTeclas.cpp): the window's key preview;
    // true when the key was swallowed.
    bool TeclaVentana(QWidget* destino, QKeyEvent* tecla);
    bool CwEnviando() const;
    bool CqFoniaEnCurso() const;
    bool MacroDigitalEnCurso() const;
    // The record card, QSL output and marking, QRP, maps and leaving
    // (FLogConcursoFicha.cpp).
    void LibroClick();
    void QslClick();
    void CargaListaViaEnvioQsl();
    void MarcaViaQslTodos();
    void ListaViaEnvioQslClick(int elemento);
    void AyudaViaQslClick();
    void SSCheck1Click();
    void MapasClick();
    void VolverClick();
    QListWidget* ListaViaEnvioQsl = nullptr;
    QLineEdit* ViaEnvioQsl = nullptr;
    QPushButton* VerTipoQSL = nullptr;
    QPushButton* AyudaViaQsl = nullptr;
    QCheckBox* SSCheck1 = nullptr;

    // Award activities (DiplomasConcurso.h): the references still to receive
    // under their caption Label38(17), and the activity's reference list.
    QComboBox* VariedadesNoContactadas = nullptr;
    ui::ControlArray<QLabel> Label38{QStringLiteral("Label38")};
    QStringList VariedadesMelocoton;
    QStringList ActividadesDiplomaHf;
    QStringList LetrasDiplomaVhf;
    void VariedadesNoContactadasClick();
    // Province plates (PlacasProvincias.h): codes and names, parallel, hidden.
    QListWidget* ListaMatricula = nullptr;
    QListWidget* ListaProvMatricula = nullptr;

    // --- AnfitrionCat ---
    radio::TipoVentanaCat TipoVentana() const override { return radio::TipoVentanaCat::Concurso; }
    QString NombreFormulario() const override { return FormularioEntrada::NombreFormulario(); }
    QString EstadoEntrada() const override { return EstadoConcurso; }
    QString TituloBanda(int boton) const override;
    bool BandaPulsada(int boton) const override;
    void PulsaBanda(int boton) override;
    QString TituloModo(int boton) const override;
    bool ModoPulsado(int boton) const override;
    void PulsaModo(int boton) override;
    void PonTextoCaja(int caja, const QString& texto) override { FormularioEntrada::PonTextoCaja(caja, texto); }
    QString ModoDelPlan(const QString& frecuencia, const QString& modo) override;
    bool EnHoraLocal() const override { return HoraLocalActiva; }
    void GuardaHoraLocal(bool enHoraLocal) override { HoraLocalActiva = enHoraLocal; }
    void AntesDePanel() override;

    void DetenerMorse() override;
    bool ConfiguraDigital() override;
    radio::VentanaMacro* Macros() override { return this; }
    // A word clicked in a receive box of the modem into the active line.
    void PalabraDigital(QTextEdit& caja) override;

    // --- VentanaMacro (FLogConcursoPaneles.cpp) ---
    QString TextoCaja(int caja) const override { return FormularioEntrada::TextoCaja(caja); }
    QString TextoLineaMacro(radio::CajaLinea caja, int linea) const override;
    bool EntradaEnLineas() const override;
    QString SituacionEstacion() const override;
    QString TextoBasePortable() const override;
    QString TextoOperadorDig() const override;
    QString ValorConcursoActivo(int slot) const override { return Slot(slot); }
    QString RutaBaseLibro() const override;
    void BloqueaVentanaMacro() override;
    void PonTituloBotonDigital(int boton, const QString& titulo) override;
    void PonColorBotonDigital(int boton, int color) override;
    radio::TransmisorDigital* Transmisor() override;
    radio::VentanaCat* CatDeVentana() override { return PanelRadio; }
    void EligeTransverter(bool de, int indice) override;
    void TrasConexionDigital(bool conectada) override;

    // --- AnfitrionManipuladorCw (FLogConcursoPaneles.cpp) ---
    radio::VentanaMacro& MacrosCw() override { return *this; }
    radio::VentanaCat& CatCw() override { return *PanelRadio; }
    serial::SerialPort* ComMorse() override { return ComMorse_; }
    modem::MMVARI* ModemCw() override;
    void ConectaDigitales() override;
    void DesconectaDigitales() override;
    QString RutaBaseConcursos() const override;
    int LineaActualCw() const override { return lineaActual_; }
    bool LineaQsoAbierta() const override { return QsoEnEntrada; }
    bool MuestraCluster() const override { return ModoCluster; }
    void HabilitaFuentesCallbook(bool habilitar) override;
    void FocoIndicativo() override;
    void FocoFechaQso() override;

    // --- AnfitrionLlamadas (FLogConcursoPaneles.cpp) ---
    radio::VentanaCat& CatLlamadas() override { return *PanelRadio; }
    QString NumeroConcurso() const override { return Slot(0); }
    bool LineaAbierta() const override { return QsoEnEntrada; }
    void FocoFecha() override { FocoFechaQso(); }
    void HabilitaPanelCw(bool si) override;
    void CargaConfiguracionCwConcurso() override;
    QString BaseConcursos() const override { return RutaBaseConcursos(); }
    QString IndicativoPropio() const override { return contexto_.IndicativoEstacionBase; }

    // Pick lists 9 (propagation modes) and 10 (satellites).
    void PonElementosLista(int lista, const QStringList& elementos) override;

    // --- VentanaEntrada: the list cells are the line boxes ---
    QString TextoCelda(qso::CeldaLista celda, int fila) const override;
    void PonTextoCelda(qso::CeldaLista celda, int fila, const QString& texto) override;

    // --- station card, online look-ups, cluster mode, band and mode panel
    // (FLogConcursoEstacion.cpp) ---
    // Opens the countries and stations databases at load and the window's
    // own station record; false, after a message, when one cannot be opened.
    bool AbreBaseEstacionesConcurso();
    // The station card for the callsign of the current line (the Enter
    // handling of the line's callsign box calls it); IndicativoLinea is the
    // callsign the card was last filled for.
    void DatosDeEstacionConcurso(const QString& indicativo);
    // A band (MHz text) with a band button that the active contest allows.
    bool EsBandaPermitidaConcurso(const QString& banda);
    // The Enter handling of the current line's callsign box, run as a key
    // press on it.
    void EnterIndicativoConcurso();
    void ClusterONClick();
    void ClusterOFFClick();
    void BandaClick(int boton);  // Option3D1 Click
    void ModoClick(int boton);   // Option3D2 Click
    void MasModosClick(int indice);
    void ListaBandasModosClick(int lista);  // 9 propagation mode, 10 satellite
    // BaseLocal, HamCall, CallBook.
    void FuenteLocalClick(estaciones::FuenteDatos fuente);
    // Button captions, user-mode reports and transverter bands of the user's Banda row.
    void CargaModosUsuarioConcurso();

    QPushButton* ClusterON = nullptr;
    QPushButton* ClusterOFF = nullptr;
    QCheckBox* FijarDx = nullptr;
    QLineEdit* BvItemConcurso = nullptr;
    QLabel* EtiquetaComentarioSpot = nullptr;  // Label38(25)
    QLineEdit* ComentarioSpot = nullptr;
    QLabel* InfFrecuencia = nullptr;
    QLineEdit* FrecuenciaActual = nullptr;
    ui::ControlArray<QPushButton> MasModos{QStringLiteral("MasModos")};
    radio::PanelBandasModosConcurso* PanelBandasModos = nullptr;
    radio::ClusterConcurso* Cluster = nullptr;
    radio::ConsultaConcurso* Consulta = nullptr;

protected:
    bool event(QEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void ConstruyeVentana();
    void ConstruyeLineas();
    void ConstruyeBotonesSeleccion();
    void ConstruyeMenu();
    // The keyer, voice-call and digital panels into their frames.
    void ConstruyePanelesLaterales();
    // The QSL-way frame, the QRP mark and the commands' handlers.
    void ConstruyeFicha();
    void ColocaLugares();
    void OcultaComentarioSpot();
    QWidget* filaSelectores_ = nullptr;
    bool LimpiaQsosAlSalir();
    // The award combo into the header row, the plate lists hidden.
    void ConstruyeDiplomas(QHBoxLayout& cabecera);
    // Every key of the window reaches the keyer first.
    bool TeclaPanelesLaterales(QObject* objeto, QEvent* evento);
    // The application filter that hands them over; it goes first when the
    // window is destroyed, before any member it calls.
    QObject* filtroTeclas_ = nullptr;
    void AbreRegistroConcurso();
    void LeeControlLibro();
    void Activate();
    void PrimeraActivacionConcurso();
    void ObtieneSufijoBase();
    void MuestraLineaDesdeConsulta(int linea);
    void MuestraQsoActivo();
    void MuestraMarcosSeleccion();
    void TeclaArriba();
    void TeclaAbajo();
    bool TeclaLinea(QLineEdit* caja, QKeyEvent* tecla);
    // The header, callsign and duplicate boxes' own events; true when the
    // key was taken.
    void ConstruyeEntradaLinea();
    bool TeclaEntradaLinea(QLineEdit* caja, QKeyEvent* tecla);
    void FocoEntradaLinea(QLineEdit* caja, QEvent* evento);
    bool EventoCabecera(QObject* objeto, QEvent* evento);
    void EnterIndicativo(int linea);
    // Entering, Enter in and leaving an exchange box (FLogConcursoIntercambio.cpp);
    // true when the event is used up.
    bool EventoIntercambio(QLineEdit* caja, QEvent* evento);
    bool EsMarcoDeFoco(const QObject* objeto) const;
    // A locked line box is dragged (its drag mode is the lock); the list-format
    // panel takes it. True when the event is used up.
    bool EventoArrastre(QLineEdit* caja, QEvent* evento);
    bool EventoPanelFormatoLog(QEvent* evento);
    QLineEdit* cajaArrastrada_ = nullptr;
    QPoint inicioArrastre_;
    bool ComprobacionIndicativoPropio();
    QString Rellena(qint64 numero, int digitos) const;
    qint32 UltimoNumeral(const QString& columna, const QString& valor);
    bool Reserva(qint64 numeral);
    bool RstUsuario(int modoUsuario) const;
    // The line into the QSO record boxes.
    void CopiaLineaARegistroQso(int linea);
    // The QSO record boxes into the line, and slots 1 and 2 from boxes 16, 17.
    void CopiaRegistroQsoALinea(int linea);
    LineaValidacion LineaParaValidar(int linea);
    void ConectaAceptar();
    qint32 UltimoQsoLibro() const;
    void ReabreQsosConcurso();
    void PonCaja(ColumnaLinea columna, int linea, const QString& texto);
    void Unload();
    QString Reloj(bool utc, const QString& formato) const;

    // FLogConcursoEstacion.cpp.
    class AnfitrionPanel;
    class AnfitrionConsulta;
    void ConstruyePanelesEstacion();
    void QuitaPanelesEstacion();
    std::shared_ptr<AnfitrionPanel> anfitrionPanel_;
    std::shared_ptr<AnfitrionConsulta> anfitrionConsulta_;
    std::shared_ptr<radio::PanelBandasModosConcurso> panelBandasModos_;
    std::shared_ptr<radio::ClusterConcurso> cluster_;
    // While FrecuenciaActual shows a spot's frequency: what it showed before
    // (the operator's), given back when the next line opens.
    std::optional<QString> frecuenciaDeSpot_;
    void DevuelveFrecuenciaOperador();
    // The window's own station record: a card saved writes its own station.
    std::unique_ptr<estaciones::RegistroEstacion> registroEstacion_;

    ContextoLogConcurso contexto_;
    // The earlier-QSO search, prepared once (FLogConcursoDuplicado.cpp).
    std::unique_ptr<BuscadorDuplicados> buscadorDuplicados_;
    std::unique_ptr<db::Recordset> registroConcurso_;
    std::array<ui::ControlArray<QLineEdit>*, kColumnasLinea> columnas_{};
    QFrame* FrameMenu0_ = nullptr;
    int lineaActual_ = 0;
    struct AntesDeDuplicado {
        QString puntosRecibidos, puntosEnviados, multiplicador;
        QString qso;  // the line's callsign when they were kept
        bool guardado = false;
    };
    std::array<AntesDeDuplicado, kLineasConcurso> antesDeDuplicado_{};
    bool descargada_ = false;
    // Another window of the program (not one of this window's own modal
    // boxes) has had the keyboard since this one was last active: back from
    // it, the focus goes where the state wants it. Back from its own boxes,
    // or from no window or another program's, it stays where it was (the box
    // a refused line's check chose).
    bool otraVentana_ = false;
    bool EsOtraVentana(const QWidget* ventana) const;
    int fechaMarcada_ = -1;  // the line whose date was last painted as the active one
    QMetaObject::Connection cambioFoco_;
};

}  // namespace bv::concursos
