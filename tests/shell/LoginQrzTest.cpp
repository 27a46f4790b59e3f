// The QRZ login panel of the main window, offscreen, against a fake QRZ XML
// service over TLS on 127.0.0.1: its two states, the refusals, the login
// exchange and its results, the stored login of the next start, and the
// secrets kept out of every file of the program folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "Plantillas.h"
#include "comun/Ajustes.h"
#include "platform/db/Database.h"
#include "platform/files/Programs.h"
#include "platform/ui/MessageBox.h"
#include "shell/ventana/FBv40Rxx.h"
#include "shell/Globales.h"
#include "shell/PanelLoginQrz.h"
#include "stations/LoginQrz.h"
#include "support/FakeServer.h"
#include "support/TempFolder.h"

namespace prueba_login_qrz {

using namespace bv;
using namespace bv::shell;
using test::FakeServer;

// sesion goes into the Session element exactly as given, ahead of GMTime, so callers pass whole
// elements such as "<Key>k1</Key>". The header carries no Content-Length, so only the closing tags
// or the end of the connection tell the client that the answer is complete.
QByteArray Respuesta(const char* sesion) {
    return QByteArray(
               "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n\r\n<?xml version=\"1.0\" ?>"
               "<QRZDatabase version=\"1.34\"><Session>") +
           sesion + "<GMTime>Sun Nov 16 04:13:46 2025</GMTime></Session></QRZDatabase>\r\n";
}

// Holds one simulated program folder per test. Arranca and Cierra may be called several times in a
// test: the files under home and the fake server stay, while the window and the login state in
// memory are made anew. That is how the tests tell a stored login from a remembered one.
class LoginQrz : public ::testing::Test {
protected:
    static void SetUpTestSuite() { FakeServer::trustTestCertificate(); }
    // The order matters. The configuration folder is redirected and the shell state reset before a
    // window exists, and the host of the fake server is saved as a setting here because a start
    // with a stored login connects by itself, before the test could step in.
    void SetUp() override {
        previo_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
        ReiniciaShell();
        files::setProgramsFolder(programas.path());
        shelltest::CreaPlantillas(home.path());
        comun::GuardaAjuste(QString::fromLatin1(comun::AjusteServidorXmlQrz), qrz.host());
    }
    // The window goes first, while the temporary folders, the programs folder and the redirected
    // configuration it works with are still in place. The members themselves are destroyed only
    // after this method.
    void TearDown() override {
        Cierra();
        files::setProgramsFolder(QString());
        ReiniciaShell();
        qputenv("XDG_CONFIG_HOME", previo_);
    }
    // A start of the program up to the menu.
    void Arranca() {
        Carga();
        Inicia();
    }
    // Returns void because the ASSERT macros of gtest need it. A failed assertion ends this helper
    // and marks the test as failed, but does not by itself stop the test that called it.
    void Carga() {
        ventana = std::make_unique<FBv40Rxx>(QStringLiteral("Comando"));
        ASSERT_TRUE(ventana->Load());
    }
    void Inicia() {
        // The spy is connected before show(). Its wait() counts only signals that arrive while it
        // waits, so activado must come from the event loop and not from inside show().
        QSignalSpy activado(ventana.get(), &FBv40Rxx::activado);
        ventana->show();
        ASSERT_TRUE(activado.wait(5000));
        // The focus checks of the tests need an active window: hasFocus() is false for a widget
        // whose window is not the active one.
        QApplication::setActiveWindow(ventana.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        QTest::mouseClick(ventana->IniciarBoton, Qt::LeftButton);
        ASSERT_TRUE(ventana->MenuVisible());
        // The panel belongs to the window, so this pointer is valid only until Cierra destroys the
        // window and sets it to null.
        panel = ventana->LoginQrz;
    }
    void Cierra() {
        // With no window there is nothing to close, so TearDown can call this again after a test
        // that has already closed its own.
        if (!ventana) return;
        Shell().SalidaPermitida = true;
        ventana.reset();
        panel = nullptr;
        // The login state lives outside the window and would outlast it. Clearing it makes the
        // next Arranca show only what was read back from the database.
        estaciones::ReiniciaLoginQrz();
    }
    // EnCurso is asked first because a login that has already ended has already sent its signal,
    // and a spy made afterwards would wait the full 15 seconds and report a failure.
    bool EsperaLogin() {
        if (!panel->EnCurso()) return true;
        QSignalSpy fin(panel, &PanelLoginQrz::loginTerminado);
        return fin.wait(15000);
    }
    // The login typed and accepted.
    void Entra(const QString& usuario, const QString& clave) {
        // An accepted login leaves the boxes disabled, so each entry has to start with DarLogin;
        // keys sent to the boxes before that would not be taken.
        QTest::mouseClick(panel->DarLogin, Qt::LeftButton);
        QTest::keyClicks(panel->Login, usuario);
        QTest::keyClicks(panel->Passw, clave);
        QTest::mouseClick(panel->AceptarLogin, Qt::LeftButton);
    }
    // The first row of LoginQRZ, or an empty list when the table has none. The positions follow
    // the Select: 0 Login, 1 Passw, 2 LoginLibre, 3 LoginCanon, 4 EstadoLoginQRZSubscripcion, 5
    // LoginKey, 6 Cookie.
    QVariantList FilaGuardada() {
        auto indice = db::Database::open(home.file("LibrosRidedir.mdb"), db::Database::Mode::ReadOnly);
        auto r = indice->openRecordset(
            QStringLiteral("Select Login, Passw, LoginLibre, LoginCanon, "
                           "EstadoLoginQRZSubscripcion, LoginKey, Cookie From LoginQRZ"),
            db::RecordsetType::Snapshot);
        QVariantList fila;
        if (!r->eof())
            for (int i = 0; i < 7; ++i) fila << r->value(i);
        return fila;
    }
    // Whether any file of the program folder holds `texto`.
    bool AlgunFicheroContiene(const QByteArray& texto) {
        // Looks at the raw bytes of the files, subfolders included, so a secret left in a database
        // page, a log or a settings file is found alike.
        QDirIterator it(home.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(texto)) return true;
        }
        return false;
    }

    QTemporaryDir config_{bv::test::PlantillaTemporal()};
    QByteArray previo_;
    test::TempFolder home{true};
    test::TempFolder programas;
    ui::BoxScript script;
    FakeServer qrz{true};
    // Declared after the folders, the box script and the server, so it is destroyed before them
    // even if a test leaves it open.
    std::unique_ptr<FBv40Rxx> ventana;
    PanelLoginQrz* panel = nullptr;
};

// One entry followed from start to end: nothing stored, the boxes opened, two refusals, the
// accepted login with its request on the wire, and a second entry. Each part goes on from the
// state that the part before it left.
TEST_F(LoginQrz, EntradaYPresentacionConSusNegativas) {
    Arranca();
    EXPECT_EQ(panel->PanelLogin->title(), QStringLiteral("USUARIO Login QRZ"));
    EXPECT_EQ(qrz.connections(), 0);  // no stored login, no login
    QTest::mouseClick(panel->DarLogin, Qt::LeftButton);
    EXPECT_TRUE(panel->LoginLibre->isEnabled() && panel->LoginCanon->isEnabled());
    EXPECT_TRUE(panel->LoginLibre->isChecked());
    EXPECT_TRUE(panel->Login->isEnabled() && panel->Passw->isEnabled());
    EXPECT_TRUE(panel->Passw->isVisible());
    EXPECT_FALSE(panel->TexPassw->isVisible());
    EXPECT_TRUE(panel->AceptarLogin->isVisible());
    EXPECT_FALSE(panel->AyudaLogin->isVisible());
    EXPECT_FALSE(panel->DarLogin->isEnabled());
    // While the login is being typed the other frames of the main window are locked; after
    // accepting, Frame3D1 is checked to be enabled again.
    for (QWidget* m :
         {static_cast<QWidget*>(ventana->Frame3D1), static_cast<QWidget*>(ventana->Frame3D2),
          static_cast<QWidget*>(ventana->SSFrame2), static_cast<QWidget*>(ventana->PanelConfiguracion)})
        EXPECT_FALSE(m->isEnabled()) << m->objectName().toStdString();
    EXPECT_EQ(panel->LabelLogin->text(), QStringLiteral("Introducir USUARIO y PASSWORD"));
    EXPECT_EQ(panel->Passw->echoMode(), QLineEdit::Password);
    EXPECT_EQ(panel->Login->maxLength(), 48);
    EXPECT_EQ(panel->Passw->maxLength(), 48);

    // Enter and Tab move between the two boxes.
    panel->Login->setFocus();
    QTest::keyClick(panel->Login, Qt::Key_Return);
    EXPECT_TRUE(panel->Passw->hasFocus());
    // Tab goes back to the user box instead of on to the next control, so the focus circles
    // between the two boxes.
    QTest::keyClick(panel->Passw, Qt::Key_Tab);
    EXPECT_TRUE(panel->Login->hasFocus());

    // The two refusals: the user first, then only the password.
    script.answer(ui::Answer::Ok).answer(ui::Answer::Ok);
    // With both boxes empty only the missing user is reported. Once the user is typed, the second
    // click reports the password, so two clicks give two boxes and use up the two queued answers.
    QTest::mouseClick(panel->AceptarLogin, Qt::LeftButton);
    QTest::keyClicks(panel->Login, QStringLiteral("ea4xx"));
    QTest::mouseClick(panel->AceptarLogin, Qt::LeftButton);
    ASSERT_EQ(script.boxes().size(), 2);
    EXPECT_EQ(script.boxes()[0].text, QStringLiteral("Hay que introducir un nombre de USUARIO válido"));
    EXPECT_EQ(script.boxes()[1].text, QStringLiteral("Hay que introducir una CLAVE DE ACCESO válida"));
    for (const auto& b : script.boxes()) {
        EXPECT_EQ(b.title, QStringLiteral("ERROR EN LOGIN"));
        EXPECT_EQ(b.icon, ui::Icon::Critical);
    }
    EXPECT_TRUE(panel->AceptarLogin->isVisible());  // still entering
    EXPECT_EQ(qrz.connections(), 0);

    // Accepted: the display state, one asterisk per character.
    qrz.addReply(Respuesta(
        "<Key>2331uf894c4bd29f3923f3bacf02c532d7bd9</Key><SubExp>Wed Jan 1 12:34:03 2026</SubExp>"));
    // The entry is still open and holds "ea4xx" from the second refusal, so only the password is
    // typed. It has a semicolon and an ampersand on purpose, to test the escaping in the request.
    QTest::keyClicks(panel->Passw, QStringLiteral("se;cr&ta"));
    QTest::mouseClick(panel->AceptarLogin, Qt::LeftButton);
    EXPECT_FALSE(panel->Login->isEnabled());
    EXPECT_FALSE(panel->Passw->isVisible());
    EXPECT_TRUE(panel->TexPassw->isVisible());
    // "se;cr&ta" has eight characters, hence eight asterisks.
    EXPECT_EQ(panel->TexPassw->text(), QStringLiteral("********"));
    // Nothing in the test picks LoginCanon, and the answer of the server has not been awaited yet:
    // accepting is what leaves it checked.
    EXPECT_TRUE(panel->LoginCanon->isChecked());
    EXPECT_FALSE(panel->LoginLibre->isEnabled());
    EXPECT_TRUE(panel->DarLogin->isEnabled());
    EXPECT_TRUE(panel->AyudaLogin->isVisible());
    EXPECT_TRUE(ventana->Frame3D1->isEnabled());
    ASSERT_TRUE(EsperaLogin());
    ASSERT_EQ(qrz.connections(), 1);
    // The parameters are separated by semicolons, so one inside the password must travel as %3B or
    // it would end the value early; the ampersand travels as %26. The user goes as typed, in lower
    // case, and the comparison covers the whole request, down to the space before the first line
    // end.
    EXPECT_EQ(qrz.received()[0],
              "GET /xml/current/?username=ea4xx;password=se%3Bcr%26ta;agent=q5.0 HTTP/1.1 \r\n"
              "Host: " +
                  qrz.host().toLatin1() + "\r\n\r\n");
    EXPECT_EQ(panel->LabelLogin->text(), QStringLiteral("LOGIN aceptado. "));
    EXPECT_EQ(estaciones::LoginQrz().ClaveSesionQrz, QStringLiteral("2331uf894c4bd29f3923f3bacf02c532d7bd9"));
    EXPECT_TRUE(estaciones::LoginQrz().ModoXmlQrz);
    // The answer carried a date in SubExp, which counts as a subscription; the text
    // "non-subscriber" would not.
    EXPECT_TRUE(estaciones::LoginQrz().SuscripcionQrz);
    EXPECT_TRUE(estaciones::LoginQrz().LoginCanon);
    EXPECT_EQ(script.unexpected(), 0);

    // A new entry empties the asterisks.
    QTest::mouseClick(panel->DarLogin, Qt::LeftButton);
    EXPECT_TRUE(panel->TexPassw->text().isEmpty());
}

// The session key is kept only when there is also a subscription. A key without SubExp is judged
// by the subscription known from before, which is why the same answer appears twice in the table
// with opposite results.
TEST_F(LoginQrz, ElResultadoSegunClaveYSubscripcion) {
    const struct {
        const char* sesion;
        // Value of SuscripcionQrz at the moment the answer is handled.
        bool suscripcionPrevia;
        const char* etiqueta;
        // Expected afterwards: whether a session key is kept, whether the subscription flag is
        // set, and whether an error box appears.
        bool clave, suscripcion, caja;
    } casos[] = {
        {"<Key>k1</Key><SubExp>non-subscriber</SubExp>", true, "LOGIN NO aceptado pero puede consultar. ",
         false, false, false},
        {"<Key>k1</Key><SubExp>NON-SUBSCRIBER</SubExp>", true, "LOGIN NO aceptado pero puede consultar. ",
         false, false, false},
        {"<Key>k1</Key>", true, "LOGIN aceptado. ", true, true, false},
        {"<Key>k1</Key>", false, "LOGIN NO aceptado pero puede consultar. ", false, false, false},
        {"<Error>Username/password incorrect</Error>", true,
         "LOGIN NO ACEPTADO, compruebe el USUARIO y la PASSWORD.", false, true, true},
    };
    Arranca();
    for (const auto& c : casos) {
        // A new script for each case, so the boxes counted below belong to that case alone. An
        // answer is queued only where a box is expected.
        ui::BoxScript guion;
        if (c.caja) guion.answer(ui::Answer::Ok);
        qrz.addReply(Respuesta(c.sesion));
        Entra(QStringLiteral("EA4XX"), QStringLiteral("clave"));
        // Set by an earlier login or start; only "<SubExp>" changes it.
        estaciones::LoginQrz().SuscripcionQrz = c.suscripcionPrevia;
        // The answer is handled while events run in this wait, so the subscription written just
        // above is the one it meets.
        ASSERT_TRUE(EsperaLogin()) << c.sesion;
        EXPECT_EQ(panel->LabelLogin->text(), QString::fromUtf8(c.etiqueta)) << c.sesion;
        EXPECT_EQ(!estaciones::LoginQrz().ClaveSesionQrz.isEmpty(), c.clave) << c.sesion;
        EXPECT_EQ(estaciones::LoginQrz().SuscripcionQrz, c.suscripcion) << c.sesion;
        EXPECT_TRUE(estaciones::LoginQrz().ModoXmlQrz);
        ASSERT_EQ(guion.boxes().size(), c.caja ? 1 : 0) << c.sesion;
        if (c.caja) {
            EXPECT_EQ(guion.boxes()[0].title, QStringLiteral("ERROR EN LOGIN"));
            EXPECT_EQ(guion.boxes()[0].icon, ui::Icon::Critical);
            EXPECT_EQ(guion.boxes()[0].text, QString::fromUtf8(c.etiqueta));
        }
    }
    // A peer that closes before the end: the key just emptied decides.
    ui::BoxScript guion;
    guion.answer(ui::Answer::Ok);
    // The key element is complete but the document is not, and k9 is not taken from it. The key is
    // therefore still empty and the result is that of a refused login, box included.
    qrz.addReply(FakeServer::Reply{{"HTTP/1.1 200 OK\r\n\r\n<QRZDatabase><Session><Key>k9</Key>"}});
    Entra(QStringLiteral("EA4XX"), QStringLiteral("clave"));
    ASSERT_TRUE(EsperaLogin());
    EXPECT_EQ(panel->LabelLogin->text(),
              QStringLiteral("LOGIN NO ACEPTADO, compruebe el USUARIO y la PASSWORD."));
    EXPECT_EQ(guion.boxes().size(), 1);
}

TEST_F(LoginQrz, ElLoginGuardadoEntraEnElSiguienteArranqueSinNadaEnClaro) {
    Arranca();
    qrz.addReply(Respuesta("<Key>clave-sesion-9f3a</Key><SubExp>2030-01-01</SubExp>"));
    Entra(QStringLiteral("EA4XX"), QStringLiteral("MiSecreto77"));
    ASSERT_TRUE(EsperaLogin());
    // The answer of the fake server brings no cookie, so one is set by hand to have a third secret
    // to store.
    estaciones::LoginQrz().CookieQrz = QStringLiteral("galleta-secreta-42");
    panel->GuardaLoginQrz();
    const QVariantList fila = FilaGuardada();
    ASSERT_EQ(fila.size(), 7);
    EXPECT_EQ(fila[0].toString(), QStringLiteral("EA4XX"));
    EXPECT_FALSE(fila[2].toBool());
    EXPECT_TRUE(fila[3].toBool());
    EXPECT_TRUE(fila[4].toBool());
    // Password, session key and cookie are stored sealed, recognisable by the prefix; the user
    // name at position 0 stays readable.
    for (int i : {1, 5, 6}) EXPECT_TRUE(fila[i].toString().startsWith(QStringLiteral("sb1:"))) << i;
    // The window is closed before the search, so whatever closing writes is searched too.
    Cierra();
    for (const char* secreto : {"MiSecreto77", "clave-sesion-9f3a", "galleta-secreta-42"})
        EXPECT_FALSE(AlgunFicheroContiene(secreto)) << secreto;

    // The next start logs in with what was stored.
    qrz.addReply(Respuesta("<Key>nueva</Key>"));
    // The answer is queued before the start because the start itself logs in. It has no SubExp, so
    // the accepted result further down rests on the subscription read back from the stored row.
    Arranca();
    EXPECT_EQ(panel->Login->text(), QStringLiteral("EA4XX"));
    // "MiSecreto77" has eleven characters, so the password was opened again and not merely found.
    EXPECT_EQ(panel->TexPassw->text(), QStringLiteral("***********"));
    EXPECT_TRUE(panel->LoginCanon->isChecked());
    // Checked before the new login ends: the cookie comes from the stored row.
    EXPECT_EQ(estaciones::LoginQrz().CookieQrz, QStringLiteral("galleta-secreta-42"));
    ASSERT_TRUE(EsperaLogin());
    ASSERT_EQ(qrz.connections(), 2);
    EXPECT_TRUE(
        qrz.received()[1].startsWith("GET /xml/current/?username=EA4XX;password=MiSecreto77;agent=q5.0 "));
    EXPECT_EQ(panel->LabelLogin->text(), QStringLiteral("LOGIN aceptado. "));
    EXPECT_EQ(estaciones::LoginQrz().ClaveSesionQrz, QStringLiteral("nueva"));
    EXPECT_EQ(script.unexpected(), 0);

    // A key sealed under another user's key does not open: empty.
    Cierra();
    QTemporaryDir otra{bv::test::PlantillaTemporal()};
    // The variable is changed between two runs, with no window open. The database stays the same
    // but the configuration folder is empty, so what was sealed earlier cannot be opened, and the
    // start goes on with empty values.
    qputenv("XDG_CONFIG_HOME", otra.path().toLocal8Bit());
    Arranca();
    EXPECT_TRUE(panel->TexPassw->text().isEmpty());
    EXPECT_TRUE(estaciones::LoginQrz().CookieQrz.isEmpty());
}

TEST_F(LoginQrz, UnUsuarioGuardadoVacioPideLosDatos) {
    // A first start makes the index and its LoginQRZ.
    Arranca();
    Cierra();
    {
        auto indice = db::Database::open(home.file("LibrosRidedir.mdb"));
        // A row exists, but its user is empty and its cookie has the prefix without a usable
        // content. The start has to ask for the data rather than try a login or show an error box.
        indice->execute(QStringLiteral("INSERT INTO LoginQRZ (Login, Cookie) VALUES ('', 'sb1:x')"));
        indice->close();
    }
    Arranca();
    EXPECT_EQ(panel->LabelLogin->text(), QStringLiteral("Debe introducir USUARIO y PASSWORD  de QRZ"));
    EXPECT_TRUE(panel->LoginCanon->isChecked());
    // Lets events run for a moment, so that a login begun by mistake would have time to connect
    // before the count is checked.
    QTest::qWait(100);
    EXPECT_EQ(qrz.connections(), 0);
    EXPECT_TRUE(script.boxes().isEmpty());
}

TEST_F(LoginQrz, LasTablasViejasSeQuitanAlArrancar) {
    Arranca();
    // The name of the logbook is taken from the state that the first start left, to find its file
    // once the window is closed.
    const QString baseLibro = Shell().BaseLibro;
    Cierra();
    {
        // The logbook still holding a LoginQRZ, and the index an older one.
        auto indice = db::Database::open(home.file("LibrosRidedir.mdb"));
        // The current table is replaced by one with only two fields, and with a row that would
        // count as a stored login if it were read.
        indice->execute(QStringLiteral("DROP TABLE LoginQRZ"));
        indice->execute(QStringLiteral("CREATE TABLE LoginQRZ (Login TEXT(48), Passw TEXT(48))"));
        indice->execute(QStringLiteral("INSERT INTO LoginQRZ (Login, Passw) VALUES ('EA4XX', 'x')"));
        indice->close();
        auto libro = db::Database::open(home.file(baseLibro));
        libro->execute(QStringLiteral("CREATE TABLE LoginQRZ (Login TEXT(48))"));
        libro->close();
    }
    Arranca();
    auto libro = db::Database::open(home.file(Shell().BaseLibro), db::Database::Mode::ReadOnly);
    EXPECT_FALSE(libro->hasTable(QStringLiteral("LoginQRZ")));
    auto indice = db::Database::open(home.file("LibrosRidedir.mdb"), db::Database::Mode::ReadOnly);
    // The field exists only in the present layout, so finding it shows that the table was made
    // again. Its old row is not carried over, and with no stored login the start makes no
    // connection.
    EXPECT_TRUE(indice->hasField(QStringLiteral("LoginQRZ"), QStringLiteral("EstadoLoginQRZSubscripcion")));
    EXPECT_TRUE(FilaGuardada().isEmpty());
    EXPECT_EQ(qrz.connections(), 0);
}

TEST_F(LoginQrz, LaAyuda) {
    Arranca();
    script.answer(ui::Answer::Ok);
    QTest::mouseClick(panel->AyudaLogin, Qt::LeftButton);
    ASSERT_EQ(script.boxes().size(), 1);
    const auto& caja = script.boxes()[0];
    EXPECT_EQ(caja.title, QStringLiteral("INFORMACIÓN"));
    EXPECT_EQ(caja.buttons, ui::Buttons::Ok);
    // The long text is checked by its beginning, a middle part and its end, so a cut or an altered
    // line break in those parts is noticed.
    EXPECT_TRUE(
        caja.text.startsWith(QStringLiteral("Hay dos tipos de usuarios de QRZ: Usuarios con SUBSCRIPCIÓN DE "
                                            "PAGO que tienen que pagar un canón anual y "
                                            "USUARIOS SOLO REGISTRADOS que no tienen obligación de pago pero "
                                            "que deben REGISTRARSE en QRZ.\r\n\r\n"
                                            "USUARIOS con SUBSCRIPCIÓN de pago en QRZ\r\n1.- Seleccionar")));
    EXPECT_TRUE(caja.text.contains(QStringLiteral(
        "En WINDOWS 7 y VISTA puede que no sea \r\nefectivo el LOGIN pero podrá hacer consultas "
        "igualmente\r\n\r\n"
        "USUARIOS NO REGISTRADOS en QRZ\r\n1.- Seleccionar el modo 'SOLO REGISTRADO' e introducir el USUARIO "
        "(Indicativo) y 4815 de PASSWORD. Estos usuarios pueden sufrir limitaciones en el número de "
        "consultas "
        "diarias que puedan hacer.\r\n\r\n")));
    EXPECT_TRUE(caja.text.endsWith(QStringLiteral("hacer.\r\n\r\n")));
}

}  // namespace prueba_login_qrz
