/*
 * Shows and edits the station card of the current logbook, and lets the user create, choose and
 * delete logbooks and own callsigns. The buttons put a pending action into accionEnCurso_ and
 * unlock the boxes; AceptarClick then runs the routine for that action, and CancelarClick returns
 * to the stored card. Box numbers equal field positions in EstacionBase, so the card is loaded and
 * checked by index. One event filter handles keys, focus and hints for all controls, and leaving
 * certain boxes fills in others. The open databases and recordsets live in Shell(), so
 * AbreBasesLibro has to succeed before a card can be read.
 */
#include "shell/FBase.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "comun/Valores.h"
#include "comun/avisos/Avisos.h"
#include "comun/avisos/BaseDanada.h"
#include "countries/Paises.h"
#include "countries/PanelPais.h"
#include "geo/Locator.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/ActivacionInicial.h"
#include "platform/ui/Controles.h"
#include "platform/ui/CursorEspera.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "radio/digital/EnlaceDigital.h"
#include "schema/PasosCampos.h"
#include "schema/PasosCat.h"
#include "shell/BasesTrabajo.h"
#include "shell/EstacionBase.h"
#include "shell/FichaEstacion.h"
#include "shell/Globales.h"
#include "shell/LibrosRidedir.h"
#include "shell/Lotes.h"

namespace bv::shell {

namespace {

const QString CrLf = QStringLiteral("\r\n");
// accionEnCurso_ holds one of these texts, or is empty while the window is idle. Four of them are
// actions that AceptarClick carries out; "Iniciar" marks that the window itself is filling or
// working through a list, and SeleccionaDesdeLista ignores clicks during it.
const QString AccionNuevoLibro = QStringLiteral("NuevoLibro");
const QString AccionModificar = QStringLiteral("Modificar");
const QString AccionBorrar = QStringLiteral("Borrar");
const QString AccionNuevoIndicativo = QStringLiteral("NuevoIndicativo");
const QString AccionIniciar = QStringLiteral("Iniciar");

// A step the window runs on its way; one that fails leaves its file as it
// was and the window goes on with what is there.
template <typename F>
void paso(F&& f) {
    // Only database errors are absorbed; any other exception goes on to the caller.
    try {
        f();
    } catch (const db::DbError&) {
    }
}

void mensajeError(const QString& texto, const QString& titulo = QStringLiteral("ERROR")) {
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Critical, titulo);
}
void mensajeInformacion(const QString& texto) {
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("INFORMACIÓN"));
}
// When AvisaSiDanada has already told of the damage, the general message is left out, so the user
// sees one box and not two.
void avisaSinAbrir(const QString& base, const db::DbError& error) {
    if (comun::AvisaSiDanada(error, nullptr)) return;
    mensajeError(QStringLiteral("No se puede abrir la base de datos %1").arg(base));
}
void avisaSinGuardar(const db::DbError& e) {
    mensajeError(QStringLiteral("No se han podido guardar los datos de la Estación.") + CrLf + CrLf +
                 e.message());
}

// The logbook of the shared globals, as the logbook routines take it.
SesionLibro sesionActual() {
    const auto& g = Shell();
    return {g.NombreLibroPrincipal, {g.BaseLibro, g.BasePaises, g.BaseDiplomas, g.BaseConcursos}};
}
// Changes the names only and touches no open database. The member AsignaBases also reopens the
// files and reloads the card.
void asignaBases(const NombresBases& bases) {
    auto& g = Shell();
    g.BaseLibro = bases.libro;
    g.BasePaises = bases.paises;
    g.BaseDiplomas = bases.diplomas;
    g.BaseConcursos = bases.concursos;
}

const QString TextoErrorIndicativo = QStringLiteral(
    "Según normativa internacional, en el INDICATIVO solo se pueden utilizar números, letras o el signo "
    "'/' de portable.");
const QString TituloErrorIndicativo = QStringLiteral("ERROR EN INDICATIVO");

// What a box shows of a field value.
QString textoDeValor(const QVariant& v, db::FieldType tipo) {
    // The date text has ten characters, which is also the length AbreBasesLibro allows in a box
    // with a date field.
    if (v.isNull()) return {};
    if (tipo == db::FieldType::Date) return v.toDateTime().toString(QStringLiteral("dd-MM-yyyy"));
    return v.toString();
}

const QString Hints[] = {
    QStringLiteral(" Indicativo de llamada de la Estación Base"),
    QStringLiteral(" Nombre del operador de la Estación Base"),
    QStringLiteral(" QraLocator de la Estación Base.- Necesario para cálculo de distancia y rumbo al "
                   "CORRESPONSAL"),
};

const QString PistaMapas = QStringLiteral(
    "Pulsar para acceder al sistema de MAPAS donde se puede obtener el LOCATOR de cualquier punto de España");

// Boxes 3 to 6, 8, 9 and 20 to 23 have no hint of their own and give an empty text, which blanks
// the hint line when the mouse enters them.
QString hintDeCaja(int caja) {
    const QString equipos =
        QStringLiteral(" Para introducir marca,modelo,potencia, ect de los equipos y tipo de antenas");
    switch (caja) {
        case 0:
        case 1:
        case 2:
            return Hints[caja];
        case 7:
            return QStringLiteral(
                " Pais donde está ubicada la Estación.- Gestionado automáticamente por el Programa");
        case 10:
            return QStringLiteral(" Al siguiente QSO que se registre se le asigna este número + 1");
        case 11:
            return QStringLiteral(" Para llevar un control númerico de las QSL's enviadas");
        case 12:
        case 13:
        case 14:
            return equipos;
        case 15:
            return QStringLiteral(
                " Diferencia entre Hora Local y Hora UTC.- Para ESPAÑA es -2 horas en verano y "
                "-1 hora en invierno");
        case 16:
            return QStringLiteral(
                " Continente donde está ubicada la Estación.- Gestionado automáticamente por el Programa");
        case 17:
            return QStringLiteral(
                " Zona WAZ ó CQ de la Estación.- Gestionado automáticamente por el Programa");
        case 18:
            return QStringLiteral(" Zona ITU de la Estación.- Gestionado automáticamente por el Programa");
        case 19:
            return QStringLiteral(
                " Prefijo DXCC de la Estación.- Gestionado automáticamente por el Programa");
        default:
            return {};
    }
}

// The index is the box number, and that is also the position of the field in EstacionBase.
// Reordering one without the other would put values under the wrong label.
const char* const Etiquetas[FBase::NumeroCajas] = {
    "Indicativo", "Operador", "QraLocator", "Población",
    "C. P.",      "Apdo.",    "Calle",      "País",
    "Provincia",  "Teléfono", "Último QSO", "Última QSL",
    "TX",         "RX",       "Antenas",    "Hora UTC = Hora LOCAL más (+) ó menos (-)",
    "Continente", "Waz o CQ", "ITU",        "DXCC",
    "Municipio",  "DME",      "minutos",    "E-MAIL"};

// Where Enter takes the focus from each box; -1: box 0, or 1 while the
// callsign is locked.
const int SiguienteConEnter[FBase::NumeroCajas] = {1,  2,  6,  4,  20, 8,  5,  9,  3,  7,  12, 12,
                                                   13, 14, 15, 22, 17, -1, 19, 20, 21, 23, -1, 10};

}  // namespace

// ---------------------------------------------------------------------------
// Construction

FBase::FBase(QWidget* principal) : QWidget(nullptr), principal_(principal) {
    construye();
    ui::ActivacionAlMostrar(this);
}

// closeEvent lowers the flag but leaves the recordset in place, so both are tested. The logbook
// database itself is not closed here; that is left to CierraBasesLibro.
FBase::~FBase() {
    auto& g = Shell();
    if (g.TablasLibroAbiertas[TablaLibroEstacionBase] || g.RecordsetsLibro[TablaLibroEstacionBase]) {
        g.RecordsetsLibro[TablaLibroEstacionBase].reset();
        g.TablasLibroAbiertas[TablaLibroEstacionBase] = false;
    }
}

void FBase::construye() {
    setObjectName(QStringLiteral("FBase"));
    radio::EnlaceDigital().FormularioActivo = objectName();
    setWindowTitle(QStringLiteral("Estación Base"));

    // Each frame gets a vertical layout, with a title label on top when there is a title.
    // `rejilla` below relies on that layout type for its cast, so a frame built in another way
    // must not be passed to it.
    auto marco = [this](const char* nombre, const QString& titulo) {
        auto* f = new QFrame(this);
        f->setObjectName(QString::fromLatin1(nombre));
        f->setFrameShape(QFrame::StyledPanel);
        auto* l = new QVBoxLayout(f);
        if (!titulo.isEmpty()) {
            auto* t = new QLabel(titulo, f);
            t->setObjectName(QString::fromLatin1(nombre) + QStringLiteral("Titulo"));
            l->addWidget(t);
        }
        return f;
    };
    auto caja = [](const char* nombre, QWidget* padre) {
        auto* e = new QLineEdit(padre);
        e->setObjectName(QString::fromLatin1(nombre));
        return e;
    };

    FrameLibrosRidedir = marco("FrameLibrosRidedir", QStringLiteral("Libros de Ridedir"));
    ListaLibrosRidedir = new QListWidget(FrameLibrosRidedir);
    ListaLibrosRidedir->setObjectName(QStringLiteral("ListaLibrosRidedir"));
    FrameLibrosRidedir->layout()->addWidget(ListaLibrosRidedir);
    FrameIndicativos = marco("FrameIndicativos", QStringLiteral("Indicativos"));
    ListaIndicativos = new QListWidget(FrameIndicativos);
    ListaIndicativos->setObjectName(QStringLiteral("ListaIndicativos"));
    FrameIndicativos->layout()->addWidget(ListaIndicativos);

    FrameEstaciones = marco("FrameEstaciones", QStringLiteral("DATOS DE LA ESTACION del LIBRO DE RIDEDIR"));
    Frame3D3 = marco("Frame3D3", QStringLiteral("DATOS PARA EL DXCC"));
    Frame3D2 = marco("Frame3D2", QStringLiteral("DATOS PARA LA HORA UTC"));
    Frame3D1 = marco("Frame3D1", QStringLiteral("DATOS DEL EQUIPAMIENTO"));
    PanelDxcc = marco("PanelDxcc", {});
    Frame3D4 = marco("Frame3D4", {});
    Frame3D3->setAcceptDrops(true);

    auto rejilla = [](QFrame* f) {
        auto* g = new QGridLayout;
        static_cast<QVBoxLayout*>(f->layout())->addLayout(g);
        return g;
    };
    QGridLayout* rEstaciones = rejilla(FrameEstaciones);
    QGridLayout* rDxcc = rejilla(Frame3D3);
    QGridLayout* rHora = rejilla(Frame3D2);
    QGridLayout* rEquipo = rejilla(Frame3D1);
    // Next free row in each of the four grids: station, DXCC, UTC time and equipment. Boxes of one
    // group need not have consecutive numbers. The time grid receives boxes 15 and 22, so its
    // counter ends at 2 and the two radio buttons below go into row 2.
    int filas[4] = {0, 0, 0, 0};
    for (int i = 0; i < NumeroCajas; ++i) {
        QFrame* padre = FrameEstaciones;
        QGridLayout* r = rEstaciones;
        int* fila = &filas[0];
        if (i >= 16 && i <= 19) {
            padre = Frame3D3, r = rDxcc, fila = &filas[1];
        } else if (i == 15 || i == 22) {
            padre = Frame3D2, r = rHora, fila = &filas[2];
        } else if (i >= 10 && i <= 14) {
            padre = Frame3D1, r = rEquipo, fila = &filas[3];
        }
        auto* etiqueta = new QLabel(QString::fromUtf8(Etiquetas[i]), padre);
        etiqueta->setObjectName(QStringLiteral("Label2(%1)").arg(i));
        QLineEdit* e = Text2.create(i, padre);
        r->addWidget(etiqueta, *fila, 0);
        r->addWidget(e, *fila, 1);
        if (i == 3) {
            VerPobEst = ui::Boton("VerPobEst", QStringLiteral("..."), padre);
            r->addWidget(VerPobEst, *fila, 2);
        } else if (i == 20) {
            VerMunEst = ui::Boton("VerMunEst", QStringLiteral("..."), padre);
            r->addWidget(VerMunEst, *fila, 2);
        }
        ++*fila;
    }
    HoraUTC = new QRadioButton(QStringLiteral("Hora UTC"), Frame3D2);
    HoraUTC->setObjectName(QStringLiteral("HoraUTC"));
    HoraLocal = new QRadioButton(QStringLiteral("Hora LOCAL"), Frame3D2);
    HoraLocal->setObjectName(QStringLiteral("HoraLocal"));
    rHora->addWidget(HoraUTC, filas[2], 0);
    rHora->addWidget(HoraLocal, filas[2], 1);
    auto* ayudaHora = new QLabel(
        QStringLiteral(
            "Establezca la diferencia horaria ente la hora LOCAL y hora UTC. Para estaciones EA se "
            "establece automáticamente en -1 hora (Invierno) ó -2 horas (verano)."),
        Frame3D2);
    ayudaHora->setWordWrap(true);
    static_cast<QVBoxLayout*>(Frame3D2->layout())->addWidget(ayudaHora);

    QGridLayout* rPais = rejilla(PanelDxcc);
    int filaPais = 0;
    // Each pair couples the member that receives the new box with a text that serves both as
    // object name and as label. These boxes stay read-only for the user; PanelFBase writes to them
    // from the country search.
    for (auto [destino, nombre] : {std::pair{&Pais, "Pais"},
                                   {&Prefijo, "Prefijo"},
                                   {&Area, "Area"},
                                   {&Continente, "Continente"},
                                   {&Waz, "Waz"},
                                   {&Itu, "Itu"},
                                   {&Latitud, "Latitud"},
                                   {&Longitud, "Longitud"},
                                   {&DistanciaPais, "DistanciaPais"},
                                   {&RumboPais, "RumboPais"}}) {
        *destino = caja(nombre, PanelDxcc);
        (*destino)->setReadOnly(true);
        rPais->addWidget(new QLabel(QString::fromLatin1(nombre), PanelDxcc), filaPais, 0);
        rPais->addWidget(*destino, filaPais++, 1);
    }

    auto* rBotones = new QGridLayout;
    static_cast<QVBoxLayout*>(Frame3D4->layout())->addLayout(rBotones);
    LabelLibroActual = new QLabel(Frame3D4);
    LabelLibroActual->setObjectName(QStringLiteral("LabelLibroActual"));
    AltaLibro = ui::Boton("AltaLibro", QStringLiteral("&Nuevo Libro G."), Frame3D4);
    ModificarLibro = ui::Boton("ModificarLibro", QStringLiteral("&Modifica Datos"), Frame3D4);
    BorrarLibro = ui::Boton("BorrarLibro", QStringLiteral("&Borra Libro"), Frame3D4);
    NuevoIndicativo =
        ui::Boton("NuevoIndicativo", QStringLiteral("&Añadir Indicativo a este Libro"), Frame3D4);
    Mapas = ui::Boton("Mapas", QStringLiteral("&Mapas"), Frame3D4);
    FinClientes = ui::Boton("FinClientes", QStringLiteral("Salir"), Frame3D4);
    Aceptar = ui::Boton("Aceptar", QStringLiteral("&Aceptar"), Frame3D4);
    Cancelar = ui::Boton("Cancelar", QStringLiteral("&Cancelar"), Frame3D4);
    // The hint line has room for two lines, so that every hint shows whole.
    MsgBoton = new QLabel(Frame3D4);
    MsgBoton->setObjectName(QStringLiteral("MsgBoton"));
    MsgBoton->setWordWrap(true);
    MsgBoton->setFrameShape(QFrame::StyledPanel);
    MsgBoton->setFrameShadow(QFrame::Sunken);
    MsgBoton->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    MsgBoton->setMinimumHeight(2 * MsgBoton->fontMetrics().lineSpacing() + 2 * MsgBoton->frameWidth() + 4);
    // The ignored horizontal policy keeps a long hint from widening the window; the text wraps
    // within the width the buttons give it.
    MsgBoton->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    rBotones->addWidget(LabelLibroActual, 0, 0, 1, 4);
    int n = 0;
    // Four buttons to a row, starting in row 1 below the logbook label. Aceptar has n = 5, so it
    // goes to row 2, column 1. Eight buttons fill rows 1 and 2, and the hint line follows in row
    // 3; a ninth button would land in that row.
    for (QPushButton* b :
         {AltaLibro, ModificarLibro, BorrarLibro, NuevoIndicativo, Mapas, Aceptar, Cancelar, FinClientes}) {
        rBotones->addWidget(b, 1 + n / 4, n % 4);
        ++n;
    }
    rBotones->addWidget(MsgBoton, 3, 0, 1, 4);

    auto* principal = new QGridLayout(this);
    principal->addWidget(FrameEstaciones, 0, 0, 3, 1);
    principal->addWidget(FrameLibrosRidedir, 0, 1);
    principal->addWidget(FrameIndicativos, 1, 1);
    principal->addWidget(PanelDxcc, 2, 1);
    principal->addWidget(Frame3D1, 3, 0);
    principal->addWidget(Frame3D2, 3, 1);
    principal->addWidget(Frame3D3, 4, 0);
    principal->addWidget(Frame3D4, 4, 1);

    ui::Conecta(AltaLibro, &QPushButton::clicked, this, &FBase::AltaLibroClick);
    ui::Conecta(ModificarLibro, &QPushButton::clicked, this, &FBase::ModificarLibroClick);
    ui::Conecta(BorrarLibro, &QPushButton::clicked, this, &FBase::BorrarLibroClick);
    ui::Conecta(NuevoIndicativo, &QPushButton::clicked, this, &FBase::NuevoIndicativoClick);
    ui::Conecta(Mapas, &QPushButton::clicked, this, &FBase::MapasClick);
    ui::Conecta(FinClientes, &QPushButton::clicked, this, &FBase::FinClientesClick);
    ui::Conecta(Aceptar, &QPushButton::clicked, this, &FBase::AceptarClick);
    ui::Conecta(Cancelar, &QPushButton::clicked, this, &FBase::CancelarClick);
    ui::Conecta(VerMunEst, &QPushButton::clicked, this, &FBase::VerMunEstClick);
    ui::Conecta(VerPobEst, &QPushButton::clicked, this, &FBase::VerPobEstClick);
    // itemClicked comes from the user's mouse and not from setCurrentItem, so marking the current
    // entry while the lists are filled does not select a logbook.
    ui::Conecta(ListaLibrosRidedir, &QListWidget::itemClicked, this, &FBase::ListaLibrosClick);
    ui::Conecta(ListaIndicativos, &QListWidget::itemClicked, this, &FBase::ListaIndicativosClick);

    // Key preview, focus colours and hints: the window sees every key first.
    // No control keeps a tab stop: focus moves by the window's own keys.
    for (QWidget* w : findChildren<QWidget*>()) {
        w->installEventFilter(this);
        if (w->focusPolicy() != Qt::NoFocus) w->setFocusPolicy(Qt::ClickFocus);
        // Without mouse tracking a widget gets move events only while a button is held, and the
        // hints in eventFilter depend on plain moves.
        w->setMouseTracking(true);
    }
    // findChildren does not return the window itself, so it needs its own filter. This comes last
    // because a control created after the loop would get neither the filter nor the focus policy.
    installEventFilter(this);
    setMouseTracking(true);
}

// ---------------------------------------------------------------------------
// Load, activation, closing

void FBase::Load() {
    const ui::CursorEspera espera;
    ui::PreparaFormulario(this);
    // The databases come first, since the card, both lists and the limits of the boxes are read
    // from them. The card precedes the lists because each list marks its current entry only when
    // the station recordset is there, and the idle buttons come last because they depend on both.
    AbreBasesLibro();
    BloqueaCajasEstacion(1);
    BorraCajasEstacion();
    CargaFichaEstacionBase();
    accionEnCurso_ = AccionIniciar;
    CargaListaLibros();
    CargaListaIndicativos();
    accionEnCurso_.clear();
    ActivaBotonesReposo();
    // Set before show(), because the activation queued by showEvent reads it to choose the first
    // focus.
    primeraActivacion_ = true;
    cajaActual_ = 0;
    show();
}

void FBase::showEvent(QShowEvent* evento) try {
    QWidget::showEvent(evento);
    activateWindow();
    // The zero timer puts off the choice of focus until the show event has been dealt with. It
    // runs at each show, so the return from the maps passes through activacion too.
    QTimer::singleShot(0, this, ui::MiembroProtegido(this, &FBase::activacion));
} catch (...) {
    ui::InformaDelError();
}

void FBase::activacion() {
    // The window may have been hidden again between the show event and the timer.
    if (!isVisible()) return;
    // The first time the focus goes to the new-logbook button. Later, for example on coming back
    // from the maps while a card is being edited, it goes to the locator box, which is what the
    // maps are consulted for; otherwise it goes to the maps button.
    if (primeraActivacion_) {
        AltaLibro->setFocus();
        primeraActivacion_ = false;
    } else if (accionEnCurso_ == AccionNuevoLibro || accionEnCurso_ == AccionModificar) {
        Text2(2)->setFocus();
    } else {
        Mapas->setFocus();
    }
    emit activado();
}

void FBase::closeEvent(QCloseEvent* evento) try {
    // The recordset stays open: only "Salir" closes the databases.
    Shell().TablasLibroAbiertas[TablaLibroEstacionBase] = false;
    if (principal_) {
        // The main window takes the keyboard back, with or without a window
        // manager to give it.
        principal_->show();
        principal_->activateWindow();
    }
    evento->accept();
} catch (...) {
    // After an error the close is refused and the window stays open, with the error told.
    evento->ignore();
    ui::InformaDelError();
}

void FBase::FinClientesClick() {
    auto& g = Shell();
    // The upgrade steps of the logbook that the main window relies on.
    paso([&] { schema::AnadeModosUsuario5a10(g.BaseLibro); });
    paso([] { schema::AnadeMemoriasCat(); });
    AnadeCampoTantoPorCien(g.BaseLibro);
    CompruebaCampoVersion2012();
    // The databases are closed after the upgrade steps and before close(), which destroys a window
    // opened by AbreFBase. The pending flag is raised for the main window to load the station
    // again.
    CierraBasesLibro();
    g.RecargaEstacionPendiente = true;
    close();
}

// ---------------------------------------------------------------------------
// Keys, focus and hints

bool FBase::eventFilter(QObject* objeto, QEvent* evento) try {
    auto* w = qobject_cast<QWidget*>(objeto);
    // -1 for all that is not a numbered box of the card; the branches below use this to tell boxes
    // from other controls.
    const int caja = w ? Text2.indexOf(w) : -1;
    switch (evento->type()) {
        case QEvent::KeyPress: {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            // The window's own keys go before the box, and a true result keeps the line edit from
            // seeing them. That is how the arrows and the function keys work the same in whatever
            // control has the focus.
            if (teclaVentana(tecla)) return true;
            if (caja >= 0) return teclaCaja(caja, tecla);
            break;
        }
        case QEvent::FocusIn:
            if (caja >= 0) {
                const auto razon = static_cast<QFocusEvent*>(evento)->reason();
                // Coming back to the window or closing a context menu is not entering the box, so
                // neither repaints it nor counts as a move. pierdeFoco leaves out the same two
                // reasons, which keeps both in step.
                if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason) recibeFoco(caja);
            }
            break;
        case QEvent::FocusOut:
            if (caja >= 0) {
                const auto razon = static_cast<QFocusEvent*>(evento)->reason();
                // Leaving the window (a dialog, the maps) is not leaving the box.
                if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason) pierdeFoco(caja);
            }
            break;
        case QEvent::MouseMove:
        case QEvent::Enter: {
            auto pista = [this](const QString& texto) { MsgBoton->setText(texto); };
            if (caja >= 0) {
                pista(hintDeCaja(caja));
            } else if (objeto == Mapas) {
                pista(PistaMapas);
            } else if (objeto == FinClientes) {
                pista(QStringLiteral(" Para salir del programa"));
            } else if (objeto == Frame3D1 || objeto == Frame3D2 || objeto == Frame3D4 ||
                       objeto == FrameEstaciones) {
                // A move a button or a box left unhandled comes on to its
                // frame: the hint it has just written stays.
                if (evento->type() == QEvent::MouseMove) {
                    QWidget* debajo = w->childAt(static_cast<QMouseEvent*>(evento)->position().toPoint());
                    // childAt gives the innermost widget under the mouse, so the loop climbs from
                    // it to the frame and stops at the first control that has a hint of its own.
                    // If it finds none, the mouse is on bare frame and the line is cleared.
                    for (; debajo && debajo != w; debajo = debajo->parentWidget())
                        if (debajo == Mapas || debajo == FinClientes || Text2.indexOf(debajo) >= 0) return false;
                }
                MsgBoton->clear();
            }
            break;
        }
        case QEvent::DragEnter:
            // The DXCC frame accepts what is dragged onto it, but a drop only clears the hint
            // line; the data dropped are not read.
            if (objeto == Frame3D3) {
                static_cast<QDragEnterEvent*>(evento)->acceptProposedAction();
                return true;
            }
            break;
        case QEvent::Drop:
            if (objeto == Frame3D3) {
                MsgBoton->clear();
                return true;
            }
            break;
        default:
            break;
    }
    return QWidget::eventFilter(objeto, evento);
} catch (...) {
    // Exceptions must not travel through Qt's event dispatch, so they are told here. The event
    // then counts as handled and the control does not process it as well.
    ui::InformaDelError();
    return true;
}

// The focus moves before the click. The box being edited thus loses it and pierdeFoco completes
// the dependent boxes first: with F12 pressed in the callsign box, the country data are filled in
// before AceptarClick reads the card. The reason given is one that eventFilter does not leave out.
void FBase::pulsa(QPushButton* boton) {
    boton->setFocus(Qt::OtherFocusReason);
    boton->click();
}

bool FBase::teclaVentana(QKeyEvent* tecla) {
    const auto modificadores =
        tecla->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Returns true in every case, so a function key is consumed even when its button is disabled
    // or a modifier is held; it then simply does nothing.
    auto funcion = [&](QPushButton* boton) {
        if (modificadores == Qt::NoModifier && boton->isEnabled()) pulsa(boton);
        return true;
    };
    switch (tecla->key()) {
        case Qt::Key_F1:
            return funcion(AltaLibro);
        case Qt::Key_F3:
            return funcion(ModificarLibro);
        case Qt::Key_F4:
            return funcion(BorrarLibro);
        case Qt::Key_F5:
            return funcion(NuevoIndicativo);
        case Qt::Key_F11:
            return funcion(Mapas);
        case Qt::Key_F12:
            return funcion(Aceptar);
        case Qt::Key_Escape:
            return funcion(Cancelar);
        case Qt::Key_Tab:
        // Tab is swallowed, since the boxes are not visited in the order of their creation and the
        // focus moves with Enter and the arrows.
        case Qt::Key_Backtab:
            return true;
        case Qt::Key_Up:
            mueveACaja(cajaArriba(cajaActual_));
            return true;
        case Qt::Key_Down:
            mueveACaja(cajaAbajo(cajaActual_));
            return true;
        default:
            return false;
    }
}

// Follows the order of the card on screen, not the numbers: 0, 1, 2, 6, 5, 8, 7, 9, 3, 4, 20, 21,
// 23, 10, 12, 13 and on by one. Box n - 6 closes the round. With 24 fields n is 23, so that is box
// 17, which goes to 0, or to 1 while the callsign is locked.
int FBase::cajaAbajo(int desde) const {
    const int n = ultimoCampoEstacion_;
    switch (desde) {
        case 0:
            return 1;
        case 1:
            return 2;
        case 2:
            return 6;
        case 3:
            return 4;
        case 4:
            return 20;
        case 5:
            return 8;
        case 6:
            return 5;
        case 7:
            return 9;
        case 8:
            return 7;
        case 9:
            return 3;
        case 10:
            return 12;
        case 12:
            return 13;
        case 20:
            return 21;
        case 21:
            return 23;
        case 23:
            return 10;
        default:
            break;
    }
    if (desde == n - 6) return accionEnCurso_ == AccionModificar ? 1 : 0;
    // Boxes without a rule of their own go to the next number, held within the last box.
    return std::min(desde + 1, NumeroCajas - 1);
}

// The way back of cajaAbajo: a change to one order needs the same change in the other. From the
// first usable box it goes round to n - 6, box 17 in a card of 24 fields, and from there back
// through 16, 15 and 14.
int FBase::cajaArriba(int desde) const {
    const int n = ultimoCampoEstacion_;
    switch (desde) {
        case 0:
            return n - 6;
        case 1:
            return accionEnCurso_ == AccionModificar ? n - 6 : 0;
        case 2:
            return 1;
        case 3:
            return 9;
        case 4:
            return 3;
        case 5:
            return 6;
        case 6:
            return 2;
        case 7:
            return 8;
        case 8:
            return 5;
        case 9:
            return 7;
        case 10:
            return 23;
        case 12:
            return 10;
        case 20:
            return 4;
        case 21:
            return 20;
        case 23:
            return 21;
        default:
            break;
    }
    if (desde == n - 6) return n - 7;
    return std::max(desde - 1, 0);
}

// An invalid number is ignored. cajaActual_ is set here as well as in recibeFoco, so the arrows go
// on from the right box even when the focus event does not arrive at once.
void FBase::mueveACaja(int caja) {
    if (caja < 0 || caja >= NumeroCajas) return;
    cajaActual_ = caja;
    Text2(caja)->setFocus(Qt::OtherFocusReason);
}

bool FBase::teclaCaja(int caja, QKeyEvent* tecla) {
    QLineEdit* e = Text2(caja);
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        // Enter does not leave the callsign box while the callsign has characters that are not
        // allowed; the other ways out of the box are not held back here, which is why the routines
        // behind Aceptar check it again.
        if (caja == 0 && !VerificaCaracteresIndicativo(e->text())) {
            mensajeError(TextoErrorIndicativo, TituloErrorIndicativo);
            e->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // Box n - 6 closes the round whatever the table says, so a logbook with fewer fields turns
        // back earlier. With 24 fields this is box 17, whose entry is -1 already.
        int siguiente = caja == ultimoCampoEstacion_ - 6 ? -1 : SiguienteConEnter[caja];
        if (siguiente < 0) siguiente = accionEnCurso_ == AccionModificar ? 1 : 0;
        mueveACaja(siguiente);
        return true;
    }
    // Callsign, locator and municipality are typed in capitals.
    if ((caja == 0 || caja == 2 || caja == 20) && !e->isReadOnly()) {
        const QString texto = tecla->text();
        // Handles only keys whose text changes in capitals: "e" is inserted as "E", while "E" or
        // "7" go on to the line edit as usual. Control characters and combinations with Ctrl or
        // Alt are let through, so that shortcuts such as copy and paste keep working.
        if (!texto.isEmpty() && texto.at(0).isPrint() && texto != texto.toUpper() &&
            !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            e->insert(texto.toUpper());
            return true;
        }
    }
    return false;
}

// A click with the mouse also arrives here, so the arrow keys go on from the box that was clicked
// and not from the last one reached by key.
void FBase::recibeFoco(int caja) {
    cajaActual_ = caja;
    QPalette p = Text2(caja)->palette();
    p.setColor(QPalette::Base, QColor(255, 255, 0));
    Text2(caja)->setPalette(p);
}

// The text is trimmed first because the routines below compare it with the value they last worked
// with; a trailing space would otherwise pass for a new callsign or town and start a new search.
void FBase::pierdeFoco(int caja) {
    QLineEdit* e = Text2(caja);
    const QString recortado = e->text().trimmed();
    if (recortado != e->text()) e->setText(recortado);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, QColor(255, 255, 255));
    e->setPalette(p);
    switch (caja) {
        case 0:
            SaleDeIndicativo();
            break;
        case 3:
            SaleDePoblacion();
            break;
        case 20:
            SaleDeMunicipio();
            break;
        case 21:
            SaleDeCodigoMunicipio();
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------------------
// The card on screen

db::Recordset* FBase::tablaEstacionBase() const {
    // The pointer is borrowed from the shared slot. CargaFichaEstacionBase and CierraBasesLibro
    // empty that slot, so it must be fetched again after either of them.
    return Shell().RecordsetsLibro[TablaLibroEstacionBase].get();
}

// Start and end both true means an empty table. A recordset that has merely moved past its last
// row still counts as having a station.
bool FBase::hayEstacionBase() const {
    const db::Recordset* r = tablaEstacionBase();
    return r && !(r->bof() && r->eof());
}

void FBase::CargaFichaEstacionBase() {
    auto& g = Shell();
    g.TablasLibroAbiertas[TablaLibroEstacionBase] = true;
    auto& tabla = g.RecordsetsLibro[TablaLibroEstacionBase];
    // The old recordset goes first, so that a failed open leaves none and not the row of the
    // previous logbook. The localities are forgotten for the same reason: their locators belong to
    // the card shown before.
    tabla.reset();
    OlvidaLocalidades();
    const QString sql = QStringLiteral("Select * from EstacionBase");
    try {
        if (g.BaseLibroAbierta) tabla = g.BaseLibroAbierta->openRecordset(sql, db::RecordsetType::Dynaset);
    } catch (const db::DbError&) {
        tabla.reset();
    }
    // The boxes are not cleared here; callers that need a blank card run BorraCajasEstacion
    // before.
    if (!tabla || tabla->eof()) {
        LimpiaDatosPais();
        LabelLibroActual->setText(QStringLiteral("Crear o Seleccionar nuevo LIBRO"));
        return;
    }
    const int campoDxcc = tabla->fieldIndex(QStringLiteral("Dxcc"));
    const QString dxcc = campoDxcc < 0 ? QString() : tabla->value(campoDxcc).toString();
    if (dxcc.startsWith(QLatin1String("EA")) && tabla->fieldIndex(QStringLiteral("HoraUtc")) >= 0) {
        // A Spanish station's offset follows summer time.
        int diferencia = 0;
        CalculaHoraVerano(diferencia);
        // The Canary Islands are one hour behind the peninsula: -2 becomes -1 in summer and -1
        // becomes 0 in winter.
        if (dxcc == QLatin1String("EA8")) diferencia += 1;
        try {
            tabla->edit();
            tabla->setValue(QStringLiteral("HoraUtc"), diferencia);
            tabla->update();
            // The row is read again after the update so that the card shows the offset just
            // stored. If the logbook cannot be written, the stored offset stays and is what the
            // card shows.
            tabla = g.BaseLibroAbierta->openRecordset(sql, db::RecordsetType::Dynaset);
        } catch (const db::DbError&) {
            if (tabla->editMode() != db::Recordset::EditMode::None) tabla->cancelUpdate();
        }
    }
    LabelLibroActual->setText(QStringLiteral("LIBRO DE RIDEDIR DE ") + g.NombreLibroPrincipal);
    tabla->moveFirst();
    MuestraFichaEstacionBase();
    // Taken from the box and not from the field, since SaleDeIndicativo compares it with the text
    // of the box. With both equal, passing through the callsign box starts no new search.
    indicativoMostrado_ = Text2(0)->text();
    BuscaPais(indicativoMostrado_);
    MuestraHoraLocal();
}

void FBase::MuestraFichaEstacionBase() {
    db::Recordset* tabla = tablaEstacionBase();
    if (!tabla || tabla->eof()) return;
    const auto& campos = tabla->fields();
    // Field i goes to box i, so a column added to the table before others would shift the card.
    // Tables with fewer fields leave the remaining boxes as they are.
    for (int i = 0; i < campos.size() && i < NumeroCajas; ++i)
        Text2(i)->setText(textoDeValor(tabla->value(i), campos[i].type));
    auto& g = Shell();
    try {
        auto control = g.BaseLibroAbierta->openRecordset(QStringLiteral("Select * From control"),
                                                         db::RecordsetType::Dynaset);
        if (!control->eof()) {
            control->moveLast();
            const int ultimo = control->fieldIndex(QStringLiteral("UltimoQso"));
            // Box 10 has just received the station row's own value; the counter in the control
            // table takes its place, read from the last row.
            if (ultimo >= 0) Text2(10)->setText(textoDeValor(control->value(ultimo), db::FieldType::Long));
            const int hora = control->fieldIndex(QStringLiteral("HoraLocal"));
            const QVariant local = hora < 0 ? QVariant() : control->value(hora);
            if (!local.isNull() && !local.toBool())
                HoraUTC->setChecked(true);
            else
                HoraLocal->setChecked(true);
        }
        control->close();
    } catch (const db::DbError&) {
    }
}

// CargaFichaEstacionBase runs this after MuestraFichaEstacionBase, so its choice of time prevails:
// a missing or null HoraLocal counts as UTC.
void FBase::MuestraHoraLocal() {
    auto& g = Shell();
    if (!g.BaseLibroAbierta) return;
    try {
        auto control = g.BaseLibroAbierta->openRecordset(QStringLiteral("Select * From control"),
                                                         db::RecordsetType::Dynaset);
        if (!control->eof()) {
            control->moveLast();
            const int hora = control->fieldIndex(QStringLiteral("HoraLocal"));
            const bool local = hora >= 0 && control->value(hora).toBool();
            (local ? HoraLocal : HoraUTC)->setChecked(true);
        }
        control->close();
    } catch (const db::DbError&) {
    }
}

// Clears as many boxes as the table has fields; boxes beyond the last field keep their text. The
// locality flags go too, so that ReglaLocator does not fill the blank card from an earlier choice.
void FBase::BorraCajasEstacion() {
    for (int i = 0; i <= ultimoCampoEstacion_ && i < NumeroCajas; ++i) Text2(i)->clear();
    OlvidaLocalidades();
}

// 1 locks and any other value unlocks. Locked boxes are read-only but not disabled, so they still
// take the focus and the arrow keys move through them. The radio buttons have no read-only state
// and are disabled.
void FBase::BloqueaCajasEstacion(int modo) {
    bloqueadas_ = modo == 1;
    for (int i = 0; i < NumeroCajas; ++i) Text2(i)->setReadOnly(bloqueadas_);
    HoraUTC->setEnabled(!bloqueadas_);
    HoraLocal->setEnabled(!bloqueadas_);
}

// The maps button is not touched, so the user can look for a locator in the middle of an edit.
void FBase::ActivaBotonesEdicion() {
    for (QPushButton* b : {AltaLibro, ModificarLibro, BorrarLibro, FinClientes, NuevoIndicativo})
        b->setEnabled(false);
    Aceptar->setEnabled(true);
    Cancelar->setEnabled(true);
}

// Reads the callsign list and the station recordset, so it has to run after they are loaded.
// Several routines call it a second time once the list has been filled.
void FBase::ActivaBotonesReposo() {
    AltaLibro->setEnabled(true);
    NuevoIndicativo->setEnabled(ListaIndicativos->count() > 0);
    ModificarLibro->setEnabled(hayEstacionBase());
    BorrarLibro->setEnabled(hayEstacionBase());
    FinClientes->setEnabled(true);
    Aceptar->setEnabled(false);
    Cancelar->setEnabled(false);
}

namespace {

// The window's country panel as the shared routines fill it.
class PanelFBase : public paises::PanelPais {
public:
    explicit PanelFBase(FBase& ventana) : v_(ventana) {}
    QString NombreFormulario() const override { return QStringLiteral("FBase"); }
    QString TextoPanel(paises::CajaPanel caja) const override { return Caja(caja)->text(); }
    void PonTextoPanel(paises::CajaPanel caja, const QString& texto) override { Caja(caja)->setText(texto); }

private:
    // The array follows the order of the CajaPanel values, which index it directly; a new value
    // there needs its box at the same place here.
    QLineEdit* Caja(paises::CajaPanel caja) const {
        QLineEdit* const cajas[] = {v_.Prefijo, v_.Pais,    v_.Area,     v_.Continente,    v_.Waz,
                                    v_.Itu,     v_.Latitud, v_.Longitud, v_.DistanciaPais, v_.RumboPais};
        return cajas[int(caja)];
    }
    FBase& v_;
};

}  // namespace

void FBase::LimpiaDatosPais() {
    PanelFBase panel(*this);
    paises::LimpiaDatosPais(panel);
    // The bearing goes too: a panel without country shows no stale bearing.
    RumboPais->clear();
}

// Copies what it needs from the shared country search into members, as that search serves the
// whole program and its result can change. All is cleared first, so that every early return leaves
// "no country" and empty texts instead of the data of the callsign before.
void FBase::BuscaPais(const QString& indicativo) {
    paisEncontrado_ = false;
    dxccPais_.clear(), nombrePais_.clear(), continentePais_.clear(), wazPais_.clear(), ituPais_.clear();
    auto& paises = paises::Paises();
    LimpiaDatosPais();
    if (!paises.BasePaisesAbierta()) return;
    try {
        paises.BuscaPaisIndicativo(indicativo);
    } catch (const db::DbError&) {
        return;
    }
    const paises::PaisDxcc* pais = paises.TablaDxcc();
    if (!paises.PaisEncontrado || !pais) return;
    paisEncontrado_ = true;
    dxccPais_ = pais->Dxcc;
    nombrePais_ = pais->Pais;
    continentePais_ = pais->Continente;
    wazPais_ = pais->Waz;
    ituPais_ = pais->Itu;
    MuestraDatosPais();
}

void FBase::MuestraDatosPais() {
    if (!paisEncontrado_) return;
    PanelFBase panel(*this);
    const auto& g = Shell();
    paises::MuestraDatosPais(panel, paises::Paises(), g.LongitudPropia, g.LatitudPropia);
}

// ---------------------------------------------------------------------------
// Leaving the boxes of the card

bool FBase::EsEstacionEspanola() const {
    // Reads the panel and not the callsign box, so it is right only after BuscaPais has run for
    // the callsign on the card. The prefix must be exactly "EA".
    return Prefijo->text() == QLatin1String("EA");
}

// Lowers the flags and leaves the shared texts alone: ReglaLocator does not use a locator whose
// flag is down.
void FBase::OlvidaLocalidades() {
    locatorPoblacionDeFicha_ = false;
    locatorMunicipioDeFicha_ = false;
}

// The town's locator goes before the municipality's, as the finer of the two. When neither was
// obtained for this card, box 2 keeps what the user typed.
void FBase::ReglaLocator() {
    const auto& e = Elegidas();
    if (locatorPoblacionDeFicha_ && !e.LocatorPoblacionElegida.isEmpty())
        Text2(2)->setText(e.LocatorPoblacionElegida);
    else if (locatorMunicipioDeFicha_ && !e.LocatorMunicipioElegido.isEmpty())
        Text2(2)->setText(e.LocatorMunicipioElegido);
}

void FBase::SaleDeIndicativo() {
    const QString indicativo = Text2(0)->text();
    if (indicativo != indicativoMostrado_) {
        // The country comes before the card is filled, because DisplayCamposEstacion asks
        // EsEstacionEspanola, which reads the prefix that BuscaPais puts in the panel.
        BuscaPais(indicativo);
        const QVector<QString> ficha = BuscaEstacionCorresponsal(indicativo);
        BorraCamposEstacion();
        DisplayCamposEstacion(ficha);
        // BorraCamposEstacion has emptied the callsign box too, and a station that is not found
        // gives nothing to fill it with, so the typed callsign is put back.
        Text2(0)->setText(indicativo);
        indicativoMostrado_ = indicativo;
    }
    if (!paisEncontrado_) return;
    // Country data replace the boxes only where they are not empty. This runs even when the
    // callsign is unchanged, so these boxes are renewed each time the callsign box is left.
    const std::pair<int, QString*> valores[] = {
        {7, &nombrePais_}, {16, &continentePais_}, {17, &wazPais_}, {18, &ituPais_}, {19, &dxccPais_}};
    for (const auto& [caja, valor] : valores)
        if (!valor->isEmpty()) Text2(caja)->setText(*valor);
    if (dxccPais_.startsWith(QLatin1String("EA"))) {
        int diferencia = 0;
        CalculaHoraVerano(diferencia);
        if (dxccPais_ == QLatin1String("EA8")) diferencia += 1;
        Text2(15)->setText(QString::number(diferencia));
    }
}

// Only the boxes that describe the person and place are emptied. Equipment, time, zone, DXCC and
// e-mail boxes keep their values when another callsign is looked up.
void FBase::BorraCamposEstacion() {
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 20, 21}) Text2(i)->clear();
}

void FBase::DisplayCamposEstacion(const QVector<QString>& ficha) {
    OlvidaLocalidades();
    for (int i = 0; i < 10 && i < ficha.size(); ++i) Text2(i)->setText(ficha[i]);
    auto& e = Elegidas();
    auto& servicios = Localidades();
    const bool espanola = EsEstacionEspanola();
    // Box 3 still holds field 3 of the record here. The town taken from field 4 replaces it below,
    // so the municipality has to be read now.
    e.MunicipioElegido = Text2(3)->text();
    const QString provincia = Text2(8)->text();
    // Callbook data keep the postal code in front of the town: "28001-Madrid".
    const QString campo = ficha.size() > 4 ? ficha[4] : QString();
    // Splits the field at its first character that is no digit. "28001-Madrid" has five digits:
    // box 4 takes "28001", the rest "-Madrid" loses its dash and box 3 takes "Madrid". A field
    // without digits leaves the postal code empty and gives the town whole.
    qsizetype digitos = 0;
    while (digitos < campo.size() && campo.at(digitos).isDigit()) ++digitos;
    QString poblacion = campo.mid(digitos);
    if (poblacion.startsWith(QLatin1Char('-'))) poblacion.remove(0, 1);
    poblacion = poblacion.trimmed();
    Text2(4)->setText(campo.left(digitos));
    Text2(3)->setText(poblacion);
    e.PoblacionElegida = poblacion;
    QString codigo;
    if (espanola) {
        servicios.ObtieneLocatorMunicipio(poblacion, e.LocatorPoblacionElegida, provincia, false);
        locatorPoblacionDeFicha_ = true;
        servicios.ObtieneCodigoPoblacion(poblacion, codigo, provincia);
    }
    // With a code from the town, the municipality's name comes from that code and its locator is
    // the town's. Without one, the search goes the other way, from the municipality's name to its
    // code; for a station that is not Spanish that is the way taken.
    if (!codigo.isEmpty()) {
        QString nombre;
        servicios.AjustaMunicipioConCodigo(nombre, codigo);
        Text2(20)->setText(nombre);
        Text2(21)->setText(codigo);
        e.MunicipioElegido = nombre;
        e.LocatorMunicipioElegido = e.LocatorPoblacionElegida;
        locatorMunicipioDeFicha_ = locatorPoblacionDeFicha_;
    } else {
        if (espanola) {
            servicios.ObtieneLocatorMunicipio(e.MunicipioElegido, e.LocatorMunicipioElegido, provincia, true);
            locatorMunicipioDeFicha_ = true;
        }
        servicios.ObtieneCodigoMunicipio(e.MunicipioElegido, codigo, provincia);
        Text2(21)->setText(codigo);
    }
    ReglaLocator();
}

void FBase::SaleDePoblacion() {
    auto& e = Elegidas();
    auto& servicios = Localidades();
    const QString poblacion = Text2(3)->text();
    const QString provincia = Text2(8)->text();
    // An empty town has no locator, so the old one is cleared. Should this routine go on,
    // ReglaLocator passes over the empty text and uses the municipality's.
    if (poblacion.isEmpty()) {
        e.LocatorPoblacionElegida.clear();
        locatorPoblacionDeFicha_ = true;
    }
    // Leaving the box without a change stops here. Going on would write the town's locator over a
    // more exact one that the user had typed in box 2.
    if (poblacion == e.PoblacionElegida) return;
    e.PoblacionElegida = poblacion;
    // Starts from the code on the card. For a station that is not Spanish no town is looked up,
    // and the code already there decides the municipality.
    QString codigo = Text2(21)->text();
    if (EsEstacionEspanola()) {
        servicios.ObtieneLocatorMunicipio(poblacion, e.LocatorPoblacionElegida, provincia, false);
        locatorPoblacionDeFicha_ = true;
        servicios.ObtieneCodigoPoblacion(poblacion, codigo, provincia);
    }
    if (!codigo.isEmpty()) {
        QString nombre = Text2(20)->text();
        servicios.AjustaMunicipioConCodigo(nombre, codigo);
        Text2(20)->setText(nombre);
        Text2(21)->setText(codigo);
        // Box 20 was changed by the program, so the chosen municipality is recorded with it;
        // SaleDeMunicipio then sees no difference when the user passes through that box.
        e.MunicipioElegido = nombre;
        e.LocatorMunicipioElegido = e.LocatorPoblacionElegida;
        locatorMunicipioDeFicha_ = locatorPoblacionDeFicha_;
    }
    ReglaLocator();
}

void FBase::SaleDeMunicipio() {
    auto& e = Elegidas();
    auto& servicios = Localidades();
    QString municipio = Text2(20)->text();
    const QString provincia = Text2(8)->text();
    if (municipio.isEmpty()) {
        e.LocatorMunicipioElegido.clear();
        locatorMunicipioDeFicha_ = true;
    }
    // Like the town, an unchanged municipality is left alone, which keeps a locator typed by hand.
    if (municipio == e.MunicipioElegido) return;
    QString codigo = Text2(21)->text();
    servicios.ObtieneCodigoMunicipio(municipio, codigo, provincia);
    if (EsEstacionEspanola()) {
        servicios.ObtieneLocatorMunicipio(municipio, e.LocatorMunicipioElegido, provincia, true);
        locatorMunicipioDeFicha_ = true;
    }
    ReglaLocator();
    Text2(21)->setText(codigo);
    e.MunicipioElegido = municipio;
}

void FBase::SaleDeCodigoMunicipio() {
    auto& e = Elegidas();
    auto& servicios = Localidades();
    const QString codigo = Text2(21)->text();
    QString nombre = Text2(20)->text();
    servicios.AjustaMunicipioConCodigo(nombre, codigo);
    // The code is judged by the name it leads to: if that is the municipality already chosen,
    // neither the locator nor the boxes are touched.
    if (nombre == e.MunicipioElegido) return;
    e.MunicipioElegido = nombre;
    if (EsEstacionEspanola()) {
        servicios.ObtieneLocatorMunicipio(nombre, e.LocatorMunicipioElegido, Text2(8)->text(), true);
        locatorMunicipioDeFicha_ = true;
    }
    ReglaLocator();
    Text2(20)->setText(nombre);
    Text2(21)->setText(codigo);
}

namespace {
// "NAME (code)===>LOCATOR" of the list window.
void parteEntrada(const QString& entrada, QString& nombre, QString& locator) {
    // "MADRID (28079)===>IN80DK" gives the name "MADRID" and the locator "IN80DK", which starts
    // four characters after the arrow's position. The name ends at the first " (", and an entry
    // without an arrow gives an empty locator.
    nombre = entrada.section(QStringLiteral(" ("), 0, 0);
    const qsizetype flecha = entrada.indexOf(QStringLiteral("===>"));
    locator = flecha < 0 ? QString() : entrada.mid(flecha + 4);
}
}  // namespace

void FBase::VerMunEstClick() {
    auto& e = Elegidas();
    QString entrada, codigo;
    // The first argument asks for municipalities; VerPobEstClick passes false for towns. The
    // province of the card goes along in capitals. A cancelled list or an empty entry changes
    // nothing.
    if (Localidades().EligeLocalidad(true, Text2(8)->text().toUpper(), entrada, codigo, this) &&
        !entrada.isEmpty()) {
        QString nombre, locator;
        parteEntrada(entrada, nombre, locator);
        if (nombre != e.MunicipioElegido) {
            Text2(20)->setText(nombre);
            // Recorded together with the box, so that leaving box 20 afterwards finds the same
            // name and does not replace the locator chosen from the list by a new search.
            e.MunicipioElegido = nombre;
            e.LocatorMunicipioElegido = locator;
            locatorMunicipioDeFicha_ = true;
            Text2(21)->setText(codigo);
            ReglaLocator();
        }
    }
    Text2(20)->setFocus(Qt::OtherFocusReason);
}

void FBase::VerPobEstClick() {
    auto& e = Elegidas();
    QString entrada, codigo;
    if (Localidades().EligeLocalidad(false, Text2(8)->text().toUpper(), entrada, codigo, this) &&
        !entrada.isEmpty()) {
        QString nombre, locator;
        parteEntrada(entrada, nombre, locator);
        if (nombre != e.PoblacionElegida) {
            Text2(3)->setText(nombre);
            e.PoblacionElegida = nombre;
            e.LocatorPoblacionElegida = locator;
            locatorPoblacionDeFicha_ = true;
            // A code made up of zeros counts as none: "00000" has five zeros in five characters.
            // The municipality on the card is then kept.
            const bool sinCodigo = codigo.isEmpty() || codigo.count(QLatin1Char('0')) == codigo.size();
            if (!sinCodigo) {
                QString municipio;
                Localidades().AjustaMunicipioConCodigo(municipio, codigo);
                Text2(20)->setText(municipio);
                Text2(21)->setText(codigo);
                e.MunicipioElegido = municipio;
                e.LocatorMunicipioElegido = e.LocatorPoblacionElegida;
                locatorMunicipioDeFicha_ = true;
            }
            ReglaLocator();
        }
    }
    // The focus goes on to the postal code, the box that follows the town in the order of the
    // card.
    Text2(4)->setFocus(Qt::OtherFocusReason);
}

void FBase::MapasClick() {
    auto& g = Shell();
    DatosMapa datos;
    datos.FormularioOrigen = QStringLiteral("FBase");
    datos.LocatorEstacionMapa = Text2(2)->text();
    datos.IndicativoPropioMapa = Text2(0)->text();
    // The own position for the maps: the locator of the card, else the
    // capital of its province, else none.
    g.LongitudPropia = g.LatitudPropia = SinPosicionPropia;
    // The conversion works on local values, and the shared position is set only from a valid
    // locator. An invalid one leaves the "no position" value assigned just before instead of a
    // half-converted pair.
    float longitud = 0.0f, latitud = 0.0f;
    QString locator = Text2(2)->text();
    bool valido = geo::ConvierteLocatorEnCoordenadas(locator, longitud, latitud);
    if (!valido && !Text2(8)->text().isEmpty() &&
        Localidades().ObtieneLocatorProvincia(Text2(8)->text(), locator))
        valido = geo::ConvierteLocatorEnCoordenadas(locator, longitud, latitud);
    if (valido) {
        g.LongitudPropia = longitud;
        g.LatitudPropia = latitud;
    }
    datos.LongitudPropia = g.LongitudPropia;
    datos.LatitudPropia = g.LatitudPropia;
    // The callback may come after this window has been destroyed, so it holds a QPointer, which
    // turns null in that case, and not a bare pointer.
    if (!Localidades().AbreMapas(datos, [ventana = QPointer<FBase>(this)] {
            if (ventana) ventana->show();
        })) {
        mensajeInformacion(QStringLiteral("El sistema de MAPAS no está disponible en esta versión."));
        return;
    }
    // Hidden only once the maps are open; if they are not available the window has to stay on
    // screen. Hiding does not destroy it, so the card being edited is still there on return.
    hide();
}

// ---------------------------------------------------------------------------
// Buttons

void FBase::AltaLibroClick() {
    accionEnCurso_ = AccionNuevoLibro;
    LabelLibroActual->setText(QStringLiteral("Nuevo LIBRO DE RIDEDIR"));
    BorraCajasEstacion();
    ActivaBotonesEdicion();
    HoraUTC->setChecked(true);
    BloqueaCajasEstacion(0);
    cajaActual_ = 0;
    // With no callsign on record, typing the one shown before counts as new and its country and
    // station data are looked up again for the blank card.
    indicativoMostrado_.clear();
    Text2(0)->setFocus(Qt::OtherFocusReason);
}

void FBase::BorrarLibroClick() {
    // Nothing is deleted yet: this arms the action, and Aceptar starts it after a further
    // confirmation. The focus goes to Cancelar, so that a hasty key press cancels.
    accionEnCurso_ = AccionBorrar;
    ActivaBotonesEdicion();
    Cancelar->setFocus(Qt::OtherFocusReason);
}

void FBase::ModificarLibroClick() {
    accionEnCurso_ = AccionModificar;
    ActivaBotonesEdicion();
    BloqueaCajasEstacion(0);
    // Has to follow BloqueaCajasEstacion(0), which unlocks every box. The callsign of an existing
    // card cannot be changed, and for that reason the moves between boxes start at 1 during this
    // action.
    Text2(0)->setReadOnly(true);
    cajaActual_ = 1;
    Text2(1)->setFocus(Qt::OtherFocusReason);
}

void FBase::NuevoIndicativoClick() {
    // The radio buttons for the time are left as they are: the time in force belongs to the
    // logbook, not to the callsign being added.
    accionEnCurso_ = AccionNuevoIndicativo;
    LabelLibroActual->setText(QStringLiteral("Nuevo INDICATIVO"));
    BorraCajasEstacion();
    ActivaBotonesEdicion();
    BloqueaCajasEstacion(0);
    cajaActual_ = 0;
    Text2(0)->setFocus(Qt::OtherFocusReason);
}

void FBase::AceptarClick() {
    const ui::CursorEspera espera;
    // Works on a copy because the routines change accionEnCurso_. A routine that refuses the card
    // leaves the action pending, with the boxes unlocked, so the user can correct the values and
    // press Aceptar again.
    const QString accion = accionEnCurso_;
    if (accion == AccionModificar)
        ModificaDatosEstacion();
    else if (accion == AccionNuevoLibro)
        CreaLibroRidedir();
    else if (accion == AccionBorrar)
        BorraLibroRidedir();
    else if (accion == AccionNuevoIndicativo)
        AnadeIndicativoPropio();
}

void FBase::CancelarClick() {
    if (accionEnCurso_ == AccionNuevoLibro || accionEnCurso_ == AccionNuevoIndicativo ||
        accionEnCurso_ == AccionModificar) {
        accionEnCurso_.clear();
        BorraCajasEstacion();
        // The stored row is still in the open recordset, so the card returns without reading the
        // database file anew or losing the position in the lists.
        MuestraFichaEstacionBase();
        // The country panel follows the station shown again.
        if (Text2(0)->text() != indicativoMostrado_) {
            indicativoMostrado_ = Text2(0)->text();
            BuscaPais(indicativoMostrado_);
        }
        if (hayEstacionBase())
            LabelLibroActual->setText(QStringLiteral("LIBRO DE RIDEDIR DE ") + Shell().NombreLibroPrincipal);
        else
            LabelLibroActual->setText(QStringLiteral("Crear o Seleccionar nuevo LIBRO"));
        ActivaBotonesReposo();
        BloqueaCajasEstacion(1);
        AltaLibro->setFocus(Qt::OtherFocusReason);
    } else if (accionEnCurso_ == AccionBorrar) {
        // Arming a deletion did not change the card, so only the buttons go back.
        accionEnCurso_.clear();
        ActivaBotonesReposo();
        AltaLibro->setFocus(Qt::OtherFocusReason);
    }
}

void FBase::SeleccionaDesdeLista(void (FBase::*selecciona)()) {
    if (accionEnCurso_ == AccionNuevoLibro || accionEnCurso_ == AccionModificar ||
        accionEnCurso_ == AccionIniciar || accionEnCurso_ == AccionBorrar)
        return;
    const bool nuevoIndicativo = accionEnCurso_ == AccionNuevoIndicativo;
    // Marks the selection as running, so that a further click that arrives meanwhile, for instance
    // during a message box, returns at the test above.
    accionEnCurso_ = AccionIniciar;
    (this->*selecciona)();
    accionEnCurso_.clear();
    // A click that changed nothing while a new callsign was being typed
    // leaves the window idle on the card it had.
    if (nuevoIndicativo && Aceptar->isEnabled()) {
        accionEnCurso_ = AccionNuevoIndicativo;
        CancelarClick();
    }
}

void FBase::ListaLibrosClick() {
    SeleccionaDesdeLista(&FBase::SeleccionaLibroRidedir);
}

void FBase::ListaIndicativosClick() {
    SeleccionaDesdeLista(&FBase::SeleccionaIndicativoPropio);
}

// ---------------------------------------------------------------------------
// Logbooks: databases and lists

void FBase::CierraBasesLibro() {
    auto& g = Shell();
    // The recordset is released before the database it belongs to. Everything here is tested or
    // simply reset, so calling it again with nothing open does no harm; AbreBasesLibro starts with
    // such a call.
    g.RecordsetsLibro[TablaLibroEstacionBase].reset();
    g.TablasLibroAbiertas[TablaLibroEstacionBase] = false;
    if (g.BaseLibroAbierta) {
        try {
            g.BaseLibroAbierta->close();
        } catch (const db::DbError&) {
        }
        g.BaseLibroAbierta.reset();
    }
    auto& paises = paises::Paises();
    paises.PaisEncontrado = false;
    paises.ConsultaRegiones = {};
    paises.CierraBasePaises();
}

bool FBase::AbreBasesLibro() {
    CierraBasesLibro();
    auto& g = Shell();
    // Follows the file being opened, so that the single handler below names the right one in its
    // message.
    QString base = g.BaseLibro;
    try {
        g.BaseLibroAbierta = db::Database::open(files::resolve(g.BaseLibro));
        definicionEstacionBase_ = g.BaseLibroAbierta->tableDef(QStringLiteral("EstacionBase"));
        base = g.BasePaises;
        paises::Paises().AbreBasePaises(files::resolve(g.BasePaises));
    } catch (const db::DbError& error) {
        // A failure on the second file closes the first one too: either both databases are open on
        // return or neither is. The box count goes back to the full card.
        CierraBasesLibro();
        definicionEstacionBase_ = {};
        ultimoCampoEstacion_ = NumeroCajas - 1;
        avisaSinAbrir(base, error);
        return false;
    }
    const int campos = int(definicionEstacionBase_.fields.size());
    // The index of the last field, not the number of fields: 24 fields give 23. cajaAbajo,
    // cajaArriba and teclaCaja count back from it.
    ultimoCampoEstacion_ = campos > 0 ? campos - 1 : NumeroCajas - 1;
    // Each box takes no more than its field holds; the callsign box keeps
    // its own limit.
    for (int i = 1; i < campos && i < NumeroCajas; ++i) {
        const db::FieldDef& f = definicionEstacionBase_.fields[i];
        // The limit fits the longest text of each type: "-32768" has 6 characters, "-2147483648"
        // has 11 and a date as dd-MM-yyyy has 10. Types without a case keep 32767, and a text
        // field without a size gets 255.
        int limite = 32767;
        switch (f.type) {
            case db::FieldType::Integer:
                limite = 6;
                break;
            case db::FieldType::Long:
                limite = 11;
                break;
            case db::FieldType::Date:
                limite = 10;
                break;
            case db::FieldType::Text:
                limite = f.size > 0 ? f.size : 255;
                break;
            default:
                break;
        }
        Text2(i)->setMaxLength(limite);
    }
    return true;
}

void FBase::CargaListaLibros() {
    ListaLibrosRidedir->clear();
    ListaLibrosRidedir->addItems(LeeClavesLibros());
    // The entry is marked by NombreLibroPrincipal, so the name has to be set before this runs.
    // Without a station no logbook counts as current and none is marked.
    if (hayEstacionBase()) {
        const auto encontrados =
            ListaLibrosRidedir->findItems(Shell().NombreLibroPrincipal, Qt::MatchExactly);
        if (!encontrados.isEmpty()) ListaLibrosRidedir->setCurrentItem(encontrados.first());
    }
}

void FBase::CargaListaIndicativos() {
    ListaIndicativos->clear();
    ListaIndicativos->addItems(LeeIndicativosPropios(Shell().BaseLibro));
    // Field 0 of EstacionBase is the callsign in use, and the list marks it. Capitals matter in
    // this comparison.
    if (db::Recordset* estacion = tablaEstacionBase(); estacion && !estacion->eof()) {
        const auto encontrados = ListaIndicativos->findItems(estacion->value(0).toString(),
                                                             Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (!encontrados.isEmpty()) ListaIndicativos->setCurrentItem(encontrados.first());
    }
}

void FBase::AsignaBases(const QString& libro, const QString& paises, const QString& diplomas,
                        const QString& concursos) {
    auto& g = Shell();
    g.BaseLibro = libro;
    g.BasePaises = paises;
    g.BaseDiplomas = diplomas;
    g.BaseConcursos = concursos;
    // The result is not needed: after a failure the message has been shown, and the steps below
    // leave a blank, locked card.
    AbreBasesLibro();
    BorraCajasEstacion();
    CargaFichaEstacionBase();
    ActivaBotonesReposo();
    BloqueaCajasEstacion(1);
    accionEnCurso_.clear();
}

void FBase::SeleccionaLibroRidedir() {
    auto& g = Shell();
    QListWidgetItem* elegido = ListaLibrosRidedir->currentItem();
    if (!elegido || !elegido->isSelected()) {
        mensajeError(QStringLiteral("No se ha seleccionado ningún Libro de Ridedir"));
        return;
    }
    // Taken before anything changes, as the only way back: the helper below overwrites the shared
    // names before it knows whether the new files open.
    const SesionLibro anterior = sesionActual();
    // The chosen logbook's databases take the place of the current ones; when
    // they cannot be opened the current ones come back.
    auto abre = [&](const SesionLibro& s) {
        // The lambda is handed to SeleccionaLibro, which decides if and when to run it. On false
        // the former logbook is already open and on screen again, so the caller has nothing left
        // to restore.
        CierraBasesLibro();
        asignaBases(s.bases);
        if (AbreBasesLibro()) return true;
        g.NombreLibroPrincipal = anterior.clave;
        AsignaBases(anterior.bases.libro, anterior.bases.paises, anterior.bases.diplomas,
                    anterior.bases.concursos);
        CargaListaIndicativos();
        ActivaBotonesReposo();
        return false;
    };
    SesionLibro elegida;
    if (SeleccionaLibro(anterior, elegido->text(), abre, elegida) != ResultadoLibro::Hecho) {
        AltaLibro->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The name is set before the card is loaded, since CargaFichaEstacionBase writes it in the
    // label above the buttons.
    g.NombreLibroPrincipal = elegida.clave;
    g.LotesLibroPendientes = true;
    CargaFichaEstacionBase();
    CargaListaIndicativos();
    ActivaBotonesReposo();
    BloqueaCajasEstacion(1);
    mensajeInformacion(QStringLiteral("El Libro de Ridedir está disponible"));
    AltaLibro->setFocus(Qt::OtherFocusReason);
}

void FBase::CargaIndicativoPropio() {
    QListWidgetItem* elegido = ListaIndicativos->currentItem();
    db::Recordset* estacion = tablaEstacionBase();
    if (!elegido || !estacion) return;
    // The qualifier is needed: inside the class the plain name means this method, which would hide
    // the function of the namespace. Database errors pass to SeleccionaIndicativoPropio, which
    // tells of them.
    shell::CargaIndicativoPropio(Shell().BaseLibro, *estacion, elegido->text());
}

// ---------------------------------------------------------------------------
// The card's values

QVector<QString> FBase::ValoresCajas() const {
    QVector<QString> valores(NumeroCajas);
    for (int i = 0; i < NumeroCajas; ++i) valores[i] = Text2(i)->text();
    return valores;
}

void FBase::EscribeCajas(const QVector<QString>& valores) {
    // Boxes whose text already agrees are not written again, which keeps their cursor and undo
    // history.
    for (int i = 0; i < NumeroCajas && i < valores.size(); ++i)
        if (Text2(i)->text() != valores[i]) Text2(i)->setText(valores[i]);
}

bool FBase::VerificaFicha(QVector<QString>& valores, bool guardaPosicion) {
    // VerificaFicha completes `valores` in place, starting with empty minutes as "0". The first
    // check that fails tells the user, moves the focus to its box and returns false, with nothing
    // written to the boxes or the shared position.
    if (valores[22].isEmpty()) valores[22] = QStringLiteral("0");
    int indice = 0;
    if (!VerificaHoraUtc(indice, valores)) {
        mueveACaja(indice);
        return false;
    }
    float longitud = 0.0f, latitud = 0.0f;
    if (!geo::ConvierteLocatorEnCoordenadas(valores[2], longitud, latitud)) {
        mensajeError(
            QStringLiteral("ERROR en QTH LOCATOR.- Utilice, si es necesario, el acceso a MAPAS con la "
                           "opción MAPA DE DETALLE DE UN PUNTO, o la utilidad CALCULAR LOCATOR del módulo "
                           "UTILES"),
            QStringLiteral("VERIFICAR QRA LOCATOR"));
        mueveACaja(2);
        return false;
    }
    // The callsign box has no limit of its own; its field has.
    const int tamanoIndicativo =
        definicionEstacionBase_.fields.isEmpty() ? 24 : definicionEstacionBase_.fields[0].size;
    // Read from the table when its definition is known, else 24. A size of 0 or less means no
    // limit. AbreBasesLibro starts its limits at box 1, so this is where a callsign that is too
    // long is stopped.
    if (tamanoIndicativo > 0 && valores[0].size() > tamanoIndicativo) {
        mensajeError(
            QStringLiteral("El INDICATIVO no puede tener más de %1 caracteres").arg(tamanoIndicativo),
            TituloErrorIndicativo);
        mueveACaja(0);
        return false;
    }
    // The other number fields of the card take numbers only.
    for (int i = 0; i < definicionEstacionBase_.fields.size() && i < NumeroCajas; ++i) {
        // Boxes 15 and 22 are left to VerificaHoraUtc above, and box 10 is not checked here. In
        // the others an empty text is accepted.
        if (i == 10 || i == 15 || i == 22 || !db::isNumeric(definicionEstacionBase_.fields[i].type)) continue;
        QString valor = valores[i];
        if (!valor.isEmpty() && !comun::EsNumero(valor) && !comun::VerificaNumero(valor)) {
            mueveACaja(i);
            return false;
        }
    }
    // Done after the last check, so a refused card leaves the shared position alone. New logbooks
    // and callsigns pass true; ModificaDatosEstacion passes false and leaves the position as it
    // is.
    if (guardaPosicion) {
        Shell().LongitudPropia = longitud;
        Shell().LatitudPropia = latitud;
    }
    // The checks may have completed or rewritten values, so the boxes are brought in line with
    // what will be stored.
    EscribeCajas(valores);
    return true;
}

// ---------------------------------------------------------------------------
// Own callsigns

void FBase::AnadeIndicativoPropio() {
    auto& g = Shell();
    const QString indicativo = Text2(0)->text();
    if (!VerificaCaracteresIndicativo(indicativo)) {
        mensajeError(TextoErrorIndicativo, TituloErrorIndicativo);
        mueveACaja(0);
        return;
    }
    QVector<QString> valores = ValoresCajas();
    if (!VerificaFicha(valores, true)) return;
    if (!g.BaseLibroAbierta) return;
    try {
        // A callsign the logbook already has is refused before anything is written. The action
        // stays pending, so the user can type another one.
        if (ExisteIndicativoPropio(*g.BaseLibroAbierta, valores[0])) {
            mensajeError(QStringLiteral("El indicativo ya esta incluido en el Libro"));
            mueveACaja(0);
            return;
        }
        shell::AnadeIndicativoPropio(*g.BaseLibroAbierta, valores);
    } catch (const db::DbError& e) {
        avisaSinGuardar(e);
        return;
    }
    // The card is read from the database again, so the window shows what is stored and not what
    // was typed. "Iniciar" covers the filling of the list that follows.
    CargaFichaEstacionBase();
    accionEnCurso_ = AccionIniciar;
    CargaListaIndicativos();
    accionEnCurso_.clear();
    ActivaBotonesReposo();
    BloqueaCajasEstacion(1);
    mensajeInformacion(QStringLiteral("El nuevo indicativo ha sido añadido"));
    AltaLibro->setFocus(Qt::OtherFocusReason);
}

void FBase::ModificaDatosEstacion() {
    auto& g = Shell();
    QVector<QString> valores = ValoresCajas();
    if (!VerificaFicha(valores, false)) return;
    db::Recordset* estacion = tablaEstacionBase();
    // The recordset is used as the target of the update, so it must stand on a row; without a
    // station there is nothing to modify.
    if (!g.BaseLibroAbierta || !estacion || estacion->eof()) return;
    try {
        // ultimoCampoEstacion_ is an index, so one is added to give the number of fields: 23
        // becomes 24. The callsign is not checked here because its box is locked during this
        // action.
        GuardaDatosEstacion(*g.BaseLibroAbierta, *estacion, valores, ultimoCampoEstacion_ + 1,
                            g.NombreLibroPrincipal, HoraLocal->isChecked());
    } catch (const db::DbError& e) {
        avisaSinGuardar(e);
        return;
    }
    accionEnCurso_.clear();
    ActivaBotonesReposo();
    BloqueaCajasEstacion(1);
    mensajeInformacion(QStringLiteral("Los datos de la Estación han sido modificados"));
    AltaLibro->setFocus(Qt::OtherFocusReason);
}

void FBase::SeleccionaIndicativoPropio() {
    QListWidgetItem* elegido = ListaIndicativos->currentItem();
    if (!elegido || !elegido->isSelected()) {
        mensajeError(QStringLiteral("No se ha seleccionado ningún Indicativo"));
        return;
    }
    // Choosing the callsign already on the card loads nothing and only says so.
    if (elegido->text() == Text2(0)->text()) {
        mensajeError(QStringLiteral("El Indicativo seleccionado ya está presente"));
    } else {
        try {
            CargaIndicativoPropio();
        } catch (const db::DbError& e) {
            avisaSinGuardar(e);
            return;
        }
        // Loading the card again also renews the country panel and the UTC offset, which depend on
        // the callsign.
        CargaFichaEstacionBase();
        ActivaBotonesReposo();
        BloqueaCajasEstacion(1);
        mensajeInformacion(QStringLiteral("El Indicativo seleccionado está disponible"));
    }
    AltaLibro->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------
// Creating and deleting logbooks

void FBase::CreaLibroRidedir() {
    auto& g = Shell();
    if (!VerificaCaracteresIndicativo(Text2(0)->text())) {
        mensajeError(TextoErrorIndicativo, TituloErrorIndicativo);
        mueveACaja(0);
        return;
    }
    QVector<QString> valores = ValoresCajas();
    if (!VerificaFicha(valores, true)) return;
    const SesionLibro anterior = sesionActual();
    SesionLibro nueva;
    // Rechazado and SinIndice leave the new card as typed, with the action still pending; the
    // first also returns to the callsign box. Fallido goes back to the former logbook, because the
    // databases may no longer be the ones that were open.
    switch (shell::CreaLibroRidedir(anterior, valores, HoraLocal->isChecked(), nueva)) {
        case ResultadoLibro::Hecho:
            break;
        case ResultadoLibro::Rechazado:
            mueveACaja(0);
            return;
        case ResultadoLibro::SinIndice:
            return;
        case ResultadoLibro::Fallido:
            // Idle again on the logbook there was.
            g.NombreLibroPrincipal = anterior.clave;
            AsignaBases(anterior.bases.libro, anterior.bases.paises, anterior.bases.diplomas,
                        anterior.bases.concursos);
            CargaListaIndicativos();
            ActivaBotonesReposo();
            return;
    }
    // The name goes before AsignaBases, whose reload of the card shows it in the label.
    // AsignaBases also clears the pending action, which is why it is set again below.
    g.NombreLibroPrincipal = nueva.clave;
    g.LotesLibroPendientes = true;
    AsignaBases(nueva.bases.libro, nueva.bases.paises, nueva.bases.diplomas, nueva.bases.concursos);
    // "NuevoLibro" stays pending while the list is filled, so its click is ignored.
    accionEnCurso_ = AccionNuevoLibro;
    ListaLibrosRidedir->addItem(nueva.clave);
    // The new key is added at the end and marked there, without reading the index again.
    ListaLibrosRidedir->setCurrentRow(ListaLibrosRidedir->count() - 1);
    CargaListaIndicativos();
    ActivaBotonesReposo();
    BloqueaCajasEstacion(1);
    accionEnCurso_.clear();
    mensajeInformacion(QStringLiteral("El nuevo Libro de Ridedir ha sido creado"));
    AltaLibro->setFocus(Qt::OtherFocusReason);
}

void FBase::BorraLibroRidedir() {
    auto& g = Shell();
    // Used when the deletion does not take place; the card stays as it was and only the buttons
    // and the action go back.
    auto vuelveAReposo = [&] {
        accionEnCurso_.clear();
        ActivaBotonesReposo();
        AltaLibro->setFocus(Qt::OtherFocusReason);
    };
    if (!ConfirmaBorradoLibro(g.NombreLibroPrincipal)) {
        vuelveAReposo();
        return;
    }
    const SesionLibro actual = sesionActual();
    // Only closed files move: the window lets go of them first.
    CierraBasesLibro();
    SesionLibro trabajo;
    if (BorraLibro(actual, trabajo) != ResultadoLibro::Hecho) {
        // The shared names have not been changed yet, so this opens the same logbook again.
        AbreBasesLibro();
        CargaFichaEstacionBase();
        vuelveAReposo();
        return;
    }
    // The names have to be in place before AbreBasesLibro, which takes the files to open from
    // them. The boxes are cleared in between so that nothing of the deleted logbook stays on the
    // card if the new files cannot be opened.
    asignaBases(trabajo.bases);
    g.LotesLibroPendientes = true;
    BorraCajasEstacion();
    AbreBasesLibro();
    CargaFichaEstacionBase();
    ListaIndicativos->clear();
    // The deleted logbook's name goes before the list is filled, so that CargaListaLibros does not
    // look for it.
    g.NombreLibroPrincipal.clear();
    CargaListaLibros();
    ActivaBotonesReposo();
    accionEnCurso_.clear();
    ActivaBotonesReposo();
    AltaLibro->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------

void AbreFBase(QWidget* principal) {
    auto* ventana = new FBase(principal);
    // The window deletes itself on closing, so the local pointer need not be kept. The main
    // window, when there is one, is hidden here and shown again by closeEvent.
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    if (principal) principal->hide();
    ventana->Load();
}

}  // namespace bv::shell
