/*
 * Runs the window of an award's statistics: it builds the controls, opens the logbook and country
 * databases, and leaves the counting to the functions held in the table that LugaresEstadist()
 * returns. AbreEstadistica creates the window and Load shows it; the Show event then queues
 * Activacion, which opens the databases and makes the first load. After that the four grouping
 * buttons, and the view buttons through RepiteAgrupacion, lead to Agrupar, which empties the list
 * and fills it again. Loading and grouping let events run midway, so enCarga_ is set meanwhile and
 * turns away a second grouping or a close. Database work wrapped in paso reports its errors in a
 * box and answers false.
 */
#include "awards/estadistica/FEstadist.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include "awards/nucleo/VentanaTwips.h"
#include "awards/nucleo/Diplomas.h"
#include "platform/db/Database.h"
#include "platform/db/PreparedQuery.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"

namespace bv::diplomas {

namespace {

// The help line's text for each control that has one ("" clears it).
const struct {
    // Compared with the name ControlBajo answers. A control without a row here leaves the help
    // line showing its last text.
    const char* control;
    // Decoded with fromUtf8, so the accented letters need this source to be stored as UTF-8.
    const char* texto;
} kAyudas[] = {
    {"AgruparEntidad", " Se obtienen las estadísticas agrupadas por la entidad"},
    {"AgruparBandas", " Se obtienen las estadísticas agrupadas por Bandas"},
    {"AgruparModos", " Se obtienen las estadísticas agrupadas por Modos"},
    {"Desglosado", " Se obtienen las estadísticas desglosadas por Bandas y Modos"},
    {"Imprimir", " Pulsar para imprimir esta Estadística"},
    {"Log", " Pulsar para acceder a la configuración e impresión de las listas oficiales del Diploma"},
    {"EntidadesTrabajadas", " Presentación del número de QSO' trabajados o confirmados"},
    {"EntidadesConfirmadas", " Presentación del número de QSO' trabajados o confirmados"},
    {"LTrabajadas", " Presentación del número de QSO' trabajados o confirmados"},
    {"LConfirmadas", " Presentación del número de QSO' trabajados o confirmados"},
    {"PanelInformacion", " Presentación del número de QSO' trabajados o confirmados"},
    {"LabelProceso", " Tipo de datos del Libro de Ridedir procesandose"},
    {"PanelProceso", " Progreso de la obtención de Estadísticas para un proceso determinado"},
    {"List1",
     "Estadísticas obtenidas.Pulsar las teclas de <Inicio>, <Fin>,<Re Pág>,<Av Pág y <Flechas> para moverse"},
    {"SSCheck1", " Selecciona estadísticas de contactos Trabajados y Confirmados"},
    {"SSCheck2", " Selecciona estadísticas de contactos confirmados"},
    {"SSCheck3", " Selecciona estadísticas de contactos SIN confirmar"},
    {"PanelVerQsos", ""},
    {"SSFrame1", ""},
    {"SSFrame2", ""},
};

const QColor kGris(192, 192, 192);
// Also carries state: IluminaBoton gives it to the caption of the chosen grouping button, and
// RepiteAgrupacion looks for it to know what to run again. It must stay different from kGris.
const QColor kVerde(0, 255, 0);

}  // namespace

// One table for the whole program, built at the first call. Its functions are tested before they
// are called here, so an entry left empty makes its button or step do nothing instead of failing.
LugaresEstadistica& LugaresEstadist() {
    static LugaresEstadistica l;
    return l;
}

// The window deletes itself on closing, so the pointer returned is valid only until then. It is
// made without a Qt parent: `principal` is not its owner. The statistics are not ready on return,
// as their load waits for the event loop.
FEstadist* AbreEstadistica(QWidget* principal) {
    auto* v = new FEstadist(principal);
    v->setAttribute(Qt::WA_DeleteOnClose);
    v->Load();
    return v;
}

// `principal` is kept only to be shown again when this window closes; it may be null.
FEstadist::FEstadist(QWidget* principal, QWidget* parent) : QWidget(parent, Qt::Window), principal_(principal) {
    setObjectName(QStringLiteral("FEstadist"));
    setWindowTitle(QStringLiteral("Estadísticas"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    construye();
    // On the application and not on the window, so that function keys are seen before the focused
    // control takes them, and mouse moves over whichever control they fall on. eventFilter drops
    // what belongs to other windows.
    qApp->installEventFilter(this);
}

// The filter goes first, so that no application event reaches the window while its members are
// being destroyed.
FEstadist::~FEstadist() {
    qApp->removeEventFilter(this);
}

// The view button `n`, 1 to 4, the same numbers Agrupar stores in tipoVista_. Any other number
// gives nullptr, which the loops here don't test because they stay within 1 to 4.
QRadioButton* FEstadist::SSCheck(int n) const {
    QRadioButton* const o[] = {ssCheck1_, ssCheck2_, ssCheck3_, ssCheck4_};
    return n >= 1 && n <= 4 ? o[n - 1] : nullptr;
}

// The grouping button `n`, 1 to 4, the number kept in agrupacion_ and passed on to Agrupa. F1 to
// F4 press them in the same order; outside the range the answer is nullptr.
QPushButton* FEstadist::Boton(int n) const {
    QPushButton* const b[] = {agruparEntidad_, agruparBandas_, agruparModos_, desglosado_};
    return n >= 1 && n <= 4 ? b[n - 1] : nullptr;
}

// Creates the controls, then connects them. The handlers hang on `clicked`, which setChecked does
// not emit, so ticking a box or view from code neither starts a grouping nor writes to the award.
void FEstadist::construye() {
    // Measures are given at 15 units to the pixel: 12060 by 9060 makes 804 by 604. The places
    // below use the same units, with a margin of 120 at each side: the widest controls start at
    // 120 and end at 120 + 11820 = 11940.
    resize(12060 / 15, 9060 / 15);
    auto s = [](const char* t) { return QString::fromUtf8(t); };

    panelInformacion_ = Pon<QGroupBox>(this, "PanelInformacion", s("Evaluación"), Sitio(120, 60, 3600, 1560));
    lTrabajadas_ = Pon<QLabel>(panelInformacion_, "LTrabajadas", s("Trabajados"), Sitio(120, 420, 1680, 360));
    lConfirmadas_ = Pon<QLabel>(panelInformacion_, "LConfirmadas", s("Confirmados"), Sitio(120, 960, 1680, 360));
    for (QLabel* l : {lTrabajadas_, lConfirmadas_}) {
        Colores(l, Qt::yellow, Qt::black);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    entidadesTrabajadas_ =
        Pon<QLineEdit>(panelInformacion_, "EntidadesTrabajadas", {}, Sitio(1920, 420, 1500, 360));
    entidadesConfirmadas_ =
        Pon<QLineEdit>(panelInformacion_, "EntidadesConfirmadas", {}, Sitio(1920, 960, 1500, 360));

    ssFrame2_ = Pon<QGroupBox>(this, "SSFrame2", s("Agrupados por"), Sitio(3840, 60, 5400, 1560));
    agruparEntidad_ = Pon<QPushButton>(ssFrame2_, "AgruparEntidad", s("&Cuadriculas"), Sitio(120, 300, 1230, 450));
    agruparBandas_ = Pon<QPushButton>(ssFrame2_, "AgruparBandas", s("&Bandas"), Sitio(1440, 300, 1230, 450));
    agruparModos_ = Pon<QPushButton>(ssFrame2_, "AgruparModos", s("&Modos"), Sitio(2760, 300, 1230, 450));
    desglosado_ = Pon<QPushButton>(ssFrame2_, "Desglosado", s("&Desglose"), Sitio(4080, 300, 1230, 450));
    ssCheck1_ = Pon<QRadioButton>(ssFrame2_, "SSCheck1", s("Trabajados y Confirmados"), Sitio(120, 840, 2640, 300));
    ssCheck2_ = Pon<QRadioButton>(ssFrame2_, "SSCheck2", s("Solo Confirmados"), Sitio(2880, 840, 2400, 300));
    ssCheck3_ = Pon<QRadioButton>(ssFrame2_, "SSCheck3", s("Sin Confirmar"), Sitio(120, 1170, 2640, 300));
    ssCheck4_ = Pon<QRadioButton>(ssFrame2_, "SSCheck4", s("Sin Contactar"), Sitio(2880, 1170, 2400, 300));
    // Agrees with the tipoVista_ of 1 that Activacion sets for the first load, which does not read
    // these buttons.
    ssCheck1_->setChecked(true);

    ssFrame1_ = Pon<QGroupBox>(this, "SSFrame1", s("Opciones"), Sitio(9360, 60, 2580, 1560));
    imprimir_ = Pon<QPushButton>(ssFrame1_, "Imprimir", s("&Imprimir"), Sitio(180, 330, 2220, 480));
    volver_ = Pon<QPushButton>(ssFrame1_, "Volver", s("Volver"), Sitio(180, 900, 2220, 480));

    label2_ = Pon<QLabel>(this, "Label2", s("SELECCIONAR LOS TIPOS DE CONFIRMACIONES QUE ADMITE EL DIPLOMA"),
                          Sitio(120, 1740, 11820, 300));
    label2_->setAlignment(Qt::AlignCenter);
    Colores(label2_, Qt::black, kVerde);
    confirmadosQSL_ =
        Pon<QCheckBox>(this, "ConfirmadosQSL", s("Confirmados por TARJETA QSL"), Sitio(120, 2100, 3120, 330));
    confirmadosLOTW_ = Pon<QCheckBox>(this, "ConfirmadosLOTW", s("Confirmados LOTW"), Sitio(3300, 2100, 2010, 330));
    confirmadosEQSL_ = Pon<QCheckBox>(this, "ConfirmadosEQSL", s("Confirmados eQSL"), Sitio(5340, 2100, 2010, 330));
    confirmadosQDure_ =
        Pon<QCheckBox>(this, "ConfirmadosQDure", s("Confirmados QDure"), Sitio(7380, 2100, 2130, 330));
    confirmadosOtros_ =
        Pon<QCheckBox>(this, "ConfirmadosOtros", s("Confirmados OTROS sitios"), Sitio(9540, 2100, 2460, 330));
    // Ticked at each opening, since the award's row is read only for the other four types. It also
    // gives ClausulaConfirmacion at least one term from the start.
    confirmadosQSL_->setChecked(true);
    for (QCheckBox* c : {confirmadosQSL_, confirmadosLOTW_, confirmadosEQSL_, confirmadosQDure_, confirmadosOtros_}) {
        QFont f = c->font();
        f.setPointSize(8);  // five captions on one row
        c->setFont(f);
    }

    labelProceso_ = Pon<QLabel>(this, "LabelProceso", s("Procesado"), Sitio(120, 2550, 3600, 390));
    Colores(labelProceso_, Qt::red, Qt::black);
    {
        QFont f = labelProceso_->font();
        f.setBold(true);
        labelProceso_->setFont(f);
    }
    panelProceso_ = Pon<QProgressBar>(this, "PanelProceso", {}, Sitio(3840, 2550, 3600, 390));
    panelProceso_->setRange(0, 100);
    panelProceso_->setValue(0);
    verMapas_ = Pon<QPushButton>(this, "VerMapas", s("&Ver Mapas"), Sitio(7560, 2520, 2100, 450));
    log_ = Pon<QPushButton>(this, "Log", s("&Log del Diploma"), Sitio(9780, 2520, 2160, 450));

    panelVerQsos_ = Pon<QGroupBox>(this, "PanelVerQsos", {}, Sitio(120, 3060, 11820, 5160));
    // A fixed-pitch font, shared by the header and the lines, keeps the columns of both aligned;
    // so do the equal left edge and width of the two lists.
    QFont fija(QStringLiteral("Courier New"), 9);
    fija.setStyleHint(QFont::Monospace);
    listaLabel_ = Pon<QListWidget>(panelVerQsos_, "ListaLabel", {}, Sitio(60, 60, 11700, 330));
    listaLabel_->setFont(fija);
    list1_ = Pon<QListView>(panelVerQsos_, "List1", {}, Sitio(60, 420, 11700, 4680));
    list1_->setFont(fija);
    // Lines are many and of one height: the view lays out only the ones shown.
    list1_->setUniformItemSizes(true);
    list1_->setLayoutMode(QListView::Batched);
    lineas_ = new LineasOrdenadas(list1_);
    list1_->setModel(lineas_);
    // The header scrolls sideways with the lines under it.
    listaLabel_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listaLabel_->setTextElideMode(Qt::ElideNone);
    ui::Conecta(list1_->horizontalScrollBar(), &QScrollBar::valueChanged, listaLabel_->horizontalScrollBar(),
            &QScrollBar::setValue);
    listaLabel_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    mensaje_ = Pon<QLineEdit>(this, "Mensaje", {}, Sitio(120, 8310, 11820, 390));
    mensaje_->setReadOnly(true);
    // The help line changes as the pointer moves, and must not draw the keyboard away from the
    // list.
    mensaje_->setFocusPolicy(Qt::NoFocus);
    Colores(mensaje_, kVerde, Qt::black);
    mensaje_->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));

    // Without tracking, a move is reported only while a mouse button is down, and Ayuda would have
    // nothing to follow. It comes after the last control is built because findChildren sees only
    // those that exist.
    for (QWidget* w : findChildren<QWidget*>()) w->setMouseTracking(true);
    list1_->viewport()->setMouseTracking(true);

    for (int n = 1; n <= 4; ++n) ui::Conecta(Boton(n), &QPushButton::clicked, this, [this, n] { Agrupar(n); });
    ui::Conecta(imprimir_, &QPushButton::clicked, this, [this] {
        if (LugaresEstadist().Imprime) LugaresEstadist().Imprime(*this);
    });
    ui::Conecta(log_, &QPushButton::clicked, this, &FEstadist::Log);
    ui::Conecta(verMapas_, &QPushButton::clicked, this, [this] {
        if (LugaresEstadist().AbreMapas) LugaresEstadist().AbreMapas(*this);
    });
    ui::Conecta(volver_, &QPushButton::clicked, this, &QWidget::close);
    for (int n = 1; n <= 4; ++n) {
        // The button is already ticked when `clicked` arrives, so the grouping run again reads the
        // new view.
        ui::Conecta(SSCheck(n), &QRadioButton::clicked, this, [this, n] {
            lTrabajadas_->setText(n == 4 ? QStringLiteral("NO Contac.") : QStringLiteral("Trabajados"));
            RepiteAgrupacion();
        });
    }
    for (QCheckBox* c : {confirmadosQSL_, confirmadosLOTW_, confirmadosEQSL_, confirmadosQDure_, confirmadosOtros_})
        ui::Conecta(c, &QCheckBox::clicked, this, &FEstadist::CambioConfirmacion);
    // The header is a list only for its looks: a selection made in it is undone at once.
    ui::Conecta(listaLabel_, &QListWidget::itemSelectionChanged, listaLabel_, &QListWidget::clearSelection);
}

// Runs `cuerpo` and answers whether it ended without a database error. Only DbError is caught;
// other exceptions go on to the caller. Nothing is rolled back here, so what `cuerpo` did before
// failing stays unless it used a transaction of its own. `base` serves only to name the database
// in the box.
bool FEstadist::paso(const QString& base, const std::function<void()>& cuerpo) {
    try {
        cuerpo();
        return true;
    } catch (const db::DbError& error) {
        ui::msgBox(QStringLiteral("No se ha podido usar la base de datos %1:\r\n%2").arg(base, error.message()),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        return false;
    }
}

void FEstadist::Load() {
    ui::AjustaTamanoFormularioPasos(this, Diplomas().TantoPorCienVentana);
    ui::CentraFormulario(this);
    // Comes after the scaling, as it freezes whatever size the window has at this moment.
    setFixedSize(size());
    // Before show(), so that the boxes already hold the award's choices when the first load builds
    // its conditions.
    CargaConfirmacionesDiploma();
    const QString& criterio = Diplomas().Diploma.Criterio;
    // Entities never contacted can be listed only where there is a full list to compare with:
    // countries and provinces.
    ssCheck4_->setVisible(criterio == QLatin1String("Provincias") || criterio == QLatin1String("Paises"));
    show();
    activateWindow();
}

// Ticks the boxes from the award's row. The values are read by position, so the order of the
// columns in the SELECT must match the indexes below: 0 LOTW, 1 eQSL, 2 others, 3 QDure. With no
// row, the boxes stay as construye left them.
void FEstadist::CargaConfirmacionesDiploma() {
    ProgramaDiplomas& e = Diplomas();
    paso(e.BaseDiplomas, [&] {
        auto fila = e.BaseDiplomasAbierta->openRecordset(
            QStringLiteral("SELECT ConfirmadoPorLOTW, ConfirmadoPorEQSL, ConfirmadoPorOTROS, ConfirmadoPorQDure "
                           "FROM Diploma WHERE NumeroDiploma = ?"),
            db::RecordsetType::Snapshot, {e.DiplomaNumero});
        if (fila->eof()) return;
        confirmadosLOTW_->setChecked(fila->value(0).toBool());
        confirmadosEQSL_->setChecked(fila->value(1).toBool());
        confirmadosOtros_->setChecked(fila->value(2).toBool());
        confirmadosQDure_->setChecked(fila->value(3).toBool());
    });
}

// Opens the logbook first; if that fails the country database is not tried. A false answer can
// leave some of the pointers null, which CierraBases allows for. The country database is opened
// for reading only.
bool FEstadist::AbreBase() {
    ProgramaDiplomas& e = Diplomas();
    if (!paso(e.BaseLibro, [&] { libro_ = db::Database::open(files::resolve(e.BaseLibro)); }))
        return false;
    return paso(e.BasePaises, [&] {
        paises_ = db::Database::open(files::resolve(e.BasePaises), db::Database::Mode::ReadOnly);
        dxcc_ = paises_->openRecordset(QStringLiteral("Dxcc"), db::RecordsetType::Table);
    });
}

// Answers false, with `nombre` untouched, when the country database is not open or the code is not
// in it. It has no paso of its own: a database error reaches the caller.
bool FEstadist::NombrePais(const QString& dxcc, QString& nombre) {
    if (!paises_) return false;
    // Prepared once for the window: a recordset opened for each code cost a
    // sixth of a country award's walk.
    if (!consultaPais_)
        consultaPais_ =
            std::make_unique<db::PreparedQuery>(paises_, QStringLiteral("SELECT Pais FROM Dxcc WHERE Dxcc = ?"));
    consultaPais_->run({dxcc});
    if (!consultaPais_->next()) return false;
    nombre = consultaPais_->text(0);
    // Stepped to its end, so that its read of the file ends here.
    while (consultaPais_->next()) {
    }
    return true;
}

// Recordsets and the prepared query are released before the databases they read from. Each
// database is closed in its own paso, so an error in the first does not keep the second open, and
// the pointers are dropped in either case. Null pointers are skipped, as after a failed AbreBase.
void FEstadist::CierraBases() {
    ProgramaDiplomas& e = Diplomas();
    QsosEstadistica.reset();
    dxcc_.reset();
    consultaPais_.reset();
    if (libro_) paso(e.BaseLibro, [&] { libro_->close(); });
    if (paises_) paso(e.BasePaises, [&] { paises_->close(); });
    libro_.reset();
    paises_.reset();
}

// An exception must not travel through Qt's event loop, so it is reported here and the event
// counts as handled.
bool FEstadist::event(QEvent* evento) try {
    // A return from a window this one opened shows it again; a message box
    // closing does not.
    if (evento->type() == QEvent::Show)
        QTimer::singleShot(0, this, ui::Protegido([this] {
            // The timer fires on a later turn of the events, when the window may have been hidden
            // again.
            if (isVisible()) Activacion();
        }));
    return QWidget::event(evento);
} catch (...) {
    ui::InformaDelError();
    return true;
}

// Runs after each Show, but loads only while EstadisticaCargada is off. That flag lives in the
// shared state of the awards, not in this window.
void FEstadist::Activacion() {
    // The window is painted before the load, which may hold the event loop for long stretches.
    repaint();
    QCoreApplication::processEvents();
    ProgramaDiplomas& e = Diplomas();
    if (e.EstadisticaCargada || enCarga_) return;
    // Set before the work begins, as the load lets events run and another Show may queue this
    // method again.
    e.EstadisticaCargada = true;
    if (!AbreBase()) return;
    IluminaBoton(1);
    tipoVista_ = 1;
    agrupacion_ = 1;
    CargaEstadistica();
    if (LugaresEstadist().CargaTablaComarcasCantabria) LugaresEstadist().CargaTablaComarcasCantabria(*this);
}

// The first load. Unlike Agrupar it neither empties the list nor reads the view buttons: it relies
// on the tipoVista_ and agrupacion_ that Activacion has just set. A criterion outside the list
// returns before anything is touched.
void FEstadist::CargaEstadistica() {
    static const QStringList kConocidos = {QStringLiteral("Provincias"),  QStringLiteral("Paises"),
                                           QStringLiteral("Distritos"),   QStringLiteral("Cuadrículas"),
                                           QStringLiteral("Referencias"), QStringLiteral("Estaciones"),
                                           QStringLiteral("Municipios")};
    ProgramaDiplomas& e = Diplomas();
    if (!kConocidos.contains(e.Diploma.Criterio)) return;
    // Must precede Eventos, which can deliver a click or a close.
    enCarga_ = true;
    Proceso(QStringLiteral("Obteniendo datos"));
    Eventos();
    // The logbook's step and the grouping below have separate pasos, so that an error box names
    // the database concerned.
    const bool preparado = paso(e.BaseLibro, [&] { PreparaCriterio(*this); });
    DesactivarMenu();
    entidadesTrabajadas_->setText(QStringLiteral("0"));
    entidadesConfirmadas_->setText(QStringLiteral("0"));
    if (!preparado || !FiltroCompleto()) {
        // Nothing passes the award's rules: an empty list says so.
        Proceso(QStringLiteral("No hay Datos"));
    } else {
        if (LugaresEstadist().CargaCriterio) {
            // The lines go into the list as a batch: one reset of the view
            // at each turn of the events instead of a signal per line. The
            // batch closes before a failure's box shows.
            paso(e.BaseDiplomas, [&] {
                const LineasOrdenadas::Tanda tanda(*lineas_);
                LugaresEstadist().CargaCriterio(*this);
            });
        }
        Proceso(QStringLiteral("Fin Proceso"));
    }
    // Reached after a database error too, since paso has already dealt with it; otherwise the menu
    // would stay disabled.
    ActivarMenu();
    MuestraLista();
    enCarga_ = false;
}

// Empties the list and groups again with button `boton`, 1 to 4. It answers false only when a
// database error was reported; a call turned away, or one whose filter is incomplete, answers
// true.
bool FEstadist::Agrupar(int boton) {
    // The view of entities not contacted exists only for the grouping by entity. The other buttons
    // leave the list as it is.
    if (ssCheck4_->isChecked() && boton != 1) return true;
    if (enCarga_) return true;
    // Set before anything that runs events, so that a second click finds it and returns.
    enCarga_ = true;
    // The lines and the two lists kept beside them are emptied together, as CambioConfirmacion
    // does, so that nothing of the previous grouping is carried over.
    lineas_->Vacia();
    ListaEntidad.clear();
    ListaBanda.clear();
    IluminaBoton(boton);
    DesactivarMenu();
    // With no view ticked tipoVista_ keeps its value, for instance the 0 that
    // ActualizaDiplomaConfirmados leaves.
    if (ssCheck2_->isChecked())
        tipoVista_ = 2;
    else if (ssCheck1_->isChecked())
        tipoVista_ = 1;
    else if (ssCheck3_->isChecked())
        tipoVista_ = 3;
    else if (ssCheck4_->isChecked())
        tipoVista_ = 4;
    agrupacion_ = boton;
    Proceso(QStringLiteral("Obteniendo datos"));
    entidadesTrabajadas_->setText(QStringLiteral("0"));
    entidadesConfirmadas_->setText(QStringLiteral("0"));
    Eventos();
    bool hecha = true;
    if (FiltroCompleto() && LugaresEstadist().Agrupa)
        hecha = paso(Diplomas().BaseDiplomas, [&] {
            const LineasOrdenadas::Tanda tanda(*lineas_);
            LugaresEstadist().Agrupa(*this, boton);
        });
    ActivarMenu();
    Proceso(QStringLiteral("Fin Proceso"));
    MuestraLista();
    enCarga_ = false;
    return hecha;
}

// Puts the cursor on the first line and the keyboard in the list, so the arrow and page keys work
// at once. An empty list does not take the focus.
void FEstadist::MuestraLista() {
    list1_->setVisible(true);
    if (lineas_->Cuenta() > 0) {
        list1_->setCurrentIndex(lineas_->index(0));
        list1_->setFocus();
    }
}

// Finds the current grouping by the green caption IluminaBoton gave its button. Before the first
// load none is lit and nothing happens.
void FEstadist::RepiteAgrupacion() {
    for (int n = 1; n <= 4; ++n) {
        if (Boton(n)->palette().color(QPalette::ButtonText) == kVerde) {
            Agrupar(n);
            return;
        }
    }
}

// The lines shown were counted under the earlier confirmations, so they are cleared and not
// grouped again here; the next grouping or view button does that. The new choice is stored in the
// award.
void FEstadist::CambioConfirmacion() {
    // At least one type must remain ticked, or ClausulaConfirmacion would have no term. Unticking
    // the card box while it is the only one ticks it again.
    if (!confirmadosQDure_->isChecked() && !confirmadosLOTW_->isChecked() && !confirmadosEQSL_->isChecked() &&
        !confirmadosOtros_->isChecked())
        confirmadosQSL_->setChecked(true);
    if (!Diplomas().EstadisticaCargada) return;
    lineas_->Vacia();
    ListaEntidad.clear();
    ListaBanda.clear();
    for (QRadioButton* o : {ssCheck1_, ssCheck2_, ssCheck3_}) {
        // Radio buttons of one frame keep one ticked unless set apart.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    ActualizaDiplomaConfirmados();
}

// Stores the four types CargaConfirmacionesDiploma reads back; the card box is not stored. The
// values follow the order of the question marks, with the award's number last.
void FEstadist::ActualizaDiplomaConfirmados() {
    ProgramaDiplomas& e = Diplomas();
    paso(e.BaseDiplomas, [&] {
        e.BaseDiplomasAbierta->execute(
            QStringLiteral("UPDATE Diploma SET ConfirmadoPorLOTW = ?, ConfirmadoPorEQSL = ?, ConfirmadoPorOTROS = ?, "
                           "ConfirmadoPorQDure = ? WHERE NumeroDiploma = ?"),
            {confirmadosLOTW_->isChecked(), confirmadosEQSL_->isChecked(), confirmadosOtros_->isChecked(),
             confirmadosQDure_->isChecked(), e.DiplomaNumero});
    });
    // No view is chosen now: the views are numbered from 1.
    tipoVista_ = 0;
}

// Builds a condition to be added to an existing one, hence the leading "and". With only LOTW
// ticked it gives " and ( QslViaRecibida like '*L*' ) "; with the card box also ticked, the card
// terms come first and the LOTW term follows after "OR". With no box ticked the parentheses would
// be empty, which CambioConfirmacion prevents.
Condicion FEstadist::ClausulaConfirmacion() const {
    Condicion c;
    // True once a term is written, so that "OR" goes between terms and never before the first.
    bool otro = false;
    if (confirmadosQSL_->isChecked()) {
        c.Fija(" and (QslViaRecibida = '' or QslViaRecibida = Null or QslViaRecibida like '*D*' or "
               "QslViaRecibida like '*B*' or QslViaRecibida like '*Q*' ");
        otro = true;
    } else {
        c.Fija(" and ( ");
    }
    const std::pair<QCheckBox*, const char*> tipos[] = {{confirmadosLOTW_, "QslViaRecibida like '*L*' "},
                                                       {confirmadosEQSL_, "QslViaRecibida like '*E*' "},
                                                       {confirmadosQDure_, "QslViaRecibida like '*Q*' "},
                                                       {confirmadosOtros_, "QslViaRecibida like '*X*' "}};
    for (const auto& [caja, texto] : tipos) {
        if (!caja->isChecked()) continue;
        if (otro) c.Fija("OR ");
        c.Fija(texto);
        otro = true;
    }
    c.Fija(") ");
    return c;
}

// Lights one button and dims the others; a number outside 1 to 4 dims all four. Only the caption's
// colour changes in each palette.
void FEstadist::IluminaBoton(int boton) {
    for (int n = 1; n <= 4; ++n) {
        QPalette p = Boton(n)->palette();
        p.setColor(QPalette::ButtonText, n == boton ? kVerde : kGris);
        Boton(n)->setPalette(p);
    }
}

// Undoes DesactivarMenu. Enabling the frame brings back its controls except those disabled one by
// one, which is how this award keeps only the grouping by entity and the first view.
void FEstadist::ActivarMenu() {
    ssFrame2_->setEnabled(true);
    if (Diplomas().Diploma.Nombre == kDiplomaCantabria) {
        for (QWidget* w : std::initializer_list<QWidget*>{agruparBandas_, agruparModos_, desglosado_, ssCheck2_,
                                                          ssCheck3_, ssCheck4_})
            w->setEnabled(false);
        ssCheck1_->setEnabled(true);
    }
    for (QWidget* w : {imprimir_, log_, verMapas_, volver_}) w->setEnabled(true);
}

// Disabling the frame disables the grouping and view buttons in it. Volver goes too; closing from
// the title bar is refused by closeEvent.
void FEstadist::DesactivarMenu() {
    for (QWidget* w : std::initializer_list<QWidget*>{ssFrame2_, imprimir_, log_, verMapas_, volver_})
        w->setEnabled(false);
}

void FEstadist::TitulosCriterio(const QString& trabajadas, const QString& confirmadas, const QString& agrupar,
                                const QString& panel) {
    lTrabajadas_->setText(trabajadas);
    lConfirmadas_->setText(confirmadas);
    agruparEntidad_->setText(agrupar);
    panelInformacion_->setTitle(panel);
}

void FEstadist::Proceso(const QString& paso) {
    labelProceso_->setText(paso);
}

// The bar runs from 0 to 100; it ignores a value outside that range.
void FEstadist::Progreso(int porcentaje) {
    panelProceso_->setValue(porcentaje);
}

// Lets the window repaint during a long walk. It also delivers clicks, keys and closes, so a
// caller in the middle of its work needs enCarga_ set.
void FEstadist::Eventos() {
    // The view reads the lines written so far, never a batch half told.
    lineas_->Publica();
    QCoreApplication::processEvents();
}

// Answers true when the key pressed a button and must go no further. A key with Shift, Ctrl or
// Alt, or one whose button is disabled, is left to the control that has the focus.
bool FEstadist::Tecla(int tecla, Qt::KeyboardModifiers modificadores) {
    if (modificadores & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return false;
    QPushButton* b = nullptr;
    switch (tecla) {
        case Qt::Key_F1: b = agruparEntidad_; break;
        case Qt::Key_F2: b = agruparBandas_; break;
        case Qt::Key_F3: b = agruparModos_; break;
        case Qt::Key_F4: b = desglosado_; break;
        case Qt::Key_F5: b = imprimir_; break;
        default: return false;
    }
    // isEnabled is false also while the button's frame is disabled.
    if (!b->isEnabled()) return false;
    b->setFocus();
    b->click();
    return true;
}

void FEstadist::Ayuda(const QPoint& global) {
    // The control under the pointer, as the move reaches its parents too.
    const QString nombre = ControlBajo(this, global);
    if (nombre.isEmpty()) return;
    for (const auto& a : kAyudas) {
        if (nombre == QLatin1String(a.control)) {
            mensaje_->setText(QString::fromUtf8(a.texto));
            return;
        }
    }
}

bool FEstadist::eventFilter(QObject* objeto, QEvent* evento) try {
    auto* w = qobject_cast<QWidget*>(objeto);
    // The filter hears the whole application, including objects that are not widgets; only this
    // window's own controls pass.
    if (!w || w->window() != this) return QWidget::eventFilter(objeto, evento);
    if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // Returning true keeps the function key from also reaching the focused control.
        if (Tecla(k->key(), k->modifiers())) return true;
    } else if (evento->type() == QEvent::MouseMove) {
        // The global position is used because the local one depends on which control received the
        // move.
        Ayuda(static_cast<QMouseEvent*>(evento)->globalPosition().toPoint());
    }
    return QWidget::eventFilter(objeto, evento);
} catch (...) {
    ui::InformaDelError();
    return true;
}

void FEstadist::closeEvent(QCloseEvent* evento) try {
    // The window deletes itself on closing, while a load or grouping further up the stack is still
    // using it and its databases.
    if (enCarga_) {
        evento->ignore();
        return;
    }
    // The databases are closed before the main window comes back. If this throws, the close is
    // refused and the window stays open.
    CierraBases();
    evento->accept();
    if (principal_) principal_->show();
} catch (...) {
    evento->ignore();
    ui::InformaDelError();
}

}  // namespace bv::diplomas
