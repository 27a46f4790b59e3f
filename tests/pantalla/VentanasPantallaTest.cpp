// The large windows on a 1280 x 1024 screen, opened from the menu's entries:
// the whole frame lies on the screen, and every control shown lies inside its
// frame and the window, clear of the controls beside it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "Bv40/RegistraVentanas.h"
#include "LibroPrueba.h"
#include "countries/FPaises.h"
#include "geo/Locator.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/MessageBox.h"
#include "qso/libro/FLibroG.h"
#include "qso/ruedas/FQsos.h"
#include "shell/FBase.h"
#include "shell/Globales.h"
#include "shell/Ventanas.h"

namespace prueba_ventanas_pantalla {

using namespace bv;

QString Nombre(const QWidget* w) {
    const QString n = w->objectName();
    return QStringLiteral("%1 '%2'").arg(QString::fromLatin1(w->metaObject()->className()), n);
}

QString Rect(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What lies off the screen, outside its frame or over a neighbour.
QStringList Fallos(QWidget* ventana) {
    QStringList fallos;
    const QRect pantalla = ventana->screen()->availableGeometry();
    if (!pantalla.contains(ventana->frameGeometry()))
        fallos << QStringLiteral("ventana %1 fuera de la pantalla %2")
                      .arg(Rect(ventana->frameGeometry()), Rect(pantalla));
    QList<QWidget*> controles;
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
        if (w->window() != ventana || !w->isVisibleTo(ventana)) continue;
        if (w->objectName().startsWith(QLatin1String("qt_"))) continue;
        // Qt's own parts of a control lie where the control puts them.
        const QWidget* padre = w->parentWidget();
        if (padre != ventana && padre->objectName().startsWith(QLatin1String("qt_"))) continue;
        controles << w;
        const QRect enVentana(w->mapTo(ventana, QPoint(0, 0)), w->size());
        if (!padre->rect().contains(w->geometry()))
            fallos << QStringLiteral("%1 %2 fuera de %3 %4")
                          .arg(Nombre(w), Rect(w->geometry()), Nombre(padre), Rect(padre->rect()));
        else if (!ventana->rect().contains(enVentana))
            fallos << QStringLiteral("%1 %2 fuera de la ventana").arg(Nombre(w), Rect(enVentana));
    }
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

class VentanasPantalla : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!libro.listo()) GTEST_SKIP() << "templates not built";
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1280, 1024));
        ui::Escala() = {};
        auto& g = shell::Shell();
        shell::ReiniciaShell();
        g.BaseLibro = QStringLiteral("LibroDeEA4ZZZ.Mdb");
        g.BasePaises = QStringLiteral("PaisesDeEA4ZZZ.Mdb");
        g.BaseDiplomas = QStringLiteral("DiplomasDeEA4ZZZ.Mdb");
        g.IndicativoEstacionBase = QStringLiteral("EA4ZZZ");
        geo::ConvierteLocatorEnCoordenadas(QStringLiteral("IN80DO"), g.LongitudEstacionBase, g.LatitudEstacionBase);
        g.LongitudPropia = g.LongitudEstacionBase;
        g.LatitudPropia = g.LatitudEstacionBase;
        bv40::RegistraVentanas();
        principal.show();
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &principal && w->isVisible()) w->close();
        QApplication::processEvents();
        shell::BorraVentanas();
        ui::Escala() = {};
    }

    // The window of the entry, shown and through its first activation.
    QWidget* Abre(const QString& nombre) {
        if (nombre == QLatin1String("FBase"))
            shell::AbreFBase(&principal);
        else
            shell::AbreEntrada(nombre, &principal);
        QWidget* ventana = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == nombre && w->isVisible()) ventana = w;
        if (!ventana) return nullptr;
        QApplication::setActiveWindow(ventana);
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana));
        QApplication::processEvents();
        return ventana;
    }

    ui::BoxScript guion;
    test::LibroPrueba libro;
    QWidget principal;
};

TEST_P(VentanasPantalla, CabeEnLaPantallaConTodosSusControles) {
    const QString nombre = QString::fromLatin1(GetParam());
    QWidget* ventana = Abre(nombre);
    ASSERT_NE(ventana, nullptr) << guion.texts().join(QLatin1Char('|')).toStdString();
    const QStringList fallos = Fallos(ventana);
    EXPECT_TRUE(fallos.isEmpty()) << fallos.size() << " fallos; tamaño " << ventana->width() << "x"
                                  << ventana->height() << ", mínimo " << ventana->minimumSizeHint().width() << "x"
                                  << ventana->minimumSizeHint().height() << "\n"
                                  << fallos.mid(0, 25).join(QLatin1Char('\n')).toStdString();
    // Not squeezed below what its controls need.
    EXPECT_EQ(ventana->size().expandedTo(ventana->minimumSizeHint()), ventana->size());

    // Adding a QSO, the logbook window shows its data panel again.
    if (nombre != QLatin1String("FLibroG")) return;
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : ventana, Qt::Key_F1);
    QApplication::processEvents();
    ASSERT_TRUE(ventana->findChild<QWidget*>(QStringLiteral("DatosQsos"))->isVisible());
    const QStringList enAlta = Fallos(ventana);
    EXPECT_TRUE(enAlta.isEmpty()) << enAlta.size() << " fallos en alta\n"
                                  << enAlta.mid(0, 25).join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Grandes, VentanasPantalla, ::testing::Values("FLibroG", "FQsos", "FPaises", "FBase"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace prueba_ventanas_pantalla
