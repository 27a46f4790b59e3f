#pragma once

// The stations window FEstaciones ("Base de Datos de Estaciones"): the card
// of the station directory doubles as a query by example; the stations found
// (FichasEstaciones) are browsed one card at a time and re-sorted by a field
// of the table; for the card shown the window lists the station's QSOs four
// rows at a time and fills the station and country grids. One state word,
// the shared EstadoEntrada, drives it, with ZonaFicha (where the navigation
// keys go: "ESTACIONES" the card boxes, "CONTACTOS" the list) and
// TeclasActivas. The shell opens the databases and hands them over in
// ContextoEstaciones; the found set lives in the shell's slot for it, so that
// closing the shared tables closes it too.

#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "comun/avisos/ConsultaFiltro.h"
#include "platform/ui/ControlArray.h"
#include "qso/entrada/CajasFicha.h"
#include "qso/estadistica/PanelEstadistica.h"
#include "radio/rotor/Rotor.h"
#include "stations/FuentesCallbook.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace bv::estaciones {

class ConsultaInternet;

// What the maps window is given for the card shown and the marked QSO.
struct DatosMapaEstaciones {
    QString IndicativoCorresponsal;
    QString LocatorEstacion, LocatorQso;
    QString ProvinciaEstacion, ProvinciaQso;
    float LatitudPais = 700000.0f, LongitudPais = 700000.0f;
};

struct ContextoEstaciones {
    std::shared_ptr<db::Database> Libro;       // `BaseLibroAbierta`
    std::shared_ptr<db::Database> Estaciones;  // `BaseEstacionesAbierta`
    paises::EstadoPaises* Paises = nullptr;    // with the countries database open; null: paises::Paises()
    RegistroEstacion* TablaEstaciones = nullptr;
    db::TableDef DefinicionLibro;          // `LibroRidedir` as the logbook has it
    db::TableDef DefinicionEstaciones;     // `Estaciones` as the directory has it
    db::Recordset* TablaBandas = nullptr;  // the `Banda` row
    // The shell's slot of the found set and its open flag, and the flag of the
    // station's QSOs; null: the window keeps its own.
    std::unique_ptr<db::Recordset>* FichasEstaciones = nullptr;
    bool* FichasAbiertas = nullptr;
    bool* QsosAbiertos = nullptr;
    // Set by the main menu before it loads the window; cleared by its first
    // activation. Null: the window's own flag, set.
    bool* PrimeraActivacionEstaciones = nullptr;
    QString NombreLibroPrincipal;
    float* LongitudPropia = nullptr;
    float* LatitudPropia = nullptr;
    float LongitudEstacionBase = 700000.0f;
    float LatitudEstacionBase = 700000.0f;
    ConsultaCallbook HamCall, CallBook;
    std::function<bool(const QString&)> EsSocioAsociacion;
    QString BaseDiplomas;                     // the awards file, for the QSL-received dialog
    QString IndicativoEstacionBase;           // sent to the own data service
    db::Recordset* TablaControl = nullptr;    // the `Control` row: the rotor port
    bool EnHoraLocal = false;                 // QSO times typed in local time
    std::function<void(bool)> GuardaHoraLocal;  // stores that choice for every QSO window
    // The municipality (or town) list of a province, modal: true with the
    // chosen line and its five-digit code. Null: the list window itself.
    std::function<bool(bool municipios, const QString& provincia, QString& linea, QString& codigo,
                       QWidget* padre)>
        EligeLocalidad;
    // The maps window; `alCerrar` runs when it closes. False: no maps window.
    std::function<bool(const DatosMapaEstaciones&, std::function<void()> alCerrar)> AbreMapas;
    // Run once when the window goes: the shared recordsets and databases closed.
    std::function<void()> AlCerrar;
};

class FEstaciones : public QWidget, public qso::CajasFicha, public BotonesFuenteDatos {
    Q_OBJECT
public:
    static constexpr int kFilas = 4;  // FilasListaQsos

    explicit FEstaciones(ContextoEstaciones contexto, QWidget* parent = nullptr);
    ~FEstaciones() override;

    // The command row.
    QPushButton* AltaReg;
    QPushButton* ConsultaReg;
    QPushButton* ModificarReg;
    QPushButton* BorrarReg;
    QPushButton* Qsl;
    QPushButton* RecibirQsl;
    QPushButton* AntReg;
    QPushButton* SigReg;
    QPushButton* Ordenar;
    QPushButton* Aceptar;
    QPushButton* Cancelar;
    QPushButton* FinClientes;
    QLabel* MsgBoton;
    QLabel* NumEstaciones;
    QFrame* FrameMenu;
    // The card.
    QFrame* FrameEstaciones;
    QPushButton* BaseLocal;
    QPushButton* HamCall;
    QPushButton* CallBook;
    QPushButton* QrzCom;
    QPushButton* DatosBrivante;
    QPushButton* Direccion;
    QPushButton* VerMunEst;
    QPushButton* VerPobEst;
    // Distance and rotor.
    QFrame* PanelQraLocator;
    QLabel* EstacionA;  // CatDisplay(3)
    QComboBox* Puerto;
    // The sort panel.
    QGroupBox* PanelOrdenar;
    QLabel* Label69;
    QComboBox* ComboOrdenar;
    QPushButton* Continuar;
    // The country row.
    QFrame* PanelDxcc;
    QPushButton* Mapas;
    QPushButton* Rotor;
    QPushButton* MoverRotor;  // CatBoton(17) "Mover Rotor a"
    QLineEdit* MoverRotorA;
    QPushButton* HoraUtc;    // CatBoton(24)
    QPushButton* HoraLocal;  // CatBoton(25)
    radio::Brujula* Brujula;
    ConsultaInternet* Consulta = nullptr;
    // The QSO list and the statistics.
    QFrame* FrameLista;
    qso::PanelEstadistica* Estadisticas;

    // A column of the list (null for a cell the window has not).
    ui::ControlArray<QLineEdit>* Celdas(qso::CeldaLista celda) const;

    // Window state, as the tests and the following commands read it.
    const QString& ZonaFicha() const { return zonaFicha_; }
    bool TeclasActivas() const { return teclasActivas_; }
    qint64 NumeroFichas() const { return numeroFichas_; }
    qint64 NumeroQsosEstacion() const { return numeroQsos_; }
    int FilaActual() const { return filaActual_; }
    qint64 OrdenQsoActual() const { return ordenQsoActual_; }
    const QString& AyudaVentana() const { return ayudaVentana_; }
    const comun::ConsultaFiltro& ConsultaActual() const { return consultaActual_; }
    db::Recordset* FichasEstaciones() const;
    db::Recordset* ConsultaQsos() const { return consultaQsos_.get(); }
    FuenteDatos FuenteDatosEstacion() const { return fuente_; }
    radio::PanelRotor& PanelDelRotor() { return panelRotor_; }
    bool EnHoraLocal() const { return enHoraLocal_; }

    // Public methods of the window.
    void CargaComboOrdenar();
    void ObtieneLocatorEstaciones(QString& locator);

    // The idle menu and the menu off.
    void HabilitaBotonesEstaciones();
    void DeshabilitaBotonesEstaciones();
    void MuestraNumeroEstaciones();

    // Showing the current row of the found set on the card.
    void MuestraFichaEstacion();
    // The zone key handlers: the key code (of the window's KeyDown) comes back
    // 0 when consumed.
    void MueveCajaEstacion(qint16& tecla);
    void NavegaQsosEstacion(qint16& tecla);

    // VentanaQso / VentanaEntrada / PanelPais
    QString NombreFormulario() const override;
    QString TextoCaja(int) const override { return {}; }
    void PonTextoCaja(int, const QString&) override {}
    QString TituloBanda(int) const override { return {}; }
    QString TituloModo(int) const override { return {}; }
    qso::ContextoEntrada& Contexto() override { return entrada_; }
    void PonColorCaja(int, int) override {}
    void PonColorEstacion(int caja, int color) override;
    void PonArrastreCaja(int, int) override {}
    void PonArrastreEstacion(int caja, int modo) override;
    void PonArrastreOperadorDig(int) override {}
    void PonArrastreNoEnviaQsl(int modo) override;
    void PonLongitudMaximaCaja(int, int) override {}
    void PonLongitudMaximaEstacion(int caja, int longitud) override;
    int LongitudMaximaEstacion(int caja) const override;
    void EnfocaEstacion(int caja) override;
    void PonTitulo(const QString& titulo) override;
    QWidget* PadreDialogos() const override;
    void MarcaBotonFuente(FuenteDatos fuente, bool marcado) override;
    void HabilitaBotonFuente(FuenteDatos fuente, bool habilitado) override;
    void PonMarcaSocio(const QString& texto, bool socio) override;
    void MuestraDistanciaRumbo(const QString& locator, const QString& barra) override;
    void MuestraEstadistica(const QString& indicativo) override;
    QString TextoCelda(qso::CeldaLista celda, int fila) const override;
    void PonTextoCelda(qso::CeldaLista celda, int fila, const QString& texto) override;
    void PonColorCelda(int fila, int color) override;
    void EnfocaCelda(int fila) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    void CreaControles();
    void CreaListaQsos();
    void PintaFila(int fila);
    void EnsanchaParaLosRotulos();
    void Carga();
    void Activacion();
    void PrimeraActivacion();
    bool TeclaVentana(QKeyEvent* tecla);
    void EnfocaSegunZona();
    void ReportaErrorBase(const QString& que, const QString& mensaje);

    // Browsing and sorting.
    void MuestraEstacionActual();
    void MueveFicha(bool siguiente);
    void OrdenarClick();
    void ContinuarClick();
    bool AbreFichas(const QString& orden, const QVariantList& valores, const QString& sentencia);
    void VaciaVentana();

    void AceptarClick();
    void CancelarClick();
    void FinClientesClick();

    // The actions of the following commands, one place each.
    void AltaRegClick();
    void ModificarRegClick();
    void BorrarRegClick();
    void GrabaNuevaEstacion();
    void GrabaModificacionEstacion();
    void BorraEstacion();
    void QslClick();
    void RecibirQslClick();
    void DireccionClick();
    void MapasClick();
    void RotorClick();
    void FuenteCallbookClick(FuenteDatos fuente);
    void EligeLocalidadClick(bool municipios);
    bool VerificaFicha(std::vector<QVariant>& valores);
    void EscribeFicha(db::Recordset& fila, const std::vector<QVariant>& valores);
    void CopiaDesdeCd(FuenteDatos fuente);
    void PreparaConsultaInternet();
    void IniciaConsultaInternet(bool qrz);
    void FinConsultaInternet();
    void CreaControlesRotor();
    void CatBotonClick(int indice);
    void PonBotonesHora();

    // Query, QSO list and statistics.
    void ConsultaRegClick();
    void ConsultaEstaciones();
    void CargaQsosEstacion();
    void PaginaSiguienteQsosEstacion();
    void PaginaAnteriorQsosEstacion();
    void MuestraQsoEstacionEnFila();
    void ColoreaFilaQsoEstacion(bool seleccionada, int fila);
    void AjustaLongitudCamposLista();
    void PreparaPanelEstadistica();
    void TitulosPlanos();
    void MuestraPaisYDistancia(const QString& indicativo);

    // The card boxes.
    void EntraEnCaja(int caja);
    void SaleDeCaja(int caja);
    bool TeclaCaja(int caja, QKeyEvent* tecla);
    int CajaSiguienteFicha(int caja) const;
    int CajaAnteriorFicha(int caja) const;
    void BaseLocalClick();

    ContextoEstaciones contexto_;
    qso::ContextoEntrada entrada_;
    std::unique_ptr<db::Recordset> fichasPropias_;  // without the shell's slot
    bool fichasPropiasAbiertas_ = false;
    bool qsosPropiosAbiertos_ = false;
    std::unique_ptr<db::Recordset> consultaQsos_;
    comun::ConsultaFiltro consultaActual_;
    qso::CuentaQsosPais cuentasPais_;
    QMap<qso::CeldaLista, ui::ControlArray<QLineEdit>*> celdas_;
    QString zonaFicha_;
    bool teclasActivas_ = false;
    qint64 numeroFichas_ = 0;
    qint64 numeroQsos_ = 0;
    int filaActual_ = 0;
    qint64 ordenQsoActual_ = 0;
    QString ayudaVentana_;
    FuenteDatos fuente_ = FuenteDatos::Nueva;
    bool primeraActivacion_ = true;
    bool cerrado_ = false;
    // The rows of the QSO list last painted as the selected one.
    QSet<int> filasMarcadas_;
    QMetaObject::Connection cambioFoco_;
    int conFoco_ = -1;  // the card box whose GotFocus ran last and whose LostFocus has not
    radio::PanelRotor panelRotor_;
    bool enHoraLocal_ = false;
    class AdaptadorConsulta;
    std::shared_ptr<AdaptadorConsulta> adaptador_;
};

}  // namespace bv::estaciones
