// One commit over several database files, and copies of live files.

#include <sqlite3.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>

#include "DbTestSupport.h"
#include "platform/db/ScratchFiles.h"

namespace bv::db::test {
namespace {

using Code = DbErrorCode;

// Three files as a QSO save sees them: the host and two others, each with
// tables of its own.
class UnionTest : public ::testing::Test {
protected:
    void SetUp() override {
        pathA = folder.file(QStringLiteral("Libro.mdb"));
        pathB = folder.file(QStringLiteral("Paises.mdb"));
        pathC = folder.file(QStringLiteral("Diplomas.mdb"));
        a = Database::create(pathA);
        b = Database::create(pathB);
        c = Database::create(pathC);
        a->createTable(TableDef{QStringLiteral("Uno"), {FieldDef::of(QStringLiteral("Numero"), FieldType::Long)}, {}});
        b->createTable(TableDef{QStringLiteral("Dos"),
                                {FieldDef::of(QStringLiteral("Numero"), FieldType::Long)},
                                {IndexDef{QStringLiteral("PorNumero"), {QStringLiteral("Numero")}, true, true}}});
        b->createTable(TableDef{QStringLiteral("Total"), {FieldDef::of(QStringLiteral("n"), FieldType::Long)}, {}});
        b->execute(QStringLiteral("INSERT INTO Total VALUES (0)"));
        c->createTable(TableDef{QStringLiteral("Tres"), {FieldDef::text(QStringLiteral("Nota"), 20)}, {}});
    }
    void TearDown() override { testing::killAtCommit(testing::CommitPoint::Before, 0); }

    // Files on the connection of `host`, its own included.
    static int attachedTo(Database& host) {
        return host.scalar(QStringLiteral("SELECT count(*) FROM pragma_database_list WHERE name <> 'temp'")).toInt();
    }
    // A write of one row into `table` of `path` from a connection of its own
    // that does not wait: false when some lock is held on the file.
    static bool writesAtOnce(const QString& path, const char* table) {
        sqlite3* h = nullptr;
        sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(h, 0);
        const QByteArray sql = QByteArray("INSERT INTO ") + table + " DEFAULT VALUES";
        const bool ok = sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(h);
        return ok;
    }
    // What a fresh connection sees in each file.
    static qint64 count(const QString& path, const char* table) {
        auto d = Database::open(path);
        return d->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toLongLong();
    }
    // A save through all three files by SQL alone: a row in Uno and in Tres,
    // the Total counted up.
    void saveBySql(int n) {
        Transaction t(a, {b, c});
        a->execute(QStringLiteral("INSERT INTO Uno VALUES (?)"), {n});
        b->execute(QStringLiteral("UPDATE Total SET n = n + 1"));
        c->execute(QStringLiteral("INSERT INTO Tres VALUES (?)"), {QStringLiteral("qso %1").arg(n)});
        t.commit();
    }
    // One write through all three: SQL, a recordset opened before the guard
    // and one opened inside it.
    void writeAll(Transaction&, Recordset& before, int n) {
        a->execute(QStringLiteral("INSERT INTO Uno VALUES (?)"), {n});
        before.addNew();
        before.setValue(QStringLiteral("Numero"), n);
        before.update();
        auto inside = c->openRecordset(QStringLiteral("Tres"), RecordsetType::Dynaset);
        inside->addNew();
        inside->setValue(QStringLiteral("Nota"), QStringLiteral("qso %1").arg(n));
        inside->update();
        b->execute(QStringLiteral("UPDATE Total SET n = n + 1"));
    }

    bv::test::TempFolder folder;
    QString pathA, pathB, pathC;
    std::shared_ptr<Database> a, b, c;
};

// A file made again whenever it is needed is written without flushes, alone
// or attached to another file's commit; every other file keeps them.
TEST_F(UnionTest, AScratchFileIsNotFlushedAndTheOthersAre) {
    auto synchronous = [&](const QString& path) {
        sqlite3* h = a->handle();
        sqlite3_stmt* lista = nullptr;
        sqlite3_prepare_v2(h, "PRAGMA database_list", -1, &lista, nullptr);
        int nivel = -1;
        while (sqlite3_step(lista) == SQLITE_ROW) {
            const QString fichero = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(lista, 2)));
            if (QFileInfo(fichero) != QFileInfo(path)) continue;
            const QByteArray pragma = QByteArray("PRAGMA \"") +
                                      reinterpret_cast<const char*>(sqlite3_column_text(lista, 1)) + "\".synchronous";
            sqlite3_stmt* valor = nullptr;
            sqlite3_prepare_v2(h, pragma.constData(), -1, &valor, nullptr);
            if (sqlite3_step(valor) == SQLITE_ROW) nivel = sqlite3_column_int(valor, 0);
            sqlite3_finalize(valor);
        }
        sqlite3_finalize(lista);
        return nivel;
    };
    b->close();
    markScratchFile(pathB);
    b = Database::open(pathB);
    EXPECT_EQ(b->scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 0);  // OFF
    EXPECT_EQ(a->scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2);  // FULL
    {
        Transaction t(a, {b, c});
        EXPECT_EQ(synchronous(pathB), 0);
        EXPECT_EQ(synchronous(pathC), 2);
        b->execute(QStringLiteral("UPDATE Total SET n = n + 1"));
        t.commit();
    }
    EXPECT_EQ(b->scalar(QStringLiteral("SELECT n FROM Total")).toLongLong(), 1);
    b->close();
    markScratchFile(pathB, false);
    b = Database::open(pathB);
    EXPECT_EQ(b->scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2);
}

TEST_F(UnionTest, OneCommitWritesEveryFileAndEachGoesBackToItsOwnConnection) {
    auto before = b->openRecordset(QStringLiteral("Dos"), RecordsetType::Table);
    {
        Transaction t(a, {b, c, nullptr, b});
        writeAll(t, *before, 7);
        // Inside, every database reads its own writes.
        EXPECT_EQ(b->scalar(QStringLiteral("SELECT n FROM Total")).toLongLong(), 1);
        EXPECT_EQ(c->tableDef(QStringLiteral("Tres")).fields.size(), 1);
        EXPECT_TRUE(b->hasTable(QStringLiteral("Dos")));
        EXPECT_FALSE(b->hasTable(QStringLiteral("Uno")));
        t.commit();
    }
    EXPECT_EQ(count(pathA, "Uno"), 1);
    EXPECT_EQ(count(pathB, "Dos"), 1);
    EXPECT_EQ(count(pathC, "Tres"), 1);
    // Afterwards each works alone again, recordsets included.
    before->requery();
    EXPECT_EQ(before->recordCount(), 1);
    before->addNew();
    before->setValue(QStringLiteral("Numero"), 8);
    before->update();
    EXPECT_EQ(count(pathB, "Dos"), 2);
    // The others stay attached to the host for the next guard, until they close.
    EXPECT_EQ(attachedTo(*a), 3);
    c->close();
    EXPECT_EQ(attachedTo(*a), 2);
    a->close();
    before->addNew();
    before->setValue(QStringLiteral("Numero"), 9);
    before->update();
    EXPECT_EQ(count(pathB, "Dos"), 3);
}

TEST_F(UnionTest, WhatIsNotCommittedLeavesEveryFileAsItWas) {
    auto before = b->openRecordset(QStringLiteral("Dos"), RecordsetType::Table);
    {
        Transaction t(a, {b, c});
        writeAll(t, *before, 1);
    }  // no commit
    {
        Transaction t(*a, {b.get(), c.get()});
        writeAll(t, *before, 2);
        t.rollback();
    }
    {
        // An inner rollback on a joined database spoils the whole write.
        Transaction t(a, {b, c});
        writeAll(t, *before, 3);
        b->beginTrans();
        b->execute(QStringLiteral("UPDATE Total SET n = 99"));
        b->rollback();
        EXPECT_DB_ERROR(t.commit(), Code::Generic);
    }
    EXPECT_EQ(count(pathA, "Uno"), 0);
    EXPECT_EQ(count(pathB, "Dos"), 0);
    EXPECT_EQ(count(pathC, "Tres"), 0);
    EXPECT_EQ(b->scalar(QStringLiteral("SELECT n FROM Total")).toLongLong(), 0);
}

// A joined file keeps the table layouts it had read when its write is
// committed; one that was undone reads them again, also when a later change
// brings the schema back to the version they were read at.
TEST_F(UnionTest, TableLayoutsOfAJoinedFileFollowWhatWasCommitted) {
    auto campos = [](Database& d) {
        QStringList nombres;
        for (const FieldDef& f : d.tableDef(QStringLiteral("Total")).fields) nombres << f.name;
        return nombres.join(QLatin1Char(','));
    };
    for (const bool confirma : {true, false}) {
        SCOPED_TRACE(confirma ? "commit" : "rollback");
        EXPECT_EQ(campos(*b), QStringLiteral("n"));
        {
            Transaction t(a, {b, c});
            b->execute(QStringLiteral("ALTER TABLE Total ADD COLUMN extra INTEGER"));
            EXPECT_EQ(campos(*b), QStringLiteral("n,extra"));
            a->execute(QStringLiteral("INSERT INTO Uno VALUES (1)"));
            if (confirma) t.commit();
        }
        // Read only after this change, so the version is the one they were read at inside.
        b->execute(QStringLiteral("ALTER TABLE Total ADD COLUMN otra INTEGER"));
        EXPECT_EQ(campos(*b), confirma ? QStringLiteral("n,extra,otra") : QStringLiteral("n,otra"));
        // And the next union reads them as they are.
        Transaction t(a, {b, c});
        EXPECT_EQ(campos(*b), confirma ? QStringLiteral("n,extra,otra") : QStringLiteral("n,otra"));
        t.rollback();
        a.reset();
        b.reset();
        c.reset();
        for (const QString& p : {pathA, pathB, pathC}) QFile::remove(p);
        SetUp();  // fresh files for the next case
    }
}

TEST_F(UnionTest, AFailingCommitThrowsTheEnginesMessageAndWritesNothing) {
    auto before = b->openRecordset(QStringLiteral("Dos"), RecordsetType::Table);
    Transaction t(a, {b, c});
    writeAll(t, *before, 1);
    testing::failNextCommit();
    try {
        t.commit();
        ADD_FAILURE() << "the commit did not fail";
    } catch (const DbError& e) {
        EXPECT_FALSE(e.message().contains(QLatin1String("rollback"))) << e.what();
        EXPECT_TRUE(e.message().contains(QLatin1String("constraint failed"))) << e.what();
    }
    EXPECT_FALSE(a->inTransaction());
    EXPECT_EQ(count(pathA, "Uno"), 0);
    EXPECT_EQ(count(pathB, "Dos"), 0);
    EXPECT_EQ(count(pathC, "Tres"), 0);
    // And the next write goes through.
    Transaction again(a, {b});
    a->execute(QStringLiteral("INSERT INTO Uno VALUES (2)"));
    again.commit();
    EXPECT_EQ(count(pathA, "Uno"), 1);
}

// Another program may keep tables in its file named like the host's: each
// database reaches only its own tables, so no write lands in the wrong file.
TEST_F(UnionTest, FilesSharingATableNameJoinAndEachStatementReachesOnlyItsOwnFile) {
    c->createTable(TableDef{QStringLiteral("uno"), {FieldDef::of(QStringLiteral("x"), FieldType::Long)}, {}});
    auto before = b->openRecordset(QStringLiteral("Dos"), RecordsetType::Dynaset);
    {
        Transaction t(a, {b, c});
        writeAll(t, *before, 1);
        // The shared name: the host's own table for the host, refused for the
        // other file, whatever the way in.
        EXPECT_EQ(a->scalar(QStringLiteral("SELECT count(*) FROM uno")).toInt(), 1);
        try {
            c->execute(QStringLiteral("INSERT INTO uno VALUES (7)"));
            ADD_FAILURE() << "the shared name reached a table";
        } catch (const DbError& e) {
            EXPECT_EQ(e.code(), Code::Generic);
            EXPECT_TRUE(e.message().contains(QStringLiteral("tiene el nombre de otra"))) << e.message().toStdString();
        }
        for (RecordsetType type : {RecordsetType::Table, RecordsetType::Dynaset, RecordsetType::Snapshot})
            EXPECT_DB_ERROR(c->openRecordset(QStringLiteral("uno"), type), Code::Generic);
        EXPECT_DB_ERROR(c->openRecordset(QStringLiteral("SELECT Nota FROM Tres, uno"), RecordsetType::Snapshot),
                        Code::Generic);
        // A name only another file holds is missing, as it is alone.
        EXPECT_DB_ERROR(b->execute(QStringLiteral("INSERT INTO Uno VALUES (8)")), Code::ItemNotFound);
        EXPECT_DB_ERROR(a->scalar(QStringLiteral("SELECT count(*) FROM Tres")), Code::ItemNotFound);
        EXPECT_DB_ERROR(b->openRecordset(QStringLiteral("Tres"), RecordsetType::Dynaset), Code::ItemNotFound);
        // The engine's own tables and functions stay usable by every file.
        EXPECT_EQ(c->scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info('Tres')")).toInt(), 1);
        // A new table of the host named like one of another file would make
        // statements prepared already reach it.
        EXPECT_DB_ERROR(a->execute(QStringLiteral("CREATE TABLE tres (x INTEGER)")), Code::Generic);
        EXPECT_DB_ERROR(a->execute(QStringLiteral("CREATE TEMP TABLE Dos (x INTEGER)")), Code::Generic);
        // The refusals left the write whole.
        c->execute(QStringLiteral("INSERT INTO Tres VALUES ('fin')"));
        t.commit();
    }
    EXPECT_EQ(count(pathA, "Uno"), 1);
    EXPECT_EQ(count(pathB, "Dos"), 1);
    EXPECT_EQ(count(pathC, "Tres"), 2);
    EXPECT_EQ(count(pathC, "uno"), 0);
    // Back on its own connection the file uses its table again.
    c->execute(QStringLiteral("INSERT INTO uno VALUES (9)"));
    EXPECT_EQ(count(pathC, "uno"), 1);
    // Between guards the host makes a table of a name another file holds,
    // and the next guard keeps each database on its own table.
    a->execute(QStringLiteral("CREATE TABLE tres (x INTEGER)"));
    {
        Transaction t(a, {c});
        EXPECT_DB_ERROR(c->execute(QStringLiteral("INSERT INTO Tres VALUES ('otra')")), Code::Generic);
        a->execute(QStringLiteral("INSERT INTO tres VALUES (1)"));
        t.commit();
    }
    EXPECT_EQ(count(pathA, "tres"), 1);
    EXPECT_EQ(count(pathC, "Tres"), 2);
}

TEST_F(UnionTest, RefusesWhatWouldMakeTheCommitAmbiguousAndLeavesTheFilesUsable) {
    // A database in a transaction of its own cannot join another one.
    b->beginTrans();
    EXPECT_DB_ERROR((Transaction{a, {b}}), Code::Generic);
    b->rollback();
    // The layout of a joined database does not change inside the write.
    {
        Transaction t(a, {b});
        EXPECT_DB_ERROR(b->createTable(TableDef{QStringLiteral("Nueva"),
                                                {FieldDef::of(QStringLiteral("x"), FieldType::Long)}, {}}),
                        Code::NotSupported);
    }
    // A guard on the host alone nests inside beginTrans.
    a->beginTrans();
    {
        Transaction inner(*a);
        a->execute(QStringLiteral("INSERT INTO Uno VALUES (5)"));
        inner.commit();
    }
    a->commitTrans();
    EXPECT_EQ(count(pathA, "Uno"), 1);
}

TEST_F(UnionTest, AKillAtAnyMomentLeavesEveryWriteWholeOrAbsent) {
    a->close();
    b->close();
    c->close();
    auto runAndKill = [&](const QByteArray& killAt, int killAfterMs) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!killAt.isEmpty()) env.insert(QStringLiteral("BV_DB_KILL_AT"), QString::fromLatin1(killAt));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(BV_DB_UNION_HELPER), {pathA, pathB, QStringLiteral("100000")});
        EXPECT_TRUE(p.waitForStarted());
        if (killAfterMs >= 0) {
            // Wait for a first acknowledged write, then a random moment more.
            QElapsedTimer clock;
            clock.start();
            while (!p.canReadLine() && p.state() == QProcess::Running && clock.elapsed() < 30000)
                p.waitForReadyRead(100);
            QElapsedTimer pause;
            pause.start();
            while (pause.elapsed() < killAfterMs) p.waitForReadyRead(1);
            p.kill();
        }
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
        qint64 acked = 0;
        for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
            if (!line.isEmpty()) acked = line.toLongLong();
        return acked;
    };
    QRandomGenerator random(20261217);
    qint64 acked = 0;
    for (int round = 0; round < 16; ++round) {
        SCOPED_TRACE(round);
        qint64 now = 0;
        if (round < 6) {
            // At the commit points: before the third commit, after the second...
            const QByteArray point = round % 2 ? "after:" : "before:";
            now = runAndKill(point + QByteArray::number(1 + round / 2), -1);
        } else {
            now = runAndKill({}, int(random.bounded(30)));
        }
        acked = std::max(acked, now);
        for (const QString& path : {pathA, pathB}) {
            auto d = Database::open(path);
            QString report;
            EXPECT_TRUE(d->integrityCheck(&report)) << report.toStdString();
        }
        auto da = Database::open(pathA);
        auto db2 = Database::open(pathB);
        const qint64 rowsA = da->scalar(QStringLiteral("SELECT count(*) FROM Uno")).toLongLong();
        EXPECT_EQ(db2->scalar(QStringLiteral("SELECT count(*) FROM Dos")).toLongLong(), rowsA);
        EXPECT_EQ(db2->scalar(QStringLiteral("SELECT n FROM Total")).toLongLong(), rowsA);
        EXPECT_EQ(da->scalar(QStringLiteral("SELECT max(Numero) FROM Uno")).toLongLong(), rowsA);
        EXPECT_GE(rowsA, acked);  // nothing acknowledged is lost
        // A write killed after its commit returned is there; one killed
        // before it is not (at most one more than acknowledged).
        EXPECT_LE(rowsA, acked + 1);
        acked = rowsA;
    }
}

TEST_F(UnionTest, CopyDatabaseIsConsistentWhileAnotherConnectionWritesAndReplacesTheTarget) {
    for (int i = 0; i < 50; ++i) a->execute(QStringLiteral("INSERT INTO Uno VALUES (?)"), {i});
    a->beginTrans();
    a->execute(QStringLiteral("INSERT INTO Uno VALUES (999)"));  // not committed: not copied
    const QString to = folder.file(QStringLiteral("Copia.mdb"));
    QFile old(to);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
    old.close();
    copyDatabase(pathB, to);  // another file first: the target is replaced whole
    EXPECT_EQ(count(to, "Dos"), 0);
    a->rollback();
    copyDatabase(pathA, to);
    EXPECT_EQ(count(to, "Uno"), 50);
    EXPECT_FALSE(QFile::exists(to + QStringLiteral(".copia-tmp")));
    EXPECT_FALSE(QFile::exists(to + QStringLiteral("-journal")));
    EXPECT_DB_ERROR(copyDatabase(folder.file(QStringLiteral("NoExiste.mdb")), to), Code::FileNotFound);
    EXPECT_EQ(count(to, "Uno"), 50);
}

TEST_F(UnionTest, ExecuteAcrossCopiesBetweenTheGuardsFilesOnlyAndInTheOneCommit) {
    a->execute(QStringLiteral("INSERT INTO Uno VALUES (7), (8)"));
    auto outsider = Database::create(folder.file(QStringLiteral("Otra.mdb")));
    const std::optional<quint32> before = a->commitCount();
    ASSERT_TRUE(before);
    {
        Transaction t(a, {b});
        EXPECT_EQ(t.committedCount(*a), before);
        EXPECT_EQ(t.executeAcross(QStringLiteral("INSERT INTO %2.Dos (Numero) SELECT Numero FROM %1.Uno WHERE Numero > ?"),
                                  {a.get(), b.get()}, {7}),
                  1);
        // The other connections see nothing before the commit.
        EXPECT_EQ(t.committedCount(*a), before);
        EXPECT_THROW(t.executeAcross(QStringLiteral("SELECT 1 FROM %1.Uno"), {outsider.get()}), DbError);
        t.commit();
    }
    EXPECT_EQ(count(pathB, "Dos"), 1);
    EXPECT_EQ(count(pathA, "Uno"), 2);
    // A write of another connection moves the count the next guard reads.
    Database::open(pathA)->execute(QStringLiteral("INSERT INTO Uno VALUES (9)"));
    Transaction t(a, {b});
    EXPECT_NE(t.committedCount(*a), before);
}

// A file kept attached for one of its databases is joined through another
// database open on it (a dialog's, beside a window's kept one): the kept one
// goes off the host for that write, so that the file's tables are not named
// twice, and comes back at its own next write.
TEST_F(UnionTest, AFileKeptAttachedCanBeJoinedThroughAnotherOfItsDatabases) {
    auto save = [&](Database& diplomas, const QString& nota) {
        Transaction t(*a, {&diplomas});
        a->execute(QStringLiteral("INSERT INTO Uno VALUES (1)"));
        diplomas.execute(QStringLiteral("INSERT INTO Tres VALUES (?)"), {nota});
        t.commit();
    };
    save(*c, QStringLiteral("kept"));
    ASSERT_EQ(attachedTo(*a), 2);
    {
        auto otra = Database::open(pathC);
        save(*otra, QStringLiteral("other"));
        EXPECT_EQ(attachedTo(*a), 2);
        save(*c, QStringLiteral("kept again"));
    }
    EXPECT_EQ(attachedTo(*a), 2);
    save(*c, QStringLiteral("last"));
    EXPECT_EQ(count(pathC, "Tres"), 4);
    EXPECT_EQ(count(pathA, "Uno"), 4);
}

// Two files with a table of the same name, each joined to its own writes on
// the host (the awards and the contests files both keep a ListaPaises): the
// one kept from the earlier write goes off, so that each file's statements
// reach its own table, whichever was attached first.
TEST_F(UnionTest, AKeptFileNamingATableLikeAJoiningOneGoesOffForThatWrite) {
    const QString pathD = folder.file(QStringLiteral("Concursos.mdb"));
    auto d = Database::create(pathD);
    d->createTable(TableDef{QStringLiteral("TRES"),
                            {FieldDef::of(QStringLiteral("NumeroOrden"), FieldType::Long),
                             FieldDef::text(QStringLiteral("Clave"), 10)},
                            {}});
    d->execute(QStringLiteral("INSERT INTO Tres VALUES (1, 'EA')"));
    for (int vuelta = 1; vuelta <= 2; ++vuelta) {
        SCOPED_TRACE(vuelta);
        {
            Transaction t(a, {c});
            c->execute(QStringLiteral("INSERT INTO Tres VALUES (?)"), {QStringLiteral("nota %1").arg(vuelta)});
            t.commit();
        }
        Transaction t(a, {d});
        EXPECT_EQ(d->scalar(QStringLiteral("SELECT Clave FROM Tres WHERE NumeroOrden = ?"), {1}).toString(),
                  QStringLiteral("EA"));
        d->execute(QStringLiteral("INSERT INTO Tres VALUES (?, ?)"), {vuelta + 1, QStringLiteral("F")});
        a->execute(QStringLiteral("INSERT INTO Uno VALUES (?)"), {vuelta});
        t.commit();
    }
    EXPECT_EQ(count(pathC, "Tres"), 2);
    EXPECT_EQ(count(pathD, "Tres"), 3);
    EXPECT_EQ(count(pathA, "Uno"), 2);
}

// The files stay attached to the host between guards: nothing of it holds
// their locks then, its own writes lock its own file alone, and a change
// of layout or a file closed and replaced is seen by the next guard.
TEST_F(UnionTest, FilesKeptAttachedBetweenGuardsHoldNoLockAndFollowChanges) {
    saveBySql(1);
    ASSERT_EQ(attachedTo(*a), 3);
    // Another connection writes the files between two saves without waiting...
    EXPECT_TRUE(writesAtOnce(pathB, "Dos"));
    EXPECT_TRUE(writesAtOnce(pathC, "Tres"));
    // ...also while the host writes its own file alone.
    a->beginTrans();
    a->execute(QStringLiteral("INSERT INTO Uno VALUES (2)"));
    EXPECT_TRUE(writesAtOnce(pathB, "Dos"));
    a->commitTrans();
    // A write of another program on a kept file does not hold up the host's own.
    sqlite3* otra = nullptr;
    sqlite3_open(QFile::encodeName(pathC).constData(), &otra);
    ASSERT_EQ(sqlite3_exec(otra, "BEGIN IMMEDIATE; INSERT INTO Tres VALUES ('ajena')", nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        QElapsedTimer reloj;
        reloj.start();
        a->beginTrans();
        a->execute(QStringLiteral("INSERT INTO Uno VALUES (3)"));
        a->commitTrans();
        EXPECT_LT(reloj.elapsed(), Database::kBusyTimeoutMs / 2);
    }
    sqlite3_exec(otra, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(otra);
    // The host does not reach a kept file's tables by name, but reads a file
    // it attaches itself.
    EXPECT_DB_ERROR(a->scalar(QStringLiteral("SELECT count(*) FROM Dos")), Code::ItemNotFound);
    EXPECT_DB_ERROR(a->scalar(QStringLiteral("SELECT n FROM Total")), Code::ItemNotFound);
    {
        auto propia = Database::create(folder.file(QStringLiteral("Propia.mdb")));
        propia->execute(QStringLiteral("CREATE TABLE P (x INTEGER)"));
        propia->execute(QStringLiteral("INSERT INTO P VALUES (4)"));
    }
    a->execute(QStringLiteral("ATTACH DATABASE ? AS propia"), {folder.file(QStringLiteral("Propia.mdb"))});
    EXPECT_EQ(a->scalar(QStringLiteral("SELECT x FROM propia.P")).toInt(), 4);
    a->execute(QStringLiteral("DETACH DATABASE propia"));
    // A table made on a file's own connection is there in the next guard.
    b->createTable(TableDef{QStringLiteral("Nueva"), {FieldDef::of(QStringLiteral("k"), FieldType::Long)}, {}});
    {
        Transaction t(a, {b, c});
        b->execute(QStringLiteral("INSERT INTO Nueva VALUES (5)"));
        EXPECT_EQ(b->scalar(QStringLiteral("SELECT n FROM Total")).toLongLong(), 1);
        t.commit();
    }
    EXPECT_EQ(count(pathB, "Nueva"), 1);
    saveBySql(4);
    EXPECT_EQ(count(pathA, "Uno"), 4);
    EXPECT_EQ(count(pathB, "Dos"), 2);
    EXPECT_EQ(count(pathC, "Tres"), 4);
    // Closed, a file leaves the host's connection and can be replaced.
    c->close();
    EXPECT_EQ(attachedTo(*a), 2);
    ASSERT_TRUE(QFile::remove(pathC));
    {
        auto nueva = Database::create(pathC);
        nueva->createTable(TableDef{QStringLiteral("Tres"), {FieldDef::text(QStringLiteral("Nota"), 20)}, {}});
    }
    c = Database::open(pathC);
    saveBySql(5);
    EXPECT_EQ(count(pathC, "Tres"), 1);
    EXPECT_EQ(count(pathA, "Uno"), 5);
    // The host closing first lets every file go.
    a->close();
    EXPECT_TRUE(writesAtOnce(pathB, "Dos"));
    b->execute(QStringLiteral("INSERT INTO Dos VALUES (77)"));
    EXPECT_EQ(count(pathB, "Dos"), 4);
}

// A kept file that another program turns to a write-ahead log between two
// saves would commit on its own: the next save brings it back to the rollback
// journal before it writes, every save of the run again.
TEST_F(UnionTest, AKeptFileTurnedToWalBetweenTwoSavesCommitsWithTheOthersAgain) {
    auto toWal = [](const QString& path) {
        sqlite3* h = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &h);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "PRAGMA journal_mode = WAL", -1, &st, nullptr);
        const bool wal = sqlite3_step(st) == SQLITE_ROW &&
                         qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal") == 0;
        sqlite3_finalize(st);
        sqlite3_close(h);
        return wal;
    };
    // Bytes 18 and 19 of the header: 1 for a rollback journal, 2 for WAL.
    auto header = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.read(20).mid(18) : QByteArray();
    };
    const QByteArray rollback("\x01\x01", 2);
    saveBySql(1);
    for (int n = 2; n <= 4; ++n) {
        const QString& path = n == 3 ? pathC : pathB;
        ASSERT_TRUE(toWal(path)) << n;
        ASSERT_EQ(header(path), QByteArray("\x02\x02", 2)) << n;
        {
            Transaction t(a, {b, c});
            // Before anything is written.
            EXPECT_EQ(header(path), rollback) << n;
            a->execute(QStringLiteral("INSERT INTO Uno VALUES (?)"), {n});
            b->execute(QStringLiteral("UPDATE Total SET n = n + 1"));
            c->execute(QStringLiteral("INSERT INTO Tres VALUES (?)"), {QStringLiteral("qso %1").arg(n)});
            t.commit();
        }
        EXPECT_EQ(header(pathB), rollback) << n;
        EXPECT_EQ(header(pathC), rollback) << n;
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal"))) << n;
    }
    saveBySql(5);
    EXPECT_EQ(count(pathA, "Uno"), 5);
    EXPECT_EQ(count(pathC, "Tres"), 5);
    auto total = Database::open(pathB);
    EXPECT_EQ(total->scalar(QStringLiteral("SELECT n FROM Total")).toLongLong(), 5);
}

// What the recordsets of a save build from a table's layout is kept from one
// save to the next; another program changing a layout in between is seen.
TEST_F(UnionTest, ALayoutChangedByAnotherProgramBetweenTwoSavesIsReadAgain) {
    auto save = [&](int n) {
        Transaction t(a, {b, c});
        auto dos = b->openRecordset(QStringLiteral("Dos"), RecordsetType::Table);
        dos->setIndex(QStringLiteral("PorNumero"));
        dos->seek(QStringLiteral("="), {n - 1});
        const bool found = !dos->noMatch();
        dos->addNew();
        dos->setValue(QStringLiteral("Numero"), n);
        dos->update();
        auto tres = c->openRecordset(QStringLiteral("Tres"), RecordsetType::Table);
        tres->addNew();
        tres->setValue(QStringLiteral("Nota"), QStringLiteral("qso %1").arg(n));
        if (tres->fieldIndex(QStringLiteral("Extra")) >= 0) tres->setValue(QStringLiteral("Extra"), n * 10);
        tres->update();
        t.commit();
        return found;
    };
    auto other = [](const QString& path, const char* sql) {
        sqlite3* h = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &h);
        const int rc = sqlite3_exec(h, sql, nullptr, nullptr, nullptr);
        sqlite3_close(h);
        return rc;
    };
    save(1);
    EXPECT_TRUE(save(2));
    // The table comes back with its fields in another order and one more;
    // the index comes back under another name in the file.
    ASSERT_EQ(other(pathC, "DROP TABLE Tres; CREATE TABLE Tres (Extra INTEGER, Nota TEXT(20))"), SQLITE_OK);
    const QString physical =
        b->scalar(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Dos' "
                                 "AND name LIKE '%PorNumero'"))
            .toString();
    ASSERT_NE(physical, QStringLiteral("PorNumero"));
    ASSERT_EQ(other(pathB, QStringLiteral("DROP INDEX \"%1\"; CREATE UNIQUE INDEX PorNumero ON Dos (Numero)")
                               .arg(physical)
                               .toUtf8()
                               .constData()),
              SQLITE_OK);
    EXPECT_TRUE(save(3));
    auto tres = Database::open(pathC);
    EXPECT_EQ(tres->firstRow(QStringLiteral("SELECT Extra, Nota FROM Tres")),
              (QVariantList{30, QStringLiteral("qso 3")}));
    EXPECT_EQ(count(pathB, "Dos"), 3);
}

// A snapshot read (a copy of the file, say) that opens the file again keeps
// its read lock: another program's commit waits until it ends.
TEST_F(UnionTest, ASnapshotKeepsItsLockWhenItOpensTheFileAgain) {
    QProcess otro;
    bool escrito = false;
    const std::optional<quint32> cuenta = a->readInSnapshot([&] {
        Database::open(pathA)->close();
        otro.start(QStringLiteral(BV_DB_UNION_HELPER), {pathA, pathB, QStringLiteral("1")});
        ASSERT_TRUE(otro.waitForStarted());
        QElapsedTimer reloj;
        reloj.start();
        while (!otro.canReadLine() && otro.state() == QProcess::Running && reloj.elapsed() < 1500)
            otro.waitForReadyRead(50);
        escrito = otro.canReadLine();
    });
    EXPECT_FALSE(escrito);
    EXPECT_TRUE(cuenta.has_value());
    ASSERT_TRUE(otro.waitForFinished(30000));
    EXPECT_EQ(otro.exitCode(), 0);
    EXPECT_EQ(count(pathA, "Uno"), 1);
}

TEST_F(UnionTest, ANameThatIsNoTableIsItemNotFoundForEveryKind) {
    for (RecordsetType type : {RecordsetType::Table, RecordsetType::Dynaset, RecordsetType::Snapshot})
        EXPECT_DB_ERROR(a->openRecordset(QStringLiteral("NoExiste"), type), Code::ItemNotFound);
}

}  // namespace
}  // namespace bv::db::test
