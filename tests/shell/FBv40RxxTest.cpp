/*
 * Drives the main window through real show, activation, key, click and close events against a
 * temporary home folder. Each test gets a new window from the fixture, shows it with muestra(),
 * and compares the screen with one of two expected states, welcome or menu. The tests and the
 * window also communicate through the flags of Shell(), set before an event and read after it.
 * Database changes are checked by reopening the files in the home folder.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "Plantillas.h"
#include "platform/db/Database.h"
#include "platform/files/Programs.h"
#include "platform/ui/MessageBox.h"
#include "shell/ventana/Arranque.h"
#include "shell/ventana/FBv40Rxx.h"
#include "shell/Globales.h"
#include "support/TempFolder.h"

using namespace bv::shell;

namespace {

class FBv40RxxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Shell() is shared by all tests in the process and TearDown leaves a flag set in it, so
        // the reset comes before the window is built.
        ReiniciaShell();
        bv::files::setProgramsFolder(programas.path());
        bv::shelltest::CreaPlantillas(home.path());
        ventana = std::make_unique<FBv40Rxx>(QStringLiteral("Comando"));
        // A failed assertion here skips the test body, so no test uses a window that did not load;
        // TearDown still runs.
        ASSERT_TRUE(ventana->Load());
    }
    void TearDown() override {
        // The window refuses to close while this flag is false.
        Shell().SalidaPermitida = true;
        ventana.reset();
        bv::files::setProgramsFolder(QString());
    }

    // Shows the window and waits for the activation it raises.
    void muestra() {
        // wait() ends on a signal that arrives while it runs, so the activation has to come
        // through the event loop after show() has returned. A timeout ends this helper but not the
        // calling test.
        QSignalSpy activado(ventana.get(), &FBv40Rxx::activado);
        ventana->show();
        ASSERT_TRUE(activado.wait(5000));
    }

    // A name that matches no widget records a failure as well as returning false, so a renamed
    // widget cannot slip through an EXPECT_FALSE. isVisible() also needs every ancestor to be
    // visible.
    bool visible(const char* nombre) const {
        auto* w = ventana->findChild<QWidget*>(QString::fromLatin1(nombre));
        EXPECT_NE(w, nullptr) << nombre;
        return w && w->isVisible();
    }
    // The notice pair, Notifica and Label28, is expected on the first welcome but not on one
    // reached again from the menu, hence the parameter.
    void esperaBienvenida(bool conAviso) const {
        EXPECT_FALSE(ventana->MenuVisible());
        EXPECT_TRUE(visible("Logo"));
        EXPECT_TRUE(visible("AvisoIniciar"));
        EXPECT_EQ(visible("Notifica"), conAviso);
        EXPECT_EQ(visible("Label28"), conAviso);
        for (const char* oculto : {"Label4", "Frame3D1", "Frame3D2", "SSFrame2", "PanelConfiguracion",
                                   "PanelLogin", "PanelConexionJTDX"})
            EXPECT_FALSE(visible(oculto)) << oculto;
    }
    void esperaMenu() const {
        EXPECT_TRUE(ventana->MenuVisible());
        for (const char* oculto : {"Logo", "AvisoIniciar", "Notifica", "Label28", "Informa"})
            EXPECT_FALSE(visible(oculto)) << oculto;
        for (const char* marco :
             {"Frame3D1", "Frame3D2", "SSFrame2", "PanelConfiguracion", "PanelLogin", "PanelConexionJTDX"})
            EXPECT_TRUE(visible(marco)) << marco;
    }

    bv::test::TempFolder home{true};
    bv::test::TempFolder programas;
    bv::ui::BoxScript script;
    // Declared last, so it would be destroyed before the folders and the box script even without
    // the reset in TearDown.
    std::unique_ptr<FBv40Rxx> ventana;
};

}  // namespace

TEST_F(FBv40RxxTest, PrimeraActivacionMuestraLaBienvenida) {
    muestra();
    esperaBienvenida(true);
    EXPECT_EQ(ventana->findChild<QLabel*>("AvisoIniciar")->text(), "<=== Pulse aquí para comenzar");
    // The notice text separates lines with \r and the label shows \n instead, one for one: \r\r
    // becomes \n\n.
    EXPECT_EQ(ventana->findChild<QLabel*>("Notifica")->text(), QString(TextoNotifica()).replace('\r', '\n'));
    EXPECT_TRUE(TextoNotifica().startsWith(
        ".- Pulse Iniciar (al fondo de la pantalla) o <ENTER>  para continuar.\r\r.- El panel del escritorio debe "
        "estar oculto cuando se ejecuta Brivante."));
    EXPECT_FALSE(TextoNotifica().contains(QStringLiteral("Windows")));
    EXPECT_EQ(Shell().NombreCopiaSeguridad, "BvSegV40");
    EXPECT_FALSE(Shell().SalidaPermitida);
    EXPECT_TRUE(script.boxes().isEmpty());
    // The first batch made the logbook index and the own-callsign table.
    auto indice = bv::db::Database::open(home.file("LibrosRidedir.mdb"), bv::db::Database::Mode::ReadOnly);
    EXPECT_TRUE(indice->hasTable("LibroActual"));
    auto libro = bv::db::Database::open(home.file("VortanaNew.Mdb"), bv::db::Database::Mode::ReadOnly);
    EXPECT_TRUE(libro->hasTable("IndicativosPropios"));
    // Matching case pins the exact spelling of the column names.
    EXPECT_TRUE(libro->hasField("Control", "TantoPorCien", Qt::CaseSensitive));
    EXPECT_TRUE(libro->hasField("Control", "HoraLocal", Qt::CaseSensitive));
}

TEST_F(FBv40RxxTest, EnterYElBotonCambianEntreBienvenidaYMenu) {
    muestra();
    // Return goes to the window itself, while the keypad Enter below goes to the button; both must
    // lead to the menu.
    QTest::keyClick(ventana.get(), Qt::Key_Return);
    esperaMenu();
    QTest::mouseClick(ventana->findChild<QPushButton*>("Iniciar"), Qt::LeftButton);
    esperaBienvenida(false);
    QTest::keyClick(ventana->findChild<QPushButton*>("Iniciar"), Qt::Key_Enter);
    esperaMenu();
}

TEST_F(FBv40RxxTest, CadaVueltaALaVentanaMuestraElMenu) {
    muestra();
    esperaBienvenida(true);
    // Another window hides the main window and shows it again when it closes.
    ventana->hide();
    // Set while the window is hidden, so the check below proves that coming back withdraws the
    // permission to exit.
    Shell().SalidaPermitida = true;
    muestra();
    esperaMenu();
    EXPECT_FALSE(Shell().SalidaPermitida);
    ventana->hide();
    // A pending reload must be consumed by the next activation, which still ends on the menu.
    Shell().RecargaEstacionPendiente = true;
    muestra();
    esperaMenu();
    EXPECT_FALSE(Shell().RecargaEstacionPendiente);
}

TEST_F(FBv40RxxTest, SoloSeCierraConLaSalidaPermitida) {
    muestra();
    // close() returns false when the window ignores the close event, and the window then stays on
    // screen.
    EXPECT_FALSE(ventana->close());
    EXPECT_TRUE(ventana->isVisible());
    Shell().SalidaPermitida = true;
    EXPECT_TRUE(ventana->close());
    EXPECT_FALSE(ventana->isVisible());
}

TEST_F(FBv40RxxTest, LaActivacionBorraSonidoWav) {
    // Created after SetUp has loaded the window, so its removal is due to showing it. The handle
    // is closed first so that it cannot block the deletion.
    QFile sonido(home.file("SONIDO.WAV"));
    ASSERT_TRUE(sonido.open(QIODevice::WriteOnly));
    sonido.close();
    muestra();
    EXPECT_FALSE(QFile::exists(home.file("SONIDO.WAV")));
}

TEST_F(FBv40RxxTest, IniciarCreaLaTablaDelLoginDeQrzEnElIndice) {
    muestra();
    // Opens the index anew on each call, so it sees what is stored at that moment and holds no
    // handle between calls.
    const auto tieneLogin = [&] {
        auto indice =
            bv::db::Database::open(home.file("LibrosRidedir.mdb"), bv::db::Database::Mode::ReadOnly);
        return indice->hasTable("LoginQRZ", Qt::CaseSensitive);
    };
    // The first activation alone must not create the table; the step to the menu does.
    EXPECT_FALSE(tieneLogin());
    QTest::keyClick(ventana.get(), Qt::Key_Return);
    esperaMenu();
    ASSERT_TRUE(tieneLogin());
    auto indice = bv::db::Database::open(home.file("LibrosRidedir.mdb"), bv::db::Database::Mode::ReadOnly);
    for (const char* campo :
         {"Login", "Passw", "LoginLibre", "LoginCanon", "EstadoLoginQRZSubscripcion", "LoginKey", "Cookie"})
        EXPECT_TRUE(indice->hasField("LoginQRZ", campo, Qt::CaseSensitive)) << campo;
    indice->close();
    // Every later way to the menu finds it there and leaves it.
    ventana->hide();
    muestra();
    esperaMenu();
    EXPECT_TRUE(tieneLogin());
    EXPECT_TRUE(script.boxes().isEmpty());
}
