// The large windows on a screen of 1280 x 1024 or 1600 x 1000 pixels, opened
// as the menu opens them on a fresh installation: in every state of their
// panels the whole frame lies in the screen's free area, every control shown
// lies inside its frame and the window, and nothing needs scrolling.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QWidget>
#include <functional>

#include "PruebaLog.h"
#include "contest/ventana/FLogConcurso.h"
#include "countries/FPaises.h"
#include "geo/Locator.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/MessageBox.h"
#include "qso/libro/FLibroG.h"
#include "qso/nucleo/Satelites.h"
#include "qso/ruedas/FQsos.h"
#include "qso/ruedas/SesionRuedas.h"
#include "shell/FBase.h"
#include "shell/Globales.h"
#include "shell/Ventanas.h"
#include "stations/ventana/FEstaciones.h"

namespace prueba_ventanas_pantalla {

using namespace bv;
using concursos::FLogConcurso;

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

// A window of the suite and the states of its panels, each reached from the
// one before as the operator would reach it.
struct Estado {
    const char* nombre;
    std::function<void(QWidget*)> paso;
};
struct Caso {
    const char* ventana;
    std::vector<Estado> estados;
};

void Tecla(QWidget* ventana, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget* foco = QApplication::focusWidget();
    QTest::keyClick(foco && foco->window() == ventana ? foco : ventana, k, m);
    QApplication::processEvents();
}

void Teclea(QWidget* ventana, const QString& texto) {
    QWidget* foco = QApplication::focusWidget();
    QTest::keyClicks(foco && foco->window() == ventana ? foco : ventana, texto);
}

template <typename W>
W* De(QWidget* ventana) {
    return qobject_cast<W*>(ventana);
}

const Caso kCasos[] = {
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
       }}}},
    {"FLibroG",
     {{"abierta", {}},
      {"alta", [](QWidget* v) { Tecla(v, Qt::Key_F1); }},
      {"tras grabar",
       [](QWidget* v) {
           Teclea(v, QStringLiteral("ea4bcd"));
           Tecla(v, Qt::Key_F12);
       }}}},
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
       }}}},
    {"FEstaciones",
     {{"abierta", {}},
      {"alta", [](QWidget* v) { QTest::mouseClick(De<estaciones::FEstaciones>(v)->AltaReg, Qt::LeftButton); }}}},
    {"FPaises", {{"abierta", {}}}},
    {"FBase", {{"abierta", {}}}},
};

class VentanasPantalla : public concursostest::VentanaLogConcurso, public ::testing::WithParamInterface<Caso> {
protected:
    void SetUp() override {
        VentanaLogConcurso::SetUp();
        if (HasFatalFailure()) return;
        const QRect pantalla = QGuiApplication::primaryScreen()->geometry();
        ASSERT_TRUE(pantalla == QRect(0, 0, 1280, 1024) || pantalla == QRect(0, 0, 1600, 1000)) << Rect(pantalla).toStdString();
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
        qso::Sesion() = {};
        script.answer(ui::Answer::Ok);
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &principal && w->isVisible()) w->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VentanaLogConcurso::TearDown();
        ui::Escala() = {};
    }

    // The window of the entry, shown and through its first activation.
    QWidget* Abre(const QString& nombre) {
        if (nombre == QLatin1String("FLogConcurso")) {
            AnadeConcurso(1, QStringLiteral("PANTALLA"), QStringLiteral("2024"),
                          {{"ModoConcurso", "SSB"}, {"FechaInicio", QDate(2024, 5, 1)}, {"FechaFinal", QDate(2024, 5, 2)},
                           {"LocatorConcurso", "IN80DO"}, {"Categoria", "QRP"}, {"Banda4", "SI"}});
            return ActivaLog(1, QStringLiteral("PANTALLA"));
        }
        if (nombre == QLatin1String("FBase"))
            shell::AbreFBase(&principal);
        else
            shell::AbreEntrada(nombre, &principal);
        QWidget* ventana = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == nombre && w->isVisible()) ventana = w;
        if (!ventana) return nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana));
        QApplication::processEvents();
        return ventana;
    }
};

TEST_P(VentanasPantalla, CabeEnLaPantallaEnCadaEstadoDeSusPaneles) {
    const Caso& caso = GetParam();
    const QString nombre = QString::fromLatin1(caso.ventana);
    principal.show();
    QWidget* ventana = Abre(nombre);
    ASSERT_NE(ventana, nullptr) << script.texts().join(QLatin1Char('|')).toStdString();
    for (const Estado& e : caso.estados) {
        SCOPED_TRACE(e.nombre);
        if (e.paso) e.paso(ventana);
        if (HasFatalFailure()) return;
        QApplication::processEvents();
        // The window puts itself back on the screen as it shows its panels.
        QTest::qWait(20);
        // The stations and contest windows keep the pick lists and frames
        // placed over one another; they are checked for their place only.
        const bool vecinos = nombre != QLatin1String("FEstaciones") && nombre != QLatin1String("FLogConcurso");
        const QStringList fallos = Fallos(ventana, vecinos && QLatin1String(e.nombre) == QLatin1String("abierta"));
        EXPECT_TRUE(fallos.isEmpty()) << fallos.size() << " fallos; tamaño " << ventana->width() << "x"
                                      << ventana->height() << ", mínimo " << ventana->minimumSizeHint().width()
                                      << "x" << ventana->minimumSizeHint().height() << "\n"
                                      << fallos.mid(0, 25).join(QLatin1Char('\n')).toStdString();
        // Not squeezed below what its controls need.
        EXPECT_EQ(ventana->size().expandedTo(ventana->minimumSizeHint()), ventana->size());
    }
}

INSTANTIATE_TEST_SUITE_P(Grandes, VentanasPantalla, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.ventana); });

}  // namespace prueba_ventanas_pantalla
