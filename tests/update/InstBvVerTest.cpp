/*
 * Exercises the step that puts downloaded program versions in place: reading the list file,
 * judging image headers, and running the installer window against a temporary programs folder. The
 * fixture points the programs folder and the stored public key at its own data, then tests lay
 * down images, detached signatures and a list. Carga decides whether there is something to offer,
 * and a click on Instalar or Salir carries out the choice. Message boxes are captured by a
 * BoxScript, which has to exist before the click that raises them. Results are read back from the
 * folder itself: file contents, permissions, archive copies and leftovers.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "comun/Ajustes.h"
#include "comun/ImagenesBvt.h"
#include "platform/files/Programs.h"
#include "platform/ui/MessageBox.h"
#include "support/ClavesPrueba.h"
#include "support/TempFolder.h"
#include "update/FInstBvVer.h"
#include "update/InstaladorVersiones.h"

using namespace bv::actualizacion;
using bv::test::ClavesPrueba;

namespace {

// The fatal assertion leaves this helper alone, so after a failed open the calling test still runs
// on with the file unwritten.
void Escribe(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << ruta.toStdString();
    f.write(datos);
}

QByteArray Lee(const QString& ruta) {
    QFile f(ruta);
    // The placeholder text keeps a missing file distinct from an empty one, and it shows up
    // readably in a failed comparison.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no está>");
}

// Pads with blanks, or cuts, to the exact header size, so the program bytes that follow start at a
// fixed offset.
QByteArray Cabecera(const QByteArray& texto) {
    return texto.leftJustified(bv::comun::CabeceraImagenBvt, ' ', true);
}

// A program of ours: the version marker that the build embeds.
QByteArray Programa(const char* version, const QByteArray& cuerpo) {
    return QByteArray("\177ELF...\001BVFILE") + "VERSION:" + version + "\001" + cuerpo;
}

class InstBvVerTest : public ::testing::Test {
protected:
    // The folder and the key pair are members, so they already exist here. Signatures made with
    // `claves` match the stored public key, while those of another pair do not.
    void SetUp() override {
        bv::files::setProgramsFolder(programas.path());
        bv::comun::GuardaAjuste(bv::comun::AjusteClavePublicaVersiones, claves.publicaHex());
    }
    // Runs before the members are destroyed, so the programs folder setting does not outlive the
    // temporary folder it names.
    void TearDown() override { bv::files::setProgramsFolder(QString()); }

    QString en(const QString& nombre) const { return programas.file(nombre); }
    // The image of `programa` as the club client leaves it, signed by `firmante`.
    void PonImagen(const QString& base, const QByteArray& programa, const ClavesPrueba* firmante,
                   const QByteArray& cabecera = "Bv40.exe:7 FICHERO COMPLETO") {
        // The signature covers the program bytes without the header. A test can therefore change
        // the header and keep a matching signature, which separates the two checks.
        Escribe(en(base + ".BVT"), Cabecera(cabecera) + programa);
        if (firmante) Escribe(en(base + ".BVT.sig"), firmante->firma(programa));
    }
    void PonLista(const QByteArray& texto) { Escribe(en("InstBvVersion.inf"), texto); }
    // Lists plain files by name and leaves folders out, so VersionesAnteriores does not appear
    // here and is checked on its own.
    QStringList Ficheros() const {
        QStringList l = QDir(programas.path()).entryList(QDir::Files, QDir::Name);
        return l;
    }

    bv::test::TempFolder home{true};
    bv::test::TempFolder programas;
    ClavesPrueba claves;
};

}  // namespace

TEST(ListaInstalacion, LineasYFin) {
    // The end mark sets `completa` and is not kept among the lines; neither is the empty piece
    // between CR and LF.
    Lista l = LeeLista("Bv40.exe Rev. 4.0.0.12\r\nBvAudio.exe Rev. 1.0.0.2\r\nFIN\r\n");
    EXPECT_TRUE(l.completa);
    EXPECT_EQ(l.lineas, (QStringList{"Bv40.exe Rev. 4.0.0.12", "BvAudio.exe Rev. 1.0.0.2"}));
    // "FIN" counts wherever it stands; "FIN " or "fin" are lines like any other.
    l = LeeLista("FIN\nBv40.exe Rev. 1\rFIN \nfin");
    EXPECT_TRUE(l.completa);
    EXPECT_EQ(l.lineas, (QStringList{"Bv40.exe Rev. 1", "FIN ", "fin"}));
    // Without the end mark the lines may still be partial, and `completa` is what tells the caller
    // so.
    l = LeeLista("Bv40.exe Rev. 1\r\n");
    EXPECT_FALSE(l.completa);
    EXPECT_TRUE(LeeLista("").lineas.isEmpty());
}

TEST(ListaInstalacion, SoloLosProgramasDeLaSuiteSinCarpeta) {
    // An empty expected name means the line is refused. Names match without regard to letter case
    // but come back as written, so "bvaudio.EXE" keeps its capitals. A path in front refuses even
    // a known program, which keeps installs inside the programs folder.
    const struct {
        const char* linea;
        const char* programa;
    } casos[] = {
        {"Bv40.exe Rev. 4.0.0.12", "Bv40.exe"},
        {"bvaudio.EXE Rev. 1", "bvaudio.EXE"},
        {"Zudevivo.exe Rev. 2.0", "Zudevivo.exe"},
        {"Bv40.exe", ""},  // no blank
        {"InstBvVer.exe Rev. 1", ""},
        {"../x.exe Rev. 1", ""},
        {"../Bv40.exe Rev. 1", ""},
        {"Bv40.sh Rev. 1", ""},
        {"Bv40 Rev. 1", ""},
        {"/usr/bin/Bv40.exe Rev. 1", ""},
        {" Bv40.exe Rev. 1", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(ProgramaDeLinea(c.linea), c.programa) << c.linea;
}

TEST(ListaInstalacion, CabeceraCompletaSoloConLaMarcaEnSus32Bytes) {
    EXPECT_FALSE(CabeceraCompleta(Cabecera("Bv40.exe:0")));
    // The mark may stand anywhere within the header: at its start here, and right after an
    // 11-character prefix in the next line, where it ends at byte 27.
    EXPECT_TRUE(CabeceraCompleta(Cabecera("FICHERO COMPLETO")));
    EXPECT_TRUE(CabeceraCompleta(Cabecera("Bv40.exe:12FICHERO COMPLETO")));
    EXPECT_FALSE(CabeceraCompleta(Cabecera("Bv40.exe:3 fichero completo")));
    // 20 blanks plus the 16 characters of the mark reach byte 36, so the mark is cut by the
    // 32-byte limit and does not count.
    EXPECT_FALSE(CabeceraCompleta(QByteArray(20, ' ') + "FICHERO COMPLETO"));  // past byte 32
}

TEST_F(InstBvVerTest, InstalarAhoraSustituyeYArchivaCadaPrograma) {
    const QByteArray bv40Viejo = Programa("4.0.0.11", "viejo");
    // The large body makes a copy that stops early show up in the byte comparison below.
    const QByteArray bv40Nuevo = Programa("4.0.0.12", QByteArray(70000, 'n'));
    const QByteArray audioNuevo = Programa("1.0.0.2", "audio");
    Escribe(en("Bv40"), bv40Viejo);
    // Runnable by its group, not by others: so is the new one.
    constexpr auto grupo = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                           QFileDevice::ReadGroup | QFileDevice::ExeGroup;
    // Mode 0750 differs from what a new program gets, so the check further down can tell kept
    // permissions from default ones.
    ASSERT_TRUE(QFile(en("Bv40")).setPermissions(grupo));
    PonImagen("Bv40", bv40Nuevo, &claves);
    PonImagen("BvAudio", audioNuevo, &claves, "BvAudio.exe:1FICHERO COMPLETO");
    PonLista("Bv40.exe Rev. 4.0.0.12\r\nBvAudio.exe Rev. 1.0.0.2\r\nFIN\r\n");

    bv::ui::BoxScript script;
    // Two answers are queued for the two installs in this test, one finishing box per window. The
    // final check on unexpected() confirms that no other box came up.
    script.answer(bv::ui::Answer::Ok).answer(bv::ui::Answer::Ok);
    FInstBvVer ventana;
    ASSERT_TRUE(ventana.Carga());
    ventana.show();
    ASSERT_EQ(ventana.ListaFicheros->count(), 2);
    EXPECT_EQ(ventana.ListaFicheros->item(0)->text(), "Bv40.exe Rev. 4.0.0.12");
    EXPECT_TRUE(ventana.Label1->text().startsWith(
        ".- Se han descargado automáticamente nuevas versiones para estos ficheros y están disponibles"));
    EXPECT_TRUE(ventana.windowTitle().startsWith("Instalar actualización Rev, "));
    EXPECT_EQ(ventana.focusWidget(), ventana.Instalar);

    // The box is answered by the script, so the click returns with the installation done and the
    // folder can be inspected at once.
    QTest::mouseClick(ventana.Instalar, Qt::LeftButton);
    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(script.boxes()[0].title, "INSTALACIÓN FINALIZADA");
    EXPECT_EQ(script.boxes()[0].icon, bv::ui::Icon::Information);
    EXPECT_EQ(script.boxes()[0].text,
              "La instalación de nuevas versiones ha finalizado.\r\n\r\n"
              "Las actualizaciones serán efectivas cuando ejecute Brivante.\r\n");
    // The installed file equals the bare program: the header of the image has been taken off.
    EXPECT_EQ(Lee(en("Bv40")), bv40Nuevo);
    EXPECT_TRUE(QFileInfo(en("Bv40")).isExecutable());
    // permissions() also reports the rights of the current user as separate flags. The mask drops
    // those and leaves the nine owner, group and other bits, giving 0750 here and 0755 for
    // BvAudio.
    constexpr auto bits = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                          QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFile(en("Bv40")).permissions() & bits, grupo);
    // A program new to the folder runs for everyone, whatever the umask.
    EXPECT_EQ(QFile(en("BvAudio")).permissions() & bits,
              grupo | QFileDevice::ReadOther | QFileDevice::ExeOther);
    EXPECT_EQ(Lee(en("BvAudio")), audioNuevo);
    EXPECT_EQ(Lee(en("VersionesAnteriores/Bv40.exe_Rev_4.0.0.11")), bv40Viejo);
    EXPECT_EQ(QDir(en("VersionesAnteriores")).entryList(QDir::Files), QStringList{"Bv40.exe_Rev_4.0.0.11"})
        << "a program that was not there leaves no archive copy";
    EXPECT_EQ(Ficheros(), (QStringList{"Bv40", "BvAudio"})) << "the images, signatures and list are gone";
    EXPECT_FALSE(ventana.isVisible());

    // The same version once more replaces the earlier archive copy.
    Escribe(en("Bv40"), bv40Viejo + "2");
    // The first install removed the images, signatures and list, so a second one needs them laid
    // down again.
    PonImagen("Bv40", bv40Nuevo, &claves);
    PonLista("Bv40.exe Rev. 4.0.0.12\r\nFIN\r\n");
    FInstBvVer otra;
    ASSERT_TRUE(otra.Carga());
    QTest::mouseClick(otra.Instalar, Qt::LeftButton);
    EXPECT_EQ(Lee(en("VersionesAnteriores/Bv40.exe_Rev_4.0.0.11")), bv40Viejo + "2");
    EXPECT_EQ(Lee(en("Bv40")), bv40Nuevo);
    EXPECT_EQ(script.unexpected(), 0);
}

TEST_F(InstBvVerTest, MasTardeLoDejaTodoYSinListaNoHayNadaQueOfrecer) {
    Escribe(en("Bv40"), "viejo");
    PonImagen("Bv40", "nuevo", &claves);
    PonLista("Bv40.exe Rev. 4.0.0.12\r\nFIN\r\n");
    // Taken before the window exists, so that both loading and declining are covered by the
    // comparison.
    const QStringList antes = Ficheros();
    {
        bv::ui::BoxScript script;
        FInstBvVer ventana;
        ASSERT_TRUE(ventana.Carga());
        ventana.show();
        QTest::mouseClick(ventana.Salir, Qt::LeftButton);
        EXPECT_FALSE(ventana.isVisible());
        EXPECT_TRUE(script.boxes().isEmpty());
    }
    EXPECT_EQ(Ficheros(), antes);
    EXPECT_EQ(Lee(en("Bv40")), "viejo");

    // A list still being written: nothing shown, everything kept.
    PonLista("Bv40.exe Rev. 4.0.0.12\r\n");
    // The same images with an unfinished list are left alone, since the rest of the list may still
    // arrive. This differs from the case below, where there is no list at all.
    EXPECT_FALSE(FInstBvVer().Carga());
    EXPECT_EQ(Ficheros(), antes);

    // No list: the images go.
    QFile::remove(en("InstBvVersion.inf"));
    EXPECT_FALSE(FInstBvVer().Carga());
    // Images without a list are deleted, but their signatures stay behind. The leftover
    // Bv40.BVT.sig serves the next step too.
    EXPECT_EQ(Ficheros(), (QStringList{"Bv40", "Bv40.BVT.sig"}));

    // A list holding only "FIN": an empty list, and installing just clears up.
    PonImagen("Tolvex", "suelta", &claves);
    PonLista("FIN\r\n");
    bv::ui::BoxScript script;
    FInstBvVer ventana;
    ASSERT_TRUE(ventana.Carga());
    EXPECT_EQ(ventana.ListaFicheros->count(), 0);
    QTest::mouseClick(ventana.Instalar, Qt::LeftButton);
    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(script.boxes()[0].title, "INSTALACIÓN FINALIZADA");
    // Clearing up reaches beyond the list: the unlisted Tolvex image and signature go, and so does
    // the orphan Bv40.BVT.sig.
    EXPECT_EQ(Ficheros(), QStringList{"Bv40"});
}

TEST_F(InstBvVerTest, UnConjuntoIncompletoOAjenoSeDescartaSinInstalarNada) {
    // A second key pair whose public half is not stored, so its signatures are well formed but
    // belong to a stranger.
    const ClavesPrueba otras;
    struct Caso {
        const char* nombre;
        std::function<void(InstBvVerTest&)> prepara;
    };
    const QByteArray audio = Programa("1.0.0.2", "audio");
    // Each entry spoils one thing in a good set. Bv40 itself stays valid throughout, which shows
    // that one bad member rejects the whole set rather than being skipped.
    const Caso casos[] = {
        {"falta una imagen", [&](InstBvVerTest&) { QFile::remove(en("BvAudio.BVT")); }},
        {"sin firma", [&](InstBvVerTest&) { QFile::remove(en("BvAudio.BVT.sig")); }},
        {"firma de otra clave", [&](InstBvVerTest&) { PonImagen("BvAudio", audio, &otras); }},
        {"firma de otros bytes",
         [&](InstBvVerTest&) { Escribe(en("BvAudio.BVT.sig"), claves.firma(audio + "x")); }},
        {"imagen a medias",
         [&](InstBvVerTest&) { PonImagen("BvAudio", audio, &claves, "BvAudio.exe:3"); }},
        {"fuera de la carpeta",
         [&](InstBvVerTest&) { PonLista("Bv40.exe Rev. 4.0.0.12\r\n../x.exe Rev. 1\r\nFIN\r\n"); }},
        {"no es un programa de la suite",
         [&](InstBvVerTest&) { PonLista("Bv40.exe Rev. 4.0.0.12\r\nBv40.sh Rev. 1\r\nFIN\r\n"); }},
        {"el propio instalador",
         [&](InstBvVerTest&) { PonLista("Bv40.exe Rev. 4.0.0.12\r\nInstBvVer.exe Rev. 1\r\nFIN\r\n"); }},
        {"una línea sin blanco",
         [&](InstBvVerTest&) { PonLista("Bv40.exe Rev. 4.0.0.12\r\nBvAudio.exe\r\nFIN\r\n"); }},
    };
    for (const Caso& c : casos) {
        // The full good set is rebuilt on every pass, because the previous case had its files
        // deleted. The spoiling step must come after this, or it would be overwritten.
        Escribe(en("Bv40"), "viejo");
        QFile::remove(en("BvAudio"));
        PonImagen("Bv40", Programa("4.0.0.12", "nuevo"), &claves);
        PonImagen("BvAudio", audio, &claves);
        PonLista("Bv40.exe Rev. 4.0.0.12\r\nBvAudio.exe Rev. 1.0.0.2\r\nFIN\r\n");
        c.prepara(*this);
        bv::ui::BoxScript script;
        FInstBvVer ventana;
        EXPECT_FALSE(ventana.Carga()) << c.nombre;
        EXPECT_TRUE(script.boxes().isEmpty()) << c.nombre;
        EXPECT_EQ(Lee(en("Bv40")), "viejo") << c.nombre;
        EXPECT_EQ(Ficheros(), QStringList{"Bv40"}) << c.nombre << ": the set is deleted";
        EXPECT_FALSE(QFileInfo::exists(en("VersionesAnteriores"))) << c.nombre;
    }
}

TEST_F(InstBvVerTest, UnaSustitucionFallidaDejaElProgramaYLasImagenes) {
    const QByteArray viejo = Programa("4.0.0.11", "viejo");
    Escribe(en("Bv40"), viejo);
    PonImagen("Bv40", Programa("4.0.0.12", "nuevo"), &claves);
    PonLista("Bv40.exe Rev. 4.0.0.12\r\nFIN\r\n");
    // The archive copy cannot be written: a folder stands at its name.
    ASSERT_TRUE(QDir().mkpath(en("VersionesAnteriores/Bv40.exe_Rev_4.0.0.11")));
    // The blocking folder is not part of this snapshot, which holds files alone.
    const QStringList antes = Ficheros();
    {
        bv::ui::BoxScript script;
        FInstBvVer ventana;
        ASSERT_TRUE(ventana.Carga());
        // The archive copy comes before the replacement, so when it fails the old program has not
        // been touched.
        QTest::mouseClick(ventana.Instalar, Qt::LeftButton);
        ASSERT_EQ(script.boxes().size(), 1);
        EXPECT_EQ(script.boxes()[0].title, "ERROR");
        EXPECT_EQ(script.boxes()[0].icon, bv::ui::Icon::Critical);
        EXPECT_EQ(script.boxes()[0].text,
                  "No se ha podido instalar la nueva versión de Bv40.exe; se mantiene la versión actual y la "
                  "actualización se ofrecerá de nuevo al salir de Brivante.");
    }
    EXPECT_EQ(Lee(en("Bv40")), viejo);
    EXPECT_EQ(Ficheros(), antes) << "the images stay for the next exit";

    // No archive folder can be made: a file stands at its name.
    ASSERT_TRUE(QDir(en("VersionesAnteriores")).removeRecursively());
    Escribe(en("VersionesAnteriores"), "no es una carpeta");
    bv::ui::BoxScript script;
    FInstBvVer ventana;
    // No files are laid down again: the set kept after the first failure is enough for Carga to
    // offer it once more.
    ASSERT_TRUE(ventana.Carga());
    QTest::mouseClick(ventana.Instalar, Qt::LeftButton);
    ASSERT_EQ(script.boxes().size(), 1);
    // Only the beginning is compared, as the rest of the message depends on the temporary path.
    EXPECT_TRUE(script.boxes()[0].text.startsWith("No se ha podido crear la carpeta ")) << script.boxes()[0].text.toStdString();
    EXPECT_EQ(Lee(en("Bv40")), viejo);
    EXPECT_TRUE(QFileInfo::exists(en("Bv40.BVT")));
}

TEST_F(InstBvVerTest, LaExplicacionNombraLaCarpetaYLaPaginaDeNovedades) {
    // No news page has been stored yet, so the text falls back to its general wording; once the
    // setting is saved, the address takes that place.
    const QString sin = TextoExplicacion();
    EXPECT_TRUE(sin.contains("en la carpeta VersionesAnteriores del directorio " + programas.path() +
                             " de Brivante y podrá recuperarlos"));
    EXPECT_TRUE(sin.contains(".- Para más información sobre las novedades consulte la página de novedades de "
                             "Brivante, en donde también podrá ver el HISTÓRICO de versiones con las novedades que "
                             "se han ido incorporando.\r\n\r\n"));
    bv::comun::GuardaAjuste(AjustePaginaNovedades, "https://novedades.example/bv");
    EXPECT_TRUE(TextoExplicacion().contains("acceda a https://novedades.example/bv en donde también"));
    EXPECT_EQ(TextoExplicacion().count("\r\n\r\n"), 3);
}
