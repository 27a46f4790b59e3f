#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/Espera.h"
#include "support/Ventana.h"

namespace bv::test {
namespace {

class Dialogo : public QDialog {
    Q_OBJECT
};

class Otro : public QDialog {
    Q_OBJECT
};

// The failures a block adds, kept from the running test.
class Fallos {
public:
    Fallos() : reportero_(::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &r_) {}
    QStringList mensajes() const {
        QStringList m;
        for (int i = 0; i < r_.size(); ++i) m << QString::fromUtf8(r_.GetTestPartResult(i).message());
        return m;
    }

private:
    ::testing::TestPartResultArray r_;
    ::testing::ScopedFakeTestPartResultReporter reportero_;
};

// The ways code under test comes to a dialog: at once, after spinning the
// event loop (what a single look from a zero timer missed), later from a
// timer, and shown without exec().
enum class Modo { Exec, TrasProcessEvents, TrasUnTemporizador, Mostrada };

class AlAbrirseTest : public ::testing::TestWithParam<Modo> {};

TEST_P(AlAbrirseTest, RespondeAlDialogoComoQuieraQueSeAbra) {
    Dialogo d;
    int vistas = 0;
    auto r = AlAbrirse<Dialogo>([&](Dialogo& w) {
        ++vistas;
        EXPECT_EQ(&w, &d);
        w.accept();
    });
    int resultado = -1;
    switch (GetParam()) {
    case Modo::Exec: resultado = d.exec(); break;
    case Modo::TrasProcessEvents:
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
        resultado = d.exec();
        break;
    case Modo::TrasUnTemporizador: {
        QTimer::singleShot(200, &d, [&] { resultado = d.exec(); });
        break;
    }
    case Modo::Mostrada: d.show(); break;
    }
    EXPECT_TRUE(r.espera());
    EXPECT_TRUE(r.atendida());
    EXPECT_EQ(vistas, 1);
    EXPECT_FALSE(d.isVisible());
    if (GetParam() != Modo::Mostrada) {
        ASSERT_TRUE(EsperaCondicion([&] { return resultado != -1; }));
        EXPECT_EQ(resultado, QDialog::Accepted);
    }
}

INSTANTIATE_TEST_SUITE_P(Modos, AlAbrirseTest,
                         ::testing::Values(Modo::Exec, Modo::TrasProcessEvents, Modo::TrasUnTemporizador, Modo::Mostrada),
                         [](const auto& info) {
                             switch (info.param) {
                             case Modo::Exec: return "Exec";
                             case Modo::TrasProcessEvents: return "TrasProcessEvents";
                             case Modo::TrasUnTemporizador: return "TrasUnTemporizador";
                             case Modo::Mostrada: break;
                             }
                             return "Mostrada";
                         });

TEST(AlAbrirse, DosRespuestasSeSirvenEnOrdenYUnDialogoDentroDeOtro) {
    Dialogo fuera, dentro;
    QStringList orden;
    auto primera = AlAbrirse<Dialogo>([&](Dialogo& w) {
        orden << QStringLiteral("fuera");
        EXPECT_EQ(&w, &fuera);
        // A dialog the action opens is answered in turn.
        auto interior = AlAbrirse<Dialogo>([&](Dialogo& i) {
            orden << QStringLiteral("dentro");
            EXPECT_EQ(&i, &dentro);
            i.reject();
        });
        dentro.exec();
        EXPECT_TRUE(interior.espera());
        w.accept();
    });
    fuera.exec();
    EXPECT_TRUE(primera.espera());
    EXPECT_EQ(orden, QStringList({QStringLiteral("fuera"), QStringLiteral("dentro")}));

    // The same window shown twice is answered once for each showing.
    int veces = 0;
    AlAbrirse<Dialogo>([&](Dialogo& w) { ++veces, w.accept(); });
    AlAbrirse<Dialogo>([&](Dialogo& w) { ++veces, w.accept(); });
    fuera.exec();
    fuera.exec();
    EXPECT_EQ(veces, 2);
}

// Sends each activation of a window back to another one while it holds: a
// window system that activates a new dialog late.
class RetieneActivacion : public QObject {
public:
    RetieneActivacion(QWidget* ventana, QWidget* otra) : otra_(otra) { ventana->installEventFilter(this); }
    bool retiene = true;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (retiene && e->type() == QEvent::WindowActivate)
            QTimer::singleShot(0, otra_, [this] {
                if (retiene) QApplication::setActiveWindow(otra_);
            });
        return false;
    }

private:
    QWidget* otra_;
};

// A key the action sends to a box of a modal dialog reaches it: the action
// waits until the dialog is the active window with the focus in that box.
TEST(AlAbrirse, ElDialogoModalSeAtiendeCuandoTieneElTeclado) {
    QWidget otra;
    otra.show();
    QApplication::setActiveWindow(&otra);
    ASSERT_TRUE(EsperaCondicion([&] { return otra.isActiveWindow(); }));
    Dialogo d;
    auto* caja = new QLineEdit(&d);
    caja->setFocus();
    RetieneActivacion retencion(&d, &otra);
    bool activa = false;
    QWidget* foco = nullptr;
    auto r = AlAbrirse<Dialogo>([&](Dialogo& w) {
        activa = w.isActiveWindow();
        foco = QApplication::focusWidget();
        QTest::keyClick(caja, Qt::Key_Escape);
    });
    // The hold ends once the dialog has been left without the keyboard for
    // a while, seen from its own event loop.
    QTimer::singleShot(300, &d, [&] {
        retencion.retiene = false;
        QApplication::setActiveWindow(&d);
    });
    EXPECT_EQ(d.exec(), QDialog::Rejected);
    EXPECT_TRUE(r.espera());
    EXPECT_TRUE(activa);
    EXPECT_EQ(foco, caja);
}

TEST(AlAbrirse, UnaVentanaAbiertaAntesDeArmarNoCuenta) {
    Dialogo vieja;
    vieja.show();
    Fallos fallos;
    auto r = AlAbrirse<Dialogo>([](Dialogo& w) { w.accept(); }, 300);
    EXPECT_FALSE(r.espera());
    EXPECT_TRUE(vieja.isVisible());
    ASSERT_EQ(fallos.mensajes().size(), 1);
}

TEST(AlAbrirse, ElDialogoQueNoSeAbreFallaEnSuPlazo) {
    Fallos fallos;
    QElapsedTimer reloj;
    reloj.start();
    auto r = AlAbrirse<Dialogo>([](Dialogo&) { ADD_FAILURE() << "no debe llamarse"; }, 300);
    EXPECT_FALSE(r.espera());
    EXPECT_LT(reloj.elapsed(), 10000);
    const QStringList m = fallos.mensajes();
    ASSERT_EQ(m.size(), 1) << m.join('\n').toStdString();
    EXPECT_TRUE(m[0].contains(QStringLiteral("bv::test::(anonymous namespace)::Dialogo no se abrió en 300 ms")))
        << m[0].toStdString();
    EXPECT_TRUE(m[0].contains(QStringLiteral("ninguna ventana"))) << m[0].toStdString();
}

TEST(AlAbrirse, OtroDialogoEnSuLugarSeCierraYLoNombra) {
    Otro otro;
    otro.setWindowTitle(QStringLiteral("Inesperado"));
    Fallos fallos;
    auto r = AlAbrirse<Dialogo>([](Dialogo&) {}, 300);
    const int resultado = otro.exec();
    EXPECT_FALSE(r.atendida());
    EXPECT_EQ(resultado, QDialog::Rejected);
    EXPECT_FALSE(otro.isVisible());
    const QStringList m = fallos.mensajes();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains(QStringLiteral("Otro «Inesperado» (modal)"))) << m[0].toStdString();
}

TEST(AlAbrirse, UnaAccionQueFallaNoDejaSuDialogoEsperando) {
    Dialogo d;
    Fallos fallos;
    auto r = AlAbrirse<Dialogo>([](Dialogo&) { FAIL() << "comprobación fallida"; });
    EXPECT_EQ(d.exec(), QDialog::Rejected);
    EXPECT_TRUE(r.espera());
    EXPECT_EQ(fallos.mensajes().size(), 1);
}

// Run by the test below in a process of its own, with a short deadline: a
// dialog nobody waits for, an answer to a dialog that never opens, and a test
// after them.
bool EnSuProceso() { return !qEnvironmentVariableIsEmpty("BV_FUERA_DE_PLAZO"); }

TEST(FueraDePlazo, HijoAbreUnDialogoQueNadieEspera) {
    if (!EnSuProceso()) GTEST_SKIP() << "runs in a process of its own";
    Dialogo d;
    d.setWindowTitle(QStringLiteral("Nadie la espera"));
    EXPECT_EQ(d.exec(), QDialog::Rejected);
}

TEST(FueraDePlazo, HijoEsperaUnDialogoQueNoSeAbre) {
    if (!EnSuProceso()) GTEST_SKIP() << "runs in a process of its own";
    AlAbrirse<Dialogo>([](Dialogo& d) { d.accept(); });
}

TEST(FueraDePlazo, HijoLaSiguienteEmpieza) {
    if (!EnSuProceso()) GTEST_SKIP() << "runs in a process of its own";
}

TEST(FueraDePlazo, CadaPruebaFallaConSuMensajeYLaSiguienteEmpieza) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BV_PLAZO_VENTANA_MS"), QStringLiteral("500"));
    env.insert(QStringLiteral("BV_FUERA_DE_PLAZO"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=FueraDePlazo.Hijo*")});
    ASSERT_TRUE(p.waitForFinished(120000));
    const QString salida = QString::fromUtf8(p.readAll());
    const std::string texto = salida.toStdString();
    EXPECT_NE(p.exitCode(), 0) << texto;
    for (const char* linea : {"Una ventana modal quedó sin respuesta 500 ms y se cierra; en pantalla: ",
                              "Dialogo «Nadie la espera» (modal)",
                              "[  FAILED  ] FueraDePlazo.HijoAbreUnDialogoQueNadieEspera (",
                              "La ventana bv::test::(anonymous namespace)::Dialogo no se abrió antes del final de la "
                              "prueba; en pantalla: ninguna ventana",
                              "[  FAILED  ] FueraDePlazo.HijoEsperaUnDialogoQueNoSeAbre (",
                              "[       OK ] FueraDePlazo.HijoLaSiguienteEmpieza ("})
        EXPECT_TRUE(salida.contains(QString::fromUtf8(linea))) << linea << "\n" << texto;
}

}  // namespace
}  // namespace bv::test

#include "VentanaTest.moc"
