/*
 * Drives the update client's window against a local FTP server and checks what the operator sees,
 * what lands on disk and which commands reach the server. The fixture gives each test its own
 * EntornoGarzil, a fixed clock and an installed main program at 1.0.16.0. A test fills the server
 * first and then calls abre, because the list is read while that method waits. Accepting runs the
 * downloads inside the simulated click or key press, so files can be checked right after it; the
 * start of the main program is followed through its log, which needs a wait.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>

#include "ApoyoGarzil.h"
#include "comun/Ajustes.h"
#include "comun/Cifrado.h"
#include "platform/clock/Clock.h"
#include "platform/ftp/Ftp.h"
#include "update/AjustesActualizacion.h"
#include "update/frmMain.h"

using namespace bv::garziltest;
using bv::actualizacion::frmMain;
using bv::actualizacion::IndiceElemento;
using bv::platform::Clock;

namespace {

// The token test keeps only the date and sets its own times around 11:00.
const QDateTime kAhora(QDate(2024, 7, 5), QTime(10, 59, 0));

// Only the nine permission bits are kept. A file that cannot be examined gives 0, which matches
// none of the modes expected here, so a missing file fails the comparison.
mode_t permisos(const QString& ruta) {
    struct stat info {};
    return ::stat(QFile::encodeName(ruta).constData(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

// chmod is not subject to the umask, so the mode is exact. ASSERT_EQ needs a function that returns
// void, and on failure it leaves this helper only, not the test that called it.
void ponPermisos(const QString& ruta, mode_t modo) {
    ASSERT_EQ(::chmod(QFile::encodeName(ruta).constData(), modo), 0);
}

// The messages of the update client's log category while it lives.
class TrazaGarzil {
public:
    // Qt takes a plain function as handler, so the lambda can capture nothing and finds its object
    // through actual_, which is therefore set before the handler goes in. Only one TrazaGarzil may
    // live at a time.
    TrazaGarzil() {
        actual_ = this;
        previo_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& c, const QString& m) {
            // The category may be null, so that is tested first. Messages of other categories are
            // dropped while the object lives; they are not passed on to previo_.
            if (c.category && QLatin1String(c.category) == QLatin1String("bv.update")) actual_->lineas << m;
        });
    }
    ~TrazaGarzil() {
        // The handler goes out before the pointer is cleared; the other way round, a message in
        // between would go through a null pointer.
        qInstallMessageHandler(previo_);
        actual_ = nullptr;
    }
    QStringList lineas;

private:
    static inline TrazaGarzil* actual_ = nullptr;
    QtMessageHandler previo_;
};

// Whatever the run left beside the programs and the data: temporary and
// download files included, hidden ones too.
QStringList restos(const QString& carpeta) {
    // Without QDir::Hidden the names that begin with a dot would not be listed. The first pattern
    // also matches GarzilDescarga, which a successful update of the client leaves on purpose, so a
    // test of that case must expect it.
    return QDir(carpeta).entryList({"*Descarga*", ".bvdescarga-*", "*.sig"}, QDir::Files | QDir::Hidden);
}

// The token depends on the moment Clock shows, so the clock must be set before this is called.
QString token() {
    QString t;
    bv::comun::GeneraTokenArranque(t);
    return t;
}

class GarzilTest : public ::testing::Test {
protected:
    void SetUp() override {
        // opciones() is asked for here and not in a constructor, where a derived fixture's
        // override would not be reached yet.
        entorno = std::make_unique<EntornoGarzil>(opciones());
        // Skipping leaves SetUp at once and the test body does not run, but TearDown still does,
        // so it has to cope with a clock that was never fixed.
        if (!entorno->Listo()) GTEST_SKIP() << entorno->Motivo().toStdString();
        Clock::setFixed(kAhora);
        entorno->PonBv40(QStringLiteral("1.0.16.0"));
    }
    void TearDown() override {
        // The pause belongs to the class and not to one window, so a test that shortens it would
        // otherwise change the tests after it.
        frmMain::setPausaAvisoForTests(std::nullopt);
        Clock::release();
    }
    virtual bv::test::FtpServer::Options opciones() const { return {}; }

    // The window on a fresh token, until it offers, says why it could not, or ends.
    std::unique_ptr<frmMain> abre() {
        // Expectations and not assertions, because an assertion cannot stand in a function that
        // returns a value. The window is handed back even when the wait has failed, so callers
        // check Ofreciendo() before they click.
        auto v = std::make_unique<frmMain>();
        EXPECT_TRUE(v->Load(token()));
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return v->Ofreciendo() || v->Avisando() || v->HaTerminado(); }, 20000));
        return v;
    }
    // After the downloads: the status line (empty when none was shown) once
    // the main program has been started.
    QString terminaTrasDescargar(frmMain& v) {
        QString aviso;
        // The text is taken before the wait below, while the line is still on show: the window
        // goes on to start the main program and end by itself.
        if (v.Avisando()) {
            aviso = v.LabelDescarga->text();
            EXPECT_TRUE(entorno->Arranques().isEmpty()) << "the line is shown before Bv40 starts";
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return v.HaTerminado(); }, 20000));
        return aviso;
    }
    bool nueva(const frmMain& v, const char* nombre) const {
        return v.ElementosActualizables()[IndiceElemento(QString::fromLatin1(nombre))].Nueva;
    }
    // Ends without an offer, the main program started with "comando"; with
    // `aviso`, after the status line has said it for a moment.
    void terminaSinOferta(const char* porque, const QString& aviso = {}) {
        // abre() returns at the warning if there is one and otherwise at the end, so the two
        // courses are told apart here by Avisando(). With a warning the window must still be
        // visible and nothing started; only after the wait do both courses meet in the same
        // checks.
        auto v = abre();
        EXPECT_FALSE(v->Ofreciendo()) << porque;
        EXPECT_EQ(v->Avisando(), !aviso.isEmpty()) << porque;
        if (v->Avisando()) {
            EXPECT_EQ(v->LabelDescarga->text(), aviso) << porque;
            EXPECT_TRUE(v->isVisible());
            EXPECT_TRUE(entorno->Arranques().isEmpty()) << porque;
            EXPECT_TRUE(QTest::qWaitFor([&] { return v->HaTerminado(); }, 20000)) << porque;
        }
        EXPECT_TRUE(v->HaTerminado()) << porque;
        EXPECT_FALSE(v->isVisible()) << porque;
        EXPECT_TRUE(entorno->EsperaArranques(1)) << porque;
        EXPECT_EQ(entorno->Arranques(), QStringList{"bv40|1|comando"}) << porque;
        // The exact count in EsperaArranques covers the whole log, so it is removed for the next
        // call in the same test to begin at zero.
        QFile::remove(entorno->EnCasa("arranques.txt"));
    }
    QByteArray lee(const QString& nombre) const { return Lee(entorno->EnCasa(nombre)); }

    std::unique_ptr<EntornoGarzil> entorno;
};

}  // namespace

TEST_F(GarzilTest, ElTokenDebeSerDeEsteMinutoOElDeAlLado) {
    const struct {
        QTime hecho;
        QTime probado;
        bool valido;
    } casos[] = {
        {QTime(10, 59, 0), QTime(10, 59, 59), true},
        // One minute either way is tolerated: a token made in the last second
        // of a minute still starts the client.
        {QTime(10, 59, 59), QTime(11, 0, 0), true},
        {QTime(10, 57, 30), QTime(10, 59, 59), false},
        {QTime(11, 1, 0), QTime(10, 59, 0), false},
    };
    // The list names just the version already installed, so a valid token leads to a check that
    // ends by itself, without an offer.
    entorno->Lista({QStringLiteral("Bv40.1.0.16.0")});
    for (const auto& c : casos) {
        // The token is made at one time and tried at another. Whole minutes count: 10:59:59 and
        // 11:00:00 lie in neighbouring minutes, while 10:57 and 10:59 are two apart. A token from
        // ahead, 11:01 tried at 10:59, is refused by the same measure.
        Clock::setFixed(QDateTime(kAhora.date(), c.hecho));
        const QString t = token();
        Clock::setFixed(QDateTime(kAhora.date(), c.probado));
        frmMain v;
        EXPECT_EQ(v.Load(t), c.valido) << c.hecho.toString().toStdString();
        EXPECT_EQ(v.isVisible(), c.valido);
        if (c.valido) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return v.HaTerminado(); }, 20000));
            EXPECT_TRUE(entorno->EsperaArranques(1));
            QFile::remove(entorno->EnCasa("arranques.txt"));
        }
    }
    for (const QString& malo : {QString(), QStringLiteral("basura"), QStringLiteral("0000000000")}) {
        frmMain v;
        EXPECT_FALSE(v.Load(malo)) << malo.toStdString();
        EXPECT_FALSE(v.isVisible());
    }
    // A refused start started nothing and asked nothing of the server.
    EXPECT_TRUE(entorno->Arranques().isEmpty());
    // One session for the list from each of the two valid tokens.
    EXPECT_EQ(entorno->Servidor().connections(), 2);
}

TEST_F(GarzilTest, LaOfertaYLaDescargaDeLoQueEsMasNuevo) {
    // A program carries its version inside itself, while a data file has it in a text file; the
    // one for ZodevaVUZ is VersionSocios.txt.
    Escribe(entorno->EnProgramas("BvAudio"), ConVersion("audio viejo", "1.0.1.0"), true);
    // Not the 0755 that a newly installed program gets, so the check after the download shows that
    // the old bits were carried over.
    ponPermisos(entorno->EnProgramas("Bv40"), 0750);
    Escribe(entorno->EnCasa("VersionBvCat.txt"), "1.0.0.5\r\n");
    Escribe(entorno->EnCasa("BvCat.mdb"), "cat instalado");
    Escribe(entorno->EnCasa("VersionSocios.txt"), "2.0.0.2\r\n");
    const QByteArray nuevoBv40 = ProgramaQueAnota(entorno->EnCasa("arranques.txt"), QStringLiteral("nuevo"),
                                                  QStringLiteral("1.1.0.0"));
    entorno->Publica("Bv40", nuevoBv40);
    entorno->Publica("BvCat", "cat igual");
    entorno->Publica("BvAudio", "audio");
    entorno->Publica("ZodevaVUZ", "socios");
    entorno->Lista({"Bv40.1.1.0.0", "BvCat.01.00.00.05", "ZodevaVUZ.1.9.9.9", "BvAudio.1.0.0.17"});

    auto v = abre();
    ASSERT_TRUE(v->Ofreciendo());
    EXPECT_EQ(v->windowTitle(), "Verificando nuevas versiones");
    EXPECT_EQ(v->LabelAviso->text(), "Hay nuevas versiones de Brivante ¿descargar ahora?");
    // The offer names what it would fetch.
    EXPECT_EQ(v->LabelDescarga->text(), " Nuevas versiones: Bv40 1.1.0.0 ");
    EXPECT_TRUE(v->Aceptar->isVisible() && v->Cancelar->isVisible());
    EXPECT_FALSE(v->pb->isVisible());
    EXPECT_GE(v->width(), 556);
    EXPECT_GE(v->height(), 94);
    EXPECT_FALSE(v->close()) << "the operator cannot close it";
    EXPECT_TRUE(v->isVisible());
    EXPECT_TRUE(nueva(*v, "Bv40")) << "1.0.16.0 is below 1.1.0.0";
    EXPECT_FALSE(nueva(*v, "BvCat")) << "equal";
    EXPECT_FALSE(nueva(*v, "ZodevaVUZ")) << "lower";
    EXPECT_FALSE(nueva(*v, "BvAudio")) << "1.0.0.17 is below 1.0.1.0";
    // The list is left in the program folder; no version file changed on reading it.
    EXPECT_EQ(lee("VersionesBV.txt"), Lee(entorno->EnServidor("VersionesBV.txt")));
    EXPECT_EQ(lee("VersionBvCat.txt"), "1.0.0.5\r\n");
    EXPECT_EQ(lee("VersionSocios.txt"), "2.0.0.2\r\n");
    EXPECT_TRUE(entorno->Arranques().isEmpty());

    QTest::mouseClick(v->Aceptar, Qt::LeftButton);
    EXPECT_TRUE(v->HaTerminado());
    EXPECT_EQ(Lee(entorno->EnProgramas("Bv40")), nuevoBv40);
    EXPECT_EQ(permisos(entorno->EnProgramas("Bv40")), mode_t(0750)) << "the bits of the program it replaced";
    EXPECT_EQ(lee("BvCat.mdb"), "cat instalado");
    ASSERT_TRUE(entorno->EsperaArranques(1));
    // The label comes from the downloaded script, so the new file was in place before the start.
    // The argument count of 1 shows that nothing but comando was passed.
    EXPECT_EQ(entorno->Arranques(), QStringList{"nuevo|1|comando"}) << "the new main program, once";
    // The signature is asked for before its item, and items that are not newer are not asked for
    // at all, neither file nor signature.
    EXPECT_EQ(entorno->Servidor().commands("RETR"),
              (QStringList{"RETR VersionesBV.txt", "RETR Bv40.sig", "RETR Bv40"}));
    // Two sessions: one for the list, one for the downloads.
    EXPECT_EQ(entorno->Servidor().connections(), 2);
    // The whole folder is compared, so a stray file under a name that restos does not look for
    // would show too.
    EXPECT_EQ(QDir(entorno->programas.path()).entryList(QDir::Files), (QStringList{"Bv40", "BvAudio"}));
    // The password went to the server and is kept sealed.
    EXPECT_TRUE(bv::comun::Ajuste(bv::actualizacion::AjusteClaveActualizaciones, {}).startsWith("sb1:"));
    EXPECT_FALSE(lee("Brivante.ini").contains(entorno->Clave.toUtf8()));
}

TEST_F(GarzilTest, UnaInstalacionNuevaRecibeTodo) {
    // With no program and no version file in place, each local version counts as "0" and each item
    // in the table is newer.
    QFile::remove(entorno->EnProgramas("Bv40"));
    QStringList lista;
    QMap<QString, QByteArray> contenidos;
    for (const auto& e : bv::actualizacion::Elementos()) {
        const QString nombre = QString::fromLatin1(e.Nombre);
        // Bv40 has to be a script that runs, since it is started at the end. For the others,
        // length and filling come from the name: Tolvex gets 306 bytes of T.
        contenidos[nombre] = nombre == "Bv40"
                                 ? ProgramaQueAnota(entorno->EnCasa("arranques.txt"), "nuevo", "2.0.0.0")
                                 : QByteArray(300 + nombre.size(), nombre.at(0).toLatin1());
        entorno->Publica(nombre, contenidos[nombre]);
        lista << nombre + ".2.0.0.0";
    }
    entorno->Lista(lista);
    // The client is present but has no VersionGarzil.txt, so its version counts as 0 like the
    // rest.
    Escribe(entorno->EnProgramas("Garzil"), "el cliente que corre", true);

    auto v = abre();
    ASSERT_TRUE(v->Ofreciendo());
    EXPECT_TRUE(v->LabelDescarga->text().startsWith(
        " Nuevas versiones: Bv40 2.0.0.0, ClubBv 2.0.0.0, BvDxNet 2.0.0.0"));
    EXPECT_TRUE(v->LabelDescarga->text().endsWith("BvAudio 2.0.0.0, Garzil 2.0.0.0 "));
    // The longer line still shows whole.
    EXPECT_GE(v->height(), v->layout()->totalHeightForWidth(v->width()));
    for (const auto& e : v->ElementosActualizables()) {
        EXPECT_TRUE(e.Nueva);
        EXPECT_EQ(e.VersionLocal, "0");
        EXPECT_EQ(e.NumeroServidor, 131072);
    }
    // F12 does the same as the Aceptar button.
    QTest::keyClick(v.get(), Qt::Key_F12);
    EXPECT_TRUE(v->HaTerminado());
    for (const char* p :
         {"Bv40", "ClubBv", "BvDxNet", "Zudevivo", "Tolvex", "Urdimex", "Sarmex", "Pelmex", "BvAudio"}) {
        EXPECT_EQ(Lee(entorno->EnProgramas(p)), contenidos[p]) << p;
        // There was no earlier file to take the bits from, so a program gets 0755 and the data
        // file below 0644.
        EXPECT_EQ(permisos(entorno->EnProgramas(p)), mode_t(0755)) << p;
    }
    EXPECT_EQ(permisos(entorno->EnCasa("BvCat.mdb")), mode_t(0644));
    EXPECT_EQ(lee("ZodevaVUZ.mdb"), contenidos["ZodevaVUZ"]);
    EXPECT_EQ(lee("BvConfConcursos.mdb"), contenidos["BvConfConcursos"]);
    EXPECT_EQ(lee("BvCat.mdb"), contenidos["BvCat"]);
    // Items whose version is kept outside them have it written after the download, ended by CR LF.
    // Garzil is among them although its new file is not in place yet.
    for (const char* f :
         {"VersionSocios.txt", "VersionBvConfConcursos.txt", "VersionBvCat.txt", "VersionGarzil.txt"})
        EXPECT_EQ(lee(f), "2.0.0.0\r\n") << f;
    // The new client waits beside the one that runs, for Bv40 to put it in place.
    EXPECT_EQ(Lee(entorno->EnProgramas("GarzilDescarga")), contenidos["Garzil"]);
    EXPECT_EQ(Lee(entorno->EnProgramas("Garzil")), "el cliente que corre");
    EXPECT_TRUE(entorno->EsperaArranques(1));
    EXPECT_EQ(entorno->Arranques(), QStringList{"nuevo|1|comando"});
    // Nothing left over but the new client: no download, temporary or signature file.
    EXPECT_EQ(restos(entorno->casa.path()), QStringList());
    EXPECT_EQ(restos(entorno->programas.path()), QStringList{"GarzilDescarga"});
}

TEST_F(GarzilTest, PelmexSoloConUnClienteDeHastaLaVersion1005) {
    entorno->Publica("Pelmex", "importador");
    entorno->Lista({"Pelmex.3.0.0.0", "Garzil.01.00.00.09"});
    const struct {
        const char* versionGarzil;
        bool ofrecido;
    } casos[] = {{"01.00.00.05", true}, {"1.0.0.4", true}, {"01.00.00.06", false}, {"1.0.0.6", false}};
    for (const auto& c : casos) {
        Escribe(entorno->EnCasa("VersionGarzil.txt"), QByteArray(c.versionGarzil) + "\r\n");
        // Each window goes away without an answer, so nothing is downloaded and no start is noted.
        // The exact count in terminaSinOferta at the end depends on that.
        auto v = abre();
        EXPECT_EQ(nueva(*v, "Pelmex"), c.ofrecido) << c.versionGarzil;
        EXPECT_TRUE(nueva(*v, "Garzil")) << c.versionGarzil;
    }
    // With only Pelmex newer and refused, nothing is offered.
    entorno->Lista({"Pelmex.3.0.0.0", "Garzil.01.00.00.06"});
    // Now the client has the server's version too, which takes Garzil out of the offer.
    Escribe(entorno->EnCasa("VersionGarzil.txt"), "01.00.00.06\r\n");
    terminaSinOferta("Pelmex refused");
    EXPECT_EQ(Lee(entorno->EnProgramas("Pelmex")), "<no existe>");
}

TEST_F(GarzilTest, UnGarzilNuevoQuedaComoGarzilDescarga) {
    Escribe(entorno->EnProgramas("Garzil"), "cliente instalado", true);
    ponPermisos(entorno->EnProgramas("Garzil"), 0755);
    Escribe(entorno->EnCasa("VersionGarzil.txt"), "1.0.0.7\r\n");
    entorno->Publica("Garzil", "cliente nuevo");
    entorno->Lista({"Garzil.1.0.0.8"});
    auto v = abre();
    ASSERT_TRUE(v->Ofreciendo());
    QTest::mouseClick(v->Aceptar, Qt::LeftButton);
    // The download goes to a name of its own and the installed client keeps its content, as
    // checked below.
    EXPECT_EQ(Lee(entorno->EnProgramas("GarzilDescarga")), "cliente nuevo");
    EXPECT_EQ(permisos(entorno->EnProgramas("GarzilDescarga")), mode_t(0755))
        << "the bits of the running client";
    EXPECT_EQ(Lee(entorno->EnProgramas("Garzil")), "cliente instalado");
    EXPECT_EQ(lee("VersionGarzil.txt"), "1.0.0.8\r\n");
    EXPECT_TRUE(entorno->EsperaArranques(1));
}

TEST_F(GarzilTest, UnElementoAlteradoOSinFirmaSeRechaza) {
    Escribe(entorno->EnCasa("BvCat.mdb"), "cat instalado");
    Escribe(entorno->EnCasa("VersionBvCat.txt"), "1.0.0.1\r\n");
    Escribe(entorno->EnCasa("BvConfConcursos.mdb"), "concursos instalados");
    Escribe(entorno->EnCasa("VersionBvConfConcursos.txt"), "1.0.0.1\r\n");
    Escribe(entorno->EnProgramas("Tolvex"), ConVersion("tolvex instalado", "1.0.0.1"), true);
    entorno->Publica("BvCat", "cat alterado", true, "cat firmado");
    entorno->Publica("BvConfConcursos", "concursos sin firma", false);
    // The altered content carries the very version the list announces, so only the signature can
    // give it away.
    entorno->Publica("Tolvex", ConVersion("tolvex alterado", "1.0.0.2"), true, "otra cosa");
    entorno->Publica("ZodevaVUZ", "socios buenos");
    entorno->Lista({"BvCat.1.0.0.2", "BvConfConcursos.1.0.0.2", "Tolvex.1.0.0.2", "ZodevaVUZ.1.0.0.2"});
    auto v = abre();
    ASSERT_TRUE(v->Ofreciendo());
    QTest::mouseClick(v->Aceptar, Qt::LeftButton);
    // The names follow the order of the client's own table and not that of the list, where BvCat
    // comes first. ZodevaVUZ is missing because it succeeded.
    EXPECT_EQ(terminaTrasDescargar(*v), " No se ha podido actualizar: Tolvex, BvConfConcursos, BvCat ");
    EXPECT_EQ(lee("BvCat.mdb"), "cat instalado");
    // A refused item keeps its old version number along with its old content. Were the number
    // raised, the item would count as up to date and not be offered again.
    EXPECT_EQ(lee("VersionBvCat.txt"), "1.0.0.1\r\n");
    EXPECT_EQ(lee("BvConfConcursos.mdb"), "concursos instalados");
    EXPECT_EQ(lee("VersionBvConfConcursos.txt"), "1.0.0.1\r\n");
    EXPECT_EQ(Lee(entorno->EnProgramas("Tolvex")), ConVersion("tolvex instalado", "1.0.0.1"));
    // The other items are still fetched.
    EXPECT_EQ(lee("ZodevaVUZ.mdb"), "socios buenos");
    EXPECT_EQ(lee("VersionSocios.txt"), "1.0.0.2\r\n");
    EXPECT_EQ(restos(entorno->casa.path()), QStringList());
    EXPECT_EQ(restos(entorno->programas.path()), QStringList());
    // Without a signature the item itself is not fetched.
    EXPECT_FALSE(entorno->Servidor().commands("RETR").contains("RETR BvConfConcursos"));
    EXPECT_TRUE(entorno->EsperaArranques(1));
}

TEST_F(GarzilTest, UnaComprobacionQueNoSePudoHacerSeDiceEnLaLineaDeEstado) {
    // Five lines, each read as soon as it shows: a shorter stay than the shipped one will do.
    frmMain::setPausaAvisoForTests(1000);
    entorno->Publica("BvCat", "cat");
    // Installed before the first check so that the count at the end covers all seven, five of
    // which give a warning.
    TrazaGarzil traza;
    // No host set: nothing to check, nothing said.
    entorno->Ajustes(QString(), QString(), QString());
    terminaSinOferta("no host");
    EXPECT_EQ(entorno->Servidor().connections(), 0);
    // A host where nothing listens, a wrong password.
    QTcpServer sonda;
    // No port is given, so the system picks a free one. Closing the server again leaves a port
    // number on which nothing listens.
    ASSERT_TRUE(sonda.listen(QHostAddress::LocalHost));
    const quint16 cerrado = sonda.serverPort();
    sonda.close();
    const QString sinServidor = QStringLiteral("127.0.0.1:%1").arg(cerrado);
    entorno->Ajustes(sinServidor, entorno->Usuario, entorno->Clave);
    terminaSinOferta(
        "nothing listens",
        " No se han comprobado las versiones: no se puede conectar con el servidor " + sinServidor + " ");
    entorno->Ajustes(entorno->Servidor().host(), entorno->Usuario, QStringLiteral("otra"));
    terminaSinOferta(
        "wrong password",
        " No se han comprobado las versiones: el servidor no acepta el usuario o la contraseña ");
    // No list on the server, an empty one, one that names nothing, nothing newer.
    entorno->Ajustes(entorno->Servidor().host(), entorno->Usuario, entorno->Clave);
    const QString sinLista = " No se han comprobado las versiones: el servidor no da la lista de versiones ";
    // A missing list and an empty one give the same line.
    terminaSinOferta("no list", sinLista);
    Escribe(entorno->EnServidor("VersionesBV.txt"), "");
    terminaSinOferta("empty list", sinLista);
    // This time a file arrives with text in it, but no line of it names an item with a version,
    // and that has a message of its own.
    Escribe(entorno->EnServidor("VersionesBV.txt"), "<html>404</html>\r\n");
    terminaSinOferta("a list of nothing",
                     " No se han comprobado las versiones: la lista de versiones del servidor no es válida ");
    // One usable line makes the list valid. The line without a version and the one for an unknown
    // item are passed over in silence, and Bv40 equals what is installed, so there is neither
    // offer nor warning.
    entorno->Lista({"Bv40.1.0.16.0", "Bv40", "Nada.9.9.9.9"});
    terminaSinOferta("nothing newer");
    EXPECT_EQ(lee("BvCat.mdb"), "<no existe>");
    // Each failed check went to the trace as well; the password never did.
    EXPECT_EQ(traza.lineas.filter("No se han comprobado las versiones").size(), 5)
        << traza.lineas.join('\n').toStdString();
    EXPECT_TRUE(traza.lineas.filter(entorno->Clave).isEmpty());
}

TEST_F(GarzilTest, CancelarArrancaBv40SinDescargar) {
    entorno->Publica("BvCat", "cat");
    entorno->Lista({"BvCat.1.0.0.1"});
    auto v = abre();
    ASSERT_TRUE(v->Ofreciendo());
    // Escape does the same as the Cancelar button.
    QTest::keyClick(v.get(), Qt::Key_Escape);
    EXPECT_TRUE(v->HaTerminado());
    EXPECT_TRUE(entorno->EsperaArranques(1));
    // After a cancel the argument has a capital C; on the other ways to the end it is "comando".
    // The comparison is exact, so the two spellings must not be made alike.
    EXPECT_EQ(entorno->Arranques(), QStringList{"bv40|1|Comando"});
    EXPECT_EQ(lee("BvCat.mdb"), "<no existe>");
    // Only the session for the list; the one for downloads is not opened.
    EXPECT_EQ(entorno->Servidor().connections(), 1);
}

TEST_F(GarzilTest, AceptarActuaUnaSolaVezYLaVentanaSigueViva) {
    // Large enough for far more than 50 progress reports. The 600 bytes of the other item stay
    // under the 1000 that the handler below asks for.
    entorno->Publica("BvCat", QByteArray(1 << 20, 'c'));
    entorno->Publica("ZodevaVUZ", QByteArray(600, 's'));
    entorno->Lista({"BvCat.1.0.0.1", "ZodevaVUZ.1.0.0.1"});
    auto v = abre();
    ASSERT_TRUE(v->Ofreciendo());
    int vistos = 0;
    int porCiento = -1;
    QString rotulo;
    bool deshabilitados = false;
    QObject::connect(&v->FTP(), &bv::ftp::cFTP::FileTransferProgress, v.get(),
                     [&](qint64 actual, qint64 total) {
                         // Totals under 1000 are passed over, so only reports for BvCat are
                         // counted. The block runs at the 50th report alone; the counter is raised
                         // before the comparison, so a report that arrives during processEvents()
                         // below cannot enter it again.
                         if (total < 1000 || ++vistos != 50) return;
                         (void)actual;
                         // While the first item comes: the window answers, and a second
                         // click or key starts nothing.
                         deshabilitados = !v->Aceptar->isEnabled() && !v->Cancelar->isEnabled();
                         rotulo = v->LabelDescarga->text();
                         porCiento = v->pb->value();
                         // A disabled button ignores the click by itself, but the keys go to the
                         // window, which has to turn them down on its own. They are therefore
                         // tried as well.
                         QTest::mouseClick(v->Aceptar, Qt::LeftButton);
                         QTest::keyClick(v.get(), Qt::Key_F12);
                         QTest::keyClick(v.get(), Qt::Key_Escape);
                         // Lets anything that the click or the keys might have queued act now,
                         // while the transfer is still going on.
                         QCoreApplication::processEvents();
                     });
    QTest::mouseClick(v->Aceptar, Qt::LeftButton);
    EXPECT_TRUE(v->HaTerminado());
    EXPECT_EQ(vistos > 50, true);
    EXPECT_TRUE(deshabilitados);
    EXPECT_EQ(rotulo, " Descargando BvCat");
    // 12750 of 1048576 bytes are 1.2 %, shown as 1.
    EXPECT_EQ(porCiento, 1) << "50 × 255 of 1 MiB";
    // Each name appears once, so the repeated click and keys started no second download. ZodevaVUZ
    // comes first although the list names BvCat first.
    EXPECT_EQ(entorno->Servidor().commands("RETR"),
              (QStringList{"RETR VersionesBV.txt", "RETR ZodevaVUZ.sig", "RETR ZodevaVUZ", "RETR BvCat.sig",
                           "RETR BvCat"}));
    EXPECT_EQ(lee("BvCat.mdb").size(), 1 << 20);
    EXPECT_TRUE(entorno->EsperaArranques(1));
}

namespace {

// The same fixture with a server that drops the connection in the middle of one item; the rest of
// the setup is inherited.
class GarzilCorteTest : public GarzilTest {
protected:
    bv::test::FtpServer::Options opciones() const override {
        bv::test::FtpServer::Options o;
        // Past what the sockets' buffers hold: the client is reading when it drops.
        o.cuts = {QStringLiteral("BvDxNet:%1").arg((8 << 20) + 100)};
        return o;
    }
};

}  // namespace

TEST_F(GarzilCorteTest, UnaDescargaCortadaNoDejaNadaYSeOfreceOtraVez) {
    const QByteArray instalado = ConVersion("dxnet instalado", "1.0.0.1");
    Escribe(entorno->EnProgramas("BvDxNet"), instalado, true);
    ponPermisos(entorno->EnProgramas("BvDxNet"), 0755);
    Escribe(entorno->EnCasa("VersionSocios.txt"), "1.0.0.1\r\n");
    // Over 12 MiB, while the server cuts at 8388708 bytes, so the transfer stops partway. The
    // signature fits the whole file, which leaves the cut as the only cause of failure.
    entorno->Publica("BvDxNet", ConVersion(QByteArray(12 << 20, 'n'), "1.0.0.2"));
    entorno->Publica("ZodevaVUZ", "socios nuevos");
    entorno->Lista({"BvDxNet.1.0.0.2", "ZodevaVUZ.1.0.0.2"});
    auto v = abre();
    ASSERT_TRUE(v->Ofreciendo());
    EXPECT_EQ(v->LabelDescarga->text(), " Nuevas versiones: BvDxNet 1.0.0.2, ZodevaVUZ 1.0.0.2 ");
    QTest::mouseClick(v->Aceptar, Qt::LeftButton);
    // Only the cut item is named: the failure ends that download and not the round.
    EXPECT_EQ(terminaTrasDescargar(*v), " No se ha podido actualizar: BvDxNet ");
    // The old program stays as it was, and nothing of the cut transfer is left.
    EXPECT_EQ(Lee(entorno->EnProgramas("BvDxNet")), instalado);
    EXPECT_EQ(permisos(entorno->EnProgramas("BvDxNet")), mode_t(0755));
    EXPECT_EQ(restos(entorno->programas.path()), QStringList());
    EXPECT_EQ(restos(entorno->casa.path()), QStringList());
    // The next item still came.
    EXPECT_EQ(lee("ZodevaVUZ.mdb"), "socios nuevos");
    EXPECT_TRUE(entorno->EsperaArranques(1));
    // Cleared before the second window, so a start noted by it would not be mixed with the first.
    QFile::remove(entorno->EnCasa("arranques.txt"));

    // Offered again at the next start.
    auto otra = abre();
    ASSERT_TRUE(otra->Ofreciendo());
    EXPECT_EQ(otra->LabelDescarga->text(), " Nuevas versiones: BvDxNet 1.0.0.2 ");
}
