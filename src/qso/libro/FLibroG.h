#pragma once

// The logbook window FLibroG ("Libro de Ridedir"): browses the answer of a
// query by example eight QSOs at a time, adds, modifies and deletes QSOs
// through the save services and re-reads the answer in another order. Every
// command is a value of EstadoEntrada (Qso()); ZonaEntrada says where the
// keys go ("QSO" the entry boxes, "CONTACTOS" the list). The shell opens the
// databases and the shared `Control` and `Banda` rows and hands them over in
// ContextoLibro.

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "qso/libro/ConsultaQso.h"
#include "qso/entrada/FormularioEntrada.h"
#include "qso/entrada/MapasEntrada.h"
#include "qso/nucleo/GrabaQso.h"
#include "qso/libro/ListadoLibro.h"
#include "qso/selectores/Selectores.h"
#include "qso/estadistica/PanelEstadistica.h"
#include "radio/paneles/PanelEstacion.h"
#include "radio/digital/VentanaMacro.h"

class QCheckBox;
class QProgressBar;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;

class QTextEdit;
namespace bv::channel {
class ChannelServer;
}
namespace bv::qso {
class ClusterQso;
}
namespace bv::estaciones {
class ConsultaInternet;
}

namespace bv::qso {

struct ContextoLibro {
    ContextoQso Grabacion;  // the save services' databases and own station
    estaciones::RegistroEstacion* Estaciones = nullptr;  // `TablaEstaciones`
    db::Recordset* TablaBandas = nullptr;                // the `Banda` row in edit mode
    db::Recordset* TablaControl = nullptr;               // the `Control` row (PuertoRotor)
    QString BasePaises, BaseDiplomas, NombreLibroPrincipal, LocatorEstacionBase;
    bool EnHoraLocal = false;
    float DiferenciaHoraUtc = 0.0f;  // hours added to the PC clock for UTC
    float* LongitudPropia = nullptr;
    float* LatitudPropia = nullptr;
    float LongitudEstacionBase = 700000.0f;
    float LatitudEstacionBase = 700000.0f;
    estaciones::ConsultaCallbook HamCall, CallBook;
    std::function<bool(const QString&)> EsSocioAsociacion;
    // The base station in the header of the ADIF file; its operator also
    // signs the listing.
    EstacionBaseAdif EstacionAdif;
    // Run once when the window goes: the shared recordsets and databases closed.
    std::function<void()> AlCerrar;
    // Stores the time buttons' choice (HoraLocal of the logbook's Control).
    std::function<void(bool)> GuardaHoraLocal;
    // Bv40's channel server, on which the window serves its topic BvTopic; null: none.
    channel::ChannelServer* Canal = nullptr;
    // The general maps; without them the Mapas button says they are not available.
    AbreMapasEntrada AbreMapas;
};

class FLibroG : public FormularioEntrada,
                public AnfitrionSelectores,
                public radio::AnfitrionCat,
                public radio::VentanaMacro {
    Q_OBJECT
public:
    static constexpr int kFilas = 8;

    explicit FLibroG(ContextoLibro contexto, QWidget* parent = nullptr);
    ~FLibroG() override;

    SelectoresQso* Sel = nullptr;
    QPushButton* AltaReg;
    QPushButton* ConsultaReg;
    QPushButton* ModificarReg;
    QPushButton* BorrarReg;
    QPushButton* Qsl;
    QPushButton* RecibirQsl;
    QPushButton* Amplia;
    QPushButton* Listar;
    QPushButton* Ordenar;
    QPushButton* Estadistica;
    QPushButton* ModosDigitales;
    QPushButton* Direccion;
    QPushButton* Mapas;
    QPushButton* FinClientes;
    QPushButton* Cancelar;
    QPushButton* ClusterON;
    // The DX-cluster mode (FLibroGCluster.cpp): its panel, lists and receive item.
    QPushButton* ClusterOFF = nullptr;
    QFrame* PanelCluster = nullptr;
    QListWidget* ListaCluster = nullptr;
    QListWidget* ListaAnuncios = nullptr;
    QLineEdit* BvItem = nullptr;
    std::unique_ptr<ClusterQso> Cluster;
    class InterruptoresSpots* Spots = nullptr;  // VozON / VozOff, NotaSi / NotaNo
    void ClusterONClick();
    void AnadeListaCluster(const QString& linea) override;
    void AnadeListaAnuncios(const QString& linea) override;
    // The online look-ups of QrzCom and DatosBrivante (its sockets TcpClienteDos, TcpCliente).
    estaciones::ConsultaInternet* Consulta = nullptr;
    QPushButton* Continuar;
    // The listing panel, in place of the station card while a listing is asked for.
    QGroupBox* FrameProceso = nullptr;
    QLineEdit* UltimaPagina = nullptr;
    QLineEdit* NumeroPaginas = nullptr;
    QLabel* LabelPaginas = nullptr;
    QProgressBar* PanelListados = nullptr;
    QCheckBox* FormatoOficial = nullptr;
    QCheckBox* FormatoAdif = nullptr;
    QComboBox* ComboOrdenar;
    QGroupBox* PanelOrdenar;
    QLabel* NumEstaciones;
    QLabel* Label5;
    // The QSL print selections, in place of the station panel (FLibroGQsl.cpp).
    QGroupBox* SelTipoQsl = nullptr;
    QListWidget* List1 = nullptr;

    bool NavegacionActiva() const { return navegacion_; }
    bool FechaHoy() const { return fechaHoy_; }
    // The answer listed now (null before the first query).
    db::Recordset* ConsultaQsos() const { return consulta_.get(); }
    // Raised by Cancel while a listing or export runs; seen at its next line.
    bool ListadoInterrumpido() const { return listadoInterrumpido_; }
    // The preview of the last printed listing, while it is open.
    QWidget* VistaListado() const { return vistaListado_; }

    // The station panel: CAT operating panel, rotor, time buttons.
    radio::PanelEstacion* PanelRadio = nullptr;
    // The worked/confirmed grids of the station and its country.
    PanelEstadistica* Estadisticas = nullptr;
    CuentaQsosPais cuentasPais_;  // the countries' QSO counts the grids' titles read
    void MuestraEstadistica(const QString& indicativo) override;
    // The statistics panel, or the digital panel in its place.
    void EstadisticaClick();
    void ModosDigitalesClick();
    void TrasConexionDigital(bool conectada) override;
    // A frame or panel whose click puts the focus back where the state wants it.
    bool EsMarcoDeFoco(const QObject* objeto) const;
    void PonCabecerasEstadistica(const std::array<QString, kBotonesBanda>& cabeceras) override;
    radio::PanelCat& Panel() { return PanelRadio->Panel(); }

    // AnfitrionCat
    radio::TipoVentanaCat TipoVentana() const override { return radio::TipoVentanaCat::Libro; }
    QString NombreFormulario() const override { return FormularioEntrada::NombreFormulario(); }
    QString EstadoEntrada() const override;
    int LineaActual() const override;
    bool BandaPulsada(int boton) const override;
    void PulsaBanda(int boton) override;
    bool ModoPulsado(int boton) const override;
    void PulsaModo(int boton) override;
    void PonTextoCaja(int caja, const QString& texto) override { FormularioEntrada::PonTextoCaja(caja, texto); }
    QString ModoDelPlan(const QString& frecuencia, const QString& modo) override;
    bool PasoBotonHora(int boton) override;
    bool EnHoraLocal() const override { return libro_.EnHoraLocal; }
    void GuardaHoraLocal(bool enHoraLocal) override;
    void AntesDePanel() override { LeeMemoriasDigitales(); }
    void LeeMemoriasDigitales() override;
    void EligeTransverter(bool de, int indice) override;
    QString RumboEstacion() const override;
    void AnadeTransverter(const QString& banda) override;
    void SeleccionaTransverter(int de, int a) override;
    QString FrecuenciaCat() override;

    // VentanaMacro (FLibroGDigital.cpp). The digital panel's transmit side is
    // given by the panel; until then the window has none.
    void PonTransmisorDigital(radio::TransmisorDigital* transmisor) { transmisor_ = transmisor; }
    QString TextoCaja(int caja) const override { return FormularioEntrada::TextoCaja(caja); }
    QString TextoLineaMacro(radio::CajaLinea, int) const override { return {}; }
    bool EntradaEnLineas() const override { return false; }
    QString SituacionEstacion() const override;
    QString TextoBasePortable() const override;
    QString TextoOperadorDig() const override;
    QString ValorConcursoActivo(int) const override { return {}; }
    QString RutaBaseLibro() const override;
    void BloqueaVentanaMacro() override;
    void PonTituloBotonDigital(int boton, const QString& titulo) override;
    void PonColorBotonDigital(int boton, int color) override;
    radio::TransmisorDigital* Transmisor() override { return transmisor_; }
    radio::VentanaCat* CatDeVentana() override { return PanelRadio; }
    radio::VentanaMacro* Macros() override { return this; }

    // Operations the station panels and the selectors call.
    void ColocaFoco() override;
    // A word of the modem's received text (`caja`: RxDigital here or of a channel window) into the QSO.
    void PalabraDigital(QTextEdit& caja) override;
    void RxDigitalFLibroG(QTextEdit& caja);
    void DeshabilitaBotones() override;
    void HabilitaBotones() override;
    void LimpiaDatosQso();

    // VentanaQso
    QString TituloBanda(int boton) const override;
    QString TituloModo(int boton) const override;
    void PonElementosLista(int lista, const QStringList& elementos) override;

    // AnfitrionSelectores
    VentanaQso& Ventana() override { return *this; }
    void PonCursorCaja(int caja, int posicion) override;
    db::Recordset* TablaBandas() override { return libro_.TablaBandas; }
    std::shared_ptr<db::Database> BaseLibro() override { return libro_.Grabacion.Libro; }
    QString NombreBaseLibro() const override { return libro_.Grabacion.Entorno.BaseLibro; }
    void Enfoca(Destino destino) override;
    void HabilitaFinClientes(bool habilitado) override;
    void HabilitaAceptarCancelar(bool habilitado) override;
    void PonNavegacionActiva(bool activa) override { navegacion_ = activa; }
    void VaciaFrecuenciaSugerida() override { frecuenciaSugerida_.clear(); }
    bool VentanaAbriendose() const override { return primeraActivacion_; }

    // The clock of a new QSO (Timer2).
    void TicReloj();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void AlEntrarEnCajaQso(int caja) override;
    void TrasSalirDeCajaQso(int caja);
    void changeEvent(QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void Carga();
    void PreparaCluster();
    // The card's BaseLocal, HamCall and CallBook buttons (FLibroGFicha.cpp).
    void PreparaFuentesLocales();
    void FuenteLocalClick(estaciones::FuenteDatos fuente);
    // The card's QrzCom and DatosBrivante buttons (FLibroGConsulta.cpp).
    class AdaptadorConsulta;
    void PreparaConsultaInternet();
    void IniciaConsultaInternet(bool qrz);
    bool EnConsultaInternet() const;
    void CancelaConsultaInternet();
    void RestauraTrasConsulta();
    std::shared_ptr<AdaptadorConsulta> adaptador_;
    void QuitaCluster();
    void AceptarCluster();
    void CancelarCluster();
    void PrimeraActivacion();
    bool FinalizaMacroDigital(bool fin);
    bool TeclaVentana(QKeyEvent* tecla);
    QString TituloConAyuda(const QString& texto) const;
    void MuestraPaginaModos();
    void MuestraSelectores(bool visibles);
    void ColocaLugares();
    void MuestraNumeroRespuestas();
    QDateTime Reloj() const;

    // The listing and the ADIF export of the answer.
    void CreaFrameProceso();
    void ListarClick();
    void MapasClick();
    void LeePaginaListado();
    void ListaLibroRidedir();
    void VuelveDelListado();
    void MarcaFormato(QCheckBox* pulsada);

    void AntesDeAceptarOCancelar();
    void AceptarClick();
    void CancelarClick();
    void AltaRegClick();
    ContextoQso& PreparaGrabacion();
    void GrabaQsoLibro();
    void ConsultaRegClick();
    void ConsultaLibro();
    bool AbreConsulta(const QString& orden);
    void OrdenarClick();
    void ContinuarClick();
    void ModificarRegClick();
    void ModificaQsoLibro();
    void BorrarRegClick();
    void BorraQsoLibroVentana();
    void AmpliaClick();
    void FinClientesClick();

    // QSL sent and received (FLibroGQsl.cpp).
    void CreaSeleccionQsl();
    void CargaListaSeleccionQsl();
    void QslClick();
    void SeleccionaQslImprimir();
    void CancelaEnvioQsl();
    void RecibirQslClick();

    ContextoLibro libro_;
    radio::TransmisorDigital* transmisor_ = nullptr;
    std::unique_ptr<db::Recordset> consulta_;
    comun::ConsultaFiltro sentencia_;  // the last answer's statement without its order
    QFrame* FrameMenu0_ = nullptr;     // the command row
    QWidget* selectores_ = nullptr;    // the band, mode and base frames
    QString lineaAyuda_;
    QString frecuenciaSugerida_;
    QString bandaBajadaActual_;
    bool navegacion_ = false;
    bool fechaHoy_ = true;
    bool primeraActivacion_ = true;
    bool ocupado_ = false;  // OK or Cancel running: a second press does nothing
    bool cerrado_ = false;
    bool listadoInterrumpido_ = false;
    std::optional<bool> panelClusterGuardado_;  // the spot list's follow mode while the maps are open
    QPointer<QWidget> vistaListado_;
};

}  // namespace bv::qso
