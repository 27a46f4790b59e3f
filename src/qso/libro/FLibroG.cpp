#include "qso/libro/FLibroG.h"
#include "qso/entrada/InterruptoresSpots.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "comun/HoraQso.h"
#include "countries/Indicativo.h"
#include "countries/Paises.h"
#include "countries/PanelPais.h"
#include "countries/SelPaisMismoPrefijo.h"
#include "geo/Localidades.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/ActivacionInicial.h"
#include "platform/ui/Controles.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/LugarCompartido.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "qso/nucleo/Avisos.h"
#include "qso/entrada/CajasEntrada.h"
#include "qso/entrada/Corresponsal.h"
#include "qso/entrada/ListaQsos.h"
#include "qso/entrada/ModoCluster.h"
#include "qso/entrada/MuestraQso.h"
#include "comun/PlanBandas.h"
#include "qso/nucleo/Satelites.h"
#include "qso/nucleo/VerificaCampos.h"
#include "qso/nucleo/ValidaQso.h"
#include "radio/cat/Cat.h"
#include "radio/digital/EstadoDigital.h"
#include "radio/digital/MemoriasDigitales.h"
#include "radio/digital/EnlaceDigital.h"
#include "radio/digital/Transmision.h"
#include "radio/paneles/PanelDigital.h"

namespace bv::qso {

namespace {

const QString kTitulo = QStringLiteral("Libro de Ridedir");
const QString kAyudaEstacion = QStringLiteral("Para Actualizar los datos de la ESTACION hacer Clik sobre el dato");
const QString kAyudaLista = QStringLiteral(
    " Utilize las teclas [Inicio] [Fin] [Re Pág] [Av Pág] [Flecha-Arriba] [Flecha-Abajo] para desplazarse");

// The title shows a button's help while the mouse is over it.
QPushButton* BotonConAyuda(const char* nombre, const QString& texto, QWidget* padre) {
    auto* b = ui::Boton(nombre, texto, padre);
    b->setMouseTracking(true);
    return b;
}

bool Es(const QString& estado, const char* valor) {
    return estado == QLatin1String(valor);
}

// What the station panel asks for with its tallest page shown (the digital
// one), whichever page it shows: never shown, it only keeps that height.
class AltoPanelEstacion : public QWidget {
public:
    AltoPanelEstacion(radio::PanelEstacion& panel, QWidget* padre) : QWidget(padre), panel_(panel) { hide(); }
    QSize sizeHint() const override { return Alto(false); }
    QSize minimumSizeHint() const override { return Alto(true); }

private:
    QSize Alto(bool minimo) const {
        auto pide = [minimo](const QWidget* w) { return minimo ? w->minimumSizeHint() : w->sizeHint(); };
        int visible = 0, mayor = 0;
        for (int i = 1; i <= 4; ++i) {
            const QWidget* pagina = panel_.Panel().FrameMenu(i);
            if (!pagina) continue;
            if (!pagina->isHidden()) visible = std::max(visible, pide(pagina).height());
            mayor = std::max(mayor, pide(pagina).height());
        }
        return {0, pide(&panel_).height() - visible + mayor};
    }
    radio::PanelEstacion& panel_;
};

void PonColorFondo(QWidget* w, int color) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, FormularioEntrada::ColorPaleta(color));
    w->setPalette(p);
}

}  // namespace

FLibroG::FLibroG(ContextoLibro contexto, QWidget* parent)
    : FormularioEntrada(QStringLiteral("FLibroG"), kFilas, CeldasLibro(), parent), libro_(std::move(contexto)) {
    setWindowTitle(kTitulo);
    radio::Digital().PrimerJuegoMemorias = true;
    ui::ActivacionAlMostrar(this);
    auto* raiz = static_cast<QVBoxLayout*>(layout());

    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(new QLabel(QStringLiteral("Indicativo en USO"), this));
    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    cabecera->addWidget(Label5);
    cabecera->addStretch();
    raiz->insertLayout(0, cabecera);

    auto* menu = new QFrame(this);
    menu->setObjectName(QStringLiteral("FrameMenu(0)"));
    FrameMenu0_ = menu;
    auto* capaMenu = new QHBoxLayout(menu);
    AltaReg = BotonConAyuda("AltaReg", QStringLiteral("F1 Alta"), menu);
    ConsultaReg = BotonConAyuda("ConsultaReg", QStringLiteral("F2 Consulta"), menu);
    ModificarReg = BotonConAyuda("ModificarReg", QStringLiteral("F3 Modificar"), menu);
    BorrarReg = BotonConAyuda("BorrarReg", QStringLiteral("F4 Borrar"), menu);
    Qsl = BotonConAyuda("Qsl", QStringLiteral("F5 QSL"), menu);
    RecibirQsl = BotonConAyuda("RecibirQsl", QStringLiteral("F6 Recibir QSL"), menu);
    Amplia = BotonConAyuda("Amplia", QStringLiteral("F7 Más datos"), menu);
    Listar = BotonConAyuda("Listar", QStringLiteral("F8 Listar"), menu);
    Ordenar = BotonConAyuda("Ordenar", QStringLiteral("F9 Ordenar"), menu);
    Direccion = BotonConAyuda("Direccion", QStringLiteral("F10 Dirección"), menu);
    Mapas = BotonConAyuda("Mapas", QStringLiteral("Mapas"), menu);
    Estadistica = BotonConAyuda("Estadistica", QStringLiteral("Estadística"), menu);
    ModosDigitales = BotonConAyuda("ModosDigitales", QStringLiteral("Modos Digitales"), menu);
    ClusterON = BotonConAyuda("ClusterON", QStringLiteral("Cluster"), menu);
    Cancelar = BotonConAyuda("Cancelar", QStringLiteral("Esc Cancelar"), menu);
    FinClientes = BotonConAyuda("FinClientes", QStringLiteral("&Salir"), menu);
    Aceptar->setText(QStringLiteral("F12 Aceptar"));
    for (QPushButton* b : {AltaReg, ConsultaReg, ModificarReg, BorrarReg, Qsl, RecibirQsl, Amplia, Listar, Ordenar,
                           Direccion, Mapas, Estadistica, ModosDigitales, ClusterON, Aceptar, Cancelar, FinClientes})
        capaMenu->addWidget(b);
    raiz->insertWidget(2, menu);
    PanelRadio = new radio::PanelEstacion(*this, this);
    // The macros go out through the panel's modem.
    PonTransmisorDigital(&PanelRadio->ModemDigital());
    raiz->insertWidget(3, PanelRadio);
    // The statistics take the station panel's place (it holds the digital
    // panel), so the window keeps its height.
    Estadisticas =
        new PanelEstadistica(this, PanelEstadistica::Textos::Libro, PanelEstadistica::Bandas::DosMitades);
    Estadisticas->setObjectName(QStringLiteral("PanelEstadistica"));
    Estadisticas->hide();
    raiz->insertWidget(4, Estadisticas);

    // The selector panel beside the boxes, its pick lists over the data panel
    // (made after the buttons its handlers reach).
    auto* selectores = new QWidget(this);
    selectores->setObjectName(QStringLiteral("Selectores"));
    selectores_ = selectores;
    Sel = new SelectoresQso(VarianteSelectores::Libro, *this, selectores, DatosQsos);
    auto* capaSel = new QVBoxLayout(selectores);
    capaSel->setContentsMargins(0, 0, 0, 0);
    capaSel->addWidget(Sel->Panel);
    raiz->insertWidget(2, selectores);

    PanelOrdenar = new QGroupBox(this);
    PanelOrdenar->setObjectName(QStringLiteral("PanelOrdenar"));
    auto* capaOrdenar = new QHBoxLayout(PanelOrdenar);
    capaOrdenar->addWidget(new QLabel(QStringLiteral("Seleccione el concepto por el que serán ordenados los "
                                                     "contactos. Por defecto se ordenan por número de QSO"),
                                      PanelOrdenar));
    ComboOrdenar = new QComboBox(PanelOrdenar);
    ComboOrdenar->setObjectName(QStringLiteral("ComboOrdenar"));
    Continuar = BotonConAyuda("Continuar", QStringLiteral("Continuar"), PanelOrdenar);
    capaOrdenar->addWidget(ComboOrdenar);
    capaOrdenar->addWidget(Continuar);
    PanelOrdenar->hide();
    raiz->addWidget(PanelOrdenar);

    CreaFrameProceso();

    // The count of answers under the first headings, in the row of the sub-headings.
    NumEstaciones = new QLabel(FrameLista);
    NumEstaciones->setObjectName(QStringLiteral("NumEstaciones"));
    if (auto* rejilla = qobject_cast<QGridLayout*>(FrameLista->layout())) rejilla->addWidget(NumEstaciones, 1, 0, 1, 3);
    PanelRadio->Rotor().TablaControl = libro_.TablaControl;

    ui::Conecta(AltaReg, &QPushButton::clicked, this, [this] { AltaRegClick(); });
    ui::Conecta(ConsultaReg, &QPushButton::clicked, this, [this] { ConsultaRegClick(); });
    ui::Conecta(ModificarReg, &QPushButton::clicked, this, [this] { ModificarRegClick(); });
    ui::Conecta(BorrarReg, &QPushButton::clicked, this, [this] { BorrarRegClick(); });
    ui::Conecta(Amplia, &QPushButton::clicked, this, [this] { AmpliaClick(); });
    ui::Conecta(Ordenar, &QPushButton::clicked, this, [this] { OrdenarClick(); });
    ui::Conecta(Listar, &QPushButton::clicked, this, [this] { ListarClick(); });
    ui::Conecta(Mapas, &QPushButton::clicked, this, [this] { MapasClick(); });
    ui::Conecta(Continuar, &QPushButton::clicked, this, [this] { ContinuarClick(); });
    ui::Conecta(Estadistica, &QPushButton::clicked, this, &FLibroG::EstadisticaClick);
    ui::Conecta(ModosDigitales, &QPushButton::clicked, this, &FLibroG::ModosDigitalesClick);
    ui::Conecta(Aceptar, &QPushButton::clicked, this, [this] { AceptarClick(); });
    ui::Conecta(Cancelar, &QPushButton::clicked, this, [this] { CancelarClick(); });
    ui::Conecta(FinClientes, &QPushButton::clicked, this, [this] { FinClientesClick(); });
    ui::Conecta(Timer2, &QTimer::timeout, this, [this] { TicReloj(); });
    CreaSeleccionQsl();

    // Help lines of the command buttons in the caption.
    const std::pair<QPushButton*, const char*> ayudas[] = {
        {AltaReg, "-Pulsar para introducir un nuevo QSO en el LIBRO DE RIDEDIR"},
        {ConsultaReg, "-Pulsar para realizar CONSULTAS del LIBRO DE RIDEDIR "},
        {ModificarReg, "-Pulsar para MODIFICAR el QSO resaltado en el LIBRO DE RIDEDIR"},
        {BorrarReg, "-Pulsar para BORRAR del LIBRO DE RIDEDIR el QSO resaltado"},
        {Amplia, "-Pulsar para acceder al resto de los datos del QSO"},
        {Qsl, "-Pulsar para IMPRIMIR QSL "},
        {RecibirQsl, "-Pulsar para ANOTAR la recepcion de QSL, en el LIBRO de RIDEDIR, del QSO resaltado"},
        {Listar, "-Para imprimir la lista de QSO obtenida"},
        {Ordenar, "-Pulsar para ordenar los QSO por otros conceptos"},
        {Direccion, "-Pulsar para imprimir al dirección en etiquetas"},
        {Mapas, "-Pulsar para acceder al sistema de MAPAS"},
        {Estadistica, "-Para obtener ESTADÍSTICAS del País o de la Estación alternativamente"},
        {FinClientes, "-Para volver a la pantalla inicial"},
    };
    for (const auto& [boton, texto] : ayudas) {
        boton->setProperty("ayuda", QString::fromUtf8(texto));
        boton->installEventFilter(this);
    }
    // The list's headings and the captions of the boxes the selectors fill.
    PonCabeceraLista(CeldaLista::NumeroQso, QStringLiteral("N.QSO"));
    PonCabeceraLista(CeldaLista::FechaQso, QStringLiteral("FECHA"));
    PonCabeceraLista(CeldaLista::HoraQso, QStringLiteral("QTR"));
    PonCabeceraLista(CeldaLista::Indicativo, QStringLiteral("INDICATIVO"));
    PonCabeceraLista(CeldaLista::Operador, QStringLiteral("OPERADOR"));
    PonCabeceraLista(CeldaLista::Provincia, QStringLiteral("PROVINCIA"));
    PonCabeceraLista(CeldaLista::RsEnviado, QStringLiteral("RST"), {QStringLiteral("E"), QStringLiteral("R")});
    PonCabeceraLista(CeldaLista::Banda, QStringLiteral("BANDA"));
    PonCabeceraLista(CeldaLista::Modo, QStringLiteral("MODO"));
    PonCabeceraLista(CeldaLista::FechaEnvioQsl, QStringLiteral("  Q  S  L"),
                     {QStringLiteral("E"), QStringLiteral("R"), QStringLiteral("V"), QString()});
    PonCabeceraLista(CeldaLista::IndicativoPropio, QStringLiteral("USADO"));
    PonCabeceraLista(CeldaLista::ViaQso, QStringLiteral("VÍA QSO"));

    const std::pair<QWidget*, const char*> ayudasMarcos[] = {
        {Sel->FrameBanda, "-Para indicar la BANDA de trabajo.- Haciendo doble CLICK en USER se puede añadir una nueva"},
        {Sel->FrameModo, "-Para indicar el MODO de trabajo.- Haciendo doble CLICK en USER se puede añadir uno nuevo"},
        {Sel->FrameBase, "-Para indicar la SITUACIÓN de la ESTACIÓN BASE"},
    };
    for (const auto& [marco, texto] : ayudasMarcos) {
        marco->setProperty("ayuda", QString::fromUtf8(texto));
        marco->setMouseTracking(true);
    }
    for (int fila = 0; fila < kFilas; ++fila) {
        QLineEdit* celda = Celdas(CeldaLista::EnvioQsl)->at(fila);
        celda->setProperty("ayuda", QStringLiteral("-Teclear 'S' si el corresponsal SOLICITA QSL"));
        celda->setMouseTracking(true);
    }
    // These show the handlers' help line.
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(Aceptar),
                       static_cast<QWidget*>(DatosQsos), static_cast<QWidget*>(Sel->FrameDefModo),
                       static_cast<QWidget*>(FrameEstaciones), static_cast<QWidget*>(FrameLista),
                       static_cast<QWidget*>(PanelDxcc)}) {
        w->setProperty("ayudaLinea", true);
        w->setMouseTracking(true);
    }
    NumEstaciones->setProperty("ayuda", QStringLiteral("-Muestra el número de RESPUESTAS de una consulta previa"));
    NumEstaciones->setMouseTracking(true);
    NumEstaciones->installEventFilter(this);
    // The keyboard map sees every key before the focused control.
    qApp->installEventFilter(this);

    PreparaCluster();
    Spots = new InterruptoresSpots(*Cluster, PanelCluster);
    PreparaFuentesLocales();
    PreparaConsultaInternet();
    ColocaLugares();
    Carga();
}

// The window keeps one layout, whole on a laptop's screen: the data panel
// over the list (and the spot list in its place), the selectors, the station
// card and the listing, sort and QSL panels in one place, the statistics over
// the station panel; the digital operator, the town buttons and the spot's
// comment go with the data panel.
void FLibroG::ColocaLugares() {
    auto* raiz = static_cast<QVBoxLayout*>(layout());
    auto lugar = [&](const char* nombre) {
        auto* w = new QWidget(this);
        w->setObjectName(QLatin1String(nombre));
        return std::pair{w, new ui::LugarCompartido(w)};
    };

    // The data panel in nine columns: the last row's free cells take the
    // digital operator, the spot's comment and the town buttons.
    if (auto* ficha = qobject_cast<QGridLayout*>(DatosQsos->layout())) {
        constexpr int kColumnas = 9;
        std::vector<std::pair<QWidget*, QWidget*>> cajas;
        for (int i = 0; i < kCajasQso; ++i) {
            QLayoutItem* rotulo = ficha->itemAtPosition((i / 8) * 2, i % 8);
            cajas.emplace_back(rotulo ? rotulo->widget() : nullptr, Text1(i));
        }
        delete ficha;
        auto* rejilla = new QGridLayout(DatosQsos);
        // Each caption close over its box.
        rejilla->setVerticalSpacing(1);
        for (int i = 0; i < kCajasQso; ++i) {
            const auto [rotulo, caja] = cajas[size_t(i)];
            if (rotulo) rejilla->addWidget(rotulo, (i / kColumnas) * 2, i % kColumnas);
            rejilla->addWidget(caja, (i / kColumnas) * 2 + 1, i % kColumnas);
        }
        const int fila = ((kCajasQso - 1) / kColumnas) * 2;
        int columna = kCajasQso % kColumnas;
        for (QWidget* w : {static_cast<QWidget*>(OperadorDig), static_cast<QWidget*>(Cluster->EtiquetaComentario),
                           static_cast<QWidget*>(Cluster->ComentarioSpot), static_cast<QWidget*>(VerMunLibro),
                           static_cast<QWidget*>(VerPobLibro)})
            w->setParent(DatosQsos);
        rejilla->addWidget(OperadorDig, fila + 1, columna, 1, 3);
        columna += 3;
        rejilla->addWidget(Cluster->EtiquetaComentario, fila, columna, 1, 2);
        rejilla->addWidget(Cluster->ComentarioSpot, fila + 1, columna, 1, 2);
        columna += 2;
        rejilla->addWidget(VerMunLibro, fila + 1, columna++);
        rejilla->addWidget(VerPobLibro, fila + 1, columna);
    }

    auto [datos, capaDatos] = lugar("LugarDatos");
    const int iDatos = raiz->indexOf(DatosQsos);
    for (QWidget* w : {static_cast<QWidget*>(DatosQsos), static_cast<QWidget*>(FrameLista),
                       static_cast<QWidget*>(PanelCluster)})
        raiz->removeWidget(w);
    capaDatos->AnadePanel(FrameLista, ui::LugarCompartido::Propio);
    capaDatos->AnadePanel(PanelCluster, ui::LugarCompartido::Elastico);
    capaDatos->AnadePanel(DatosQsos, ui::LugarCompartido::Relleno);
    for (QWidget* w : {static_cast<QWidget*>(PanelCluster), static_cast<QWidget*>(DatosQsos)})
        w->setAutoFillBackground(true);
    raiz->insertWidget(iDatos, datos);

    auto [estacion, capaEstacion] = lugar("LugarEstacion");
    const int iEstacion = raiz->indexOf(selectores_);
    for (QWidget* w : {selectores_, static_cast<QWidget*>(FrameEstaciones), static_cast<QWidget*>(FrameCluster),
                       static_cast<QWidget*>(FrameProceso), static_cast<QWidget*>(SelTipoQsl),
                       static_cast<QWidget*>(PanelOrdenar)})
        raiz->removeWidget(w);
    capaEstacion->AnadePanel(selectores_, ui::LugarCompartido::Propio,
                             {Sel->FrameBanda, Sel->FrameModo, Sel->FrameModoDos, Sel->FrameBase});
    capaEstacion->AnadePanel(FrameEstaciones, ui::LugarCompartido::Relleno);
    capaEstacion->AnadePanel(FrameCluster, ui::LugarCompartido::Elastico);
    capaEstacion->AnadePanel(FrameProceso, ui::LugarCompartido::Propio);
    capaEstacion->AnadePanel(SelTipoQsl, ui::LugarCompartido::Elastico);
    // The sort choice covers the whole station card, its row at the top.
    capaEstacion->AnadePanel(PanelOrdenar, ui::LugarCompartido::Relleno);
    PanelOrdenar->layout()->setAlignment(Qt::AlignTop);
    for (QWidget* w : {static_cast<QWidget*>(FrameEstaciones), static_cast<QWidget*>(FrameCluster),
                       static_cast<QWidget*>(FrameProceso), static_cast<QWidget*>(SelTipoQsl),
                       static_cast<QWidget*>(PanelOrdenar)})
        w->setAutoFillBackground(true);
    // The card's rows stay together at the top of the place.
    if (auto* rejilla = qobject_cast<QGridLayout*>(FrameEstaciones->layout()))
        rejilla->setRowStretch(rejilla->rowCount(), 1);
    raiz->insertWidget(iEstacion, estacion);

    auto [lugarRadio, capaRadio] = lugar("LugarRadio");
    const int iRadio = raiz->indexOf(PanelRadio);
    raiz->removeWidget(PanelRadio);
    raiz->removeWidget(Estadisticas);
    capaRadio->AnadePanel(PanelRadio, ui::LugarCompartido::Relleno,
                          {PanelRadio, new AltoPanelEstacion(*PanelRadio, lugarRadio)});
    capaRadio->AnadePanel(Estadisticas, ui::LugarCompartido::Relleno);
    Estadisticas->setAutoFillBackground(true);
    raiz->insertWidget(iRadio, lugarRadio);
    raiz->addStretch(1);
}

FLibroG::~FLibroG() {
    qApp->removeEventFilter(this);
    QuitaCluster();
    // The preview reads the logbook that goes with the window.
    if (vistaListado_) vistaListado_->close();
    Timer2->stop();
    radio::CierraRotor(PanelRadio->Rotor());
    if (!cerrado_) {
        cerrado_ = true;
        Contexto().ConsultaQsos = nullptr;
        consulta_.reset();
        libro_.Grabacion.Diplomas.reset();
        if (libro_.AlCerrar) libro_.AlCerrar();
    }
}

void FLibroG::Carga() {
    ui::PreparaFormulario(this);
    radio::IniciaLineasRotor(PanelRadio->Rotor());
    ContextoEntrada& c = Contexto();
    c.Paises = libro_.Grabacion.Paises;
    c.Estaciones = libro_.Estaciones;
    c.Libro = libro_.Grabacion.Libro;
    c.BasePaises = libro_.BasePaises;
    c.BaseDiplomas = libro_.BaseDiplomas;
    c.LongitudPropia = libro_.LongitudPropia;
    c.LatitudPropia = libro_.LatitudPropia;
    AbreDiplomasVentana(libro_.Grabacion);
    c.LongitudEstacionBase = libro_.LongitudEstacionBase;
    c.LatitudEstacionBase = libro_.LatitudEstacionBase;
    c.NombreLibroPrincipal = libro_.NombreLibroPrincipal;
    c.FormularioActivo = QStringLiteral("FLibroG");
    radio::EnlaceDigital().FormularioActivo = c.FormularioActivo;
    c.HamCall = libro_.HamCall;
    c.CallBook = libro_.CallBook;
    c.EsSocioAsociacion = libro_.EsSocioAsociacion;

    navegacion_ = false;
    fechaHoy_ = true;
    EstadoQso& q = Qso();
    q.ZonaEntrada = QStringLiteral("QSO");
    ListasSelectores& s = Selectores();
    s.PrimeraPaginaModos = s.IndiceModoActual <= 17;
    Sel->FrameBase->setTitle(Sel->FrameBase->title() + QLatin1Char(' ') + libro_.NombreLibroPrincipal);

    AjustaLongitudCamposLibro(0, *this);
    AjustaLongitudCamposEstacion(0, *this);
    ActivaArrastreCajasQso(kArrastreAutomatico, *this);
    ActivaArrastreCajasEstacion(kArrastreAutomatico, *this);
    Sel->CargaModosBandasUsuario();
    CargaListasTransverter(*Sel);
    s.BandaActual = Sel->TituloBanda(s.IndiceBandaActual);
    s.ModoActual = Sel->TituloModo(s.IndiceModoActual);
    Sel->CargaListaDiplomas(libro_.BaseDiplomas);
    Sel->CargaListaEnvioQsl();
    Sel->CargaListaReciboQsl();
    QString situacion = Sel->Option3D3(0)->text();
    paises::ConvierteTipoEstacionEnBarra(situacion);
    s.SituacionBaseActual = situacion;
    q.ViaQsoActual = QStringLiteral("N");
    bandaBajadaActual_.clear();
    Label5->setText(libro_.Grabacion.Entorno.IndicativoEstacionBase);
    EntradaQso().FilasListaQsos = kFilas;
    MuestraPaginaModos();
    MuestraFrameEstaciones(false);
    DeshabilitaBotones();
}

void FLibroG::PrimeraActivacion() {
    primeraActivacion_ = false;
    radio::CargaPuertosRotor(PanelRadio->Rotor());
    LeeMemoriasDigitales();
    EstadoQso& q = Qso();
    EstadoEntradaQso& e = EntradaQso();
    q.EstadoEntrada.clear();
    NumEstaciones->clear();
    e.TotalRegistrosLista = 0;
    e.PosicionListaQsos = 0;
    HabilitaBotones();
    const ListasSelectores& s = Selectores();
    Sel->SeleccionaBanda(s.IndiceBandaActual);
    Sel->SeleccionaModo(s.IndiceModoActual);
    LlenaListaSatelites(*this);
    LlenaListaModosPropagacion(*this);
    RestauraSatelite(*Sel);
    ComboOrdenar->clear();
    for (const db::FieldDef& campo : Contexto().DefinicionLibroEnUso().fields) ComboOrdenar->addItem(campo.name);
    ComboOrdenar->setCurrentIndex(0);
    AltaReg->setFocus(Qt::OtherFocusReason);
}

void FLibroG::changeEvent(QEvent* evento) try {
    FormularioEntrada::changeEvent(evento);
    if (evento->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    if (primeraActivacion_) PrimeraActivacion();
    ColocaFoco();
    if (panelClusterGuardado_) Cluster->ModoClusterActivo = *std::exchange(panelClusterGuardado_, std::nullopt);
} catch (...) {
    ui::InformaDelError();
}

void FLibroG::closeEvent(QCloseEvent* evento) try {
    if (Es(Qso().EstadoEntrada, "LISTAR")) {
        // The run is inside one of the window's handlers: it stops first.
        listadoInterrumpido_ = true;
        evento->ignore();
        return;
    }
    radio::DesconectaCat(*PanelRadio);
    FormularioEntrada::closeEvent(evento);
} catch (...) {
    evento->ignore();
    ui::InformaDelError();
}

// --- the station panel ---

QString FLibroG::EstadoEntrada() const { return Qso().EstadoEntrada; }
int FLibroG::LineaActual() const { return EntradaQso().FilaListaQsos; }

bool FLibroG::BandaPulsada(int boton) const {
    const QPushButton* b = Sel ? Sel->Option3D1(boton) : nullptr;
    return b && b->isChecked();
}

void FLibroG::PulsaBanda(int boton) { Sel->SeleccionaBanda(boton); }

bool FLibroG::ModoPulsado(int boton) const {
    const QPushButton* b = Sel ? Sel->Option3D2(boton) : nullptr;
    return b && b->isChecked();
}

void FLibroG::PulsaModo(int boton) { Sel->SeleccionaModo(boton); }

QString FLibroG::ModoDelPlan(const QString& frecuencia, const QString& modo) {
    QString plan;
    comun::ObtieneModoFrecuenciaCat(frecuencia, modo, plan);
    return plan;
}

// The list shows stored QSOs: the time buttons write no row of it.
bool FLibroG::PasoBotonHora(int) { return !Es(Qso().EstadoEntrada, "ALTA"); }

QString FLibroG::RumboEstacion() const { return Rumbo->text(); }

void FLibroG::EligeTransverter(bool de, int indice) {
    if (libro_.Grabacion.Libro) GuardaTransverterElegido(de, indice, *libro_.Grabacion.Libro);
}

void FLibroG::AnadeTransverter(const QString& banda) {
    PanelRadio->TransverterDe->addItem(banda);
    PanelRadio->TransverterA->addItem(banda);
}

void FLibroG::SeleccionaTransverter(int de, int a) {
    PanelRadio->TransverterDe->setCurrentIndex(de);
    PanelRadio->TransverterA->setCurrentIndex(a);
}

void FLibroG::LeeMemoriasDigitales() {
    if (libro_.Grabacion.Libro) radio::LeeMemoriasDigitalesQso(*this);
}

void FLibroG::GuardaHoraLocal(bool enHoraLocal) {
    libro_.EnHoraLocal = enHoraLocal;
    if (libro_.GuardaHoraLocal) libro_.GuardaHoraLocal(enHoraLocal);
}

QString FLibroG::FrecuenciaCat() {
    QString khz;
    radio::CopiaFrecuenciaCatQso(*PanelRadio, khz);
    return khz;
}

// --- VentanaQso and AnfitrionSelectores ---

QString FLibroG::TituloBanda(int boton) const {
    return Sel ? Sel->TituloBanda(boton) : QString();
}

QString FLibroG::TituloModo(int boton) const {
    return Sel ? Sel->TituloModo(boton) : QString();
}

void FLibroG::PonElementosLista(int lista, const QStringList& elementos) {
    Sel->PonElementosLista(lista, elementos);
}

void FLibroG::PonCursorCaja(int caja, int posicion) {
    if (QLineEdit* c = Text1(caja)) c->setCursorPosition(qBound(0, posicion, int(c->text().size())));
}

void FLibroG::Enfoca(Destino destino) {
    switch (destino) {
        case Destino::AltaReg:
            if (AltaReg->isEnabled()) AltaReg->setFocus(Qt::OtherFocusReason);
            break;
        case Destino::Aceptar:
            Aceptar->setFocus(Qt::OtherFocusReason);
            break;
        case Destino::Cancelar:
            Cancelar->setFocus(Qt::OtherFocusReason);
            break;
        case Destino::CeldaLista:
            EnfocaCelda(EntradaQso().FilaListaQsos);
            break;
        default:
            break;
    }
}

// --- maps ---

void FLibroG::MapasClick() {
    // The spot list stops following new spots while the maps are open; the
    // next activation puts it back as it was.
    panelClusterGuardado_ = Cluster->ModoClusterActivo;
    Cluster->ModoClusterActivo = false;
    const auto& e = EntradaQso();
    DatosMapaEntrada d = PreparaDatosMapa(*this, e.FilaListaQsos, e.TotalRegistrosLista, ConsultaQsos());
    if (libro_.LongitudPropia && libro_.LatitudPropia) {
        d.LongitudPropia = *libro_.LongitudPropia;
        d.LatitudPropia = *libro_.LatitudPropia;
    }
    if (!EntregaAMapas(*this, libro_.AbreMapas, d, [this] { ColocaFoco(); })) ColocaFoco();
}

void FLibroG::HabilitaFinClientes(bool habilitado) {
    FinClientes->setEnabled(habilitado);
}

void FLibroG::HabilitaAceptarCancelar(bool habilitado) {
    Aceptar->setEnabled(habilitado);
    Cancelar->setEnabled(habilitado);
}

// --- button sets, focus, panels ---

void FLibroG::DeshabilitaBotones() {
    for (QPushButton* b : {AltaReg, ConsultaReg, Amplia, ModificarReg, BorrarReg, Qsl, RecibirQsl, Estadistica,
                           Listar, Direccion})
        b->setEnabled(false);
    Sel->HabilitaBasesPortables(false);
    for (QPushButton* b : {FinClientes, Ordenar, Cancelar, Aceptar, ClusterON}) b->setEnabled(false);
}

void FLibroG::HabilitaBotones() {
    for (QPushButton* b : {AltaReg, ConsultaReg, FinClientes, ClusterON}) b->setEnabled(true);
    Cancelar->setEnabled(false);
    Estadistica->setEnabled(false);
    if (EntradaQso().TotalRegistrosLista != 0) {
        for (QPushButton* b : {Amplia, ModificarReg, BorrarReg, Qsl, RecibirQsl, Listar, Direccion, Estadistica,
                               Ordenar, Cancelar})
            b->setEnabled(true);
        ClusterON->setEnabled(false);
    }
    Sel->HabilitaBasesPortables(true);
    Aceptar->setEnabled(false);
}

void FLibroG::ColocaFoco() {
    const EstadoQso& q = Qso();
    const QString& estado = q.EstadoEntrada;
    if (Es(q.ZonaEntrada, "QSO")) {
        if (estado.isEmpty()) {
            if (AltaReg->isEnabled()) AltaReg->setFocus(Qt::OtherFocusReason);
        } else if (Es(estado, "CONSULTA") || Es(estado, "ALTA") || Es(estado, "MODIFICAR")) {
            EnfocaCaja(q.CajaActual);
        }
    } else if (Es(q.ZonaEntrada, "CONTACTOS")) {
        if (estado.isEmpty())
            EnfocaCelda(EntradaQso().FilaListaQsos);
        else if (Es(estado, "BORRAR") || Es(estado, "VER MAS DATOS"))
            Aceptar->setFocus(Qt::OtherFocusReason);
    } else if (Es(q.ZonaEntrada, "CLUSTER")) {
        Aceptar->setFocus(Qt::OtherFocusReason);
    }
    Sel->OcultaListas();
}

void FLibroG::LimpiaDatosQso() {
    LimpiaCajasQso(*this);
    paises::LimpiaDatosPais(*this);
}

void FLibroG::MuestraPaginaModos() {
    const bool primera = Selectores().PrimeraPaginaModos;
    Sel->FrameModo->setVisible(primera);
    Sel->FrameModoDos->setVisible(!primera);
}

// The band, mode and base frames in front (the entry of a QSO) or the station card.
void FLibroG::MuestraSelectores(bool visibles) {
    if (visibles) {
        MuestraPaginaModos();
    } else {
        Sel->FrameModo->hide();
        Sel->FrameModoDos->hide();
    }
    Sel->FrameBanda->setVisible(visibles);
    Sel->FrameBase->setVisible(visibles);
    MuestraFrameEstaciones(!visibles);
}

void FLibroG::MuestraNumeroRespuestas() {
    NumEstaciones->setText(QLatin1Char(' ') + QString::number(EntradaQso().TotalRegistrosLista) +
                           QStringLiteral(" Qso"));
}

QString FLibroG::TituloConAyuda(const QString& texto) const {
    return kTitulo + texto;
}

QDateTime FLibroG::Reloj() const {
    return comun::AhoraQso(libro_.EnHoraLocal, libro_.DiferenciaHoraUtc);
}

void FLibroG::TicReloj() {
    const QDateTime ahora = Reloj();
    PonTextoCaja(col::FechaQso, ahora.toString(QStringLiteral("dd-MM-yyyy")));
    PonTextoCaja(col::HoraQso, ahora.toString(QStringLiteral("hh:mm")));
}

// A box taking the focus closes the pick lists. While a QSO is entered their
// buttons are shut in the callsign box and open in every other box, so they
// come back after OK has shut them.
void FLibroG::AlEntrarEnCajaQso(int caja) {
    Sel->CajaQsoEnfocada();
    const QString& estado = Qso().EstadoEntrada;
    if (!Es(estado, "ALTA") && !Es(estado, "MODIFICAR")) return;
    for (int i = 0; i < Sel->VerBandasModos.size(); ++i)
        if (QPushButton* b = Sel->VerBandasModos(i)) b->setEnabled(caja != col::Indicativo);
    // While the callsign is typed OK waits for it to be left.
    if (caja == col::Indicativo) {
        Aceptar->setEnabled(false);
        Estadistica->setEnabled(false);
    }
}

// After the engine's own leaving of a QSO box, while a QSO is added or changed.
void FLibroG::TrasSalirDeCajaQso(int caja) {
    const QString& estado = Qso().EstadoEntrada;
    if (!Es(estado, "ALTA") && !Es(estado, "MODIFICAR")) return;
    if (TextoCaja(col::Indicativo).endsWith(QLatin1String("/QRP"))) PonTextoCaja(col::Potencia, QStringLiteral("QRP"));
    if (caja == col::Indicativo) {
        Estadistica->setEnabled(true);
        Aceptar->setEnabled(true);
    } else if (caja == col::FechaQso) {
        // Today's date takes the clock's time (a change in UTC keeps the stored one);
        // another date: the next QSO takes it, without the clock.
        const QDateTime ahora = Reloj();
        const QString fecha = TextoCaja(col::FechaQso);
        fechaHoy_ = fecha == ahora.toString(QStringLiteral("dd-MM-yyyy"));
        if (fechaHoy_ && (libro_.EnHoraLocal || Es(estado, "ALTA")))
            PonTextoCaja(col::HoraQso, ahora.toString(QStringLiteral("hh:mm")));
        Qso().FechaQsoAnterior = fecha;
    }
}

// --- keyboard map and help lines ---

bool FLibroG::eventFilter(QObject* objeto, QEvent* evento) try {
    if (evento->type() == QEvent::KeyPress || evento->type() == QEvent::ShortcutOverride) {
        auto* w = qobject_cast<QWidget*>(objeto);
        if (w && (w == this || isAncestorOf(w)) && isActiveWindow() && !QApplication::activeModalWidget()) {
            if (evento->type() == QEvent::KeyPress) {
                if (TeclaVentana(static_cast<QKeyEvent*>(evento))) return true;
            }
        }
    }
    if (objeto == UltimaPagina) {
        if (evento->type() == QEvent::FocusIn) {
            PonColorFondo(UltimaPagina, kColorAmarillo);
        } else if (evento->type() == QEvent::FocusOut) {
            UltimaPagina->setText(UltimaPagina->text().trimmed());
            PonColorFondo(UltimaPagina, kColorBlanco);
        } else if (evento->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(evento)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) return true;  // the focus stays
        }
    }
    if (evento->type() == QEvent::FocusOut) {
        for (int caja = 0; caja < kCajasQso; ++caja) {
            if (objeto != Text1(caja)) continue;
            const bool r = FormularioEntrada::eventFilter(objeto, evento);
            TrasSalirDeCajaQso(caja);
            return r;
        }
    }
    if (evento->type() == QEvent::MouseButtonPress && EsMarcoDeFoco(objeto)) ColocaFoco();
    if (evento->type() == QEvent::MouseMove) {
        if (objeto->property("ayudaLinea").toBool()) {
            setWindowTitle(kTitulo + QLatin1Char('-') + lineaAyuda_);
        } else if (auto* w = qobject_cast<QWidget*>(objeto); w && w->property("ayuda").isValid()) {
            setWindowTitle(TituloConAyuda(w->property("ayuda").toString()));
        }
    }
    return FormularioEntrada::eventFilter(objeto, evento);
} catch (...) {
    ui::InformaDelError();
    return true;
}

bool FLibroG::EsMarcoDeFoco(const QObject* objeto) const {
    if (!objeto) return false;
    for (const QObject* m :
         {static_cast<const QObject*>(DatosQsos), static_cast<const QObject*>(Sel->FrameBanda),
          static_cast<const QObject*>(Sel->FrameBase), static_cast<const QObject*>(Sel->FrameDefBanda),
          static_cast<const QObject*>(Sel->FrameDefModo), static_cast<const QObject*>(FrameEstaciones),
          static_cast<const QObject*>(FrameLista), static_cast<const QObject*>(Sel->FrameModo),
          static_cast<const QObject*>(Sel->FrameModoDos), static_cast<const QObject*>(PanelCluster),
          static_cast<const QObject*>(PanelDxcc), static_cast<const QObject*>(Estadisticas),
          static_cast<const QObject*>(FrameMenu0_)})
        if (objeto == m) return true;
    for (int i = 1; i <= 4; ++i)
        if (objeto == PanelRadio->Panel().FrameMenu(i)) return true;
    return false;
}

// A digital macro on the air: the transmission ends and nothing else
// happens. A key leaves the flag to the modem's end of transmission.
bool FLibroG::FinalizaMacroDigital(bool fin) {
    if (!radio::TerminaMacroEnAire(*PanelRadio, transmisor_, fin)) return false;
    ColocaFoco();
    return true;
}

// True when the key ends here (a bound button ran, or a key for nobody).
bool FLibroG::TeclaVentana(QKeyEvent* tecla) {
    if (FinalizaMacroDigital(false)) return true;
    const Qt::KeyboardModifiers mods = tecla->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                                             Qt::AltModifier | Qt::MetaModifier);
    const int k = tecla->key();
    // Esc on an open pick list closes the list, not the QSO being entered.
    if (k == Qt::Key_Escape && mods == Qt::NoModifier && Sel->CierraListaAbierta()) return true;
    auto pulsa = [](QPushButton* b) {
        if (!b->isEnabled()) return false;
        b->setFocus(Qt::ShortcutFocusReason);
        b->click();
        return true;
    };
    if (mods == Qt::NoModifier) {
        QPushButton* boton = nullptr;
        switch (k) {
            case Qt::Key_F1: boton = AltaReg; break;
            case Qt::Key_F2: boton = ConsultaReg; break;
            case Qt::Key_F3: boton = ModificarReg; break;
            case Qt::Key_F4: boton = BorrarReg; break;
            case Qt::Key_F5: boton = Qsl; break;
            case Qt::Key_F6: boton = RecibirQsl; break;
            case Qt::Key_F7: boton = Amplia; break;
            case Qt::Key_F8: boton = Listar; break;
            case Qt::Key_F9: boton = Ordenar; break;
            case Qt::Key_F10: boton = Direccion; break;
            case Qt::Key_F11: boton = PanelRadio->Rotor().Rotor; break;
            case Qt::Key_F12: boton = Aceptar; break;
            case Qt::Key_Escape: boton = Cancelar; break;
            default: break;
        }
        if (boton && pulsa(boton)) return true;
        if (k == Qt::Key_F12 && PanelOrdenar->isVisible() && pulsa(Continuar)) return true;
        if (k == Qt::Key_Escape) return true;  // never reaches a control
    }
    if (mods == Qt::AltModifier) {
        // Alt+F9 sends a spot; the letters click the station panels' buttons
        // without the focus. Every Alt key then ends here.
        const char* control = k == Qt::Key_F9  ? "CatBoton(23)"
                              : k == Qt::Key_O ? "ClusterON"
                              : k == Qt::Key_F ? "ClusterOFF"
                              : k == Qt::Key_T ? "CatBoton(35)"
                              : k == Qt::Key_R ? "CatBoton(36)"
                                               : nullptr;
        if (control) {
            auto* b = findChild<QPushButton*>(QLatin1String(control));
            if (b && b->isEnabled()) b->click();
        }
        return true;
    }
    // The rest goes to the boxes and the list only while navigation is on.
    const bool navegacion = k == Qt::Key_PageUp || k == Qt::Key_PageDown || k == Qt::Key_Home ||
                            k == Qt::Key_End || k == Qt::Key_Up || k == Qt::Key_Down;
    if (navegacion && Es(Qso().ZonaEntrada, "CONTACTOS") && !navegacion_) return true;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F35) return true;
    return false;
}

// --- OK and Cancel ---

// What OK and Cancel do first, whatever the state: the maps back, the
// last spot's comment gone.
void FLibroG::AntesDeAceptarOCancelar() {
    Mapas->setEnabled(true);
    Cluster->EtiquetaComentario->hide();
    Cluster->ComentarioSpot->hide();
}

void FLibroG::AceptarClick() {
    if (ocupado_) return;
    ocupado_ = true;
    AntesDeAceptarOCancelar();
    EstadoQso& q = Qso();
    const QString estado = q.EstadoEntrada;
    if (Es(estado, "CLUSTER")) {
        AceptarCluster();
    } else if (Es(estado, "LISTAR")) {
        ListaLibroRidedir();
    } else if (Es(estado, "LEERPAGINA")) {
        LeePaginaListado();
    } else if (Es(estado, "BORRAR")) {
        BorraQsoLibroVentana();
    } else if (Es(estado, "VER MAS DATOS")) {
        DatosQsos->hide();
        HabilitaBotones();
        q.EstadoEntrada = QStringLiteral("CONSULTA");
        navegacion_ = true;
        EnfocaCelda(EntradaQso().FilaListaQsos);
    } else if (Es(estado, "ALTA")) {
        GrabaQsoLibro();
        paises::LimpiaCachePrefijo();
    } else if (Es(estado, "CONSULTA")) {
        ConsultaLibro();
    } else if (Es(estado, "MODIFICAR")) {
        ModificaQsoLibro();
        paises::LimpiaCachePrefijo();
    } else if (Es(estado, "ENVIAR QSL")) {
        SeleccionaQslImprimir();
    } else if (Sel->AceptaEstadoSelector()) {
        if (Qso().EstadoEntrada.isEmpty()) HabilitaBotones();
    }
    Sel->OcultaListas();
    for (int i = 0; i < Sel->VerBandasModos.size(); ++i)
        if (QPushButton* b = Sel->VerBandasModos(i)) b->setEnabled(false);
    ocupado_ = false;
}

void FLibroG::CancelarClick() {
    if (!ocupado_) {
        Estadisticas->PonTituloEstadistica(TituloEstadisticaEstacion());
        Estadisticas->PonTituloPais(TituloEstadisticaPais());
        AntesDeAceptarOCancelar();
    }
    if (radio::Transmision().FinTxAutomatico) {
        Sel->OcultaListas();
        for (int i = 0; i < Sel->VerBandasModos.size(); ++i)
            if (QPushButton* b = Sel->VerBandasModos(i)) b->setEnabled(false);
        FinalizaMacroDigital(true);
        return;
    }
    // A running listing or export is inside OK's handler: Cancel only asks it to stop.
    if (Es(Qso().EstadoEntrada, "LISTAR")) {
        Sel->OcultaListas();
        listadoInterrumpido_ = true;
        return;
    }
    if (ocupado_) return;
    if (EnConsultaInternet()) {
        CancelaConsultaInternet();
        return;
    }
    ocupado_ = true;
    EstadoQso& q = Qso();
    EstadoEntradaQso& e = EntradaQso();
    Sel->OcultaListas();
    for (int i = 0; i < Sel->VerBandasModos.size(); ++i)
        if (QPushButton* b = Sel->VerBandasModos(i)) b->setEnabled(false);
    const QString estado = q.EstadoEntrada;
    if (Es(estado, "CLUSTER")) {
        CancelarCluster();
    } else if (Es(estado, "DEFINIR MODO") || Es(estado, "DEFINIR BANDA") || Es(estado, "CAMBIAR BASE")) {
        Sel->CancelaEstadoSelector();
        q.EstadoEntrada.clear();
        HabilitaBotones();
        navegacion_ = true;
        AltaReg->setFocus(Qt::OtherFocusReason);
    } else if (Es(estado, "ALTA")) {
        paises::BorraPrefijoProvisional(libro_.BasePaises);
        PonTextoCaja(col::QraLocatorRecibido, {});
        OperadorDig->clear();
        q.EstadoEntrada.clear();
        NumEstaciones->clear();
        lineaAyuda_.clear();
        LimpiaDatosQso();
        navegacion_ = false;
        ActivaArrastreCajasQso(kArrastreAutomatico, *this);
        ActivaArrastreCajasEstacion(kArrastreAutomatico, *this);
        Timer2->stop();
        EntradaQso().RelojEnMarcha = false;
        MuestraSelectores(true);
        LimpiaCajasEstacion(*this);
        HabilitaBotones();
        AltaReg->setFocus(Qt::OtherFocusReason);
        // A QSO taken from a spot: back to the spot list.
        if (Cluster->VolverAlCluster) ClusterONClick();
    } else if (Es(estado, "CONSULTA") || estado.isEmpty()) {
        q.EstadoEntrada.clear();
        NumEstaciones->clear();
        DeshabilitaBotones();
        e.TotalRegistrosLista = 0;
        qint16 blanco = kColorBlanco;
        ColoreaFilaQso(blanco, e.FilaListaQsos, *this);
        LimpiaListaQsos(*this);
        LimpiaDatosQso();
        LimpiaCajasEstacion(*this);
        navegacion_ = false;
        ActivaArrastreCajasQso(kArrastreAutomatico, *this);
        MuestraSelectores(true);
        if (DatosQsos->isHidden()) {
            q.ZonaEntrada = QStringLiteral("QSO");
            DatosQsos->show();
        }
        q.ZonaEntrada = QStringLiteral("QSO");
        HabilitaBotones();
        AjustaLongitudCamposLibro(0, *this);
        AltaReg->setFocus(Qt::OtherFocusReason);
    } else if (Es(estado, "MODIFICAR")) {
        paises::BorraPrefijoProvisional(libro_.BasePaises);
        PonTextoCaja(col::QraLocatorRecibido, {});
        OperadorDig->clear();
        lineaAyuda_ = kAyudaLista;
        q.ZonaEntrada = QStringLiteral("CONTACTOS");
        q.EstadoEntrada.clear();
        DatosQsos->hide();
        qint16 amarillo = kColorAmarillo;
        ColoreaFilaQso(amarillo, e.FilaListaQsos, *this);
        ActivaArrastreCajasQso(kArrastreAutomatico, *this);
        ActivaArrastreCajasEstacion(kArrastreAutomatico, *this);
        HabilitaBotones();
        navegacion_ = true;
        EnfocaCelda(e.FilaListaQsos);
    } else if (Es(estado, "ENVIAR QSL")) {
        CancelaEnvioQsl();
    } else if (Es(estado, "BORRAR")) {
        lineaAyuda_ = kAyudaLista;
        DatosQsos->hide();
        q.EstadoEntrada.clear();
        MuestraNumeroRespuestas();
        HabilitaBotones();
        navegacion_ = true;
        EnfocaCelda(e.FilaListaQsos);
    } else if (Es(estado, "LEERPAGINA")) {
        VuelveDelListado();
    }
    ocupado_ = false;
}

// --- a new QSO ---

void FLibroG::AltaRegClick() {
    EstadoQso& q = Qso();
    EstadoEntradaQso& e = EntradaQso();
    ListasSelectores& s = Selectores();
    q.EstadoEntrada = QStringLiteral("ALTA");
    Estadisticas->PonTituloEstadistica(TituloEstadisticaEstacion());
    Estadisticas->PonTituloPais(TituloEstadisticaPais());
    qint16 blanco = kColorBlanco;
    ColoreaFilaQso(blanco, e.FilaListaQsos, *this);
    NumEstaciones->clear();
    lineaAyuda_ = kAyudaEstacion;
    ActivaArrastreCajasQso(kArrastreManual, *this);
    PonArrastreCaja(col::NumeroQso, kArrastreAutomatico);
    ActivaArrastreCajasEstacion(kArrastreManual, *this);
    PonArrastreEstacion(0, kArrastreAutomatico);
    LimpiaListaQsos(*this);
    LimpiaDatosQso();
    LimpiaCajasEstacion(*this);
    // The town and municipality of the last QSO are looked up afresh, not taken as already done.
    geo::LocalidadesElegidas& elegidas = geo::Elegidas();
    elegidas.LocatorPoblacionElegida.clear();
    elegidas.LocatorMunicipioElegido.clear();
    elegidas.PoblacionElegida.clear();
    elegidas.MunicipioElegido.clear();
    elegidas.PoblacionElegidaQso.clear();
    DeshabilitaBotones();
    Aceptar->setEnabled(true);
    Cancelar->setEnabled(true);
    Estadistica->setEnabled(true);
    e.TotalRegistrosLista = 0;
    e.PosicionListaQsos = 0;
    if (DatosQsos->isHidden()) {
        q.ZonaEntrada = QStringLiteral("QSO");
        DatosQsos->show();
    }
    q.ZonaEntrada = QStringLiteral("QSO");

    const QVariant ultimo = libro_.Grabacion.Libro->scalar(
        QStringLiteral("SELECT UltimoQso FROM Control ORDER BY rowid DESC LIMIT 1"));
    PonTextoCaja(col::NumeroQso, QString::number(ultimo.toLongLong() + 1));
    bool alIndicativo = false;
    if (fechaHoy_) {
        TicReloj();
        Timer2->start(15000);
        e.RelojEnMarcha = true;
        alIndicativo = true;
    } else {
        const QVariant& anterior = q.FechaQsoAnterior;
        PonTextoCaja(col::FechaQso, anterior.typeId() == QMetaType::QDate ||
                                            anterior.typeId() == QMetaType::QDateTime
                                        ? anterior.toDate().toString(QStringLiteral("dd-MM-yyyy"))
                                        : TextoValor(anterior));
        PonTextoCaja(col::HoraQso, {});
    }
    PonTextoCaja(col::Banda, s.BandaActual);
    const QString cat = FrecuenciaCat();
    PonTextoCaja(46, cat.isEmpty() ? FrecuenciaParaBanda(s.BandaActual, frecuenciaSugerida_) : cat);
    PonTextoCaja(col::Modo, s.ModoActual);
    PonTextoCaja(col::RsEnviado, s.RstActual);
    PonTextoCaja(col::RsRecibido, s.RstActual);
    PonTextoCaja(col::QraLocatorEnviado, libro_.LocatorEstacionBase);
    PonTextoCaja(col::QsoVia, q.ViaQsoActual);
    PonTextoCaja(col::Base, s.SituacionBaseActual);
    PonTextoCaja(CajaDeColumna(col::IndicativoPropio), libro_.Grabacion.Entorno.IndicativoEstacionBase);
    const QString base = Sel->TextBase->text();
    const QString portatil = Sel->MiLocatorPortable->text();
    if (s.SituacionBaseActual == QLatin1String("/P") || s.SituacionBaseActual == QLatin1String("/P/QRP")) {
        if (!base.isEmpty())
            PonTextoCaja(col::Base, QLatin1Char('/') + base +
                                        (s.SituacionBaseActual == QLatin1String("/P") ? QString()
                                                                                       : QStringLiteral("/QRP")));
        if (!portatil.isEmpty()) PonTextoCaja(col::QraLocatorEnviado, portatil);
    }
    if (q.ViaQsoActual != QLatin1String("SAT")) {
        PonTextoCaja(CajaDeColumna(col::Satelite), {});
        PonTextoCaja(CajaDeColumna(col::EntradaSat), {});
        PonTextoCaja(CajaDeColumna(col::SalidaSat), bandaBajadaActual_);
    } else {
        Sel->CopiaSateliteEnQso();
    }
    Sel->PonTituloVia();
    Sel->PonTituloSateliteQso();
    MuestraSelectores(true);
    navegacion_ = true;
    paises::LimpiaCachePrefijo();
    EntradaQso().UltimoIndicativoProcesado.clear();
    q.CajaActual = 1;
    EnfocaCaja(alIndicativo ? col::Indicativo : col::FechaQso);
}

// The satellite row or the downlink band as the boxes hold them, and the
// save's context with the selectors' band and mode.
ContextoQso& FLibroG::PreparaGrabacion() {
    if (Qso().ViaQsoActual != QLatin1String("SAT")) {
        bandaBajadaActual_ = TextoCaja(CajaDeColumna(col::SalidaSat));
    } else {
        Sel->Satelite(0)->setText(TextoCaja(CajaDeColumna(col::Satelite)));
        Sel->Satelite(1)->setText(TextoCaja(col::Banda));
        Sel->Satelite(2)->setText(TextoCaja(col::Modo));
        Sel->Satelite(3)->setText(TextoCaja(CajaDeColumna(col::SalidaSat)));
    }
    ContextoQso& g = libro_.Grabacion;
    g.IndiceBandaActual = Selectores().IndiceBandaActual;
    g.IndiceModoActual = Selectores().IndiceModoActual;
    g.Padre = this;
    return g;
}

void FLibroG::GrabaQsoLibro() {
    EstadoQso& q = Qso();
    ContextoQso& g = PreparaGrabacion();
    if (!GrabaQsoNuevo(*this, g)) return;  // stays in "ALTA" with the boxes as typed
    Sel->PonTituloVia();
    Sel->PonTituloSateliteQso();
    frecuenciaSugerida_ = TextoCaja(46);
    PonTextoCaja(col::QraLocatorRecibido, {});
    OperadorDig->clear();
    navegacion_ = false;
    ActivaArrastreCajasQso(kArrastreAutomatico, *this);
    ActivaArrastreCajasEstacion(kArrastreAutomatico, *this);
    MuestraSelectores(true);
    Timer2->stop();
    EntradaQso().RelojEnMarcha = false;
    lineaAyuda_.clear();
    // A QSO taken from a spot: back to the spot list.
    if (Cluster->VolverAlCluster) {
        ClusterONClick();
        return;
    }
    HabilitaBotones();
    q.EstadoEntrada = QStringLiteral("QSL");
    Qsl->setEnabled(true);
    AltaReg->setFocus(Qt::OtherFocusReason);
}

// --- query and sort ---

void FLibroG::ConsultaRegClick() {
    EstadoQso& q = Qso();
    EstadoEntradaQso& e = EntradaQso();
    q.EstadoEntrada = QStringLiteral("CONSULTA");
    Estadisticas->PonTituloEstadistica(TituloEstadisticaEstacion());
    Estadisticas->PonTituloPais(TituloEstadisticaPais());
    qint16 blanco = kColorBlanco;
    ColoreaFilaQso(blanco, e.FilaListaQsos, *this);
    NumEstaciones->clear();
    ActivaArrastreCajasQso(kArrastreManual, *this);
    DeshabilitaBotones();
    LimpiaDatosQso();
    AjustaLongitudCamposLibro(2, *this);
    MuestraSelectores(true);
    DatosQsos->show();
    e.TotalRegistrosLista = 0;
    e.PosicionListaQsos = 0;
    navegacion_ = true;
    q.ZonaEntrada = QStringLiteral("QSO");
    q.CajaActual = 0;
    Aceptar->setEnabled(true);
    Cancelar->setEnabled(true);
    EnfocaCaja(col::Indicativo);
}

void FLibroG::ConsultaLibro() {
    EstadoQso& q = Qso();
    NumEstaciones->clear();
    ValoresQso valores;
    for (QVariant& v : valores) v = QString();
    CopiaCajasEnValores(*this, valores);
    valores[col::Frecuencia] = QString();  // the frequency takes no criterion

    QString hora = TextoValor(valores[col::HoraQso]).trimmed();
    if (!hora.isEmpty()) {
        const QChar primero = hora.at(0);
        if (primero.isDigit()) {
            if (!VerificaHora(hora)) {
                q.CajaActual = 2;
                EnfocaCaja(col::FechaQso);
                return;
            }
        } else if (primero != QLatin1Char('<') && primero != QLatin1Char('>')) {
            ui::msgBox(QStringLiteral("En consulta solo se puede emplear los signos '>'(MAYOR) ó '<' (MENOR) para "
                                      "la hora"),
                       ui::Buttons::Ok, ui::Icon::None, QString(), this);
            q.CajaActual = 2;
            EnfocaCaja(col::HoraQso);
            return;
        } else {
            QString resto = hora.mid(1);
            if (!VerificaHora(resto)) {
                q.CajaActual = 2;
                EnfocaCaja(col::FechaQso);
                return;
            }
            hora = primero + resto;
        }
        valores[col::HoraQso] = hora;
    }

    comun::ConsultaFiltro consulta;
    int campo = 0;
    if (!ConstruyeConsultaFiltro(Contexto().DefinicionLibroEnUso(), valores, consulta, campo)) {
        ui::msgBox(QStringLiteral("Error en formato numérico o fecha"), ui::Buttons::Ok, ui::Icon::None, QString(),
                   this);
        const int caja = CajaDeColumna(campo);
        if (caja >= 0) EnfocaCaja(caja);
        return;
    }
    const comun::ConsultaFiltro anterior = sentencia_;
    sentencia_ = consulta;
    if (!AbreConsulta(QStringLiteral(" Order By NumeroQso"))) {
        sentencia_ = anterior;
        ui::beep();
        ui::msgBox(QStringLiteral("No se han encontrado QSO's con estas condiciones"), ui::Buttons::Ok,
                   ui::Icon::Information, QStringLiteral("CONSULTA"), this);
        // What is known of the callsign typed.
        const QString indicativo = TextoCaja(col::Indicativo).trimmed();
        ContextoEntrada& c = Contexto();
        if (!indicativo.isEmpty() && c.Estaciones &&
            c.Estaciones->ExisteEstacion(indicativo, c.PaisesEnUso(), c.HamCall, c.CallBook)) {
            LimpiaCajasEstacion(*this);
            MuestraDatosEstacion(*this);
            MuestraSelectores(false);
        }
        c.PaisesEnUso().BuscaPaisIndicativo(indicativo);
        c.RestablecePosicionPropia();
        paises::MuestraDatosPais(*this, c.PaisesEnUso(), c.LongitudPropiaEnUso(), c.LatitudPropiaEnUso());
        MuestraEstadistica(indicativo);
        q.CajaActual = 0;
        EnfocaCaja(col::Indicativo);
        return;
    }
    EstadoEntradaQso& e = EntradaQso();
    q.ZonaEntrada = QStringLiteral("CONTACTOS");
    lineaAyuda_ = kAyudaLista;
    DatosQsos->hide();
    FrameLista->show();
    IniciaListaQsos(*this);
    qint16 amarillo = kColorAmarillo;
    ColoreaFilaQso(amarillo, e.FilaListaQsos, *this);
    MuestraNumeroRespuestas();
    AjustaLongitudCamposLibro(0, *this);
    ActivaArrastreCajasQso(kArrastreAutomatico, *this);
    MuestraSelectores(false);
    HabilitaBotones();
    Cancelar->setEnabled(true);
    q.EstadoEntrada.clear();
    navegacion_ = true;
    EnfocaCelda(0);
}

// Opens the answer of sentencia_ in an order; false when it is empty (the
// answer listed before stays).
bool FLibroG::AbreConsulta(const QString& orden) {
    auto nueva = libro_.Grabacion.Libro->openRecordset(sentencia_.Sentencia + orden, db::RecordsetType::Dynaset,
                                                       sentencia_.Valores);
    if (nueva->eof()) return false;
    Contexto().ConsultaQsos = nueva.get();
    consulta_ = std::move(nueva);
    return true;
}

void FLibroG::OrdenarClick() {
    DeshabilitaBotones();
    Mapas->setEnabled(false);
    EstadoEntradaQso& e = EntradaQso();
    qint16 blanco = kColorBlanco;
    ColoreaFilaQso(blanco, e.FilaListaQsos, *this);
    ComboOrdenar->setCurrentIndex(0);
    PanelOrdenar->show();
    Continuar->setFocus(Qt::OtherFocusReason);
}

void FLibroG::ContinuarClick() {
    Mapas->setEnabled(true);
    PanelOrdenar->hide();
    const QString campo = ComboOrdenar->currentText();
    // The name comes from the table definition, never from the operator's text.
    if (!campo.isEmpty() && AbreConsulta(QStringLiteral(" Order By ") + campo + QStringLiteral(", NumeroQso"))) {
        IniciaListaQsos(*this);
        EstadoEntradaQso& e = EntradaQso();
        qint16 amarillo = kColorAmarillo;
        ColoreaFilaQso(amarillo, e.FilaListaQsos, *this);
        MuestraNumeroRespuestas();
    }
    HabilitaBotones();
    EnfocaCelda(0);
}

// --- modify, delete, all data ---

void FLibroG::ModificarRegClick() {
    EstadoQso& q = Qso();
    EstadoEntradaQso& e = EntradaQso();
    const qint32 fila = e.FilaListaQsos;
    const QString indicativo = TextoCelda(CeldaLista::Indicativo, fila);
    q.IndicativoAnterior = [indicativo] { return indicativo; };
    q.EstadoEntrada = QStringLiteral("MODIFICAR");
    lineaAyuda_ = kAyudaEstacion;
    QString baseIndicativo = indicativo;
    QString barra;
    paises::SeparaIndicativoBarra(baseIndicativo, barra);
    ContextoEntrada& c = Contexto();
    if (c.Estaciones && !c.Estaciones->ExisteEstacion(baseIndicativo, c.PaisesEnUso(), c.HamCall, c.CallBook)) {
        LimpiaCajasEstacion(*this);
        PonTextoEstacion(0, baseIndicativo);
        PonTextoEstacion(1, TextoCelda(CeldaLista::Operador, fila));
        PonTextoEstacion(8, TextoCelda(CeldaLista::Provincia, fila));
    }
    ActivaArrastreCajasQso(kArrastreManual, *this);
    PonArrastreCaja(col::NumeroQso, kArrastreAutomatico);
    PonArrastreCaja(col::Indicativo, kArrastreAutomatico);
    ActivaArrastreCajasEstacion(kArrastreManual, *this);
    PonArrastreEstacion(0, kArrastreAutomatico);
    MuestraRegistroEnCajas(TextoCelda(CeldaLista::NumeroQso, fila), indicativo, *this);
    DatosQsos->show();
    DeshabilitaBotones();
    q.ZonaEntrada = QStringLiteral("QSO");
    q.CajaActual = 1;
    Aceptar->setEnabled(true);
    Cancelar->setEnabled(true);
    EntradaQso().UltimoIndicativoProcesado.clear();
    EnfocaCaja(col::Base);
}

void FLibroG::ModificaQsoLibro() {
    EstadoQso& q = Qso();
    if (!consulta_) return;
    ContextoQso& g = PreparaGrabacion();
    if (!GrabaQsoModificado(*this, *consulta_, g)) return;  // stays in "MODIFICAR"
    Sel->PonTituloVia();
    Sel->PonTituloSateliteQso();
    DatosQsos->hide();
    ActivaArrastreCajasQso(kArrastreAutomatico, *this);
    ActivaArrastreCajasEstacion(kArrastreAutomatico, *this);
    q.EstadoEntrada.clear();
    q.ZonaEntrada = QStringLiteral("CONTACTOS");
    HabilitaBotones();
    EstadoEntradaQso& e = EntradaQso();
    qint32 fila = e.FilaListaQsos;
    MuestraQsoEnLista(fila, *this);
    lineaAyuda_.clear();
    navegacion_ = true;
    EnfocaCelda(e.FilaListaQsos);
}

void FLibroG::BorrarRegClick() {
    EstadoQso& q = Qso();
    const qint32 fila = EntradaQso().FilaListaQsos;
    navegacion_ = false;
    q.EstadoEntrada = QStringLiteral("BORRAR");
    NumEstaciones->setText(QStringLiteral("QSO Nº ") + TextoCelda(CeldaLista::NumeroQso, fila));
    MuestraRegistroEnCajas(TextoCelda(CeldaLista::NumeroQso, fila), TextoCelda(CeldaLista::Indicativo, fila),
                           *this);
    DatosQsos->show();
    DeshabilitaBotones();
    Aceptar->setEnabled(true);
    Cancelar->setEnabled(true);
    Cancelar->setFocus(Qt::OtherFocusReason);
}

void FLibroG::BorraQsoLibroVentana() {
    EstadoQso& q = Qso();
    EstadoEntradaQso& e = EntradaQso();
    bool borrado = false;
    if (consulta_ && ui::msgBox(QStringLiteral("De verdad quiere BORRAR este QSO"), ui::Buttons::YesNo,
                                ui::Icon::Critical, QStringLiteral("VERIFICAR BORRADO DE QSO"), this,
                                ui::Answer::No) == ui::Answer::Yes) {
        libro_.Grabacion.Padre = this;
        borrado = BorraQsoLibro(*consulta_, libro_.Grabacion);
    }
    if (borrado) {
        q.EstadoEntrada.clear();
        NumEstaciones->clear();
        qint16 blanco = kColorBlanco;
        ColoreaFilaQso(blanco, e.FilaListaQsos, *this);
        q.ZonaEntrada = QStringLiteral("QSO");
        LimpiaListaQsos(*this);
        LimpiaDatosQso();
        e.TotalRegistrosLista = 0;
        MuestraSelectores(true);
        HabilitaBotones();
        EnfocaCelda(e.FilaListaQsos);
        navegacion_ = true;
        return;
    }
    q.EstadoEntrada.clear();
    MuestraNumeroRespuestas();
    q.ZonaEntrada = QStringLiteral("CONTACTOS");
    DatosQsos->hide();
    navegacion_ = true;
    HabilitaBotones();
    EnfocaCelda(e.FilaListaQsos);
}

void FLibroG::AmpliaClick() {
    EstadoQso& q = Qso();
    const qint32 fila = EntradaQso().FilaListaQsos;
    q.EstadoEntrada = QStringLiteral("VER MAS DATOS");
    MuestraRegistroEnCajas(TextoCelda(CeldaLista::NumeroQso, fila), TextoCelda(CeldaLista::Indicativo, fila),
                           *this);
    DatosQsos->show();
    DeshabilitaBotones();
    Aceptar->setEnabled(true);
    Aceptar->setFocus(Qt::OtherFocusReason);
    navegacion_ = false;
}

void FLibroG::FinClientesClick() {
    GuardaSatelite(*Sel);
    close();
}

// --- the listing and the ADIF export of the answer ---

void FLibroG::CreaFrameProceso() {
    FrameProceso = new QGroupBox(this);
    FrameProceso->setObjectName(QStringLiteral("FrameProceso"));
    auto* capa = new QGridLayout(FrameProceso);
    capa->addWidget(new QLabel(QStringLiteral("ULTIMA PAGINA"), FrameProceso), 0, 0);
    UltimaPagina = new QLineEdit(FrameProceso);
    UltimaPagina->setObjectName(QStringLiteral("UltimaPagina"));
    capa->addWidget(UltimaPagina, 0, 1);
    LabelPaginas = new QLabel(QStringLiteral("PAGINAS A  PROCESAR"), FrameProceso);
    LabelPaginas->setObjectName(QStringLiteral("LabelPaginas"));
    capa->addWidget(LabelPaginas, 0, 2);
    NumeroPaginas = new QLineEdit(FrameProceso);
    NumeroPaginas->setObjectName(QStringLiteral("NumeroPaginas"));
    NumeroPaginas->setReadOnly(true);
    NumeroPaginas->setFocusPolicy(Qt::NoFocus);
    capa->addWidget(NumeroPaginas, 0, 3);
    FormatoOficial = new QCheckBox(QStringLiteral("Formato Libro Oficial"), FrameProceso);
    FormatoOficial->setObjectName(QStringLiteral("FormatoOficial"));
    FormatoAdif = new QCheckBox(QStringLiteral("Formato ADIF en fichero LRidedir.ADI"), FrameProceso);
    FormatoAdif->setObjectName(QStringLiteral("FormatoAdif"));
    FormatoOficial->setChecked(true);
    capa->addWidget(FormatoOficial, 1, 0, 1, 2);
    capa->addWidget(FormatoAdif, 1, 2, 1, 2);
    PanelListados = new QProgressBar(FrameProceso);
    PanelListados->setObjectName(QStringLiteral("PanelListados"));
    PanelListados->setRange(0, 100);
    PanelListados->setValue(0);
    capa->addWidget(PanelListados, 2, 0, 1, 4);
    FrameProceso->hide();
    auto* raiz = static_cast<QVBoxLayout*>(layout());
    raiz->insertWidget(raiz->indexOf(FrameEstaciones) + 1, FrameProceso);

    ui::Conecta(FormatoOficial, &QCheckBox::clicked, this, [this] { MarcaFormato(FormatoOficial); });
    ui::Conecta(FormatoAdif, &QCheckBox::clicked, this, [this] { MarcaFormato(FormatoAdif); });
    ui::Conecta(UltimaPagina, &QLineEdit::textEdited, this, [this](const QString& texto) {
        const QString mayusculas = texto.toUpper();
        if (mayusculas == texto) return;
        const int cursor = UltimaPagina->cursorPosition();
        UltimaPagina->setText(mayusculas);
        UltimaPagina->setCursorPosition(cursor);
    });
}

// Exactly one of the two formats is chosen.
void FLibroG::MarcaFormato(QCheckBox* pulsada) {
    QCheckBox* otra = pulsada == FormatoOficial ? FormatoAdif : FormatoOficial;
    otra->setChecked(!pulsada->isChecked());
}

void FLibroG::ListarClick() {
    Mapas->setEnabled(false);
    listadoInterrumpido_ = false;
    Qso().EstadoEntrada = QStringLiteral("LEERPAGINA");
    NumeroPaginas->clear();
    UltimaPagina->clear();
    PanelListados->setValue(0);
    FrameProceso->setTitle(QStringLiteral("INTRODUCIR ULTIMA PAGINA DEL LISTADO ANTERIOR"));
    NumeroPaginas->hide();
    LabelPaginas->hide();
    MuestraFrameEstaciones(false);
    FrameProceso->show();
    DeshabilitaBotones();
    // Whatever follows (the export, a Cancel), the work table holds no old listing.
    try {
        libro_.Grabacion.Libro->execute(QStringLiteral("DELETE FROM Listados"));
    } catch (const db::DbError& error) {
        ui::msgBox(QStringLiteral("No se puede preparar el listado: ") + error.message(), ui::Buttons::Ok,
                   ui::Icon::Critical, QStringLiteral("ERROR"), this);
        VuelveDelListado();
        return;
    }
    ui::beep();
    navegacion_ = false;
    UltimaPagina->setFocus(Qt::OtherFocusReason);
    Aceptar->setEnabled(true);
    Cancelar->setEnabled(true);
}

// OK with the last page of the previous listing typed.
void FLibroG::LeePaginaListado() {
    QString texto = UltimaPagina->text().trimmed();
    if (texto.isEmpty()) texto = QStringLiteral("0");
    UltimaPagina->setText(texto);
    if (!VerificaNumero(texto)) {
        UltimaPagina->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The check lets "-" and fractions through; a page number is a whole number.
    bool entero = false;
    const qlonglong pagina = texto.toLongLong(&entero);
    if (!entero || pagina < 0) {
        ui::msgBox(QStringLiteral("La última página del listado anterior debe ser un número entero"),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        UltimaPagina->setFocus(Qt::OtherFocusReason);
        return;
    }
    Qso().EstadoEntrada = QStringLiteral("LISTAR");
    ListaLibroRidedir();
}

void FLibroG::ListaLibroRidedir() {
    if (!consulta_) {
        VuelveDelListado();
        return;
    }
    db::Recordset& consulta = *consulta_;
    const QVariant recordado =
        consulta.bof() || consulta.eof() ? QVariant() : consulta.value(QStringLiteral("NumeroQso"));
    auto vuelveAlQso = [&] {
        if (!recordado.isNull() && !(consulta.bof() && consulta.eof()))
            consulta.findFirst(QStringLiteral("NumeroQso = ?"), {recordado});
    };
    SeguimientoLibro seguimiento;
    seguimiento.Parada = [this] { return listadoInterrumpido_; };
    seguimiento.PanelListados = [this](int porcentaje) { PanelListados->setValue(porcentaje); };
    // OK stays off while the run writes: a second one cannot start.
    Aceptar->setEnabled(false);
    try {
        if (!FormatoOficial->isChecked()) {
            qsl::DatosAdif datos;
            datos.IndicativoEstacionBase = libro_.Grabacion.Entorno.IndicativoEstacionBase;
            datos.BasePaises = libro_.BasePaises;
            if (libro_.Grabacion.Paises && libro_.Grabacion.Paises->BasePaisesAbierta())
                datos.Indice = libro_.Grabacion.Paises->Indice();
            ExportaAdifLibro(files::programFolder(), consulta, libro_.EstacionAdif, datos, &seguimiento);
            vuelveAlQso();
            VuelveDelListado();
            return;
        }
        const int anterior = int(qMin<qlonglong>(UltimaPagina->text().toLongLong(), 32768));
        FrameProceso->setTitle(QStringLiteral("PROCESANDO LINEAS LISTADO"));
        PanelListados->setValue(0);
        const qint64 total = EntradaQso().TotalRegistrosLista;
        NumeroPaginas->setText(QString::number((total + kLineasPagina - 1) / kLineasPagina));
        NumeroPaginas->show();
        LabelPaginas->show();
        const ResultadoListado r = RellenaListadoLibro(*libro_.Grabacion.Libro, consulta, anterior,
                                                       libro_.NombreLibroPrincipal, libro_.EstacionAdif.Operador,
                                                       &seguimiento);
        if (r.Interrumpido) {
            VuelveDelListado();
            return;
        }
        if (r.Paginas == 0) {
            // The page number was refused (its message shown): typed again or cancelled.
            Qso().EstadoEntrada = QStringLiteral("LEERPAGINA");
            FrameProceso->setTitle(QStringLiteral("INTRODUCIR ULTIMA PAGINA DEL LISTADO ANTERIOR"));
            NumeroPaginas->hide();
            LabelPaginas->hide();
            Aceptar->setEnabled(true);
            UltimaPagina->setFocus(Qt::OtherFocusReason);
            return;
        }
        NumeroPaginas->setText(QString::number(r.Paginas));
        QWidget* vista = nullptr;
        ImprimeListadoLibro(libro_.Grabacion.Libro, geometry(), {}, &vista);
        FrameProceso->hide();
        MuestraFrameEstaciones(true);
        Qso().EstadoEntrada.clear();
        navegacion_ = true;
        HabilitaBotones();
        if (vista) {
            if (vistaListado_ && vistaListado_ != vista) vistaListado_->close();
            vistaListado_ = vista;
            vista->raise();
            vista->activateWindow();
        }
    } catch (const db::DbError& error) {
        ui::msgBox(QStringLiteral("Error al preparar el listado: ") + error.message(), ui::Buttons::Ok,
                   ui::Icon::Critical, QStringLiteral("ERROR"), this);
        vuelveAlQso();
        VuelveDelListado();
    } catch (const std::runtime_error& error) {
        ui::msgBox(QStringLiteral("Error al escribir el fichero LRidedir.Adi: ") + QString::fromUtf8(error.what()),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        vuelveAlQso();
        VuelveDelListado();
    }
}

// Back to the list on the QSO it stood on, without a report.
void FLibroG::VuelveDelListado() {
    Mapas->setEnabled(true);
    Qso().EstadoEntrada.clear();
    FrameProceso->hide();
    MuestraFrameEstaciones(true);
    navegacion_ = true;
    HabilitaBotones();
    EnfocaCelda(EntradaQso().FilaListaQsos);
}

void FLibroG::MuestraEstadistica(const QString& indicativo) {
    // Drawn hidden too: the spot alert reads the bands it paints. The
    // country count is kept between page moves, the cost of a full read.
    if (!libro_.Grabacion.Libro) return;
    MuestraEstadisticaVentana(*Estadisticas, libro_.TablaBandas, *libro_.Grabacion.Libro, Contexto().PaisesEnUso(),
                              indicativo, &cuentasPais_);
}

void FLibroG::EstadisticaClick() {
    PanelRadio->hide();
    Estadisticas->show();
    ColocaFoco();
}

void FLibroG::ModosDigitalesClick() {
    // The digital panel is the station panel's digital page.
    Estadisticas->hide();
    PanelRadio->show();
    radio::PulsaBotonPanel(*PanelRadio, 27);
    ColocaFoco();
}

void FLibroG::TrasConexionDigital(bool conectada) {
    if (conectada)
        ModosDigitalesClick();
    else
        EstadisticaClick();
}

void FLibroG::PonCabecerasEstadistica(const std::array<QString, kBotonesBanda>& cabeceras) {
    Estadisticas->PonCabeceras(cabeceras);
}

}  // namespace bv::qso
