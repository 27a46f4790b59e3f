/*
 * Exercises what the main program does as it starts: putting a new update client in place,
 * launching that client or carrying on without it, building the title, and offering a newer awards
 * database. Each fixture test gets its own data and program folders, fills them with small files
 * or shell scripts that stand for programs, and calls the start-up function or FBv40Rxx::Load.
 * Results are read back from the files, the global Shell() state and the boxes that a BoxScript
 * answers and records. The script has to exist before the call, with one answer queued for each
 * box expected. Launched programs run as separate processes, so their traces are waited for.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "Plantillas.h"
#include "comun/Cifrado.h"
#include "comun/Versiones.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/Programs.h"
#include "platform/ui/MessageBox.h"
#include "shell/ventana/ActDiplo.h"
#include "shell/ventana/Arranque.h"
#include "shell/ventana/FBv40Rxx.h"
#include "shell/Globales.h"
#include "support/TempFolder.h"
#include "support/Ventana.h"

using namespace bv::shell;
using namespace bv::comun;
using bv::ui::Answer;
using bv::ui::BoxScript;

namespace {

// The build marker of a file version, put together here so that this test
// program does not carry one itself.
QByteArray conVersion(const QByteArray& contenido, const QString& version) {
    // The contents go on both sides of the marker, so the version has to be found in the middle of
    // a file. An octal escape takes at most three digits, so the B after \001 stays a letter.
    return contenido + QByteArray("\001BVFILE") + QByteArray("VERSION:") + version.toLatin1() + "\001" +
           contenido;
}

// Opening with WriteOnly empties an existing file, so a test can write the same program again.
// Passing false for ejecutable adds no execute permission, as with a file just downloaded. The
// function returns void because ASSERT_TRUE needs that.
void escribe(const QString& ruta, const QByteArray& contenido, bool ejecutable = true) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenido);
    f.close();
    if (ejecutable) f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

// A file that is missing or cannot be opened reads as empty, so comparing with real contents also
// fails when the file is not there.
QByteArray lee(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ArranqueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Shell() is shared by the whole process; without this reset a test would see the database
        // names and SalidaPermitida left by the one before.
        ReiniciaShell();
        bv::files::setProgramsFolder(programas.path());
    }
    void TearDown() override {
        // Runs before the folder members are destroyed, so the global setting does not outlive the
        // folder it names. The clock is released here too, so that a test that fixed it and then
        // failed does not leave it fixed.
        bv::files::setProgramsFolder(QString());
        bv::platform::Clock::release();
    }
    QString programa(const QString& nombre) const { return programas.file(nombre); }

    // The databases are created here and the start-up code finds them by bare file name.
    bv::test::TempFolder home{true};
    bv::test::TempFolder programas;
};

}  // namespace

TEST(VersionesTest, SeComparanPorValor) {
    EXPECT_EQ(ValorVersion("1.0.0.6"), 65536 + 6);
    EXPECT_EQ(ValorVersion("4.2.1.3"), 4 * 65536 + 2 * 256 + 16 + 3);
    EXPECT_EQ(ValorVersion(""), 0);
    EXPECT_TRUE(VersionAnterior("1.0.0.5", "1.0.0.6"));
    EXPECT_FALSE(VersionAnterior("1.0.0.10", "1.0.0.6"));  // as text it would be older
    EXPECT_FALSE(VersionAnterior("2.0.0.2", "1.0.0.6"));
    EXPECT_FALSE(VersionAnterior("1.0.0.6", "1.0.0.6"));
    // An empty version is worth 0, below 65542, so it counts as older.
    EXPECT_TRUE(VersionAnterior("", "1.0.0.6"));
}

TEST_F(ArranqueTest, GarzilDescargaPasaASerGarzil) {
    escribe(programa("Garzil"), "cliente viejo");
    // Written without execute permission: the replacement has to grant it, or the new client could
    // not be launched.
    escribe(programa("GarzilDescarga"), "cliente nuevo", false);
    BoxScript script;
    script.answer(Answer::Ok).answer(Answer::Ok);
    ReemplazaClienteActualizacion();
    EXPECT_EQ(script.texts(), (QStringList{"Actualizando Versión Garzil", "Versión Garzil Actualizada"}));
    EXPECT_EQ(lee(programa("Garzil")), "cliente nuevo");
    EXPECT_FALSE(QFile::exists(programa("GarzilDescarga")));
    EXPECT_TRUE(QFileInfo(programa("Garzil")).isExecutable());
    EXPECT_EQ(script.unexpected(), 0);
}

TEST_F(ArranqueTest, GarzilDescargaSinClienteInstalado) {
    // The name in capitals has to be recognised as well, and the result still gets the usual
    // spelling, Garzil.
    escribe(programa("GARZILDESCARGA"), "cliente nuevo", false);
    BoxScript script;
    script.answer(Answer::Ok).answer(Answer::Ok);
    ReemplazaClienteActualizacion();
    EXPECT_EQ(lee(programa("Garzil")), "cliente nuevo");
    // The lookup takes the name with .exe and finds the file that has no extension.
    EXPECT_FALSE(bv::files::programExecutable("Garzil.exe").isEmpty());
}

TEST_F(ArranqueTest, SinImagenesNuevasNoCambiaNada) {
    // Neither rule applies: there is no GarzilDescarga, and Pelmex is above the size limit while
    // the client is newer than 1.0.0.6.
    escribe(programa("Garzil"), conVersion("cliente", "4.0.0.1"));
    escribe(programa("Pelmex"), QByteArray(200000, 'x'));
    BoxScript script;
    ReemplazaClienteActualizacion();
    EXPECT_TRUE(script.boxes().isEmpty());
    EXPECT_EQ(lee(programa("Garzil")), conVersion("cliente", "4.0.0.1"));
}

TEST_F(ArranqueTest, UnPelmexPequenoEsUnClienteNuevo) {
    struct Caso {
        qint64 tamanoPelmex;
        const char* versionGarzil;
        bool reemplaza;
    };
    const Caso casos[] = {
        {129999, "1.0.0.5", true},  {130000, "1.0.0.5", false},
        {129999, "2.0.0.2", false}, {129999, "1.0.0.10", false},  // newer than 1.0.0.6 by value
        {129999, "1.0.0.6", false}, {1000, "", true},  // a client without a version is older than any
    };
    for (const Caso& c : casos) {
        const QByteArray garzil =
            c.versionGarzil[0] ? conVersion("cliente", c.versionGarzil) : QByteArray("cliente");
        // Both files are written afresh in each pass, since a replacement in the pass before has
        // changed one and removed the other.
        escribe(programa("Garzil"), garzil);
        QByteArray pelmex(c.tamanoPelmex, 'p');
        escribe(programa("Pelmex"), pelmex);
        BoxScript script;
        // This rule shows a single box, while the GarzilDescarga rule shows one before and one
        // after.
        if (c.reemplaza) script.answer(Answer::Ok);
        ReemplazaClienteActualizacion();
        if (c.reemplaza) {
            EXPECT_EQ(script.texts(), QStringList{"Actualizando Versión Garzil"}) << c.versionGarzil;
            EXPECT_EQ(lee(programa("Garzil")), pelmex) << c.versionGarzil;
            EXPECT_FALSE(QFile::exists(programa("Pelmex")));
        } else {
            EXPECT_TRUE(script.boxes().isEmpty()) << c.tamanoPelmex << " " << c.versionGarzil;
            EXPECT_EQ(lee(programa("Garzil")), garzil);
            EXPECT_TRUE(QFile::exists(programa("Pelmex")));
        }
    }
}

TEST_F(ArranqueTest, LasDosReglasSeguidas) {
    escribe(programa("Garzil"), conVersion("cliente", "1.0.0.2"));
    escribe(programa("GarzilDescarga"), conVersion("descargado", "1.0.0.9"));
    escribe(programa("Pelmex"), "importador pequeño");
    BoxScript script;
    script.answer(Answer::Ok).answer(Answer::Ok);
    ReemplazaClienteActualizacion();
    // The downloaded client is new enough: the small Pelmex stays an importer.
    EXPECT_EQ(lee(programa("Garzil")), conVersion("descargado", "1.0.0.9"));
    EXPECT_TRUE(QFile::exists(programa("Pelmex")));
    // Both boxes belong to the download rule; a third would mean that Pelmex was used too.
    EXPECT_EQ(script.boxes().size(), 2);
}

// The update client as a real program: it writes its command line to a file
// of the program folder.
TEST_F(ArranqueTest, SinArgumentosArrancaGarzilYTermina) {
    // The launch token carries the time, so the clock is fixed to make its decoded text
    // predictable.
    bv::platform::Clock::setFixed(QDateTime(QDate(2024, 7, 5), QTime(21, 30, 15)));
    const QString salida = home.file("argumentos.txt");
    // The script writes to a .tmp file and renames it, so once the final name exists its contents
    // are complete. It records the number of arguments and the first one, parted by a bar.
    escribe(programa("Garzil"),
            QStringLiteral("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '%1.tmp' && mv '%1.tmp' '%1'\n")
                .arg(salida)
                .toUtf8());
    BoxScript script;
    FBv40Rxx ventana(QString{});
    // False tells the caller not to go on with the window: the update client takes over and this
    // program may end.
    EXPECT_FALSE(ventana.Load());
    EXPECT_TRUE(Shell().SalidaPermitida);
    EXPECT_TRUE(script.boxes().isEmpty());

    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(salida), 10000);
    const QList<QByteArray> partes = lee(salida).split('|');
    ASSERT_EQ(partes.size(), 2);
    EXPECT_EQ(partes[0], "1");
    const QString token = QString::fromUtf8(partes[1]);
    EXPECT_EQ(token.size(), 10);
    EXPECT_TRUE(TokenArranqueValido(token));
    QString plano;
    // The token serves as the input to decode. Its plain text has two characters ahead of the
    // time, which mid(2) drops to leave the eight of 21:30:15.
    DecodificaTextoMunicipios(plano, token);
    EXPECT_EQ(plano.mid(2), "21:30:15");

    // Ended before any database was touched.
    QStringList enCarpeta = QDir(home.path()).entryList(QDir::Files);
    // The script's own output is the one file expected; any other would be a database or copy made
    // before leaving.
    enCarpeta.removeAll("argumentos.txt");
    EXPECT_TRUE(enCarpeta.isEmpty()) << enCarpeta.join(' ').toStdString();
}

// Bv40 and the real update client: without an update server set, the client
// starts Bv40 again at once and Bv40 runs as usual, without a box.
TEST_F(ArranqueTest, SinServidorDeVersionesGarzilVuelveAArrancarBv40) {
    const QString garzil = programa("Garzil");
    ASSERT_TRUE(QFile::copy(bv::test::binDir() + "/Garzil", garzil));
    QFile(garzil).setPermissions(QFile(garzil).permissions() | QFileDevice::ExeOwner);
    const QString salida = home.file("argumentos.txt");
    // This script takes the place of Bv40 and records how the client calls it.
    escribe(programa("Bv40"),
            QStringLiteral("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '%1.tmp' && mv '%1.tmp' '%1'\n")
                .arg(salida)
                .toUtf8());
    BoxScript script;
    FBv40Rxx ventana(QString{});
    EXPECT_FALSE(ventana.Load());
    // Two processes start one after the other here, hence the longer wait.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(salida), 20000);
    // The argument matters: Bv40 started with one does not launch Garzil, so the two programs do
    // not keep starting each other.
    EXPECT_EQ(lee(salida), "1|comando");
    EXPECT_TRUE(script.boxes().isEmpty());
}

TEST_F(ArranqueTest, SinGarzilAvisaUnaVezYSigue) {
    // With no client to launch, Load carries on into the databases, so the templates must be in
    // place.
    bv::shelltest::CreaPlantillas(home.path());
    BoxScript script;
    script.answer(Answer::Ok);
    FBv40Rxx ventana(QString{});
    EXPECT_TRUE(ventana.Load());
    EXPECT_FALSE(Shell().SalidaPermitida);
    ASSERT_EQ(script.boxes().size(), 1);
    const auto& caja = script.boxes()[0];
    EXPECT_EQ(caja.title, "Posible Sistema Operativo ILEGAL");
    EXPECT_EQ(caja.icon, bv::ui::Icon::Critical);
    EXPECT_TRUE(
        caja.text.startsWith("Se ha producido un error al ejecutar Garzil.EXE para verificar si hay nuevas "
                             "revisiones de Brivante y actualizarse automáticamente.\r\n\r\n"));
    EXPECT_TRUE(
        caja.text.endsWith("deberá acceder a la página web de Brivante, descargar el Kit de Actualización y "
                           "actualizarse manualmente cuando exista una nueva revisión.\r\n\r\n"));
    EXPECT_EQ(Shell().BaseLibro, "VortanaNew.Mdb");
}

TEST_F(ArranqueTest, ConArgumentoNoArrancaGarzil) {
    bv::shelltest::CreaPlantillas(home.path());
    const QString salida = home.file("arrancado.txt");
    escribe(programa("Garzil"), QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(salida).toUtf8());
    BoxScript script;
    FBv40Rxx ventana(QStringLiteral("Comando"));
    EXPECT_TRUE(ventana.Load());
    EXPECT_TRUE(script.boxes().isEmpty());
    // Something that must not happen cannot be waited for, so a wrongly launched script gets 300
    // ms to leave its file.
    QTest::qWait(300);
    EXPECT_FALSE(QFile::exists(salida));
    EXPECT_TRUE(ventana.windowTitle().startsWith("Brivante Versión: "));
    EXPECT_FALSE(ventana.windowTitle().contains("digitales"));
}

TEST_F(ArranqueTest, ElTituloLlevaLaVersionDeBv40) {
    // The title takes its version from the marker inside the Bv40 file of the program folder, not
    // from the running test program.
    escribe(programa("Bv40"), conVersion("programa", "4.3.2.1"));
    EXPECT_EQ(TituloPrincipal(), "Brivante Versión: 4.3.2.1");
    EXPECT_EQ(TituloPrincipal("2.1"), "Brivante Versión: 4.3.2.1 - Versión digitales: 2.1");
}

TEST_F(ArranqueTest, VersionDeLosDiplomasYTamanoDeVentana) {
    using bv::db::Database;
    using bv::db::FieldDef;
    Shell().BaseLibro = "LibroDeEA4XX.Mdb";
    Shell().BaseDiplomas = "DiplomasDeEA4XX.Mdb";
    // Without the databases: no update offered, normal window size.
    EXPECT_TRUE(CompruebaVersionDiplomas());
    CargaTantoPorCien();
    EXPECT_EQ(Shell().TantoPorCienVentana, 1);

    auto libro = Database::create(home.file("LibroDeEA4XX.Mdb"));
    libro->createTable({"Control", {FieldDef::of("TantoPorCien", bv::db::FieldType::Integer)}, {}});
    // A NULL percentage must leave the value at 1, the same as having no logbook, instead of
    // turning into 0.
    libro->execute("INSERT INTO Control (TantoPorCien) VALUES (NULL)");
    CargaTantoPorCien();
    EXPECT_EQ(Shell().TantoPorCienVentana, 1);
    libro->execute("UPDATE Control SET TantoPorCien = 70");
    CargaTantoPorCien();
    EXPECT_EQ(Shell().TantoPorCienVentana, 70);

    for (const char* nombre : {"DiplomasDeEA4XX.Mdb", "ActDiplo.Mdb"}) {
        auto base = Database::create(home.file(nombre));
        base->createTable({"AdmDiplomas", {FieldDef::text("Version", 10)}, {}});
        base->execute("INSERT INTO AdmDiplomas (Version) VALUES ('7')");
    }
    EXPECT_TRUE(CompruebaVersionDiplomas());
    // The connection is a temporary that is released at the end of the statement, before the check
    // opens the file again.
    Database::open(home.file("ActDiplo.Mdb"))->execute("UPDATE AdmDiplomas SET Version = '8'");
    EXPECT_FALSE(CompruebaVersionDiplomas());
    // The check also leaves the new version in Shell(), besides returning false.
    EXPECT_EQ(Shell().VersionDiplomasNueva, "8");
}

TEST_F(ArranqueTest, ActDiploSoloConOtraVersionYConF12) {
    using bv::db::Database;
    using bv::db::FieldDef;
    Shell().BaseDiplomas = "DiplomasDeEA4XX.Mdb";
    for (const auto& [nombre, version] : {std::pair{"DiplomasDeEA4XX.Mdb", "7"}, std::pair{"ActDiplo.Mdb", "7"}}) {
        auto base = Database::create(home.file(nombre));
        base->createTable({"AdmDiplomas", {FieldDef::text("Version", 10)}, {}});
        base->execute("INSERT INTO AdmDiplomas (Version) VALUES (?)", {version});
    }
    // Visibility is tested as well as type, since a closed window may still be among the top-level
    // widgets.
    const auto abierta = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<ActDiplo*>(w) && w->isVisible()) return true;
        return false;
    };
    // The same version: no window (one in exec() would fail the test).
    ActualizaDiplomasSiHaceFalta(nullptr);
    EXPECT_FALSE(abierta());

    Database::open(home.file("ActDiplo.Mdb"))->execute("UPDATE AdmDiplomas SET Version = '8'");
    int vistas = 0;
    QString rotulo;
    bool esperaVisible = false;
    // The modal ActDiplo: Esc does nothing, F12 runs the update.
    bv::test::AlAbrirse<ActDiplo>([&](ActDiplo& v) {
        ++vistas;
        rotulo = v.Label4()->text();
        QTest::keyClick(&v, Qt::Key_Escape);
        // Read between the two keys: Esc must neither close the window nor start the update, so
        // the label is still hidden at this point.
        esperaVisible = v.Label5()->isVisible();
        QTest::keyClick(&v, Qt::Key_F12);
    });
    // Blocks while the window is modal, which is why the callback that presses the keys is set
    // beforehand.
    ActualizaDiplomasSiHaceFalta(nullptr);
    // Proves that the callback ran; without it esperaVisible would be false merely from its
    // initial value.
    EXPECT_EQ(vistas, 1);
    EXPECT_FALSE(abierta());
    EXPECT_EQ(rotulo, "Actualizando Base de Datos de Zudevivo a 8");
    EXPECT_FALSE(esperaVisible);
    EXPECT_EQ(Database::open(home.file("DiplomasDeEA4XX.Mdb"))->scalar("SELECT Version FROM AdmDiplomas").toString(),
              "8");
    // The replaced database is kept under this name, still at version 7, while the one in use is
    // now at 8.
    EXPECT_EQ(Database::open(home.file("Zudevivo.Bak"))->scalar("SELECT Version FROM AdmDiplomas").toString(), "7");
    // Now equal: no window at the next start.
    EXPECT_TRUE(CompruebaVersionDiplomas());
}
