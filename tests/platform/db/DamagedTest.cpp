// A damaged file: its own error at once, never read again until it is
// replaced, never written; and the rows taken back from it.

#include <sqlite3.h>

#include <QFile>
#include <QSet>
#include <memory>
#include <random>

#include "DbTestSupport.h"
#include "platform/db/Salvage.h"
#include "support/CountingVfs.h"
#include "support/Damage.h"

namespace bv::db::test {
namespace {

using Code = DbErrorCode;

// A table Qsos of `rows` QSOs numbered 1.. with an index on Indicativo, and
// a one-row table Control.
TableDef qsosTable() {
    TableDef qsos;
    qsos.name = QStringLiteral("Qsos");
    qsos.fields = {FieldDef::of(QStringLiteral("Numero"), FieldType::Long),
                   FieldDef::text(QStringLiteral("Indicativo"), 24),
                   FieldDef::text(QStringLiteral("Banda"), 8),
                   FieldDef::of(QStringLiteral("Notas"), FieldType::Memo)};
    return qsos;
}

void makeLogbook(const QString& path, int rows) {
    auto db = Database::create(path);
    TableDef qsos = qsosTable();
    qsos.indexes = {IndexDef{QStringLiteral("ClaveIndicativo"), {QStringLiteral("Indicativo")}}};
    db->createTable(qsos);
    TableDef control;
    control.name = QStringLiteral("Control");
    control.fields = {FieldDef::of(QStringLiteral("UltimoQso"), FieldType::Long)};
    db->createTable(control);
    Transaction t(*db);
    for (int i = 1; i <= rows; ++i)
        db->executeRows(
            QStringLiteral("INSERT INTO Qsos (Numero, Indicativo, Banda, Notas) VALUES (?, ?, ?, ?)"),
            {i, QStringLiteral("EA%1XYZ%2").arg(i % 10).arg(i), QStringLiteral("20"),
             QStringLiteral("QSO número %1 con una nota de prueba algo larga").arg(i)});
    db->execute(QStringLiteral("INSERT INTO Control (UltimoQso) VALUES (?)"), {rows});
    t.commit();
    db->close();
}

// The leaf pages of a table in rowid order, with the rowids each holds
// (rowids 1.. without gaps, as makeLogbook gives them).
struct Leaf {
    int page;
    qint64 first, last;
};
QVector<Leaf> leavesOf(const QString& path, const QString& table) {
    auto db = Database::open(path, Database::Mode::ReadOnly);
    auto rs = db->openRecordset(QStringLiteral("SELECT pageno, ncell FROM dbstat WHERE name = ? AND "
                                               "pagetype = 'leaf' ORDER BY path"),
                                RecordsetType::Snapshot, {table});
    QVector<Leaf> out;
    qint64 next = 1;
    for (; !rs->eof(); rs->moveNext()) {
        const qint64 cells = rs->value(1).toLongLong();
        out.append({int(rs->value(0).toLongLong()), next, next + cells - 1});
        next += cells;
    }
    return out;
}

int rootPageOf(const QString& path, const QString& table) {
    auto db = Database::open(path, Database::Mode::ReadOnly);
    return db->scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {table}).toInt();
}

// The rows of Qsos by rowid.
QHash<qint64, QVariantList> rowsOf(Database& db) {
    QHash<qint64, QVariantList> out;
    auto rs =
        db.openRecordset(QStringLiteral("SELECT rowid AS r, Numero, Indicativo, Banda, Notas FROM Qsos"),
                         RecordsetType::Snapshot);
    for (; !rs->eof(); rs->moveNext())
        out.insert(rs->value(0).toLongLong(), {rs->value(1), rs->value(2), rs->value(3), rs->value(4)});
    return out;
}

QHash<qint64, QVariantList> rowsOfFile(const QString& path) {
    auto db = Database::open(path, Database::Mode::ReadOnly);
    return rowsOf(*db);
}

const SalvagedTable* tableIn(const SalvageReport& r, const QString& name) {
    for (const SalvagedTable& t : r.tables)
        if (t.name == name) return &t;
    return nullptr;
}

TEST(DamagedFile, ACorruptFileFailsAtOnceAndIsNotReadAgainUntilReplaced) {
    bv::test::TempFolder folder;
    const QString sound = folder.file(QStringLiteral("Sano.mdb"));
    const QString path = folder.file(QStringLiteral("Libro.mdb"));
    makeLogbook(sound, 50);
    ASSERT_TRUE(QFile::copy(sound, path));
    // The list of tables lives on the first page, after the file's header.
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(100);
        f.write(QByteArray(4096 - 100, '\x5a'));
    }
    const QByteArray before = bv::test::fileBytes(path);

    bv::test::CountingVfs vfs;
    for (int vez = 0; vez < 3; ++vez) {
        try {
            Database::open(path);
            FAIL() << "opened a damaged file";
        } catch (const DbError& e) {
            EXPECT_EQ(e.code(), Code::Corrupt);
            EXPECT_TRUE(e.damaged());
            EXPECT_EQ(e.file(), path);
            EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
        }
    }
    // One read found it damaged; the later opens did not touch it.
    EXPECT_EQ(vfs.opens(path), 1);
    EXPECT_TRUE(isKnownDamaged(path));
    EXPECT_TRUE(damagedFiles().contains(path));
    EXPECT_EQ(bv::test::fileBytes(path), before);

    // Replaced by a sound file under the same name, it opens again.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::copy(sound, path));
    EXPECT_FALSE(isKnownDamaged(path));
    EXPECT_FALSE(damagedFiles().contains(path));
    auto db = Database::open(path);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Qsos")).toInt(), 50);
}

TEST(DamagedFile, AStatementThatMeetsADamagedPageNamesTheFileAndWritesNothing) {
    bv::test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("Libro.mdb"));
    makeLogbook(path, 2000);
    const QVector<Leaf> leaves = leavesOf(path, QStringLiteral("Qsos"));
    ASSERT_GT(leaves.size(), 20);
    bv::test::noisePages(path, {leaves[10].page});
    const QByteArray before = bv::test::fileBytes(path);

    bv::test::CountingVfs vfs;
    auto db = Database::open(path);  // its list of tables is sound
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT UltimoQso FROM Control")).toInt(), 2000);
    try {
        db->execute(QStringLiteral("UPDATE Qsos SET Banda = '40'"));
        FAIL() << "wrote over a damaged page";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), Code::Corrupt);
        EXPECT_EQ(e.file(), path);
    }
    db->close();
    EXPECT_DB_ERROR(Database::open(path), Code::Corrupt);
    EXPECT_EQ(vfs.opens(path), 1);
    EXPECT_EQ(bv::test::fileBytes(path), before);
}

TEST(DamagedFile, ACutFileAndFilesThatAreNoDatabaseAreDamagedToo) {
    bv::test::TempFolder folder;
    const std::pair<bv::test::Damage, Code> cases[] = {{bv::test::Damage::CutInHalf, Code::Corrupt},
                                                       {bv::test::Damage::Empty, Code::NotADatabase},
                                                       {bv::test::Damage::Png, Code::NotADatabase}};
    for (const auto& [kind, code] : cases) {
        const QString path = folder.file(QString::fromLatin1(bv::test::damageName(kind)) + ".mdb");
        makeLogbook(path, 500);
        bv::test::damage(path, kind);
        try {
            Database::open(path);
            ADD_FAILURE() << bv::test::damageName(kind);
        } catch (const DbError& e) {
            EXPECT_EQ(e.code(), code) << bv::test::damageName(kind);
            EXPECT_TRUE(e.damaged());
            EXPECT_EQ(e.file(), path);
        }
        EXPECT_TRUE(isKnownDamaged(path)) << bv::test::damageName(kind);
    }
}

TEST(Salvage, TakesBackEveryRowOutsideTheDamagedPagesAndLeavesTheFileAsItWas) {
    bv::test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("Libro.mdb"));
    makeLogbook(path, 2000);
    const QHash<qint64, QVariantList> original = rowsOfFile(path);
    const QVector<Leaf> leaves = leavesOf(path, QStringLiteral("Qsos"));
    ASSERT_GT(leaves.size(), 30);
    // Four pages in the middle, and one more further on: the rows between
    // them are reached only by ranges.
    const QVector<int> damaged{leaves[10].page, leaves[11].page, leaves[12].page, leaves[13].page,
                               leaves[25].page};
    QSet<qint64> lost;
    for (int k : {10, 11, 12, 13, 25})
        for (qint64 r = leaves[k].first; r <= leaves[k].last; ++r) lost.insert(r);
    bv::test::noisePages(path, damaged);
    const QByteArray before = bv::test::fileBytes(path);

    const QString nueva = folder.file(QStringLiteral("Novale.mdb"));
    auto into = Database::create(nueva);
    const SalvageReport report = salvageRows(path, *into);

    EXPECT_EQ(bv::test::fileBytes(path), before);
    EXPECT_FALSE(report.listDamaged);
    const SalvagedTable* qsos = tableIn(report, QStringLiteral("Qsos"));
    ASSERT_NE(qsos, nullptr);
    EXPECT_EQ(qsos->before, 2000);  // counted through the sound index
    EXPECT_EQ(qsos->copied, 2000 - lost.size());
    EXPECT_TRUE(qsos->damaged);
    EXPECT_FALSE(qsos->unreadable);
    const SalvagedTable* control = tableIn(report, QStringLiteral("Control"));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->before, 1);
    EXPECT_EQ(control->copied, 1);
    EXPECT_FALSE(control->damaged);

    // Read page by page as well: every row found there was already taken.
    EXPECT_TRUE(report.pagesRead);
    EXPECT_EQ(report.looseTaken, 0);
    EXPECT_EQ(report.looseKnown, 2000 - lost.size());
    EXPECT_EQ(qsos->loose, 0);

    EXPECT_TRUE(into->integrityCheck());
    const QHash<qint64, QVariantList> back = rowsOf(*into);
    EXPECT_EQ(back.size(), 2000 - lost.size());
    for (auto it = original.begin(); it != original.end(); ++it) {
        if (lost.contains(it.key()))
            EXPECT_FALSE(back.contains(it.key())) << it.key();
        else
            EXPECT_EQ(back.value(it.key()), it.value()) << it.key();
    }
    // The new table is the suite's own: its index and its size check came along.
    const TableDef def = into->tableDef(QStringLiteral("Qsos"));
    ASSERT_NE(def.index(QStringLiteral("ClaveIndicativo")), nullptr);
    EXPECT_EQ(def.field(QStringLiteral("Indicativo"))->size, 24);
    EXPECT_DB_ERROR(into->execute(QStringLiteral("INSERT INTO Qsos (Indicativo) VALUES (?)"),
                                  {QString(30, QLatin1Char('X'))}),
                    Code::FieldTooSmall);
}

TEST(Salvage, ATableThatCannotBeReadKeepsTheNewFilesRowsAndTheOthersComeAsTheyWere) {
    bv::test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("Libro.mdb"));
    makeLogbook(path, 300);
    {
        auto db = Database::open(path);
        TableDef extra;
        extra.name = QStringLiteral("Propios");
        extra.fields = {FieldDef::text(QStringLiteral("Indicativo"), 24)};
        db->createTable(extra);
        db->execute(QStringLiteral("INSERT INTO Propios VALUES ('EA4ZZZ')"));
        db->appendField(QStringLiteral("Control"),
                        FieldDef::of(QStringLiteral("Version2012"), FieldType::Integer));
    }
    // The new file as the start-up would make it: Control with its default
    // row and no Version2012, Qsos with a row of its own, no Propios.
    const QString nueva = folder.file(QStringLiteral("Novale.mdb"));
    auto into = Database::create(nueva);
    TableDef control;
    control.name = QStringLiteral("Control");
    control.fields = {FieldDef::of(QStringLiteral("UltimoQso"), FieldType::Long)};
    into->createTable(control);
    into->execute(QStringLiteral("INSERT INTO Control VALUES (0)"));
    into->createTable(qsosTable());
    into->execute(QStringLiteral("INSERT INTO Qsos (Numero) VALUES (-1)"));

    bv::test::noisePages(path, {rootPageOf(path, QStringLiteral("Control"))});
    const SalvageReport report = salvageRows(path, *into);

    const SalvagedTable* c = tableIn(report, QStringLiteral("Control"));
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->unreadable);
    EXPECT_EQ(c->copied, 0);
    EXPECT_EQ(into->scalar(QStringLiteral("SELECT UltimoQso FROM Control")).toInt(), 0);
    // The damaged file's extra field is appended to the new file's table.
    EXPECT_TRUE(into->hasField(QStringLiteral("Control"), QStringLiteral("Version2012")));
    // A table read whole replaces the new file's rows.
    EXPECT_EQ(into->scalar(QStringLiteral("SELECT count(*) FROM Qsos")).toInt(), 300);
    EXPECT_EQ(into->scalar(QStringLiteral("SELECT count(*) FROM Qsos WHERE Numero = -1")).toInt(), 0);
    // A table the new file lacked comes with its definition.
    ASSERT_TRUE(into->hasTable(QStringLiteral("Propios")));
    EXPECT_EQ(into->tableDef(QStringLiteral("Propios")).fields.at(0).size, 24);
    EXPECT_EQ(into->scalar(QStringLiteral("SELECT Indicativo FROM Propios")).toString(), "EA4ZZZ");
    EXPECT_TRUE(into->integrityCheck());
}

// A table Ancha whose definition, longer than a page, runs on to a page of
// its own in the list of tables.
void createWideTable(Database& db) {
    TableDef ancha;
    ancha.name = QStringLiteral("Ancha");
    for (int i = 0; i < 120; ++i) ancha.fields.append(FieldDef::text(QStringLiteral("Campo%1").arg(i), 50));
    db.createTable(ancha);
}

// The first page on which the list of tables runs on.
int listOverflowPage(const QString& path) {
    auto db = Database::open(path, Database::Mode::ReadOnly);
    return db
        ->scalar(QStringLiteral("SELECT min(pageno) FROM dbstat WHERE name = 'sqlite_schema' AND pagetype = "
                                "'overflow'"))
        .toInt();
}

TEST(Salvage, TablesListedAfterADamagedEntryAreStillRead) {
    bv::test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("Libro.mdb"));
    {
        auto db = Database::create(path);
        createWideTable(*db);
        db->execute(QStringLiteral("INSERT INTO Ancha (Campo0) VALUES ('a')"));
    }
    {
        auto db = Database::open(path);
        TableDef control;
        control.name = QStringLiteral("Control");
        control.fields = {FieldDef::of(QStringLiteral("UltimoQso"), FieldType::Long)};
        db->createTable(control);
        db->execute(QStringLiteral("INSERT INTO Control VALUES (7)"));
    }
    const int desborde = listOverflowPage(path);
    ASSERT_GT(desborde, 1);
    bv::test::noisePages(path, {desborde});
    auto into = Database::create(folder.file(QStringLiteral("Novale.mdb")));
    const SalvageReport report = salvageRows(path, *into);
    const SalvagedTable* ancha = tableIn(report, QStringLiteral("Ancha"));
    const SalvagedTable* control = tableIn(report, QStringLiteral("Control"));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->copied, 1);
    // Its entry cannot be read whole: the file no longer says it has it.
    EXPECT_EQ(ancha, nullptr);
    EXPECT_TRUE(report.listDamaged);
    // Control is listed after it, and comes back all the same.
    EXPECT_EQ(into->scalar(QStringLiteral("SELECT UltimoQso FROM Control")).toInt(), 7);
    EXPECT_TRUE(into->integrityCheck());
}

// The new file as the template would make it: the tables of the logbook,
// with rows of their own, and a table shaped like Control.
std::shared_ptr<Database> newLogbook(const QString& path) {
    auto into = Database::create(path);
    TableDef qsos = qsosTable();
    qsos.indexes = {IndexDef{QStringLiteral("ClaveIndicativo"), {QStringLiteral("Indicativo")}}};
    into->createTable(qsos);
    for (const char* name : {"Control", "Copia"}) {
        TableDef t;
        t.name = QString::fromLatin1(name);
        t.fields = {FieldDef::of(QStringLiteral("UltimoQso"), FieldType::Long)};
        into->createTable(t);
        into->execute(QStringLiteral("INSERT INTO %1 VALUES (0)").arg(t.name));
    }
    return into;
}

// A table listed after a damaged entry of the list is read from the copy
// with the list made anew: whole when its tree is sound, and row by row
// around a damaged page of it, the new file's own rows of it gone either way.
TEST(Salvage, ATableListedAfterADamagedEntryComesBackWholeOrAroundItsDamagedPage) {
    for (const bool hurt : {false, true}) {
        SCOPED_TRACE(hurt);
        bv::test::TempFolder folder;
        const QString path = folder.file(QStringLiteral("Libro.mdb"));
        createWideTable(*Database::create(path));
        makeLogbook(folder.file(QStringLiteral("Origen.mdb")), 3000);
        {
            auto db = Database::open(path);
            TableDef qsos = qsosTable();
            qsos.indexes = {IndexDef{QStringLiteral("ClaveIndicativo"), {QStringLiteral("Indicativo")}}};
            db->createTable(qsos);
            db->execute(QStringLiteral("ATTACH ? AS origen"), {folder.file(QStringLiteral("Origen.mdb"))});
            db->execute(QStringLiteral("INSERT INTO main.Qsos SELECT * FROM origen.Qsos"));
            db->execute(QStringLiteral("DETACH origen"));
        }
        const int desborde = listOverflowPage(path);
        ASSERT_GT(desborde, 1);
        const QHash<qint64, QVariantList> original = rowsOfFile(path);
        QSet<qint64> lost;
        QVector<int> pages{desborde};
        if (hurt) {
            const QVector<bv::test::LeafPage> leaves = bv::test::leafPages(path, QStringLiteral("Qsos"));
            ASSERT_GT(leaves.size(), 20);
            pages << leaves[12].page;
            for (qint64 r : leaves[12].rowids) lost.insert(r);
        }
        bv::test::noisePages(path, pages, 4096, 5);
        const QByteArray before = bv::test::fileBytes(path);

        auto into = newLogbook(folder.file(QStringLiteral("Novale.mdb")));
        into->execute(QStringLiteral("INSERT INTO Qsos (Numero, Indicativo) VALUES (99999, 'EA0NUEVO')"));
        const SalvageReport report = salvageRows(path, *into);

        EXPECT_EQ(bv::test::fileBytes(path), before);
        EXPECT_TRUE(report.listDamaged);
        const SalvagedTable* qsos = tableIn(report, QStringLiteral("Qsos"));
        ASSERT_NE(qsos, nullptr);
        EXPECT_EQ(qsos->damaged, hurt);
        EXPECT_EQ(qsos->copied, 3000 - lost.size());
        const QHash<qint64, QVariantList> back = rowsOf(*into);
        EXPECT_EQ(back.size(), 3000 - lost.size());
        for (auto it = original.begin(); it != original.end(); ++it)
            if (!lost.contains(it.key())) EXPECT_EQ(back.value(it.key()), it.value()) << it.key();
        EXPECT_EQ(into->scalar(QStringLiteral("SELECT count(*) FROM Qsos WHERE Numero = 99999")).toInt(), 0);
        EXPECT_TRUE(into->integrityCheck());
        EXPECT_EQ(into->scalar(QStringLiteral("SELECT count(*) FROM pragma_database_list WHERE name NOT IN ('main', 'temp')")).toInt(), 0);
    }
}

// The list of tables turned to noise (and, in the second case, some pages of
// QSOs too): every QSO of the other pages comes back from its page, field
// for field, long notes on overflow pages included; rows that fit two tables
// go to the one whose place their page has in the new file, or else are
// left out and counted, and that table keeps the new file's rows.
TEST(Salvage, WithTheListOfTablesLostTheRowsComeBackFromTheirPages) {
    for (const int hurt : {0, 3}) {
        SCOPED_TRACE(hurt);
        bv::test::TempFolder folder;
        const QString path = folder.file(QStringLiteral("Libro.mdb"));
        makeLogbook(path, 3000);
        {
            auto db = Database::open(path);
            db->execute(QStringLiteral("UPDATE Qsos SET Notas = ? WHERE Numero IN (7, 1500)"),
                        {QString(9000, QChar(0x00f1))});
            db->execute(QStringLiteral("UPDATE Qsos SET Banda = NULL WHERE Numero = 8"));
            TableDef copia;
            copia.name = QStringLiteral("Copia");
            copia.fields = {FieldDef::of(QStringLiteral("UltimoQso"), FieldType::Long)};
            db->createTable(copia);
            for (int i = 1; i <= 3; ++i) db->execute(QStringLiteral("INSERT INTO Copia VALUES (?)"), {i});
        }
        const QHash<qint64, QVariantList> original = rowsOfFile(path);
        const QVector<bv::test::LeafPage> leaves = bv::test::leafPages(path, QStringLiteral("Qsos"));
        ASSERT_GT(leaves.size(), 40);
        QSet<qint64> lost;
        QVector<int> pages;
        for (int k = 0; k < hurt; ++k) {
            const bv::test::LeafPage& leaf = leaves[10 + 9 * k];
            pages << leaf.page;
            for (qint64 r : leaf.rowids) lost.insert(r);
        }
        bv::test::noisePages(path, pages, 4096, 7);
        bv::test::noiseFirstPageBody(path);
        const QByteArray before = bv::test::fileBytes(path);

        auto into = newLogbook(folder.file(QStringLiteral("Novale.mdb")));
        const SalvageReport report = salvageRows(path, *into);

        EXPECT_EQ(bv::test::fileBytes(path), before);
        EXPECT_TRUE(report.listDamaged);
        EXPECT_TRUE(report.pagesRead);
        const SalvagedTable* qsos = tableIn(report, QStringLiteral("Qsos"));
        ASSERT_NE(qsos, nullptr);
        EXPECT_EQ(qsos->before, -1);
        EXPECT_EQ(qsos->copied, 3000 - lost.size());
        EXPECT_EQ(qsos->loose, qsos->copied);
        const QHash<qint64, QVariantList> back = rowsOf(*into);
        EXPECT_EQ(back.size(), 3000 - lost.size());
        for (auto it = original.begin(); it != original.end(); ++it)
            if (!lost.contains(it.key())) EXPECT_EQ(back.value(it.key()), it.value()) << it.key();
        // Control's row and Copia's three fit both tables. Control's page
        // is where the new file has Control's: it goes there. Copia's three,
        // made later in the damaged file than in the new one, are counted
        // and left out.
        EXPECT_EQ(report.looseAmbiguous, 3);
        EXPECT_EQ(report.looseTaken, 3000 - lost.size() + 1);
        EXPECT_EQ(into->scalar(QStringLiteral("SELECT group_concat(UltimoQso) FROM Control")).toString(),
                  "3000");
        EXPECT_EQ(into->scalar(QStringLiteral("SELECT group_concat(UltimoQso) FROM Copia")).toString(), "0");
        EXPECT_TRUE(into->integrityCheck());
    }
}

// The rows of a page belong to one table: a table whose rows alone would fit
// two is told by the other rows of its page; a record written before a field
// was appended fits its table by its first fields; a row that fits nothing
// is counted.
TEST(Salvage, LooseRowsGoToTheOneTableTheirPageFits) {
    bv::test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("Libro.mdb"));
    {
        auto db = Database::create(path);
        TableDef a;
        a.name = QStringLiteral("Notas");
        a.fields = {FieldDef::text(QStringLiteral("Texto"), 50),
                    FieldDef::of(QStringLiteral("Valor"), FieldType::Double)};
        db->createTable(a);
        db->execute(QStringLiteral("INSERT INTO Notas VALUES ('uno', NULL), ('dos', 2.5)"));
        db->appendField(QStringLiteral("Notas"), FieldDef::of(QStringLiteral("Marca"), FieldType::Long));
        db->execute(QStringLiteral("INSERT INTO Notas VALUES ('tres', 3, 1)"));
        TableDef b;
        b.name = QStringLiteral("Otra");
        b.fields = {FieldDef::text(QStringLiteral("Texto"), 50),
                    FieldDef::of(QStringLiteral("Peso"), FieldType::Long),
                    FieldDef::text(QStringLiteral("Nada"), 5)};
        db->createTable(b);
        TableDef c;
        c.name = QStringLiteral("Sola");
        c.fields = {FieldDef::of(QStringLiteral("Dato"), FieldType::LongBinary)};
        db->createTable(c);
        db->execute(QStringLiteral("INSERT INTO Sola VALUES (x'0102')"));
    }
    bv::test::noiseFirstPageBody(path);
    // The new file: Notas with its three fields, Otra, and no Sola.
    auto into = Database::create(folder.file(QStringLiteral("Novale.mdb")));
    into->createTable({QStringLiteral("Notas"),
                       {FieldDef::text(QStringLiteral("Texto"), 50),
                        FieldDef::of(QStringLiteral("Valor"), FieldType::Double),
                        FieldDef::of(QStringLiteral("Marca"), FieldType::Long)},
                       {}});
    into->createTable(
        {QStringLiteral("Otra"),
         {FieldDef::text(QStringLiteral("Texto"), 50), FieldDef::of(QStringLiteral("Peso"), FieldType::Long),
          FieldDef::text(QStringLiteral("Nada"), 5)},
         {}});
    const SalvageReport report = salvageRows(path, *into);
    EXPECT_EQ(into->scalar(QStringLiteral("SELECT group_concat(Texto || '/' || ifnull(Valor, '-') || '/' || "
                                          "ifnull(Marca, '-'), ' ') FROM Notas"))
                  .toString(),
              "uno/-/- dos/2.5/- tres/3.0/1");
    EXPECT_EQ(into->scalar(QStringLiteral("SELECT count(*) FROM Otra")).toInt(), 0);
    EXPECT_EQ(report.looseUnfit, 1);  // Sola's blob
    EXPECT_EQ(report.looseAmbiguous, 0);
    const SalvagedTable* notas = tableIn(report, QStringLiteral("Notas"));
    ASSERT_NE(notas, nullptr);
    EXPECT_EQ(notas->loose, 3);
}

// The new table's rules refuse loose rows as the engine's own checks would:
// a text longer than its size in characters (not bytes), a required field
// left Null, an empty text where none is allowed. With those rules only,
// the rows are judged in code; a rule of any other kind in the new file
// leaves every judgement to the engine, with the same outcome. Afterwards
// the new file has its indexes again, checks every later write, and its
// connection commits as durably as before.
TEST(Salvage, LooseRowsMeetTheNewTablesRulesAndItsIndexesComeBack) {
    for (const bool otherRule : {false, true}) {
        SCOPED_TRACE(otherRule);
        bv::test::TempFolder folder;
        const QString path = folder.file(QStringLiteral("Libro.mdb"));
        {
            auto db = Database::create(path);
            db->createTable(qsosTable());
            db->execute(QStringLiteral(
                "INSERT INTO Qsos (rowid, Numero, Indicativo, Banda, Notas) VALUES "
                "(1, 1, 'EA1ÑÑÑ', '20', 'nota'), (2, 2, 'EA1ABCD', '20', 'nota'), "
                "(3, 3, 'EA2AA', NULL, 'nota'), (4, 4, 'EA3AA', '40', ''), (5, 5, 'EA4AA', '40', NULL)"));
        }
        bv::test::noiseFirstPageBody(path);

        auto into = Database::create(folder.file(QStringLiteral("Novale.mdb")));
        TableDef qsos = qsosTable();
        qsos.fields[1].size = 6;
        qsos.fields[2].required = true;
        qsos.fields[3].allowZeroLength = false;
        qsos.indexes = {IndexDef{QStringLiteral("ClaveIndicativo"), {QStringLiteral("Indicativo")}}};
        into->createTable(qsos);
        if (otherRule)
            into->execute(QStringLiteral("CREATE TABLE Rara (Dato TEXT CHECK (Dato <> 'no'))"));
        const QString indexSql = QStringLiteral(
            "SELECT group_concat(name || ':' || sql, '|') FROM sqlite_master WHERE type = 'index'");
        const QString indexesBefore = into->scalar(indexSql).toString();
        ASSERT_FALSE(indexesBefore.isEmpty());

        const SalvageReport report = salvageRows(path, *into);
        EXPECT_TRUE(report.pagesRead);
        EXPECT_EQ(into->scalar(QStringLiteral("SELECT group_concat(rowid) FROM Qsos")).toString(), "1,5");
        EXPECT_EQ(report.looseTaken, 2);
        EXPECT_EQ(report.looseKnown, 3);

        EXPECT_EQ(into->scalar(indexSql).toString(), indexesBefore);
        EXPECT_EQ(into->scalar(QStringLiteral("SELECT count(*) FROM Qsos INDEXED BY "
                                              "\"Qsos.ClaveIndicativo\" WHERE Indicativo = 'EA4AA'"))
                      .toInt(),
                  1);
        EXPECT_EQ(into->scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2);
        EXPECT_EQ(into->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), "delete");
        EXPECT_THROW(into->execute(QStringLiteral("INSERT INTO Qsos (Indicativo, Banda) VALUES "
                                                  "('EA1ABCD', '20')")),
                     DbError);
        EXPECT_TRUE(into->integrityCheck());
    }
}

// Loose rows with their Null fields in every combination (more than the
// inserts prepared for each shape of row): each comes back field for field,
// a Null staying Null in a field that has a default of its own.
TEST(Salvage, LooseRowsKeepEveryNullWhateverFieldsTheyFill) {
    const QString table = QStringLiteral(
        "CREATE TABLE Marcas (A INTEGER, B TEXT, C INTEGER DEFAULT 7, D TEXT DEFAULT 'x', E REAL, "
        "F TEXT, G INTEGER, H TEXT)");
    bv::test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("Libro.mdb"));
    const QString rows = QStringLiteral("SELECT group_concat(f, ' ') FROM (SELECT rowid || ':' || "
                                        "quote(A) || quote(B) || quote(C) || quote(D) || quote(E) || "
                                        "quote(F) || quote(G) || quote(H) AS f FROM Marcas ORDER BY rowid)");
    QString original;
    {
        auto db = Database::create(path);
        db->execute(table);
        Transaction t(*db);
        for (int i = 0; i < 300; ++i) {
            const auto v = [&](int bit, const QVariant& value) {
                return (i >> bit) & 1 ? value : QVariant();
            };
            db->execute(QStringLiteral("INSERT INTO Marcas VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                        {v(0, i), v(1, QStringLiteral("b%1").arg(i)), v(2, i * 2), v(3, QStringLiteral("d")),
                         v(4, i / 4.0), v(5, QStringLiteral("f")), v(6, -i), v(7, QStringLiteral("h%1").arg(i))});
        }
        t.commit();
        original = db->scalar(rows).toString();
    }
    bv::test::noiseFirstPageBody(path);

    auto into = Database::create(folder.file(QStringLiteral("Novale.mdb")));
    into->execute(table);
    const SalvageReport report = salvageRows(path, *into);
    EXPECT_TRUE(report.pagesRead);
    EXPECT_EQ(report.looseTaken, 300);
    EXPECT_EQ(into->scalar(rows).toString(), original);
    EXPECT_TRUE(into->integrityCheck());
}

// Damage of every kind at random places: the damaged file is never written,
// nothing throws, and the new file is sound.
TEST(Salvage, AnyDamageGivesOnlyRowsTheFileHadAndNeverWritesIt) {
    bv::test::TempFolder folder;
    const QString sound = folder.file(QStringLiteral("Sano.mdb"));
    makeLogbook(sound, 400);
    const QHash<qint64, QVariantList> original = rowsOfFile(sound);
    const QByteArray bytes = bv::test::fileBytes(sound);
    const int pages = int(bytes.size() / 4096);
    std::mt19937 random(20250102);
    for (int caso = 0; caso < 120; ++caso) {
        const QString path = folder.file(QStringLiteral("Danada%1.mdb").arg(caso));
        ASSERT_TRUE(QFile::copy(sound, path));
        switch (caso % 3) {
            case 0: {
                QVector<int> hit;
                for (int n = 1 + int(random() % 3); n > 0; --n) hit << 1 + int(random() % pages);
                bv::test::noisePages(path, hit, 4096, random());
                break;
            }
            case 1:
                QFile::resize(path, 4096 + qint64(random() % (bytes.size() - 4096)));
                break;
            default: {
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                for (int n = 0; n < 40; ++n) {
                    f.seek(100 + qint64(random() % (bytes.size() - 100)));
                    f.putChar(char(random()));
                }
            }
        }
        const QByteArray before = bv::test::fileBytes(path);
        const QString nueva = folder.file(QStringLiteral("Novale%1.mdb").arg(caso));
        auto into = Database::create(nueva);
        SalvageReport report;
        ASSERT_NO_THROW(report = salvageRows(path, *into)) << caso;
        EXPECT_EQ(bv::test::fileBytes(path), before) << caso;
        EXPECT_TRUE(into->integrityCheck()) << caso;
        if (into->hasTable(QStringLiteral("Qsos"))) {
            const QHash<qint64, QVariantList> back = rowsOf(*into);
            // Flipped bytes can leave a row readable with other values; whole
            // pages of noise and a cut file give rows as they were, or none.
            if (caso % 3 != 2)
                for (auto it = back.begin(); it != back.end(); ++it)
                    EXPECT_EQ(original.value(it.key()), it.value()) << caso << " " << it.key();
            if (const SalvagedTable* t = tableIn(report, QStringLiteral("Qsos")))
                EXPECT_EQ(t->copied, back.size()) << caso;
        }
        into->close();
        QFile::remove(path);
        QFile::remove(nueva);
    }
}

}  // namespace
}  // namespace bv::db::test
