/*
 * Covers finding and starting programs, passing them a window state, reading the version embedded
 * in a file and verifying detached signatures. The start tests run the real FilesProbe program,
 * which writes a JSON report into the program folder, and waitForProbe() polls for it because
 * starting a program does not wait for it to end. Two folders are in play: startProgram() looks in
 * the programs' folder, set through ProgramsFolderGuard, while startExecutable() and relative file
 * names use the program folder, here a temporary one. The signature tests make their own key pairs
 * with libsodium.
 */
#include <gtest/gtest.h>
#include <sodium.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include "platform/files/ProgramFolder.h"
#include "platform/files/Programs.h"
#include "support/TempFolder.h"

namespace files = bv::files;
using bv::files::WindowState;
using bv::test::TempFolder;

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// Points the programs' folder somewhere for one test.
class ProgramsFolderGuard {
public:
    // The setting is shared by the whole process. The destructor clears it to the default rather
    // than to the previous folder, so when guards are nested, the end of the inner one ends the
    // effect of both.
    explicit ProgramsFolderGuard(const QString& folder) { files::setProgramsFolder(folder); }
    ~ProgramsFolderGuard() { files::setProgramsFolder({}); }
};

// What the probe program wrote, once it has written it (bounded wait).
QJsonObject waitForProbe(const QString& path) {
    // Tries again every 10 ms for at most 30 seconds and then returns an empty object, which
    // callers must check before reading fields. The probe saves its report whole or not at all, so
    // a file that opens can be parsed at once.
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) {
            const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
            if (doc.isObject()) return doc.object();
        }
        QThread::msleep(10);
    }
    return {};
}

// Joined at run time so that no single literal here holds the whole marker. This test program is
// itself searched for a version further down, and none may be found.
QByteArray marker() {
    return QByteArray("\001BVFILE") + QByteArray("VERSION:");
}

}  // namespace

TEST(Programs, MapsAWindowsProgramFileNameToTheExecutableBesideIt) {
    const ProgramsFolderGuard bin(bv::test::binDir());
    const QString probe = QFileInfo(bv::test::binDir() + "/FilesProbe").absoluteFilePath();
    EXPECT_EQ(files::programExecutable("FilesProbe.exe"), probe);
    EXPECT_EQ(files::programExecutable("fILESpROBE.EXE"), probe);
    EXPECT_EQ(files::programExecutable("FilesProbe"), probe);
    // Names with a folder part are refused even when they lead to a real program, as
    // ../bin/FilesProbe.exe may; only a bare name is looked up.
    for (const char* name :
         {"NoExiste.exe", "", ".exe", "../bin/FilesProbe.exe", "bin\\FilesProbe.exe", "..", "/bin/sh"})
        EXPECT_EQ(files::programExecutable(name), QString()) << name;

    TempFolder other;
    const ProgramsFolderGuard there(other.path());
    // The same file is asked for twice, and only its execute permission changes in between, so
    // that bit alone decides the answer.
    writeFile(other.file("Garzil"), "#!/bin/sh\n");
    EXPECT_EQ(files::programExecutable("Garzil.exe"), QString()) << "not executable";
    QFile::setPermissions(other.file("Garzil"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(files::programExecutable("garzil.exe"), other.file("Garzil"));
}

TEST(Programs, DefaultProgramsFolderIsTheRunningProgramsOwn) {
    EXPECT_EQ(files::programsFolder(), QCoreApplication::applicationDirPath());
}

TEST(Programs, StartedProgramReceivesTheArgumentStringWholeAndTheWindowState) {
    TempFolder home(true);
    const ProgramsFolderGuard bin(bv::test::binDir());
    const QString report = home.file("FilesProbe.json");
    // The argument string must arrive as one argument, with quotes, $HOME, backquotes and outer
    // blanks untouched, which shows that neither a shell nor a splitter handles it. An empty
    // string gives no argument at all, not an empty one.
    const struct {
        QString arguments;
        WindowState state;
        QStringList received;
    } cases[] = {
        {R"(uno "dos tres" 'cuatro'  $HOME; ls * | rm -rf x `id`)",
         WindowState::Maximized,
         {R"(uno "dos tres" 'cuatro'  $HOME; ls * | rm -rf x `id`)"}},
        {"  EA1ABC Año ñ  ", WindowState::Minimized, {"  EA1ABC Año ñ  "}},
        {"", WindowState::Hidden, {}},
        {"-x", WindowState::Normal, {"-x"}},
    };
    for (const auto& c : cases) {
        // The report of the previous case must go first, or waitForProbe() would return it before
        // the new process has written its own.
        QFile::remove(report);
        ASSERT_TRUE(files::startProgram("filesprobe.EXE", c.arguments, c.state));
        const QJsonObject got = waitForProbe(report);
        ASSERT_FALSE(got.isEmpty()) << "the probe never reported for " << c.arguments.toStdString();
        QStringList received;
        for (const auto& v : got.value("arguments").toArray()) received << v.toString();
        EXPECT_EQ(received, c.received) << c.arguments.toStdString();
        EXPECT_EQ(got.value("state").toInt(), int(c.state))
            << got.value("stateVariable").toString().toStdString();
        EXPECT_EQ(got.value("version").toString(), QStringLiteral(BV_EXPECTED_VERSION));
    }
}

TEST(Programs, AMissingOrNonExecutableProgramIsNotStarted) {
    TempFolder home(true);
    const ProgramsFolderGuard bin(bv::test::binDir());
    EXPECT_FALSE(files::startProgram("NoExiste.exe", "x"));
    // The name is refused because of its folder part, as in programExecutable().
    EXPECT_FALSE(files::startProgram("../bin/FilesProbe.exe"));
    writeFile(home.file("BvConfConcurso.exe"), "#!/bin/sh\ntouch hecho\n");
    EXPECT_FALSE(files::startExecutable("bvconfconcurso.exe")) << "not executable";
    EXPECT_FALSE(files::startExecutable("NoEsta.exe"));
}

TEST(Programs, StartsAnExecutableOfTheProgramFolderByItsPath) {
    TempFolder home(true);
    // QFile::copy takes the permissions along, so the copy can be run; the next line makes sure of
    // it before the start is tested.
    QFile::copy(bv::test::binDir() + "/FilesProbe", home.file("BvConfConcurso.exe"));
    ASSERT_TRUE(QFileInfo(home.file("BvConfConcurso.exe")).isExecutable());
    ASSERT_TRUE(files::startExecutable("BVCONFCONCURSO.EXE"));
    const QJsonObject got = waitForProbe(home.file("FilesProbe.json"));
    ASSERT_FALSE(got.isEmpty());
    EXPECT_TRUE(got.value("arguments").toArray().isEmpty());
    // No state was passed, so the started program must see Normal.
    EXPECT_EQ(got.value("state").toInt(), int(WindowState::Normal));
}

// Case is ignored in the value, and an unknown, empty or unset one means Normal. The checks in
// between are EXPECTs, which do not leave the test, so the old value is put back at the end even
// if one fails.
TEST(Programs, ReadsTheWindowStateItWasStartedWith) {
    const bool had = qEnvironmentVariableIsSet("BV_WINDOW_STATE");
    const QByteArray old = qgetenv("BV_WINDOW_STATE");
    const struct {
        const char* value;
        WindowState state;
    } cases[] = {{"Maximized", WindowState::Maximized}, {"minimized", WindowState::Minimized},
                 {"HIDDEN", WindowState::Hidden},       {"Normal", WindowState::Normal},
                 {"cualquiera", WindowState::Normal},   {"", WindowState::Normal}};
    for (const auto& c : cases) {
        qputenv("BV_WINDOW_STATE", c.value);
        EXPECT_EQ(files::startedWindowState(), c.state) << c.value;
    }
    qunsetenv("BV_WINDOW_STATE");
    EXPECT_EQ(files::startedWindowState(), WindowState::Normal);
    if (had) qputenv("BV_WINDOW_STATE", old);
}

TEST(FileVersion, IsReadFromABuiltProgram) {
    EXPECT_EQ(files::fileVersion(bv::test::binDir() + "/FilesProbe"), QStringLiteral(BV_EXPECTED_VERSION));
    // This test program links the files layer but was built without a version:
    // the layer itself must not carry a marker.
    EXPECT_EQ(files::fileVersion(QCoreApplication::applicationFilePath()), QString());
    EXPECT_EQ(files::ownFileVersion(), QString());
}

TEST(FileVersion, TakesTheFirstMarkerFollowedByFourNumbers) {
    TempFolder home(true);
    const QByteArray m = marker();
    // A marker counts only if exactly four numbers follow: with three, letters or five, the search
    // moves on to the next marker. The end of the file can close the version just as \001 does.
    // The marker has 15 bytes, so filling up to 5 bytes before the first megabyte splits the
    // marker itself, 5 bytes before and 10 after. Filling up to 15 + 3 bytes before it splits the
    // version instead: "4.0" falls before the boundary and ".0.3" after it.
    const struct {
        QByteArray contents;
        const char* version;
    } cases[] = {
        {"ELF..." + m + "1.2.3.4\001...", "1.2.3.4"},
        {m + "10.200.3000.40\001", "10.200.3000.40"},
        {m + "1.2.3\001 " + m + "abc " + m + "5.6.7.8\001", "5.6.7.8"},
        {m + "1.2.3.4.5\001", ""},
        {m + "1.2.3.", ""},
        {m + "1.2.3.4", "1.2.3.4"},
        {m.left(m.size() - 1) + "1.2.3.4\001", ""},
        {QByteArray(300000, 'x') + m + "4.0.0.1\001", "4.0.0.1"},
        // Around the end of the first megabyte, where the reading goes on in blocks.
        {QByteArray((1 << 20) - 5, 'x') + m + "4.0.0.2\001", "4.0.0.2"},
        {QByteArray((1 << 20) - m.size() - 3, 'x') + m + "4.0.0.3\001", "4.0.0.3"},
        {QByteArray((1 << 20) - m.size(), 'x') + m + "4.0.0.4\001", "4.0.0.4"},
        {QByteArray((1 << 20) - m.size() - 3, 'x') + m + "4.0.0.33333\001", "4.0.0.33333"},
        {QByteArray((1 << 20) - m.size() - 3, 'x') + m + "4.0.0.3.9\001" + m + "5.0.0.0", "5.0.0.0"},
        {"no hay marca", ""},
        {"", ""},
    };
    int i = 0;
    for (const auto& c : cases) {
        const QString name = QStringLiteral("Programa%1").arg(i++);
        writeFile(home.file(name), c.contents);
        // The upper-case name also makes the lookup ignore case: the file Programa0 is asked for
        // as PROGRAMA0.
        EXPECT_EQ(files::fileVersion(name.toUpper()), QString::fromLatin1(c.version)) << name.toStdString();
    }
    EXPECT_EQ(files::fileVersion("NoEsta"), QString());
}

// Runs SetUp() before each test, so every test signs with a new key pair. The public key is kept
// as raw bytes and also as the hex text that verifySignature() expects, 64 digits for 32 bytes.
class SignatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // sodium_init() returns 1 when the library is already initialised, as it is from the
        // second test on; only a negative result is a failure.
        ASSERT_GE(sodium_init(), 0);
        crypto_sign_keypair(publicKey, secretKey);
        key = QString::fromLatin1(
            QByteArray(reinterpret_cast<const char*>(publicKey), sizeof publicKey).toHex());
    }
    // Makes a detached signature: the 64 signature bytes alone, without the message. The length
    // pointer may be null because that size is fixed.
    QByteArray sign(const QByteArray& message) const {
        QByteArray sig(crypto_sign_BYTES, Qt::Uninitialized);
        crypto_sign_detached(reinterpret_cast<uchar*>(sig.data()), nullptr,
                             reinterpret_cast<const uchar*>(message.constData()), message.size(), secretKey);
        return sig;
    }

    TempFolder home{true};
    uchar publicKey[crypto_sign_PUBLICKEYBYTES];
    uchar secretKey[crypto_sign_SECRETKEYBYTES];
    QString key;
};

TEST_F(SignatureTest, AcceptsOnlyTheExactBytesSignedWithTheKey) {
    // The literal is split after \x7f because E is a hex digit and would otherwise become part of
    // the escape.
    const QByteArray program = QByteArray(
                                   "\x7f"
                                   "ELF") +
                               QByteArray(100000, '\x90') + "fin";
    writeFile(home.file("BvConfConcurso.exe"), program);
    writeFile(home.file("BvConfConcurso.exe.sig"), sign(program));
    EXPECT_TRUE(files::verifySignature("BvConfConcurso.exe", "BvConfConcurso.exe.sig", key));
    EXPECT_TRUE(
        files::verifySignature(home.file("bvconfconcurso.EXE"), "BVCONFCONCURSO.EXE.SIG", key.toUpper()));

    QByteArray altered = program;
    // One changed byte in the middle, with the length kept, must be enough to refuse the file.
    altered[50000] = '\x91';
    writeFile(home.file("Alterado.exe"), altered);
    EXPECT_FALSE(files::verifySignature("Alterado.exe", "BvConfConcurso.exe.sig", key));
    // The original bytes are all there, followed by one NUL, so a check that stopped at the old
    // length would accept it.
    writeFile(home.file("Largo.exe"), program + '\0');
    EXPECT_FALSE(files::verifySignature("Largo.exe", "BvConfConcurso.exe.sig", key));

    // This key is well formed and only belongs to another pair, so the refusal comes from the
    // signature check and not from parsing the key.
    uchar otherPublic[crypto_sign_PUBLICKEYBYTES], otherSecret[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(otherPublic, otherSecret);
    const QString otherKey = QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(otherPublic), sizeof otherPublic).toHex());
    EXPECT_FALSE(files::verifySignature("BvConfConcurso.exe", "BvConfConcurso.exe.sig", otherKey));

    writeFile(home.file("Vacio"), "");
    // An empty message can be signed like any other, so an empty file with a matching signature is
    // accepted and not taken for a missing one.
    writeFile(home.file("Vacio.sig"), sign(""));
    EXPECT_TRUE(files::verifySignature("Vacio", "Vacio.sig", key));
}

TEST_F(SignatureTest, RefusesMissingFilesBadSignaturesAndMalformedKeys) {
    const QByteArray program = "programa";
    const QByteArray sig = sign(program);
    writeFile(home.file("P.exe"), program);
    writeFile(home.file("P.exe.sig"), sig);
    // A signature file must hold exactly 64 bytes: 63 are too few, and a trailing line break makes
    // 65, which is refused rather than trimmed.
    writeFile(home.file("Corta.sig"), sig.left(63));
    writeFile(home.file("Larga.sig"), sig + '\n');
    writeFile(home.file("Vacia.sig"), "");
    // Shows that the untouched trio verifies, so each refusal below comes from the one thing
    // changed in it.
    ASSERT_TRUE(files::verifySignature("P.exe", "P.exe.sig", key));

    EXPECT_FALSE(files::verifySignature("NoEsta.exe", "P.exe.sig", key));
    EXPECT_FALSE(files::verifySignature("P.exe", "NoEsta.sig", key));
    EXPECT_FALSE(files::verifySignature("P.exe", "Corta.sig", key));
    EXPECT_FALSE(files::verifySignature("P.exe", "Larga.sig", key));
    EXPECT_FALSE(files::verifySignature("P.exe", "Vacia.sig", key));
    EXPECT_FALSE(files::verifySignature(home.path(), "P.exe.sig", key));

    // The malformed keys include one digit too few, one too many, letters that are not hex, and a
    // blank inside a text of the right length. Blanks are forgiven only around the key, as the
    // last check shows.
    for (const QString& bad :
         {key.left(63), key + "0", QString(), "zz" + key.mid(2), key.left(62) + " g", QString(64, '0')})
        EXPECT_FALSE(files::verifySignature("P.exe", "P.exe.sig", bad)) << bad.toStdString();
    EXPECT_TRUE(files::verifySignature("P.exe", "P.exe.sig", "  " + key + "\n")) << "blanks around the key";
}
