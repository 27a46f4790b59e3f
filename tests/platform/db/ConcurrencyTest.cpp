// Several programs writing one file.

#include <sqlite3.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include "DbTestSupport.h"
#include "platform/db/PreparedQuery.h"

namespace bv::db::test {
namespace {

using Code = DbErrorCode;

// Gives each test an open connection `db` on the file at `path`, holding an empty table Filas.
// Origen says who wrote a row and Numero numbers that writer's rows; the tests add further writers
// by opening `path` again or by starting other processes.
class SharedFileTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        db->createTable(TableDef{
            QStringLiteral("Filas"),
            {FieldDef::text(QStringLiteral("Origen"), 10),
             FieldDef::of(QStringLiteral("Numero"), FieldType::Long)},
            {IndexDef{QStringLiteral("PorOrigen"), {QStringLiteral("Origen"), QStringLiteral("Numero")}}}});
    }
};

// The commit count moves with every commit to the file, ours or another
// connection's, and with nothing else; inside a transaction and in a file
// kept in WAL there is none.
TEST_F(SharedFileTest, TheCommitCountMovesWithEveryCommitOnly) {
    // Checked for a value before any comparison, since two empty optionals compare equal and would
    // let the next expectation hold without a count.
    const std::optional<quint32> inicio = db->commitCount();
    ASSERT_TRUE(inicio);
    db->scalar(QStringLiteral("SELECT count(*) FROM Filas"));
    EXPECT_EQ(db->commitCount(), inicio);
    db->execute(QStringLiteral("INSERT INTO Filas VALUES ('a', 1)"));
    const std::optional<quint32> propio = db->commitCount();
    ASSERT_TRUE(propio);
    EXPECT_NE(*propio, *inicio);
    auto otra = Database::open(path);
    EXPECT_EQ(otra->commitCount(), propio);
    otra->beginTrans();
    otra->execute(QStringLiteral("INSERT INTO Filas VALUES ('b', 2)"));
    // The insert is still uncommitted: the connection inside the transaction gets no count, while
    // the other one goes on seeing the last committed number.
    EXPECT_FALSE(otra->commitCount());
    EXPECT_EQ(db->commitCount(), propio);
    otra->commitTrans();
    EXPECT_NE(db->commitCount(), propio);
    EXPECT_EQ(db->commitCount(), otra->commitCount());

    // SQLite needs the file to itself to switch the journal mode, so both connections go first.
    // The mode is kept in the file's header, and the connection opened afterwards finds it there.
    otra->close();
    db->close();
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &h), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(h, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
    }
    auto wal = Database::open(path, Database::Mode::ReadOnly);
    EXPECT_FALSE(wal->commitCount());
}

// Read again and again while this connection holds a read, the count is
// still the file's: it moves with a write of ours made meanwhile, and with
// another connection's commit between two reads.
TEST_F(SharedFileTest, TheCommitCountHeldAcrossAReadFollowsEveryCommit) {
    db->execute(QStringLiteral("INSERT INTO Filas VALUES ('a', 1)"));
    auto otra = Database::open(path);
    PreparedQuery lectura(db, QStringLiteral("SELECT count(*) FROM Filas"));
    lectura.run({});
    ASSERT_TRUE(lectura.next());  // the read stays open on this row
    const std::optional<quint32> antes = db->commitCount();
    ASSERT_TRUE(antes);
    EXPECT_EQ(db->commitCount(), antes);
    EXPECT_EQ(otra->commitCount(), antes);
    // The unfinished SELECT holds a shared lock, and without WAL a commit has to wait for every
    // other connection's reader. The row 'b' is therefore refused.
    EXPECT_DB_ERROR(otra->executeNoWait(QStringLiteral("INSERT INTO Filas VALUES ('b', 2)")), Code::Locked);

    // A connection's own open read does not stop its own commit, so this goes through where the
    // other connection's insert could not.
    db->execute(QStringLiteral("INSERT INTO Filas VALUES ('c', 3)"));
    const std::optional<quint32> propio = db->commitCount();
    ASSERT_TRUE(propio);
    EXPECT_NE(*propio, *antes);
    EXPECT_EQ(otra->commitCount(), propio);

    lectura.run({});  // lets the read go
    otra->execute(QStringLiteral("INSERT INTO Filas VALUES ('d', 4)"));
    lectura.run({});
    ASSERT_TRUE(lectura.next());
    // The rows are a, c and d; the refused b left nothing behind.
    EXPECT_EQ(lectura.integer(0), 3);
    const std::optional<quint32> despues = db->commitCount();
    ASSERT_TRUE(despues);
    EXPECT_NE(*despues, *propio);
    EXPECT_EQ(despues, otra->commitCount());
    EXPECT_EQ(db->commitCount(), despues);
}

TEST_F(SharedFileTest, TwoProgramsAppendingAtOnceLoseNoRow) {
    QProcess a, b;
    for (QProcess* p : {&a, &b}) p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The file does not exist yet. Both helpers get its name and it is created only once both run,
    // so that neither finishes before the other starts.
    const QString go = folder.file(QStringLiteral("go"));
    a.start(QStringLiteral(BV_DB_WRITER_HELPER), {path, QStringLiteral("A"), QStringLiteral("1000"), go});
    b.start(QStringLiteral(BV_DB_WRITER_HELPER), {path, QStringLiteral("B"), QStringLiteral("1000"), go});
    ASSERT_TRUE(a.waitForStarted());
    ASSERT_TRUE(b.waitForStarted());
    QFile(go).open(QIODevice::WriteOnly);  // both start writing now
    // Meanwhile this program reads the growing table.
    qint64 seen = 0;
    auto rs = db->openRecordset(QStringLiteral("Filas"), RecordsetType::Table);
    QElapsedTimer clock;
    clock.start();
    // Ends when both helpers have exited or after two minutes; the assertions on their state below
    // tell the two cases apart.
    while ((a.state() != QProcess::NotRunning || b.state() != QProcess::NotRunning) &&
           clock.elapsed() < 120000) {
        const qint64 n = rs->recordCount();
        EXPECT_GE(n, seen);
        seen = n;
        // With no event loop running, QProcess notices an exit only inside a wait like this one.
        // The 5 ms also pace the counting.
        if (a.state() != QProcess::NotRunning) a.waitForFinished(5);
        if (b.state() != QProcess::NotRunning) b.waitForFinished(5);
    }
    ASSERT_EQ(a.state(), QProcess::NotRunning);
    ASSERT_EQ(b.state(), QProcess::NotRunning);
    EXPECT_EQ(a.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(b.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(a.exitCode(), 0);
    EXPECT_EQ(b.exitCode(), 0);
    EXPECT_EQ(rs->recordCount(), 2000);
    for (const char* tag : {"A", "B"}) {
        SCOPED_TRACE(tag);
        // With 2000 rows in all, 1000 different numbers for each tag leave no room for a lost or
        // repeated row.
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(DISTINCT Numero) FROM Filas WHERE Origen = ?"),
                             {QString::fromLatin1(tag)})
                      .toInt(),
                  1000);
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT max(Numero) FROM Filas WHERE Origen = ?"),
                             {QString::fromLatin1(tag)})
                      .toInt(),
                  999);
    }
    // They did write at the same time: their rows interleave.
    int switches = 0;
    // One writer after the other, AABB, gives one switch; AABBA gives two, so more than one proves
    // interleaving. The empty start keeps the first row from counting.
    QString last;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const QString tag = rs->text(QStringLiteral("Origen"));
        switches += !last.isEmpty() && tag != last;
        last = tag;
    }
    EXPECT_GT(switches, 1);
    EXPECT_TRUE(db->integrityCheck());
}

TEST_F(SharedFileTest, AWriterThatCannotGetTheLockGetsLockedAndKeepsNothing) {
    auto other = Database::open(path);
    other->beginTrans();
    other->execute(QStringLiteral("INSERT INTO Filas VALUES ('otro', 1)"));
    sqlite3_busy_timeout(db->handle(), 50);  // the real time-out is long
    // The refusal comes from beginTrans itself, before any write is tried, and must not leave the
    // connection believing it is in a transaction.
    EXPECT_DB_ERROR(db->beginTrans(), Code::Locked);
    EXPECT_FALSE(db->inTransaction());
    EXPECT_DB_ERROR(db->execute(QStringLiteral("INSERT INTO Filas VALUES ('yo', 1)")), Code::Locked);
    auto rs = db->openRecordset(QStringLiteral("Filas"), RecordsetType::Table);
    rs->addNew();
    rs->setValue(QStringLiteral("Origen"), QStringLiteral("yo"));
    EXPECT_DB_ERROR(rs->update(), Code::Locked);
    EXPECT_EQ(rs->editMode(), Recordset::EditMode::AddNew);  // still there to retry
    other->commitTrans();
    // The same pending row is saved without setting its fields again, now that the lock is free.
    rs->update();
    // A single 'yo' shows that neither the refused INSERT nor the first update left a row.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT group_concat(Origen) FROM Filas")).toString(),
              QStringLiteral("otro,yo"));
}

}  // namespace
}  // namespace bv::db::test
