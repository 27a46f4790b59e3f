// Super-journals that a commit over three files leaves when it is killed
// half way: removed once no journal names them and no file of their commit
// is in a write; kept while the commit is alive.

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include "DbTestSupport.h"
#include "platform/db/SuperJournal.h"

namespace bv::db::test {
namespace {

class SuperJournal : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* n : {"Libro.mdb", "Fichas.mdb", "Diplomas.mdb"}) {
            files << folder.file(QString::fromLatin1(n));
            auto d = Database::create(files.last());
            d->execute(QStringLiteral("CREATE TABLE T (v INTEGER)"));
            d->execute(QStringLiteral("INSERT INTO T VALUES (1)"));
        }
    }
    QStringList superJournals() const {
        return QDir(folder.path()).entryList({QStringLiteral("*-mj*")}, QDir::Files);
    }
    // The value every file holds: one commit, all or nothing.
    int value() const {
        QSet<int> seen;
        for (const QString& f : files) seen << Database::open(f)->scalar(QStringLiteral("SELECT v FROM T")).toInt();
        EXPECT_EQ(seen.size(), 1) << "the files disagree";
        return seen.isEmpty() ? 0 : *seen.begin();
    }
    void start(QProcess& p, const char* mode) {
        p.start(QStringLiteral(BV_SUPER_JOURNAL_HELPER), {QString::fromLatin1(mode), files[0], files[1], files[2]});
        ASSERT_TRUE(p.waitForStarted());
    }

    bv::test::TempFolder folder;
    QStringList files;
};

TEST_F(SuperJournal, OneNoJournalNamesIsRemovedAndTheCommitUndone) {
    QProcess p;
    start(p, "kill");
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitStatus(), QProcess::CrashExit) << p.readAllStandardError().toStdString();
    ASSERT_EQ(superJournals().size(), 1);
    // A name that only looks like one, and another database's, stay.
    QFile(folder.file(QStringLiteral("Libro.mdb-mjolnir"))).open(QIODevice::WriteOnly);
    QFile::copy(folder.file(superJournals().first()), folder.file(QStringLiteral("Fichas.mdb-mj0A1B2C9D3")));

    EXPECT_EQ(removeOrphanSuperJournals(files[0]), 1);
    EXPECT_EQ(superJournals(), QStringList({QStringLiteral("Fichas.mdb-mj0A1B2C9D3"),
                                            QStringLiteral("Libro.mdb-mjolnir")}));
    EXPECT_EQ(value(), 1);
    EXPECT_EQ(removeOrphanSuperJournals(files[0]), 0);
}

TEST_F(SuperJournal, OneOfACommitStillAliveIsKept) {
    QProcess p;
    start(p, "stop");
    QElapsedTimer clock;
    clock.start();
    while (!p.canReadLine() && p.state() == QProcess::Running && clock.elapsed() < 60000) p.waitForReadyRead(100);
    ASSERT_EQ(p.readLine().trimmed(), QByteArray("listo")) << p.readAllStandardError().toStdString();
    const QStringList live = superJournals();
    ASSERT_EQ(live.size(), 1);

    // The committing program holds its files in a write, and a journal names it.
    EXPECT_EQ(removeOrphanSuperJournals(files[0]), 0);
    EXPECT_EQ(superJournals(), live);

    p.kill();
    ASSERT_TRUE(p.waitForFinished(60000));
    // Killed before its journals were synced: nothing reached the files, and
    // journals whose header was never written are not hot, so nothing needs it.
    EXPECT_EQ(removeOrphanSuperJournals(files[0]), 1);
    EXPECT_TRUE(superJournals().isEmpty());
    EXPECT_EQ(value(), 1);
    for (const QString& f : files) Database::open(f)->execute(QStringLiteral("UPDATE T SET v = 3"));
    EXPECT_EQ(value(), 3);
}

}  // namespace
}  // namespace bv::db::test
