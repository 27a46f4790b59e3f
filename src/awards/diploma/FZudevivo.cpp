/*
 * Runs the main window of the awards program: it lists the awards, shows the rules of the selected
 * one and lets the user add, modify, delete or configure them. EstadoDiplomas steers it: 0 with no
 * awards, 1 showing one, 2 entering a new one, 3 modifying. Load prepares the databases and the
 * size before the window is shown, and the first activation then opens the awards database and
 * fills the list. Selecting an entry reads all its rules into visible and hidden lists, which hold
 * the working copy for the dialogs and the save. One event filter handles command keys, upper-case
 * typing, help and the panels that wake up under the pointer.
 */
#include "awards/diploma/FZudevivo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "awards/nucleo/BasesDiplomas.h"
#include "awards/diploma/DialogosListas.h"
#include "awards/nucleo/DiplomaCargado.h"
#include "awards/estadistica/FEstadist.h"
#include "awards/diploma/GrabaDiploma.h"
#include "awards/nucleo/Diplomas.h"
#include "awards/diploma/ReglasDiploma.h"
#include "awards/nucleo/VerificaDiploma.h"
#include "awards/nucleo/PasosDiplomas.h"
#include "awards/diploma/ComboAbierta.h"
#include "awards/nucleo/ProvinciasDiplomas.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/Programs.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "schema/LibrosRidedir.h"

namespace bv::diplomas {

namespace {

// The layout is given in twips, as the form was designed.
constexpr int px(int twips) {
    // Fifteen twips make one pixel, and the division drops the remainder: 12060 gives 804, while
    // 324 gives 21 and not 21.6.
    return twips / 15;
}

QRect caja(int izquierda, int arriba, int ancho, int alto) {
    return QRect(px(izquierda), px(arriba), px(ancho), px(alto));
}

// The object name is more than a label: Lista, Orden and Marco find the controls by it, so a
// changed name must be changed in the tables and calls that use it.
template <typename W>
W* control(QWidget* padre, const char* nombre, QRect sitio) {
    auto* w = new W(padre);
    w->setObjectName(QString::fromLatin1(nombre));
    w->setGeometry(sitio);
    return w;
}

QLabel* etiqueta(QWidget* padre, const QString& texto, QRect sitio) {
    auto* l = new QLabel(texto, padre);
    l->setGeometry(sitio);
    return l;
}

QGroupBox* marco(QWidget* padre, const char* nombre, const QString& titulo, QRect sitio) {
    auto* g = control<QGroupBox>(padre, nombre, sitio);
    g->setTitle(titulo);
    return g;
}

QListWidget* lista(QWidget* padre, const char* nombre, bool ordenada, QRect sitio, bool visible = true) {
    auto* l = control<QListWidget>(padre, nombre, sitio);
    // The sorting flag serves only as a note during construction: construye saves it in a property
    // of the list and then turns Qt's sorting off.
    l->setSortingEnabled(ordenada);
    // The hidden lists only carry an award's rules.
    if (!visible) l->setVisible(false);
    return l;
}

// A date box of the design is a few pixels short of "01-01-2020" in today's
// fonts: the box keeps its place and takes a smaller letter.
void CabeFecha(QLineEdit* caja) {
    QStyleOptionFrame o;
    o.initFrom(caja);
    o.rect = caja->rect();
    o.lineWidth = caja->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, caja);
    const QMargins m = caja->textMargins();
    // Qt keeps 2 pixels each side and one for the cursor.
    const int cabe = caja->style()->subElementRect(QStyle::SE_LineEditContents, &o, caja).width() - m.left() -
                     m.right() - 5;
    QFont letra = caja->font();
    const QString muestra = QStringLiteral("00-00-0000");
    // Shrinks the letter by one step and reports whether it could. A font set in points goes down
    // by 0.5 to 5.5; one set in pixels has no positive point size and goes down by 1 to 7. The
    // false at the floor ends the loop below, even if the sample date is still too wide.
    const auto menor = [&letra] {
        if (letra.pointSizeF() > 0) {
            if (letra.pointSizeF() <= 5.5) return false;
            letra.setPointSizeF(letra.pointSizeF() - 0.5);
        } else {
            if (letra.pixelSize() <= 7) return false;
            letra.setPixelSize(letra.pixelSize() - 1);
        }
        return true;
    };
    while (QFontMetrics(letra).horizontalAdvance(muestra) > cabe && menor()) {
    }
    caja->setFont(letra);
}

// One rules panel as construye builds it, in twips. A null `visible` marks the panel that shows
// two lists, bands and modes, instead of one. `ocultas` names the invisible lists that travel with
// the panel.
struct PanelRegla {
    const char* marco;
    const char* titulo;
    int izquierda, arriba, alto;
    const char* orden;
    const char* textoOrden;
    const char* etiqueta;
    const char* visible;
    bool ordenada;
    std::initializer_list<const char*> ocultas;
};

// What ActivaPanel switches on for one panel. `indice` is also the key in activos_, so it has to
// be unique; the gaps in the numbering are harmless because PanelDe searches by value.
struct PanelLuz {
    int indice;
    const char* marco;
    std::initializer_list<const char*> listas;
    const char* orden;  // the list command, or none
};

// The panels the pointer lights, by their index.
const PanelLuz kPaneles[] = {
    {1, "PanelDiploma", {"ListaDiplomas"}, nullptr},
    {2, "PanelPaises", {"ListaPaises"}, "ActualizaPaises"},
    {3, "PanelProvincias", {"ListaProv"}, "ActualizaProvincias"},
    {6, "PanelBandas", {"ListaBandas", "ListaModos"}, "ActualizaBandas"},
    {7, "PanelMunicipios", {"ListaMunicipios"}, "ActualizaMunicipios"},
    {8, "PanelReferencias", {"ListaRef"}, "ActualizaReferencias"},
    {9, "PanelCuadriculas", {"ListaCua"}, "ActualizaCuadriculas"},
    {10, "PanelCriterio", {}, nullptr},
    {11, "PanelDistritos", {"ListaDist"}, "ActualizaDistritos"},
    {12, "PanelEstaciones", {"ListaEst"}, "ActualizaEstaciones"},
};

// Returns nullptr for an index without a row, such as 0, 4 or 5.
const PanelLuz* PanelDe(int indice) {
    for (const PanelLuz& p : kPaneles)
        if (p.indice == indice) return &p;
    return nullptr;
}

// PanelConcurso has no row in the table and gets 0, which ActivaPanel takes as "switch everything
// off". Frames without an index, such as PanelOpciones, give -1.
int IndiceDe(const QString& marco) {
    if (marco == QLatin1String("PanelConcurso")) return 0;
    for (const PanelLuz& p : kPaneles)
        if (marco == QLatin1String(p.marco)) return p.indice;
    return -1;
}

// Together with kVisibles this is what DesactivaTodo turns off. A new rules panel needs its
// command and its list here, or they would stay enabled when another panel is lit.
const char* const kOrdenes[] = {"ActualizaPaises",      "ActualizaProvincias", "ActualizaReferencias",
                                "ActualizaCuadriculas", "ActualizaDistritos",  "ActualizaEstaciones",
                                "ActualizaBandas",      "ActualizaMunicipios"};
const char* const kVisibles[] = {"ListaPaises", "ListaProv", "ListaRef",        "ListaCua",  "ListaDist",
                                 "ListaEst",    "ListaBandas", "ListaModos", "ListaMunicipios"};
// The dialog each list command opens.
const struct {
    const char* orden;
    const char* dialogo;
} kDialogos[] = {{"ActualizaPaises", "ListPais"},      {"ActualizaProvincias", "ListProv"},
                 {"ActualizaReferencias", "ListRef"},  {"ActualizaCuadriculas", "ListCua"},
                 {"ActualizaDistritos", "ListDist"},   {"ActualizaEstaciones", "ListEst"},
                 {"ActualizaBandas", "ListBand"},      {"ActualizaMunicipios", "ListMun"}};

// These texts are stored as the award's criterion and compared again in ListaDelCriterio, so a
// spelling changed here must be changed there as well.
const QString kCriterios[] = {QStringLiteral("Paises"),     QStringLiteral("Provincias"),
                              QStringLiteral("Cuadrículas"), QStringLiteral("Municipios"),
                              QStringLiteral("Estaciones"), QStringLiteral("Distritos"),
                              QStringLiteral("Referencias")};

// A criterion without a row gives nullptr, and VerificaConfiguracion then asks for no list beyond
// bands and modes.
const char* ListaDelCriterio(const QString& criterio) {
    static const struct {
        const char* criterio;
        const char* lista;
    } t[] = {{"Paises", "ListaPaises"},        {"Provincias", "ListaProv"},  {"Cuadrículas", "ListaCua"},
             {"Municipios", "ListaMunicipios"}, {"Estaciones", "ListaEst"},  {"Distritos", "ListaDist"},
             {"Referencias", "ListaRef"}};
    for (const auto& e : t)
        if (criterio == QString::fromUtf8(e.criterio)) return e.lista;
    return nullptr;
}

const QString kAyudaDiploma = QStringLiteral(
    ".- Es obligatorio el nombre del Diploma y seleccionar un Criterio de selección de QSOS. Seguidamente, "
    "configure Países, Provincias,Cuadriculas, QthLocator, Distritos, Estaciones, Bandas o Modos, según las "
    "Bases del Diploma.\n.- Deslizando el puntero del ratón sobre los paneles de 'Configuración' estos se "
    "iluminarán y podrá acceder a la misma.\n.- Cuando finalize, Pulse 'Aceptar' para grabar el Diploma o "
    "'Cancelar' para anular los cambios.");

void Verifica(const QString& texto, const QString& titulo, QWidget* padre) {
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Critical, titulo, padre);
}

void Fondo(QLineEdit* campo, bool enfocado) {
    QPalette p = campo->palette();
    p.setColor(QPalette::Base, enfocado ? QColor(192, 255, 255) : QColor(Qt::white));
    campo->setPalette(p);
}

}  // namespace

FZudevivo::FZudevivo(std::function<void(int)> termina, QWidget* parent)
    : QWidget(parent), termina_(std::move(termina)) {
    setObjectName(QStringLiteral("Zudevivo"));
    setWindowTitle(QStringLiteral("Zudevivo"));
    construye();
}

FZudevivo::~FZudevivo() = default;

// Builds every control first, then keeps pointers to the ones used often, then connects the
// signals. The order matters because the later parts look controls up by name and use the result
// without testing it.
void FZudevivo::construye() {
    resize(px(12060), px(9060));
    // The top frames start at the window's edge, not above it: their
    // titles are drawn inside the frame, above its line.

    auto* diploma = marco(this, "PanelDiploma", QStringLiteral("Selección Objeto"), caja(30, 0, 4125, 2655));
    etiqueta(diploma, QStringLiteral("Objeto seleccionado"), caja(120, 300, 3900, 255));
    auto* combo = control<ComboAbierta>(diploma, "ListaDiplomas", caja(120, 570, 3885, 2040));
    // The inner list takes the same name as the combo around it, so that Lista("ListaDiplomas")
    // finds the list widget when ActivaPanel enables panel 1.
    combo->lista()->setObjectName(combo->objectName());

    auto* criterio = marco(this, "PanelCriterio", QStringLiteral("Selección por"), caja(4170, 0, 1875, 2655));
    etiqueta(criterio, QStringLiteral("Criterio"), caja(120, 300, 1650, 255));
    control<QComboBox>(criterio, "ListaCriterios", caja(120, 570, 1650, 315));

    auto* opciones = marco(this, "PanelOpciones", QString(), caja(6060, 0, 5955, 2655));
    const struct {
        const char* nombre;
        const char* texto;
        QRect sitio;
    } ordenes[] = {
        {"Alta", "&Nuevo", caja(72, 156, 900, 852)},
        {"Modificar", "&Modifica", caja(1008, 156, 900, 852)},
        {"BorraReg", "&Borrar", caja(1944, 156, 900, 852)},
        {"Aceptar", "&Aceptar", caja(3168, 156, 900, 852)},
        {"Cancelar", "&Cancelar", caja(4080, 156, 900, 852)},
        {"Salir", "Salir", caja(4992, 156, 900, 852)},
        {"Estadist", "&Estadística y Log", caja(75, 1080, 2025, 855)},
    };
    for (const auto& o : ordenes) {
        auto* b = control<QPushButton>(opciones, o.nombre, o.sitio);
        b->setText(QString::fromUtf8(o.texto));
        if (QLatin1String(o.nombre) == QLatin1String("Salir")) salir_ = b;
    }
    ui::Conecta(salir_, &QPushButton::clicked, this, [this] { SalirClick(); });
    auto* proceso = etiqueta(opciones, QStringLiteral("Procesando"), caja(2200, 1150, 3600, 255));
    proceso->setObjectName(QStringLiteral("LabelProceso"));
    proceso->setVisible(false);
    auto* barra = control<QProgressBar>(opciones, "PanelProceso", caja(2200, 1500, 3600, 375));
    barra->setRange(0, 100);
    barra->setVisible(false);

    auto* mensaje = marco(this, "PanelMensaje", QString(), caja(6060, 0, 5955, 2655));
    auto* textoMensaje = control<QLabel>(mensaje, "Mensaje", caja(60, 120, 5835, 2535));
    textoMensaje->setWordWrap(true);
    mensaje->setVisible(false);

    panelConcurso_ = marco(this, "PanelConcurso", QString(), caja(30, 2640, 11985, 735));
    const struct {
        const char* texto;
        int etiqueta;
        const char* nombre;
        int izquierda, ancho, largo;
    } cajas[] = {
        {"Objeto", 150, "Diploma", 930, 4935, 32},
        {"Modo", 5985, "Modo", 6630, 1125, 10},
        {"Válido Desde", 7860, "FechaDesde", 9120, 1065, 5},
        {"Hasta", 10275, "FechaHasta", 10860, 1065, 5},
    };
    // Each caption runs from its own left edge up to its box: for "Objeto" that is 930 - 150 = 780
    // twips, or 52 pixels. The lengths set here are starting values, which AjustaCampos replaces
    // from the table definition where it can.
    for (const auto& c : cajas) {
        etiqueta(panelConcurso_, QString::fromUtf8(c.texto), caja(c.etiqueta, 330, c.izquierda - c.etiqueta, 285));
        auto* e = control<QLineEdit>(panelConcurso_, c.nombre, caja(c.izquierda, 300, c.ancho, 315));
        e->setMaxLength(c.largo);
    }

    const PanelRegla reglas[] = {
        {"PanelEstaciones", "Estaciones", 30, 3300, 2715, "ActualizaEstaciones", "Configuración &Estaciones",
         "Estaciones Válidas", "ListaEst", false, {"ListaEstObligadas"}},
        {"PanelPaises", "Paises", 3030, 3300, 2715, "ActualizaPaises", "Configuración &Paises", "Paises Válidos",
         "ListaPaises", true, {"ListaPaisesObligados"}},
        {"PanelProvincias", "Provincias o Estados", 6030, 3300, 2715, "ActualizaProvincias",
         "Configuración P&rovincias", "Provincias Válidas", "ListaProv", false,
         {"ListaProvObligadas", "ListaAliasProv"}},
        {"PanelDistritos", "Distritos", 9030, 3300, 2715, "ActualizaDistritos", "Configuración &Distritos",
         "Distritos Válidos", "ListaDist", true, {"ListaDistObligados"}},
        {"PanelCuadriculas", "Cuadrículas", 30, 6030, 2970, "ActualizaCuadriculas", "Configuración &Cuadrículas",
         "Cuadrículas Válidas", "ListaCua", true, {"ListaCuaObligadas"}},
        {"PanelReferencias", "Referencias", 3030, 6030, 2970, "ActualizaReferencias",
         "Configuración &Referencias", "Referencias Válidas", "ListaRef", false,
         {"ListaRefObligadas", "ListaEntidades"}},
        {"PanelMunicipios", "Municipios o Poblaciones", 6030, 6030, 2970, "ActualizaMunicipios",
         "Configuración &Municipios", "Municipios Válidos", "ListaMunicipios", true, {"ListaMunObligados"}},
        {"PanelBandas", "Bandas y Modos", 9030, 6030, 2970, "ActualizaBandas", "Conf. &Bandas y modos", nullptr,
         nullptr, false, {"ListaBandasObligadas", "ListaModosObligados"}},
    };
    for (const PanelRegla& r : reglas) {
        auto* p = marco(this, r.marco, QString::fromUtf8(r.titulo), caja(r.izquierda, r.arriba, 2985, r.alto));
        auto* orden = control<QPushButton>(p, r.orden, caja(70, 360, 2844, 324));
        orden->setText(QString::fromUtf8(r.textoOrden));
        // Height left for a list that starts at 990 and keeps 90 free below. A panel of 2715 twips
        // leaves 1635, or 109 pixels; one of 2970 leaves 1890, or 126 pixels.
        const int bajo = r.alto - 990 - 90;
        if (r.visible) {
            etiqueta(p, QString::fromUtf8(r.etiqueta), caja(70, 690, 2844, 255));
            lista(p, r.visible, r.ordenada, caja(70, 990, 2844, bajo));
        } else {
            etiqueta(p, QStringLiteral("Bandas"), caja(70, 1020, 1380, 255));
            lista(p, "ListaBandas", false, caja(70, 1320, 1380, r.alto - 1320 - 90));
            etiqueta(p, QStringLiteral("Modos"), caja(1530, 690, 1380, 255));
            lista(p, "ListaModos", false, caja(1530, 990, 1384, bajo));
        }
        const bool ordenadas = r.ordenada;
        // The hidden lists share one rectangle, which does not matter because they are not drawn.
        // They are ordinary children, so Lista, PonReglas and VaciaListasDiploma reach them like
        // the visible ones.
        for (const char* oculta : r.ocultas) lista(p, oculta, ordenadas, caja(70, 990, 2844, bajo), false);
    }

    panelMensaje_ = mensaje;
    // It covers the commands while the help shows.
    mensaje->setAutoFillBackground(true);
    mensaje->raise();
    mensaje_ = textoMensaje;
    listaDiplomas_ = combo->lista();
    listaCriterios_ = findChild<QComboBox*>(QStringLiteral("ListaCriterios"));
    diploma_ = findChild<QLineEdit*>(QStringLiteral("Diploma"));
    modo_ = findChild<QLineEdit*>(QStringLiteral("Modo"));
    fechaDesde_ = findChild<QLineEdit*>(QStringLiteral("FechaDesde"));
    fechaHasta_ = findChild<QLineEdit*>(QStringLiteral("FechaHasta"));
    // The sorted lists keep the program's own collation, filled in order.
    for (QListWidget* l : findChildren<QListWidget*>()) {
        l->setProperty("ordenada", l->isSortingEnabled());
        l->setSortingEnabled(false);
    }
    const std::pair<const char*, void (FZudevivo::*)()> clics[] = {
        {"Alta", &FZudevivo::AltaClick},         {"Modificar", &FZudevivo::ModificarClick},
        {"BorraReg", &FZudevivo::BorraRegClick}, {"Aceptar", &FZudevivo::AceptarClick},
        {"Cancelar", &FZudevivo::CancelarClick}, {"Estadist", &FZudevivo::EstadistClick}};
    // The init capture gives each lambda its own copy of the method pointer, which must outlive
    // this loop and the local table.
    for (const auto& [nombre, clic] : clics)
        ui::Conecta(Orden(nombre), &QPushButton::clicked, this, [this, clic = clic] { (this->*clic)(); });
    for (const auto& d : kDialogos)
        ui::Conecta(Orden(d.orden), &QPushButton::clicked, this,
                [this, dialogo = QString::fromLatin1(d.dialogo)] { AbreListaConfiguracion(dialogo); });
    // The selection, not the current row: the mouse makes an entry current
    // before it selects it, code and keys make it current and select it.
    ui::Conecta(listaDiplomas_, &QListWidget::itemSelectionChanged, this, [this] { ListaDiplomasClick(); });
    ui::Conecta(listaDiplomas_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // A click on the entry already selected changes no row: reload it here.
        if (listaDiplomas_->row(item) == filaAntesDeClic_) ListaDiplomasClick();
    });
    // Mouse presses go to the viewport, not to the list itself. The filter sees them before the
    // list moves its current row, so filaAntesDeClic_ holds the row from before the click.
    listaDiplomas_->viewport()->installEventFilter(this);
    // `activated` comes only from a choice by the user. Code that sets the index has to call
    // ListaCriteriosClick itself, as MuestraCriterioDiploma does.
    ui::Conecta(listaCriterios_, qOverload<int>(&QComboBox::activated), this, [this](int) { ListaCriteriosClick(); });
    for (const char* visible : {"ListaPaises", "ListaProv", "ListaDist", "ListaEst", "ListaCua", "ListaBandas",
                                "ListaModos"}) {
        QListWidget* l = Lista(visible);
        // These lists are for reading: a click drops the mark and the current row, but leaves the
        // focus on the list so that it can still be scrolled with the keys.
        ui::Conecta(l, &QListWidget::itemClicked, this, [l] {
            l->clearSelection();
            l->setCurrentRow(-1, QItemSelectionModel::Clear);
            l->setFocus();
        });
    }
    for (QLineEdit* campo : {diploma_, modo_, fechaDesde_, fechaHasta_}) campo->installEventFilter(this);
    Orden("Cancelar")->installEventFilter(this);
    // Without tracking, Qt reports moves only while a button is held. Each child needs it too,
    // because the move goes to the widget under the pointer and Puntero would otherwise miss it.
    setMouseTracking(true);
    for (QWidget* w : findChildren<QWidget*>()) w->setMouseTracking(true);
    // Installed on the application so that keys and moves of every child pass through one place;
    // eventFilter then drops what belongs to other windows.
    qApp->installEventFilter(this);
}

QListWidget* FZudevivo::Lista(const char* nombre) const {
    return findChild<QListWidget*>(QString::fromLatin1(nombre));
}

QPushButton* FZudevivo::Orden(const char* nombre) const {
    return findChild<QPushButton*>(QString::fromLatin1(nombre));
}

// Looks only among the window's direct children, which is where construye puts all the frames.
QGroupBox* FZudevivo::Marco(const char* nombre) const {
    return findChild<QGroupBox*>(QString::fromLatin1(nombre), Qt::FindDirectChildrenOnly);
}

// Runs one database step. A DbError is shown with the name of the base and ends the program
// through termina(1), so on false the caller must return at once and touch nothing more. Other
// exceptions are not caught here and go on to the caller.
bool FZudevivo::paso(const QString& base, const std::function<void()>& cuerpo) {
    try {
        cuerpo();
        return true;
    } catch (const db::DbError& error) {
        ui::msgBox(QStringLiteral("No se ha podido abrir o actualizar la base de datos %1:\r\n%2")
                       .arg(base, error.message()),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        termina(1);
        return false;
    }
}

// The flags are set before close(), since closeEvent refuses to close while cierrePermitido_ is
// false, and terminado_ keeps a late activation from starting work again. The code goes to the
// callback if one was given; otherwise it becomes the exit code of the application.
void FZudevivo::termina(int codigo) {
    terminado_ = true;
    cierrePermitido_ = true;
    close();
    if (termina_)
        termina_(codigo);
    else
        QCoreApplication::exit(codigo);
}

// Prepares everything that must be ready before the window is shown. A false result means that
// termina has already run and the window must not be shown.
bool FZudevivo::Load() {
    ProgramaDiplomas& e = Diplomas();
    QString clave;
    ResultadoBases elegidas = ResultadoBases::Elegidas;
    // The result is assigned inside the step, so it means something only when paso returns true. A
    // rejected key is no database error and gets its own message below.
    if (!paso(QString::fromLatin1(schema::kBaseLibrosRidedir), [&] { elegidas = EligeBasesDatosLibro(e, &clave); }))
        return false;
    if (elegidas == ResultadoBases::ClaveRechazada) {
        ui::msgBox(QStringLiteral("La clave del libro actual (%1) no es un indicativo válido y no puede dar "
                                  "nombre a sus bases de datos.\r\nEjecute BV40 y elija de nuevo el libro.")
                       .arg(clave),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        termina(1);
        return false;
    }
    if (!paso(e.BaseLibro, [&] { CargaTantoPorCien(e); })) return false;
    // Scaling comes first, because CabeFecha measures the boxes at their final size and the
    // centring needs the final size of the window.
    ui::AjustaTamanoFormularioPasos(this, e.TantoPorCienVentana);
    for (QLineEdit* f : {fechaDesde_, fechaHasta_}) CabeFecha(f);
    ui::CentraFormulario(this);
    const QString& d = e.BaseDiplomas;
    if (!paso(d, [&] {
            AnadeCamposMiEstacion(d);
            AnadeCamposQRP(d);
            AnadeCamposPortableQRP(d);
            AnadeCamposMovilQRP(d);
        }))
        return false;
    // From here on the window ignores a request to close until SalirClick or termina allows it.
    cierrePermitido_ = false;
    primeraActivacion_ = true;
    // Whatever state the program was started in; the border is fixed.
    setFixedSize(size());
    setWindowState(Qt::WindowNoState);
    DesactivaTodoMenosSalir();
    return true;
}

void FZudevivo::ponTitulo() {
    const QString programa = files::programExecutable(QStringLiteral("Zudevivo.exe"));
    QString version = programa.isEmpty() ? QString() : files::fileVersion(programa);
    if (version.isEmpty()) version = QStringLiteral("0.0.0.0");
    panelConcurso_->setTitle(QStringLiteral("Zudevivo y Estadísticas.- Versión ") + version);
}

// Called each time the window becomes active, though the start may run only once. enArranque_
// stops a second entry while the start is still running, for example when closing one of its
// message boxes activates the window again. primeraActivacion_ is cleared only at the end of a
// successful start.
void FZudevivo::Activacion() {
    if (terminado_) return;
    ponTitulo();
    if (!primeraActivacion_ || enArranque_) return;
    enArranque_ = true;
    ArranqueActivacion();
    enArranque_ = false;
}

// The part of the start that needs the window on the screen: it checks the base station, brings
// the awards database up to date, opens it and shows the first award. Any failed step leaves at
// once, since the window is already closing.
void FZudevivo::ArranqueActivacion() {
    ProgramaDiplomas& e = Diplomas();
    bool hayEstacion = false;
    if (!paso(e.BaseLibro, [&] { hayEstacion = CargaEstacionBase(e); })) return;
    if (!hayEstacion) {
        ui::msgBox(QStringLiteral("No ha sido configurada la Estación Base.- Ejecute BV40 y configure la "
                                  "Estación Base"),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Zudevivo"), this);
        // A missing base station ends the program with code 0, unlike a database failure, which
        // ends it with 1.
        termina(0);
        return;
    }
    const QString& d = e.BaseDiplomas;
    if (!paso(d, [&] {
            AnadeCampoFechaHasta(d);
            AnadeCamposConfirmadoPor(d);
            AnadeCampoConfirmadoPorQDure(d);
            AnadeCampoNoRequiereEntidad(d);
            CreaTablaLibroTemporal(d, e.BaseLibro);
            CreaTablaLibroPaises(d, e.BaseLibro);
            CreaTablaLibroProvincias(d, e.BaseLibro);
            AmpliaCampoModoDiplomas(d);
            // The shared connection is opened after the fields and tables above have been added,
            // and AjustaCampos needs it open to read the definition of the table.
            e.BaseDiplomasAbierta = db::Database::open(files::resolve(d));
            AjustaCampos();
        }))
        return;
    CargaTablaProvincias(e);
    CargaTablaDistritos(e);
    DesactivaPaneles();
    DesactivaDatos();
    DesactivaBotones();
    if (!paso(d, [&] { RellenaListaDiplomas(); })) return;
    // RellenaListaDiplomas has just set the state to 0 or 1. With no awards the only way on is a
    // new one, so Alta gets the focus; otherwise the first award is loaded before the buttons are
    // enabled for state 1.
    if (e.EstadoDiplomas == 0) {
        ActivaBotones();
        Orden("Alta")->setFocus();
    } else {
        SeleccionaDiploma(0);
        ActivaBotones();
    }
    primeraActivacion_ = false;
}

// The state before the first activation finishes: only the command frame is alive, and in it only
// Salir, so nothing can be started while no database is open.
void FZudevivo::DesactivaTodoMenosSalir() {
    for (QGroupBox* g : findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly))
        g->setEnabled(g->objectName() == QLatin1String("PanelOpciones"));
    for (QPushButton* b : findChild<QGroupBox*>(QStringLiteral("PanelOpciones"))->findChildren<QPushButton*>())
        b->setEnabled(b == salir_);
    salir_->setFocus();
}

// ---- modes and commands ----

void FZudevivo::ActivaBotones() {
    // Modificar and BorraReg are switched on only while an award is shown and are not switched off
    // here. Callers that leave another state use DesactivaBotones for that. The statistics need at
    // least one award, so state 0 keeps them disabled.
    const int modo = Diplomas().EstadoDiplomas;
    if (modo == 1) {
        Orden("Modificar")->setEnabled(true);
        Orden("BorraReg")->setEnabled(true);
    }
    Orden("Alta")->setEnabled(true);
    salir_->setEnabled(true);
    Orden("Estadist")->setEnabled(modo != 0);
}

void FZudevivo::DesactivaBotones() {
    for (const char* b : {"Modificar", "Alta", "Salir", "Aceptar", "Cancelar", "Estadist", "BorraReg"})
        Orden(b)->setEnabled(false);
}

void FZudevivo::DesactivaTodo() {
    // Clearing the marks matters as much as disabling the controls: a panel still marked as lit
    // would be passed over by Puntero and could not be woken again.
    for (const PanelLuz& p : kPaneles) activos_[p.indice] = false;
    for (const char* o : kOrdenes) Orden(o)->setEnabled(false);
    listaDiplomas_->setEnabled(false);
    for (const char* l : kVisibles) Lista(l)->setEnabled(false);
    listaCriterios_->setEnabled(false);
}

// Disables the contents and then the frames. PanelOpciones is left out, so the command buttons
// keep following ActivaBotones and DesactivaBotones.
void FZudevivo::DesactivaPaneles() {
    DesactivaTodo();
    for (const char* m : {"PanelConcurso", "PanelMensaje", "PanelDiploma", "PanelPaises", "PanelProvincias",
                          "PanelReferencias", "PanelCuadriculas", "PanelDistritos", "PanelEstaciones",
                          "PanelBandas", "PanelMunicipios", "PanelCriterio"})
        Marco(m)->setEnabled(false);
}

void FZudevivo::ActivaPaneles() {
    for (const char* m : {"PanelDiploma", "PanelConcurso", "PanelMensaje", "PanelPaises", "PanelProvincias",
                          "PanelBandas", "PanelMunicipios", "PanelCriterio", "PanelReferencias",
                          "PanelCuadriculas", "PanelDistritos", "PanelEstaciones"})
        Marco(m)->setEnabled(true);
}

// Leaves one panel usable and the others dimmed; 0 dims them all and an unknown index changes
// nothing. The focus goes to the last control enabled, so a command wins over its lists: for 6,
// ListaBandas and ListaModos are enabled and ActualizaBandas gets the focus, while for 1 it is the
// award list.
void FZudevivo::ActivaPanel(int indice) {
    if (indice == 0) {
        DesactivaTodo();
        return;
    }
    const PanelLuz* p = PanelDe(indice);
    if (!p) return;
    DesactivaTodo();
    // The mark stays false here and only Puntero sets it. After a call from AltaClick or
    // ModificarClick, the next move over the panel therefore lights it once more.
    activos_[indice] = false;
    Marco(p->marco)->setEnabled(true);
    QWidget* ultimo = nullptr;
    for (const char* l : p->listas) {
        ultimo = Lista(l);
        ultimo->setEnabled(true);
    }
    if (indice == 10) {
        listaCriterios_->setEnabled(true);
        ultimo = listaCriterios_;
    }
    if (p->orden) {
        ultimo = Orden(p->orden);
        ultimo->setEnabled(true);
    }
    if (ultimo) ultimo->setFocus();
}

void FZudevivo::ActivaDatos() {
    for (QLineEdit* c : {diploma_, fechaDesde_, fechaHasta_, modo_}) c->setFocusPolicy(Qt::StrongFocus);
    for (QLineEdit* c : {diploma_, fechaDesde_, fechaHasta_, modo_}) c->setEnabled(true);
}

// The focus policy goes together with the enabled flag, and ActivaDatos must restore both, or the
// boxes could be enabled but not reached by Tab or a click.
void FZudevivo::DesactivaDatos() {
    for (QLineEdit* c : {diploma_, fechaDesde_, fechaHasta_, modo_}) {
        c->setFocusPolicy(Qt::NoFocus);
        c->setEnabled(false);
    }
}

void FZudevivo::CargaCriterios() {
    for (const QString& c : kCriterios) listaCriterios_->addItem(c);
}

void FZudevivo::AjustaCampos() {
    ProgramaDiplomas& e = Diplomas();
    e.DefinicionTablaActual = e.BaseDiplomasAbierta->tableDef(QStringLiteral("Diploma"));
    for (QLineEdit* c : {diploma_, fechaDesde_, fechaHasta_, modo_}) {
        // The object names of the four boxes double as field names of the Diploma table. A box
        // without such a field keeps its present length, and so does one whose computed length is
        // not above 0.
        const db::FieldDef* f = e.DefinicionTablaActual.field(c->objectName());
        if (!f) continue;
        int longitud = c->maxLength();
        LongitudPorTipoCampo(f->type, f->name, longitud, e.DefinicionTablaActual);
        if (longitud > 0) c->setMaxLength(longitud);
    }
}

void FZudevivo::RellenaListaDiplomas() {
    ProgramaDiplomas& e = Diplomas();
    QVector<std::pair<QString, qint32>> filas;
    auto rs = e.BaseDiplomasAbierta->openRecordset(QStringLiteral("Select Diploma, NumeroDiploma From Diploma"),
                                                   db::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->moveNext())
        filas.append({rs->text(0), static_cast<qint32>(rs->value(1).toLongLong())});
    rs->close();
    // Sorted here by the program's own order, since Qt's sorting is off. The stable sort keeps
    // equal names in the order in which the query gave them.
    std::stable_sort(filas.begin(), filas.end(), [](const auto& a, const auto& b) { return LineaAntes(a.first, b.first); });
    // Clearing and filling must not look like a selection, or ListaDiplomasClick would run on a
    // half-filled list.
    const QSignalBlocker quieto(listaDiplomas_);
    listaDiplomas_->clear();
    // This also moves the state out of 2 after a cancelled entry; callers read the new value to
    // choose between the empty window and the first award.
    e.EstadoDiplomas = filas.isEmpty() ? 0 : 1;
    for (const auto& [nombre, numero] : filas) {
        auto* item = new QListWidgetItem(nombre, listaDiplomas_);
        // The number travels with the entry, so loading does not depend on the name or on the
        // position in the list.
        item->setData(Qt::UserRole, numero);
    }
}

// Setting the row that is already current sends no signal, so in that case the load is called
// directly. In the other case the selection signal does it.
void FZudevivo::SeleccionaDiploma(int fila) {
    if (fila == listaDiplomas_->currentRow())
        ListaDiplomasClick();
    else
        listaDiplomas_->setCurrentRow(fila);
}

void FZudevivo::VaciaListasDiploma() {
    // The award list is the only list spared. The criteria combo is emptied as well, so whoever
    // calls this has to fill it again.
    for (QListWidget* l : findChildren<QListWidget*>())
        if (l != listaDiplomas_) l->clear();
    listaCriterios_->clear();
}

// Replaces all twenty lists, not only the changed ones. A dialog that edits one kind must start
// from the rules it read and pass the others back unchanged. Painting is held off during each
// refill to avoid flicker.
void FZudevivo::PonReglas(const ReglasDiploma& r) {
    const std::pair<const char*, const QStringList*> listas[] = {
        {"ListaPaises", &r.ListaPaises},         {"ListaPaisesObligados", &r.ListaPaisesObligados},
        {"ListaProv", &r.ListaProv},             {"ListaAliasProv", &r.ListaAliasProv},
        {"ListaProvObligadas", &r.ListaProvObligadas}, {"ListaRef", &r.ListaRef},
        {"ListaEntidades", &r.ListaEntidades},   {"ListaRefObligadas", &r.ListaRefObligadas},
        {"ListaCua", &r.ListaCua},               {"ListaCuaObligadas", &r.ListaCuaObligadas},
        {"ListaDist", &r.ListaDist},             {"ListaDistObligados", &r.ListaDistObligados},
        {"ListaEst", &r.ListaEst},               {"ListaEstObligadas", &r.ListaEstObligadas},
        {"ListaBandas", &r.ListaBandas},         {"ListaBandasObligadas", &r.ListaBandasObligadas},
        {"ListaModos", &r.ListaModos},           {"ListaModosObligados", &r.ListaModosObligados},
        {"ListaMunicipios", &r.ListaMunicipios}, {"ListaMunObligados", &r.ListaMunObligados}};
    for (const auto& [nombre, lineas] : listas) {
        QListWidget* l = Lista(nombre);
        l->setUpdatesEnabled(false);
        l->clear();
        l->addItems(*lineas);
        l->setUpdatesEnabled(true);
    }
}

void FZudevivo::PonCajas() {
    const DiplomaCargado& d = Diplomas().Diploma;
    diploma_->setText(d.Caja);
    modo_->setText(d.Modo);
    fechaDesde_->setText(d.FechaDesde);
    fechaHasta_->setText(d.FechaHasta);
}

void FZudevivo::ListaDiplomasClick() {
    QListWidgetItem* item = listaDiplomas_->currentItem();
    // The signal also comes when a selection is cleared, and then there is nothing to load.
    if (!item || !item->isSelected()) return;
    ProgramaDiplomas& e = Diplomas();
    const qint32 numero = static_cast<qint32>(item->data(Qt::UserRole).toLongLong());
    // Read all first: a failing database leaves the window as it was.
    DiplomaCargado d = e.Diploma;
    // The rules are gathered in local values, and the window's own state is written only after the
    // whole read has succeeded.
    ReglasDiploma r;
    bool encontrado = false;
    auto cargadas = std::make_unique<ReglasCargadas>();
    try {
        db::Database& base = *e.BaseDiplomasAbierta;
        auto paises = db::Database::open(files::resolve(e.BasePaises), db::Database::Mode::ReadOnly);
        // One read snapshot: the rows kept for the save are the ones shown.
        base.readInSnapshot([&] {
            encontrado = AbreDiploma(base, numero, d);
            RellenaListasPaises(base, *paises, numero, r);
            RellenaListasProvincias(base, numero, r);
            InicializaReferencias(base, numero, r);
            IncializaCuadricula(base, numero, r);
            InicializaDistritos(base, numero, r);
            IncializaEstaciones(base, numero, r);
            InicializaBandas(base, numero, r);
            InicializaModos(base, numero, r);
            InicializaMunicipios(base, numero, r);
            *cargadas = LeeReglasCargadas(base, numero);
        });
        paises->close();
    } catch (const db::DbError& error) {
        ui::msgBox(QStringLiteral("No se ha podido leer el diploma \"%1\":\r\n%2").arg(item->text(), error.message()),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        // The entry of the award still shown stays the selected one, or a
        // modification would rename the entry that failed to load.
        const QSignalBlocker quieto(listaDiplomas_);
        int fila = -1;
        // The entry is found by the award number kept in it, not by name. Without a match `fila`
        // stays -1 and the selection is cleared.
        for (int i = 0; i < listaDiplomas_->count() && e.EstadoDiplomas == 1; ++i)
            if (listaDiplomas_->item(i)->data(Qt::UserRole).toLongLong() == e.DiplomaNumero) fila = i;
        if (fila >= 0)
            listaDiplomas_->setCurrentRow(fila);
        else
            listaDiplomas_->setCurrentRow(-1, QItemSelectionModel::Clear);
        return;
    }
    // The reading is over, so the number, the rows kept for the save and the lists now change
    // together. VaciaListasDiploma has to come before PonCajas and the criterion, because it
    // empties the combo that MuestraCriterioDiploma fills.
    e.DiplomaNumero = numero;
    cargadas_ = std::move(cargadas);
    VaciaListasDiploma();
    e.EstadoDiplomas = 1;
    ActivaPaneles();
    encontrado_ = encontrado;
    if (encontrado) {
        e.Diploma = d;
        PonCajas();
    }
    PonReglas(r);
    MuestraCriterioDiploma();
}

void FZudevivo::MuestraCriterioDiploma() {
    if (!encontrado_) return;
    // While an award is only shown, the combo holds nothing but its own criterion. The full choice
    // is added by CargaCriterios when a modification starts.
    listaCriterios_->addItem(Diplomas().Diploma.Criterio);
    listaCriterios_->setCurrentIndex(0);
    ListaCriteriosClick();
}

void FZudevivo::ListaCriteriosClick() {
    if (listaCriterios_->currentIndex() < 0) return;
    ProgramaDiplomas& e = Diplomas();
    // The choice goes into the loaded award at once, not on Aceptar. Cancelling a modification
    // undoes it because ListaDiplomasClick reads the award again.
    e.Diploma.Criterio = listaCriterios_->currentText();
    if (e.EstadoDiplomas == 2) diploma_->setFocus();
}

// Starts a new award with blank data. The data is cleared before PonCajas shows it, and the lists
// are emptied before CargaCriterios fills the combo, because VaciaListasDiploma clears that combo
// too.
void FZudevivo::AltaClick() {
    ProgramaDiplomas& e = Diplomas();
    e.EstadoDiplomas = 2;
    DesactivaBotones();
    BorraDatos(e.Diploma);
    PonCajas();
    VaciaListasDiploma();
    ActivaDatos();
    ActivaPanel(10);
    ActivaPaneles();
    CargaCriterios();
    // Adding items to an empty combo selects the first one. Index -1 takes that back, so the user
    // has to choose and VerificaDatos can tell that no choice was made.
    listaCriterios_->setCurrentIndex(-1);
    // The award list stays locked during an entry: selecting another award would replace the rules
    // being typed. CancelarClick opens the panel again.
    Marco("PanelDiploma")->setEnabled(false);
    {
        const QSignalBlocker quieto(listaDiplomas_);
        listaDiplomas_->setCurrentRow(-1, QItemSelectionModel::Clear);
    }
    Orden("Aceptar")->setEnabled(true);
    Orden("Cancelar")->setEnabled(true);
    diploma_->setFocus();
}

void FZudevivo::ModificarClick() {
    ProgramaDiplomas& e = Diplomas();
    e.EstadoDiplomas = 3;
    DesactivaBotones();
    // Name and mode can be changed only for an award with Usuario set. The two dates are opened
    // further down for any award.
    if (e.Diploma.Usuario) {
        ActivaDatos();
        diploma_->setFocus();
    }
    ActivaPanel(10);
    ActivaPaneles();
    // The award's own criterion is still selected in row 0; the full choice is added below it and
    // the selection does not move.
    CargaCriterios();
    Marco("PanelDiploma")->setEnabled(false);
    Orden("Aceptar")->setEnabled(true);
    Orden("Cancelar")->setEnabled(true);
    for (QLineEdit* f : {fechaDesde_, fechaHasta_}) {
        f->setFocusPolicy(Qt::StrongFocus);
        f->setEnabled(true);
    }
    fechaDesde_->setFocus();
}

void FZudevivo::AceptarClick() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int modo = Diplomas().EstadoDiplomas;
    // The checks run from left to right and stop at the first that fails, so a missing name is
    // reported before any missing list. Nothing is saved unless both pass.
    if ((modo == 2 || modo == 3) && VerificaDatos() && VerificaConfiguracion()) {
        if (modo == 2)
            InsertaDiploma();
        else
            ModificaDiploma();
    }
    QApplication::restoreOverrideCursor();
}

void FZudevivo::CancelarClick() {
    ProgramaDiplomas& e = Diplomas();
    diploma_->clear();
    if (e.EstadoDiplomas == 2) {
        DesactivaDatos();
        // The list is read again even though nothing was saved, because this is what brings the
        // state back from 2 to 0 or 1. The choice below depends on it.
        if (!paso(e.BaseDiplomas, [&] { RellenaListaDiplomas(); })) return;
        if (e.EstadoDiplomas == 0) {
            ActivaBotones();
            Orden("Alta")->setFocus();
        } else {
            SeleccionaDiploma(0);
            ActivaBotones();
        }
    } else if (e.EstadoDiplomas == 3) {
        DesactivaDatos();
        Marco("PanelDiploma")->setEnabled(true);
        // Reading the award again throws away the changed boxes, rules and criterion and sets the
        // state to 1. It must come before ActivaBotones, which enables Modificar and BorraReg only
        // in that state.
        ListaDiplomasClick();
        ActivaBotones();
    }
    Orden("Aceptar")->setEnabled(false);
    Orden("Cancelar")->setEnabled(false);
    Orden("Alta")->setFocus();
}

void FZudevivo::BorraRegClick() {
    const ui::Answer a = ui::msgBox(QStringLiteral("De verdad quiere BORRAR este DIPLOMA"), ui::Buttons::YesNo,
                                    ui::Icon::Critical, QStringLiteral("VERIFICAR BORRADO DE QSO"), this,
                                    ui::Answer::No);
    if (a == ui::Answer::Yes) Borrar();
}

void FZudevivo::EstadistClick() {
    Diplomas().EstadisticaCargada = false;
    hide();
    if (lugares_.AbreEstadistica)
        lugares_.AbreEstadistica();
    else
        show();  // no statistics window yet: stay on the screen
}

void FZudevivo::AbreListaConfiguracion(const QString& dialogo) {
    const int modo = Diplomas().EstadoDiplomas;
    // While an award is being entered or modified, its name, criterion and dates must pass before
    // a list can be configured. In state 1 the dialog opens without this check.
    if ((modo == 2 || modo == 3) && !VerificaDatos()) return;
    hide();
    if (lugares_.AbreDialogo)
        lugares_.AbreDialogo(dialogo);
    else
        show();  // no dialog yet: stay on the screen
}

// ---- checks ----

bool FZudevivo::FechaValida(QLineEdit* campo) {
    // The check works on a copy that it may rewrite. On success the copy goes back into the box,
    // so later readers find the date in the form the check left it in; on failure the typed text
    // stays for correction.
    QString t = campo->text();
    if (VerificaFormatoFecha(t)) {
        campo->setText(t);
        return true;
    }
    Verifica(QStringLiteral("ERROR en el formato de la fecha\n\nFORMATOS admitidos:\nddmmaa ó ddmmaaaa\n"
                            "dd/mm/aa ó dd/mm/aaaa\ndd-mm-aa ó dd-mm-aaaa\n"),
             QStringLiteral("VERIFICAR FECHA"), this);
    campo->setFocus();
    return false;
}

// Checks name, repeated name, criterion and dates in that order, and stops at the first failure
// with a message. A repeated name is looked for only in a new award, since a modified one would
// find itself.
bool FZudevivo::VerificaDatos() {
    const QString nombre = diploma_->text();
    if (nombre.isEmpty()) {
        Verifica(QStringLiteral("Falta el nombre del diploma"), QStringLiteral("VERIFICAR NOMBRE DE DIPLOMA"), this);
        diploma_->setFocus();
        return false;
    }
    ProgramaDiplomas& e = Diplomas();
    if (e.EstadoDiplomas == 2) {
        bool usado = false;
        // The query only narrows the rows to names of the same length; the comparison ignoring
        // case is made by Qt, so "ÑANDÚ" and "ñandú" count as the same name. A database failure
        // also returns false, with the window already closing.
        if (!paso(e.BaseDiplomas, [&] {
                // The engine matches names ignoring case, accented letters and Ñ included.
                auto rs = e.BaseDiplomasAbierta->openRecordset(
                    QStringLiteral("Select Diploma From Diploma Where length(Diploma) = length(?)"),
                    db::RecordsetType::Snapshot, {nombre});
                for (; !rs->eof() && !usado; rs->moveNext())
                    usado = QString::compare(rs->text(0), nombre, Qt::CaseInsensitive) == 0;
            }))
            return false;
        if (usado) {
            Verifica(QStringLiteral("Ya existe un diploma con el mismo nombre"),
                     QStringLiteral("VERIFICAR NOMBRE DE DIPLOMA"), this);
            diploma_->setFocus();
            return false;
        }
    }
    if (listaCriterios_->currentIndex() < 0) {
        Verifica(QStringLiteral("No ha sido seleccionado un criterio para la selección de Qsos"),
                 QStringLiteral("VERIFICAR SELECCIÓN DE CRITERIOS"), this);
        return false;
    }
    return FechaValida(fechaDesde_) && FechaValida(fechaHasta_);
}

// Unlike VerificaDatos, this goes on after a failure, so the user sees a message for each missing
// part. With no bands, no modes and an empty ListaPaises under "Paises", three messages appear.
bool FZudevivo::VerificaConfiguracion() {
    bool bien = true;
    const auto falta = [&](const QString& tipo) {
        ui::msgBox(QStringLiteral("Falta la configuración de ") + tipo, ui::Buttons::Ok, ui::Icon::Critical,
                   QStringLiteral("Error en configuración de ") + tipo, this);
        bien = false;
    };
    if (Lista("ListaBandas")->count() == 0) falta(QStringLiteral("Bandas"));
    if (Lista("ListaModos")->count() == 0) falta(QStringLiteral("Modos"));
    const QString criterio = listaCriterios_->currentText();
    if (const char* lista = ListaDelCriterio(criterio)) {
        // Only the list of the chosen criterion is required. References have a way out: the list
        // may be empty when the award has a ReferenciaTipo.
        const bool vacia = Lista(lista)->count() == 0 &&
                           (criterio != QLatin1String("Referencias") || Diplomas().Diploma.ReferenciaTipo.isEmpty());
        if (vacia) falta(criterio);
    }
    return bien;
}

// ---- keys, fields and the pointer ----

bool FZudevivo::Tecla(int tecla, Qt::KeyboardModifiers modificadores) {
    // Combinations with Shift, Ctrl or Alt are left to Qt, which needs Alt for the letters marked
    // in the button texts.
    if (modificadores & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return false;
    const char* orden = nullptr;
    switch (tecla) {
        case Qt::Key_F1: orden = "Alta"; break;
        case Qt::Key_F2: orden = "Modificar"; break;
        case Qt::Key_F3: orden = "Estadist"; break;
        case Qt::Key_F12: orden = "Aceptar"; break;
        case Qt::Key_Escape: orden = "Cancelar"; break;
        default: return false;
    }
    QPushButton* b = Orden(orden);
    // A key counts only when its button could be clicked. Otherwise false lets the key go on to
    // the control that has the focus.
    if (!b->isEnabled() || !b->parentWidget()->isEnabled()) return false;
    // The focus moves first, so the box being edited loses it before the command runs, just as
    // with a mouse click.
    b->setFocus();
    b->click();
    return true;
}

bool FZudevivo::TeclaCampo(QLineEdit* campo, QKeyEvent* tecla) {
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        // Enter goes round from name to mode, first date, last date and back to the name. In a
        // modification it stops at the dates, because the name box may be locked. Enter is taken
        // in either case.
        const bool modificando = Diplomas().EstadoDiplomas == 3;
        if (campo == diploma_)
            modo_->setFocus();
        else if (campo == modo_)
            fechaDesde_->setFocus();
        else if (campo == fechaDesde_ && !modificando)
            fechaHasta_->setFocus();
        else if (campo == fechaHasta_ && !modificando)
            diploma_->setFocus();
        return true;
    }
    const QString texto = tecla->text();
    if (texto.size() != 1 || tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    const QString mayuscula = texto.toUpper();
    // Digits, signs and letters already in upper case are left to the box itself. Only a letter
    // that changes is handled here: "ñ" is inserted as "Ñ" and the original key is swallowed.
    if (mayuscula == texto) return false;
    // `insert` replaces a selection and respects the maximum length, as normal typing would.
    campo->insert(mayuscula);
    return true;
}

QWidget* FZudevivo::MarcoEn(const QPoint& enVentana) const {
    const QList<QGroupBox*> marcos = findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly);
    // The last child lies in front, as PanelMensaje over PanelOpciones.
    for (auto i = marcos.crbegin(); i != marcos.crend(); ++i)
        if ((*i)->isVisible() && (*i)->geometry().contains(enVentana)) return *i;
    return nullptr;
}

// Called for every move of the mouse, so it must do nothing when nothing has changed. Moving the
// focus to Cancelar is how the help is put away: its FocusIn hides PanelMensaje.
void FZudevivo::Puntero(const QPoint& enVentana) {
    QWidget* marco = MarcoEn(enVentana);
    const bool ayuda = panelMensaje_->isVisible();
    QPushButton* cancelar = Orden("Cancelar");
    if (!marco) {
        if (ayuda) cancelar->setFocus();
        return;
    }
    if (!marco->isEnabled()) return;
    const QString nombre = marco->objectName();
    if (nombre == QLatin1String("PanelMensaje") || nombre == QLatin1String("PanelOpciones")) {
        if (ayuda) {
            cancelar->setFocus();
            QCoreApplication::processEvents();
        }
        return;
    }
    const int indice = IndiceDe(nombre);
    // The frame of the name and dates brings the help back while an award is being edited, and
    // gives the name box the focus if that box may be changed. Then all the lists are dimmed.
    if (indice == 0) {
        const ProgramaDiplomas& e = Diplomas();
        if (e.EstadoDiplomas == 2 || e.EstadoDiplomas == 3) {
            panelMensaje_->setVisible(true);
            if (e.EstadoDiplomas == 2 || e.Diploma.Usuario) diploma_->setFocus();
        }
        ActivaPanel(0);
        return;
    }
    // A panel already lit is left alone; otherwise each move inside it would take the focus away
    // from the control in use.
    if (indice < 0 || activos_.value(indice, false)) return;
    if (indice == 10 && ayuda) cancelar->setFocus();
    ActivaPanel(indice);
    // Must follow ActivaPanel, which clears all the marks.
    activos_[indice] = true;
}

bool FZudevivo::eventFilter(QObject* objeto, QEvent* evento) try {
    auto* w = qobject_cast<QWidget*>(objeto);
    // The filter sits on the whole application, so events of dialogs and message boxes arrive too.
    // They are passed on untouched, or F12 in a dialog would press Aceptar here.
    if (!w || (w != this && w->window() != this)) return QWidget::eventFilter(objeto, evento);
    switch (evento->type()) {
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(evento);
            // Command keys go before the typing rules, so Escape or F12 work from inside a box as
            // well.
            if (Tecla(k->key(), k->modifiers())) return true;
            if (auto* campo = qobject_cast<QLineEdit*>(objeto);
                campo && (campo == diploma_ || campo == modo_ || campo == fechaDesde_ || campo == fechaHasta_))
                return TeclaCampo(campo, k);
            break;
        }
        case QEvent::MouseMove:
            // The event may come from any child, each with its own origin. Going through global
            // coordinates gives Puntero a position within the window.
            Puntero(mapFromGlobal(static_cast<QMouseEvent*>(evento)->globalPosition().toPoint()));
            break;
        case QEvent::MouseButtonPress:
            if (objeto == listaDiplomas_->viewport()) filaAntesDeClic_ = listaDiplomas_->currentRow();
            break;
        case QEvent::FocusIn:
            if (objeto == Orden("Cancelar")) {
                panelMensaje_->setVisible(false);
            } else if (auto* campo = qobject_cast<QLineEdit*>(objeto)) {
                Fondo(campo, true);
                if (campo == diploma_) {
                    mensaje_->setText(kAyudaDiploma);
                    panelMensaje_->setVisible(true);
                }
            }
            break;
        case QEvent::FocusOut:
            if (auto* campo = qobject_cast<QLineEdit*>(objeto)) {
                // The help belongs to the name box, so leaving that box hides it, whatever
                // receives the focus.
                if (campo == diploma_) panelMensaje_->setVisible(false);
                Fondo(campo, false);
            }
            break;
        default:
            break;
    }
    return QWidget::eventFilter(objeto, evento);
} catch (...) {
    // An exception must not travel through Qt's event loop. It is reported here and the event
    // counts as handled; event and closeEvent follow the same rule.
    ui::InformaDelError();
    return true;
}

// Deletes the report files left in the program folder and then ends with code 0. Closing has to be
// allowed before close(), or closeEvent would refuse it.
void FZudevivo::SalirClick() {
    const QString carpeta = files::programFolder();
    for (const QString& informe : files::list(carpeta, QStringLiteral("*.rpt")))
        files::removeFile(files::resolveIn(carpeta, informe));  // a file in use stays
    cierrePermitido_ = true;
    close();
    termina(0);
}

// Two ways lead to the start: the activation of the window, and a delayed call after it is shown.
// The delayed call tests primeraActivacion_ again, so it does nothing when the activation came
// first.
bool FZudevivo::event(QEvent* evento) try {
    if (evento->type() == QEvent::WindowActivate) {
        Activacion();
    } else if (evento->type() == QEvent::Show) {
        // A display without a window manager may never activate the window.
        QTimer::singleShot(0, this, ui::Protegido([this] {
            if (isVisible() && primeraActivacion_) Activacion();
        }));
    }
    return QWidget::event(evento);
} catch (...) {
    ui::InformaDelError();
    return true;
}

void FZudevivo::closeEvent(QCloseEvent* evento) try {
    // Covers the window's own close button and the system's close keys: they have no effect until
    // Salir or a fatal error allows the close.
    if (!cierrePermitido_) {
        evento->ignore();
        return;
    }
    evento->accept();
} catch (...) {
    evento->ignore();
    ui::InformaDelError();
}

// The dialogs are connected before anything can open them. A failed Load returns 1 directly,
// because an exit asked for before exec() starts has no effect. The window lives on this stack
// until the loop ends, so the lambda may hold a reference to it.
int EjecutaZudevivo(QApplication& aplicacion) {
    FZudevivo ventana;
    listas::ConectaDialogosListas(ventana);
    if (!ventana.Load()) return 1;
    ventana.Lugares().AbreEstadistica = [&ventana] { AbreEstadistica(&ventana); };
    ventana.show();
    ventana.activateWindow();
    return aplicacion.exec();
}

}  // namespace bv::diplomas
