/*
 * Exercises the program folder and the file operations that work inside it, on a real file system
 * under temporary folders. The first two tests steer the choice of folder through environment
 * variables, which EnvGuard puts back afterwards. The FilesTest cases create files with exact
 * spellings, call the layer with other spellings, and then look at the disk directly through Qt,
 * so that a second spelling or a stray file shows up. They need a file system that tells letter
 * case apart, since one of them keeps libro.mdb and LIBRO.MDB side by side.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/files/ProgramFolder.h"
#include "support/TempFolder.h"

namespace files = bv::files;
using bv::test::TempFolder;

namespace {

// Sets or unsets one environment variable for the life of the guard.
class EnvGuard {
public:
    // The old state is taken here, before set() or unset() can change it. qgetenv gives an empty
    // array both for an unset variable and for an empty one, so had_ keeps the two apart for the
    // destructor.
    explicit EnvGuard(const char* name)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {}
    ~EnvGuard() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    void set(const QString& value) { qputenv(name_, value.toUtf8()); }
    void unset() { qunsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the guard; the tests pass string
    // literals.
    const char* name_;
    bool had_;
    QByteArray old_;
};

// Creates the parent folders too, so a test can name a nested file directly. A failed ASSERT
// leaves only this helper, not the test that called it.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// The text "<missing>" keeps a file that cannot be opened distinct from an empty one, which reads
// as no bytes.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Hidden entries are included so that a leftover temporary file with a leading dot would break the
// comparison. Sorting by name lets callers compare the whole list.
QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

TEST(ProgramFolder, ComesFromBrivanteHomeAndIsCreatedWhenMissing) {
    TempFolder tmp;
    EnvGuard home("BRIVANTE_HOME");
    const QString folder = tmp.file(QStringLiteral("uno/dos"));
    home.set(folder);
    EXPECT_EQ(files::programFolder(), folder);
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST(ProgramFolder, FallsBackToXdgDataHomeThenToTheHomeFolder) {
    TempFolder tmp;
    // All three variables are guarded because each can decide the folder. BRIVANTE_HOME has to be
    // unset first, or a value from the surrounding environment would stop the fallback from being
    // reached.
    EnvGuard brivante("BRIVANTE_HOME"), xdg("XDG_DATA_HOME"), home("HOME");
    brivante.unset();
    home.set(tmp.file(QStringLiteral("casa")));

    xdg.set(tmp.file(QStringLiteral("datos")));
    EXPECT_EQ(files::programFolder(), tmp.file(QStringLiteral("datos/Brivante")));
    EXPECT_TRUE(QFileInfo(tmp.file(QStringLiteral("datos/Brivante"))).isDir());

    const QString standard = tmp.file(QStringLiteral("casa/.local/share/Brivante"));
    xdg.set(QStringLiteral("relativa/no/vale"));  // XDG says: ignore relative paths
    EXPECT_EQ(files::programFolder(), standard);
    xdg.unset();
    EXPECT_EQ(files::programFolder(), standard);
    EXPECT_TRUE(QFileInfo(standard).isDir());
    // The ignored relative path must not leave a folder behind in the current directory either.
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(QStringLiteral("relativa"))));
}

// Gives each test a fresh temporary folder that acts as the program folder, so relative names
// given to the layer land in it. at() builds the real path with the spelling as given, which is
// what results are compared with.
class FilesTest : public ::testing::Test {
protected:
    TempFolder home{true};
    QString at(const QString& name) const { return home.file(name); }
};

TEST_F(FilesTest, ResolvesEveryComponentWithoutRegardToCase) {
    writeFile(at("VORTANA.MDB"), "v");
    writeFile(at("LibrosBorrados/Viejo.mdb"), "x");
    writeFile(at("Información.txt"), "i");

    EXPECT_EQ(files::resolve("Vortana.Mdb"), at("VORTANA.MDB"));
    EXPECT_EQ(files::resolve("librosborrados/VIEJO.MDB"), at("LibrosBorrados/Viejo.mdb"));
    // Case is ignored beyond ASCII as well: Ó has to match ó.
    EXPECT_EQ(files::resolve("INFORMACIÓN.TXT"), at("Información.txt"));
    // Missing names keep their spelling after the components that exist.
    EXPECT_EQ(files::resolve("LIBROSBORRADOS/Nuevo.mdb"), at("LibrosBorrados/Nuevo.mdb"));
    // Once a component is missing, nothing below it can be matched. The second component therefore
    // keeps its lower case, although LibrosBorrados exists one level up.
    EXPECT_EQ(files::resolve("Falta/librosborrados/x.mdb"), at("Falta/librosborrados/x.mdb"));
    EXPECT_EQ(files::resolve(""), home.path());
    // Dot components are worked out along with the case matching: this goes into LibrosBorrados,
    // back out, and then finds VORTANA.MDB.
    EXPECT_EQ(files::resolve("./librosborrados/../vortana.mdb"), at("VORTANA.MDB"));

    // An absolute name stands for itself; a folder of any case is matched too.
    EXPECT_EQ(files::resolveIn(at("LIBROSBORRADOS"), "viejo.MDB"), at("LibrosBorrados/Viejo.mdb"));
    // A relative folder is itself looked up in the program folder, while an absolute name, as in
    // the next check, makes the folder argument irrelevant.
    EXPECT_EQ(files::resolveIn("LibrosBORRADOS", "viejo.MDB"), at("LibrosBorrados/Viejo.mdb"));
    EXPECT_EQ(files::resolveIn("/no/importa", at("vortana.mdb")), at("VORTANA.MDB"));
}

TEST_F(FilesTest, AnExactMatchWinsOverOneInOtherCase) {
    writeFile(at("libro.mdb"), "minusculas");
    writeFile(at("LIBRO.MDB"), "mayusculas");
    EXPECT_EQ(files::resolve("libro.mdb"), at("libro.mdb"));
    EXPECT_EQ(files::resolve("LIBRO.MDB"), at("LIBRO.MDB"));
    // With no exact match and two candidates, either one is accepted; callers cannot count on
    // which.
    const QString other = files::resolve("Libro.Mdb");
    EXPECT_TRUE(other == at("libro.mdb") || other == at("LIBRO.MDB")) << other.toStdString();
}

TEST_F(FilesTest, ExistsAndSizeFindTheFileInAnyCase) {
    writeFile(at("Garzil.exe"), QByteArray(1234, 'g'));
    QDir().mkpath(at("Carpeta"));
    EXPECT_TRUE(files::exists("GARZIL.EXE"));
    EXPECT_TRUE(files::exists(at("garzil.exe")));
    EXPECT_TRUE(files::exists("carpeta"));
    EXPECT_FALSE(files::exists("Pelmex.exe"));
    EXPECT_EQ(files::size("garzil.EXE"), 1234);
    // -1 stands for "no such file" and also for a folder, so that 0 can mean a file that exists
    // and is empty.
    EXPECT_EQ(files::size("Pelmex.exe"), -1);
    EXPECT_EQ(files::size("Carpeta"), -1);
    writeFile(at("Vacio.txt"), "");
    EXPECT_EQ(files::size("vacio.txt"), 0);
}

TEST_F(FilesTest, CopyReplacesATargetOnlyWhenAskedAndNeverMakesASecondSpelling) {
    writeFile(at("Origen.bin"), "nuevo");
    writeFile(at("COPIA.BIN"), "viejo");
    // The execute bit is set by hand because a newly written file does not have it; it is what
    // shows later that the copy took the permissions.
    QFile::setPermissions(at("Origen.bin"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The target differs from COPIA.BIN only in case, yet it counts as existing, so the copy is
    // refused and the old bytes stay.
    EXPECT_FALSE(files::copyFile("origen.bin", "Copia.bin"));
    EXPECT_EQ(readFile(at("COPIA.BIN")), "viejo");

    EXPECT_TRUE(files::copyFile("origen.bin", "Copia.bin", true));
    EXPECT_EQ(readFile(at("COPIA.BIN")), "nuevo");
    EXPECT_EQ(entriesOf(home.path()), QStringList({"COPIA.BIN", "Origen.bin"}));
    EXPECT_TRUE(QFileInfo(at("COPIA.BIN")).isExecutable()) << "permissions travel with the copy";

    EXPECT_FALSE(files::copyFile("ORIGEN.BIN", "versionesanteriores/Otra.bin"))
        << "a missing target folder is not created";
    QDir().mkpath(at("VersionesAnteriores"));
    EXPECT_TRUE(files::copyFile("ORIGEN.BIN", "versionesanteriores/Otra.bin"));
    EXPECT_EQ(readFile(at("VersionesAnteriores/Otra.bin")), "nuevo");

    EXPECT_FALSE(files::copyFile("NoEsta.bin", "Algo.bin", true));
    EXPECT_FALSE(QFileInfo::exists(at("Algo.bin")));
    EXPECT_FALSE(files::copyFile("Origen.bin", "VersionesAnteriores", true)) << "a folder is never replaced";
    EXPECT_FALSE(files::copyFile("VersionesAnteriores", "Carpeta2"));
}

// Shipped files installed together: only what is missing, whole, with the
// source's permissions, under its own name and nothing else beside it.
TEST_F(FilesTest, InstallingCopiesOnlyWhatIsMissingAndLeavesNothingElse) {
    // Large enough that a copy cut short would show when the bytes are compared.
    writeFile(at("Plantillas/Uno.mdb"), QByteArray(200000, 'u'));
    writeFile(at("Plantillas/Dos.txt"), "dos");
    writeFile(at("Plantillas/Tres.mdb"), "tres");
    writeFile(at("Plantillas/Vacio.txt"), "");
    QFile::setPermissions(at("Plantillas/Dos.txt"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The user's own file has the name of a shipped one in other case. It must count as present
    // and keep its contents.
    writeFile(at("TRES.MDB"), "del usuario");
    QDir().mkpath(at("Sub"));
    // "there" is the answer expected for each copy: true if the target exists afterwards, whether
    // it was copied now or was already present. A missing source or a missing target folder gives
    // false, and the other copies still go ahead.
    const struct {
        const char* from;
        const char* to;
        bool there;
        const char* file;  // what the folder holds afterwards
        QByteArray bytes;
    } cases[] = {
        {"plantillas/uno.mdb", "Uno.mdb", true, "Uno.mdb", QByteArray(200000, 'u')},
        {"Plantillas/Dos.txt", "sub/Dos.txt", true, "Sub/Dos.txt", "dos"},
        {"Plantillas/Tres.mdb", "Tres.mdb", true, "TRES.MDB", "del usuario"},
        {"Plantillas/Vacio.txt", "Vacio.txt", true, "Vacio.txt", ""},
        {"Plantillas/NoEsta.mdb", "NoEsta.mdb", false, nullptr, {}},
        {"Plantillas/Dos.txt", "Falta/Dos.txt", false, nullptr, {}},
    };
    QVector<files::FileCopy> copies;
    for (const auto& c : cases) copies.append({QString::fromLatin1(c.from), QString::fromLatin1(c.to)});
    const QVector<bool> there = files::installMissing(copies);
    // Answers come back one per copy and in the same order. This has to be an ASSERT, since the
    // loop below indexes the result by case.
    ASSERT_EQ(there.size(), qsizetype(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(there[i], cases[i].there) << cases[i].to;
        if (cases[i].file) EXPECT_EQ(readFile(at(cases[i].file)), cases[i].bytes) << cases[i].to;
    }
    // The full listing proves the negatives: no Falta folder, no second spelling of TRES.MDB and
    // no temporary file.
    EXPECT_EQ(entriesOf(home.path()), QStringList({"Plantillas", "Sub", "TRES.MDB", "Uno.mdb", "Vacio.txt"}));
    EXPECT_EQ(entriesOf(at("Sub")), QStringList({"Dos.txt"}));
    EXPECT_TRUE(QFileInfo(at("Sub/Dos.txt")).isExecutable()) << "permissions travel with the copy";
    // A second install finds everything there and writes nothing.
    const QDateTime before = QFileInfo(at("Uno.mdb")).lastModified();
    EXPECT_EQ(files::installMissing(copies), there);
    // An unchanged modification time shows that the file was left alone, which equal contents
    // alone would not.
    EXPECT_EQ(QFileInfo(at("Uno.mdb")).lastModified(), before);
    EXPECT_EQ(entriesOf(home.path()), QStringList({"Plantillas", "Sub", "TRES.MDB", "Uno.mdb", "Vacio.txt"}));
}

TEST_F(FilesTest, RenameMovesFilesAndFoldersAndChangesLetterCase) {
    writeFile(at("garzil"), "cliente");
    // Ignoring case, the target is the source itself. That must not count as an existing file in
    // the way, so no permission to replace is needed.
    EXPECT_TRUE(files::renameFile("garzil", "Garzil"));
    EXPECT_EQ(entriesOf(home.path()), QStringList({"Garzil"}));
    EXPECT_TRUE(files::renameFile("Garzil", "Garzil")) << "renaming a file to its own name changes nothing";
    EXPECT_EQ(readFile(at("Garzil")), "cliente");

    writeFile(at("GarzilDescarga"), "nuevo");
    // Here GARZIL stands for another file, the existing Garzil, so the rename is refused and both
    // files keep their contents.
    EXPECT_FALSE(files::renameFile("garzildescarga", "GARZIL"));
    EXPECT_EQ(readFile(at("Garzil")), "cliente");
    EXPECT_EQ(readFile(at("GarzilDescarga")), "nuevo");

    EXPECT_TRUE(files::renameFile("garzildescarga", "GARZIL", true));
    // The name asked for was GARZIL, but the file takes over the spelling already on disk, and
    // only one entry remains.
    EXPECT_EQ(entriesOf(home.path()), QStringList({"Garzil"})) << "the existing spelling is replaced";
    EXPECT_EQ(readFile(at("Garzil")), "nuevo");

    QDir().mkpath(at("Destino"));
    // The folder part is matched to Destino, while the new last name, Movido, is used as written.
    EXPECT_TRUE(files::renameFile("GARZIL", "destino/Movido"));
    EXPECT_EQ(readFile(at("Destino/Movido")), "nuevo");
    EXPECT_TRUE(files::renameFile("DESTINO", "Otra"));
    EXPECT_EQ(readFile(at("Otra/Movido")), "nuevo");

    EXPECT_FALSE(files::renameFile("NoEsta", "Algo"));
    writeFile(at("Fichero"), "f");
    EXPECT_FALSE(files::renameFile("Fichero", "otra", true)) << "a folder is never replaced";
    EXPECT_FALSE(files::renameFile("Otra", "fichero", true)) << "nor replaces a file";
    EXPECT_EQ(readFile(at("Fichero")), "f");
}

TEST_F(FilesTest, RemoveTakesFilesOnlyAndMakeFolderReusesAnExistingSpelling) {
    writeFile(at("BvConfConcurso.exe"), "c");
    EXPECT_TRUE(files::removeFile("BVCONFCONCURSO.EXE"));
    EXPECT_FALSE(QFileInfo::exists(at("BvConfConcurso.exe")));
    EXPECT_FALSE(files::removeFile("BvConfConcurso.exe"));

    QDir().mkpath(at("LibrosBorrados"));
    EXPECT_FALSE(files::removeFile("librosborrados"));
    // Making a folder that exists in another spelling succeeds and creates nothing.
    EXPECT_TRUE(files::makeFolder("LIBROSBORRADOS"));
    EXPECT_EQ(entriesOf(home.path()), QStringList({"LibrosBorrados"}));
    // Missing parents are created on the way, below the existing LibrosBorrados. A file of the
    // same name, as at the end of this test, makes the call fail instead.
    EXPECT_TRUE(files::makeFolder("librosborrados/Nueva/Otra"));
    EXPECT_TRUE(QFileInfo(at("LibrosBorrados/Nueva/Otra")).isDir());
    writeFile(at("UnFichero"), "x");
    EXPECT_FALSE(files::makeFolder("unfichero"));
}

TEST_F(FilesTest, ListsFilesByWindowsPatternWithoutRegardToCase) {
    for (const char* name : {"a.rpt", "B.RPT", "informe.rptx", "LibroDeEA1ABC.Mdb", "librodeEB2.MDB",
                             "LibroRidedir.mdb", "x1.txt", "x12.txt", "sinpunto", ".oculto.rpt", "[ab].rpt"})
        writeFile(at(name), "");
    // A folder whose name fits *.rpt; it must stay out of every result, since only files are
    // listed.
    QDir().mkpath(at("carpeta.rpt"));

    // The expected order ignores case: a.rpt comes before B.RPT, and [ab].rpt before both because
    // the bracket sorts ahead of lower-case letters.
    const QStringList all = {
        ".oculto.rpt",    "[ab].rpt",         "a.rpt",    "B.RPT",  "informe.rptx", "LibroDeEA1ABC.Mdb",
        "librodeEB2.MDB", "LibroRidedir.mdb", "sinpunto", "x1.txt", "x12.txt"};
    // A ? takes exactly one character, so x?.txt leaves out x12.txt and *.RPT? leaves out a.rpt.
    // Brackets are plain characters, not a set, and *.* also matches sinpunto, which has no dot.
    // Patterns can be joined with semicolons: x1.txt fits two of them in the last case but is
    // listed once, and the empty pattern after the final semicolon adds nothing.
    const struct {
        const char* pattern;
        QStringList names;
    } cases[] = {
        {"*.rpt", {".oculto.rpt", "[ab].rpt", "a.rpt", "B.RPT"}},
        {"*.RPT?", {"informe.rptx"}},
        {"LibroDe*.Mdb", {"LibroDeEA1ABC.Mdb", "librodeEB2.MDB"}},
        {"libro*", {"LibroDeEA1ABC.Mdb", "librodeEB2.MDB", "LibroRidedir.mdb"}},
        {"x?.txt", {"x1.txt"}},
        {"X*.TXT", {"x1.txt", "x12.txt"}},
        {"*1*", {"LibroDeEA1ABC.Mdb", "x1.txt", "x12.txt"}},
        {"[ab].rpt", {"[ab].rpt"}},
        {"*.*", all},
        {"*", all},
        {"sinpunto", {"sinpunto"}},
        {"?", {}},
        {"nada*", {}},
        {"a.rpt;librode*.mdb", {"a.rpt", "LibroDeEA1ABC.Mdb", "librodeEB2.MDB"}},
        {"x1.txt;*1*;", {"LibroDeEA1ABC.Mdb", "x1.txt", "x12.txt"}},
    };
    for (const auto& c : cases) EXPECT_EQ(files::list(home.path(), c.pattern), c.names) << c.pattern;

    EXPECT_EQ(files::list("", "*.RPT"), cases[0].names) << "relative to the program folder";
    EXPECT_TRUE(files::list("NoHay", "*").isEmpty());
}
