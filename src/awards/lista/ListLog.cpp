/*
 * Runs the window where the QSOs of an award list and its endorsements are chosen, checked and
 * stored. Choosing an entity in the first panel fills the second with its QSOs, and a QSO added
 * from there becomes a text line of the list at the bottom. Those text lines are the working copy:
 * they are parsed again for each check and for saving, and reach the database when
 * GuardaListaEndoso runs. One list is held at a time, so the buttons that switch lists save the
 * current one before loading the next. Loading lets pending events run, so cargando_ turns the
 * buttons away meanwhile, and vista_ tells an interrupted entity view that a newer one has
 * replaced it.
 */
#include "awards/lista/ListLog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include "awards/nucleo/Diplomas.h"
#include "awards/nucleo/VentanaTwips.h"
#include "awards/lista/EntidadLista.h"
#include "awards/nucleo/FiltroDiploma.h"
#include "awards/nucleo/LineaEstadistica.h"
#include "awards/nucleo/LineasLista.h"
#include "awards/lista/LogRpt.h"
#include "awards/nucleo/OrigenLista.h"
#include "platform/db/Database.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"

namespace bv::diplomas {

namespace {

// Help texts looked up by control name in Ayuda. An empty text is an entry too: it clears the line
// when the mouse reaches that control, while a name not listed leaves the previous help standing.
const struct {
    const char* control;
    const char* texto;
} kAyudas[] = {
    {"Añadir", "Añade a la Lista o Log el QSO seleccionado en QSO's con.."},
    {"Automatica", "Crea la Lista o LOG automáticamente"},
    {"Eliminar", "Elimina de la Lista el QSO seleccionado"},
    {"Imprimir", "Imprime la Lista en los impresos recomendados"},
    {"BorrarLista", "Borra la Lista confeccionada y los Endosos."},
    {"Estado", "Se obtiene un resumen del estado actual del Diploma"},
    {"Endosos", "Para crear las listas de Endosos del Diploma"},
    {"Volver", ""},
    {"ListaEntidades", ""},
    {"ListaQsos", ""},
    {"ListaLog", ""},
    {"PanelEntidades", ""},
    {"PanelQsos", ""},
    {"PanelLog", ""},
};

// The views by criterion: routine's title, and whether the QSO panel is
// titled by the entity's name rather than its key.
const struct {
    const char* criterio;
    const char* titulo;
    // True puts the entity's name in the QSO panel's title, false its key.
    bool porNombre;
} kVistas[] = {
    {"Provincias", "PROVINCIAS confirmadas", false}, {"Paises", "PAÍSES confirmados", true},
    {"Distritos", "DISTRITOS confirmados", false},   {"Cuadrículas", "CUADRÍCULAS confirmadas", false},
    {"Referencias", "REFERENCIAS confirmadas", false}, {"Municipios", "MUNICIPIOS confirmados", true},
    {"Estaciones", "ESTACIONES confirmadas", false},
};

// The views yield to the event queue every so many lines: often enough to
// repaint, seldom enough not to cost more than the lines themselves.
constexpr int kLineasPorTurno = 256;

QString FechaQso(const db::Recordset& q) {
    return FechaLinea(q.value(QStringLiteral("FechaQso")).toDate());
}

// A stored QSO the logbook in use no longer holds.
struct QsoQueFalta {};

}  // namespace

// Band, mode, number, date and callsign of the QSO, then its entity columns.
void RellenaDelQso(RegistroLista& r, const db::Recordset& q) {
    r.Banda = Ancho(q.text(QStringLiteral("Banda")), 5);
    r.Modo = Ancho(q.text(QStringLiteral("Modo")), 6);
    r.NumeroQso = Ancho(q.text(QStringLiteral("NumeroQso")), 6);
    r.Fecha = Ancho(FechaQso(q), 8);
    // The line shows the callsign joined with its Barra part; ExisteIndicativoEnLista takes it
    // apart again before comparing.
    QString indicativo = q.text(QStringLiteral("Indicativo"));
    QString barra = q.text(QStringLiteral("Barra"));
    ComponeIndicativoBarra(indicativo, barra);
    r.Indicativo = Ancho(indicativo, 10);
    RellenaEntidadesQso(r, q);
}

// ---- the window ----

ListLog::ListLog(OrigenLista& origen, QWidget* parent) : QWidget(parent, Qt::Window), origen_(origen) {
    setObjectName(QStringLiteral("ListLog"));
    setWindowTitle(QStringLiteral("Crear LOG"));
    // No maximize button and a fixed-size frame: the controls sit at fixed positions and would not
    // follow a resize.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    construye();
    // Installed on the application, since mouse moves go to the child under the pointer and not to
    // this window. The price is that events of the whole program pass through eventFilter.
    qApp->installEventFilter(this);
}

ListLog::~ListLog() {
    // Taken off before the child widgets are destroyed, so that their last events no longer come
    // through here.
    qApp->removeEventFilter(this);
}

void ListLog::construye() {
    // The layout figures are 15 to a pixel, which makes the window 804 by 604 pixels before Load
    // scales it.
    resize(12060 / 15, 9060 / 15);
    auto s = [](const char* t) { return QString::fromUtf8(t); };
    // The lines are columns of text, so they align with each other and with their header only in a
    // fixed-pitch font.
    QFont fija(QStringLiteral("Courier New"), 9);
    fija.setStyleHint(QFont::Monospace);
    const QColor verde(0, 255, 0);

    // Makes a list view with its own line model. The view is returned and the model goes out
    // through the reference; the view is the model's parent and so deletes it.
    auto lista = [&](QWidget* padre, const char* nombre, QRect sitio, LineasOrdenadas*& modelo) {
        auto* v = Pon<QListView>(padre, nombre, {}, sitio);
        v->setFont(fija);
        // Equal row heights and layout in batches keep long lists quick to show, as Qt need not
        // measure every line first.
        v->setUniformItemSizes(true);
        v->setLayoutMode(QListView::Batched);
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        modelo = new LineasOrdenadas(v);
        v->setModel(modelo);
        return v;
    };
    // Makes the one-line header above a list. It needs that list's view, so the view has to be
    // created first.
    auto cabecera = [&](QWidget* padre, const char* nombre, QRect sitio, QListView* bajo) {
        auto* l = Pon<QListWidget>(padre, nombre, {}, sitio);
        l->setFont(fija);
        // The hidden bar still scrolls: the connection below sets its value from the list's own
        // bar.
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        l->setTextElideMode(Qt::ElideNone);
        l->setFocusPolicy(Qt::NoFocus);
        // The header scrolls sideways with the lines under it.
        ui::Conecta(bajo->horizontalScrollBar(), &QScrollBar::valueChanged, l->horizontalScrollBar(),
                &QScrollBar::setValue);
        // A header line never stays selected.
        ui::Conecta(l, &QListWidget::itemSelectionChanged, l, &QListWidget::clearSelection);
        return l;
    };

    // The names given to the controls are the keys used in kAyudas, so a control renamed here
    // loses its help text.
    panelEntidades_ = Pon<QGroupBox>(this, "PanelEntidades", s("Entidades Confirmadas"), Sitio(60, 0, 5940, 5640));
    label9_ = Pon<QLabel>(panelEntidades_, "Label9", s("Pulse cualquiera para ver los QSO's"),
                          Sitio(120, 240, 5700, 255));
    Colores(label9_, verde, Qt::black);
    vistaEntidades_ = lista(panelEntidades_, "ListaEntidades", Sitio(120, 870, 5700, 4650), entidades_);
    listaLabelEntidades_ =
        cabecera(panelEntidades_, "ListaLabelEntidades", Sitio(120, 540, 5100, 300), vistaEntidades_);
    // The header takes what the count leaves, so that "ENTIDAD" shows whole.
    numeroEntidades_ = Pon<QLabel>(panelEntidades_, "NumeroEntidades", {}, Sitio(5280, 540, 540, 300));
    numeroEntidades_->setAlignment(Qt::AlignCenter);
    Colores(numeroEntidades_, verde, Qt::black);

    panelQsos_ = Pon<QGroupBox>(this, "PanelQsos", s("QSO's con"), Sitio(6060, 0, 5928, 5664));
    label10_ = Pon<QLabel>(panelQsos_, "Label10", s("Seleccione alguno para añadirlo a la LISTA o LOG"),
                           Sitio(120, 240, 5688, 255));
    Colores(label10_, Qt::yellow, Qt::black);
    vistaQsos_ = lista(panelQsos_, "ListaQsos", Sitio(120, 870, 5688, 4650), qsos_);
    listaLabelQsos_ = cabecera(panelQsos_, "ListaLabelQsos", Sitio(120, 540, 5688, 300), vistaQsos_);

    // The print panel covers both top panels while it is open.
    logRpt_ = Pon<QGroupBox>(this, "LogRpt", {}, Sitio(48, 0, 11988, 5628));
    // Created after the two top panels, it lies above them when shown, as sibling widgets stack in
    // order of creation.
    logRpt_->hide();
    ConstruyeLogRpt(*this);

    panelLog_ = Pon<QGroupBox>(this, "PanelLog", s("Lista Diploma"), Sitio(60, 5700, 11928, 3300));
    labelNumeroEntidadesEndoso_ =
        Pon<QLabel>(panelLog_, "LabelNumeroEntidadesEndoso", s("Entidades"), Sitio(90, 300, 960, 360));
    numEntidadesEndoso_ = Pon<QLineEdit>(panelLog_, "NumEntidadesEndoso", {}, Sitio(1050, 270, 630, 390));
    // Six digits at most, well within the nine that NumeroDe accepts.
    numEntidadesEndoso_->setMaxLength(6);
    Colores(numEntidadesEndoso_, Qt::yellow, Qt::black);
    // The order of this table is the order of the buttons on the row. Endosos must stay seventh,
    // because the endorsement controls are placed at a position worked out from six buttons before
    // it.
    const std::pair<QPushButton**, std::pair<const char*, const char*>> botones[] = {
        {&automatica_, {"Automatica", "Au&tomática"}}, {&anadir_, {"Añadir", "&Añadir Qso"}},
        {&eliminar_, {"Eliminar", "&Eliminar Qso"}},  {&imprimirBoton_, {"Imprimir", "&Imprime Lista"}},
        {&borrarLista_, {"BorrarLista", "&Borrar Lista"}}, {&estado_, {"Estado", "&¿Estado?"}},
        {&endosos_, {"Endosos", "E&ndosos"}},         {&volver_, {"Volver", "&Volver"}},
    };
    // "Imprime Lista" takes the room left at the end of the row, so that
    // its caption shows whole.
    constexpr int kMasImprimir = 90;
    int x = 1740;
    for (const auto& [boton, textos] : botones) {
        *boton = new QPushButton(s(textos.second), panelLog_);
        (*boton)->setObjectName(s(textos.first));
        const int ancho = boton == &imprimirBoton_ ? 1200 + kMasImprimir : 1200;
        (*boton)->setGeometry(Sitio(x, 240, ancho, 420));
        // Each button advances by 1260, the print button by 1350. Endosos therefore starts at 1740
        // + 6 × 1260 + 90 = 9390, the value of enEndosos, and Volver at 10650.
        x += ancho + 60;
    }
    // The endorsement number sits where Endosos is.
    const int enEndosos = 1740 + 6 * 1260 + kMasImprimir;
    // The label, the number and the spin button share the button's room:
    // the caption takes two lines so that it shows whole.
    labelNumeroEndoso_ =
        Pon<QLabel>(panelLog_, "LabelNumeroEndoso", s("Endoso Nº"), Sitio(enEndosos, 240, 700, 420));
    {
        QFont f = labelNumeroEndoso_->font();
        f.setPointSize(8);
        labelNumeroEndoso_->setFont(f);
        labelNumeroEndoso_->setWordWrap(true);
        labelNumeroEndoso_->setAlignment(Qt::AlignCenter);
    }
    // Label 700, number 300 and arrows 240 make 1240, which ends at 10630, just short of Volver.
    numeroDeEndoso_ = Pon<QLineEdit>(panelLog_, "NumeroDeEndoso", QStringLiteral("0"),
                                     Sitio(enEndosos + 700, 270, 300, 390));
    Colores(numeroDeEndoso_, verde, Qt::black);
    spinEndoso_ = Pon<QWidget>(panelLog_, "SpinEndoso", {}, Sitio(enEndosos + 1000, 240, 240, 420));
    // The two arrows are children of one plain widget, so hiding or disabling spinEndoso_ acts on
    // both.
    spinArriba_ = new QToolButton(spinEndoso_);
    spinArriba_->setObjectName(QStringLiteral("SpinArriba"));
    spinArriba_->setArrowType(Qt::UpArrow);
    spinArriba_->setGeometry(0, 0, 16, 14);
    spinAbajo_ = new QToolButton(spinEndoso_);
    spinAbajo_->setObjectName(QStringLiteral("SpinAbajo"));
    spinAbajo_->setArrowType(Qt::DownArrow);
    spinAbajo_->setGeometry(0, 14, 16, 14);

    mensaje_ = Pon<QLineEdit>(panelLog_, "Mensaje", {}, Sitio(120, 720, 7000, 300));
    mensaje_->setReadOnly(true);
    mensaje_->setFocusPolicy(Qt::NoFocus);
    Colores(mensaje_, Qt::yellow, Qt::black);
    labelProceso_ = Pon<QLabel>(panelLog_, "LabelProceso", s("Procesado"), Sitio(7200, 720, 2200, 300));
    panelProceso_ = Pon<QProgressBar>(panelLog_, "PanelProceso", {}, Sitio(9480, 720, 2340, 300));
    // CargaListaDiploma sets the bar in percent of lines done.
    panelProceso_->setRange(0, 100);
    panelProceso_->setValue(0);

    vistaLog_ = lista(panelLog_, "ListaLog", Sitio(120, 1410, 11700, 1800), log_);
    listaLabel_ = cabecera(panelLog_, "ListaLabel", Sitio(120, 1080, 9400, 300), vistaLog_);
    labelCriterio_ = Pon<QLabel>(panelLog_, "LabelCriterio", {}, Sitio(9600, 1080, 1300, 300));
    numeroQsos_ = Pon<QLabel>(panelLog_, "NumeroQsos", QStringLiteral("0"), Sitio(10980, 1080, 840, 300));
    numeroQsos_->setAlignment(Qt::AlignCenter);
    // Red is the starting state; green comes only from an evaluation that finds the list in order.
    ColorNumeroQsos(false);

    // The window opens on the award list.
    for (QWidget* w : std::initializer_list<QWidget*>{labelNumeroEndoso_, numeroDeEndoso_, spinEndoso_}) w->hide();

    // Hidden work lists.
    imprimir_ = new LineasOrdenadas(this);
    distritos_ = new LineasOrdenadas(this);

    // Without tracking, Qt sends mouse moves only while a button is held, and the help line would
    // stay still. This reaches the controls that exist now, so it has to follow their creation.
    for (QWidget* w : findChildren<QWidget*>()) w->setMouseTracking(true);
    for (QListView* v : {vistaEntidades_, vistaQsos_, vistaLog_}) v->viewport()->setMouseTracking(true);

    // Tied to the current row, so arrow keys and the row set by CargaListaEntidades show an
    // entity's QSOs just as a click does. The index is invalid when no row is current, and then
    // nothing is shown.
    ui::Conecta(vistaEntidades_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& actual) {
                if (actual.isValid()) VerQsosEntidad(entidades_->Texto(actual.row()));
            });
    ui::Conecta(anadir_, &QPushButton::clicked, this, &ListLog::Anadir);
    ui::Conecta(eliminar_, &QPushButton::clicked, this, &ListLog::Eliminar);
    ui::Conecta(endosos_, &QPushButton::clicked, this, &ListLog::Endosos);
    ui::Conecta(estado_, &QPushButton::clicked, this, &ListLog::Estado);
    ui::Conecta(volver_, &QPushButton::clicked, this, &ListLog::Volver);
    ui::Conecta(spinAbajo_, &QToolButton::clicked, this, &ListLog::SpinAbajo);
    ui::Conecta(spinArriba_, &QToolButton::clicked, this, &ListLog::SpinArriba);
    // Automatica, BorrarLista and Imprimir are functions outside the class, so the busy test is
    // made here; the member slots connected above make it themselves.
    ui::Conecta(automatica_, &QPushButton::clicked, this, [this] {
        if (!Ocupada()) Automatica(*this);
    });
    ui::Conecta(borrarLista_, &QPushButton::clicked, this, [this] {
        if (!Ocupada()) BorrarLista(*this);
    });
    ui::Conecta(imprimirBoton_, &QPushButton::clicked, this, [this] {
        if (!Ocupada()) Imprimir(*this);
    });
}

void ListLog::Load() {
    // From here until it is set again, closeEvent refuses to close the window.
    SalidaPermitida = false;
    ui::AjustaTamanoFormularioPasos(this, Diplomas().TantoPorCienVentana);
    ui::CentraFormulario(this);
    // Must follow the scaling, as it freezes whatever size the window has at this point.
    setFixedSize(size());
    show();
    activateWindow();
}

bool ListLog::event(QEvent* evento) try {
    // Only the first show of an opening loads: a box closing over the
    // window, a preview or another program coming and going load nothing.
    if (evento->type() == QEvent::Show && !activada_) {
        // Set before the timer is queued, so that a second Show arriving before it fires does not
        // queue another load.
        activada_ = true;
        // A zero timer runs once control is back in the event loop, so the window is already on
        // screen when the long load begins. It may have been hidden in between, hence the
        // visibility test.
        QTimer::singleShot(0, this, ui::Protegido([this] {
            if (isVisible()) Activacion();
        }));
    }
    return QWidget::event(evento);
} catch (...) {
    // An exception must not travel through Qt's event dispatch, so it is reported here and the
    // event counts as handled.
    ui::InformaDelError();
    return true;
}

// Sets up the window's contents once it is shown: entities first, then the values of the
// criterion, then the stored award list.
void ListLog::Activacion() {
    repaint();
    cargando_ = true;  // no command runs while the window sets itself up
    // This also selects the first entity and so fills the QSO panel, during which pending events
    // may run; the flag set above keeps the buttons out.
    CargaListaEntidades();
    // Has to come before the load, which takes the default number of entities from Valores.
    AsignaValoresCriterio(Valores, Diplomas().Diploma);
    // On false the window has already been told to close, so nothing more is set up.
    if (!CargaListaDiploma(0)) return;
    numeroDeEndoso_->setText(QStringLiteral("0"));
    MuestraModoEndoso(false);
    vistaEntidades_->setFocus();
    preparada_ = true;
}

void ListLog::closeEvent(QCloseEvent* evento) try {
    // Closing by the title bar is ignored: the way out is Volver, which saves first, or
    // CierraSinGuardar after a failed load.
    if (!SalidaPermitida) {
        evento->ignore();
        return;
    }
    evento->accept();
    // The window this one was opened from comes back only when the close is accepted; there may be
    // none.
    if (QWidget* w = origen_.VentanaOrigen()) w->show();
} catch (...) {
    // If showing the other window fails, this one stays open so that the user is not left without
    // either.
    evento->ignore();
    ui::InformaDelError();
}

// Runs a database step and turns a DbError into a message and a false result. The base argument is
// only the name shown in that message; other exceptions pass through to the caller.
bool ListLog::paso(const QString& base, const std::function<void()>& cuerpo) {
    try {
        cuerpo();
        return true;
    } catch (const db::DbError& error) {
        ui::msgBox(QStringLiteral("No se ha podido usar la base de datos %1:\r\n%2").arg(base, error.message()),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR EN BASE DE DATOS"), this);
        return false;
    }
}

// True while the window or a list is being loaded. Disabled buttons are not enough for that, as
// loading processes events with the buttons enabled.
bool ListLog::Ocupada() const {
    return cargando_;
}

void ListLog::Eventos() {
    // Clicks and keys are delivered too, so slots of this window may run inside this call. Callers
    // must be ready for that, through cargando_ or by comparing vista_ afterwards.
    QCoreApplication::processEvents();
}

void ListLog::ColorNumeroQsos(bool verde) {
    Colores(numeroQsos_, Qt::black, verde ? QColor(0, 255, 0) : QColor(255, 0, 0));
}

const LineasOrdenadas& ListLog::LineasEstadistica() const {
    return origen_.LineasEstadistica();
}

bool ListLog::SoloConfirmados() const {
    return origen_.SoloConfirmados();
}

// Depending on the criterion, the award's QSOs are in the logbook or in the awards database. The
// pointer is borrowed and may be null, so callers test it.
db::Database* ListLog::BaseQsos() const {
    return QsosDelLibro(Diplomas().Diploma.Criterio) ? origen_.LibroAbierto() : Diplomas().BaseDiplomasAbierta.get();
}

// Returns the recordset standing on the QSO, or null when there is no database or no such number.
// A database error is thrown, so the call belongs inside paso.
std::unique_ptr<db::Recordset> ListLog::LeeQso(qint64 numero) {
    db::Database* base = BaseQsos();
    if (!base) return nullptr;
    // "From" is joined straight onto this text, which is why the default ends in a blank.
    const QString cabeza = Filtros().SelectCriterio.isEmpty() ? QStringLiteral("Select * ") : Filtros().SelectCriterio;
    auto q = base->openRecordset(cabeza + QStringLiteral("From LibroRidedir Where NumeroQso = ?"),
                                 db::RecordsetType::Snapshot, {numero});
    if (q->eof()) return nullptr;
    return q;
}

int ListLog::FilaSeleccionada(QListView* vista) const {
    const QModelIndexList s = vista->selectionModel()->selectedIndexes();
    // Goes by the selection, not the current row; -1 means nothing is selected.
    return s.isEmpty() ? -1 : s.first().row();
}

// Reads a whole number from a box. On false the user has been told, the box has the focus with its
// text selected, and numero is unchanged.
bool ListLog::NumeroDe(QLineEdit* caja, qint32& numero) {
    QString t = caja->text().trimmed();
    // Only the entity count may be left empty, and it then becomes 0; an empty endorsement number
    // is refused.
    if (t.isEmpty() && caja == numEntidadesEndoso_) {
        caja->setText(QStringLiteral("0"));
        t = QStringLiteral("0");
    }
    // At most nine digits, so the largest value, 999999999, fits in 32 bits and toInt cannot fail.
    // Signs and decimals such as "-1" or "1.5" are refused.
    static const QRegularExpression kCifras(QStringLiteral("^[0-9]{1,9}$"));
    if (kCifras.match(t).hasMatch()) {
        numero = t.toInt();
        return true;
    }
    ui::msgBox(QStringLiteral("Solo se admiten datos númericos"), ui::Buttons::Ok, ui::Icon::Information,
               QStringLiteral("DIPLOMA ") + Diplomas().Diploma.Caja, this);
    caja->setFocus();
    caja->selectAll();
    return false;
}

// ---- modes and buttons ----

void ListLog::MuestraModoEndoso(bool endoso) {
    // CargaListaDiploma reads this flag to choose the default entity count, so when switching
    // lists the mode is changed before the load.
    ModoEndoso = endoso;
    for (QWidget* w : std::initializer_list<QWidget*>{labelNumeroEndoso_, numeroDeEndoso_, spinEndoso_})
        w->setVisible(endoso);
    // The button and the endorsement controls share the same place on the row, so just one of them
    // is visible.
    endosos_->setVisible(!endoso);
    if (endoso) {
        panelLog_->setTitle(QStringLiteral("Lista Endosos"));
        numEntidadesEndoso_->setText(QStringLiteral("0"));
    } else {
        panelLog_->setTitle(QStringLiteral("Lista Diploma"));
    }
}

// Keeps the whole row of commands off while one of them works or asks a question. Whoever turns it
// off must turn it on again on each path that leaves the window open.
void ListLog::ActivaBotonesLista(bool activos) {
    for (QWidget* w : std::initializer_list<QWidget*>{automatica_, anadir_, eliminar_, imprimirBoton_, borrarLista_,
                                                      estado_, endosos_, spinEndoso_, volver_})
        w->setEnabled(activos);
}

// ---- the entity list ----

void ListLog::CargaListaEntidades() {
    const LineasOrdenadas& estadistica = origen_.LineasEstadistica();
    // The list is rebuilt from scratch from the statistics lines of the origin window, each parsed
    // and written again in this window's layout.
    entidades_->Vacia();
    RegistroEstadistica e;
    for (int i = 0; i < estadistica.Cuenta(); ++i) {
        SeparaLineaEstadistica(e, estadistica.Texto(i));
        entidades_->Anade(LineaEntidadLista(e));
    }
    listaLabelEntidades_->clear();
    listaLabelEntidades_->addItem(CabeceraEntidades(Diplomas().Diploma.Criterio));
    numeroEntidades_->setText(origen_.TextoEntidadesConfirmadas());
    // Runs VerQsosEntidad at once through the currentChanged connection, so the QSO panel is
    // filled before this call returns.
    if (entidades_->Cuenta() > 0) vistaEntidades_->setCurrentIndex(entidades_->index(0));
}

// ---- lines ----

void ListLog::AnadeLineaLista(RegistroLista& r, LineasOrdenadas& lista) {
    const QString linea = LineaLista(r);
    // Cleared before each line, or the header would gain a row for every line added.
    listaLabel_->clear();
    listaLabel_->addItem(CabeceraLista(Diplomas().Diploma.Criterio));
    labelCriterio_->setText(Diplomas().Diploma.Criterio);
    lista.Anade(linea);
}

void ListLog::AnadeLineaQso(RegistroQsoLista& r) {
    const QString linea = LineaQso(r);
    // The header goes in with the first line only; VerQsosEntidad empties it when the entity
    // changes.
    if (listaLabelQsos_->count() == 0) listaLabelQsos_->addItem(CabeceraQsos());
    qsos_->Anade(linea);
}

// ---- the stored lists ----

bool ListLog::CargaListaDiploma(int endoso) {
    ProgramaDiplomas& e = Diplomas();
    // Lines are added with events running between them; a command let in halfway would work on, or
    // save, a partial list.
    cargando_ = true;
    log_->Vacia();
    ColorNumeroQsos(false);
    // Default for a list with no rows or no stored count; the first row may replace it below.
    numEntidadesEndoso_->setText(ModoEndoso ? QStringLiteral("0") : QString::number(Valores.EntidadesNecesarias));

    struct Fila {
        qint64 numero;
        QString entidad, nombre;
    };
    QVector<Fila> filas;
    const bool leidas = paso(e.BaseDiplomas, [&] {
        auto rs = e.BaseDiplomasAbierta->openRecordset(
            QStringLiteral("SELECT NumeroQso, Entidad, EntidadReal, NumEntidades FROM ListaLog "
                           "WHERE NumeroDiploma = ? AND Endoso = ? ORDER BY rowid"),
            db::RecordsetType::Snapshot, {e.DiplomaNumero, endoso});
        for (; !rs->eof(); rs->moveNext()) {
            // GuardaListaEndoso writes the same count in every row of a list, so the first is
            // enough. The test works because the row is added to filas only afterwards.
            if (filas.isEmpty() && !rs->value(3).isNull() && !rs->text(3).isEmpty())
                numEntidadesEndoso_->setText(rs->text(3));
            filas.push_back({rs->value(0).toLongLong(), rs->text(1), rs->text(2)});
        }
    });
    if (!leidas) {
        CierraSinGuardar();
        return false;
    }

    labelProceso_->setText(QStringLiteral("Procesando Diploma"));
    Eventos();
    panelProceso_->setValue(0);

    // The QSOs of the rows in one pass per few hundred numbers, each line
    // built from its QSO as it is now.
    QHash<qint64, RegistroLista> delLibro;
    db::Database* base = BaseQsos();
    try {
        // Without a database no stored number can be found, so this ends with the same message as
        // a missing QSO. An empty list needs no database and goes on.
        if (!filas.isEmpty() && !base) throw QsoQueFalta{};
        const QString cabeza = Filtros().SelectCriterio.isEmpty() ? QStringLiteral("Select * ") : Filtros().SelectCriterio;
        // Limits the placeholders in one statement: 1200 rows are read in three queries, of 500,
        // 500 and 200 numbers.
        constexpr int kPorConsulta = 500;
        for (int desde = 0; desde < filas.size(); desde += kPorConsulta) {
            QVariantList numeros;
            for (int i = desde; i < std::min<int>(filas.size(), desde + kPorConsulta); ++i) numeros << filas[i].numero;
            // One question mark for each number, so three numbers give "?,?,?".
            QStringList marcas(numeros.size(), QStringLiteral("?"));
            auto q = base->openRecordset(cabeza + QStringLiteral("From LibroRidedir Where NumeroQso IN (") +
                                             marcas.join(u',') + u')',
                                         db::RecordsetType::Snapshot, numeros);
            for (; !q->eof(); q->moveNext()) {
                const qint64 n = q->value(QStringLiteral("NumeroQso")).toLongLong();
                // When several rows carry the same number, the first one the query returns is
                // kept.
                if (delLibro.contains(n)) continue;
                RegistroLista r = RegistroListaVacio();
                RellenaDelQso(r, *q);
                delLibro.insert(n, r);
            }
        }
        int hechas = 0;
        for (const Fila& f : filas) {
            const auto it = delLibro.constFind(f.numero);
            // One missing QSO stops the whole load. If it were merely left out, the next save
            // would rewrite the list from the lines on screen and lose that row for good.
            if (it == delLibro.constEnd()) throw QsoQueFalta{};
            RegistroLista r = *it;
            // Key and name come from the stored row, so a line keeps the entity it was saved
            // under. They are set after the QSO's data so that they are the ones that stand.
            r.Entidad = Ancho(f.entidad, 17);
            r.EntidadReal = Ancho(f.nombre, 48);
            AnadeLineaLista(r, *log_);
            ++hechas;
            numeroQsos_->setText(QString::number(hechas));
            // Widened before multiplying so that the product cannot overflow; 50 of 200 lines
            // gives 25.
            panelProceso_->setValue(int(qint64(hechas) * 100 / filas.size()));
            Eventos();
        }
    } catch (const QsoQueFalta&) {
        const QString libro = e.BaseLibro;
        ui::msgBox(QStringLiteral("Se ha detectado que la Base de Datos del Libro de Ridedir (%1) "
                                  "no se corresponde con los QSO de la lista del Diploma o Endoso "
                                  "anteriormente confeccionadas.\n\n"
                                  "Para solucionar esta situación puede actuar de dos formas:\n\n"
                                  "1 - Restaure, en el directorio de Brivante, el fichero %1 anterior\n"
                                  "2 - Si esto no fuera posible, vuelva a la pantalla inicial de Zudevivo, "
                                  "pulse 'MODIFICAR' y seguidamente 'ACEPTAR'. La Lista del Diploma "
                                  "y Endosos serán eliminadas y deberá generar otras nuevas. Esto hay que hacerlo "
                                  "con cada Diploma que tenga este problema.")
                       .arg(libro),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR EN BASE DE DATOS"), this);
        // Saving here would replace the stored list with the incomplete one on screen.
        CierraSinGuardar();
        return false;
    } catch (const db::DbError& error) {
        ui::msgBox(QStringLiteral("No se ha podido leer la lista guardada del Diploma en la base de datos %1:\r\n%2")
                       .arg(QsosDelLibro(e.Diploma.Criterio) ? e.BaseLibro : e.BaseDiplomas, error.message()),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR EN BASE DE DATOS"), this);
        CierraSinGuardar();
        return false;
    }
    labelProceso_->setText(QStringLiteral("Procesado"));
    // The evaluation reads the required count from Valores, so the stored figure has to be in
    // place before it runs.
    Valores.EntidadesNecesarias = numEntidadesEndoso_->text().trimmed().toInt();
    // Cleared before the evaluation's message opens, as the lines are complete by now.
    cargando_ = false;
    // An empty list gets no evaluation message and its counter stays red.
    if (!filas.isEmpty()) EvaluaEstadoDiploma();
    numeroQsos_->setText(QString::number(log_->Cuenta()));
    return true;
}

// Leaves the stored list as it was. The permission has to be given before close(), since
// closeEvent would otherwise refuse.
void ListLog::CierraSinGuardar() {
    cargando_ = false;
    SalidaPermitida = true;
    close();
}

// Replaces stored list `endoso` with the lines on screen. Returns false, with a message already
// shown, when the entity count is not a number or the database fails.
bool ListLog::GuardaListaEndoso(int endoso) {
    qint32 entidades = 0;
    if (!NumeroDe(numEntidadesEndoso_, entidades)) return false;
    ProgramaDiplomas& e = Diplomas();
    return paso(e.BaseDiplomas, [&] {
        // The delete and the inserts form one transaction, committed at the very end, so the
        // stored list is not exchanged for half of the new one. With no lines on screen only the
        // delete takes effect.
        db::Transaction t(*e.BaseDiplomasAbierta);
        e.BaseDiplomasAbierta->execute(QStringLiteral("DELETE FROM ListaLog WHERE NumeroDiploma = ? AND Endoso = ?"),
                                       {e.DiplomaNumero, endoso});
        RegistroLista r;
        // Inserting in screen order matters: CargaListaDiploma reads the rows back by rowid.
        for (int i = 0; i < log_->Cuenta(); ++i) {
            LeeLineaLista(r, log_->Texto(i));
            e.BaseDiplomasAbierta->execute(
                QStringLiteral("INSERT INTO ListaLog (NumeroDiploma, NumeroQso, Entidad, EntidadReal, Endoso, "
                               "NumEntidades) VALUES (?, ?, ?, ?, ?, ?)"),
                {e.DiplomaNumero, r.NumeroQso.trimmed().toLongLong(), r.Entidad.trimmed(), r.EntidadReal.trimmed(),
                 endoso, entidades});
        }
        t.commit();
    });
}

// Looks for the key in the award's stored lists other than the current one, the award list (0)
// included. A database error is not caught here but goes to the caller.
bool ListLog::ExisteEntidadEnOtroEndoso(const QString& clave) {
    const ProgramaDiplomas& e = Diplomas();
    const qint32 endoso = numeroDeEndoso_->text().trimmed().toInt();
    return !e.BaseDiplomasAbierta
                ->scalar(QStringLiteral("SELECT 1 FROM ListaLog WHERE NumeroDiploma = ? AND Entidad = ? AND "
                                        "Endoso <> ? LIMIT 1"),
                         {e.DiplomaNumero, clave, endoso})
                .isNull();
}

bool ListLog::ExisteIndicativoEnLista(const QString& indicativo) const {
    RegistroLista r;
    for (int i = 0; i < log_->Cuenta(); ++i) {
        LeeLineaLista(r, log_->Texto(i));
        QString llamada = r.Indicativo.trimmed(), barra;
        // What is compared is the callsign left after the Barra part has been taken off, not the
        // text as the line shows it.
        DivideIndicativoBarra(llamada, barra);
        if (llamada == indicativo) return true;
    }
    return false;
}

int ListLog::CuentaQsosProvincia(const LineasOrdenadas& lista, const QString& provincia) {
    int n = 0;
    RegistroLista r;
    for (int i = 0; i < lista.Cuenta(); ++i) {
        LeeLineaLista(r, lista.Texto(i));
        // Exact match after trimming, so an empty `provincia` counts the lines that have none.
        if (r.Provincia.trimmed() == provincia) ++n;
    }
    return n;
}

void ListLog::EvaluaEstadoDiploma() {
    const DiplomaCargado& d = Diplomas().Diploma;
    // Judges the lines on screen, saved or not, so the result can differ from the stored list
    // until that is written.
    const EstadoLista estado = EvaluaEstadoLista(log_->Textos(), Valores, d, EntradaEvaluacion());
    ColorNumeroQsos(estado.Conforme);
    ui::msgBox(estado.Texto(), ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("DIPLOMA ") + d.Caja, this);
}

// ---- the entity views ----

void ListLog::VerQsosEntidad(const QString& linea) {
    const DiplomaCargado& d = Diplomas().Diploma;
    for (const auto& k : kVistas) {
        if (d.Criterio != QString::fromUtf8(k.criterio)) continue;
        panelEntidades_->setTitle(QString::fromUtf8(k.titulo));
        RegistroEntidadLista e;
        LeeLineaListaEntidades(e, linea, d.Criterio);
        Condicion c;
        ConstruyeCondicionEntidad(c, e.Entidad.trimmed(), e.EntidadReal.trimmed(), true);
        qsos_->Vacia();
        listaLabelQsos_->clear();
        // Gives this view its own number. While its lines are written, events may bring in another
        // choice, which runs this method again and raises vista_. If this view is 5 and the nested
        // one 6, the outer finds 5 ≠ 6 on return and stops.
        const int esta = ++vista_;
        MuestraQsosEntidad(c, e);
        // Districts take a second pass, adding the QSOs whose Barra begins with the key. It is
        // skipped when another entity has taken over the panel.
        if (esta == vista_ && d.Criterio == QLatin1String("Distritos")) {
            Condicion barra;
            barra.Como("Barra", "Like", PatronLiteral(e.Entidad.trimmed()) + u'*');
            MuestraQsosEntidad(barra, e);
        }
        return;
    }
}

// Adds lines without emptying the list, so that the two passes for districts end up together; the
// caller clears it beforehand.
void ListLog::MuestraQsosEntidad(const Condicion& condicion, const RegistroEntidadLista& e) {
    const DiplomaCargado& d = Diplomas().Diploma;
    const QString banda = e.Banda.trimmed();
    const QString clave = e.Entidad.trimmed();
    const QString nombre = e.EntidadReal.trimmed();
    bool porNombre = false;
    for (const auto& k : kVistas)
        if (d.Criterio == QString::fromUtf8(k.criterio)) porNombre = k.porNombre;
    panelQsos_->setTitle(QStringLiteral("QSO's con ") + (porNombre ? nombre : clave));
    // Taken before reading begins, to be compared after each turn given to the events.
    const int esta = vista_;
    paso(QsosDelLibro(d.Criterio) ? Diplomas().BaseLibro : Diplomas().BaseDiplomas, [&] {
        const ConsultaEntidad c =
            ConsultaQsosEntidad(condicion, {}, QStringLiteral(" Order By Indicativo"), SoloConfirmados(),
                                origen_.LibroAbierto());
        if (!c.Base) return;
        auto q = c.Base->openRecordset(c.Sql, db::RecordsetType::Snapshot, c.Valores);
        const bool distritos = d.Criterio == QLatin1String("Distritos");
        const bool cuadriculas = d.Criterio == QStringLiteral("Cuadrículas");
        // A column absent from the query gives -1 and is read below as empty text.
        const int kBarra = q->fieldIndex(QStringLiteral("Barra")), kBanda = q->fieldIndex(QStringLiteral("Banda"));
        int escritas = 0;
        for (; !q->eof(); q->moveNext()) {
            QString barra = kBarra >= 0 ? q->text(kBarra) : QString();
            // A Barra that names another district rules the QSO out; an empty one says nothing and
            // lets it through.
            if (distritos && !barra.isEmpty() && !barra.startsWith(clave)) continue;
            // "-" on the entity line stands for any band; otherwise the band must be the same, so
            // a "20" line shows no "40" QSOs.
            if (banda != QLatin1String("-") && (kBanda >= 0 ? q->text(kBanda) : QString()) != banda) continue;
            QString indicativo = q->text(QStringLiteral("Indicativo"));
            ComponeIndicativoBarra(indicativo, barra);
            RegistroQsoLista r;
            r.Entidad = clave;
            r.Indicativo = Ancho(indicativo, 10);
            r.NumeroQso = q->text(QStringLiteral("NumeroQso"));
            r.Banda = Ancho(q->text(QStringLiteral("Banda")), 5);
            r.Modo = Ancho(q->text(QStringLiteral("Modo")), 6);
            r.Fecha = Ancho(FechaQso(*q), 8);
            if (cuadriculas) {
                r.EntidadReal = q->text(QStringLiteral("QraLocatorRecibido"));
            } else if (distritos) {
                const QString provincia = q->text(QStringLiteral("Provincia"));
                // A QSO without a province falls back on the name from the entity line.
                r.EntidadReal = provincia.isEmpty() ? nombre : provincia;
            } else {
                r.EntidadReal = nombre;
            }
            AnadeLineaQso(r);
            if (++escritas % kLineasPorTurno == 0) {
                Eventos();
                // The list now belongs to the newer view; going on would mix this entity's lines
                // into it. Only the lambda is left here.
                if (esta != vista_) return;  // another entity was chosen meanwhile
            }
        }
    });
    // Shows the header even when the entity has no QSOs or the query failed.
    if (listaLabelQsos_->count() == 0) listaLabelQsos_->addItem(CabeceraQsos());
}

// ---- the buttons ----

void ListLog::Anadir() {
    if (Ocupada()) return;
    const int filaQso = FilaSeleccionada(vistaQsos_);
    const QString pregunta = QStringLiteral("Seleccionar otro QSO");
    if (filaQso < 0) {
        ui::msgBox(QStringLiteral("No hay ningún QSO seleccionado"), ui::Buttons::Ok, ui::Icon::Question,
                   QStringLiteral("Seleccionar QSO"), this);
        return;
    }
    ActivaBotonesLista(false);
    // Several returns follow, and the guard enables the buttons again on each of them, exceptions
    // included.
    auto fin = qScopeGuard([this] { ActivaBotonesLista(true); });
    RegistroQsoLista q;
    LeeLineaQso(q, qsos_->Texto(filaQso));
    const qint64 n = q.NumeroQso.trimmed().toLongLong();
    const QString claveQso = q.Entidad.trimmed();
    const QString bandaQso = q.Banda.trimmed();
    auto refusa = [&](const QString& texto) {
        ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Question, pregunta, this);
    };

    RegistroLista l;
    for (int i = 0; i < log_->Cuenta(); ++i) {
        LeeLineaLista(l, log_->Texto(i));
        // The screen is searched first because lines added since the last save are not in the
        // database yet; the line found is selected for the user to see.
        if (l.NumeroQso.trimmed().toLongLong() == n) {
            refusa(QStringLiteral("QSO ya está seleccionado"));
            vistaLog_->setCurrentIndex(log_->index(i));
            return;
        }
    }
    ProgramaDiplomas& e = Diplomas();
    QVariant guardado, entidadGuardada;
    // Both lookups run inside one step, so an error in either shows one message and adds nothing.
    if (!paso(e.BaseDiplomas, [&] {
            guardado = e.BaseDiplomasAbierta->scalar(
                QStringLiteral("SELECT Endoso FROM ListaLog WHERE NumeroDiploma = ? AND NumeroQso = ? "
                               "ORDER BY rowid LIMIT 1"),
                {e.DiplomaNumero, n});
            // The stored entity matters only with a limit of one band; with more, the lines on
            // screen are counted below.
            if (Valores.BandasPorEntidad <= 1)
                entidadGuardada = e.BaseDiplomasAbierta->scalar(
                    QStringLiteral("SELECT 1 FROM ListaLog WHERE NumeroDiploma = ? AND Entidad = ? LIMIT 1"),
                    {e.DiplomaNumero, claveQso});
        }))
        return;
    if (!guardado.isNull()) {
        // 0 means the QSO is in the award list itself, any other value is the number of its
        // endorsement.
        const qint64 endoso = guardado.toLongLong();
        refusa(endoso != 0 ? QStringLiteral("Este QSO ya está seleccionado en el Endoso ") + QString::number(endoso)
                           : QStringLiteral("Este QSO ya está seleccionado en la Lista del Diploma"));
        return;
    }
    if (Valores.BandasPorEntidad <= 1) {
        if (!entidadGuardada.isNull()) {
            refusa(QStringLiteral("Esta ENTIDAD ya está seleccionada en la Lista del Diploma o en un Endoso"));
            return;
        }
    } else {
        // With a limit of 2 and lines on 20 and 40 for the entity, a QSO on 40 is refused as a
        // repeated band, and one on 10 because the count reaches 2.
        int deLaEntidad = 0;
        for (int i = 0; i < log_->Cuenta(); ++i) {
            LeeLineaLista(l, log_->Texto(i));
            if (l.Entidad.trimmed() != claveQso) continue;
            if (l.Banda.trimmed() == bandaQso) {
                refusa(QStringLiteral("Esta ENTIDAD y BANDA ya está seleccionada en la Lista del Diploma"));
                return;
            }
            if (++deLaEntidad == Valores.BandasPorEntidad) {
                refusa(QStringLiteral("Ya hay seleccionadas ") + QString::number(Valores.BandasPorEntidad) +
                       QStringLiteral(" BANDAS para esta ENTIDAD"));
                return;
            }
        }
    }

    const QString criterio = e.Diploma.Criterio;
    paso(QsosDelLibro(criterio) ? e.BaseLibro : e.BaseDiplomas, [&] {
        auto qso = LeeQso(n);
        if (!qso) return;  // gone from the award's QSOs: nothing to add
        RegistroEntidadLista ent;
        const int filaEntidad = FilaSeleccionada(vistaEntidades_);
        // With no entity selected an empty line is parsed, which leads to the fallback on the QSO
        // line's own key.
        LeeLineaListaEntidades(ent, filaEntidad >= 0 ? entidades_->Texto(filaEntidad) : QString(), criterio);
        // A line's key is never blank: without an entity chosen, the QSO
        // line's own key stands.
        const QString clave = ent.Entidad.trimmed().isEmpty() ? claveQso : ent.Entidad.trimmed();
        RegistroLista r = RegistroListaVacio();
        // The name column depends on the criterion: it comes from the QSO itself for squares,
        // districts and references, and from the chosen entity line for the rest.
        if (criterio == QStringLiteral("Cuadrículas"))
            r.EntidadReal = qso->text(QStringLiteral("QraLocatorRecibido"));
        else if (criterio == QLatin1String("Distritos"))
            r.EntidadReal = qso->text(QStringLiteral("Provincia"));
        else if (criterio == QLatin1String("Referencias"))
            r.EntidadReal = qso->text(QStringLiteral("Notas"));
        else if (criterio == QLatin1String("Estaciones") || criterio == QLatin1String("Municipios") ||
                 criterio == QLatin1String("Paises") || criterio == QLatin1String("Provincias"))
            r.EntidadReal = ent.EntidadReal;
        r.Entidad = Ancho(clave, 17);
        RellenaDelQso(r, *qso);
        AnadeLineaLista(r, *log_);
        numeroQsos_->setText(QString::number(log_->Cuenta()));
        // Anade's result is not used to learn the row, so the new line is found again by its
        // number, which the checks above have kept from appearing twice.
        for (int i = 0; i < log_->Cuenta(); ++i) {
            LeeLineaLista(l, log_->Texto(i));
            if (l.NumeroQso.trimmed().toLongLong() == n) {
                vistaLog_->setCurrentIndex(log_->index(i));
                break;
            }
        }
    });
}

void ListLog::Eliminar() {
    if (Ocupada()) return;
    const int fila = FilaSeleccionada(vistaLog_);
    if (fila < 0) {
        ui::msgBox(QStringLiteral("No hay ningún QSO seleccionado"), ui::Buttons::Ok, ui::Icon::Question,
                   QStringLiteral("Seleccionar QSO"), this);
        return;
    }
    // Off before the question opens, so no other command can alter the list while the row number
    // is waiting to be used.
    ActivaBotonesLista(false);
    if (ui::msgBox(QStringLiteral("¿ De verdad quiere eliminar este QSO ?"), ui::Buttons::YesNo, ui::Icon::Critical,
                   QString(), this) == ui::Answer::Yes) {
        // Removes the line from the screen only; the stored list follows at the next save.
        log_->Quita(fila);
        numeroQsos_->setText(QString::number(log_->Cuenta()));
        // The last evaluation no longer holds for the shortened list, so the counter returns to
        // red.
        ColorNumeroQsos(false);
    }
    ActivaBotonesLista(true);
}

void ListLog::Endosos() {
    if (Ocupada()) return;
    if (log_->Cuenta() == 0) {
        ui::msgBox(QStringLiteral("No hay ninguna Lista confeccionada por lo que es improcedente un endoso"),
                   ui::Buttons::Ok, ui::Icon::Question, QStringLiteral("Confeccionar Lista"), this);
        return;
    }
    ActivaBotonesLista(false);
    // The award list has to be stored first, because loading the endorsement empties the lines on
    // screen. If saving fails, the window stays on the award list.
    if (!GuardaListaEndoso(0)) {
        ActivaBotonesLista(true);
        return;
    }
    // Before the load, which chooses the default entity count by the mode.
    MuestraModoEndoso(true);
    numeroDeEndoso_->setText(QStringLiteral("1"));
    // The window is closing in this case, so the buttons are left disabled.
    if (!CargaListaDiploma(1)) return;
    ActivaBotonesLista(true);
}

void ListLog::Estado() {
    if (Ocupada()) return;
    ActivaBotonesLista(false);
    EvaluaEstadoDiploma();
    ActivaBotonesLista(true);
}

// Goes back one level: from an endorsement to the award list, or from the award list out of the
// window. The current list is saved first in both cases, and if that fails the user stays where he
// was.
void ListLog::Volver() {
    if (Ocupada()) return;
    // The print panel lies over the two top panels, so it is put away and they are shown again.
    panelEntidades_->show();
    panelQsos_->show();
    logRpt_->hide();
    ActivaBotonesLista(false);
    if (ModoEndoso) {
        qint32 k = 0;
        // The number is checked before saving, as it decides which stored list gets replaced.
        if (!NumeroDe(numeroDeEndoso_, k) || !GuardaListaEndoso(k)) {
            ActivaBotonesLista(true);
            return;
        }
        MuestraModoEndoso(false);
        numeroDeEndoso_->setText(QStringLiteral("0"));
        if (!CargaListaDiploma(0)) return;
        ActivaBotonesLista(true);
        return;
    }
    if (!GuardaListaEndoso(0)) {
        ActivaBotonesLista(true);
        return;
    }
    // Given only after the save has succeeded, so that closeEvent lets the window go.
    SalidaPermitida = true;
    close();
}

void ListLog::SpinAbajo() {
    if (Ocupada()) return;
    qint32 k = 0;
    // Stops at 1, since 0 is the award list and is reached through Volver.
    if (!NumeroDe(numeroDeEndoso_, k) || k <= 1) return;
    // Saved under the old number before the box changes: going down from 3 stores list 3 and then
    // loads 2.
    if (!GuardaListaEndoso(k)) return;
    numeroDeEndoso_->setText(QString::number(k - 1));
    CargaListaDiploma(k - 1);
}

void ListLog::SpinArriba() {
    if (Ocupada()) return;
    // An empty endorsement is not stepped past, so the next one is opened only after this one has
    // lines.
    if (log_->Cuenta() == 0) return;
    qint32 k = 0;
    if (!NumeroDe(numeroDeEndoso_, k)) return;
    if (!GuardaListaEndoso(k)) return;
    // There is no upper limit: a number with nothing stored loads as an empty list, ready to be
    // filled.
    numeroDeEndoso_->setText(QString::number(k + 1));
    CargaListaDiploma(k + 1);
}

// ---- the help line ----

void ListLog::Ayuda(const QPoint& global) {
    const QString nombre = ControlBajo(this, global);
    if (nombre.isEmpty()) return;
    for (const auto& a : kAyudas) {
        if (nombre == QString::fromUtf8(a.control)) {
            mensaje_->setText(QString::fromUtf8(a.texto));
            return;
        }
    }
}

bool ListLog::eventFilter(QObject* objeto, QEvent* evento) try {
    auto* w = qobject_cast<QWidget*>(objeto);
    // The filter sees the whole application, so moves over other windows are sorted out here.
    if (w && w->window() == this && evento->type() == QEvent::MouseMove)
        Ayuda(static_cast<QMouseEvent*>(evento)->globalPosition().toPoint());
    // The event is passed on and not consumed, so the control under the mouse still gets its move.
    return QWidget::eventFilter(objeto, evento);
} catch (...) {
    // As in event(), nothing may be thrown into Qt; returning true stops the event that caused the
    // error.
    ui::InformaDelError();
    return true;
}

}  // namespace bv::diplomas
