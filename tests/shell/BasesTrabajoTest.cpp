/*
 * Checks how SeleccionaBasesLibroActual chooses the four working databases (logbook, countries,
 * awards and contests) and leaves their names in the state returned by Shell(). The tests first
 * lay out a temporary folder with templates and, where the case needs it, an index or existing
 * databases, because the call decides from what it finds there. They then compare the names in
 * Shell() with an expected set, and read the mark inside the files to tell which template or
 * earlier file the contents came from.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "Plantillas.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/MessageBox.h"
#include "schema/Plantillas.h"
#include "shell/BasesTrabajo.h"
#include "shell/Globales.h"
#include "support/TempFolder.h"

using namespace bv::shell;
using namespace bv::shelltest;

namespace {

class BasesTrabajoTest : public ::testing::Test {
protected:
    // Shell() is shared by the whole process, while gtest builds a new fixture for each test.
    // Without this reset, names left by one test could satisfy esperaBases in the next.
    void SetUp() override { ReiniciaShell(); }

    QString ruta(const QString& nombre) const { return home.file(nombre); }
    // Sorted by name, so listings taken before and after a start can be compared directly as
    // lists.
    QStringList ficheros() const { return QDir(home.path()).entryList(QDir::Files, QDir::Name); }
    // Uses EXPECT rather than ASSERT, so one run reports every name that differs, not just the
    // first.
    void esperaBases(const NombresBases& n) const {
        EXPECT_EQ(Shell().BaseLibro, n.libro);
        EXPECT_EQ(Shell().BasePaises, n.paises);
        EXPECT_EQ(Shell().BaseDiplomas, n.diplomas);
        EXPECT_EQ(Shell().BaseConcursos, n.concursos);
    }

    bv::test::TempFolder home{true};
};

}  // namespace

TEST_F(BasesTrabajoTest, InstalacionNuevaTrabajaEnLasCopiasNuevas) {
    CreaPlantillas(home.path());
    bv::ui::BoxScript script;
    ASSERT_TRUE(SeleccionaBasesLibroActual());
    esperaBases(BasesCopiaNueva());
    EXPECT_EQ(MarcaDe(ruta("VortanaNew.Mdb")), "Vortana");
    EXPECT_EQ(MarcaDe(ruta("TerbaloNew.Mdb")), "Terbalo");
    EXPECT_EQ(MarcaDe(ruta("DiplomasNew.Mdb")), "Zudevivo");
    EXPECT_EQ(MarcaDe(ruta("ConcursoNew.Mdb")), "Concurso");
    EXPECT_TRUE(script.boxes().isEmpty());
}

TEST_F(BasesTrabajoTest, LasCopiasNuevasSeRehacenEnCadaArranque) {
    CreaPlantillas(home.path());
    // The old copy carries a different mark, so finding "Vortana" afterwards proves the file was
    // replaced and not merely left in place.
    CreaBaseMarcada(ruta("VortanaNew.Mdb"), "escrita en la sesión anterior");
    ASSERT_TRUE(SeleccionaBasesLibroActual());
    EXPECT_EQ(MarcaDe(ruta("VortanaNew.Mdb")), "Vortana");
}

TEST_F(BasesTrabajoTest, SinIndiceLaEstacionDeVortanaPasaASuLibro) {
    // The second argument is the station, and no index is created, so the station supplies the
    // key: EA4XX gives LibroDeEA4XX.Mdb.
    CreaPlantillas(home.path(), "EA4XX");
    // A logbook that is already there is kept as it is.
    CreaBaseMarcada(ruta("PaisesDeEA4XX.Mdb"), "países de EA4XX");
    ASSERT_TRUE(SeleccionaBasesLibroActual());
    esperaBases(BasesDeLibro("EA4XX"));
    EXPECT_EQ(Shell().BaseLibro, "LibroDeEA4XX.Mdb");
    EXPECT_EQ(MarcaDe(ruta("LibroDeEA4XX.Mdb")), "Vortana");
    EXPECT_EQ(MarcaDe(ruta("PaisesDeEA4XX.Mdb")), "países de EA4XX");
    EXPECT_EQ(MarcaDe(ruta("DiplomasDeEA4XX.Mdb")), "Zudevivo");
    EXPECT_EQ(MarcaDe(ruta("ConcursosDeEA4XX.Mdb")), "Concurso");
}

TEST_F(BasesTrabajoTest, ClaveDelIndiceConSusFicheros) {
    CreaPlantillas(home.path());
    CreaIndice(home.path(), true, "EA1ABC");
    // Each database is marked with its own file name, so an overwritten or swapped file would
    // show. The countries file is in capitals on purpose, to check that an existing file is found
    // whatever its case.
    for (const QString& nombre :
         {QStringLiteral("LibroDeEA1ABC.Mdb"), QStringLiteral("PAISESDEEA1ABC.MDB"),
          QStringLiteral("DiplomasDeEA1ABC.Mdb"), QStringLiteral("ConcursosDeEA1ABC.Mdb")})
        CreaBaseMarcada(ruta(nombre), nombre);
    // Taken after the index and the four databases exist, so any extra name later comes from the
    // start itself.
    const QStringList antes = ficheros();

    ASSERT_TRUE(SeleccionaBasesLibroActual());
    esperaBases(BasesDeLibro("EA1ABC"));
    EXPECT_EQ(MarcaDe(bv::files::resolve(Shell().BasePaises)), "PAISESDEEA1ABC.MDB");
    EXPECT_EQ(MarcaDe(ruta("LibroDeEA1ABC.Mdb")), "LibroDeEA1ABC.Mdb");
    // Nothing but the fresh copies, the shipped municipalities database, the
    // importers' manuals, the two map files, the awards template and the
    // shipped files that the rest of the start reads was written.
    QStringList despues = ficheros();
    // removeAll ignores a name that is absent, so this list only permits these files and does not
    // prove they were written. A second countries file in another spelling would stay in the list
    // and fail the comparison.
    for (const char* nueva :
         {"VortanaNew.Mdb", "TerbaloNew.Mdb", "DiplomasNew.Mdb", "ConcursoNew.Mdb", "Municip.mdb", "Urdimex.Txt",
          "Tolvex.Txt", "Swislog.Txt", "KingWin.Txt", "Sarmex.Txt", "Pelmex.Txt", "Mapas.Mdb", "GeoMapas.Mdb",
          "ActDiplo.Mdb", "ZodevaVUZ.Mdb", "BvConfConcursos.mdb", "BvCat.Mdb", "Estacion.Mdb",
          "FichasEstacionesSuprimidas.csv", "FichasEstacionesIncorporadas.csv"})
        despues.removeAll(nueva);
    // SQLite's side files come and go with open connections, so they are dropped from both lists.
    despues.removeIf([](const QString& f) { return f.endsWith("-wal") || f.endsWith("-shm"); });
    QStringList antesSinDiario = antes;
    antesSinDiario.removeIf([](const QString& f) { return f.endsWith("-wal") || f.endsWith("-shm"); });
    EXPECT_EQ(despues, antesSinDiario);
    EXPECT_TRUE(bv::files::exists(ruta("Municip.mdb")));
    QFile manual(ruta("Urdimex.Txt"));
    ASSERT_TRUE(manual.open(QIODevice::ReadOnly));
    EXPECT_TRUE(manual.readLine().startsWith("URDIMEX"));
    QFile texto(ruta("Tolvex.Txt"));
    ASSERT_TRUE(texto.open(QIODevice::ReadOnly));
    EXPECT_TRUE(texto.readLine().startsWith("TOLVEX"));
    QFile kingwin(ruta("KingWin.Txt"));
    ASSERT_TRUE(kingwin.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kingwin.readLine().startsWith("KINGWIN"));
    QFile access(ruta("Sarmex.Txt"));
    ASSERT_TRUE(access.open(QIODevice::ReadOnly));
    EXPECT_TRUE(access.readLine().startsWith("SARMEX"));
    QFile otro(ruta("Pelmex.Txt"));
    ASSERT_TRUE(otro.open(QIODevice::ReadOnly));
    EXPECT_TRUE(otro.readLine().startsWith("PELMEX"));
}

TEST_F(BasesTrabajoTest, LosMapasSeInstalanUnaVezYLuegoSeDejan) {
    CreaPlantillas(home.path());
    ASSERT_TRUE(SeleccionaBasesLibroActual());
    for (const char* nombre : {"Mapas.Mdb", "GeoMapas.Mdb"}) {
        QFile instalado(ruta(nombre)), enviado(QDir(bv::schema::CarpetaPlantillas()).filePath(nombre));
        ASSERT_TRUE(instalado.open(QIODevice::ReadOnly)) << nombre;
        ASSERT_TRUE(enviado.open(QIODevice::ReadOnly)) << nombre;
        // Compared byte for byte with the shipped file, not by mark.
        EXPECT_EQ(instalado.readAll(), enviado.readAll()) << nombre;
    }
    // A second start keeps what is there, even a file the user replaced.
    ASSERT_TRUE(QFile::remove(ruta("Mapas.Mdb")));
    CreaBaseMarcada(ruta("mapas.mdb"), "mapas propios");
    ASSERT_TRUE(SeleccionaBasesLibroActual());
    // QDir name filters ignore case by default, so a newly installed Mapas.Mdb would be listed
    // too. A single entry proves that the lower-case file counted as present.
    EXPECT_EQ(QDir(home.path()).entryList({"mapas.*"}, QDir::Files), QStringList{"mapas.mdb"});
    EXPECT_EQ(MarcaDe(ruta("mapas.mdb")), "mapas propios");
    EXPECT_TRUE(bv::files::exists(ruta("GeoMapas.Mdb")));
}

TEST_F(BasesTrabajoTest, ElManualDelImportadorQueHayNoSeToca) {
    CreaPlantillas(home.path());
    {
        // The inner block closes the file, so its text is on disk before the start looks at the
        // folder.
        QFile propio(ruta("urdimex.txt"));
        ASSERT_TRUE(propio.open(QIODevice::WriteOnly));
        propio.write("mis notas");
    }
    ASSERT_TRUE(SeleccionaBasesLibroActual());
    EXPECT_EQ(QDir(home.path()).entryList({"urdimex.*"}, QDir::Files), QStringList{"urdimex.txt"});
    QFile propio(ruta("urdimex.txt"));
    ASSERT_TRUE(propio.open(QIODevice::ReadOnly));
    EXPECT_EQ(propio.readAll(), "mis notas");
}

TEST_F(BasesTrabajoTest, ClaveDelIndiceSinFicherosLosCreaDeLasPlantillas) {
    CreaPlantillas(home.path());
    CreaIndice(home.path(), true, "EA1ABC");
    ASSERT_TRUE(SeleccionaBasesLibroActual());
    esperaBases(BasesDeLibro("EA1ABC"));
    EXPECT_EQ(MarcaDe(ruta("LibroDeEA1ABC.Mdb")), "Vortana");
    EXPECT_EQ(MarcaDe(ruta("ConcursosDeEA1ABC.Mdb")), "Concurso");
}

TEST_F(BasesTrabajoTest, IndiceSinFilasUsaLasPlantillasMismas) {
    CreaPlantillas(home.path(), "EA4XX");
    // An index without rows differs from no index at all: station EA4XX is not used, and the
    // working names are the templates themselves, not copies.
    CreaIndice(home.path(), false);
    ASSERT_TRUE(SeleccionaBasesLibroActual());
    esperaBases(BasesPlantilla());
    EXPECT_FALSE(bv::files::exists(ruta("LibroDeEA4XX.Mdb")));
}

TEST_F(BasesTrabajoTest, ClaveVaciaUsaLasCopiasNuevas) {
    CreaPlantillas(home.path(), "EA4XX");
    // The row exists but its key is empty. This gives the fresh copies, with no fallback to
    // station EA4XX.
    CreaIndice(home.path(), true, "");
    ASSERT_TRUE(SeleccionaBasesLibroActual());
    esperaBases(BasesCopiaNueva());
    EXPECT_FALSE(bv::files::exists(ruta("LibroDeEA4XX.Mdb")));
}

TEST_F(BasesTrabajoTest, UnaClaveNoSaleDeLaCarpeta) {
    CreaPlantillas(home.path());
    CreaIndice(home.path(), true, "../EA4/XX");
    ASSERT_TRUE(SeleccionaBasesLibroActual());
    // A key that is no callsign names no file: the fresh copies are used.
    esperaBases(BasesCopiaNueva());
    // The name that would result if the slashes were merely replaced by underscores. The wildcard
    // below rules out other spellings.
    EXPECT_FALSE(bv::files::exists(ruta("LibroDe.._EA4_XX.Mdb")));
    EXPECT_TRUE(QDir(home.path()).entryList({"LibroDe*"}, QDir::Files).isEmpty());
}

TEST_F(BasesTrabajoTest, UnaClaveConBarraNombraFicherosDeLaCarpeta) {
    CreaPlantillas(home.path());
    CreaIndice(home.path(), true, "EA4XX/P");
    ASSERT_TRUE(SeleccionaBasesLibroActual());
    // The slash cannot stay in a file name, so EA4XX/P becomes EA4XX_P and the file remains in the
    // folder.
    EXPECT_EQ(Shell().BaseLibro, "LibroDeEA4XX_P.Mdb");
    EXPECT_TRUE(bv::files::exists(ruta("LibroDeEA4XX_P.Mdb")));
}

TEST_F(BasesTrabajoTest, LasBasesQueFaltanSeInstalanDeLasDistribuidas) {
    // Here home starts without templates; they are only in this second folder, which is passed to
    // the call.
    bv::test::TempFolder distribuidas;
    CreaPlantillasNuevoLibro(distribuidas.path());
    bv::ui::BoxScript script;
    ASSERT_TRUE(SeleccionaBasesLibroActual(distribuidas.path()));
    esperaBases(BasesCopiaNueva());
    EXPECT_EQ(MarcaDe(ruta("Vortana.Mdb")), "BvLXX01");
    // The same mark in Vortana.Mdb and VortanaNew.Mdb shows that the distributed contents reached
    // both the installed template and its working copy.
    EXPECT_EQ(MarcaDe(ruta("VortanaNew.Mdb")), "BvLXX01");
    EXPECT_EQ(MarcaDe(ruta("ConcursoNew.Mdb")), "BvCXX04");
    EXPECT_TRUE(script.boxes().isEmpty());
}

TEST_F(BasesTrabajoTest, FaltaUnaPlantilla) {
    CreaPlantillas(home.path());
    ASSERT_TRUE(QFile::remove(ruta("Zudevivo.Mdb")));
    // An empty folder, so the missing template cannot be installed from it either.
    bv::test::TempFolder sinPlantillas;
    bv::ui::BoxScript script;
    // The answer has to be queued beforehand, because the box appears during the call.
    script.answer(bv::ui::Answer::Ok);
    EXPECT_FALSE(SeleccionaBasesLibroActual(sinPlantillas.path()));
    // ASSERT stops the test here if there is no box, since the next lines index the first one.
    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(script.boxes()[0].title, "ERROR");
    EXPECT_TRUE(script.boxes()[0].text.contains("Zudevivo.Mdb"));
    EXPECT_EQ(script.boxes()[0].icon, bv::ui::Icon::Critical);
}
