// The large windows on a screen of 1280 x 1024, 1600 x 1000 or 1366 x 768
// pixels, opened as the menu opens them on a fresh installation: in every
// state of their panels the whole frame lies in the screen's free area, every
// control shown lies inside its frame and the window, and nothing needs
// scrolling but on the low screen, where every control can be scrolled into
// sight and the QSO windows' commands stay in sight.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QWidget>

#include "VentanasSuite.h"
#include "platform/ui/FormScaling.h"
#include "contest/definiciones/FConcursos.h"
#include "contest/definiciones/ListProv.h"
#include "contest/salida/Cabrillo.h"
#include "platform/db/Database.h"
#include "qso/ruedas/FQsos.h"
#include "shell/FBase.h"
#include "support/Espera.h"
#include "support/Rotulos.h"

namespace prueba_ventanas_pantalla {

using namespace bv;

QString Nombre(const QWidget* w) {
    const QString n = w->objectName();
    return QStringLiteral("%1 '%2'").arg(QString::fromLatin1(w->metaObject()->className()), n);
}

QString Rect(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What lies off the screen or outside its frame; with `vecinos`, also what
// lies over a neighbour.
QStringList Fallos(QWidget* ventana, bool vecinos) {
    QStringList fallos;
    const QRect pantalla = ventana->screen()->availableGeometry();
    if (!pantalla.contains(ventana->frameGeometry()))
        fallos << QStringLiteral("ventana %1 fuera de la pantalla %2")
                      .arg(Rect(ventana->frameGeometry()), Rect(pantalla));
    // Only a screen lower than 1024 pixels may need the window's content to
    // scroll; what is scrolled out of sight is then inside its content.
    const QWidget* contenido = ventana;
    if (auto* area = ventana->findChild<QScrollArea*>(QStringLiteral("ContenidoDesplazable"))) {
        if (pantalla.height() >= 1024 - 30) fallos << QStringLiteral("la ventana necesita desplazarse");
        contenido = area->widget();
        // Every control shown can be scrolled into sight.
        const QRect vista = area->viewport()->rect();
        for (QWidget* w : contenido->findChildren<QWidget*>()) {
            if (w->window() != ventana || !w->isVisibleTo(ventana) || w->objectName().startsWith(QLatin1String("qt_")))
                continue;
            if (w->width() > vista.width() || w->height() > vista.height()) continue;
            // The whole control, not only a text box's caret as ensureWidgetVisible does.
            const QRect r(w->mapTo(contenido, QPoint(0, 0)), w->size());
            area->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 1, r.height() / 2 + 1);
            const QRect visto(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
            if (!vista.contains(visto))
                fallos << QStringLiteral("%1 %2 no se alcanza desplazando en %3").arg(Nombre(w), Rect(visto), Rect(vista));
        }
        area->ensureVisible(0, 0);
        // The QSO windows keep their lines and commands in sight, out of the scrolling part.
        const QString clase = QString::fromLatin1(ventana->metaObject()->className());
        auto* menu = ventana->findChild<QWidget*>(QStringLiteral("ModificarReg"));
        if ((clase.endsWith(QLatin1String("FQsos")) || clase.endsWith(QLatin1String("FLogConcurso"))) && menu &&
            contenido->isAncestorOf(menu))
            fallos << QStringLiteral("los mandos de la ventana se desplazan con los paneles");
    }
    QList<QWidget*> controles;
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
        if (w->window() != ventana || !w->isVisibleTo(ventana)) continue;
        if (w->objectName().startsWith(QLatin1String("qt_"))) continue;
        // Qt's own parts of a control lie where the control puts them.
        const QWidget* padre = w->parentWidget();
        if (padre != ventana && padre->objectName().startsWith(QLatin1String("qt_"))) continue;
        controles << w;
        const QWidget* marco = contenido->isAncestorOf(w) ? contenido : ventana;
        const QRect enVentana(w->mapTo(marco, QPoint(0, 0)), w->size());
        if (!padre->rect().contains(w->geometry()))
            fallos << QStringLiteral("%1 %2 fuera de %3 %4")
                          .arg(Nombre(w), Rect(w->geometry()), Nombre(padre), Rect(padre->rect()));
        else if (!marco->rect().contains(enVentana))
            fallos << QStringLiteral("%1 %2 fuera de la ventana").arg(Nombre(w), Rect(enVentana));
    }
    if (!vecinos) return fallos;
    for (int i = 0; i < controles.size(); ++i) {
        QWidget* a = controles[i];
        for (int j = i + 1; j < controles.size(); ++j) {
            QWidget* b = controles[j];
            if (b->parentWidget() != a->parentWidget()) continue;
            if (a->geometry().intersects(b->geometry()))
                fallos << QStringLiteral("%1 %2 sobre %3 %4")
                              .arg(Nombre(a), Rect(a->geometry()), Nombre(b), Rect(b->geometry()));
        }
    }
    return fallos;
}

class VentanasPantalla : public ventanastest::VentanasSuite {
protected:
    void SetUp() override {
        VentanasSuite::SetUp();
        if (HasFatalFailure()) return;
        const QRect pantalla = QGuiApplication::primaryScreen()->geometry();
        ASSERT_TRUE(pantalla == QRect(0, 0, 1280, 1024) || pantalla == QRect(0, 0, 1600, 1000) ||
                    pantalla == QRect(0, 0, 1366, 768))
            << Rect(pantalla).toStdString();
    }
};

TEST_P(VentanasPantalla, CabeEnLaPantallaEnCadaEstadoDeSusPaneles) {
    const ventanastest::Caso& caso = GetParam();
    const QString nombre = QString::fromLatin1(caso.ventana);
    QWidget* ventana = Abre(nombre);
    ASSERT_NE(ventana, nullptr) << script.texts().join(QLatin1Char('|')).toStdString();
    for (const ventanastest::Estado& e : caso.estados) {
        SCOPED_TRACE(e.nombre);
        if (e.paso) e.paso(ventana);
        if (HasFatalFailure()) return;
        QApplication::processEvents();
        // The window puts itself back on the screen as it shows its panels.
        QTest::qWait(20);
        EXPECT_TRUE(test::EsperaMarco(ventana));
        // BV_CAPTURAS names a folder for a picture of each state.
        if (qEnvironmentVariableIsSet("BV_CAPTURAS"))
            ventana->grab().save(qEnvironmentVariable("BV_CAPTURAS") + QLatin1Char('/') + nombre + QLatin1Char('-') +
                                 QString::fromUtf8(e.nombre).replace(QLatin1Char(' '), QLatin1Char('_')) + QStringLiteral(".png"));
        // The stations, contest and logbook windows keep the pick lists and
        // frames placed over one another; they are checked for their place only.
        const bool vecinos = nombre != QLatin1String("FEstaciones") && nombre != QLatin1String("FLogConcurso") &&
                             nombre != QLatin1String("FLibroG");
        const QStringList fallos = Fallos(ventana, vecinos && QLatin1String(e.nombre) == QLatin1String("abierta"));
        EXPECT_TRUE(fallos.isEmpty()) << fallos.size() << " fallos; tamaño " << ventana->width() << "x"
                                      << ventana->height() << ", mínimo " << ventana->minimumSizeHint().width()
                                      << "x" << ventana->minimumSizeHint().height() << "\n"
                                      << fallos.mid(0, 25).join(QLatin1Char('\n')).toStdString();
        // Not squeezed below what its controls need.
        EXPECT_EQ(ventana->size().expandedTo(ventana->minimumSizeHint()), ventana->size());
    }
}

INSTANTIATE_TEST_SUITE_P(Grandes, VentanasPantalla, ::testing::ValuesIn(ventanastest::Casos()),
                         ventanastest::NombreCaso);

}  // namespace prueba_ventanas_pantalla

namespace prueba_ventanas_pantalla {

// Until the window's own re-layouts (queued one turn after another) have run.
void Asienta(QWidget* ventana) {
    QRect antes;
    for (int vueltas = 0; vueltas < 20 && (vueltas < 3 || ventana->geometry() != antes); ++vueltas) {
        antes = ventana->geometry();
        QTest::qWait(10);
    }
}

class RuedasPantalla : public ventanastest::VentanasSuite {};

// Saving a QSO hides its card (which grows the window where the screen has
// room for it) and shows the session's list again: the window is back at the
// size it had before the QSO (where it may have moved to fit the card), with
// no band left empty by the card.
TEST_F(RuedasPantalla, GrabarUnQsoNoCambiaElTamanoDeLaVentana) {
    QWidget* ventana = Abre(QStringLiteral("FQsos"));
    ASSERT_NE(ventana, nullptr) << script.texts().join(QLatin1Char('|')).toStdString();
    auto* v = qobject_cast<qso::FQsos*>(ventana);
    ASSERT_NE(v, nullptr);
    Asienta(ventana);
    const QSize abierta = ventana->frameGeometry().size();
    for (const QString& indicativo : {QStringLiteral("ea4abc"), QStringLiteral("ea4xyz")}) {
        SCOPED_TRACE(indicativo.toStdString());
        ventanastest::Teclea(ventana, indicativo);
        ventanastest::Tecla(ventana, Qt::Key_Return);
        ASSERT_TRUE(v->DatosQsos->isVisible());
        Asienta(ventana);
        ventanastest::Tecla(ventana, Qt::Key_F12);
        Asienta(ventana);
        ASSERT_FALSE(v->DatosQsos->isVisible());
        EXPECT_EQ(ventana->frameGeometry().height(), abierta.height()) << Rect(ventana->frameGeometry()).toStdString();
        // As wide as before on the screens the window fills; on the wider
        // one the card's few pixels of width stay (known, left open).
        if (ventana->screen()->availableGeometry().width() <= 1366)
            EXPECT_EQ(ventana->frameGeometry().width(), abierta.width());
    }
    // Made taller by the operator, where the screen has room: the card fits
    // and the save leaves the window as the operator left it.
    const QRect libre = ventana->screen()->availableGeometry();
    if (ventana->frameGeometry().bottom() + 60 > libre.bottom()) return;
    ventana->resize(ventana->width(), ventana->height() + 60);
    Asienta(ventana);
    const QRect alto = ventana->frameGeometry();
    ventanastest::Teclea(ventana, QStringLiteral("ea4mno"));
    ventanastest::Tecla(ventana, Qt::Key_Return);
    ventanastest::Tecla(ventana, Qt::Key_F12);
    Asienta(ventana);
    EXPECT_EQ(ventana->frameGeometry(), alto) << Rect(alto).toStdString() << " -> " << Rect(ventana->frameGeometry()).toStdString();
}

}  // namespace prueba_ventanas_pantalla

namespace prueba_ventanas_pantalla {

// Where a window manager frames the windows (con_gestor_de_ventanas.sh), the
// windows whose size depends on what was shown before them or that grow
// after they are placed: their frame stays on the screen.
class VentanasConMarco : public ventanastest::VentanasSuite {
protected:
    void Comprueba(QWidget* ventana, const char* estado) {
        SCOPED_TRACE(estado);
        EXPECT_TRUE(test::EsperaMarco(ventana));
        test::Captura(ventana, QStringLiteral("%1-%2").arg(ventana->objectName(), QString::fromUtf8(estado)));
        const QStringList fallos = Fallos(ventana, false);
        EXPECT_TRUE(fallos.isEmpty()) << Rect(ventana->frameGeometry()).toStdString() << "\n"
                                      << fallos.mid(0, 25).join(QLatin1Char('\n')).toStdString();
    }
};

// The nets window closed, the menu opens the own-station window; the main
// window it hides may have lost its frame meanwhile (the window manager takes
// it off a window it unmaps).
TEST_F(VentanasConMarco, LaEstacionPropiaTrasLasRuedas) {
    QWidget* ruedas = Abre(QStringLiteral("FQsos"));
    ASSERT_NE(ruedas, nullptr) << script.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(test::EsperaMarco(ruedas));
    QPointer<QWidget> cerrada(ruedas);
    ruedas->close();
    ASSERT_TRUE(test::EsperaCondicion([&] { return !cerrada || !cerrada->isVisible(); }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The menu shows the main window again; its entry hides it.
    principal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
    principal.hide();
    shell::AbreFBase(&principal);
    QWidget* base = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("FBase") && w->isVisible()) base = w;
    ASSERT_NE(base, nullptr) << script.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(QTest::qWaitForWindowActive(base));
    Comprueba(base, "tras las ruedas");
}

// The template frame shows once a type is chosen, after the window was centred.
TEST_F(VentanasConMarco, FormatoCabrilloConSuPlantilla) {
    principal.show();
    auto concursos = db::Database::open(Ruta());
    auto libro = Libro();
    concursos::ActivoCabrillo activo;
    activo.NumeroOrden = 7;
    activo.Nombre = QStringLiteral("PANTALLA");
    activo.Edicion = QStringLiteral("2024");
    for (int i = 0; i < 157; ++i) activo.Ajustes << QString();
    AnadeConcurso(7, activo.Nombre, activo.Edicion);
    concursos::Cabrillo c(*concursos, *libro, activo, &principal);
    c.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&c));
    Comprueba(&c, "abierta");
    for (const char* tipo : {"OTRO", "CABRILLO 3.0", "CQ-WPX-SSB"}) {
        c.CatConcurso->setCurrentIndex(c.CatConcurso->findText(QString::fromLatin1(tipo)));
        ASSERT_TRUE(c.PlantillaCabrillo->isVisible());
        Comprueba(&c, tipo);
    }
    c.done(0);
}

}  // namespace prueba_ventanas_pantalla

namespace prueba_ventanas_pantalla {

class ListasConcursoPantalla : public ventanastest::VentanasSuite {};

// The contest's advanced settings, its six lists and the suffix format at
// once, fit the screen without scrolling.
TEST_F(ListasConcursoPantalla, LaConfiguracionAvanzadaCabeSinDesplazarse) {
    auto* f = qobject_cast<concursos::FConcursos*>(Abre(QStringLiteral("FConcursos")));
    ASSERT_NE(f, nullptr) << script.texts().join(QLatin1Char('|')).toStdString();
    concursos::ListProv e(*f);
    e.show();
    QApplication::setActiveWindow(&e);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
    EXPECT_TRUE(test::EsperaMarco(&e));
    test::Captura(&e, QStringLiteral("ListProv-concurso"));
    EXPECT_EQ(e.findChild<QScrollArea*>(QStringLiteral("ContenidoDesplazable")), nullptr)
        << Rect(e.frameGeometry()).toStdString() << " mínimo " << e.minimumSizeHint().width() << "x"
        << e.minimumSizeHint().height();
    const QStringList fallos = Fallos(&e, true);
    EXPECT_TRUE(fallos.isEmpty()) << fallos.mid(0, 25).join(QLatin1Char('\n')).toStdString();
}

}  // namespace prueba_ventanas_pantalla
