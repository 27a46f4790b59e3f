/*
 * Runs the window where QSOs are typed on a list of lines kept for the session and saved to the
 * logbook. Two shared values steer it: EstadoEntrada tells what is going on (empty while browsing,
 * or ALTA, MODIFICAR, QRT, CLUSTER and others) and ZonaEntrada whether the lines or the record
 * boxes have the input. Keys pass through eventFilter and TeclaVentana to KeyLineaQsos or to a
 * button, and AceptarClick and CancelarClick branch on the state. A new QSO goes through
 * PreparaNuevoQso, TeclaIndicativo and GrabaQsoRueda, which then opens the next line.
 * LineaQsoActual and QsoSesionActual have to move together, and closeEvent drops the borrowed
 * tables.
 */
#include "qso/ruedas/FQsos.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QPointer>
#include <QDateTime>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "comun/HoraQso.h"
#include "comun/SpotsCluster.h"
#include "countries/Indicativo.h"
#include "countries/Paises.h"
#include "countries/SelPaisMismoPrefijo.h"
#include "geo/Localidades.h"
#include "stations/ConsultaInternet.h"
#include "stations/FuentesCallbook.h"
#include "platform/db/Database.h"
#include "platform/ui/ActivacionInicial.h"
#include "platform/ui/Controles.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/MessageBox.h"
#include "qsl/Imetidir.h"
#include "qso/entrada/CajasEntrada.h"
#include "qso/entrada/Corresponsal.h"
#include "qso/entrada/ModoCluster.h"
#include "qso/entrada/MuestraQso.h"
#include "qso/entrada/QslEntrada.h"
#include "comun/PlanBandas.h"
#include "qso/nucleo/Satelites.h"
#include "qso/nucleo/ValidaQso.h"
#include "platform/channel/Channel.h"
#include <QListWidget>
#include "platform/serial/SerialPort.h"
#include "platform/ui/Manejador.h"
#include "radio/cat/Cat.h"
#include "radio/digital/EstadoDigital.h"
#include "radio/digital/MemoriasDigitales.h"
#include "radio/digital/EnlaceDigital.h"
#include "radio/paneles/PanelDigital.h"
#include "radio/digital/Transmision.h"

namespace bv::qso {

namespace {

// The first three are values of EstadoEntrada, the next two after them the two zones of
// ZonaEntrada, and SAT a value of ViaQsoActual. Other states, such as CLUSTER, VER QSOS and
// VERLIBRO, are written out where they are used, so a search for a state has to cover both forms.
const QString kAlta = QStringLiteral("ALTA");
const QString kModificar = QStringLiteral("MODIFICAR");
const QString kQrt = QStringLiteral("QRT");
const QString kLineas = QStringLiteral("LINEAQSOS");
const QString kZonaQso = QStringLiteral("QSO");
const QString kSat = QStringLiteral("SAT");
const QString kAyudaAbajo = QStringLiteral("Utilize [FLECHA-ABAJO] para un nuevo QSO");

// Linea() indexes this table with the numeric value of a ColumnaSesion, so its order must follow
// that enumeration. A swapped pair would compile and send the text of one column to the box of
// another.
constexpr CeldaLista kCeldaDeColumna[kColumnasSesion] = {
    CeldaLista::NumeroQso,  CeldaLista::FechaQso,   CeldaLista::HoraQso,  CeldaLista::Indicativo,
    CeldaLista::IndicativoPropio, CeldaLista::Operador, CeldaLista::Provincia,
    CeldaLista::QraLocatorRecibido, CeldaLista::RsEnviado, CeldaLista::RsRecibido, CeldaLista::EnvioQsl,
    CeldaLista::Banda,      CeldaLista::Modo};

// The line boxes that only the keyboard edits while browsing.
constexpr ColumnaSesion kArrastrables[] = {
    ColumnaSesion::Indicativo, ColumnaSesion::Operador,   ColumnaSesion::Provincia,
    ColumnaSesion::QraLocatorRecibido, ColumnaSesion::RsEnviado, ColumnaSesion::RsRecibido,
    ColumnaSesion::EnvioQsl,   ColumnaSesion::Banda,      ColumnaSesion::Modo};

// The line columns a saved QSO fills, after the date, and the entry box of
// each.
constexpr std::pair<ColumnaSesion, int> kCajasDeLinea[] = {
    {ColumnaSesion::HoraQso, int(col::HoraQso)},
    {ColumnaSesion::Indicativo, int(col::Indicativo)},
    {ColumnaSesion::IndicativoPropio, 38},
    {ColumnaSesion::Operador, int(col::Operador)},
    {ColumnaSesion::Provincia, int(col::Provincia)},
    {ColumnaSesion::QraLocatorRecibido, int(col::QraLocatorRecibido)},
    {ColumnaSesion::RsEnviado, int(col::RsEnviado)},
    {ColumnaSesion::RsRecibido, int(col::RsRecibido)},
    {ColumnaSesion::EnvioQsl, int(col::PideQsl)},
    {ColumnaSesion::Banda, int(col::Banda)},
    {ColumnaSesion::Modo, int(col::Modo)}};

// The base form receives the same table that Linea() reads, so the boxes it is asked for and the
// boxes looked up later cannot drift apart.
QVector<CeldaLista> CeldasRuedas() {
    return QVector<CeldaLista>(std::begin(kCeldaDeColumna), std::end(kCeldaDeColumna));
}

// Switched on while a QSO is entered or corrected, and off again whenever the window goes back to
// browsing its lines or lists the earlier QSOs.
void Fuentes(QWidget* ventana, bool habilitadas) {
    estaciones::BotonesFuentePorNombre botones(ventana);
    estaciones::HabilitaFuentesCallbook(botones, habilitadas);
}

void Pita() {
    ui::beep();
}

// Drag mode 1 keeps the mouse out of a line box; the keyboard and the
// window's focus moves still reach it.
void PonArrastreLinea(QLineEdit* caja, int modo) {
    // Qt::NoFocus bars both the mouse and Tab but not setFocus(), which is how the window still
    // reaches a box in mode 1. Qt::ClickFocus adds the mouse and still leaves the box out of the
    // Tab order.
    caja->setProperty("DragMode", modo);
    caja->setFocusPolicy(modo == 1 ? Qt::NoFocus : Qt::ClickFocus);
}

// The help line of each command button, after "Ruedas-".
struct AyudaComando {
    // AyudaBoton compares boton with the object name of the control under the mouse, and the
    // constructor finds the same buttons by it. Renaming a button therefore means changing its
    // entry here; an entry that matches nothing is passed over without notice.
    const char* boton;
    const char* texto;
};
// The texts are read with QString::fromUtf8, so this source has to stay in UTF-8 or the accents of
// the help line break.
constexpr AyudaComando kAyudas[] = {
    {"Qrt", "Para ELIMINAR de la lista de pantalla el QSO resaltado"},
    {"ModificarReg", "Para realizar MODIFICACIONES en el QSO resaltado de la lista de pantalla"},
    {"Qsl", "Para IMPRIMIR la QSL del QSO resaltado de la lista de pantalla"},
    {"Libro", "Para acceder a los datos completos del Libro de Ridedir"},
    {"VerQsos", "Para ver los QSO's realizados con la Estación"},
    {"Direccion", "Pulsar para imprimir la dirección en etiquetas"},
    {"Estadistica", "Para obtener ESTADISTICAS del Pais o de la Estación alternativamente"},
    {"FinClientes", "Para VOLVER a la pantalla inicial"},
    {"Mapas", "Pulsar para acceder al sistema de MAPAS"},
};

}  // namespace

// Builds in a fixed order: the shared context, the widgets, the event filter on them, the
// connections, and last the loading of state and lists. The lines are not filled here;
// PrimeraActivacion does that once the window has become active.
FQsos::FQsos(ContextoRuedas contexto, QWidget* parent)
    : FormularioEntrada(QStringLiteral("FQsos"), kFilas, CeldasRuedas(), parent), contexto_(std::move(contexto)) {
    setWindowTitle(QStringLiteral("Ruedas"));
    radio::Digital().PrimerJuegoMemorias = true;
    ui::ActivacionAlMostrar(this);
    // The shared entry code works from this copy of the pointers. They are borrowed, not owned.
    ContextoEntrada& c = Contexto();
    c.Paises = contexto_.Qso.Paises;
    c.Estaciones = contexto_.Estaciones;
    c.Libro = contexto_.Qso.Libro;
    c.BasePaises = contexto_.BasePaises;
    c.BaseDiplomas = contexto_.Qso.Entorno.BaseDiplomas;
    c.LongitudPropia = contexto_.LongitudPropia;
    c.LatitudPropia = contexto_.LatitudPropia;
    c.LongitudEstacionBase = contexto_.LongitudEstacionBase;
    c.LatitudEstacionBase = contexto_.LatitudEstacionBase;
    c.NombreLibroPrincipal = contexto_.NombreLibroPrincipal;
    c.FormularioActivo = QStringLiteral("FQsos");
    radio::EnlaceDigital().FormularioActivo = c.FormularioActivo;
    c.HamCall = contexto_.HamCall;
    c.CallBook = contexto_.CallBook;
    c.EsSocioAsociacion = contexto_.EsSocioAsociacion;

    // The cast is not checked: the base form must already have installed a QVBoxLayout. The record
    // boxes start hidden and come into view when a QSO is opened, seen or corrected.
    auto* raiz = static_cast<QVBoxLayout*>(layout());
    DatosQsos->hide();

    auto* cabecera = new QHBoxLayout;
    // Position 0 puts the heading above whatever the base form has already laid out.
    raiz->insertLayout(0, cabecera);
    cabecera->addWidget(new QLabel(QStringLiteral("Indicativo en USO"), this));
    Label5 = new QLabel(contexto_.IndicativoEstacionBase, this);
    Label5->setObjectName(QStringLiteral("Label5"));
    cabecera->addWidget(Label5);
    PulseEnter = new QLabel(QStringLiteral("Pulse ENTER"), this);
    PulseEnter->setObjectName(QStringLiteral("Label4(1)"));
    PulseEnter->hide();  // placed beside the callsign's heading
    cabecera->addStretch();

    auto* menu = new QFrame(this);
    menu->setObjectName(QStringLiteral("FrameMenu(0)"));
    auto* filaMenu = new QHBoxLayout(menu);
    Cancelar = ui::Boton(QStringLiteral("Cancelar"), QStringLiteral("&Cancelar"), menu, Qt::ClickFocus);
    Graba = ui::Boton(QStringLiteral("Graba"), QStringLiteral("&Graba"), menu, Qt::ClickFocus);
    ModificarReg =
        ui::Boton(QStringLiteral("ModificarReg"), QStringLiteral("Modifica"), menu, Qt::ClickFocus);
    Qrt = ui::Boton(QStringLiteral("Qrt"), QStringLiteral("QRT"), menu, Qt::ClickFocus);
    Qsl = ui::Boton(QStringLiteral("Qsl"), QStringLiteral("Envío QSL"), menu, Qt::ClickFocus);
    Libro = ui::Boton(QStringLiteral("Libro"), QStringLiteral("Ver QSO"), menu, Qt::ClickFocus);
    VerQsos = ui::Boton(QStringLiteral("VerQsos"), QStringLiteral("Contactos con...."), menu, Qt::ClickFocus);
    // The column count is read before the button is added, so the button opens a column of its own
    // at the right end of row 4. In a grid of five columns, 0 to 4, it goes into column 5.
    Direccion =
        ui::Boton(QStringLiteral("Direccion"), QStringLiteral("E&tiqueta"), FrameEstaciones, Qt::ClickFocus);
    // On the card's row of buttons, after those of the shared card.
    if (auto* rejilla = qobject_cast<QGridLayout*>(FrameEstaciones->layout()))
        rejilla->addWidget(Direccion, 4, rejilla->columnCount());
    Estadistica = ui::Boton(QStringLiteral("Estadistica"), QStringLiteral("Estadist."), menu, Qt::ClickFocus);
    Mapas = ui::Boton(QStringLiteral("Mapas"), QStringLiteral("Mapas"), menu, Qt::ClickFocus);
    ModosDigitales = ui::Boton(QStringLiteral("ModosDigitales"), QStringLiteral("Ventana Modos Digitales"), menu,
                               Qt::ClickFocus);
    FinClientes = ui::Boton(QStringLiteral("FinClientes"), QStringLiteral("Salir"), menu, Qt::ClickFocus);
    CtrlF1 = ui::Boton(QStringLiteral("CtrlF1"), QStringLiteral("ALT+F1"), menu, Qt::ClickFocus);
    ConfigurarCq =
        ui::Boton(QStringLiteral("ConfigurarCq"), QStringLiteral("Configurar"), menu, Qt::ClickFocus);
    // Aceptar is a button of the base form; it is moved into this frame so that it leads the row
    // of commands.
    Aceptar->setParent(menu);
    for (QPushButton* b : {Aceptar, Cancelar, Graba, ModificarReg, Qrt, Qsl, Libro, VerQsos, Estadistica,
                           ModosDigitales, Mapas, FinClientes, CtrlF1, ConfigurarCq})
        filaMenu->addWidget(b);
    ui::Conecta(Mapas, &QPushButton::clicked, this, [this] { MapasClick(); });
    Aceptar->setFocusPolicy(Qt::ClickFocus);
    raiz->addWidget(menu);
    // On a low screen the QSO line and the commands stay in sight; the panels below scroll.
    ui::FilasFijasAlDesplazar(this, menu);

    // Below the commands: the station panel and, under it, the cluster, the
    // earlier QSOs and the selectors, with the statistics beside them all, so
    // that the window stays low while the QSO record is open.
    auto* abajo = new QHBoxLayout;
    raiz->addLayout(abajo);
    auto* izquierda = new QVBoxLayout;
    abajo->addLayout(izquierda, 3);
    PanelRadio = new radio::PanelEstacion(*this, this);
    // The macros go out through the panel's modem.
    PonTransmisorDigital(&PanelRadio->ModemDigital());
    izquierda->addWidget(PanelRadio);
    PanelRadio->Rotor().TablaControl = contexto_.TablaControl;

    // Fed line by line through AnadeListaCluster and AnadeListaAnuncios even while the panel is
    // hidden, so the spots are already there when it is shown.
    PanelCluster = new QFrame(this);
    PanelCluster->setObjectName(QStringLiteral("PanelCluster"));
    auto* filaCluster = new QHBoxLayout(PanelCluster);
    ListaCluster = new QListWidget(PanelCluster);
    ListaCluster->setObjectName(QStringLiteral("ListaCluster"));
    ListaAnuncios = new QListWidget(PanelCluster);
    ListaAnuncios->setObjectName(QStringLiteral("ListaAnuncios"));
    filaCluster->addWidget(ListaCluster);
    filaCluster->addWidget(ListaAnuncios);
    PanelCluster->hide();
    izquierda->addWidget(PanelCluster);
    PanelVerQsos = new QFrame(this);
    PanelVerQsos->setObjectName(QStringLiteral("PanelVerQsos"));
    auto* filaVer = new QVBoxLayout(PanelVerQsos);
    // The heading and the rows of earlier QSOs are columns made with spaces, which line up only if
    // both use the same fixed-width font.
    const QFont fija = ui::LetraFija();
    LabelLista = new QLabel(PanelVerQsos);
    LabelLista->setObjectName(QStringLiteral("LabelLista"));
    LabelLista->setFont(fija);
    List1 = new QListWidget(PanelVerQsos);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFont(fija);
    filaVer->addWidget(LabelLista);
    filaVer->addWidget(List1);
    PanelVerQsos->hide();
    izquierda->addWidget(PanelVerQsos);
    // Hidden boxes that keep the last text received for each item of the channel topic. Each
    // carries the name of its item as object name.
    BvItemRuedas = new QLineEdit(this);
    BvItemRuedas->setObjectName(QLatin1String(kItemRuedas));
    BvItemRuedas->hide();
    BvItemRadio = new QLineEdit(this);
    BvItemRadio->setObjectName(QLatin1String(kItemRadio));
    BvItemRadio->hide();

    Sel = new SelectoresQso(VarianteSelectores::Ruedas, *this, this, DatosQsos);
    izquierda->addWidget(Sel->Panel);
    Estadisticas = new PanelEstadistica(this);
    abajo->addWidget(Estadisticas, 1, Qt::AlignTop);

    // The lines: the number box carries the highlight and the arrow keys and
    // takes no typing; the others are typed into, the mouse kept out of them
    // but for the callsign of a new line (FijaArrastreLinea).
    for (int i = 0; i < kFilas; ++i) {
        // Linea() may return null for a column the form lacks; it is not tested here, so every
        // column of kArrastrables must exist in all the lines.
        for (ColumnaSesion c : kArrastrables) {
            QLineEdit* e = Linea(c, i);
            e->setReadOnly(false);
            e->setMouseTracking(true);
            e->setProperty("DragMode", 1);
            e->setFocusPolicy(Qt::NoFocus);
        }
        // Hidden but still in use: it carries the own callsign of the line, which goes to box 38
        // when the callsign is entered and into the session entry when the QSO is saved.
        Linea(ColumnaSesion::IndicativoPropio, i)->hide();
    }
    PonCabecerasLineas();
    // The station card's captions in this window.
    BaseLocal->setText(QStringLiteral("F5 - Base local"));
    CallBook->setText(QStringLiteral("Callbook"));
    MarcaNoEnviaQsl->setText(QStringLiteral("NO enviar QSL si la estación activa una REFERENCIA"));
    // Reaches the children that exist at this point; a control created later has to get the filter
    // separately or its keys bypass TeclaVentana. Qt keeps one installation per filter object, so
    // a widget that already had this one is not filtered twice.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

    PreparaConsultaInternet();
    PreparaCluster();
    PreparaLlamadasCq();
    ui::Conecta(Aceptar, &QPushButton::clicked, this, &FQsos::AceptarClick);
    ui::Conecta(Cancelar, &QPushButton::clicked, this, &FQsos::CancelarClick);
    ui::Conecta(Graba, &QPushButton::clicked, this, &FQsos::GrabaClick);
    ui::Conecta(Qrt, &QPushButton::clicked, this, &FQsos::QrtClick);
    ui::Conecta(ModificarReg, &QPushButton::clicked, this, &FQsos::ModificarRegClick);
    ui::Conecta(VerQsos, &QPushButton::clicked, this, &FQsos::VerQsosClick);
    ui::Conecta(Libro, &QPushButton::clicked, this, &FQsos::LibroClick);
    ui::Conecta(Qsl, &QPushButton::clicked, this, &FQsos::QslClick);
    // Without mouse tracking Qt sends move events only while a button is held down, and the help
    // line would not follow the pointer.
    for (const AyudaComando& a : kAyudas)
        if (auto* b = findChild<QPushButton*>(QLatin1String(a.boton))) b->setMouseTracking(true);
    for (QWidget* w : findChildren<QWidget*>())
        if (MarcoDeFoco(w) == 2) w->setMouseTracking(true);
    ui::Conecta(Direccion, &QPushButton::clicked, this,
            [this] { qsl::AbreImetidir(contexto_.Qso.Libro, contexto_.Estaciones, this); });
    // The satellite choice is stored first, while the selectors still hold it; the rest of the
    // shutdown is left to closeEvent.
    ui::Conecta(FinClientes, &QPushButton::clicked, this, [this] {
        GuardaSatelite(*Sel);
        close();
    });
    ui::Conecta(Estadistica, &QPushButton::clicked, this, &FQsos::EstadisticaClick);
    ui::Conecta(ModosDigitales, &QPushButton::clicked, this, &FQsos::ModosDigitalesClick);
    // Timer2 drives the clock of the line being entered. It is started when a new line or its
    // record opens and stopped when the line is saved or abandoned.
    ui::Conecta(Timer2, &QTimer::timeout, this, &FQsos::RelojLinea);
    ui::Conecta(BaseLocal, &QPushButton::clicked, this, [this] { FuenteCdClick(estaciones::FuenteDatos::BaseLocal); });
    ui::Conecta(HamCall, &QPushButton::clicked, this, [this] { FuenteCdClick(estaciones::FuenteDatos::HamCall); });
    ui::Conecta(CallBook, &QPushButton::clicked, this, [this] { FuenteCdClick(estaciones::FuenteDatos::CallBook); });

    // Load.
    radio::DesconectaCat(*PanelRadio);
    radio::IniciaLineasRotor(PanelRadio->Rotor());
    // Only the position is reset. TotalQsosSesion is left as it is, and PrimeraActivacion shows
    // the entries it counts.
    Sesion().LineaQsoActual = 0;
    Sesion().QsoSesionActual = 0;
    EntradaQso().FilasListaQsos = kFilas;
    Qso().EstadoEntrada.clear();
    Qso().ZonaEntrada = kLineas;
    Qso().ViaQsoActual = QStringLiteral("N");
    Selectores().IndiceBandaActual = contexto_.Qso.IndiceBandaActual;
    Selectores().IndiceModoActual = contexto_.Qso.IndiceModoActual;
    // The record and line boxes as long as the open logbook's fields.
    if (contexto_.Qso.Libro) {
        try {
            c.DefinicionLibro = contexto_.Qso.Libro->tableDef(QStringLiteral("LibroRidedir"));
        } catch (const db::DbError&) {
            // The template's sizes stay.
        }
    }
    // These three calls read the field sizes, so they must come after DefinicionLibro has been
    // taken from the logbook.
    AjustaLongitudCamposLinea();
    AjustaLongitudCamposLibro(0, *this);
    AjustaLongitudCamposEstacion(0, *this);
    Sel->CargaModosBandasUsuario();
    Sel->CargaListaDiplomas(contexto_.Qso.Entorno.BaseDiplomas);
    AbreDiplomasVentana(contexto_.Qso);
    Sel->CargaListaEnvioQsl();
    Sel->CargaListaReciboQsl();
    CargaListasTransverter(*Sel);
    // The window opens with FIJA pressed: a portable situation left by another
    // window must not reach this one's QSOs.
    QString situacion = Sel->Option3D3(0)->text();
    // The caption is turned in place into the form that TeclaIndicativo compares with /P and
    // /P/QRP; the raw caption would not match there.
    paises::ConvierteTipoEstacionEnBarra(situacion);
    Selectores().SituacionBaseActual = situacion;
    Sel->FrameBase->setTitle(QStringLiteral("Estación Base ") + contexto_.NombreLibroPrincipal);
    FrameEstaciones->hide();
    comun::CopiaLineasCluster(*this);
    if (channel::ChannelServer* canal = contexto_.Canal) {
        // Pokes are taken while the window is loaded; what they do is the station panels'.
        const QString topic = QLatin1String(kTopicRuedas);
        canal->addTopic(topic);
        canal->setItem(topic, QLatin1String(kItemRuedas), {});
        canal->setItem(topic, QLatin1String(kItemRadio), {});
        // Connected after both items have received their empty start value, so a signal raised by
        // that is not taken for a cluster line.
        ui::Conecta(canal, &channel::ChannelServer::itemChanged, this,
                [this, topic](const QString& t, const QString& item, const QString& texto) {
                    // The signal of the server serves every topic, so the ones of other windows
                    // are dropped here.
                    if (t != topic) return;
                    if (item.compare(QLatin1String(kItemRuedas), Qt::CaseInsensitive) == 0) {
                        // Setting a QLineEdit to the text it already holds raises no change
                        // signal. A spot sent twice would go unnoticed through the box alone,
                        // which is why the cluster also gets the text directly.
                        BvItemRuedas->setText(texto);
                        Cluster->Recibe(texto);  // every poke, also a repeated line
                    }
                    if (item == QLatin1String(kItemRadio)) BvItemRadio->setText(texto);
                });
    }
    resize(1100, 800);
    ui::PreparaFormulario(this);
    // There is no current QSO yet for these commands to act on. HabilitaBotones turns most of them
    // on when the session has entries, while Aceptar and Cancelar wait for a state that needs
    // them.
    for (QPushButton* b : {ModificarReg, Qrt, Libro, Direccion, Qsl, Estadistica, VerQsos, Aceptar, Cancelar})
        b->setEnabled(false);
}

void FQsos::AnadeListaCluster(const QString& linea) {
    // The backlog keeps what arrived; only well-formed lines are listed.
    if (comun::LineaClusterValida(linea)) AnadeLineaConTope(*ListaCluster, linea, ClusterQso::TopeLista);
}

void FQsos::AnadeListaAnuncios(const QString& linea) {
    if (comun::LineaClusterValida(linea)) AnadeLineaConTope(*ListaAnuncios, linea, ClusterQso::TopeLista);
}

// After a normal close Canal is already null and the topic gone; this covers a window destroyed
// without closing. The filters come off because Qt deletes the children later, when the members
// that eventFilter reads no longer exist.
FQsos::~FQsos() {
    if (contexto_.Canal) contexto_.Canal->removeTopic(QLatin1String(kTopicRuedas));
    for (QWidget* w : findChildren<QWidget*>()) w->removeEventFilter(this);
}

// The single way from a session column and line to its box. The result is null when the form has
// no cells for that column. The const_cast is there because Celdas() is called on a non-const
// form, so a const caller still gets a box it can change.
QLineEdit* FQsos::Linea(ColumnaSesion columna, int linea) const {
    auto* self = const_cast<FQsos*>(this);
    auto* c = self->Celdas(kCeldaDeColumna[int(columna)]);
    return c ? (*c)(linea) : nullptr;
}

void FQsos::AjustaLongitudCamposLinea() {
    const db::TableDef& def = Contexto().DefinicionLibroEnUso();
    // Gives 0 for a field the table lacks, which leaves the length of the box alone, and 255 for a
    // field that declares no size.
    auto tamano = [&def](const char* campo) {
        const db::FieldDef* f = def.field(QLatin1String(campo));
        return !f ? 0 : f->size > 0 ? f->size : 255;
    };
    // The callsign boxes take the suffix too; the save splits it off.
    const int barra = tamano("Barra");
    // With a callsign field of 12 characters and a suffix field of 6, the callsign box accepts 18.
    const std::pair<ColumnaSesion, int> longitudes[] = {
        {ColumnaSesion::Indicativo, tamano("Indicativo") + barra},
        {ColumnaSesion::IndicativoPropio, tamano("IndicativoPropio") + barra},
        {ColumnaSesion::Operador, tamano("Operador")},
        {ColumnaSesion::Provincia, tamano("Provincia")},
        {ColumnaSesion::QraLocatorRecibido, tamano("QraLocatorRecibido")},
        {ColumnaSesion::RsEnviado, tamano("RsEnviado")},
        {ColumnaSesion::RsRecibido, tamano("RsRecibido")},
        {ColumnaSesion::Banda, tamano("Banda")},
        {ColumnaSesion::Modo, tamano("Modo")},
        {ColumnaSesion::EnvioQsl, tamano("PideQsl")}};
    for (const auto& [columna, longitud] : longitudes)
        if (longitud > 0)
            for (int l = 0; l < kFilas; ++l) Linea(columna, l)->setMaxLength(longitud);
}

// Without a logbook there is nothing to count, and the panel keeps what it shows.
void FQsos::MuestraEstadistica(const QString& indicativo) {
    if (!contexto_.Qso.Libro) return;
    MuestraEstadisticaVentana(*Estadisticas, contexto_.TablaBandas, *contexto_.Qso.Libro, Contexto().PaisesEnUso(),
                              indicativo);
}

bool FQsos::BandaPulsada(int boton) const {
    const QPushButton* b = Sel->Option3D1(boton);
    return b && b->isChecked();
}

void FQsos::PulsaBanda(int boton) {
    Sel->SeleccionaBanda(boton);
}

bool FQsos::ModoPulsado(int boton) const {
    const QPushButton* b = Sel->Option3D2(boton);
    return b && b->isChecked();
}

void FQsos::PulsaModo(int boton) {
    Sel->SeleccionaModo(boton);
}

// The result is empty unless the band plan lookup fills it in.
QString FQsos::ModoDelPlan(const QString& frecuencia, const QString& modo) {
    QString plan;
    comun::ObtieneModoFrecuenciaCat(frecuencia, modo, plan);
    return plan;
}

// An empty result means that no frequency was obtained from the radio panel; TeclaIndicativo then
// keeps the one already proposed in box 46.
QString FQsos::FrecuenciaCat() {
    QString khz;
    radio::CopiaFrecuenciaCatQso(*PanelRadio, khz);
    return khz;
}

int FQsos::LineaActual() const { return Sesion().LineaQsoActual; }

void FQsos::MapasClick() {
    DatosMapaEntrada d = PreparaDatosMapa(*this, Sesion().LineaQsoActual, Sesion().TotalQsosSesion, nullptr);
    // Both coordinates or neither: one alone would mix the own position with the one
    // PreparaDatosMapa has set.
    if (contexto_.LongitudPropia && contexto_.LatitudPropia) {
        d.LongitudPropia = *contexto_.LongitudPropia;
        d.LatitudPropia = *contexto_.LatitudPropia;
    }
    // No spot is taken while the maps are open: the cluster mode is parked
    // and, back in the cluster, taken up again.
    ModoClusterAparcado = Cluster->ModoClusterActivo;
    Cluster->ModoClusterActivo = false;
    // Runs when the maps give control back, or straight away when they could not be opened. The
    // parked mode is restored only if the state is still CLUSTER, since taking spots again in
    // another state would disturb the entry in progress.
    auto vuelve = [this] {
        if (Qso().EstadoEntrada == QLatin1String("CLUSTER")) Cluster->ModoClusterActivo = ModoClusterAparcado;
        ColocaFoco();
    };
    // False means that no map took the data, so nothing else would call vuelve and the cluster
    // would stay parked.
    if (!EntregaAMapas(*this, contexto_.AbreMapas, d, vuelve)) vuelve();
}

// Tells whether the time button was dealt with on the lines. It is false while the record boxes
// are in use, where nothing is changed here. A saved line answers true with its time untouched.
bool FQsos::PasoBotonHora(int boton) {
    if (Qso().ZonaEntrada == kZonaQso) return false;
    // A saved line keeps the time it was logged at; only a new line takes the clock.
    if (Qso().EstadoEntrada != kAlta) return true;
    // The first argument chooses local time, as EnHoraLocal does in RelojLinea. Button 25 asks for
    // it and any other button for the other clock.
    const QDateTime ahora = comun::AhoraQso(boton == 25, contexto_.DiferenciaHoraUtc);
    const int l = Sesion().LineaQsoActual;
    Linea(ColumnaSesion::FechaQso, l)->setText(ahora.toString(QStringLiteral("dd-MM-yyyy")));
    Linea(ColumnaSesion::HoraQso, l)->setText(ahora.toString(QStringLiteral("HH:mm")));
    return true;
}

QString FQsos::RumboEstacion() const { return Rumbo->text(); }

void FQsos::EligeTransverter(bool de, int indice) {
    if (contexto_.Qso.Libro) GuardaTransverterElegido(de, indice, *contexto_.Qso.Libro);
}

// Both lists receive the same entry, so they stay equally long and an index means the same band in
// each.
void FQsos::AnadeTransverter(const QString& banda) {
    PanelRadio->TransverterDe->addItem(banda);
    PanelRadio->TransverterA->addItem(banda);
}

void FQsos::SeleccionaTransverter(int de, int a) {
    PanelRadio->TransverterDe->setCurrentIndex(de);
    PanelRadio->TransverterA->setCurrentIndex(a);
}

void FQsos::EstadisticaClick() {
    Estadisticas->show();
    ColocaFoco();
}

// The counterpart of EstadisticaClick: opening the digital page hides the statistics panel, and
// the other brings it back. TrasConexionDigital picks one of the two.
void FQsos::ModosDigitalesClick() {
    // The digital panel is the station panel's digital page.
    radio::PulsaBotonPanel(*PanelRadio, 27);
    Estadisticas->hide();
    ColocaFoco();
}

void FQsos::TrasConexionDigital(bool conectada) {
    if (conectada)
        ModosDigitalesClick();
    else
        EstadisticaClick();
}

void FQsos::LeeMemoriasDigitales() {
    if (contexto_.Qso.Libro) radio::LeeMemoriasDigitalesQso(*this);
}

// The context copy is what RelojLinea reads, so the next tick already uses the new clock. The
// callback, when there is one, passes the choice on to the owner of the window.
void FQsos::GuardaHoraLocal(bool enHoraLocal) {
    contexto_.EnHoraLocal = enHoraLocal;
    if (contexto_.GuardaHoraLocal) contexto_.GuardaHoraLocal(enHoraLocal);
}

void FQsos::PonCabecerasEstadistica(const std::array<QString, kBotonesBanda>& cabeceras) {
    Estadisticas->PonCabeceras(cabeceras);
}

void FQsos::LimpiaCuadroBandas() {
    qso::LimpiaCuadroBandas(*Estadisticas);
}

void FQsos::TitulosEstadistica() {
    Estadisticas->PonTituloEstadistica(TituloEstadisticaEstacion());
    Estadisticas->PonTituloPais(TituloEstadisticaPais());
}

// PreparaNuevoQso adds 1 to this for the number it proposes: a stored 1234 proposes 1235, and 0,
// the answer without a logbook, proposes 1.
QVariant FQsos::UltimoQso() const {
    if (!contexto_.Qso.Libro) return 0;
    return contexto_.Qso.Libro->scalar(QStringLiteral("SELECT UltimoQso FROM Control"));
}

// --- lifecycle ---

bool FQsos::event(QEvent* evento) try {
    // Acts on the first activation alone, since the flag drops at once. The zero timer lets Qt
    // finish activating the window before PrimeraActivacion loads lists and moves the focus; run
    // inside the event, its focus changes could be overridden by the activation itself.
    if (evento->type() == QEvent::WindowActivate && primeraActivacion_) {
        primeraActivacion_ = false;
        QTimer::singleShot(0, this, ui::MiembroProtegido(this, &FQsos::PrimeraActivacion));
    }
    return FormularioEntrada::event(evento);
} catch (...) {
    // An exception must not travel through the Qt event loop, which does not support it. It is
    // reported here and the event counts as handled.
    ui::InformaDelError();
    return true;
}

void FQsos::changeEvent(QEvent* evento) try {
    if (evento->type() == QEvent::WindowStateChange) {
        // The flag stays up until FocoTrasMinimizar sees the first focus change that matters after
        // the window comes back.
        if (isMinimized()) VentanaMinimizada = true;
        ColocaFoco();
    }
    FormularioEntrada::changeEvent(evento);
} catch (...) {
    ui::InformaDelError();
}

// Puts the focus right once after the window was minimised. True means the event was consumed for
// that purpose, and eventFilter then skips the handling of the line box, so leaving the callsign
// is not taken as a real exit.
bool FQsos::FocoTrasMinimizar(QObject* objeto, QEvent* evento) {
    if (!VentanaMinimizada) return false;
    // The window losing the activation is no move of the focus inside it.
    if (evento->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(evento)->reason() != Qt::ActiveWindowFocusReason &&
        Celdas(CeldaLista::Indicativo)->indexOf(objeto) >= 0) {
        VentanaMinimizada = false;
        // The focus is in the middle of moving, so it is given back from the event loop instead of
        // from here. The QPointer becomes null if the box is deleted before the timer fires.
        QPointer<QLineEdit> caja = static_cast<QLineEdit*>(objeto);
        QTimer::singleShot(0, this, [caja] {
            if (caja) caja->setFocus(Qt::OtherFocusReason);
        });
        return true;
    }
    // Focus landing on a band, mode or base button is not a choice of the user either, so it is
    // sent to the place the state calls for. Other controls leave the flag up.
    if (evento->type() == QEvent::FocusIn) {
        auto* boton = qobject_cast<QPushButton*>(objeto);
        bool selector = false;
        for (int i = 0; boton && !selector && i < kBotonesBanda; ++i) selector = Sel->Option3D1(i) == boton;
        for (int i = 0; boton && !selector && i < kBotonesModo; ++i) selector = Sel->Option3D2(i) == boton;
        for (int i = 0; boton && !selector && i < 10; ++i) selector = Sel->Option3D3(i) == boton;
        if (selector) {
            VentanaMinimizada = false;
            ColocaFoco();
            return true;
        }
    }
    return false;
}

// Ends with the list at its last entry and a new line open under it, or with the limit message if
// the session is full.
void FQsos::PrimeraActivacion() {
    radio::CargaPuertosRotor(PanelRadio->Rotor());
    // The satellite and propagation pick lists, and the satellite last used.
    LlenaListaSatelites(*this);
    LlenaListaModosPropagacion(*this);
    RestauraSatelite(*Sel);
    LeeMemoriasDigitales();
    // The first page, then Down to the end of the list, where a new line opens.
    SesionRuedas& s = Sesion();
    // The remembered indexes may not fit the buttons of this window: -1 becomes 0, and a value
    // past the end becomes the last button.
    const int banda = std::clamp(Selectores().IndiceBandaActual, 0, kBotonesBanda - 1);
    const int modo = std::clamp(Selectores().IndiceModoActual, 0, kBotonesModo - 1);
    Sel->SeleccionaBanda(banda);
    Sel->SeleccionaModo(modo);
    // Buttons 0 to 17 are on the first page of modes: 17 still shows the first page and 18 the
    // second. PrimeraPaginaModos has to agree with what is shown, because MuestraSelectores later
    // picks the frame from it.
    Sel->MuestraPaginaModos(modo > 17);
    Selectores().PrimeraPaginaModos = modo <= 17;
    HabilitaBotones();
    // With 0 here RecorreLineasSesion starts at entry 1, since it shows the entries after the
    // current one.
    s.QsoSesionActual = 0;
    s.LineaQsoActual = 0;
    LimpiaLineasQsos();
    if (s.TotalQsosSesion > 0) {
        RecorreLineasSesion();
        MuestraLinea(s.LineaQsoActual);
        ResaltaLineaQso(true, s.LineaQsoActual);
    }
    Fuentes(this, false);
    VentanaMinimizada = false;
    // One of the two ends of the loop below, so it has to be down before the loop starts. With
    // three entries the page opens on entry 1, two Downs reach entry 3 and the third opens the new
    // line. With a full session the last Down raises the flag instead.
    LimiteSesionAlcanzado = false;
    PonMensaje(kAyudaAbajo);
    while (!LimiteSesionAlcanzado && Qso().EstadoEntrada != kAlta) KeyLineaQsos(40);
}

void FQsos::closeEvent(QCloseEvent* evento) try {
    // Stopped first, so no tick writes to the lines while the rest is being taken apart.
    Timer2->stop();
    if (contexto_.Canal) {
        // The topic goes first, then the connection, so that no poke reaches a window that is
        // closing. The null pointer keeps the destructor from doing it again.
        contexto_.Canal->removeTopic(QLatin1String(kTopicRuedas));
        disconnect(contexto_.Canal, nullptr, this, nullptr);
        contexto_.Canal = nullptr;
    }
    radio::DesconectaCat(*PanelRadio);
    radio::CierraRotor(PanelRadio->Rotor());
    // The open recordset and the awards tables are released before AlCerrar runs, because the
    // owner may close the databases behind them in that call.
    consultaQsos_.reset();
    contexto_.Qso.Diplomas.reset();
    // The shared tables go with the window: nothing of it may reach them afterwards.
    Contexto().Estaciones = nullptr;
    Contexto().ConsultaQsos = nullptr;
    contexto_.Estaciones = nullptr;
    contexto_.TablaBandas = nullptr;
    // Called once: it is cleared right after, so a second close event does not notify the owner
    // again.
    if (contexto_.AlCerrar) contexto_.AlCerrar();
    contexto_.AlCerrar = nullptr;
    Qso().EstadoEntrada.clear();
    FormularioEntrada::closeEvent(evento);
} catch (...) {
    // After an error the close is refused and the window stays, so the message is not lost with
    // it.
    evento->ignore();
    ui::InformaDelError();
}

// --- lines ---

void FQsos::MuestraQsoSesion(int n) {
    // Writes entry n on the line that LineaQsoActual points to, so callers move that index before
    // each call. Entries count from 1. A number past the total blanks the line, which
    // QuitaQsoDeLista relies on to clear the line left over at the end.
    const SesionRuedas& s = Sesion();
    for (int c = 0; c < kColumnasSesion; ++c)
        Linea(ColumnaSesion(c), s.LineaQsoActual)
            ->setText(n <= s.TotalQsosSesion ? s.Texto(n, ColumnaSesion(c)) : QString());
}

// The reverse of MuestraQsoSesion: it copies the boxes of the current line into entry n, so the
// line must hold its final texts by then.
void FQsos::GuardaLineaSesion(int n) {
    SesionRuedas& s = Sesion();
    // Entries run from 1 to the session limit; slot 0 is never written here.
    if (n < 1 || n > kLimiteSesion) return;
    for (int c = 0; c < kColumnasSesion; ++c)
        s.ListaSesion[size_t(n)][size_t(c)] = Linea(ColumnaSesion(c), s.LineaQsoActual)->text();
}

void FQsos::LimpiaLineasQsos() {
    for (int l = 0; l < kFilas; ++l) {
        for (int c = 0; c < kColumnasSesion; ++c) Linea(ColumnaSesion(c), l)->clear();
        ResaltaLineaQso(false, l);
    }
}

void FQsos::LimpiaLineaActual() {
    for (int c = 0; c < kColumnasSesion; ++c) Linea(ColumnaSesion(c), Sesion().LineaQsoActual)->clear();
}

void FQsos::RecorreLineasSesion() {
    SesionRuedas& s = Sesion();
    LimpiaLineasQsos();
    int e = s.QsoSesionActual;
    for (int l = 0; l < kFilas; ++l) {
        // The index is borrowed as the target line of MuestraQsoSesion and put back to 0 after the
        // loop.
        s.LineaQsoActual = l;
        if (e < s.TotalQsosSesion) MuestraQsoSesion(++e);
    }
    // Advances even when nothing was left to show, so the caller that opens a new line on an empty
    // page sets it back to the total.
    s.QsoSesionActual += 1;
    s.LineaQsoActual = 0;
}

// Shows the page that ends just before the current entry, which is expected to be on the top line.
// From entry 11, entry 10 goes to the bottom line and 9 above it, and the position ends on entry
// 10 at the bottom. Lines that would fall before entry 1 are blanked. On the first entry it beeps
// and leaves everything as it was.
void FQsos::RetrocedeLineasSesion() {
    SesionRuedas& s = Sesion();
    if (s.TotalQsosSesion == 0 || s.QsoSesionActual <= 1) {
        Pita();
        return;
    }
    // The entry before the current one on the bottom line, the earlier ones above it.
    for (int l = kFilas - 1, e = s.QsoSesionActual - 1; l >= 0; --l, --e) {
        s.LineaQsoActual = l;
        if (e >= 1)
            MuestraQsoSesion(e);
        else
            LimpiaLineaActual();
        ResaltaLineaQso(false, l);
    }
    s.QsoSesionActual -= 1;
    s.LineaQsoActual = kFilas - 1;
}

void FQsos::ResaltaLineaQso(bool resaltada, int linea) {
    EntradaQso().ColorFilaSeleccionada = qint16(resaltada ? kColorAmarillo : kColorBlanco);
    PonColorCelda(linea, EntradaQso().ColorFilaSeleccionada);
}

// Acts on the current line only, so it has to be called before LineaQsoActual moves on.
void FQsos::FijaArrastreLinea(int modo) {
    for (ColumnaSesion c : kArrastrables) PonArrastreLinea(Linea(c, Sesion().LineaQsoActual), modo);
}

// Shows the station card for a line and hides the selectors, which take turns with it;
// MuestraSelectores does the opposite. A line without a callsign only clears the band table,
// because there is no QSO to look up.
void FQsos::MuestraLinea(int linea) {
    qint32 fila = linea;
    LimpiaCuadroBandas();
    if (!Linea(ColumnaSesion::Indicativo, linea)->text().isEmpty())
        MuestraDatosQsoSeleccionado(fila, Linea(ColumnaSesion::QraLocatorRecibido, linea)->text(), *this);
    FrameEstaciones->show();
    for (QWidget* w : {static_cast<QWidget*>(Sel->FrameModo), static_cast<QWidget*>(Sel->FrameModoDos),
                       static_cast<QWidget*>(Sel->FrameBase), static_cast<QWidget*>(Sel->FrameBanda)})
        w->hide();
}

void FQsos::MuestraSelectores() {
    const bool primera = Selectores().PrimeraPaginaModos;
    Sel->FrameModo->setVisible(primera);
    Sel->FrameModoDos->setVisible(!primera);
    Sel->FrameBase->show();
    Sel->FrameBanda->show();
    FrameEstaciones->hide();
}

// The message is also kept, because a help text may replace it in the title while the mouse is
// over a button. eventFilter writes it back when the pointer returns to the bare frame.
void FQsos::PonMensaje(const QString& mensaje) {
    MensajeVentana = mensaje;
    PonTitulo(QStringLiteral("Ruedas-") + mensaje);
}

void FQsos::PonTituloVerQsos() {
    VerQsos->setText(QStringLiteral("QSO con ") + Linea(ColumnaSesion::Indicativo, Sesion().LineaQsoActual)->text());
}

// Moves the highlight for Up (38) and Down (40) and opens or drops the new line at the end of the
// list. Other methods call it with these codes too, to open the next line after a save or to
// cancel one. While browsing, QsoSesionActual is the entry shown on LineaQsoActual. On a new line
// it stays at the last saved entry, one behind the line.
void FQsos::KeyLineaQsos(int tecla) {
    SesionRuedas& s = Sesion();
    EstadoQso& q = Qso();
    // In the cluster the lines are out of use, and moving them would change the position the
    // window returns to.
    if (q.EstadoEntrada == QLatin1String("CLUSTER")) return;
    auto cola = [&] {
        PonTituloVerQsos();
        Linea(ColumnaSesion::NumeroQso, s.LineaQsoActual)->setFocus(Qt::OtherFocusReason);
    };
    // Leaves the entry state without touching the boxes or the position. The caller decides where
    // the highlight goes, because that depends on whether the new line was on the top row.
    auto abandonaAlta = [&] {
        Fuentes(this, false);
        q.EstadoEntrada.clear();
        Timer2->stop();
        PonMensaje(kAyudaAbajo);
        FijaArrastreLinea(1);
        ActivaArrastreCajasEstacion(1, *this);
    };
    if (tecla == 38) {
        PulseEnter->hide();
        // The highlight has to come off before the index changes, or it would be removed from the
        // wrong line.
        if (s.LineaQsoActual > 0) {
            ResaltaLineaQso(false, s.LineaQsoActual);
            // A new line is dropped without stepping the entry back, because the counter already
            // stands on the last saved one. With three saved QSOs and the new line on row 3, Up
            // goes to row 2 and entry 3. While browsing, the same key goes from entry 3 to entry
            // 2.
            if (q.EstadoEntrada == kAlta) {
                abandonaAlta();
                LimpiaLineaActual();
                NavegacionActiva = true;
                HabilitaBotones();
            } else {
                s.QsoSesionActual -= 1;
            }
            s.LineaQsoActual -= 1;
            MuestraLinea(s.LineaQsoActual);
            ResaltaLineaQso(true, s.LineaQsoActual);
            cola();
        } else if (q.EstadoEntrada != kAlta) {
            ResaltaLineaQso(false, 0);
            if (s.TotalQsosSesion > 0) {
                RetrocedeLineasSesion();
                MuestraLinea(s.LineaQsoActual);
                ResaltaLineaQso(true, s.LineaQsoActual);
            }
            cola();
        } else {
            // The new line is on the top row, either because the page before it was full or
            // because the session is empty.
            abandonaAlta();
            ActivaArrastreCajasQso(1, *this);
            if (s.TotalQsosSesion > 0) {
                // RetrocedeLineasSesion shows what lies before the current entry, so the new line
                // has to count as an entry for a moment. With 10 saved, 11 makes it put entry 10
                // on the bottom line; left at 10 it would show entry 9 there and hide the last
                // QSO.
                s.QsoSesionActual += 1;
                ResaltaLineaQso(false, 0);
                RetrocedeLineasSesion();
                ResaltaLineaQso(true, s.LineaQsoActual);
                MuestraLinea(s.LineaQsoActual);
                s.QsoSesionActual = s.TotalQsosSesion;
                HabilitaBotones();
                cola();
            } else {
                // Nothing has been saved, so there is no line to go back to. The line is blanked
                // and the selectors come back, and the next Down starts again.
                LimpiaLineaActual();
                paises::LimpiaDatosPais(*this);
                LimpiaCuadroBandas();
                MuestraSelectores();
                ResaltaLineaQso(false, 0);
                HabilitaBotones();
                // HabilitaBotones leaves these as they were when the session is empty, and
                // PreparaNuevoQso had turned Estadistica on.
                Estadistica->setEnabled(false);
                Libro->setEnabled(false);
                Pita();
                cola();
            }
        }
    } else if (tecla == 40) {
        // Still inside the saved entries. Past the bottom line the next page is loaded, and
        // RecorreLineasSesion itself advances the entry; within the page it is advanced here.
        // Doing both would skip one.
        if (s.QsoSesionActual != s.TotalQsosSesion) {
            ResaltaLineaQso(false, s.LineaQsoActual);
            s.LineaQsoActual += 1;
            if (s.LineaQsoActual >= kFilas)
                RecorreLineasSesion();
            else
                s.QsoSesionActual += 1;
            MuestraLinea(s.LineaQsoActual);
            ResaltaLineaQso(true, s.LineaQsoActual);
            cola();
            return;
        }
        // Tested before a line is opened, so a QSO that could not be kept in the session list
        // cannot be started. The flag also ends the loop in PrimeraActivacion, which would
        // otherwise repeat this message without end.
        if (s.TotalQsosSesion >= kLimiteSesion) {
            ui::msgBox(QStringLiteral("Ha llegado al límite de 1000 QSO en una sesión. Ponga en QRT algunos QSO si "
                                      "quiere introducir mas contactos o reinicie Brivante"),
                       ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("DESBORDAMIENTO"), this);
            LimiteSesionAlcanzado = true;
            Pita();
            return;
        }
        // The open line has to be saved or cancelled before another one can follow it.
        if (q.EstadoEntrada == kAlta) {
            Pita();
            return;
        }
        ResaltaLineaQso(false, s.LineaQsoActual);
        if (s.TotalQsosSesion > 0) {
            s.LineaQsoActual += 1;
            if (s.LineaQsoActual >= kFilas) {
                RecorreLineasSesion();
                // With no entries left to show, RecorreLineasSesion leaves the position one past
                // the end: 21 with 20 saved. It goes back to 20, the value the rest of the code
                // expects beside a new line.
                s.QsoSesionActual = s.TotalQsosSesion;
            }
        }
        // Works on LineaQsoActual, so the line has to be settled first.
        PreparaNuevoQso();
        ResaltaLineaQso(true, s.LineaQsoActual);
        VerQsos->setText(QStringLiteral("QSO con "));
    }
}

// --- a new QSO ---

void FQsos::PreparaNuevoQso() {
    // Fills the current line with the proposed number, the clock, the band, mode and report of the
    // selectors and the own callsign, and leaves the focus on the callsign box. The state becomes
    // ALTA near the end, once the line is complete.
    EstadoQso& q = Qso();
    ListasSelectores& sel = Selectores();
    const int l = Sesion().LineaQsoActual;
    DeshabilitaBotones();
    TitulosEstadistica();
    // Forgets the last callsign handled, so the same station entered twice in a row is looked up
    // again.
    EntradaQso().UltimoIndicativoProcesado.clear();
    // The town and municipality of the last QSO are looked up afresh.
    geo::Elegidas().PoblacionElegidaQso.clear();
    geo::Elegidas().LocatorMunicipioElegido.clear();
    LimpiaCajasQso(*this);
    paises::LimpiaDatosPais(*this);
    LimpiaCuadroBandas();
    // Only a proposal: the number is fixed by the save, and GrabaQsoRueda writes the stored one
    // back on the line.
    Linea(ColumnaSesion::NumeroQso, l)->setText(QString::number(UltimoQso().toLongLong() + 1));
    // The state is not ALTA yet, but RelojLinea holds back only while Timer2 is running, so this
    // first stamp goes through.
    RelojLinea();
    PonTextoCaja(col::QsoVia, q.ViaQsoActual);
    // Outside satellite work the band and mode come from the selectors, and the frequency box from
    // the last frequency used and the band. By satellite they come from the satellite texts, the
    // same ones RecuerdaSatelite stores at each save.
    if (q.ViaQsoActual != kSat) {
        Linea(ColumnaSesion::Banda, l)->setText(sel.BandaActual);
        Linea(ColumnaSesion::Modo, l)->setText(sel.ModoActual);
        PonTextoCaja(37, SalidaSatAnterior);
        PonTextoCaja(46, FrecuenciaParaBanda(sel.BandaActual, FrecuenciaAnterior));
    } else {
        Sel->CopiaSateliteEnQso();
        Linea(ColumnaSesion::Banda, l)->setText(Sel->TextoSatelite(1));
        Linea(ColumnaSesion::Modo, l)->setText(Sel->TextoSatelite(2));
    }
    Linea(ColumnaSesion::RsEnviado, l)->setText(sel.RstActual);
    Linea(ColumnaSesion::RsRecibido, l)->setText(sel.RstActual);
    Linea(ColumnaSesion::IndicativoPropio, l)->setText(contexto_.IndicativoEstacionBase);
    MuestraSelectores();
    FrameLista->show();
    // All the boxes of the line are closed to the mouse and then the callsign is opened again; in
    // the reverse order it would end up closed.
    FijaArrastreLinea(1);
    PonArrastreLinea(Linea(ColumnaSesion::Indicativo, l), 0);
    for (QPushButton* b : {Cancelar, Estadistica, CtrlF1, ConfigurarCq, Graba}) b->setEnabled(true);
    PonMensaje(QStringLiteral("Pulse ACEPTAR para grabar el QSO .- Utilize [FLECHA-ARRIBA] para CANCELAR el QSO"));
    // Set before the timer starts, because RelojLinea ignores its ticks in any other state. At one
    // tick every 15 seconds the minute shown is at most about that far behind.
    q.EstadoEntrada = kAlta;
    Timer2->start(15000);
    q.CajaActual = 4;
    Fuentes(this, true);
    Linea(ColumnaSesion::Indicativo, l)->setFocus(Qt::OtherFocusReason);
    PulseEnter->show();
}

void FQsos::RelojLinea() {
    // A tick that arrives outside the entry state is ignored, so the time of a saved line is not
    // overwritten. With the timer stopped the call comes straight from PreparaNuevoQso and is let
    // through.
    if (Qso().EstadoEntrada != kAlta && Timer2->isActive()) return;
    const QDateTime ahora = comun::AhoraQso(contexto_.EnHoraLocal, contexto_.DiferenciaHoraUtc);
    const int l = Sesion().LineaQsoActual;
    Linea(ColumnaSesion::FechaQso, l)->setText(ahora.toString(QStringLiteral("dd-MM-yyyy")));
    Linea(ColumnaSesion::HoraQso, l)->setText(ahora.toString(QStringLiteral("HH:mm")));
}

// Takes a callsign typed on the line into the full record. The line is copied to the record boxes,
// the station is looked up, the gaps are filled from the line, and the record opens with the focus
// on the first box still empty.
void FQsos::TeclaIndicativo(QKeyEvent* tecla) {
    // OK stays off until AbreDatosQsoLinea turns it on, so an empty callsign cannot be saved from
    // here.
    Aceptar->setEnabled(false);
    QLineEdit* caja = Linea(ColumnaSesion::Indicativo, Sesion().LineaQsoActual);
    const int l = Sesion().LineaQsoActual;
    const QString indicativo = caja->text().trimmed();
    Q_UNUSED(tecla);
    if (indicativo.isEmpty()) {
        Pita();
        return;
    }
    paises::CompruebaPrefijoAmbiguo(contexto_.BasePaises, indicativo, this);
    EstadoQso& q = Qso();
    PonTextoCaja(col::NumeroQso, Linea(ColumnaSesion::NumeroQso, l)->text());
    PonTextoCaja(col::FechaQso, Linea(ColumnaSesion::FechaQso, l)->text());
    PonTextoCaja(col::HoraQso, Linea(ColumnaSesion::HoraQso, l)->text());
    PonTextoCaja(col::Indicativo, indicativo);
    PonTextoCaja(38, Linea(ColumnaSesion::IndicativoPropio, l)->text());
    PonTextoCaja(col::Banda, Linea(ColumnaSesion::Banda, l)->text());
    // A frequency read from the radio replaces the one proposed for the band. With nothing read,
    // the proposal stays.
    const QString frecuencia = FrecuenciaCat();
    if (!frecuencia.isEmpty()) PonTextoCaja(46, frecuencia);
    PonTextoCaja(col::Modo, Linea(ColumnaSesion::Modo, l)->text());
    PonTextoCaja(col::RsEnviado, Linea(ColumnaSesion::RsEnviado, l)->text());
    PonTextoCaja(col::RsRecibido, Linea(ColumnaSesion::RsRecibido, l)->text());
    PonTextoCaja(col::QsoVia, q.ViaQsoActual);
    // XX1XX/QRP puts QRP in box 15; any other ending empties the box, so nothing is carried over
    // from the previous QSO.
    PonTextoCaja(15, indicativo.endsWith(QLatin1String("/QRP")) ? QStringLiteral("QRP") : QString());
    const QString situacion = Selectores().SituacionBaseActual;
    const QString lugar = Sel->TextBase->text();
    QString base = situacion;
    QString locator = contexto_.LocatorEstacionBase;
    // The place typed beside the portable buttons replaces the P: with M typed, /P becomes /M and
    // /P/QRP becomes /M/QRP. The portable locator counts only in this case; without a place, the
    // plain situation and the locator of the base station are used.
    if ((situacion == QLatin1String("/P") || situacion == QLatin1String("/P/QRP")) && !lugar.isEmpty()) {
        base = QLatin1Char('/') + lugar + (situacion == QLatin1String("/P/QRP") ? QStringLiteral("/QRP") : QString());
        if (!Sel->MiLocatorPortable->text().isEmpty()) locator = Sel->MiLocatorPortable->text();
    }
    PonTextoCaja(col::Base, base);
    PonTextoCaja(col::QraLocatorEnviado, locator);
    // Boxes 35 and 36 are emptied outside satellite work so that a satellite used before does not
    // end up in this QSO. Box 37 keeps the value remembered from the last one.
    if (q.ViaQsoActual != kSat) {
        PonTextoCaja(35, {});
        PonTextoCaja(36, {});
        PonTextoCaja(37, SalidaSatAnterior);
    } else {
        Sel->CopiaSateliteEnQso();
    }
    // Runs once the boxes hold the line and before the typed extras are copied. The data of the
    // station therefore win, and the loop below fills only what they left empty.
    ProcesaIndicativoCorresponsal(indicativo, *this);
    // What was typed on the line goes where the station's record left nothing.
    for (auto [columna, caja] : {std::pair{ColumnaSesion::Operador, int(col::Operador)},
                                 {ColumnaSesion::Provincia, int(col::Provincia)},
                                 {ColumnaSesion::EnvioQsl, int(col::PideQsl)},
                                 {ColumnaSesion::QraLocatorRecibido, int(col::QraLocatorRecibido)}}) {
        const QString tecleado = Linea(columna, l)->text();
        if (!tecleado.isEmpty() && TextoCaja(caja).isEmpty()) PonTextoCaja(caja, tecleado);
    }
    // The card takes the callsign without its suffix. SeparaIndicativoBarra shortens base_ in
    // place and leaves the suffix in barra.
    QString base_ = indicativo, barra;
    paises::SeparaIndicativoBarra(base_, barra);
    PonTextoEstacion(0, base_);
    PonTituloVerQsos();
    CtrlF1->setEnabled(false);
    ConfigurarCq->setEnabled(false);
    AbreDatosQsoLinea();
    // Lets the pending show and layout events run, so the boxes are on screen before one takes the
    // focus. Other handlers may run inside this call as well.
    QApplication::processEvents();
    // The focus goes to the first empty box of 5 to 8, in that order. If all four are filled it
    // goes to LiteralRecibido.
    for (int caja : {5, 6, 7, 8})
        if (TextoCaja(caja).isEmpty()) {
            EnfocaCaja(caja);
            return;
        }
    EnfocaCaja(col::LiteralRecibido);
}

// Changes from the lines to the record boxes. The line and its state stay as they are, so Cancelar
// can return to the same line with another callsign.
void FQsos::AbreDatosQsoLinea() {
    for (QWidget* w : {static_cast<QWidget*>(Sel->FrameModo), static_cast<QWidget*>(Sel->FrameModoDos),
                       static_cast<QWidget*>(Sel->FrameBase), static_cast<QWidget*>(Sel->FrameBanda),
                       static_cast<QWidget*>(FrameLista)})
        w->hide();
    // From here TeclaVentana no longer turns Up and Down into line moves; the keys go on to the
    // box that has the focus.
    Qso().ZonaEntrada = kZonaQso;
    DatosQsos->show();
    FrameEstaciones->show();
    // All the station boxes are opened and then box 0 is closed again; the order matters. It keeps
    // the callsign of the card from being changed apart from the record.
    ActivaArrastreCajasEstacion(0, *this);
    PonArrastreEstacion(0, 1);
    ActivaArrastreCajasQso(0, *this);
    for (QPushButton* b : {Aceptar, Cancelar, VerQsos}) b->setEnabled(true);
    NavegacionActiva = true;
    Timer2->start(15000);
    Qso().CajaActual = 1;
    Fuentes(this, true);
}

void FQsos::GrabaQsoRueda() {
    // Saves the new QSO, copies the result to its line and to the session list, and opens the next
    // line. If the save refuses, nothing of the session changes and the record stays open.
    EstadoQso& q = Qso();
    RecuerdaSatelite();
    // The save works from its own context, so the current band and mode choices are copied into it
    // first.
    contexto_.Qso.IndiceBandaActual = Selectores().IndiceBandaActual;
    contexto_.Qso.IndiceModoActual = Selectores().IndiceModoActual;
    contexto_.Qso.Padre = this;
    if (!GrabaQsoNuevo(*this, contexto_.Qso, q)) {
        // Refused: all as before OK, which stays at hand for another try,
        // even with the focus the refusal put on the callsign.
        Aceptar->setEnabled(true);
        return;
    }
    Sel->PonTituloVia();
    Sel->PonTituloSateliteQso();
    // The starting point for the frequency proposed on the next line.
    FrecuenciaAnterior = TextoCaja(46);
    FrecuenciaUltimoQso = FrecuenciaAnterior;
    SesionRuedas& s = Sesion();
    const int l = s.LineaQsoActual;
    // Only the first ten characters are read, so a time after the date is ignored. A text that is
    // not a valid date goes to the line unchanged instead of leaving it blank.
    const QDate fecha = QDate::fromString(TextoCaja(col::FechaQso).left(10), QStringLiteral("dd-MM-yyyy"));
    Linea(ColumnaSesion::FechaQso, l)
        ->setText(fecha.isValid() ? fecha.toString(QStringLiteral("dd-MM-yyyy")) : TextoCaja(col::FechaQso));
    // Read after the save, so the line shows the values as the save left them and not as they were
    // typed.
    for (auto [columna, caja] : kCajasDeLinea) Linea(columna, l)->setText(TextoCaja(caja));
    // The number as stored: another program may have taken the proposed one.
    Linea(ColumnaSesion::NumeroQso, l)->setText(TextoCaja(col::NumeroQso));
    // Emptied for the next QSO, now that the line has its copy.
    PonTextoCaja(col::QraLocatorRecibido, {});
    OperadorDig->clear();
    // The new entry is counted first and then filled from the line, so the line must be complete
    // by now. From 4 entries this writes entry 5 and makes it the current one.
    s.TotalQsosSesion += 1;
    s.QsoSesionActual = s.TotalQsosSesion;
    GuardaLineaSesion(s.TotalQsosSesion);
    q.EstadoEntrada.clear();
    NavegacionActiva = true;
    q.ZonaEntrada = kLineas;
    DatosQsos->hide();
    FrameLista->show();
    FijaArrastreLinea(1);
    ActivaArrastreCajasEstacion(1, *this);
    PonMensaje(kAyudaAbajo);
    Timer2->stop();
    HabilitaBotones();
    Fuentes(this, false);
    // Opens the next line. This works because the state has just been cleared and the position is
    // on the last entry; with the state still ALTA the key would only beep. At the session limit
    // it gives the message, and the focus stays on the line just saved.
    KeyLineaQsos(40);
    PonTituloVerQsos();
    Linea(ColumnaSesion::Indicativo, s.LineaQsoActual)->setFocus(Qt::OtherFocusReason);
    // A QSO taken from a spot: back to the spot list.
    if (Cluster->VolverAlCluster) ClusterONClick();
}

// These stay even when the save then fails.
void FQsos::RecuerdaSatelite() {
    // Keeps what the next QSO will be offered. Outside satellite work that is box 37 alone. By
    // satellite, boxes 35, 9, 10 and 37 go to satellite texts 0 to 3, from which PreparaNuevoQso
    // takes band and mode.
    if (Qso().ViaQsoActual != kSat) {
        SalidaSatAnterior = TextoCaja(37);
        return;
    }
    for (auto [sat, caja] : {std::pair{0, 35}, {1, 9}, {2, 10}, {3, 37}}) Sel->PonTextoSatelite(sat, TextoCaja(caja));
}

// --- modify and QRT ---

void FQsos::ModificarRegClick() {
    // Opens the highlighted QSO for correction. The record stays open in consultaQsos_ until
    // ModificaQsoRueda saves it or CancelarClick gives it up.
    SesionRuedas& s = Sesion();
    if (s.TotalQsosSesion == 0 || !ModificarReg->isEnabled()) return;
    const int l = s.LineaQsoActual;
    // Read when it is called, not now. The line index is captured by value and the line is
    // rewritten only after a successful save, so during the correction it still gives the callsign
    // from before.
    Qso().IndicativoAnterior = [this, l] { return Linea(ColumnaSesion::Indicativo, l)->text(); };
    ActivaArrastreCajasQso(0, *this);
    // All the boxes were opened just above; these two are closed again, as is box 0 of the station
    // card further down.
    PonArrastreCaja(0, 1);
    PonArrastreCaja(4, 1);
    ActivaArrastreCajasEstacion(0, *this);
    PonArrastreEstacion(0, 1);
    // Looked up by the number on the line, in a dynaset because ModificaQsoRueda saves the changes
    // through the same recordset.
    consultaQsos_ = contexto_.Qso.Libro->openRecordset(QStringLiteral("SELECT * FROM LibroRidedir WHERE NumeroQso = ?"),
                                                       db::RecordsetType::Dynaset, {Linea(ColumnaSesion::NumeroQso, l)->text().toLongLong()});
    if (!consultaQsos_ || consultaQsos_->eof()) {
        // Deleted from the logbook meanwhile: nothing to correct.
        consultaQsos_.reset();
        ui::msgBox(QStringLiteral("El QSO %1 ya no está en el Libro de Ridedir.")
                       .arg(Linea(ColumnaSesion::NumeroQso, l)->text()),
                   ui::Buttons::Ok, ui::Icon::Warning, QStringLiteral("ERROR"), this);
        ColocaFoco();
        return;
    }
    // A borrowed pointer to the recordset this window owns. Wherever consultaQsos_ is released,
    // this one has to be set to null as well.
    Contexto().ConsultaQsos = consultaQsos_.get();
    MuestraRegistroEnCajas(Linea(ColumnaSesion::NumeroQso, l)->text(), Linea(ColumnaSesion::Indicativo, l)->text(),
                           *this);
    Qso().ZonaEntrada = kZonaQso;
    FrameLista->hide();
    DatosQsos->show();
    // Everything off first, then the three commands that make sense during a correction.
    DeshabilitaBotones();
    Qso().CajaActual = 1;
    Qso().EstadoEntrada = kModificar;
    NavegacionActiva = true;
    for (QPushButton* b : {Estadistica, Aceptar, Cancelar}) b->setEnabled(true);
    ClusterON->setEnabled(false);
    Fuentes(this, true);
    EnfocaCaja(1);
}

void FQsos::ModificaQsoRueda() {
    EstadoQso& q = Qso();
    // Without an open record there is nothing to write the changes to.
    if (!consultaQsos_) return;
    RecuerdaSatelite();
    contexto_.Qso.Padre = this;
    // A refusal keeps the recordset open and the boxes as they are, so OK can be tried again.
    if (!GrabaQsoModificado(*this, *consultaQsos_, contexto_.Qso, q)) {
        Aceptar->setEnabled(true);
        return;
    }
    Sel->PonTituloVia();
    Sel->PonTituloSateliteQso();
    SesionRuedas& s = Sesion();
    const int l = s.LineaQsoActual;
    Linea(ColumnaSesion::FechaQso, l)->setText(TextoCaja(col::FechaQso));
    for (auto [columna, caja] : kCajasDeLinea) Linea(columna, l)->setText(TextoCaja(caja));
    // The shared pointer is dropped before the recordset it points to is destroyed.
    Contexto().ConsultaQsos = nullptr;
    consultaQsos_.reset();
    q.EstadoEntrada.clear();
    q.ZonaEntrada = kLineas;
    DatosQsos->hide();
    FrameLista->show();
    // Replaces the current entry in place, from the line written just above; the total does not
    // change.
    GuardaLineaSesion(s.QsoSesionActual);
    FijaArrastreLinea(1);
    ActivaArrastreCajasEstacion(1, *this);
    NavegacionActiva = true;
    HabilitaBotones();
    Fuentes(this, false);
    Linea(ColumnaSesion::NumeroQso, l)->setFocus(Qt::OtherFocusReason);
}

void FQsos::VerQsosClick() {
    // In the cluster mode the station of the spot, on the card.
    const bool cluster = Cluster->ModoClusterActivo;
    // The callsign goes without its suffix, because the logbook keeps the suffix in a field of its
    // own. From XX1XX/P the query looks for XX1XX and finds the QSOs under all its suffixes.
    QString base = (cluster ? TextoEstacion(0) : Linea(ColumnaSesion::Indicativo, Sesion().LineaQsoActual)->text())
                       .trimmed(),
            barra;
    paises::SeparaIndicativoBarra(base, barra);
    if (base.isEmpty() || !contexto_.Qso.Libro) {
        Pita();
        return;
    }
    // Tells the later steps that the way back leads to the spots.
    if (cluster) Cluster->VolverAlCluster = true;
    Fuentes(this, false);
    DeshabilitaBotones();
    auto filas = contexto_.Qso.Libro->openRecordset(
        QStringLiteral("SELECT * FROM LibroRidedir WHERE Indicativo = ? ORDER BY NumeroQso"),
        db::RecordsetType::Snapshot, {base});
    List1->clear();
    LabelLista->setText(CabeceraQsosAnteriores());
    // A null field becomes an empty text, so the columns of the row keep their places.
    auto texto = [&](int c) {
        const QVariant v = filas->value(c);
        return v.isNull() ? QString() : v.toString();
    };
    for (; filas && !filas->eof(); filas->moveNext()) {
        QsoAnterior q;
        q.NumeroQso = texto(col::NumeroQso);
        q.Indicativo = texto(col::Indicativo);
        // The suffix is joined again for the row, so each QSO shows the callsign as it was worked.
        paises::UneIndicativoBarra(q.Indicativo, texto(col::Barra));
        q.Fecha = filas->value(col::FechaQso).toDate();
        q.Hora = texto(col::HoraQso);
        q.Banda = texto(col::Banda);
        q.Modo = texto(col::Modo);
        q.FechaReciboQsl = filas->value(col::FechaReciboQsl).toDate();
        q.FechaEnvioQsl = filas->value(col::FechaEnvioQsl).toDate();
        q.Concurso = texto(col::Concurso);
        List1->addItem(LineaQsoAnterior(q));
    }
    // With the navigation off, Up and Down scroll this list instead of moving the lines behind it.
    NavegacionActiva = false;
    Qso().EstadoEntrada = QStringLiteral("VER QSOS");
    if (cluster) PanelCluster->hide();
    // ZonaEntrada is left alone on purpose: AceptarClick reads it to know whether to bring back
    // the lines or the record.
    if (Qso().ZonaEntrada == kLineas)
        FrameLista->hide();
    else
        DatosQsos->hide();
    PanelVerQsos->show();
    List1->setFocus(Qt::OtherFocusReason);
    if (ClusterON) ClusterON->setEnabled(false);
    // Aceptar is the one way out of this list, as nothing here can be cancelled.
    Cancelar->setEnabled(false);
    Aceptar->setEnabled(true);
}

void FQsos::LibroClick() {
    const int l = Sesion().LineaQsoActual;
    if (!contexto_.Qso.Libro) return;
    // Shows the full record for reading: the boxes are closed to the mouse and the focus goes to
    // Aceptar, which releases the record again.
    ActivaArrastreCajasQso(1, *this);
    ActivaArrastreCajasEstacion(1, *this);
    consultaQsos_ = contexto_.Qso.Libro->openRecordset(
        QStringLiteral("SELECT * FROM LibroRidedir WHERE NumeroQso = ?"), db::RecordsetType::Dynaset,
        {Linea(ColumnaSesion::NumeroQso, l)->text().toLongLong()});
    if (consultaQsos_->eof()) {
        // Deleted from the logbook meanwhile: nothing to show.
        consultaQsos_.reset();
        ui::msgBox(QStringLiteral("El QSO %1 ya no está en el Libro de Ridedir.")
                       .arg(Linea(ColumnaSesion::NumeroQso, l)->text()),
                   ui::Buttons::Ok, ui::Icon::Warning, QStringLiteral("ERROR"), this);
        ActivaArrastreCajasQso(1, *this);
        ColocaFoco();
        return;
    }
    Contexto().ConsultaQsos = consultaQsos_.get();
    MuestraRegistroEnCajas(Linea(ColumnaSesion::NumeroQso, l)->text(), Linea(ColumnaSesion::Indicativo, l)->text(),
                           *this);
    DatosQsos->show();
    DeshabilitaBotones();
    Qso().EstadoEntrada = QStringLiteral("VERLIBRO");
    // The zone is still that of the lines, so without this the arrow keys would move the highlight
    // behind the open record.
    NavegacionActiva = false;
    ClusterON->setEnabled(false);
    Aceptar->setEnabled(true);
    Aceptar->setFocus(Qt::OtherFocusReason);
}

void FQsos::QslClick() {
    if (!Qsl->isEnabled()) return;
    EstadoQso& q = Qso();
    SesionRuedas& s = Sesion();
    const int l = s.LineaQsoActual;
    // Marks the window as busy for the duration of the call. It is cleared below on success and
    // after a database error alike, which returns the window to browsing.
    q.EstadoEntrada = QStringLiteral("QSL");
    QslDeQso r;
    try {
        r = MuestraQslDeQso(contexto_.Qso.Libro, Linea(ColumnaSesion::Indicativo, l)->text(),
                            Linea(ColumnaSesion::NumeroQso, l)->text().trimmed().toLongLong(),
                            EntornoQslEntrada(contexto_.Qso, contexto_.BasePaises,
                                              contexto_.Qso.Entorno.BaseDiplomas, contexto_.EsSocioAsociacion));
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("No se ha podido leer el QSO %1 del Libro de Ridedir para la QSL; no se ha "
                                  "marcado nada.\r\n\r\n")
                           .arg(Linea(ColumnaSesion::NumeroQso, l)->text()) +
                       e.message(),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
    }
    q.EstadoEntrada.clear();
    if (r.Hecho) {
        // The request is answered: the line and its entry of the running list.
        Linea(ColumnaSesion::EnvioQsl, l)->clear();
        // The entry is cleared along with the line, or the request would come back as soon as the
        // page is drawn again. The range test keeps a position without an entry from being used as
        // an index.
        if (s.QsoSesionActual >= 1 && s.QsoSesionActual <= s.TotalQsosSesion)
            s.ListaSesion[size_t(s.QsoSesionActual)][size_t(ColumnaSesion::EnvioQsl)].clear();
    }
    Linea(ColumnaSesion::NumeroQso, l)->setFocus(Qt::OtherFocusReason);
}

void FQsos::QrtClick() {
    // Only asks for confirmation: the entry is removed by QuitaQsoDeLista when Aceptar is pressed.
    // The focus goes to Cancelar, so a key pressed by habit keeps the QSO.
    if (Sesion().TotalQsosSesion == 0 || !Qrt->isEnabled()) return;
    NavegacionActiva = false;
    Qso().EstadoEntrada = kQrt;
    DeshabilitaBotones();
    ClusterON->setEnabled(false);
    Aceptar->setEnabled(true);
    Cancelar->setEnabled(true);
    Cancelar->setFocus(Qt::OtherFocusReason);
}

void FQsos::QuitaQsoDeLista() {
    // Removes the current entry from the session list and redraws what is needed: nothing left,
    // the last entry gone, or one from the middle. No record of the logbook is deleted here.
    SesionRuedas& s = Sesion();
    // Total and position are read before the removal changes the total; comparing them afterwards
    // would not tell whether the last entry was the one removed.
    const int n = s.TotalQsosSesion;
    const int p = s.QsoSesionActual;
    Qso().EstadoEntrada.clear();
    EntradaQso().UltimoIndicativoProcesado.clear();
    s.Quita(p);
    LimpiaCuadroBandas();
    if (s.TotalQsosSesion == 0) {
        s.LineaQsoActual = 0;
        s.QsoSesionActual = 0;
        LimpiaLineaActual();
        paises::LimpiaDatosPais(*this);
        if (FrameEstaciones->isVisible()) MuestraSelectores();
        HabilitaBotones();
        return;
    }
    if (p == n) {
        HabilitaBotones();
        ResaltaLineaQso(false, s.LineaQsoActual);
        if (s.LineaQsoActual == 0) {
            RetrocedeLineasSesion();
        } else {
            LimpiaLineaActual();
            s.QsoSesionActual = s.TotalQsosSesion;
            s.LineaQsoActual -= 1;
            MuestraQsoSesion(s.TotalQsosSesion);
        }
    } else {
        const int actual = s.LineaQsoActual;
        // The later entries have moved down one number, so the lines from here on are drawn again
        // with the same numbers as before. Removing entry 2 of 5 shows the former 3 in its place,
        // and number 5, now past the total, blanks its line.
        for (int l = actual, e = p; l < kFilas; ++l, ++e) {
            s.LineaQsoActual = l;
            MuestraQsoSesion(e);
        }
        // The loop used the index as its target, so it is put back before the line is shown and
        // highlighted.
        s.LineaQsoActual = actual;
        HabilitaBotones();
    }
    MuestraLinea(s.LineaQsoActual);
    ResaltaLineaQso(true, s.LineaQsoActual);
}

// --- OK and Cancel ---

void FQsos::AceptarClick() {
    // Finishes whatever the current state has pending. The state is copied first, because the
    // branches clear or replace it while they work.
    EstadoQso& q = Qso();
    const QString estado = q.EstadoEntrada;
    Cluster->EtiquetaComentario->hide();
    Cluster->ComentarioSpot->hide();
    // During a CQ call the button stops the call and nothing more; the spot is left for the next
    // press.
    if (estado == QLatin1String("CLUSTER") && LlamadaCqEnCurso) {
        Timer1->stop();
        DetenerCq();
        return;
    }
    if (estado == QLatin1String("CLUSTER")) {
        // Without a spot only the message: the pick lists stay as they are.
        if (!AceptarCluster()) return;
    } else if (estado == kQrt) {
        QuitaQsoDeLista();
        PonTituloVerQsos();
        NavegacionActiva = true;
        Linea(ColumnaSesion::NumeroQso, Sesion().LineaQsoActual)->setFocus(Qt::OtherFocusReason);
    } else if (estado == kAlta) {
        GrabaQsoRueda();
        // The cached prefix belongs to the callsign just handled, so it is dropped before another
        // one is looked up.
        paises::LimpiaCachePrefijo();
    } else if (estado == kModificar) {
        ModificaQsoRueda();
        paises::LimpiaCachePrefijo();
        PonTituloVerQsos();
    } else if (estado == QLatin1String("VER QSOS") && Cluster->ModoClusterActivo) {
        // Back to the spots it was opened from.
        FrameLista->show();
        PanelVerQsos->hide();
        NavegacionActiva = true;
        // Restores the state from before the cluster, so that ClusterONClick enters it afresh and
        // does not find VER QSOS as the state to return to.
        q.EstadoEntrada = Cluster->EstadoPrevioCluster;
        ClusterONClick();
    } else if (estado == QLatin1String("VER QSOS")) {
        Fuentes(this, false);
        PanelVerQsos->hide();
        // Back to the zone the list was opened from. From the lines that means browsing; from the
        // record the QSO is still being entered, so the state becomes ALTA again and the focus
        // returns to its last box.
        if (q.ZonaEntrada == kLineas) {
            FrameLista->show();
            q.EstadoEntrada.clear();
            NavegacionActiva = true;
            HabilitaBotones();
            Linea(ColumnaSesion::NumeroQso, Sesion().LineaQsoActual)->setFocus(Qt::OtherFocusReason);
        } else {
            q.EstadoEntrada = kAlta;
            Cancelar->setEnabled(true);
            DatosQsos->show();
            NavegacionActiva = true;
            EnfocaCaja(q.CajaActual);
        }
    } else if (estado == QLatin1String("VERLIBRO")) {
        // The shared pointer goes before the recordset, as in the other places that release it.
        Contexto().ConsultaQsos = nullptr;
        consultaQsos_.reset();
        q.EstadoEntrada.clear();
        DatosQsos->hide();
        QApplication::processEvents();
        NavegacionActiva = true;
        HabilitaBotones();
        Linea(ColumnaSesion::NumeroQso, Sesion().LineaQsoActual)->setFocus(Qt::OtherFocusReason);
    } else {
        // Any other state belongs to the selectors.
        Sel->AceptaEstadoSelector();
    }
    CierraListas(10);
}

void FQsos::CierraListas(int ultima) {
    // The QSL-sent list's button keeps its state.
    Sel->OcultaListas(0, ultima);
    // One button more than the lists is covered, up to the number there are: CierraListas(6) turns
    // off buttons 0 to 7 except 3.
    for (int i = 0; i <= ultima + 1 && i < Sel->VerBandasModos.size(); ++i)
        if (QPushButton* b = Sel->VerBandasModos(i); b && i != 3) b->setEnabled(false);
}

bool FQsos::FinalizaMacroDigital(bool fin) {
    // True means that a macro was on the air and the key or click has been used up on it. Cancelar
    // passes true for fin and a plain key false.
    if (!radio::TerminaMacroEnAire(*PanelRadio, transmisor_, fin)) return false;
    ColocaFoco();
    return true;
}

void FQsos::CancelarClick() {
    // Undoes what is pending in a fixed order of urgency: a digital macro, a CQ call, the cluster,
    // a look-up, and then the entry state. Each of the first four ends the click, so stopping a
    // transmission does not also throw away the QSO being entered.
    EstadoQso& q = Qso();
    SesionRuedas& s = Sesion();
    TitulosEstadistica();
    CierraListas(6);
    Cluster->EtiquetaComentario->hide();
    Cluster->ComentarioSpot->hide();
    // A digital macro on the air first, then a voice call; nothing else.
    if (FinalizaMacroDigital(true)) return;
    if (LlamadaCqEnCurso) {
        Timer1->stop();
        DetenerCq();
        return;
    }
    Mapas->setEnabled(true);
    const QString estado = q.EstadoEntrada;
    if (estado == QLatin1String("CLUSTER")) {
        CancelarCluster();
        return;
    }
    // A look-up: both its connections close and its end gives the window back.
    if ((estado == QLatin1String("QrzCom1") || estado == QLatin1String("QrzCom2")) && Consulta->EnCurso()) {
        Consulta->Cancela();
        return;
    }
    if (estado == kAlta) {
        // A prefix added provisionally for this callsign is withdrawn together with the QSO.
        paises::BorraPrefijoProvisional(contexto_.BasePaises);
        PonTextoCaja(col::QraLocatorRecibido, {});
        OperadorDig->clear();
        DatosQsos->hide();
        FrameLista->show();
        FijaArrastreLinea(1);
        ActivaArrastreCajasEstacion(1, *this);
        ActivaArrastreCajasQso(1, *this);
        CtrlF1->setEnabled(true);
        ConfigurarCq->setEnabled(true);
        Aceptar->setEnabled(false);
        Cancelar->setEnabled(false);
        NavegacionActiva = true;
        EntradaQso().UltimoIndicativoProcesado.clear();
        // A QSO taken from a spot: back to the spot list, the line kept.
        if (Cluster->VolverAlCluster) {
            q.ZonaEntrada = kLineas;
            ClusterONClick();
            return;
        }
        // On the line itself, cancelling equals Up, which drops the line and returns to the last
        // entry. The state must still be ALTA at this point, because KeyLineaQsos tells the two
        // kinds of Up apart by it.
        if (q.ZonaEntrada == kLineas) {
            KeyLineaQsos(38);
            Linea(ColumnaSesion::NumeroQso, s.LineaQsoActual)->setFocus(Qt::OtherFocusReason);
        } else {
            // The line stays open for another callsign.
            LimpiaCajasEstacion(*this);
            Fuentes(this, false);
            q.ZonaEntrada = kLineas;
            Cancelar->setEnabled(true);
            Linea(ColumnaSesion::Indicativo, s.LineaQsoActual)->setFocus(Qt::OtherFocusReason);
        }
    } else if (estado == kModificar) {
        paises::BorraPrefijoProvisional(contexto_.BasePaises);
        PonTextoCaja(col::QraLocatorRecibido, {});
        OperadorDig->clear();
        Fuentes(this, false);
        // The correction is given up without saving, so the recordset is released; the line still
        // has its former texts because only a save rewrites it.
        Contexto().ConsultaQsos = nullptr;
        consultaQsos_.reset();
        q.EstadoEntrada.clear();
        FijaArrastreLinea(1);
        ActivaArrastreCajasEstacion(1, *this);
        ActivaArrastreCajasQso(1, *this);
        // Draws the station card again from the line, in place of what was changed during the
        // correction.
        MuestraLinea(s.LineaQsoActual);
        NavegacionActiva = true;
        q.ZonaEntrada = kLineas;
        DatosQsos->hide();
        FrameLista->show();
        QApplication::processEvents();
        HabilitaBotones();
        if (Cluster->VolverAlCluster) {
            FrameEstaciones->hide();
            PanelCluster->show();
        }
        Linea(ColumnaSesion::NumeroQso, s.LineaQsoActual)->setFocus(Qt::OtherFocusReason);
    } else if (estado == kQrt) {
        q.EstadoEntrada.clear();
        HabilitaBotones();
        NavegacionActiva = true;
        Linea(ColumnaSesion::NumeroQso, s.LineaQsoActual)->setFocus(Qt::OtherFocusReason);
    } else {
        // Any other state is one of the selectors.
        Sel->CancelaEstadoSelector();
    }
}

// --- keys ---

bool FQsos::TeclaVentana(QKeyEvent* tecla) {
    // No key preview while an online look-up runs.
    if (Consulta && Consulta->EnCurso()) return false;
    // A digital macro on the air goes first; a voice call stops at the next key.
    if (FinalizaMacroDigital(false)) return true;
    // Comes before all the shortcuts, so a key that stops a call does not also start a command.
    if (TeclaLlamadaCq(tecla)) return true;
    // Keypad arrows may carry the keypad modifier; without removing it they would not count as
    // plain keys.
    const Qt::KeyboardModifiers mods = tecla->modifiers() & ~Qt::KeypadModifier;
    // Esc on an open pick list closes the list, not the QSO being entered.
    if (tecla->key() == Qt::Key_Escape && mods == Qt::NoModifier && Sel->CierraListaAbierta()) return true;
    if (mods == Qt::NoModifier) {
        // Each function key stands for a button and obeys its enabled state. With the button
        // disabled the key is not consumed and goes on to the checks below.
        QPushButton* boton = nullptr;
        switch (tecla->key()) {
            case Qt::Key_F1: boton = QrzCom; break;
            case Qt::Key_F2: boton = Qsl; break;
            case Qt::Key_F3: boton = ModificarReg; break;
            case Qt::Key_F4: boton = Qrt; break;
            case Qt::Key_F5: boton = BaseLocal; break;
            case Qt::Key_F6: boton = DatosBrivante; break;
            case Qt::Key_F7: boton = Libro; break;
            case Qt::Key_F8: boton = VerQsos; break;
            case Qt::Key_F10: boton = Direccion; break;
            case Qt::Key_F11: boton = PanelRadio->Rotor().Rotor; break;
            case Qt::Key_F12: boton = Aceptar; break;
            case Qt::Key_Escape: boton = Cancelar; break;
            default: break;
        }
        if (boton && boton->isEnabled()) {
            // Taking the focus first makes the box being left run its exit handling before the
            // command reads it.
            boton->setFocus(Qt::OtherFocusReason);
            boton->click();
            return true;
        }
    }
    if (mods == Qt::AltModifier) {
        // Alt+F9 sends a spot; the letters click the station panels' buttons
        // without the focus. Every Alt key then ends here.
        const int k = tecla->key();
        const char* control = k == Qt::Key_F9  ? "CatBoton(23)"
                              : k == Qt::Key_O ? "ClusterON"
                              : k == Qt::Key_F ? "ClusterOFF"
                              : k == Qt::Key_T ? "CatBoton(35)"
                              : k == Qt::Key_R ? "CatBoton(36)"
                                               : nullptr;
        if (control) {
            auto* boton = findChild<QPushButton*>(QLatin1String(control));
            if (boton && boton->isEnabled()) boton->click();
        }
        return true;
    }
    if (!NavegacionActiva) return false;
    // Translated into the two codes KeyLineaQsos understands; 0 marks a key that is none of its
    // business.
    const int codigo = tecla->key() == Qt::Key_Up ? 38 : tecla->key() == Qt::Key_Down ? 40 : 0;
    if (codigo == 0) return false;
    if (Qso().ZonaEntrada == kLineas) {
        KeyLineaQsos(codigo);
        return true;
    }
    return false;
}

bool FQsos::AyudaBoton(QObject* objeto) {
    // Matched by object name and also by type, so another kind of control with the same name shows
    // no help.
    for (const AyudaComando& a : kAyudas)
        if (objeto->objectName() == QLatin1String(a.boton) && qobject_cast<QPushButton*>(objeto)) {
            PonTitulo(QStringLiteral("Ruedas-") + QString::fromUtf8(a.texto));
            return true;
        }
    return false;
}

int FQsos::MarcoDeFoco(const QObject* objeto) const {
    // 1: a click returns the focus; 2: the mouse over it also shows the help line.
    for (const QObject* m : {static_cast<const QObject*>(DatosQsos), static_cast<const QObject*>(Sel->FrameBase),
                             static_cast<const QObject*>(Sel->FrameDefBanda),
                             static_cast<const QObject*>(FrameEstaciones), static_cast<const QObject*>(FrameLista),
                             static_cast<const QObject*>(PanelVerQsos)})
        if (objeto == m) return 1;
    for (const QObject* m : {static_cast<const QObject*>(Sel->FrameBanda), static_cast<const QObject*>(Sel->FrameDefModo),
                             static_cast<const QObject*>(Sel->FrameModo), static_cast<const QObject*>(Sel->FrameModoDos),
                             static_cast<const QObject*>(PanelDxcc), static_cast<const QObject*>(Estadisticas)})
        if (objeto == m) return 2;
    // The command frames are recognised by the start of their name, so FrameMenu(0) and any other
    // of the series count alike.
    if (objeto && objeto->objectName().startsWith(QLatin1String("FrameMenu("))) return 2;
    return 0;
}

// Every watched control passes through here. The order matters: title and focus upkeep first, then
// the repair after minimising, then the shortcuts of the window, and last the line boxes, with the
// rest left to the base form. A shortcut that is consumed never reaches the box.
bool FQsos::eventFilter(QObject* objeto, QEvent* evento) try {
    if (evento->type() == QEvent::MouseMove && objeto == EtiquetaDxcc)
        PonTitulo(QStringLiteral("Ruedas-Para activar el BvDxNet y conectar con un CLUSTER"));
    if (evento->type() == QEvent::MouseMove || evento->type() == QEvent::Enter) AyudaBoton(objeto);
    // Over the frame itself, not a move passed on from one of its controls.
    if (evento->type() == QEvent::MouseMove && MarcoDeFoco(objeto) == 2 &&
        !static_cast<QWidget*>(objeto)->childAt(static_cast<QMouseEvent*>(evento)->position().toPoint()))
        PonTitulo(QStringLiteral("Ruedas-") + MensajeVentana);
    // The click is not consumed; it only sends the focus back to the place the state calls for, so
    // that clicking an empty area does not strand the keyboard.
    if (evento->type() == QEvent::MouseButtonPress && MarcoDeFoco(objeto) != 0) ColocaFoco();
    if ((evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) && FocoTrasMinimizar(objeto, evento))
        return FormularioEntrada::eventFilter(objeto, evento);
    // The window sees every key first; then the line box its own.
    if (evento->type() == QEvent::KeyPress && TeclaVentana(static_cast<QKeyEvent*>(evento))) return true;
    // The lines move with the window's keys only, not the list engine.
    ColumnaSesion columna{};
    // For a line box these four kinds of event go to EventoLinea; any other event on it still
    // reaches the base form.
    int linea = 0;
    const QEvent::Type tipo = evento->type();
    if ((tipo == QEvent::KeyPress || tipo == QEvent::FocusIn || tipo == QEvent::FocusOut ||
         tipo == QEvent::MouseMove) &&
        ColumnaDe(objeto, columna, linea))
        return EventoLinea(objeto, evento);
    return FormularioEntrada::eventFilter(objeto, evento);
} catch (...) {
    // An exception may not leave an event filter; it is reported and the event counts as consumed.
    ui::InformaDelError();
    return true;
}

// --- focus and buttons ---

void FQsos::ColocaFoco() {
    // Before the first activation the lines have not been loaded, so there is no sensible place
    // for the focus yet.
    if (primeraActivacion_) return;
    const QString& estado = Qso().EstadoEntrada;
    const int l = Sesion().LineaQsoActual;
    // ALTA covers two places: the callsign on the line while the record is closed, and the last
    // box used once it is open. Browsing matches no branch, so the focus is left where it is, but
    // the pick lists close in any case.
    if (estado == kAlta && Qso().ZonaEntrada != kZonaQso)
        Linea(ColumnaSesion::Indicativo, l)->setFocus(Qt::OtherFocusReason);
    else if (estado == kAlta || estado == kModificar || estado == QLatin1String("CONSULTA"))
        EnfocaCaja(Qso().CajaActual);
    else if (estado == QLatin1String("CLUSTER"))
        Aceptar->setFocus(Qt::OtherFocusReason);
    Sel->OcultaListas(0, 6);
}

// The set of commands for browsing. Aceptar and Cancelar go off because nothing is pending.
void FQsos::HabilitaBotones() {
    for (QPushButton* b : {FinClientes, Graba, CtrlF1, ConfigurarCq}) b->setEnabled(true);
    if (ClusterON) ClusterON->setEnabled(true);
    for (int i : {8, 9})
        if (QPushButton* b = Sel->Option3D3(i)) b->setEnabled(true);
    Sel->GestionViaSAT->setEnabled(true);
    // With an empty session these buttons are left as they are, not turned off; a caller that
    // needs them off has to do it itself.
    if (Sesion().TotalQsosSesion > 0)
        for (QPushButton* b : {ModificarReg, Qrt, Libro, Direccion, Qsl, Estadistica, VerQsos}) b->setEnabled(true);
    Aceptar->setEnabled(false);
    Cancelar->setEnabled(false);
}

void FQsos::DeshabilitaBotones() {
    // Aceptar, Cancelar and ClusterON are not in the list: each state that calls this sets them to
    // suit itself.
    for (QPushButton* b :
         {Graba, CtrlF1, ConfigurarCq, ModificarReg, Qrt, Qsl, Libro, Direccion, Estadistica, FinClientes, VerQsos})
        b->setEnabled(false);
}

void FQsos::HabilitaFinClientes(bool habilitado) {
    FinClientes->setEnabled(habilitado);
}

void FQsos::HabilitaAceptarCancelar(bool habilitado) {
    Aceptar->setEnabled(habilitado);
    Cancelar->setEnabled(habilitado);
}

void FQsos::PonElementosLista(int lista, const QStringList& elementos) {
    Sel->PonElementosLista(lista, elementos);
}

void FQsos::EnfocaCaja(int caja) {
    FormularioEntrada::EnfocaCaja(caja);
}

void FQsos::PonCursorCaja(int caja, int posicion) {
    QLineEdit* c = Text1(caja);
    // A position past the end is brought back to the end: 9 in a text of 4 characters gives 4.
    if (c) c->setCursorPosition(std::min<int>(posicion, int(c->text().size())));
}

void FQsos::Enfoca(Destino destino) {
    const int l = Sesion().LineaQsoActual;
    // A disabled button is passed over, which keeps the focus where it is. Destinations without a
    // place in this window are ignored.
    switch (destino) {
        case Destino::NumeroQsoLinea:
            Linea(ColumnaSesion::NumeroQso, l)->setFocus(Qt::OtherFocusReason);
            break;
        case Destino::IndicativoLinea:
            Linea(ColumnaSesion::Indicativo, l)->setFocus(Qt::OtherFocusReason);
            break;
        case Destino::Aceptar:
            if (Aceptar->isEnabled()) Aceptar->setFocus(Qt::OtherFocusReason);
            break;
        case Destino::Cancelar:
            if (Cancelar->isEnabled()) Cancelar->setFocus(Qt::OtherFocusReason);
            break;
        default:
            break;
    }
}

void FQsos::PonCampoLinea(CampoLinea campo, const QString& texto) {
    // The selectors change the current line only, and only in these four columns.
    const int l = Sesion().LineaQsoActual;
    switch (campo) {
        case CampoLinea::Banda: Linea(ColumnaSesion::Banda, l)->setText(texto); break;
        case CampoLinea::Modo: Linea(ColumnaSesion::Modo, l)->setText(texto); break;
        case CampoLinea::RsEnviado: Linea(ColumnaSesion::RsEnviado, l)->setText(texto); break;
        case CampoLinea::RsRecibido: Linea(ColumnaSesion::RsRecibido, l)->setText(texto); break;
    }
}

// --- the callbook CD-ROM buttons of the card ---

void FQsos::FuenteCdClick(estaciones::FuenteDatos fuente) {
    // The button takes the focus first, so the box left behind runs its
    // leave handling before the card is filled, not over it.
    QPushButton* boton = fuente == estaciones::FuenteDatos::BaseLocal ? BaseLocal
                         : fuente == estaciones::FuenteDatos::HamCall ? HamCall
                                                                       : CallBook;
    // Set explicitly because the same search can be started without a mouse click on the button.
    boton->setFocus(Qt::OtherFocusReason);
    // Not found: the card stays as it was.
    if (fuente == estaciones::FuenteDatos::BaseLocal)
        BuscaFichaBaseLocal(*this);
    else
        CompletaFichaDesdeCd(fuente, *this);
    // Gives the focus back according to the state: Aceptar in the cluster, the callsign while on
    // the lines, or the box the record was left at.
    const EstadoQso& q = Qso();
    if (q.EstadoEntrada == QLatin1String("CLUSTER"))
        Aceptar->setFocus(Qt::OtherFocusReason);
    else if (q.ZonaEntrada == kLineas)
        Linea(ColumnaSesion::Indicativo, Sesion().LineaQsoActual)->setFocus(Qt::OtherFocusReason);
    else
        EnfocaCaja(q.CajaActual);
}

}  // namespace bv::qso
