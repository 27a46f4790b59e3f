/*
 * Brings the application to the state of a fresh start, opens a large window through the menu's
 * own entry points and supplies the steps that lead it from one panel state to the next. SetUp
 * fills the global settings, tables and session before a window exists; Abre then sets the
 * first-activation flags and returns the window once shown. The steps of a case run in list order
 * on that one window, so a step starts from what the previous one left.
 */
#include "VentanasSuite.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "contest/ventana/FLogConcurso.h"
#include "geo/Locator.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/MessageBox.h"
#include "qso/libro/FLibroG.h"
#include "qso/nucleo/Satelites.h"
#include "qso/ruedas/FQsos.h"
#include "qso/ruedas/SesionRuedas.h"
#include "shell/FBase.h"
#include "shell/Globales.h"
#include "shell/ventana/Ventanas.h"
#include "stationswindow/FEstaciones.h"

namespace bv::ventanastest {

using concursos::FLogConcurso;

// The key goes to the focused control if it belongs to this window, otherwise to the window
// itself. Events are processed before returning, so a following key or check meets what this one
// set off.
void Tecla(QWidget* ventana, Qt::Key k, Qt::KeyboardModifiers m) {
    QWidget* foco = QApplication::focusWidget();
    QTest::keyClick(foco && foco->window() == ventana ? foco : ventana, k, m);
    QApplication::processEvents();
}

// Picks its target as Tecla does but leaves posted events waiting; in the steps below a Tecla
// follows and runs them.
void Teclea(QWidget* ventana, const QString& texto) {
    QWidget* foco = QApplication::focusWidget();
    QTest::keyClicks(foco && foco->window() == ventana ? foco : ventana, texto);
}

namespace {

template <typename W>
W* De(QWidget* ventana) {
    return qobject_cast<W*>(ventana);
}

// The station-panel button that shows the cluster panel (26) or the
// sound-card modem's panel (27).
void PanelEstacion(QWidget* v, int boton) {
    // The button is found by object name: boton 26 looks for "CatBoton(26)". A failed assertion
    // here leaves just this function; the test notices it through HasFatalFailure after the step.
    auto* b = v->findChild<QPushButton*>(QStringLiteral("CatBoton(%1)").arg(boton));
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
}

// Shared by three windows and listed last in each, the cluster first, so the digital panel is
// asked for with the cluster step already taken.
const Estado kPanelCluster = {"panel del cluster", [](QWidget* v) { PanelEstacion(v, 26); }};
const Estado kPanelDigital = {"panel digital", [](QWidget* v) { PanelEstacion(v, 27); }};

}  // namespace

// An empty step means the window as it was opened. The test compares the name "abierta" to decide
// whether overlapping neighbours are looked for, so renaming that state would drop the check.
const std::vector<Caso>& Casos() {
    static const std::vector<Caso> casos = {
        {"FQsos",
         {{"abierta", {}},
          {"tecleando con datos, ficha y estadísticas",
           [](QWidget* v) {
               Teclea(v, QStringLiteral("ea4abc"));
               Tecla(v, Qt::Key_Return);
               ASSERT_TRUE(De<qso::FQsos>(v)->DatosQsos->isVisible());
           }},
          {"grabado", [](QWidget* v) { Tecla(v, Qt::Key_F12); }},
          {"qso con la estación",
           [](QWidget* v) {
               Tecla(v, Qt::Key_Up);
               QTest::mouseClick(De<qso::FQsos>(v)->VerQsos, Qt::LeftButton);
           }},
          kPanelCluster,
          kPanelDigital}},
        {"FLibroG",
         {{"abierta", {}},
          {"alta", [](QWidget* v) { Tecla(v, Qt::Key_F1); }},
          {"tras grabar",
           [](QWidget* v) {
               Teclea(v, QStringLiteral("ea4bcd"));
               Tecla(v, Qt::Key_F12);
           }},
          kPanelCluster,
          kPanelDigital}},
        {"FLogConcurso",
         {{"abierta", {}},
          {"ficha de la estación",
           [](QWidget* v) {
               Teclea(v, QStringLiteral("ea1aa"));
               Tecla(v, Qt::Key_Return);
               ASSERT_TRUE(De<FLogConcurso>(v)->FrameEstaciones->isVisible());
           }},
          {"ficha del qso", [](QWidget* v) { Tecla(v, Qt::Key_F10); }},
          {"listar",
           [](QWidget* v) {
               Tecla(v, Qt::Key_F10);
               Tecla(v, Qt::Key_Escape);
               Tecla(v, Qt::Key_F8);
           }},
          kPanelCluster,
          kPanelDigital}},
        {"FEstaciones",
         {{"abierta", {}},
          {"alta",
           [](QWidget* v) { QTest::mouseClick(De<estaciones::FEstaciones>(v)->AltaReg, Qt::LeftButton); }}}},
        {"FConcursos",
         {{"abierta", {}},
          {"concurso elegido",
           [](QWidget* w) {
               // Takes the same route as Abre does for the contest window: consult, pick the entry
               // whose item data is 1, the number Abre gave the contest, and accept.
               auto* v = De<concursos::FConcursos>(w);
               QTest::mouseClick(v->ConsultaReg, Qt::LeftButton);
               v->Combo1->setCurrentIndex(v->Combo1->findData(1));
               QTest::mouseClick(v->Aceptar, Qt::LeftButton);
               ASSERT_TRUE(v->Amplia->isEnabled());
           }}}},
        {"FPaises", {{"abierta", {}}}},
        {"FBase", {{"abierta", {}}}},
    };
    return casos;
}

void VentanasSuite::SetUp() {
    VentanaLogConcurso::SetUp();
    // A fatal assertion in the base SetUp ends that function alone, so it has to be looked for
    // here before going on.
    if (HasFatalFailure()) return;
    ui::Escala() = {};
    auto& g = shell::Shell();
    g.NombreLibroPrincipal = QStringLiteral("EA4ZZ");
    geo::ConvierteLocatorEnCoordenadas(g.LocatorEstacionBase, g.LongitudEstacionBase, g.LatitudEstacionBase);
    g.LongitudPropia = g.LongitudEstacionBase;
    g.LatitudPropia = g.LatitudEstacionBase;
    PreparaTablasEstacion();
    // The start-up steps the QSO windows rely on.
    auto libro = Libro();
    qso::CreaTablaSatelites(*libro);
    qso::CreaTablaModosPropagacion(*libro);
    qso::CargaSatelitesPredefinidos();
    qso::CargaModosPropagacionPredefinidos();
    // The session and the scale are globals that outlive a test, so they are reset lest one test's
    // state reach the next.
    qso::Sesion() = {};
    script.answer(ui::Answer::Ok);
}

void VentanasSuite::TearDown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &principal && w->isVisible()) w->close();
    QApplication::processEvents();
    // processEvents leaves deleteLater requests made at this level pending, so they are sent
    // explicitly; windows that delete themselves on closing are then gone before the base class
    // tears down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    VentanaLogConcurso::TearDown();
    ui::Escala() = {};
}

namespace {

// The top-level window of that name that is shown, through the activation
// its showing brings (none is forced on it).
QWidget* Mostrada(const QString& nombre) {
    QWidget* ventana = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == nombre && w->isVisible()) ventana = w;
    if (!ventana) return nullptr;
    // A missed activation is recorded as a failure but the window is still returned; null is kept
    // for a window that is not shown.
    EXPECT_TRUE(QTest::qWaitForWindowActive(ventana)) << nombre.toStdString();
    QApplication::processEvents();
    return ventana;
}

}  // namespace

QWidget* VentanasSuite::Abre(const QString& nombre) {
    principal.show();
    // The flags the menu sets before it opens each window.
    auto& g = shell::Shell();
    // The flags are assigned, not just raised, so those of the other windows go back to false.
    // FLogConcurso raises the contests flag because it is reached through FConcursos.
    g.PrimeraActivacionEstaciones = nombre == QLatin1String("FEstaciones");
    g.PrimeraActivacionRuedas = nombre == QLatin1String("FQsos");
    g.PrimeraActivacionLibro = nombre == QLatin1String("FLibroG");
    g.PrimeraActivacionConcursos = nombre == QLatin1String("FConcursos") || nombre == QLatin1String("FLogConcurso");
    if (nombre == QLatin1String("FLogConcurso") || nombre == QLatin1String("FConcursos")) {
        AnadeConcurso(1, QStringLiteral("PANTALLA"), QStringLiteral("2024"),
                      {{"ModoConcurso", "SSB"}, {"FechaInicio", QDate(2024, 5, 1)}, {"FechaFinal", QDate(2024, 5, 2)},
                       {"LocatorConcurso", "IN80DO"}, {"Categoria", "QRP"}, {"Banda4", "SI"}});
        shell::AbreEntrada(QString::fromLatin1(shell::entrada::FConcursos), &principal);
        v = qobject_cast<concursos::FConcursos*>(Mostrada(QStringLiteral("FConcursos")));
        if (!v || nombre == QLatin1String("FConcursos")) return v;
        // The contest window as its button opens it.
        QTest::mouseClick(v->ConsultaReg, Qt::LeftButton);
        v->Combo1->setCurrentIndex(v->Combo1->findData(1));
        QTest::mouseClick(v->Aceptar, Qt::LeftButton);
        QTest::mouseClick(v->Amplia, Qt::LeftButton);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<FLogConcurso*>(w); c && c->isVisible()) return Mostrada(c->objectName());
        return nullptr;
    }
    if (nombre == QLatin1String("FBase"))
        shell::AbreFBase(&principal);
    else
        shell::AbreEntrada(nombre, &principal);
    return Mostrada(nombre);
}

}  // namespace bv::ventanastest
