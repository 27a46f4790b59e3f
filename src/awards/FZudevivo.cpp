/*
 * Builds the awards window in code, prepares its databases and runs it until the user leaves.
 * Preparation has two stages: Load chooses the databases and adds fields before the window is
 * shown, and the first activation loads the base station, completes the awards database, opens it
 * and fills the province and district tables. Database work goes through paso, which turns a
 * database error into a message and an exit through termina. Three flags steer the rest: one
 * allows closing, one marks the first activation as pending and one records that the program has
 * ended.
 */
#include "awards/FZudevivo.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "awards/BasesDiplomas.h"
#include "awards/Diplomas.h"
#include "awards/PasosDiplomas.h"
#include "awards/ProvinciasDiplomas.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/Programs.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/MessageBox.h"
#include "schema/LibrosRidedir.h"

namespace bv::diplomas {

namespace {

// The layout is given in twips, as the form was designed.
constexpr int px(int twips) {
    // Integer division drops the fraction toward zero: 12060 twips give 804 pixels, and -60 give
    // -4.
    return twips / 15;
}

QRect caja(int izquierda, int arriba, int ancho, int alto) {
    return QRect(px(izquierda), px(arriba), px(ancho), px(alto));
}

// The parent owns the new control. The object name matters at run time, because findChild and the
// Salir test look controls up by it.
template <typename W>
W* control(QWidget* padre, const char* nombre, QRect sitio) {
    auto* w = new W(padre);
    w->setObjectName(QString::fromLatin1(nombre));
    w->setGeometry(sitio);
    return w;
}

// Labels get no object name; a caller that needs to find one later sets it itself, as is done for
// LabelProceso.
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
    l->setSortingEnabled(ordenada);
    // The hidden lists only carry an award's rules.
    if (!visible) l->setVisible(false);
    return l;
}

// One rule panel of the lower two rows. A null visible marks the bands and modes panel, which gets
// two visible lists instead of one, so etiqueta is not read there. ocultas only refers to its
// array of names, so a row has to be brace-initialised in place, as in construye, for the names to
// live as long as the row.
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

}  // namespace

// termina receives the exit code when the window ends the program; when it is empty, the
// application's event loop is ended instead.
FZudevivo::FZudevivo(std::function<void(int)> termina, QWidget* parent)
    : QWidget(parent), termina_(std::move(termina)) {
    setObjectName(QStringLiteral("Zudevivo"));
    setWindowTitle(QStringLiteral("Zudevivo"));
    construye();
}

FZudevivo::~FZudevivo() = default;

void FZudevivo::construye() {
    resize(px(12060), px(9060));

    // The negative top puts the frame's upper edge 4 pixels above the window, out of sight.
    auto* diploma = marco(this, "PanelDiploma", QStringLiteral("Selección Objeto"), caja(30, -60, 4125, 2715));
    etiqueta(diploma, QStringLiteral("Objeto seleccionado"), caja(120, 300, 3900, 255));
    lista(diploma, "ListaDiplomas", true, caja(120, 570, 3885, 2040));

    auto* criterio = marco(this, "PanelCriterio", QStringLiteral("Selección por"), caja(4170, -60, 1875, 2715));
    etiqueta(criterio, QStringLiteral("Criterio"), caja(120, 300, 1650, 255));
    control<QComboBox>(criterio, "ListaCriterios", caja(120, 570, 1650, 315));

    auto* opciones = marco(this, "PanelOpciones", QString(), caja(6060, -60, 5955, 2715));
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
        // The button is kept because the connection below, the focus and the enabling rule in
        // DesactivaTodoMenosSalir all need it.
        if (QLatin1String(o.nombre) == QLatin1String("Salir")) salir_ = b;
    }
    connect(salir_, &QPushButton::clicked, this, [this] { SalirClick(); });
    auto* proceso = etiqueta(opciones, QStringLiteral("Procesando"), caja(2200, 1150, 3600, 255));
    proceso->setObjectName(QStringLiteral("LabelProceso"));
    proceso->setVisible(false);
    auto* barra = control<QProgressBar>(opciones, "PanelProceso", caja(2200, 1500, 3600, 375));
    barra->setRange(0, 100);
    barra->setVisible(false);

    // Shares the exact rectangle of PanelOpciones and is created after it, so it would cover the
    // buttons if shown; it therefore starts hidden.
    auto* mensaje = marco(this, "PanelMensaje", QString(), caja(6060, -60, 5955, 2715));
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
    for (const auto& c : cajas) {
        // The label fills the gap up to its edit box: for Objeto, 930 - 150 = 780 twips, or 52
        // pixels.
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
        // What is left for a list below its top at 990 with a margin of 90 at the bottom: a panel
        // 2715 high leaves 1635 twips (109 pixels), one 2970 high leaves 1890 (126 pixels).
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
        // Hidden lists take the place and the sorting of the panel's visible list; those of the
        // bands panel stay unsorted, in insertion order.
        for (const char* oculta : r.ocultas) lista(p, oculta, ordenadas, caja(70, 990, 2844, bajo), false);
    }
}

// Runs one database step and tells whether it went through. Only DbError is caught; any other
// exception passes to the caller. After false the window has already been closed and the exit
// requested, so the caller must return at once and do no further work.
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

// Both flags are set before close(): cierrePermitido_ because closeEvent would otherwise refuse,
// and terminado_ so that a late activation does not start the preparation again. Without a
// callback, the exit request has an effect only while the event loop runs.
void FZudevivo::termina(int codigo) {
    terminado_ = true;
    cierrePermitido_ = true;
    close();
    if (termina_)
        termina_(codigo);
    else
        QCoreApplication::exit(codigo);
}

// Runs before the window is shown; false means that termina(1) has already been called. The
// databases are chosen first, because the later steps take their names from the shared state.
bool FZudevivo::Load() {
    EstadoDiplomas& e = Diplomas();
    QString clave;
    ResultadoBases elegidas = ResultadoBases::Elegidas;
    // elegidas carries a result only when paso returns true; after an error it would still hold
    // its initial Elegidas, hence the return.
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
    // Scaling precedes centring, which depends on the final size, and setFixedSize below, which
    // freezes whatever size the window has by then.
    ui::AjustaTamanoFormularioPasos(this, e.TantoPorCienVentana);
    ui::CentraFormulario(this);
    const QString& d = e.BaseDiplomas;
    // The four additions share one step: the first that throws skips the rest, and the message
    // names this database.
    if (!paso(d, [&] {
            AnadeCamposMiEstacion(d);
            AnadeCamposQRP(d);
            AnadeCamposPortableQRP(d);
            AnadeCamposMovilQRP(d);
        }))
        return false;
    // From here on closeEvent refuses to close the window until SalirClick or termina allows it.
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

// Called on each activation of the window. The title is refreshed every time, while the
// preparation runs once. enArranque_ is needed because a message box shown during the preparation
// runs its own event loop, and closing it can activate this window again before primeraActivacion_
// is cleared.
void FZudevivo::Activacion() {
    if (terminado_) return;
    ponTitulo();
    if (!primeraActivacion_ || enArranque_) return;
    enArranque_ = true;
    ArranqueActivacion();
    enArranque_ = false;
}

// primeraActivacion_ is cleared only at the very end. The early returns leave it set, but each of
// them follows termina, whose terminado_ keeps Activacion from trying again.
void FZudevivo::ArranqueActivacion() {
    EstadoDiplomas& e = Diplomas();
    bool hayEstacion = false;
    if (!paso(e.BaseLibro, [&] { hayEstacion = CargaEstacionBase(e); })) return;
    if (!hayEstacion) {
        ui::msgBox(QStringLiteral("No ha sido configurada la Estación Base.- Ejecute BV40 y configure la "
                                  "Estación Base"),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Zudevivo"), this);
        // A base station that is not configured ends the program with code 0, unlike a database
        // error, which ends it with 1.
        termina(0);
        return;
    }
    const QString& d = e.BaseDiplomas;
    // The database is opened for the run only after its fields and tables have been brought up to
    // date; if one of those steps throws, BaseDiplomasAbierta keeps its earlier value.
    if (!paso(d, [&] {
            AnadeCampoFechaHasta(d);
            AnadeCamposConfirmadoPor(d);
            AnadeCampoConfirmadoPorQDure(d);
            AnadeCampoNoRequiereEntidad(d);
            CreaTablaLibroTemporal(d, e.BaseLibro);
            CreaTablaLibroPaises(d, e.BaseLibro);
            CreaTablaLibroProvincias(d, e.BaseLibro);
            AmpliaCampoModoDiplomas(d);
            e.BaseDiplomasAbierta = db::Database::open(files::resolve(d));
        }))
        return;
    CargaTablaProvincias(e);
    CargaTablaDistritos(e);
    DesactivaTodoMenosSalir();
    primeraActivacion_ = false;
}

// Disabling a frame disables everything inside it, so PanelOpciones has to stay enabled for Salir
// to work, and its other buttons are then turned off one by one. The frames must already exist,
// since the result of findChild is used without a test.
void FZudevivo::DesactivaTodoMenosSalir() {
    for (QGroupBox* g : findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly))
        g->setEnabled(g->objectName() == QLatin1String("PanelOpciones"));
    for (QPushButton* b : findChild<QGroupBox*>(QStringLiteral("PanelOpciones"))->findChildren<QPushButton*>())
        b->setEnabled(b == salir_);
    salir_->setFocus();
}

// Deletes the *.rpt files of the program folder before leaving, without asking.
void FZudevivo::SalirClick() {
    const QString carpeta = files::programFolder();
    for (const QString& informe : files::list(carpeta, QStringLiteral("*.rpt")))
        files::removeFile(files::resolveIn(carpeta, informe));  // a file in use stays
    // Load cleared this flag, so without setting it here the close() that follows would be
    // refused.
    cierrePermitido_ = true;
    close();
    termina(0);
}

// Two routes lead to the preparation, an activation and the first turn of the event loop after a
// show; whichever comes second finds primeraActivacion_ already cleared and does not repeat it.
bool FZudevivo::event(QEvent* evento) {
    if (evento->type() == QEvent::WindowActivate) {
        Activacion();
    } else if (evento->type() == QEvent::Show) {
        // A display without a window manager may never activate the window.
        QTimer::singleShot(0, this, [this] {
            // Tested when the timer fires, not when it is set, because the window may have been
            // activated or hidden in between. The timer is tied to this window, so it does not
            // fire once the window is destroyed.
            if (isVisible() && primeraActivacion_) Activacion();
        });
    }
    return QWidget::event(evento);
}

// An ignored event keeps the window open, so the title bar's close button does nothing until
// closing is allowed.
void FZudevivo::closeEvent(QCloseEvent* evento) {
    if (!cierrePermitido_) {
        evento->ignore();
        return;
    }
    evento->accept();
}

// Load fails before the event loop exists, when an exit request has no effect, so the code 1 is
// returned directly. Afterwards the result is the code given to exit, and the window lives on this
// stack frame until the loop ends.
int EjecutaZudevivo(QApplication& aplicacion) {
    FZudevivo ventana;
    if (!ventana.Load()) return 1;
    ventana.show();
    ventana.activateWindow();
    return aplicacion.exec();
}

}  // namespace bv::diplomas
