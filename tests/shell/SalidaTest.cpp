/*
 * Checks the steps the shell takes on exit: copying the program out of an InstBvVer.Bvt image,
 * installing it when its signature matches the release key, keeping the replaced installer under
 * its version, deleting work files and telling the DX client OFF. The image tests write an image
 * and its signature into a temporary programs folder, call the shell function and read the
 * resulting files back. The programs folder, the key setting and Shell() live outside the fixture,
 * so SetUp resets the shell and sets the folder before a test body runs.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include "EstacionFixture.h"
#include "comun/Ajustes.h"
#include "platform/channel/Channel.h"
#include "platform/files/Programs.h"
#include "platform/ui/MessageBox.h"
#include "shell/Globales.h"
#include "shell/ventana/Salida.h"
#include "support/ClavesPrueba.h"
#include "support/TempFolder.h"

using namespace bv::shell;
using namespace bv::comun;
using bv::shelltest::EscribeFichero;
using bv::shelltest::LeeFichero;

namespace {

// The pattern repeats every 251 bytes, since 7 and 251 share no factor; 'a' gives 'a', 'h', 'o'
// and so on. A block of 32000 bytes is no multiple of 251 (123 are left over), so a block lost or
// swapped while copying changes the result.
QByteArray bytes(qint64 n, char semilla) {
    QByteArray b(n, Qt::Uninitialized);
    for (qint64 i = 0; i < n; ++i) b[i] = char(semilla + i * 7 % 251);
    return b;
}

// Blanks fill the text up to CabeceraImagenBvt bytes, because the program is taken to start at
// exactly that offset.
QByteArray cabecera() {
    return QByteArray("InstBvVer.exe:0").leftJustified(CabeceraImagenBvt, ' ');
}

using Claves = bv::test::ClavesPrueba;

class SalidaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciaShell();
        bv::files::setProgramsFolder(programas.path());
    }
    // The members are destroyed after TearDown, so the setting stops naming this folder while
    // `programas` still exists.
    void TearDown() override { bv::files::setProgramsFolder(QString()); }

    QString enProgramas(const QString& nombre) const { return programas.file(nombre); }
    // The image of `programa`, signed with `claves` when given.
    void ponImagen(const QByteArray& programa, const Claves* claves) {
        EscribeFichero(enProgramas("InstBvVer.Bvt"), cabecera() + programa);
        // The signature covers the program without its header. With null keys none is written, but
        // one from an earlier call stays, so a test must try the unsigned image first.
        if (claves) EscribeFichero(enProgramas("InstBvVer.Bvt.sig"), claves->firma(programa));
    }

    bv::test::TempFolder home{true};
    bv::test::TempFolder programas;
};

}  // namespace

TEST_F(SalidaTest, ElProgramaDeLaImagenEsTodoMenosLaCabecera) {
    // Two whole blocks and no rest; no whole block; one block and a rest; nothing.
    for (qint64 n : {qint64(64000), qint64(100), qint64(32005), qint64(0)}) {
        const QByteArray programa = bytes(n, 'a');
        EscribeFichero(home.file("x.bvt"), cabecera() + programa);
        ASSERT_TRUE(CopiaProgramaImagen(home.file("x.bvt"), home.file("x"))) << n;
        EXPECT_EQ(LeeFichero(home.file("x")), programa) << n;
        EXPECT_TRUE(QFileInfo::exists(home.file("x.bvt"))) << "the image stays";
    }
    // Shorter than its header, or missing: nothing is written.
    EscribeFichero(home.file("corta.bvt"), QByteArray(31, 'x'));
    // 31 bytes do not fill a header, which is an error; a header with nothing after it is a valid
    // image of an empty program, as the size 0 above shows.
    EXPECT_FALSE(CopiaProgramaImagen(home.file("corta.bvt"), home.file("corta")));
    EXPECT_FALSE(QFileInfo::exists(home.file("corta")));
    EXPECT_FALSE(CopiaProgramaImagen(home.file("falta.bvt"), home.file("falta")));
}

TEST_F(SalidaTest, SoloUnaImagenFirmadaConLaClaveDeVersionesSeInstala) {
    const Claves nuestras, otras;
    const QByteArray viejo = "#!/bin/sh\n# viejo\n";
    const QByteArray nuevo = bytes(1000, 'n');
    EscribeFichero(enProgramas("InstBvVer"), viejo);

    // Without a signature, with another key's, and with ours while the
    // setting still names the built-in release key.
    ponImagen(nuevo, nullptr);
    EXPECT_EQ(ExtraeEjecutableBvt("InstBvVer.exe"), ResultadoImagen::FirmaNoValida);
    ponImagen(nuevo, &otras);
    GuardaAjuste(AjusteClavePublicaVersiones, nuestras.publicaHex());
    EXPECT_EQ(ExtraeEjecutableBvt("InstBvVer.exe"), ResultadoImagen::FirmaNoValida);
    ponImagen(nuevo, &nuestras);
    // Clearing the setting brings back the built-in key, so even a correct signature by `nuestras`
    // is refused.
    GuardaAjuste(AjusteClavePublicaVersiones, QString());
    EXPECT_EQ(ClavePublicaVersiones(), bv::files::releasePublicKey());
    EXPECT_EQ(ExtraeEjecutableBvt("InstBvVer.exe"), ResultadoImagen::FirmaNoValida);
    EXPECT_EQ(LeeFichero(enProgramas("InstBvVer")), viejo);
    // The three are the old program, the image and its signature; a refused image leaves no
    // temporary copy behind.
    EXPECT_EQ(QDir(programas.path()).entryList(QDir::Files).size(), 3) << "nothing left aside";

    // A program signed with the key the setting names.
    GuardaAjuste(AjusteClavePublicaVersiones, nuestras.publicaHex());
    // The name is matched without regard to case and its .exe is dropped for the installed file.
    // The second argument is where the replaced program is kept.
    EXPECT_EQ(ExtraeEjecutableBvt("instbvver.EXE", home.file("archivo")), ResultadoImagen::Instalado);
    EXPECT_EQ(LeeFichero(enProgramas("InstBvVer")), nuevo);
    EXPECT_TRUE(QFileInfo(enProgramas("InstBvVer")).isExecutable());
    EXPECT_EQ(LeeFichero(home.file("archivo")), viejo);

    // A signed image cut short no longer matches its signature.
    EscribeFichero(enProgramas("InstBvVer.Bvt"), cabecera() + nuevo.left(999));
    EXPECT_EQ(ExtraeEjecutableBvt("InstBvVer.exe"), ResultadoImagen::FirmaNoValida);
    EscribeFichero(enProgramas("InstBvVer.Bvt"), "corta");
    // Five bytes are less than a header, so the image counts as unreadable before its signature
    // matters.
    EXPECT_EQ(ExtraeEjecutableBvt("InstBvVer.exe"), ResultadoImagen::Ilegible);
    QFile::remove(enProgramas("InstBvVer.Bvt"));
    EXPECT_EQ(ExtraeEjecutableBvt("InstBvVer.exe"), ResultadoImagen::SinImagen);
}

TEST_F(SalidaTest, ElInstaladorAnteriorSeGuardaConSuVersion) {
    const Claves claves;
    GuardaAjuste(AjusteClavePublicaVersiones, claves.publicaHex());
    const QByteArray viejo = QByteArray("#!/bin/sh\n# \001BVFILE") + "VERSION:1.2.3.4\001\n";
    const QByteArray nuevo = bytes(32000 * 2 + 17, 'z');
    EscribeFichero(enProgramas("InstBvVer"), viejo);
    ponImagen(nuevo, &claves);
    bv::ui::BoxScript script;
    ActualizaInstaladorVersiones();
    EXPECT_TRUE(script.boxes().isEmpty());
    EXPECT_EQ(LeeFichero(enProgramas("VersionesAnteriores/InstBvVer.exe_Rev_1.2.3.4")), viejo);
    EXPECT_EQ(LeeFichero(enProgramas("InstBvVer")), nuevo);
    EXPECT_TRUE(QFileInfo::exists(enProgramas("InstBvVer.Bvt")));

    // The next exit, with an installer without a version resource.
    ActualizaInstaladorVersiones();
    // The image stayed in place, so the second run installs it again. The installer it replaces is
    // now `nuevo`, which holds no version mark, so the name ends at "Rev_".
    EXPECT_EQ(LeeFichero(enProgramas("VersionesAnteriores/InstBvVer.exe_Rev_")), nuevo);
}

TEST_F(SalidaTest, UnaImagenRechazadaSeAvisaYElInstaladorQuedaComoEstaba) {
    const Claves claves, otras;
    GuardaAjuste(AjusteClavePublicaVersiones, claves.publicaHex());
    EscribeFichero(enProgramas("InstBvVer"), "viejo");
    ponImagen("nuevo", &otras);
    bv::ui::BoxScript script;
    ActualizaInstaladorVersiones();
    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(script.boxes()[0].title, "ERROR");
    EXPECT_EQ(script.boxes()[0].icon, bv::ui::Icon::Critical);
    EXPECT_EQ(
        script.boxes()[0].text,
        "La nueva versión del instalador InstBvVer recibida no lleva una firma válida de Brivante y no se "
        "ha instalado.\r\n\r\nSe mantiene el instalador actual.");
    EXPECT_EQ(LeeFichero(enProgramas("InstBvVer")), "viejo");
    // This also holds when the folder was not created at all.
    EXPECT_TRUE(QDir(enProgramas("VersionesAnteriores")).isEmpty());
}

TEST_F(SalidaTest, SeBorranLosFicherosDeTrabajo) {
    for (const char* f : {"Listado.rpt", "ETIQ.RPT", "Mapa.bmp", "Notas.txt", "rpt.mdb"})
        EscribeFichero(home.file(f), "x");
    BorraFicherosTrabajo();
    // The extension decides, in any letter case: ETIQ.RPT goes, while rpt.mdb stays because "rpt"
    // is just its name.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList({"Notas.txt", "rpt.mdb"}));
    BorraFicherosTrabajo();  // nothing to remove: nothing happens
}

TEST_F(SalidaTest, AlClienteDxSoloSeLeDiceOffSiEstaMarcadoEnMarcha) {
    bv::channel::ChannelServer cliente(QStringLiteral("BvDxNet"));
    ASSERT_TRUE(cliente.isListening());
    cliente.addTopic(QStringLiteral("DxTopic"));
    QSignalSpy recibido(&cliente, &bv::channel::ChannelServer::itemChanged);

    DesconectaClienteDx();
    EXPECT_EQ(recibido.count(), 0);

    Shell().ClienteDxEnMarcha = true;
    DesconectaClienteDx();
    // The item may arrive during the call or later through the event loop. The count is tested
    // first because wait() looks for a new signal and would time out on one already received.
    ASSERT_TRUE(recibido.count() == 1 || recibido.wait(3000));
    EXPECT_EQ(recibido[0][1].toString(), "DxItem");
    EXPECT_EQ(recibido[0][2].toString(), "OFF");
    EXPECT_FALSE(Shell().ClienteDxEnMarcha);
}

TEST_F(SalidaTest, SinClienteDxLaMarcaSeBorraIgual) {
    Shell().ClienteDxEnMarcha = true;
    // No server listens here, so the OFF cannot be delivered; the mark must not depend on that.
    DesconectaClienteDx();
    EXPECT_FALSE(Shell().ClienteDxEnMarcha);
}
