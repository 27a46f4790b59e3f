/*
 * Runs the FTP client against a local test server and looks at both ends: the local files,
 * progress and messages of the client, and the folder, command log and connection count of the
 * server. The fixture fills the server's folder, starts the server on it, picks active or passive
 * mode from the test parameter and logs in, so the test bodies begin with an open session. A
 * derived fixture changes the server's options to drive the other way of listing. The last test
 * starts its own server, because there the login itself has to fail.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTimer>

#include "platform/ftp/Ftp.h"
#include "support/FtpServer.h"
#include "support/TempFolder.h"

using bv::ftp::cDirList;
using bv::ftp::cFTP;
using bv::test::FtpServer;
using bv::test::TempFolder;

namespace {

using Progress = QVector<QPair<qint64, qint64>>;

// Byte i is i * 7 + seed, modulo 256: seed 3 gives 3, 10, 17 and so on. The pattern repeats after
// 256 bytes, not after 255, so a transfer block lost or repeated shows up in a comparison.
QByteArray bytes(qsizetype n, char seed = 0) {
    QByteArray b(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i) b[i] = char((i * 7 + seed) & 0xff);
    return b;
}

// Returns void because ASSERT_TRUE needs it. A failed assertion leaves this helper but not the
// test that called it.
void write(const QString& path, const QByteArray& contents) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contents);
}

// The marker for a file that can't be opened keeps it from comparing equal to an empty file.
QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

const QString kPassword = QStringLiteral("Secreto-7x");
// Past what the sockets' buffers hold, so that the client is reading when the
// server drops the data connection.
constexpr qint64 kCorte = (8 << 20) + 100;

// The parameter is the transfer mode, true for passive and false for active. The order of the
// members matters: they are destroyed from last to first, so the client goes before the server,
// and the server before the folder it serves.
class FtpSession : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        QDir(server.path()).mkdir(QStringLiteral("vacia"));
        write(server.file("c300"), bytes(300));
        // Exactly two blocks of 255, for the edge case in the progress events.
        write(server.file("c510"), bytes(510, 3));
        write(server.file("vacio"), {});
        write(server.file("con blanco.txt"), bytes(42));
        write(server.file("conXblanco.txt"), bytes(9));
        write(server.file("texto.txt"), "uno\ndos\n");
        // Called from SetUp and not from a constructor, so the virtual options() reaches the
        // override of a derived fixture.
        ftpd = std::make_unique<FtpServer>(server.path(), options());
        // Skipping here, like a failed ASSERT in SetUp, keeps the test body from running, so the
        // bodies needn't check for a server.
        if (!ftpd->started()) GTEST_SKIP() << ftpd->skipReason().toStdString();
        if (GetParam())
            ftp.SetModePassive();
        else
            ftp.SetModeActive();
        ftp.SetTransferBinary();
        // The list grows over all the transfers of a test. A test that compares the whole list has
        // to clear it before each transfer or make just one.
        QObject::connect(&ftp, &cFTP::FileTransferProgress, [this](qint64 c, qint64 t) {
            progress.append({c, t});
        });
        ASSERT_TRUE(ftp.OpenConnection(ftpd->host(), QStringLiteral("usuario"), kPassword))
            << ftp.GetLastErrorMessage().toStdString();
    }
    virtual FtpServer::Options options() const {
        FtpServer::Options o;
        o.password = kPassword;
        // The entry has the form name:bytes, here cortado.bin:8388708. A test that wants the cut
        // must write a longer file with this name.
        o.cuts = {QStringLiteral("cortado.bin:%1").arg(kCorte)};
        return o;
    }

    TempFolder server;
    TempFolder local;
    std::unique_ptr<FtpServer> ftpd;
    cFTP ftp;
    Progress progress;
};

}  // namespace

TEST_P(FtpSession, DownloadsInBlocksOf255WithTheirProgress) {
    // 300 bytes are a full block of 255 and a rest of 45, so two events. 510 bytes are two full
    // blocks with no rest, and the final event then repeats the total, so the pair 510, 510 comes
    // twice.
    const struct {
        const char* file;
        qint64 size;
        Progress events;
    } cases[] = {
        {"c300", 300, {{255, 300}, {300, 300}}},
        {"c510", 510, {{255, 510}, {510, 510}, {510, 510}}},
    };
    for (const auto& c : cases) {
        progress.clear();
        const QString target = local.file(QString::fromLatin1(c.file));
        // An existing longer file is replaced by exactly the server's bytes.
        write(target, bytes(2000, 9));
        ASSERT_TRUE(ftp.FTPDownloadFile(target, QString::fromLatin1(c.file)))
            << ftp.GetLastErrorMessage().toStdString();
        EXPECT_EQ(read(target), read(server.file(QString::fromLatin1(c.file)))) << c.file;
        EXPECT_EQ(progress, c.events) << c.file;
    }
    EXPECT_TRUE(ftp.GetLastErrorMessage().isEmpty());
    // One control connection for the whole session, in the mode asked for.
    EXPECT_EQ(ftpd->connections(), 1);
    const QStringList log = ftpd->log();
    const bool passive = GetParam();
    // Either command of each kind counts, so the test doesn't depend on which one the client
    // picks. Two downloads mean two data connections, and none may be set up in the other mode.
    EXPECT_EQ(log.filter(QRegularExpression("^(EPSV|PASV)")).size(), passive ? 2 : 0)
        << log.join('\n').toStdString();
    EXPECT_EQ(log.filter(QRegularExpression("^(EPRT|PORT) ")).size(), passive ? 0 : 2)
        << log.join('\n').toStdString();
    // value(0) gives an empty string if no TYPE was sent, so the check fails without reading past
    // the list.
    EXPECT_EQ(ftpd->commands("TYPE").value(0), "TYPE I");
}

TEST_P(FtpSession, SizesOfExactNamesAndWhatIsNotDownloaded) {
    EXPECT_EQ(ftp.GetFTPFileSize(QStringLiteral("c300")), 300);
    // Blanks are part of the name: the file beside it that a wildcard would match does not answer.
    EXPECT_EQ(ftp.GetFTPFileSize(QStringLiteral("con blanco.txt")), 42);
    // A missing file gives -1 and an empty one 0, and neither counts as an error with a message.
    // The value -2, in later tests, stands for a client that is busy or not connected.
    EXPECT_EQ(ftp.GetFTPFileSize(QStringLiteral("no-hay")), -1);
    EXPECT_EQ(ftp.GetFTPFileSize(QStringLiteral("vacio")), 0);
    EXPECT_TRUE(ftp.GetLastErrorMessage().isEmpty());

    const QString target = local.file(QStringLiteral("destino"));
    EXPECT_FALSE(ftp.FTPDownloadFile(target, QStringLiteral("no-hay")));
    EXPECT_FALSE(ftp.FTPDownloadFile(target, QStringLiteral("vacio")));
    // Names made of blanks alone are refused, whether they are the local or the remote one.
    EXPECT_FALSE(ftp.FTPDownloadFile(QStringLiteral("  "), QStringLiteral("c300")));
    EXPECT_FALSE(ftp.FTPDownloadFile(target, QStringLiteral(" ")));
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(progress.isEmpty());
    EXPECT_TRUE(ftp.GetLastErrorMessage().isEmpty()) << "a missing or empty file leaves no message";
    // RETR was never sent, so the missing and the empty file were turned down before any transfer
    // began.
    EXPECT_TRUE(ftpd->commands("RETR").isEmpty());

    ASSERT_TRUE(ftp.FTPDownloadFile(target, QStringLiteral("con blanco.txt")));
    EXPECT_EQ(read(target), bytes(42));
}

TEST_P(FtpSession, ADroppedDataConnectionLeavesThePartialFile) {
    // 12 MiB, well past the cut at 8388708 bytes, so the transfer can't end before the server
    // drops it.
    const QByteArray whole = bytes(12 << 20, 1);
    write(server.file("cortado.bin"), whole);
    const QString target = local.file(QStringLiteral("cortado.bin"));
    EXPECT_FALSE(ftp.FTPDownloadFile(target, QStringLiteral("cortado.bin")));
    const QByteArray partial = read(target);
    EXPECT_GT(partial.size(), 0);
    // How much arrives before the drop is not fixed, so the size is checked as a range and the
    // contents as a prefix of the original.
    EXPECT_LE(partial.size(), kCorte);
    EXPECT_TRUE(whole.startsWith(partial));
    EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith("InternetReadFile error code: "))
        << ftp.GetLastErrorMessage().toStdString();
    // Must stop the test here, since last() may not be called on an empty list.
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last().second, whole.size());
    // The file may hold more than was told. If all 8388708 bytes arrive, they make 32896 whole
    // blocks, so the last event says 8388480 and the other 228 bytes go untold.
    EXPECT_LE(progress.last().first, partial.size());
    EXPECT_EQ(progress.last().first % 255, 0) << "only whole blocks are told";
    // The session goes on.
    ASSERT_TRUE(ftp.FTPDownloadFile(local.file("c300"), QStringLiteral("c300")))
        << ftp.GetLastErrorMessage().toStdString();
    EXPECT_EQ(read(local.file("c300")), bytes(300));
}

TEST_P(FtpSession, UploadsRenamesFoldersAndDeletes) {
    // As long as c300 but with another seed, so taking one file for the other would be noticed.
    write(local.file("subida"), bytes(300, 5));
    ASSERT_TRUE(ftp.FTPUploadFile(local.file("subida"), QStringLiteral("subido.bin")));
    EXPECT_EQ(read(server.file("subido.bin")), bytes(300, 5));
    EXPECT_EQ(progress, (Progress{{255, 300}, {300, 300}}));

    ASSERT_TRUE(ftp.RenameFTPFile(QStringLiteral("subido.bin"), QStringLiteral("nombre nuevo.bin")));
    EXPECT_FALSE(QFile::exists(server.file("subido.bin")));
    EXPECT_EQ(read(server.file("nombre nuevo.bin")), bytes(300, 5));

    ASSERT_TRUE(ftp.CreateFTPDirectory(QStringLiteral("carpeta")));
    EXPECT_TRUE(QFileInfo(server.file("carpeta")).isDir());
    EXPECT_EQ(ftp.GetFTPDirectory(), "/");
    ASSERT_TRUE(ftp.SetFTPDirectory(QStringLiteral("carpeta")));
    EXPECT_EQ(ftp.GetFTPDirectory(), "/carpeta");
    // Names are taken from the current folder now.
    ASSERT_TRUE(ftp.SimpleFTPPutFile(local.file("subida"), QStringLiteral("dentro.bin")));
    EXPECT_EQ(read(server.file("carpeta/dentro.bin")), bytes(300, 5));
    EXPECT_EQ(ftp.GetFTPFileSize(QStringLiteral("dentro.bin")), 300);
    // A leading slash counts from the server's root, so c300 is found although the current folder
    // is /carpeta.
    EXPECT_EQ(ftp.GetFTPFileSize(QStringLiteral("/c300")), 300);
    ASSERT_TRUE(ftp.SimpleFTPGetFile(local.file("otra"), QStringLiteral("/c510")));
    EXPECT_EQ(read(local.file("otra")), bytes(510, 3));
    // Empties the folder, which is removed further down.
    ASSERT_TRUE(ftp.DeleteFTPFile(QStringLiteral("dentro.bin")));
    EXPECT_FALSE(QFile::exists(server.file("carpeta/dentro.bin")));
    EXPECT_FALSE(ftp.SetFTPDirectory(QStringLiteral("no-existe")));
    EXPECT_EQ(ftp.GetFTPDirectory(), "/carpeta") << "a failed change stays where it was";
    // The removal below uses a relative name, so the session has to be back at the root; from
    // inside, the name would mean /carpeta/carpeta.
    ASSERT_TRUE(ftp.SetFTPDirectory(QStringLiteral("..")));
    EXPECT_EQ(ftp.GetFTPDirectory(), "/");
    ASSERT_TRUE(ftp.RemoveFTPDirectory(QStringLiteral("carpeta")));
    EXPECT_FALSE(QFileInfo::exists(server.file("carpeta")));
    EXPECT_EQ(ftpd->connections(), 1);

    // A name that would add a command to the server's is refused here.
    EXPECT_FALSE(ftp.DeleteFTPFile(QStringLiteral("c300\r\nDELE c510")));
    // Both files remain: the name was not cut at the line end and used as c300, and the second
    // command did not run.
    EXPECT_TRUE(QFile::exists(server.file("c300")));
    EXPECT_TRUE(QFile::exists(server.file("c510")));
}

TEST_P(FtpSession, ARefusalLeavesTheServersReplyAsTheWholeMessage) {
    EXPECT_FALSE(ftp.DeleteFTPFile(QStringLiteral("no-hay")));
    // Code and text arrive as the server sent them, with nothing put in front. The two checks
    // below fix only the code, 550.
    EXPECT_EQ(ftp.GetLastErrorMessage(), "550 No such file or directory.");
    EXPECT_FALSE(ftp.RemoveFTPDirectory(QStringLiteral("no-hay")));
    EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith("550 ")) << ftp.GetLastErrorMessage().toStdString();
    EXPECT_FALSE(ftp.RenameFTPFile(QStringLiteral("no-hay"), QStringLiteral("otro")));
    EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith("550 ")) << ftp.GetLastErrorMessage().toStdString();
}

TEST_P(FtpSession, ListingsOfAFolderAFilterAndAnEmptyFolder) {
    const cDirList* list = ftp.GetDirectoryListing(QStringLiteral("*"));
    ASSERT_NE(list, nullptr) << ftp.GetLastErrorMessage().toStdString();
    // The result points to the client's own list and not to a copy, so a later listing changes
    // what it shows.
    EXPECT_EQ(list, &ftp.Directory());
    QStringList names;
    for (const auto& item : *list) names << item.Filename;
    // The order in which the server lists is not part of the check. Folders come in the same list
    // as files.
    names.sort();
    EXPECT_EQ(names, (QStringList{"c300", "c510", "con blanco.txt", "conXblanco.txt", "texto.txt", "vacia",
                                  "vacio"}));
    ASSERT_NE(list->Item(QStringLiteral("c300")), nullptr);
    EXPECT_EQ(list->Item(QStringLiteral("c300"))->FileSize, 300);
    EXPECT_TRUE(list->Item(QStringLiteral("c300"))->Normal);
    EXPECT_TRUE(list->Item(QStringLiteral("vacia"))->Directory);
    const QDateTime written = list->Item(QStringLiteral("c300"))->LastWriteTime;
    // Allows up to 60 seconds because a listing may give whole minutes: a file written at 10:00:59
    // and listed as 10:00 is 59 seconds off.
    EXPECT_LT(std::abs(written.secsTo(QFileInfo(server.file("c300")).lastModified())), 61);

    list = ftp.GetDirectoryListing(QStringLiteral("*.txt"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Count(), 3);

    // An empty folder and a filter that matches nothing both give null, not a list with no
    // entries, and leave no message. Callers must test the pointer before using it.
    EXPECT_EQ(ftp.GetDirectoryListing(QStringLiteral("vacia/*")), nullptr);
    EXPECT_EQ(ftp.GetDirectoryListing(QStringLiteral("*.nada")), nullptr);
    EXPECT_TRUE(ftp.GetLastErrorMessage().isEmpty());
    EXPECT_EQ(ftp.Directory().Count(), 0) << "read while none exists: an empty list";
    EXPECT_EQ(ftpd->connections(), 1);
}

TEST_P(FtpSession, AsciiAndBinaryTransfers) {
    // The server sends text with CR LF; the client writes the lines as this system ends them.
    ftp.SetTransferASCII();
    ASSERT_TRUE(ftp.FTPDownloadFile(local.file("texto.txt"), QStringLiteral("texto.txt")))
        << ftp.GetLastErrorMessage().toStdString();
    EXPECT_EQ(read(local.file("texto.txt")), "uno\ndos\n");
    ASSERT_FALSE(progress.isEmpty());
    // The text is 8 bytes with plain line feeds and would be 10 with CR LF. Both numbers of the
    // last event are 8, the size on disk.
    EXPECT_EQ(progress.last(), (QPair<qint64, qint64>(8, 8)));
    QStringList types = ftpd->commands("TYPE");
    ASSERT_FALSE(types.isEmpty());
    EXPECT_EQ(types.last(), "TYPE A") << "the size is asked in binary, the file fetched in ASCII";
    ftp.SetTransferBinary();
    ASSERT_TRUE(ftp.FTPDownloadFile(local.file("c300"), QStringLiteral("c300")));
    EXPECT_EQ(read(local.file("c300")), bytes(300));
    types = ftpd->commands("TYPE");
    ASSERT_FALSE(types.isEmpty());
    EXPECT_EQ(types.last(), "TYPE I");
}

TEST_P(FtpSession, TheEventLoopRunsWhileATransferWaits) {
    write(server.file("grande.bin"), bytes(4 << 20));
    bool busyInTimer = false;
    // The test starts no event loop of its own, so this shot can fire only if the download runs
    // one while it waits.
    QTimer::singleShot(0, [&] { busyInTimer = ftp.IsBusy(); });
    // Starts as true so that the test also fails if no event with 255 bytes ever comes. The nested
    // call has to return -2 to turn it false.
    bool second = true;
    QObject::connect(&ftp, &cFTP::FileTransferProgress, [&](qint64 c, qint64) {
        // Another operation asked for meanwhile fails at once.
        if (c == 255) second = ftp.GetFTPFileSize(QStringLiteral("c300")) != -2;
    });
    ASSERT_TRUE(ftp.FTPDownloadFile(local.file("grande.bin"), QStringLiteral("grande.bin")));
    EXPECT_TRUE(busyInTimer);
    EXPECT_FALSE(second);
    EXPECT_EQ(QFileInfo(local.file("grande.bin")).size(), 4 << 20);
    // 4194304 bytes are 16448 blocks of 255 and a rest of 64, so 16449 events.
    EXPECT_EQ(progress.size(), (4 << 20) / 255 + 1);
}

// Runs each test of the fixture twice, with the mode as the ending of its name.
INSTANTIATE_TEST_SUITE_P(Modos, FtpSession, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Pasivo" : "Activo"; });

namespace {

// The same session with noMlsd set on the server, so that a listing has to be got with LIST.
class FtpSinMlsd : public FtpSession {
protected:
    FtpServer::Options options() const override {
        // Starts from the base options because SetUp logs in with the password they carry.
        FtpServer::Options o = FtpSession::options();
        o.noMlsd = true;
        return o;
    }
};

}  // namespace

TEST_P(FtpSinMlsd, ListingFallsBackToList) {
    const cDirList* list = ftp.GetDirectoryListing(QStringLiteral("c*"));
    ASSERT_NE(list, nullptr) << ftp.GetLastErrorMessage().toStdString();
    QStringList names;
    for (const auto& item : *list) names << item.Filename;
    names.sort();
    EXPECT_EQ(names, (QStringList{"c300", "c510", "con blanco.txt", "conXblanco.txt"}));
    EXPECT_EQ(list->Item(QStringLiteral("con blanco.txt"))->FileSize, 42);
    // One LIST in the log shows that the names came by the second way.
    EXPECT_TRUE(ftpd->commands("LIST").size() == 1);
}

INSTANTIATE_TEST_SUITE_P(Modos, FtpSinMlsd, ::testing::Values(true),
                         [](const auto& info) { return info.param ? "Pasivo" : "Activo"; });

TEST(FtpConexion, AWrongPasswordAndNoServer) {
    TempFolder root;
    FtpServer::Options o;
    o.password = kPassword;
    FtpServer ftpd(root.path(), o);
    if (!ftpd.started()) GTEST_SKIP() << ftpd.skipReason().toStdString();
    cFTP ftp;
    const QString wrong = QStringLiteral("Incorrecta-123");
    EXPECT_FALSE(ftp.OpenConnection(ftpd.host(), QStringLiteral("usuario"), wrong));
    EXPECT_FALSE(ftp.IsConnected());
    EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith("530 ")) << ftp.GetLastErrorMessage().toStdString();
    // The password must appear neither in the message shown to the user nor in the server's log.
    EXPECT_FALSE(ftp.GetLastErrorMessage().contains(wrong));
    EXPECT_FALSE(ftpd.log().join('\n').contains(wrong));
    // Without a session the answer is -2, not the -1 of a missing file.
    EXPECT_EQ(ftp.GetFTPFileSize(QStringLiteral("x")), -2);

    // A port where nothing listens.
    QTcpServer probe;
    // With no port given, the system picks a free one. After close() nothing listens there, and
    // the number is kept for the attempt below.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 closed = probe.serverPort();
    probe.close();
    EXPECT_FALSE(
        ftp.OpenConnection(QStringLiteral("127.0.0.1:%1").arg(closed), QStringLiteral("usuario"), kPassword));
    EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith("InternetConnect error code: 7 Message: "))
        << ftp.GetLastErrorMessage().toStdString();
    EXPECT_FALSE(ftp.GetLastErrorMessage().contains(kPassword));
    // A host setting that would reach into the URL.
    for (const char* host : {"", "usuario:clave@127.0.0.1", "127.0.0.1/otra", "127.0.0.1:99999", "a b"}) {
        // In turn: nothing, a login before the host, a path after it, a port above 65535 and a
        // blank inside. Each has to fail as a connection error.
        EXPECT_FALSE(ftp.OpenConnection(QString::fromLatin1(host), QStringLiteral("usuario"), kPassword))
            << host;
        EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith("InternetConnect")) << host;
    }
    // Still the one connection of the wrong password: none of the later attempts reached this
    // server.
    EXPECT_EQ(ftpd.connections(), 1);
}
