/*
 * Builds and runs the window that browses station cards. The constructor creates the widgets, sets
 * an application-wide event filter and then calls Carga, which copies the caller's context into
 * the entry context that the qso functions work with. Keys pass through eventFilter to
 * TeclaVentana, which clicks a command button or hands a key code to the handler of the zone in
 * use. What Aceptar and Cancelar do depends on the shared text qso::Qso().EstadoEntrada. The found
 * set lives in the caller's slot if there is one, else in the window. AbreFichas replaces it,
 * MueveFicha steps through it and MuestraEstacionActual redraws card, country, statistics and QSO
 * list from its current record.
 */
#include "stationswindow/FEstaciones.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

#include "countries/Paises.h"
#include "countries/PanelPais.h"
#include "platform/db/Database.h"
#include "platform/ui/ActivacionInicial.h"
#include "platform/ui/Controles.h"
#include "platform/ui/CursorEspera.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "qso/entrada/CajasEntrada.h"
#include "qso/estadistica/Estadistica.h"
#include "qso/entrada/ListaQsos.h"
#include "stations/ConsultaInternet.h"
#include "radio/digital/EnlaceDigital.h"

namespace bv::estaciones {

namespace {

using paises::CajaPanel;
using qso::CeldaLista;

const QString kTitulo = QStringLiteral("Base de Datos de Estaciones");
// Values of the shared EstadoEntrada. AceptarClick, CancelarClick and EnfocaSegunZona compare it
// with them, and an empty text means that no operation is open.
const QString kAlta = QStringLiteral("ALTA");
const QString kConsulta = QStringLiteral("CONSULTA");
const QString kModificar = QStringLiteral("MODIFICAR");
const QString kBorrar = QStringLiteral("BORRAR");
// Values of zonaFicha_, which tells whose handler gets the keys: the card boxes or the QSO list.
// With the zone empty, as Carga leaves it, TeclaVentana passes a key on.
const QString kZonaEstaciones = QStringLiteral("ESTACIONES");
const QString kZonaContactos = QStringLiteral("CONTACTOS");

// Design positions are in twips; a pixel is 15 of them.
void Coloca(QWidget* w, int izquierda, int arriba, int ancho, int alto) {
    // Whole-number division drops the part of a pixel: a width of 12012 twips gives 800 pixels,
    // not 800.8.
    w->setGeometry(izquierda / 15, arriba / 15, ancho / 15, alto / 15);
}

// The help line follows the mouse over the buttons.
QPushButton* BotonConAyuda(const char* nombre, const QString& texto, QWidget* padre) {
    auto* b = ui::Boton(nombre, texto, padre, Qt::ClickFocus);
    // Without tracking, Qt sends mouse moves while a mouse button is held down and not for plain
    // hovering, so the help line would not change.
    b->setMouseTracking(true);
    return b;
}

// Positions and sizes here are already pixels, unlike those of Coloca. The label gets no object
// name, which matters in the statistics panel, where unnamed labels are hidden.
QLabel* Etiqueta(const QString& texto, QWidget* padre, int x, int y, int ancho, int alto = 16) {
    auto* l = new QLabel(texto, padre);
    l->setGeometry(x, y, ancho, alto);
    return l;
}

// A command button's key label is shown while the button is, so that no key
// stands over a place the button has left.
class TeclaDeBoton : public QObject {
public:
    // The filter is a child of its button, so the caller keeps no pointer and the two are deleted
    // together. The label first copies the button's present state and then follows its events.
    TeclaDeBoton(QWidget* boton, QLabel* tecla) : QObject(boton), tecla_(tecla) {
        boton->installEventFilter(this);
        tecla_->setHidden(boton->isHidden());
    }

protected:
    // It asks isHidden, the button's own flag, and not isVisible: hiding the whole window also
    // sends Hide to the button, and the label must not count as hidden on its own for that.
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Show || evento->type() == QEvent::Hide)
            tecla_->setHidden(static_cast<QWidget*>(objeto)->isHidden());
        // The event is watched and not taken, so the button still handles it.
        return false;
    }

private:
    // Not owned: the label belongs to the frame it was created in.
    QLabel* tecla_;
};

QLineEdit* Caja(const char* nombre, QWidget* padre) {
    auto* c = new QLineEdit(padre);
    c->setObjectName(QLatin1String(nombre));
    return c;
}

// A line edit paints its background with the Base role. The palette is copied, changed in that one
// role and set again, so the other colours stay.
void PonFondo(QWidget* w, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, color);
    w->setPalette(p);
}

// The role depends on the kind of widget: ButtonText for a push button, Text for a line edit.
void PonColorTexto(QWidget* w, QPalette::ColorRole papel, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(papel, color);
    w->setPalette(p);
}

// Turns the colour numbers of the qso functions into colours. A number other than the yellow one
// gives white.
QColor ColorQb(int indice) {
    return indice == qso::kColorAmarillo ? QColor(255, 255, 0) : QColor(255, 255, 255);
}

// The card boxes by rows: box, caption, where the caption starts, where the
// box starts and its width (pixels, in the frame).
struct CajaFicha {
    // The number of the box in Text2, by which the rest of the code reaches it: 0 is the callsign,
    // 13 the member mark.
    int caja;
    const char* titulo;
    // The row, fila, gives the height: 4 + fila * 24, so row 2 starts at pixel 52.
    int xTitulo, x, ancho, fila;
};
// The numbers 0 to 13 stand here once each, in the order of the screen and not of the numbers. A
// caption ends 2 pixels before its box: "Indicativo" gets 68 - 4 - 2 = 62 pixels.
const CajaFicha kDisenoFicha[] = {
    {0, "Indicativo", 4, 68, 100, 0}, {1, "Operador", 174, 232, 200, 0},  {2, "Locator", 438, 490, 88, 0},
    {6, "Calle", 4, 68, 290, 1},      {5, "Apdo.", 364, 406, 172, 1},     {8, "Provincia", 4, 68, 140, 2},
    {7, "País", 214, 246, 140, 2},    {9, "Teléfono", 392, 450, 128, 2},  {4, "Poblacion", 4, 68, 140, 3},
    {12, "C.P.", 214, 246, 56, 3},    {3, "Municipio", 308, 368, 130, 3}, {11, "DME", 504, 536, 42, 3},
    {10, "Notas", 4, 68, 246, 4},     {13, "Socio de VUD", 4, 82, 30, 5},
};

// The QSO list: cell, header, width in twips.
struct ColumnaLista {
    CeldaLista celda;
    const char* nombre;
    // Null for a column that has no header of its own.
    const char* cabecera;
    int ancho;
};
// The order is that of the screen from left to right, since CreaListaQsos adds up the widths.
// IndicativoPropio has to come after Indicativo, whose position it takes over.
const ColumnaLista kColumnas[] = {
    {CeldaLista::NumeroQso, "NumeroQso", "Nún.QSO", 900},
    {CeldaLista::FechaQso, "FechaQso", "FECHA ", 1140},
    {CeldaLista::HoraQso, "HoraQso", "QTR", 630},
    {CeldaLista::Banda, "Banda", "BANDA", 708},
    {CeldaLista::Modo, "Modo", "MODO", 675},
    {CeldaLista::Indicativo, "Indicativo", "INDICATIVO", 1260},
    {CeldaLista::IndicativoPropio, "IndicativoPropio", nullptr, 1260},
    {CeldaLista::RsEnviado, "RsEnviado", "Rst E", 672},
    {CeldaLista::RsRecibido, "RsRecibido", "Rst R", 672},
    {CeldaLista::FechaEnvioQsl, "FechaEnvioQsl", "F. E. QSL", 972},
    {CeldaLista::EnvioQsl, "EnvioQsl", "VÍA", 372},
    {CeldaLista::FechaReciboQsl, "FechaReciboQsl", "F. R . QSL", 972},
    {CeldaLista::ReciboQsl, "ReciboQsl", "VÍA", 372},
    {CeldaLista::QraLocatorRecibido, "QraLocatorRecibido", " LOC", 816},
    {CeldaLista::Concurso, "Concurso", "CONCURSO", 1596},
};

// Where the first band row of a grid puts bands: column (1 to 14) of band n.
const int kPrimeraFila[14] = {1, 2, 15, 3, 4, 5, 6, 7, 8, 9, 10, 17, 11, 12};
// The second band row, from the centre outwards.
const int kSegundaFila[6] = {14, 13, 16, 18, 19, 20};

}  // namespace

// The order counts: the controls must exist before the filter and the focus handler can look at
// them, and before Carga fills and measures them.
FEstaciones::FEstaciones(ContextoEstaciones contexto, QWidget* parent)
    : QWidget(parent), contexto_(std::move(contexto)) {
    setObjectName(QStringLiteral("FEstaciones"));
    setWindowTitle(kTitulo);
    ui::ActivacionAlMostrar(this);
    CreaControles();
    // The window sees every key before its controls.
    qApp->installEventFilter(this);
    // Whether a marked row shows yellow depends on where the focus is, so a change of focus
    // repaints the marked rows. The set is read as const because PintaFila leaves it unchanged.
    cambioFoco_ = ui::Conecta(qApp, &QApplication::focusChanged, this, [this] {
        for (int fila : std::as_const(filasMarcadas_)) PintaFila(fila);
    });
    Carga();
}

// Undoes the application-wide hooks first, so that neither events nor focus changes reach a window
// that is half taken down. What follows frees the look-up, the rotor port and the recordsets, in
// that order.
FEstaciones::~FEstaciones() {
    qApp->removeEventFilter(this);
    disconnect(cambioFoco_);
    // The look-up goes while the window it reports to is whole.
    delete Consulta;
    // The pointer is cleared so that code running during the rest of the teardown finds no
    // look-up.
    Consulta = nullptr;
    // cerrado_ marks that this release is done; when it is already set, the block is skipped and
    // AlCerrar is not called from here a second time.
    if (!cerrado_) {
        cerrado_ = true;
        // The port goes before the Control row it keeps.
        radio::CierraRotor(panelRotor_);
        // The entry context lets go of the QSO query before the recordset is freed, so that it
        // never points at a deleted one.
        entrada_.ConsultaQsos = nullptr;
        consultaQsos_.reset();
        if (contexto_.QsosAbiertos) *contexto_.QsosAbiertos = false;
        fichasPropias_.reset();
        if (contexto_.AlCerrar) contexto_.AlCerrar();
    }
    // The column arrays come from new in CreaListaQsos and are no children of a widget, so they
    // are deleted here by hand.
    qDeleteAll(celdas_);
}

// Creates the widgets at fixed positions, connects the buttons and hangs the help texts on the
// widgets. The QSO list must be built before the help texts, which are also set on its cells. The
// window starts at 804 by 604 pixels and Carga may widen it later.
void FEstaciones::CreaControles() {
    resize(12060 / 15, 9060 / 15);

    // Command row.
    FrameMenu = new QFrame(this);
    FrameMenu->setObjectName(QStringLiteral("FrameMenu"));
    FrameMenu->setFrameShape(QFrame::StyledPanel);
    FrameMenu->setMouseTracking(true);
    Coloca(FrameMenu, 48, 0, 12012, 1392);
    AltaReg = BotonConAyuda("AltaReg", QStringLiteral("&Altas"), FrameMenu);
    ConsultaReg = BotonConAyuda("ConsultaReg", QStringLiteral("&Consulta "), FrameMenu);
    ModificarReg = BotonConAyuda("ModificarReg", QStringLiteral("&Modifica"), FrameMenu);
    BorrarReg = BotonConAyuda("BorrarReg", QStringLiteral("&Borra"), FrameMenu);
    Qsl = BotonConAyuda("Qsl", QStringLiteral("&Imp. QSL"), FrameMenu);
    RecibirQsl = BotonConAyuda("RecibirQsl", QStringLiteral("&Rec. QSL"), FrameMenu);
    AntReg = BotonConAyuda("AntReg", QStringLiteral("Pre&vio"), FrameMenu);
    SigReg = BotonConAyuda("SigReg", QStringLiteral("&Siguiente"), FrameMenu);
    Ordenar = BotonConAyuda("Ordenar", QStringLiteral("&Ordenar"), FrameMenu);
    Aceptar = BotonConAyuda("Aceptar", QStringLiteral("&Aceptar"), FrameMenu);
    Cancelar = BotonConAyuda("Cancelar", QStringLiteral("&Cancelar"), FrameMenu);
    FinClientes = BotonConAyuda("FinClientes", QStringLiteral("Fin"), FrameMenu);
    // Runs in step with the button list below: the n-th text belongs to the n-th button. F10 and
    // F11 are missing because their buttons, Direccion and Rotor, stand outside this row.
    // FinClientes has no key and gets an empty label.
    const char* const teclas[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F12", "Esc", ""};
    int n = 0;
    for (QPushButton* b : {AltaReg, ConsultaReg, ModificarReg, BorrarReg, Qsl, RecibirQsl, AntReg, SigReg,
                           Ordenar, Aceptar, Cancelar, FinClientes}) {
        // Buttons start 995 twips apart and are 960 wide, which leaves 35 between them. The
        // twelfth starts at 60 + 11 * 995 = 11005 and ends at 11965, inside the frame's 12012.
        Coloca(b, 60 + n * 995, 300, 960, 600);
        QLabel* tecla = Etiqueta(QLatin1String(teclas[n]), FrameMenu, (60 + n * 995) / 15 + 24, 4, 40, 14);
        tecla->setObjectName(QStringLiteral("Tecla") + b->objectName());
        // The button owns the new object, so its pointer need not be kept.
        new TeclaDeBoton(b, tecla);
        ++n;
    }
    // The help line, which eventFilter writes as the mouse moves.
    MsgBoton = new QLabel(FrameMenu);
    MsgBoton->setObjectName(QStringLiteral("MsgBoton"));
    MsgBoton->setMouseTracking(true);
    Coloca(MsgBoton, 60, 990, 9195, 300);
    NumEstaciones = new QLabel(FrameMenu);
    NumEstaciones->setObjectName(QStringLiteral("NumEstaciones"));
    Coloca(NumEstaciones, 9270, 990, 2670, 300);

    // The card.
    FrameEstaciones = new QFrame(this);
    FrameEstaciones->setObjectName(QStringLiteral("FrameEstaciones"));
    FrameEstaciones->setFrameShape(QFrame::StyledPanel);
    FrameEstaciones->setMouseTracking(true);
    Coloca(FrameEstaciones, 36, 1296, 8772, 2568);
    for (const CajaFicha& c : kDisenoFicha) {
        const int y = 4 + c.fila * 24;
        // The box is created under its own number, so the order of the table has no effect on
        // later access through Text2.
        QLineEdit* caja = Text2.create(c.caja, FrameEstaciones);
        caja->setGeometry(c.x, y, c.ancho, 20);
        Etiqueta(QString::fromUtf8(c.titulo), FrameEstaciones, c.xTitulo, y + 2, c.x - c.xTitulo - 2);
        caja->setMouseTracking(true);
    }
    // Box 13 is output: PonMarcaSocio writes its text and colour, and it starts out closed to
    // typing and focus.
    Text2(13)->setReadOnly(true);
    Text2(13)->setFocusPolicy(Qt::NoFocus);
    MarcaNoEnviaQsl = new QCheckBox(QStringLiteral("NO enviar QSL si esta estación activa alguna REFERENCIA"),
                                    FrameEstaciones);
    MarcaNoEnviaQsl->setObjectName(QStringLiteral("NoEnviaQslActivacion"));
    MarcaNoEnviaQsl->setGeometry(118, 4 + 5 * 24, 400, 20);
    Direccion = BotonConAyuda("Direccion", QStringLiteral("E&tiqueta"), FrameEstaciones);
    Direccion->setGeometry(320, 4 + 4 * 24, 66, 21);
    VerMunEst = BotonConAyuda("VerMunEst", QStringLiteral("Municipios"), FrameEstaciones);
    VerMunEst->setGeometry(390, 4 + 4 * 24, 92, 21);
    VerPobEst = BotonConAyuda("VerPobEst", QStringLiteral("Poblaciones"), FrameEstaciones);
    VerPobEst->setGeometry(486, 4 + 4 * 24, 92, 21);
    Etiqueta(QStringLiteral("Datos desde"), FrameEstaciones, 4, 4 + 6 * 24 + 2, 66);
    BaseLocal = BotonConAyuda("BaseLocal", QStringLiteral("Base local"), FrameEstaciones);
    HamCall = BotonConAyuda("HamCall", QStringLiteral("HamCall"), FrameEstaciones);
    CallBook = BotonConAyuda("CallBook", QStringLiteral("CallBook"), FrameEstaciones);
    QrzCom = BotonConAyuda("QrzCom", QStringLiteral("QRZ.com"), FrameEstaciones);
    DatosBrivante = BotonConAyuda("DatosBrivante", QStringLiteral("Datos Brivante"), FrameEstaciones);
    n = 0;
    // The places follow this list and not the order of creation above. The step is 101 pixels for
    // buttons of 97, so the fifth ends at 72 + 404 + 97 = 573 of the frame's 584.
    for (QPushButton* b : {BaseLocal, DatosBrivante, CallBook, HamCall, QrzCom})
        b->setGeometry(72 + 101 * n++, 4 + 6 * 24, 97, 21);

    // Distance and rotor.
    PanelQraLocator = new QFrame(this);
    PanelQraLocator->setObjectName(QStringLiteral("PanelQraLocator"));
    PanelQraLocator->setFrameShape(QFrame::StyledPanel);
    Coloca(PanelQraLocator, 8760, 1320, 3288, 2520);
    EstacionA = Etiqueta(QString(), PanelQraLocator, 6, 4, 200);
    EstacionA->setObjectName(QStringLiteral("CatDisplay(3)"));
    Etiqueta(QStringLiteral("Distancia Km"), PanelQraLocator, 6, 24, 80);
    KmDistancia = Caja("KmDistancia", PanelQraLocator);
    KmDistancia->setGeometry(90, 22, 70, 20);
    Etiqueta(QStringLiteral("Rumbo"), PanelQraLocator, 6, 48, 80);
    Rumbo = Caja("Rumbo", PanelQraLocator);
    Rumbo->setGeometry(90, 46, 110, 20);
    Brujula = new radio::Brujula(PanelQraLocator);
    // Lifts a minimum size the compass may have; Qt would otherwise enlarge the 64 by 64 pixels
    // set next to that minimum.
    Brujula->setMinimumSize(0, 0);
    Brujula->setGeometry(4, 70, 64, 64);
    Etiqueta(QStringLiteral("Puerto rotor"), PanelQraLocator, 76, 68, 100);
    Puerto = new QComboBox(PanelQraLocator);
    Puerto->setObjectName(QStringLiteral("Puerto"));
    Puerto->setGeometry(76, 84, 138, 22);
    // The number in the object name is the one its click passes to CatBotonClick; the two time
    // buttons follow the same scheme with 24 and 25.
    MoverRotor = BotonConAyuda("CatBoton(17)", QStringLiteral("Mover Rotor a"), PanelQraLocator);
    MoverRotor->setGeometry(76, 110, 100, 22);
    MoverRotorA = Caja("MoverRotorA", PanelQraLocator);
    MoverRotorA->setGeometry(178, 111, 36, 20);
    // Room for a bearing of three digits.
    MoverRotorA->setMaxLength(3);
    HoraUtc = BotonConAyuda("CatBoton(24)", QStringLiteral("Hora UTC"), PanelQraLocator);
    HoraUtc->setGeometry(4, 140, 102, 22);
    HoraLocal = BotonConAyuda("CatBoton(25)", QStringLiteral("Hora LOCAL"), PanelQraLocator);
    HoraLocal->setGeometry(110, 140, 104, 22);
    // Distance and bearing are results of the program, so they take neither typing nor focus.
    for (QLineEdit* c : {KmDistancia, Rumbo}) {
        c->setReadOnly(true);
        c->setFocusPolicy(Qt::NoFocus);
    }

    // The country row.
    PanelDxcc = new QFrame(this);
    PanelDxcc->setObjectName(QStringLiteral("PanelDxcc"));
    PanelDxcc->setFrameShape(QFrame::StyledPanel);
    Coloca(PanelDxcc, 1368, 3768, 10692, 888);
    struct CajaPais {
        // The address of the window's own pointer, through which the loop below stores the box it
        // creates.
        QLineEdit** destino;
        const char* nombre;
        const char* cabecera;
        int ancho;
    };
    const CajaPais cajasPais[] = {
        {&Prefijo, "Prefijo", "DXCC", 40},
        {&Pais, "Pais", "", 130},
        {&Area, "Area", "", 90},
        {&Continente, "Continente", "CONT.", 35},
        {&Waz, "Waz", "WAZ", 30},
        {&Itu, "Itu", " ITU", 30},
        {&Latitud, "Latitud", "LAT.", 50},
        {&Longitud, "Longitud", "LONG", 50},
        {&DistanciaPais, "DistanciaPais", "DISTANCIA", 55},
        {&RumboPais, "RumboPais", "RUMBO", 65},
    };
    int x = 4;
    // Lays the boxes side by side with 2 pixels between them: Prefijo starts at 4 and is 40 wide,
    // so Pais starts at 46. After the last box x is 599, and the two buttons are placed from
    // there, so a changed width moves them too.
    for (const CajaPais& c : cajasPais) {
        *c.destino = Caja(c.nombre, PanelDxcc);
        (*c.destino)->setGeometry(x, 22, c.ancho, 20);
        (*c.destino)->setReadOnly(true);
        (*c.destino)->setFocusPolicy(Qt::NoFocus);
        Etiqueta(QString::fromLatin1(c.cabecera), PanelDxcc, x, 4, c.ancho, 16);
        x += c.ancho + 2;
    }
    Mapas = BotonConAyuda("Mapas", QStringLiteral("Ma&pas"), PanelDxcc);
    Mapas->setGeometry(x + 2, 20, 54, 24);
    Rotor = BotonConAyuda("Rotor", QStringLiteral("&ROTOR"), PanelDxcc);
    Rotor->setGeometry(x + 58, 20, 54, 24);

    CreaListaQsos();

    // Statistics: the shared grids, placed as this window lays them out.
    Estadisticas = new qso::PanelEstadistica(this, qso::PanelEstadistica::Textos::Estaciones);
    Coloca(Estadisticas, 0, 6600, 12012, 2472);
    // The panel's own layout would move the boxes back and undo the positions set below. Deleting
    // a layout leaves its widgets alive.
    delete Estadisticas->layout();
    // Hides the panel's own unnamed captions, which this window replaces. It must run before the
    // new captions are made further down, because Etiqueta gives them no name either and they
    // would be hidden too.
    for (QLabel* l : Estadisticas->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (l->objectName().isEmpty()) l->hide();
    // A column is 25.6 pixels wide. The fraction is kept and cut at the final position, so that 14
    // columns do not drift: 14 * 25.6 gives 358, and centro becomes 362.
    const double paso = 384.0 / 15.0;
    const int centro = 4 + int(14 * paso);
    // Places one band in one grid: its header at y and its mode boxes below. The station grid
    // starts at pixel 4, the country grid at centro + 72 = 434. Column 3 of the station grid
    // starts at 4 + int(51.2) = 55.
    auto colocaBanda = [&](int banda, int cuadro, int columna, int y) {
        const int x0 = cuadro == qso::kCuadroEstacion ? 4 : centro + 72;
        const int xc = x0 + int((columna - 1) * paso);
        // Finds the header by its object name. Bands 1 to 9 have their own name, 10 to 14 become
        // LabelUser1 to LabelUser5, and bands from 15 up are further elements of LabelUser5.
        const QString cabecera = banda <= 9    ? QStringLiteral("LabelBanda%1").arg(banda)
                                 : banda <= 14 ? QStringLiteral("LabelUser%1").arg(banda - 9)
                                               : QStringLiteral("LabelUser5");
        // The index within that name. Up to band 14 it is the number of the grid. Above that it
        // counts on from 2, with 6 more for the country grid: band 15 gives 2 or 8, band 20 gives
        // 7 or 13.
        const int elemento = banda <= 14 ? cuadro : banda - 13 + (cuadro == qso::kCuadroPais ? 6 : 0);
        // A header that the panel does not have is passed over and its place stays empty.
        if (auto* c = Estadisticas->findChild<QLabel*>(QStringLiteral("%1(%2)").arg(cabecera).arg(elemento))) {
            c->setGeometry(xc, y, 26, 16);
            c->setAlignment(Qt::AlignCenter);
        }
        // Counts the boxes found, so a missing one leaves no gap. With the header at 18 the three
        // boxes stand at 34, 50 and 66 and end at 82, where the second band row begins.
        int fila = 1;
        for (paises::ClaseModo clase :
             {paises::ClaseModo::Fonia, paises::ClaseModo::Cw, paises::ClaseModo::Datos})
            if (QLabel* l = Estadisticas->Casilla(banda, clase, cuadro))
                l->setGeometry(xc, y + 16 * fila++, 26, 16);
    };
    for (int cuadro : {qso::kCuadroEstacion, qso::kCuadroPais}) {
        for (int c = 0; c < 14; ++c) colocaBanda(kPrimeraFila[c], cuadro, c + 1, 18);
        for (int i = 0; i < 6; ++i) {
            // The second row starts next to the middle captions in both grids: from column 14 down
            // to 9 for the station, from 1 up to 6 for the country. Band 14, first in
            // kSegundaFila, thus stands at the inner edge on both sides.
            const int columna = cuadro == qso::kCuadroEstacion ? 14 - i : 1 + i;
            colocaBanda(kSegundaFila[i], cuadro, columna, 82);
        }
    }
    Estadisticas->TituloEstadistica->setGeometry(4, 0, 350, 16);
    Estadisticas->TituloPais->setGeometry(centro + 72, 0, 350, 16);
    // The row captions stand once, in the 72 pixels between the grids, and serve both. The two
    // values of y are those of the two band rows above.
    for (int y : {18, 82}) {
        int fila = 0;
        for (const char* t : {"Estadísticas", "Fonía", "CW", "DATOS"})
            Etiqueta(QString::fromUtf8(t), Estadisticas, centro + 2, y + 16 * fila++, 68)
                ->setAlignment(Qt::AlignCenter);
    }

    // The sort panel, over the distance panel while it is shown.
    PanelOrdenar = new QGroupBox(QStringLiteral("ORDENAR ESTACIONES"), this);
    PanelOrdenar->setObjectName(QStringLiteral("PanelOrdenar"));
    // The panel lies over other controls, which would show through if it did not paint its own
    // background.
    PanelOrdenar->setAutoFillBackground(true);
    Coloca(PanelOrdenar, 9072, 984, 3252, 4728);
    Label69 =
        new QLabel(QStringLiteral("Seleccione el concepto por el que serán ordenados las Estaciones.  Por "
                                  "defecto se ordenarán por INDICATIVO"),
                   PanelOrdenar);
    Label69->setObjectName(QStringLiteral("Label69"));
    Label69->setWordWrap(true);
    Label69->setGeometry(8, 24, 190, 90);
    ComboOrdenar = new QComboBox(PanelOrdenar);
    ComboOrdenar->setObjectName(QStringLiteral("ComboOrdenar"));
    ComboOrdenar->setGeometry(8, 130, 190, 24);
    Continuar = BotonConAyuda("Continuar", QStringLiteral("&Aceptar"), PanelOrdenar);
    Continuar->setGeometry(8, 170, 190, 28);
    // Hidden until OrdenarClick shows it; ContinuarClick hides it again.
    PanelOrdenar->hide();

    // Takes Tab out of Qt's own focus order, so that Tab does not move the focus by itself. The
    // key reaches the handlers of the zone as code 9 instead. Focus by click stays as it was.
    for (QWidget* w : findChildren<QWidget*>())
        w->setFocusPolicy(Qt::FocusPolicy(w->focusPolicy() & ~Qt::TabFocus));

    ui::Conecta(AltaReg, &QPushButton::clicked, this, [this] { AltaRegClick(); });
    ui::Conecta(ConsultaReg, &QPushButton::clicked, this, [this] { ConsultaRegClick(); });
    ui::Conecta(ModificarReg, &QPushButton::clicked, this, [this] { ModificarRegClick(); });
    ui::Conecta(BorrarReg, &QPushButton::clicked, this, [this] { BorrarRegClick(); });
    ui::Conecta(Qsl, &QPushButton::clicked, this, [this] { QslClick(); });
    ui::Conecta(RecibirQsl, &QPushButton::clicked, this, [this] { RecibirQslClick(); });
    ui::Conecta(AntReg, &QPushButton::clicked, this, [this] { MueveFicha(false); });
    ui::Conecta(SigReg, &QPushButton::clicked, this, [this] { MueveFicha(true); });
    ui::Conecta(Ordenar, &QPushButton::clicked, this, [this] { OrdenarClick(); });
    ui::Conecta(Continuar, &QPushButton::clicked, this, [this] { ContinuarClick(); });
    ui::Conecta(Aceptar, &QPushButton::clicked, this, [this] { AceptarClick(); });
    ui::Conecta(Cancelar, &QPushButton::clicked, this, [this] { CancelarClick(); });
    ui::Conecta(FinClientes, &QPushButton::clicked, this, [this] { FinClientesClick(); });
    ui::Conecta(Direccion, &QPushButton::clicked, this, [this] { DireccionClick(); });
    ui::Conecta(Mapas, &QPushButton::clicked, this, [this] { MapasClick(); });
    ui::Conecta(Rotor, &QPushButton::clicked, this, [this] { RotorClick(); });
    ui::Conecta(BaseLocal, &QPushButton::clicked, this, [this] { BaseLocalClick(); });
    // The four outside sources share one handler and are told apart by the value passed; BaseLocal
    // has a handler of its own.
    ui::Conecta(HamCall, &QPushButton::clicked, this, [this] { FuenteCallbookClick(FuenteDatos::HamCall); });
    ui::Conecta(CallBook, &QPushButton::clicked, this, [this] { FuenteCallbookClick(FuenteDatos::CallBook); });
    ui::Conecta(QrzCom, &QPushButton::clicked, this, [this] { FuenteCallbookClick(FuenteDatos::QrzCom); });
    ui::Conecta(DatosBrivante, &QPushButton::clicked, this,
            [this] { FuenteCallbookClick(FuenteDatos::DatosBrivante); });
    ui::Conecta(MoverRotor, &QPushButton::clicked, this, [this] { CatBotonClick(17); });
    ui::Conecta(HoraUtc, &QPushButton::clicked, this, [this] { CatBotonClick(24); });
    ui::Conecta(HoraLocal, &QPushButton::clicked, this, [this] { CatBotonClick(25); });
    CreaControlesRotor();
    PreparaConsultaInternet();
    ui::Conecta(VerMunEst, &QPushButton::clicked, this, [this] { EligeLocalidadClick(true); });
    ui::Conecta(VerPobEst, &QPushButton::clicked, this, [this] { EligeLocalidadClick(false); });

    // The help line.
    const std::pair<QWidget*, const char*> ayudas[] = {
        {AltaReg, "Para dar de ALTA datos de una nueva Estación"},
        {ConsultaReg, "Para realizar CONSULTAS en la base de datos de ESTACIONES"},
        {ModificarReg, "Para realizar MODIFICACIONES de los datos de la Estación actual"},
        {BorrarReg, "Para BORRAR la actual Estación de la base de datos. No borra los QSO's"},
        {Qsl, "Para IMPRIMIR la QSL del QSO seleccionado"},
        {RecibirQsl, "Pulsar cuando se recibe QSL del QSO seleccionado"},
        {AntReg, "Para ver los datos de la anterior Estación de la lista"},
        {SigReg, "Para obtener los datos de la SIGUIENTE Estación"},
        {Ordenar, " Pulsar para ordenar las ESTACIONES por otros conceptos"},
        {Direccion, "Para IMPRIMIR los datos de la Estación en ETIQUETA autoadhesiva"},
        {Mapas, "Pulsar para acceder al sistema de MAPAS"},
        {(*Celdas(CeldaLista::EnvioQsl))(0), "Contiene una 'S' si el corresponsal ha solicitado QSL"},
    };
    // The text travels with the widget as a dynamic property, which eventFilter reads when the
    // pointer is over it. A new control gets its help by a line in the table and needs no handler.
    for (const auto& [w, texto] : ayudas) w->setProperty("ayuda", QString::fromUtf8(texto));
    // The table holds the cell of row 0; the remaining rows of that column copy its text.
    for (int r = 1; r < kFilas; ++r)
        (*Celdas(CeldaLista::EnvioQsl))(r)->setProperty(
            "ayuda", (*Celdas(CeldaLista::EnvioQsl))(0)->property("ayuda"));
    // These have no text of their own: over them the line shows ayudaVentana_, which also replaces
    // the help of a button the pointer has just left.
    for (QWidget* w :
         {static_cast<QWidget*>(Aceptar), static_cast<QWidget*>(Cancelar), static_cast<QWidget*>(FinClientes),
          static_cast<QWidget*>(MsgBoton), static_cast<QWidget*>(FrameEstaciones),
          static_cast<QWidget*>(FrameLista), static_cast<QWidget*>(Estadisticas)})
        w->setProperty("ayudaVentana", true);
    // Covers the widgets that were not made by BotonConAyuda, such as the list cells; without
    // tracking they would send no moves on hovering.
    for (QWidget* w : findChildren<QWidget*>())
        if (w->property("ayuda").isValid() || w->property("ayudaVentana").isValid())
            w->setMouseTracking(true);
}

void FEstaciones::CreaListaQsos() {
    FrameLista = new QFrame(this);
    FrameLista->setObjectName(QStringLiteral("FrameLista"));
    FrameLista->setFrameShape(QFrame::StyledPanel);
    FrameLista->setMouseTracking(true);
    Coloca(FrameLista, 36, 4608, 12012, 2016);
    // x runs in twips and is divided by 15 at each use, so the cut fractions do not add up over
    // the columns.
    int x = 60;
    int xIndicativo = 60;
    for (const ColumnaLista& c : kColumnas) {
        // Made with new and kept in celdas_, which the destructor empties; the line edits
        // themselves belong to the frame.
        auto* columna = new ui::ControlArray<QLineEdit>(QString::fromLatin1(c.nombre));
        celdas_.insert(c.celda, columna);
        // The own callsign stands under the callsign column.
        const int xc = c.celda == CeldaLista::IndicativoPropio ? xIndicativo : x;
        // Noted for IndicativoPropio, which the table lists next. The widths before it add up to
        // 4113 twips, so both columns start at pixel 274.
        if (c.celda == CeldaLista::Indicativo) xIndicativo = x;
        if (c.cabecera) Etiqueta(QString::fromUtf8(c.cabecera), FrameLista, xc / 15, 4, c.ancho / 15, 14);
        // Row 0 is laid out here; the other rows follow it (CreaFilasListaQsos).
        for (int r = 0; r < kFilas; ++r) {
            QLineEdit* e = columna->create(r, FrameLista);
            // A row is 22 pixels high: row 0 starts at 20, row 1 at 42.
            e->setGeometry(xc / 15, 20 + r * (330 / 15), c.ancho / 15, 330 / 15);
            e->setReadOnly(true);
            // One focusable column is enough to select a row, and it is the one EnfocaCelda uses.
            e->setFocusPolicy(c.celda == CeldaLista::NumeroQso ? Qt::ClickFocus : Qt::NoFocus);
            // The own callsign is shown in row 0 and hidden in the other rows.
            e->setVisible(c.celda != CeldaLista::IndicativoPropio || r == 0);
            // It shares its place with the callsign cell and is sent behind it, so that it does
            // not cover that cell.
            if (c.celda == CeldaLista::IndicativoPropio) e->lower();
        }
        // The own callsign takes no width, so the next column starts right after the callsign.
        if (c.celda != CeldaLista::IndicativoPropio) x += c.ancho;
    }
}

// --- load, activation, closing ---

void FEstaciones::Carga() {
    ui::CursorEspera espera;
    // The band captions of the logbook first: the captions decide the widths.
    PreparaPanelEstadistica();
    // Comes after the band captions are set, because it measures them.
    EnsanchaParaLosRotulos();
    ui::PreparaFormulario(this);
    // From here on the shared qso functions find what they need in entrada_. It is filled before
    // the first of them is called below.
    qso::ContextoEntrada& c = entrada_;
    c.Paises = contexto_.Paises;
    c.Estaciones = contexto_.TablaEstaciones;
    c.Libro = contexto_.Libro;
    c.DefinicionLibro = contexto_.DefinicionLibro;
    c.DefinicionEstaciones = contexto_.DefinicionEstaciones;
    c.LongitudPropia = contexto_.LongitudPropia;
    c.LatitudPropia = contexto_.LatitudPropia;
    c.LongitudEstacionBase = contexto_.LongitudEstacionBase;
    c.LatitudEstacionBase = contexto_.LatitudEstacionBase;
    c.NombreLibroPrincipal = contexto_.NombreLibroPrincipal;
    c.FormularioActivo = QStringLiteral("FEstaciones");
    // The digital link learns the active window under the same name as the entry context.
    radio::EnlaceDigital().FormularioActivo = c.FormularioActivo;
    c.HamCall = contexto_.HamCall;
    c.CallBook = contexto_.CallBook;
    // Copied when the caller supplies it; otherwise the entry context keeps what it already has.
    if (contexto_.EsSocioAsociacion) c.EsSocioAsociacion = contexto_.EsSocioAsociacion;
    qso::AjustaLongitudCamposEstacion(0, *this);
    AjustaLongitudCamposLista();
    qso::EntradaQso().FilasListaQsos = kFilas;
    zonaFicha_.clear();
    // Must be set before PonBotonesHora, which brings the two time buttons in line with it.
    enHoraLocal_ = contexto_.EnHoraLocal;
    PonBotonesHora();
    // The rotor calls below work on this panel, so it gets its control table first.
    panelRotor_.TablaControl = contexto_.TablaControl;
    radio::IniciaLineasRotor(panelRotor_);
    radio::CargaPuertosRotor(panelRotor_);
}

void FEstaciones::EnsanchaParaLosRotulos() {
    // The design's widths hold its captions in a smaller letter than the one
    // in use: the window grows sideways until every caption is whole, as far
    // as the screen lets it.
    ui::EnsanchaParaLosRotulos(this);
}

// The try block spans the whole function: an exception must not pass through Qt's event loop, so
// it is reported to the operator here.
void FEstaciones::changeEvent(QEvent* evento) try {
    QWidget::changeEvent(evento);
    // Qt sends this event on losing the activation too, hence the second test.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow()) Activacion();
} catch (...) {
    ui::InformaDelError();
}

void FEstaciones::Activacion() {
    ui::CursorEspera espera;
    // With a flag in the context, the first-time work is done once for as long as the caller keeps
    // that flag; without one, it is done once per window.
    bool* primera =
        contexto_.PrimeraActivacionEstaciones ? contexto_.PrimeraActivacionEstaciones : &primeraActivacion_;
    // The flag is cleared before the work, so that another activation arriving meanwhile does not
    // start it again.
    if (*primera) {
        *primera = false;
        PrimeraActivacion();
    }
    EnfocaSegunZona();
}

// Puts the window in its empty state. The counters go to zero before HabilitaBotonesEstaciones
// reads them, so of the commands in the row only Altas, Consulta and Fin are left usable.
void FEstaciones::PrimeraActivacion() {
    HabilitaFuentesCallbook(*this, false);
    numeroFichas_ = 0;
    filaActual_ = 0;
    ordenQsoActual_ = 0;
    numeroQsos_ = 0;
    // The pair belongs together: HabilitaBotonesEstaciones never turns a card command off, so
    // everything is turned off first.
    DeshabilitaBotonesEstaciones();
    HabilitaBotonesEstaciones();
    // Follows the enabling, since a disabled button cannot take the focus.
    AltaReg->setFocus(Qt::OtherFocusReason);
    CargaComboOrdenar();
    qso::ActivaArrastreCajasEstacion(qso::kArrastreAutomatico, *this);
}

// Puts the focus back where the operator was working, by zone and then by state. In the card,
// adding and querying start at the callsign, box 0, and modifying at box 1. Other combinations,
// such as a delete in the card zone, leave the focus alone.
void FEstaciones::EnfocaSegunZona() {
    const QString& estado = qso::Qso().EstadoEntrada;
    if (zonaFicha_ == kZonaEstaciones) {
        if (estado == kAlta || estado == kConsulta)
            EnfocaEstacion(0);
        else if (estado == kModificar)
            EnfocaEstacion(1);
    } else if (zonaFicha_ == kZonaContactos) {
        if (estado == kConsulta)
            EnfocaCelda(filaActual_);
        else if (estado == kBorrar)
            Cancelar->setFocus(Qt::OtherFocusReason);
    } else {
        // No zone yet: the current row of the QSO list.
        EnfocaCelda(filaActual_);
    }
}

// The choices are the field names of the stations table in use. ContinuarClick checks the chosen
// one against the same definition before it enters the statement.
void FEstaciones::CargaComboOrdenar() {
    ComboOrdenar->clear();
    for (const db::FieldDef& campo : entrada_.DefinicionEstacionesEnUso().fields)
        ComboOrdenar->addItem(campo.name);
}

void FEstaciones::FinClientesClick() {
    close();
}

// --- button sets, count, help ---

void FEstaciones::HabilitaBotonesEstaciones() {
    // Turns on what the counters allow and leaves the rest as it is, so
    // DeshabilitaBotonesEstaciones normally runs first.
    AltaReg->setEnabled(true);
    ConsultaReg->setEnabled(true);
    FinClientes->setVisible(true);
    // After that call, one station without QSOs gives the five card commands but no QSL buttons
    // and no Previo or Siguiente; these need a QSO and a second station.
    if (numeroFichas_ != 0) {
        for (QPushButton* b : {ModificarReg, Direccion, BorrarReg, Ordenar, Mapas}) b->setEnabled(true);
        if (numeroQsos_ != 0) {
            Qsl->setEnabled(true);
            RecibirQsl->setEnabled(true);
        }
        if (numeroFichas_ > 1) {
            SigReg->setEnabled(true);
            AntReg->setEnabled(true);
        }
    }
    // With no operation open there is nothing to accept or cancel. Hiding Cancelar also hides its
    // key label through TeclaDeBoton.
    Aceptar->setEnabled(false);
    Cancelar->setEnabled(false);
    Cancelar->setVisible(false);
}

// Aceptar and Cancelar are not touched. Fin disappears too, so a caller that finishes or fails has
// to call HabilitaBotonesEstaciones to bring it back, as MueveFicha does.
void FEstaciones::DeshabilitaBotonesEstaciones() {
    for (QPushButton* b : {AltaReg, ConsultaReg, ModificarReg, Direccion, BorrarReg, Qsl, RecibirQsl, SigReg,
                           AntReg, Ordenar, Mapas})
        b->setEnabled(false);
    FinClientes->setVisible(false);
}

void FEstaciones::MuestraNumeroEstaciones() {
    // Str(): a blank before a number that is not negative.
    const QString numero = numeroFichas_ < 0 ? QString::number(numeroFichas_)
                                             : QLatin1Char(' ') + QString::number(numeroFichas_);
    // The text ends in a blank of its own, so 25 stations read as "Nº Estaciones", two blanks and
    // 25.
    NumEstaciones->setText(QStringLiteral("Nº Estaciones ") + numero);
}

// que completes the sentence "No se ha podido ...", so callers pass an infinitive such as "leer la
// ficha". Both parts go into one arg call, so a percent sign in the database message is not taken
// for a place mark.
void FEstaciones::ReportaErrorBase(const QString& que, const QString& mensaje) {
    ui::msgBox(QStringLiteral("No se ha podido %1: %2").arg(que, mensaje), ui::Buttons::Ok,
               ui::Icon::Critical, QStringLiteral("ERROR"), this);
}

// --- keyboard ---

namespace {

// The window's KeyDown code of a key: the virtual key codes the handlers read.
qint16 CodigoVirtual(const QKeyEvent* tecla) {
    switch (tecla->key()) {
        // Tab and Shift+Tab give the same code, so the handlers cannot tell the direction from it.
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_PageUp:
            return qso::kTeclaRePag;
        case Qt::Key_PageDown:
            return qso::kTeclaAvPag;
        case Qt::Key_End:
            return qso::kTeclaFin;
        case Qt::Key_Home:
            return qso::kTeclaInicio;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        case Qt::Key_Delete:
            return 46;
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Space:
            return 32;
        default:
            break;
    }
    const int k = tecla->key();
    // For digits and capital letters Qt's key value is the virtual key code already: A is 65 in
    // both.
    if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z)) return qint16(k);
    // The rest keep their low byte, or 1 if that is zero: Esc, 0x01000000 in Qt, becomes 1. Zero
    // must stay free because TeclaVentana reads it as "key used up".
    return qint16(k & 0xFF ? (k & 0xFF) : 1);
}

// A modifier pressed by itself. TeclaVentana lets it pass, so that holding Shift or Ctrl does not
// act as a key in the zone.
bool EsSoloModificador(int k) {
    return k == Qt::Key_Shift || k == Qt::Key_Control || k == Qt::Key_Alt || k == Qt::Key_Meta ||
           k == Qt::Key_AltGr;
}

}  // namespace

// True when the key ends here.
bool FEstaciones::TeclaVentana(QKeyEvent* tecla) {
    // Keeps the four real modifiers and drops Qt's keypad mark, so a keypad key counts as
    // unmodified.
    const Qt::KeyboardModifiers mods =
        tecla->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const int k = tecla->key();
    if (EsSoloModificador(k)) return false;
    // Command keys count without modifiers, so Alt+F4 is not taken as F4, Borra.
    if (mods == Qt::NoModifier) {
        QPushButton* boton = nullptr;
        switch (k) {
            case Qt::Key_F1:
                boton = AltaReg;
                break;
            case Qt::Key_F2:
                boton = ConsultaReg;
                break;
            case Qt::Key_F3:
                boton = ModificarReg;
                break;
            case Qt::Key_F4:
                boton = BorrarReg;
                break;
            case Qt::Key_F5:
                boton = Qsl;
                break;
            case Qt::Key_F6:
                boton = RecibirQsl;
                break;
            case Qt::Key_F7:
                boton = AntReg;
                break;
            case Qt::Key_F8:
                boton = SigReg;
                break;
            case Qt::Key_F9:
                boton = Ordenar;
                break;
            case Qt::Key_F10:
                boton = Direccion;
                break;
            case Qt::Key_F11:
                boton = Rotor;
                break;
            case Qt::Key_F12:
                // F12 accepts whatever is open: normally Aceptar, but Continuar when the sort
                // panel is shown and Aceptar is disabled.
                boton = !Aceptar->isEnabled() && PanelOrdenar->isVisible() ? Continuar : Aceptar;
                break;
            case Qt::Key_Escape:
                boton = Cancelar;
                break;
            default:
                break;
        }
        // A disabled button's key, Esc among them, goes on to the zone's handler.
        if (boton && boton->isEnabled()) {
            // The focus moves first, so a card box that had it is left through SaleDeCaja before
            // the command runs.
            boton->setFocus(Qt::ShortcutFocusReason);
            boton->click();
            return true;
        }
    }
    // Off while no card or operation calls for zone keys, as after cancelling a query; the key
    // then goes to the control as usual.
    if (!teclasActivas_) return false;
    // The zone handler can change the code: it sets 0 when it has used the key, and the key then
    // stops here.
    qint16 codigo = CodigoVirtual(tecla);
    if (zonaFicha_ == kZonaEstaciones)
        MueveCajaEstacion(codigo);
    else if (zonaFicha_ == kZonaContactos)
        NavegaQsosEstacion(codigo);
    return codigo == 0;
}

// The application's filter: every event of every object passes here, so the
// window sees its keys before its controls and the focus of its card boxes.
bool FEstaciones::eventFilter(QObject* objeto, QEvent* evento) try {
    // The whole application's events come through, so the kinds of no interest are turned away
    // before any further work.
    const QEvent::Type tipo = evento->type();
    if (tipo != QEvent::KeyPress && tipo != QEvent::FocusIn && tipo != QEvent::FocusOut &&
        tipo != QEvent::MouseMove)
        return false;
    auto* w = qobject_cast<QWidget*>(objeto);
    // Leaves other windows alone. A dialog opened from here is a window of its own, and
    // isAncestorOf does not count it as part of this one.
    if (!w || (w != this && !isAncestorOf(w))) return false;
    const int caja = Text2.indexOf(objeto);
    if (tipo == QEvent::KeyPress) {
        // The key is handled at the control that has the focus, or at the window itself when none
        // has it. It is left alone while the window is inactive or a modal dialog is open.
        QWidget* foco = QApplication::focusWidget();
        // A key reaches the parents of the focused control too: it is taken once.
        if ((foco ? w != foco : w != this) || !isActiveWindow() || QApplication::activeModalWidget())
            return false;
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // Window commands and zone navigation go first; what they leave may go to the box. The
        // focus is asked for again because it may have moved meanwhile.
        if (TeclaVentana(tecla)) return true;
        if (caja >= 0 && Text2(caja) == QApplication::focusWidget()) return TeclaCaja(caja, tecla);
        return false;
    }
    if (caja >= 0 && tipo == QEvent::FocusIn) {
        // conFoco_ is the box being edited. Coming back to it from another window or a menu brings
        // FocusIn for the same number, and it must not be entered twice.
        if (caja != conFoco_) {
            // If the old box was never left, because its FocusOut was ignored, it is left now,
            // before the new one is entered.
            if (conFoco_ >= 0) SaleDeCaja(conFoco_);
            EntraEnCaja(caja);
        }
    } else if (caja >= 0 && tipo == QEvent::FocusOut) {
        // Switching windows or opening a popup is not leaving the box: the entry goes on when the
        // focus returns.
        const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
        if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason && caja == conFoco_)
            SaleDeCaja(caja);
    } else if (tipo == QEvent::MouseMove) {
        // A button ignores the move, which then reaches its frame: only the
        // control under the pointer writes the line.
        const QPoint donde = static_cast<QMouseEvent*>(evento)->globalPosition().toPoint();
        if (QApplication::widgetAt(donde) != w) return false;
        if (w->property("ayuda").isValid())
            MsgBoton->setText(w->property("ayuda").toString());
        else if (w->property("ayudaVentana").isValid())
            MsgBoton->setText(ayudaVentana_);
    }
    return false;
} catch (...) {
    // After an error the event counts as used and does not reach its control.
    ui::InformaDelError();
    return true;
}

// --- OK and Cancel ---

void FEstaciones::AceptarClick() {
    ui::CursorEspera espera;
    // Aceptar acts by the state in hand; with an empty or other state nothing happens.
    const QString estado = qso::Qso().EstadoEntrada;
    if (estado == kBorrar) {
        BorraEstacion();
    } else if (estado == kAlta) {
        GrabaNuevaEstacion();
    } else if (estado == kConsulta) {
        ConsultaEstaciones();
        // Back to the field lengths that Carga set, as when a query is cancelled.
        qso::AjustaLongitudCamposEstacion(0, *this);
    } else if (estado == kModificar) {
        GrabaModificacionEstacion();
    }
}

void FEstaciones::TitulosPlanos() {
    Estadisticas->PonTituloEstadistica(qso::TituloEstadisticaEstacion());
    Estadisticas->PonTituloPais(qso::TituloEstadisticaPais());
}

void FEstaciones::CancelarClick() {
    // Done for any state, so the statistics titles lose the station and country they named.
    TitulosPlanos();
    qso::EstadoQso& q = qso::Qso();
    const QString estado = q.EstadoEntrada;
    if (estado == kAlta) {
        // The state is emptied before the window is cleaned, so that code which asks for it during
        // the clean-up finds no operation open.
        q.EstadoEntrada.clear();
        HabilitaFuentesCallbook(*this, false);
        qso::LimpiaCajasEstacion(*this);
        paises::LimpiaDatosPais(*this);
        qso::LimpiaCuadroBandas(*Estadisticas);
        qso::ActivaArrastreCajasEstacion(qso::kArrastreAutomatico, *this);
        // Before the focus goes to Altas, which may still be disabled.
        HabilitaBotonesEstaciones();
        AltaReg->setFocus(Qt::OtherFocusReason);
        teclasActivas_ = false;
    } else if (estado == kConsulta) {
        HabilitaFuentesCallbook(*this, false);
        q.EstadoEntrada.clear();
        qso::LimpiaCajasEstacion(*this);
        paises::LimpiaDatosPais(*this);
        qso::ActivaArrastreCajasEstacion(qso::kArrastreAutomatico, *this);
        qso::AjustaLongitudCamposEstacion(0, *this);
        HabilitaBotonesEstaciones();
        teclasActivas_ = false;
        AltaReg->setFocus(Qt::OtherFocusReason);
    } else if (estado == kModificar) {
        // Leaving a modification keeps the station: the boxes are locked, the card is shown again
        // and the keys go back to the QSO list at the same row.
        q.EstadoEntrada.clear();
        qso::ActivaArrastreCajasEstacion(qso::kArrastreAutomatico, *this);
        HabilitaBotonesEstaciones();
        MuestraFichaEstacion();
        MuestraNumeroEstaciones();
        ColoreaFilaQsoEstacion(true, filaActual_);
        zonaFicha_ = kZonaContactos;
        EnfocaCelda(filaActual_);
        teclasActivas_ = true;
    } else if (estado == QLatin1String("QrzCom1") || estado == QLatin1String("QrzCom2")) {
        // The connection goes too: a reply that comes later finds no look-up.
        if (Consulta && Consulta->EnCurso())
            Consulta->Cancela();
        else
            FinConsultaInternet();
    } else if (estado == kBorrar) {
        // Cancelling a delete leaves card and list as they are and gives back buttons, count, row
        // mark and focus.
        q.EstadoEntrada.clear();
        HabilitaFuentesCallbook(*this, true);
        HabilitaBotonesEstaciones();
        MuestraNumeroEstaciones();
        ColoreaFilaQsoEstacion(true, filaActual_);
        EnfocaCelda(filaActual_);
        teclasActivas_ = true;
    }
}

// --- browsing and sorting ---

db::Recordset* FEstaciones::FichasEstaciones() const {
    // The caller's slot has precedence over the window's own. The result may be null before the
    // first query, which MueveFicha tests.
    return contexto_.FichasEstaciones ? contexto_.FichasEstaciones->get() : fichasPropias_.get();
}

// Opens the found set anew; true when it holds stations.
bool FEstaciones::AbreFichas(const QString& orden, const QVariantList& valores, const QString& sentencia) {
    // Opened into a local first: if this throws, the earlier set stays in place. orden is appended
    // as it is and so must begin with a blank; the values go as parameters.
    auto nueva = contexto_.Estaciones->openRecordset(sentencia + orden, db::RecordsetType::Dynaset, valores);
    std::unique_ptr<db::Recordset>& ranura =
        contexto_.FichasEstaciones ? *contexto_.FichasEstaciones : fichasPropias_;
    // Frees the set that was there before.
    ranura = std::move(nueva);
    (contexto_.FichasAbiertas ? *contexto_.FichasAbiertas : fichasPropiasAbiertas_) = true;
    // Zero before the test for an empty set, so the count is right on that way out as well.
    numeroFichas_ = 0;
    db::Recordset& f = *ranura;
    if (f.eof()) return false;
    // The count is asked for at the last record, in the manner of a DAO dynaset, which counts the
    // records reached so far. Then it returns to the first.
    f.moveLast();
    numeroFichas_ = f.recordCount();
    f.moveFirst();
    // Leaves the current record in edit mode, as MueveFicha does after a move.
    f.edit();
    return true;
}

void FEstaciones::MuestraEstacionActual() {
    // Redraws the window from the current record of the found set, which must exist. The mark
    // comes off the old row first, while filaActual_ still points to it.
    ColoreaFilaQsoEstacion(false, filaActual_);
    qso::LimpiaListaQsos(*this);
    paises::LimpiaDatosPais(*this);
    qso::LimpiaCajasEstacion(*this);
    fuente_ = FuenteDatos::BaseLocal;
    // Fills the callsign box, which the country search and the statistics below read, so it has to
    // come before them.
    MuestraFichaEstacion();
    paises::EstadoPaises& p = entrada_.PaisesEnUso();
    p.BuscaPaisIndicativo(TextoEstacion(0));
    paises::MuestraDatosPais(*this, p, entrada_.LongitudPropiaEnUso(), entrada_.LatitudPropiaEnUso());
    MuestraEstadistica(TextoEstacion(0));
    CargaQsosEstacion();
    QString locator;
    ObtieneLocatorEstaciones(locator);
    MuestraDistanciaRumbo(locator, QString());
}

void FEstaciones::MueveFicha(bool siguiente) {
    ui::CursorEspera espera;
    // Turned off during the move, since the message boxes below keep handling events; turned on
    // again at the end on the error path too.
    DeshabilitaBotonesEstaciones();
    db::Recordset* f = FichasEstaciones();
    try {
        // Without a found set nothing moves and the buttons are merely restored.
        if (f) {
            if (siguiente)
                f->moveNext();
            else
                f->movePrevious();
            // Going past an end does not redraw the card, as it already shows that record. At the
            // first of 5, Previo lands before the set, the message appears and moveFirst returns
            // to the first.
            if (f->bof()) {
                ui::beep();
                ui::msgBox(QStringLiteral("Ha llegado al principio de la lista"), ui::Buttons::Ok,
                           ui::Icon::Information, QStringLiteral("VER FICHA ANTERIOR"), this);
                f->moveFirst();
            } else if (f->eof()) {
                ui::beep();
                ui::msgBox(QStringLiteral("Ha llegado al final de la lista"), ui::Buttons::Ok,
                           ui::Icon::Information, QStringLiteral("VER SIGUIENTE FICHA"), this);
                f->moveLast();
            } else {
                MuestraEstacionActual();
            }
            // Puts the record it has landed on into edit mode, also after a return from either
            // end.
            f->edit();
        }
    } catch (const db::DbError& e) {
        ReportaErrorBase(QStringLiteral("leer la ficha"), e.message());
    }
    HabilitaBotonesEstaciones();
    EnfocaCelda(0);
}

void FEstaciones::OrdenarClick() {
    DeshabilitaBotonesEstaciones();
    Mapas->setEnabled(false);
    ColoreaFilaQsoEstacion(false, filaActual_);
    // Starts from the first field of the definition whatever was chosen last time.
    ComboOrdenar->setCurrentIndex(0);
    PanelOrdenar->show();
    // The panel shares its place with the distance panel, so it has to be brought to the front.
    PanelOrdenar->raise();
    Continuar->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
}

void FEstaciones::VaciaVentana() {
    // Same rule as in MuestraEstacionActual: the row loses its mark before filaActual_ goes back
    // to 0.
    ColoreaFilaQsoEstacion(false, filaActual_);
    qso::LimpiaListaQsos(*this);
    paises::LimpiaDatosPais(*this);
    qso::LimpiaCajasEstacion(*this);
    Text2(13)->clear();
    qso::LimpiaCuadroBandas(*Estadisticas);
    TitulosPlanos();
    KmDistancia->clear();
    Rumbo->clear();
    EstacionA->clear();
    // The pointer in the entry context goes before the recordset it stands for.
    entrada_.ConsultaQsos = nullptr;
    consultaQsos_.reset();
    numeroQsos_ = 0;
    filaActual_ = 0;
    ordenQsoActual_ = 0;
    ayudaVentana_.clear();
    teclasActivas_ = false;
}

void FEstaciones::ContinuarClick() {
    Mapas->setEnabled(true);
    const QString campo = ComboOrdenar->currentText();
    // Only a name of the table's own fields ever enters the statement.
    const bool valido = entrada_.DefinicionEstacionesEnUso().fieldIndex(campo) >= 0 &&
                        ComboOrdenar->findText(campo, Qt::MatchExactly) >= 0;
    try {
        // The callsign is the second key, so equal values keep a fixed order: a field X gives "
        // Order By X, Indicativo". The callsign itself, or a name that fails the check, gives "
        // Order By Indicativo".
        const QString orden = valido && campo.compare(QLatin1String("Indicativo"), Qt::CaseInsensitive) != 0
                                  ? QStringLiteral(" Order By ") + campo + QStringLiteral(", Indicativo")
                                  : QStringLiteral(" Order By Indicativo");
        // Runs the last query again with its own values; only the order is new.
        if (AbreFichas(orden, consultaActual_.Valores, consultaActual_.Sentencia)) {
            MuestraEstacionActual();
            MuestraNumeroEstaciones();
            qso::ActivaArrastreCajasEstacion(qso::kArrastreAutomatico, *this);
            HabilitaBotonesEstaciones();
            zonaFicha_ = kZonaContactos;
            EnfocaCelda(0);
        } else {
            // The stations of the last query are gone meanwhile: nothing to show.
            VaciaVentana();
            MuestraNumeroEstaciones();
            HabilitaBotonesEstaciones();
            zonaFicha_.clear();
            AltaReg->setFocus(Qt::OtherFocusReason);
        }
    } catch (const db::DbError& e) {
        // If opening failed, the earlier set is still in place, so the buttons are given back for
        // it.
        ReportaErrorBase(QStringLiteral("ordenar las estaciones"), e.message());
        HabilitaBotonesEstaciones();
        EnfocaCelda(0);
    }
    // The panel closes after a result, an empty result and a database error alike.
    PanelOrdenar->hide();
    QApplication::processEvents();
}

// --- VentanaEntrada over the widgets ---

QString FEstaciones::NombreFormulario() const {
    // The object name set in the constructor, the same text as FormularioActivo in the entry
    // context.
    return objectName();
}

void FEstaciones::PonColorEstacion(int caja, int color) {
    // The shared functions address boxes by number; a number without a box is passed over, here
    // and in the functions below.
    if (QLineEdit* c = Text2(caja)) PonFondo(c, ColorQb(color));
}

void FEstaciones::PonArrastreEstacion(int caja, int modo) {
    QLineEdit* c = Text2(caja);
    if (!c) return;
    // The mode is stored on the box as well, so that it can be read back from there.
    c->setProperty("DragMode", modo);
    // Locked: the box shows, and neither the mouse nor typing change it.
    c->setReadOnly(modo == qso::kArrastreAutomatico);
    // An open box takes the focus by click and not by Tab, in keeping with the rest of the window.
    c->setFocusPolicy(modo == qso::kArrastreAutomatico ? Qt::NoFocus : Qt::ClickFocus);
}

void FEstaciones::PonArrastreNoEnviaQsl(int modo) {
    MarcaNoEnviaQsl->setProperty("DragMode", modo);
    MarcaNoEnviaQsl->setEnabled(modo != qso::kArrastreAutomatico);
}

void FEstaciones::PonLongitudMaximaEstacion(int caja, int longitud) {
    if (QLineEdit* c = Text2(caja)) c->setMaxLength(longitud);
}

int FEstaciones::LongitudMaximaEstacion(int caja) const {
    const QLineEdit* c = Text2(caja);
    // 0 stands for a box that does not exist.
    return c ? c->maxLength() : 0;
}

void FEstaciones::EnfocaEstacion(int caja) {
    if (QLineEdit* c = Text2(caja)) c->setFocus(Qt::OtherFocusReason);
}

void FEstaciones::PonTitulo(const QString& titulo) {
    setWindowTitle(titulo);
}

QWidget* FEstaciones::PadreDialogos() const {
    // The function is const, but a dialog needs a parent it can change, hence the cast.
    return const_cast<FEstaciones*>(this);
}

void FEstaciones::MarcaBotonFuente(FuenteDatos fuente, bool marcado) {
    QPushButton* b = fuente == FuenteDatos::BaseLocal       ? BaseLocal
                     : fuente == FuenteDatos::HamCall       ? HamCall
                     : fuente == FuenteDatos::CallBook      ? CallBook
                     : fuente == FuenteDatos::QrzCom        ? QrzCom
                     : fuente == FuenteDatos::DatosBrivante ? DatosBrivante
                                                            : nullptr;
    // A source without a button has nothing to mark.
    if (!b) return;
    // The source in use stands out by green and bold; unmarking sets black and normal weight
    // again.
    PonColorTexto(b, QPalette::ButtonText, marcado ? QColor(0, 255, 0) : QColor(0, 0, 0));
    QFont f = b->font();
    f.setBold(marcado);
    b->setFont(f);
}

void FEstaciones::HabilitaBotonFuente(FuenteDatos fuente, bool habilitado) {
    QPushButton* b = fuente == FuenteDatos::BaseLocal       ? BaseLocal
                     : fuente == FuenteDatos::HamCall       ? HamCall
                     : fuente == FuenteDatos::CallBook      ? CallBook
                     : fuente == FuenteDatos::QrzCom        ? QrzCom
                     : fuente == FuenteDatos::DatosBrivante ? DatosBrivante
                                                            : nullptr;
    if (b) b->setEnabled(habilitado);
}

void FEstaciones::PonMarcaSocio(const QString& texto, bool socio) {
    Text2(13)->setText(texto);
    PonColorTexto(Text2(13), QPalette::Text, socio ? QColor(0, 255, 0) : QColor(255, 0, 0));
}

ui::ControlArray<QLineEdit>* FEstaciones::Celdas(CeldaLista celda) const {
    // Null for a cell that has no column in this window; TextoCelda and PonTextoCelda test for it.
    return celdas_.value(celda, nullptr);
}

QString FEstaciones::TextoCelda(CeldaLista celda, int fila) const {
    const auto* columna = Celdas(celda);
    // A missing column or row reads as an empty text, so callers need not check the row number.
    const QLineEdit* c = columna ? columna->at(fila) : nullptr;
    return c ? c->text() : QString();
}

void FEstaciones::PonTextoCelda(CeldaLista celda, int fila, const QString& texto) {
    auto* columna = Celdas(celda);
    if (QLineEdit* c = columna ? columna->at(fila) : nullptr) c->setText(texto);
}

// Records whether the row is marked and leaves the colour shown to PintaFila, so the mark survives
// while the focus is elsewhere.
void FEstaciones::PonColorCelda(int fila, int color) {
    if (color == qso::kColorAmarillo)
        filasMarcadas_.insert(fila);
    else
        filasMarcadas_.remove(fila);
    PintaFila(fila);
}

void FEstaciones::PintaFila(int fila) {
    // The selected row shows its yellow while the focus is in it: with the
    // focus in a card box that box alone is marked as the current one.
    bool conFoco = false;
    for (auto* columna : std::as_const(celdas_))
        if (columna->at(fila) && columna->at(fila) == focusWidget()) conFoco = true;
    // Both conditions are needed for yellow, so a marked row turns white when the focus leaves it
    // and yellow again when it returns.
    const int color = filasMarcadas_.contains(fila) && conFoco ? qso::kColorAmarillo : qso::kColorBlanco;
    for (auto* columna : std::as_const(celdas_))
        if (QLineEdit* c = columna->at(fila)) PonFondo(c, ColorQb(color));
}

void FEstaciones::EnfocaCelda(int fila) {
    // The number column is the one that can take the focus, and it exists once CreaListaQsos has
    // run, so the column itself is not tested; a row that does not exist is passed over.
    if (QLineEdit* c = (*Celdas(CeldaLista::NumeroQso))(fila)) c->setFocus(Qt::OtherFocusReason);
}

}  // namespace bv::estaciones
