// A window opened as the menu or another window opens it is, as soon as it
// is shown, in the state of its load and first activation, whether or not a
// window manager activates it: the keyboard focus on the control it names
// and the first key typed reaching that control. Run also on an X server
// with no window manager (QT_QPA_PLATFORM=xcb).

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "VentanasSuite.h"
#include "contest/linea/ColumnaLinea.h"
#include "contest/ventana/FLogConcurso.h"
#include "platform/ui/ActivacionInicial.h"
#include "qso/libro/FLibroG.h"
#include "qso/nucleo/RegistroQso.h"
#include "qso/ruedas/FQsos.h"
#include "qso/ruedas/SesionRuedas.h"
#include "stationswindow/FEstaciones.h"
#include "support/Espera.h"
#include "support/Ventana.h"

namespace prueba_primer_estado {

using namespace bv;

// Keys as the window system gives them: to the window that has the
// keyboard, and in it to the control that has the focus.
void TeclaDelSistema(QWidget* ventana, Qt::Key k) {
    QTest::keyClick(ventana->windowHandle(), k);
    QApplication::processEvents();
}

void TecleaDelSistema(QWidget* ventana, const QString& texto) {
    for (const QChar c : texto) QTest::keyClick(ventana->windowHandle(), c.toLatin1());
    QApplication::processEvents();
}

class PrimerEstado : public ventanastest::VentanasSuite {};

TEST_P(PrimerEstado, LaVentanaTieneElTecladoYSuEstadoInicialNadaMasMostrarse) {
    const QString nombre = QString::fromLatin1(GetParam().ventana);
    QWidget* ventana = Abre(nombre);
    ASSERT_NE(ventana, nullptr) << script.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(QApplication::activeWindow(), ventana);
    // The countries window names no control at its opening: its keys reach
    // the window itself.
    if (nombre == QLatin1String("FPaises")) return;
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    EXPECT_EQ(foco->window(), ventana);

    if (auto* v = qobject_cast<qso::FQsos*>(ventana)) {
        // The entry line's callsign box.
        QLineEdit* indicativo = v->Linea(qso::ColumnaSesion::Indicativo, qso::Sesion().LineaQsoActual);
        EXPECT_EQ(foco, indicativo);
        TecleaDelSistema(ventana, QStringLiteral("ea4abc"));
        EXPECT_EQ(indicativo->text(), QStringLiteral("EA4ABC"));
    } else if (auto* v = qobject_cast<qso::FLibroG*>(ventana)) {
        // The first command, with the browse buttons of an empty list.
        EXPECT_EQ(foco, v->AltaReg);
        for (QPushButton* b : {v->AltaReg, v->ConsultaReg, v->FinClientes, v->ClusterON})
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        for (QPushButton* b : {v->Aceptar, v->Cancelar, v->Estadistica, v->ModificarReg})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        TeclaDelSistema(ventana, Qt::Key_Space);
        EXPECT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("ALTA"));
    } else if (auto* v = qobject_cast<concursos::FLogConcurso*>(ventana)) {
        // The callsign box of the line the window opened.
        QLineEdit* indicativo = v->Caja(concursos::ColumnaLinea::Indicativo, v->LineaActual());
        EXPECT_EQ(foco, indicativo);
        TecleaDelSistema(ventana, QStringLiteral("ea1aa"));
        EXPECT_EQ(indicativo->text(), QStringLiteral("EA1AA"));
    } else if (auto* v = qobject_cast<estaciones::FEstaciones*>(ventana)) {
        EXPECT_TRUE(v->AltaReg->isEnabled());
        EXPECT_FALSE(v->Aceptar->isEnabled());
        TeclaDelSistema(ventana, Qt::Key_F1);
        EXPECT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("ALTA"));
    } else if (auto* v = qobject_cast<concursos::FConcursos*>(ventana)) {
        EXPECT_TRUE(v->AltaReg->isEnabled());
        EXPECT_FALSE(v->Aceptar->isEnabled());
    }
}

// A box the window opens takes the keyboard while it is up; when it closes,
// the window has it back, with the focus where it was, whether or not a
// window manager gives it back.
TEST_P(PrimerEstado, AlCerrarseUnCuadroQueAbrioLaVentanaEstaVuelveATenerElTeclado) {
    const QString nombre = QString::fromLatin1(GetParam().ventana);
    QWidget* ventana = Abre(nombre);
    ASSERT_NE(ventana, nullptr) << script.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(QApplication::activeWindow(), ventana);
    QWidget* foco = QApplication::focusWidget();

    QDialog cuadro(ventana);
    cuadro.setObjectName(QStringLiteral("Cuadro"));
    ui::ActivacionAlMostrar(&cuadro);
    bool activoMientras = false;
    bv::test::AlAbrirse<QDialog>([&](QDialog& d) {
        EXPECT_EQ(&d, &cuadro);
        activoMientras = bv::test::EsperaCondicion([&] { return QApplication::activeWindow() == &cuadro; });
        d.accept();
    });
    cuadro.exec();
    EXPECT_TRUE(activoMientras);
    EXPECT_TRUE(bv::test::EsperaCondicion([&] { return QApplication::activeWindow() == ventana; }))
        << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString()
                                         : "ninguna");
    EXPECT_EQ(QApplication::focusWidget(), foco);
}

// When the window closes, the one that opened it has the keyboard again.
TEST_P(PrimerEstado, AlCerrarseLaVentanaLaQueLaAbrioVuelveATenerElTeclado) {
    const QString nombre = QString::fromLatin1(GetParam().ventana);
    QPointer<QWidget> ventana = Abre(nombre);
    ASSERT_NE(ventana, nullptr) << script.texts().join(QLatin1Char('|')).toStdString();
    QWidget* abridora = nombre == QLatin1String("FLogConcurso") ? static_cast<QWidget*>(v) : &principal;
    ventana->close();
    QApplication::processEvents();
    ASSERT_TRUE(!ventana || !ventana->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == abridora; }, 2000))
        << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString()
                                         : "ninguna");
}

// A window the program hides and shows again has the keyboard again.
TEST_P(PrimerEstado, AlVolverAMostrarseLaVentanaVuelveATenerElTeclado) {
    const QString nombre = QString::fromLatin1(GetParam().ventana);
    QWidget* ventana = Abre(nombre);
    ASSERT_NE(ventana, nullptr) << script.texts().join(QLatin1Char('|')).toStdString();
    ventana->hide();
    QApplication::processEvents();
    ventana->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == ventana; }, 2000))
        << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString()
                                         : "ninguna");
}

INSTANTIATE_TEST_SUITE_P(Ventanas, PrimerEstado, ::testing::ValuesIn(ventanastest::Casos()),
                         ventanastest::NombreCaso);

}  // namespace prueba_primer_estado
