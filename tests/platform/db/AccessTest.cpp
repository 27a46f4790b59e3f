// Real Access files, read through the child reader: tables and rows as the
// file holds them, and a damaged or foreign file failing with its message.

#include <QFile>
#include <QProcess>
#include <random>

#include "DbTestSupport.h"
#include "platform/db/AccessStream.h"
#include "support/EscritorJet4.h"

namespace bv::db::test {
namespace {

using bv::test::BaseJet;
using bv::test::TablaJet;
using bv::test::TipoJet;

// Builds the database most tests here start from: three local tables and the name of a linked one.
// The rows of Libro cover the value cases: filled, Null and empty text.
BaseJet sampleBase() {
    TablaJet libro{QStringLiteral("Libro"),
                   {{QStringLiteral("Indicativo"), TipoJet::Texto, 12},
                    {QStringLiteral("Fecha"), TipoJet::Fecha},
                    {QStringLiteral("Frecuencia"), TipoJet::Doble},
                    {QStringLiteral("Numero"), TipoJet::Largo},
                    {QStringLiteral("Corto"), TipoJet::Entero},
                    {QStringLiteral("Qsl"), TipoJet::SiNo},
                    {QStringLiteral("Notas"), TipoJet::Memo}},
                   {}};
    // Values go in column order, since a row carries no field names.
    libro.filas.append({QStringLiteral("EA4ABC"), QDateTime(QDate(2001, 5, 3), QTime(14, 25, 10)), 14.195, 123456,
                        -7, true, QStringLiteral("hola ñandú")});
    // The yes/no column gets a plain false while the rest get Null; the reading test expects the
    // same split.
    libro.filas.append({QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), false, QVariant()});
    // QString() inside a row makes a valid QVariant holding empty text, unlike QVariant() above,
    // which is Null. 32767 is the top of the signed 16-bit range.
    libro.filas.append({QString(), QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)), 7.05, -2, 32767, true,
                        QString()});
    TablaJet vacia{QStringLiteral("Vacia"), {{QStringLiteral("A"), TipoJet::Texto, 5}}, {}};
    TablaJet muchas{QStringLiteral("Muchas"), {{QStringLiteral("N"), TipoJet::Largo}, {QStringLiteral("T"), TipoJet::Texto, 200}}, {}};
    // 300 rows of 150 characters come to 45,000, far more than one 4096-byte page holds, so
    // reading them has to cross pages.
    for (int i = 0; i < 300; ++i) muchas.filas.append({i, QString(150, QLatin1Char('a' + i % 26))});
    return BaseJet{{libro, vacia, muchas}, {QStringLiteral("Enlazada")}};
}

// The choice of reader lives outside the fixture object, so it is put back before and after each
// test; otherwise a script chosen by one test would still serve the next.
class AccessTest : public ::testing::Test {
protected:
    void SetUp() override { bv::db::testing::setAccessReader(QString()); }
    void TearDown() override { bv::db::testing::setAccessReader(QString()); }
    // Returns the full path of the written file. The QFile closes on leaving, so the bytes are out
    // before the caller opens the path. EXPECT is used because ASSERT needs a function returning
    // void.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = folder.file(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    bv::test::TempFolder folder;
};

TEST_F(AccessTest, TablesFieldsAndRowsAsTheFileHoldsThem) {
    const QString path = write(QStringLiteral("Origen.mdb"), bv::test::escribeJet4(sampleBase()));
    auto db = Database::open(path);
    EXPECT_TRUE(db->readOnly());
    EXPECT_EQ(db->path(), path);
    EXPECT_EQ(db->tableNames(), (QStringList{"Libro", "Vacia", "Muchas"}));
    // The linked table is listed apart and does not appear among the local names above.
    EXPECT_EQ(db->linkedTables(), QStringList{"Enlazada"});

    const TableDef def = db->tableDef(QStringLiteral("Libro"));
    ASSERT_EQ(def.fields.size(), 7);
    // Expected type and size by column position. Text keeps its declared 12, Memo reports 0 and
    // the others report their width in bytes.
    const QVector<QPair<FieldType, int>> shapes{{FieldType::Text, 12}, {FieldType::Date, 8},
                                                {FieldType::Double, 8}, {FieldType::Long, 4},
                                                {FieldType::Integer, 2}, {FieldType::Boolean, 1},
                                                {FieldType::Memo, 0}};
    for (int i = 0; i < shapes.size(); ++i) {
        EXPECT_EQ(def.fields[i].ordinalPosition, i);
        EXPECT_EQ(int(def.fields[i].type), int(shapes[i].first)) << def.fields[i].name.toStdString();
        EXPECT_EQ(def.fields[i].size, shapes[i].second) << def.fields[i].name.toStdString();
    }

    auto rs = db->openRecordset(QStringLiteral("Libro"), RecordsetType::Snapshot);
    ASSERT_EQ(rs->recordCount(), 3);
    EXPECT_EQ(rs->value(0).toString(), "EA4ABC");
    EXPECT_EQ(rs->value(1).toDateTime(), QDateTime(QDate(2001, 5, 3), QTime(14, 25, 10)));
    EXPECT_DOUBLE_EQ(rs->value(2).toDouble(), 14.195);
    EXPECT_EQ(rs->value(3).toLongLong(), 123456);
    EXPECT_EQ(rs->value(4).toLongLong(), -7);
    EXPECT_TRUE(rs->value(5).toBool());
    EXPECT_EQ(rs->value(6).toString(), QStringLiteral("hola ñandú"));
    rs->moveNext();
    // Column 5 is left out because the yes/no value of this row is false, not Null; it is checked
    // on its own below.
    for (int i : {0, 1, 2, 3, 4, 6}) EXPECT_FALSE(rs->value(i).isValid()) << i;
    EXPECT_FALSE(rs->value(5).toBool());
    rs->moveNext();
    // An empty text is not Null.
    EXPECT_TRUE(rs->value(0).isValid());
    // Qt compares a null QString equal to an empty one, so this line alone would not tell Null
    // from empty; isValid() does.
    EXPECT_EQ(rs->value(0).toString(), QString());
    EXPECT_TRUE(rs->value(6).isValid());
    EXPECT_EQ(rs->value(4).toLongLong(), 32767);

    auto muchas = db->openRecordset(QStringLiteral("Muchas"), RecordsetType::Snapshot);
    EXPECT_EQ(muchas->recordCount(), 300);
    muchas->moveLast();
    EXPECT_EQ(muchas->value(0).toLongLong(), 299);
    // Row 299 repeats the letter at 299 % 26 = 13, which is 'n', 150 times.
    EXPECT_EQ(muchas->text(1), QString(150, QLatin1Char('a' + 299 % 26)));

    EXPECT_DB_ERROR(db->execute(QStringLiteral("DELETE FROM Libro")), DbErrorCode::ReadOnly);
}

// The fixtures are Access files that another reader takes as they were written.
TEST_F(AccessTest, MdbExportReadsTheFixtureBack) {
    const QString path = write(QStringLiteral("Origen.mdb"), bv::test::escribeJet4(sampleBase()));
    QProcess tables;
    // With -1 the tool prints one name per line. waitForFinished() also returns false when the
    // program cannot start, so the test needs the mdb tools on the path.
    tables.start(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), path});
    ASSERT_TRUE(tables.waitForFinished(20000));
    EXPECT_EQ(tables.readAllStandardOutput(), "Libro\nVacia\nMuchas\n");
    QProcess exp;
    exp.start(QStringLiteral("mdb-export"), {QStringLiteral("-T"), QStringLiteral("%Y-%m-%d %H:%M:%S"), path,
                                             QStringLiteral("Libro")});
    ASSERT_TRUE(exp.waitForFinished(20000));
    // Null and empty text both come out as nothing between commas, so this output cannot tell them
    // apart; the reading test above does. Yes/no values come out as 1 and 0.
    EXPECT_EQ(exp.readAllStandardOutput().toStdString(),
              QStringLiteral("Indicativo,Fecha,Frecuencia,Numero,Corto,Qsl,Notas\n"
                             "\"EA4ABC\",\"2001-05-03 14:25:10\",14.195,123456,-7,1,\"hola ñandú\"\n"
                             ",,,,,0,\n"
                             ",\"1999-12-31 23:59:59\",7.05,-2,32767,1,\n").toStdString());
}

// Damaged or foreign files: each fails with a message naming it, and the
// caller goes on (the next good file opens).
TEST_F(AccessTest, DamagedAndForeignFilesFailWithTheirMessage) {
    const QByteArray good = bv::test::escribeJet4(sampleBase());
    // The fixed seed gives the same noise on each run. Both noise cases draw from this one
    // generator, so reordering them changes their bytes.
    std::mt19937 random(7);
    // Overwrites from the start of page fromPage to the end: 2 starts at byte 8192 and leaves the
    // first two pages whole. The array is taken by value, so good stays intact for the other
    // cases.
    auto noise = [&](QByteArray b, int fromPage) {
        for (qsizetype i = fromPage * 4096; i < b.size(); ++i) b[i] = char(random() & 0xff);
        return b;
    };
    QByteArray wrongVersion = good;
    // One byte differs from the good file, so the refusal depends on it alone.
    wrongVersion[0x14] = char(0x42);
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(3000, '\x11');
    // The cuts fall at different depths: 4096 * 3 + 100 ends 100 bytes into the fourth page, while
    // 200 bytes do not complete the first.
    const QVector<QPair<const char*, QByteArray>> cases{
        {"truncated", good.left(4096 * 3 + 100)},
        {"catalog noise", noise(good, 2)},
        {"table noise", noise(good, 3)},
        {"wrong version", wrongVersion},
        {"header only", good.left(200)},
        {"picture", png},
    };
    for (const auto& [name, bytes] : cases) {
        const QString path = write(QStringLiteral("%1.mdb").arg(QLatin1String(name)).replace(' ', '_'), bytes);
        // Two outcomes are accepted: a DbError that names the file, or, for table noise alone, a
        // full read. Any other case that gets past the loop fails at the name comparison.
        try {
            auto db = Database::open(path);
            // Noise over a table's pages may still read as rows: what it gives is readable.
            for (const QString& t : db->tableNames()) db->openRecordset(t, RecordsetType::Snapshot);
            EXPECT_STREQ(name, "table noise");
        } catch (const DbError& e) {
            EXPECT_TRUE(e.damaged()) << name << ": " << e.what();
            EXPECT_TRUE(e.message().contains(path)) << name << ": " << e.what();
        }
    }
    BaseJet cifrada = sampleBase();
    // The tables are the same as in the good file; setting this key is the one difference, so the
    // message has to come from the encryption.
    cifrada.claveCifrado = 0x1234567;
    const QString protegida = write(QStringLiteral("Cifrada.mdb"), bv::test::escribeJet4(cifrada));
    try {
        Database::open(protegida);
        ADD_FAILURE() << "an encrypted file opened";
    } catch (const DbError& e) {
        EXPECT_EQ(int(e.code()), int(DbErrorCode::Corrupt));
        EXPECT_TRUE(e.message().contains(QStringLiteral("protegida o cifrada"))) << e.what();
    }
    // A name the engine keeps for itself: the file cannot be taken as it is.
    BaseJet reservada = sampleBase();
    // SQLite refuses user tables whose name starts with sqlite_. Renaming Vacia leaves the rest of
    // the file as good as before.
    reservada.tablas[1].nombre = QStringLiteral("sqlite_tabla");
    EXPECT_DB_ERROR(Database::open(write(QStringLiteral("Reservada.mdb"), bv::test::escribeJet4(reservada))),
                    DbErrorCode::Corrupt);
    const QString ok = write(QStringLiteral("Bueno.mdb"), good);
    // The count is 3 because the linked table is not among the names.
    EXPECT_EQ(Database::open(ok)->tableNames().size(), 3);
}

// A reader that dies or hangs ends in a message, never in the caller.
TEST_F(AccessTest, AReaderThatCrashesOrHangsIsReported) {
    // The database is good in all three cases, so the failure can come from the reader script
    // alone.
    const QString path = write(QStringLiteral("Origen.mdb"), bv::test::escribeJet4(sampleBase()));
    struct Case {
        const char* script;
        const char* words;
    };
    // The first script sends one byte before it kills itself, so the crash has to be reported
    // rather than the cut stream. In the second, exec replaces the shell, so stopping the child
    // stops sleep itself and leaves no process behind. The third ends normally, but its bytes are
    // not a valid stream.
    const Case cases[] = {
        {"#!/bin/sh\nprintf 'T'\nkill -SEGV $$\n", "se interrumpió"},
        {"#!/bin/sh\nexec sleep 30\n", "no terminó a tiempo"},
        {"#!/bin/sh\nhead -c 5000 /dev/urandom\n", "dañada"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString program = folder.file(QStringLiteral("lector%1").arg(++n));
        QFile f(program);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.script);
        // Closing writes out the buffered script before it is run; some systems also refuse to
        // execute a file still open for writing.
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The limit of 500 has to run out long before the 30 seconds of sleep, or that case would
        // slow the suite.
        bv::db::testing::setAccessReader(program, 500);
        try {
            Database::open(path);
            ADD_FAILURE() << c.script;
        } catch (const DbError& e) {
            // The three cases share one code, so the words in the message are what tells them
            // apart. The file named is the database, not the script.
            EXPECT_EQ(int(e.code()), int(DbErrorCode::Corrupt)) << e.what();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.words))) << e.what();
            EXPECT_EQ(e.file(), path);
        }
    }
}

// A table of `columnas` short-number columns and no rows: its definition
// spans pages, and the reader binds a buffer to every column.
BaseJet anchaBase(int columnas) {
    TablaJet ancha{QStringLiteral("Ancha"), {}, {}};
    // Names follow the position from C0, so 400 columns end at C399, the one looked up below.
    for (int c = 0; c < columnas; ++c) ancha.columnas.append({QStringLiteral("C%1").arg(c), TipoJet::Entero});
    return BaseJet{{ancha}, {}};
}

// The reader built without the sanitizers keeps its memory cap: a table
// whose buffers need more than the cap ends in the file's message, while
// the same shape within it reads whole.
TEST_F(AccessTest, AFileNeedingMoreMemoryThanTheReaderMayUseFailsWithItsMessage) {
    // Replaces the reader for this test; TearDown puts the choice back.
    bv::db::testing::setAccessReader(QStringLiteral(BV_LECTOR_ACCESS_LLANO));

    const QString cabe = write(QStringLiteral("Ancha.mdb"), bv::test::escribeJet4(anchaBase(400)));
    auto db = Database::open(cabe);
    const auto def = db->tableDef(QStringLiteral("Ancha"));
    ASSERT_EQ(def.fields.size(), 400);
    // Finding the last name shows the definition was followed to its end, which the count alone
    // would not show.
    EXPECT_GE(def.fieldIndex(QStringLiteral("C399")), 0);

    // 9,000 buffers of a quarter of a megabyte: over 2 GiB. The reader is
    // stopped by its cap while binding them; without it, it would bind them
    // all and only the count of fields would then refuse the file.
    const QString enorme = write(QStringLiteral("Enorme.mdb"), bv::test::escribeJet4(anchaBase(9000)));
    try {
        Database::open(enorme);
        ADD_FAILURE() << "se abrió";
    } catch (const DbError& e) {
        EXPECT_EQ(e.file(), enorme);
        EXPECT_TRUE(e.damaged()) << e.what();
        EXPECT_TRUE(e.message().contains(enorme)) << e.what();
        // These are the words a killed reader gives in the crash test; they show that the reader
        // was stopped, not that the file was refused for its number of fields.
        EXPECT_TRUE(e.message().contains(QStringLiteral("se interrumpió"))) << e.what();
    }
}

// Builds one frame: a kind byte, the payload length in four bytes with the lowest first, then the
// payload. A 7-byte row becomes 'R', 7, 0, 0, 0 and its bytes, 12 in total; an empty payload still
// takes 5.
QByteArray frameOf(char kind, const QByteArray& payload) {
    QByteArray f(1, kind);
    const quint32 n = quint32(payload.size());
    for (int i = 0; i < 4; ++i) f.append(char((n >> (8 * i)) & 0xff));
    return f + payload;
}

// Text goes with a two-byte length, lowest first. The high byte is fixed at zero, so s may hold at
// most 255 bytes; "T" becomes 1, 0, 'T'.
QByteArray textOf(const QByteArray& s) {
    return QByteArray(1, char(s.size())) + QByteArray(1, '\0') + s;
}

TEST(AccessStreamTest, MalformedStreamsAreDamaged) {
    // Table "T" with a field count of 1, then field "A" with its type byte and the size 5 in four
    // bytes. Literals holding zeros need their length given, or QByteArray would stop at the first
    // zero.
    const QByteArray table = frameOf('T', textOf("T") + QByteArray(1, '\0') + QByteArray("\1\0", 2) + textOf("A") +
                                              QByteArray(1, '\x0a') + QByteArray("\5\0\0\0", 4));
    const QByteArray begin = frameOf('B', QByteArray(4, '\0'));
    // The value has a leading byte, its length 2 in four bytes, then "ab": 7 bytes that fill the
    // payload exactly.
    const QByteArray row = frameOf('R', QByteArray("\1\2\0\0\0ab", 7));
    const QByteArray end = frameOf('Z', {});
    // The good order comes first: table, begin, row, end. Since these pieces parse, the cases
    // below fail because of how they are altered or arranged.
    const QVector<AccessTable> ok = parseAccessStream(table + begin + row + end, QStringLiteral("x.mdb"));
    ASSERT_EQ(ok.size(), 1);
    EXPECT_EQ(ok[0].rows, (QVector<QVariantList>{{QStringLiteral("ab")}}));

    // The table frame takes 19 bytes and begin 9, so a cut at 30 leaves two bytes of the row's
    // header. "Row too long" has one byte left over after its value, and "value past frame" claims
    // 127 bytes where two remain. The duplicate pair is "A" and "a", so field names must be
    // compared without regard to case.
    const QVector<QPair<const char*, QByteArray>> bad{
        {"empty", {}},
        {"no end", table + begin + row},
        {"cut frame", (table + begin + row + end).left(30)},
        {"after end", table + end + end},
        {"row before begin", table + row + end},
        {"begin twice", table + begin + begin + end},
        {"table after rows", table + begin + table + end},
        {"unknown kind", table + frameOf('Q', {}) + end},
        {"row too long", table + begin + frameOf('R', QByteArray("\1\2\0\0\0abc", 8)) + end},
        {"value past frame", table + begin + frameOf('R', QByteArray("\1\x7f\0\0\0ab", 7)) + end},
        {"duplicate field",
         frameOf('T', textOf("T") + QByteArray(1, '\0') + QByteArray("\2\0", 2) + textOf("A") + QByteArray(1, '\4') +
                          QByteArray(4, '\0') + textOf("a") + QByteArray(1, '\4') + QByteArray(4, '\0')) +
             end},
        {"error", frameOf('X', QByteArray(1, '\3'))},
    };
    for (const auto& [name, bytes] : bad)
        EXPECT_DB_ERROR(parseAccessStream(bytes, QStringLiteral("x.mdb")), DbErrorCode::Corrupt) ;
    // The byte in an 'X' frame selects the error: 1 gives NotADatabase here, while 3 gave Corrupt
    // in the list above.
    EXPECT_DB_ERROR(parseAccessStream(frameOf('X', QByteArray(1, '\1')), QStringLiteral("x.mdb")),
                    DbErrorCode::NotADatabase);
}

}  // namespace
}  // namespace bv::db::test
