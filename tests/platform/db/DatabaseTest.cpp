// Opening files, statements with bound values, transactions.

#include <sqlite3.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include "DbTestSupport.h"

namespace bv::db::test {
namespace {

using Code = DbErrorCode;

// Opening and creating are separate calls: sqlite3_open() by itself makes a missing file, so the
// test also looks at the disk after the refusal. The three refusals differ in kind: no file, a
// file with other contents, a file with no contents.
TEST(DatabaseOpen, RefusesMissingAndForeignFilesAndNeverCreatesSilently) {
    bv::test::TempFolder folder;
    const QString missing = folder.file(QStringLiteral("NoExiste.mdb"));
    EXPECT_DB_ERROR(Database::open(missing), Code::FileNotFound);
    EXPECT_FALSE(QFile::exists(missing));

    const QString text = folder.file(QStringLiteral("Texto.mdb"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The length is given because the literal has a NUL after its first 15 characters; a write
        // that measured the string would stop there. 80 stays within the literal.
        f.write("Standard Jet DB\0 this is not SQLite at all, just some bytes to fill a header.......", 80);
    }
    EXPECT_DB_ERROR(Database::open(text), Code::NotADatabase);

    const QString empty = folder.file(QStringLiteral("Vacio.mdb"));
    // Opening for writing makes a file of zero bytes, and the temporary closes it at the end of
    // the statement. SQLite itself takes such a file for a new, empty database, so the refusal has
    // to come from open().
    QFile(empty).open(QIODevice::WriteOnly);
    EXPECT_DB_ERROR(Database::open(empty), Code::NotADatabase);
}

TEST(DatabaseOpen, CreateRefusesAnExistingFileAndOpensSharedWithARollbackJournal) {
    bv::test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("Libro.mdb"));
    {
        // The block drops this handle before create() is tried on the same path, so that the
        // refusal below is about the file being there and not about someone holding it.
        auto db = Database::create(path);
        db->execute(QStringLiteral("CREATE TABLE t (x LONG INTEGER)"));
        db->execute(QStringLiteral("INSERT INTO t VALUES (1)"));
    }
    EXPECT_DB_ERROR(Database::create(path), Code::Generic);
    // The header is written at once, in one commit: a file created and closed
    // opens as a database.
    const QString nueva = folder.file(QStringLiteral("Nueva.mdb"));
    Database::create(nueva)->close();
    EXPECT_GT(QFileInfo(nueva).size(), 0);
    EXPECT_TRUE(Database::open(nueva)->tableNames().isEmpty());
    // This handle has committed nothing, so the 1 is read from the file. It also shows that the
    // open() of the line before wrote nothing: a commit on opening would make it 2.
    EXPECT_EQ(Database::open(nueva)->commitCount(), 1u);
    auto db = Database::open(path);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT x FROM t")).toLongLong(), 1);  // create() left the data alone
    // WAL mode is remembered in the file, while synchronous, busy_timeout and foreign_keys belong
    // to each connection. The values below are therefore what open() leaves on a new handle, not
    // something kept from create().
    EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2);  // FULL
    EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA busy_timeout")).toInt(), Database::kBusyTimeoutMs);
    EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 0);
    EXPECT_TRUE(db->integrityCheck());

    // Opened while db still holds the same file: the two handles share it.
    auto ro = Database::open(path, Database::Mode::ReadOnly);
    EXPECT_TRUE(ro->readOnly());
    EXPECT_DB_ERROR(ro->execute(QStringLiteral("INSERT INTO t VALUES (2)")), Code::ReadOnly);
    auto rs = ro->openRecordset(QStringLiteral("t"));
    // A recordset takes its mode from its database: updatable() tells the caller beforehand, and
    // addNew() already throws, without waiting for update().
    EXPECT_FALSE(rs->updatable());
    EXPECT_DB_ERROR(rs->addNew(), Code::ReadOnly);
    // A result copied for reading works on a read-only file too.
    auto sum = ro->openRecordset(QStringLiteral("SELECT sum(x) AS s FROM t"), RecordsetType::Snapshot);
    EXPECT_EQ(sum->value(0).toLongLong(), 1);
}

TEST_F(DbTest, ALongBinaryReadsInPiecesOfTheFile) {
    db->createTable({QStringLiteral("Fotos"),
                     {FieldDef::text(QStringLiteral("Nombre"), 20), FieldDef::of(QStringLiteral("Datos"), FieldType::LongBinary)},
                     {}});
    QByteArray foto(100000, '\0');
    // The i / 256 term keeps the blocks of 256 bytes from being alike. With i * 31 alone, byte 256
    // would equal byte 0 (256 * 31 is a multiple of 256) and a piece read 256 bytes off would
    // pass; with the term, byte 0 is 0 and byte 256 is 1.
    for (int i = 0; i < foto.size(); ++i) foto[i] = char(i * 31 + i / 256);
    db->execute(QStringLiteral("INSERT INTO Fotos VALUES ('a', ?)"), {foto});
    db->execute(QStringLiteral("INSERT INTO Fotos VALUES ('nada', NULL)"));
    // readBinaryPiece() finds its row by rowid, so the test asks for the rowids instead of
    // assuming 1 and 2.
    const qint64 fila = db->scalar(QStringLiteral("SELECT rowid FROM Fotos WHERE Nombre = 'a'")).toLongLong();
    const qint64 nula = db->scalar(QStringLiteral("SELECT rowid FROM Fotos WHERE Nombre = 'nada'")).toLongLong();
    // Start, length and expected bytes. A piece is cut at the end of the value: from 90000 a
    // request for 30000 gives 10000, and from 99999 a request for 5 gives 1. Starting exactly at
    // the end, or asking for 0 bytes, gives an empty piece and no error, so a reader can loop
    // until nothing comes.
    const struct {
        qint64 desde;
        int largo;
        QByteArray esperado;
    } casos[] = {{0, 30000, foto.left(30000)},   {30000, 30000, foto.mid(30000, 30000)},
                 {90000, 30000, foto.mid(90000)}, {99999, 5, foto.right(1)},
                 {100000, 10, {}},                {0, 0, {}}};
    // Table and column are written here in another case than they were created with; they must
    // still be found.
    for (const auto& c : casos)
        EXPECT_EQ(db->readBinaryPiece(QStringLiteral("fotos"), QStringLiteral("DATOS"), fila, c.desde, c.largo), c.esperado)
            << c.desde << " " << c.largo;
    // A Null reads as an empty piece, the same answer as past the end. A row that is not there and
    // a column that is not there do throw, each with its own code.
    EXPECT_TRUE(db->readBinaryPiece(QStringLiteral("Fotos"), QStringLiteral("Datos"), nula, 0, 10).isEmpty());
    EXPECT_DB_ERROR(db->readBinaryPiece(QStringLiteral("Fotos"), QStringLiteral("Datos"), 99, 0, 10), Code::NoCurrentRecord);
    EXPECT_DB_ERROR(db->readBinaryPiece(QStringLiteral("Fotos"), QStringLiteral("Otra"), fila, 0, 10), Code::ItemNotFound);
}

TEST_F(DbTest, NullAndEmptyTextStayDistinct) {
    createQsos();
    addQso(1, QString());   // a QString, even a null one, is text
    addQso(2, QVariant());  // Null
    addQso(3, QStringLiteral(""));
    // Row 2 is the Null; rows 1 and 3 hold empty text. If a null QString were bound as Null, the
    // counts would be 2 and 1.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Qsos WHERE Indicativo IS NULL")).toInt(), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Qsos WHERE Indicativo = ''")).toInt(), 2);
    reopen();
    auto rs = db->openRecordset(QStringLiteral("SELECT Numero, Indicativo FROM Qsos ORDER BY Numero"));
    // Row 1 was written from a null QString and must come back as a valid variant of type QString:
    // isValid() is what tells empty text from Null.
    const QVariant first = rs->value(QStringLiteral("Indicativo"));
    EXPECT_TRUE(first.isValid());
    EXPECT_EQ(first.typeId(), QMetaType::QString);
    EXPECT_TRUE(first.toString().isEmpty());
    rs->moveNext();
    EXPECT_FALSE(rs->value(QStringLiteral("Indicativo")).isValid());
    // text() gives an empty string for a Null as well, so code that must know the difference has
    // to ask value().
    EXPECT_EQ(rs->text(QStringLiteral("Indicativo")), QString());
    rs->moveNext();
    EXPECT_TRUE(rs->value(1).isValid());

    // And through the recordset's own writes.
    auto t = db->openRecordset(QStringLiteral("Qsos"), RecordsetType::Table);
    t->addNew();
    t->setValue(QStringLiteral("Numero"), 4);
    t->setValue(QStringLiteral("Indicativo"), QStringLiteral(""));
    t->setValue(QStringLiteral("Banda"), QVariant());
    t->update();
    // typeof() names what is really stored: an empty string gives text, an invalid QVariant gives
    // null.
    EXPECT_EQ(db->scalar(QStringLiteral(
                             "SELECT typeof(Indicativo) || '/' || typeof(Banda) FROM Qsos WHERE Numero = 4"))
                  .toString(),
              QStringLiteral("text/null"));
}

TEST_F(DbTest, TextComparesWithoutRegardToCaseInSqlAndNames) {
    createQsos();
    addQso(1, QStringLiteral("EA4XX"), QStringLiteral("14"));
    addQso(2, QStringLiteral("ea4xx"), QStringLiteral("7"));
    addQso(3, QStringLiteral("EA4XY"), QStringLiteral("7"));
    // The bound value has no collation of its own; the comparison uses the column's, so Ea4Xx
    // finds both EA4XX and ea4xx.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Qsos WHERE Indicativo = ?"),
                         {QStringLiteral("Ea4Xx")})
                  .toInt(),
              2);
    // DISTINCT folds case too: EA4XX and ea4xx count as one, EA4XY as the other. LIKE below
    // matches all three rows.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(DISTINCT Indicativo) FROM Qsos")).toInt(), 2);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Qsos WHERE Indicativo LIKE 'ea4x%'")).toInt(),
              3);
    // Table and field names, as the engine matched them.
    auto rs = db->openRecordset(QStringLiteral("QSOS"), RecordsetType::Table);
    EXPECT_EQ(rs->fieldIndex(QStringLiteral("INDICATIVO")), 1);
    EXPECT_EQ(rs->fieldIndex(QStringLiteral("indicativo")), 1);
    // Two ways to report an unknown field: fieldIndex() returns -1, which a caller must check
    // before using it as a position, while value() throws.
    EXPECT_EQ(rs->fieldIndex(QStringLiteral("Nada")), -1);
    EXPECT_EQ(rs->value(QStringLiteral("nUMERO")).toLongLong(), 1);
    EXPECT_DB_ERROR(rs->value(QStringLiteral("Nada")), Code::ItemNotFound);
    EXPECT_TRUE(db->hasTable(QStringLiteral("qsos")));
    // Names match in any case by default; passing Qt::CaseSensitive asks for the exact spelling.
    // tableDef() below returns the name as created, not as asked for.
    EXPECT_FALSE(db->hasTable(QStringLiteral("qsos"), Qt::CaseSensitive));
    EXPECT_TRUE(db->hasField(QStringLiteral("QSOS"), QStringLiteral("banda")));
    EXPECT_FALSE(db->hasField(QStringLiteral("Qsos"), QStringLiteral("banda"), Qt::CaseSensitive));
    EXPECT_EQ(db->tableDef(QStringLiteral("qsos")).name, QStringLiteral("Qsos"));
}

TEST_F(DbTest, ValuesTravelTypedAndBoundDirectly) {
    TableDef t{
        QStringLiteral("Tipos"),
        {FieldDef::of(QStringLiteral("Si"), FieldType::Boolean),
         FieldDef::of(QStringLiteral("Cuando"), FieldType::Date),
         FieldDef::of(QStringLiteral("Km"), FieldType::Single),
         FieldDef::of(QStringLiteral("Largo"), FieldType::Long), FieldDef::text(QStringLiteral("Texto"), 10)},
        {}};
    db->createTable(t);
    const QDateTime when(QDate(2024, 3, 31), QTime(17, 5, 9), Qt::LocalTime);
    // The quote, the semicolon and the dashes would end or cut a statement built by joining
    // strings. Bound, they are plain text and come back unchanged below.
    db->execute(QStringLiteral("INSERT INTO Tipos VALUES (?, ?, ?, ?, ?)"),
                {true, when, 1.5, qint64(2147483647), QStringLiteral("O'Hara; --")});
    // Si is left out, yet the next query finds this row with Si = 0: the column gets False, not
    // Null. The QDate has no time and reads back as local midnight.
    db->execute(QStringLiteral("INSERT INTO Tipos (Largo, Cuando) VALUES (?, ?)"), {7, QDate(2001, 2, 3)});
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Cuando FROM Tipos WHERE Largo = 7 AND Si = 0")).toDateTime(),
              QDateTime(QDate(2001, 2, 3), QTime(0, 0), Qt::LocalTime));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Cuando FROM Tipos WHERE Largo = 7")).toDateTime().time(),
              QTime(0, 0));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Texto FROM Tipos WHERE Si")).toString(),
              QStringLiteral("O'Hara; --"));
    // The first 19 characters reach to the seconds; whatever follows them is not compared.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Cuando FROM Tipos WHERE Si = 1")).toString().left(19),
              QStringLiteral("2024-03-31T17:05:09"));
    // Dates compare as ISO text in SQL.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Tipos WHERE Cuando >= ?"), {QDate(2024, 1, 1)})
                  .toInt(),
              1);

    // Descending by Largo: the row with 2147483647, the largest 32-bit value, comes first and the
    // row with 7 second.
    auto rs = db->openRecordset(QStringLiteral("SELECT * FROM Tipos ORDER BY Largo DESC"));
    // SQLite has no boolean storage, so the Bool type has to come from the field's declared type
    // and not from the stored number.
    EXPECT_EQ(rs->value(QStringLiteral("Si")).typeId(), QMetaType::Bool);
    EXPECT_TRUE(rs->value(QStringLiteral("Si")).toBool());
    EXPECT_EQ(rs->value(QStringLiteral("Cuando")).toDateTime(), when);
    // Checked apart from the value: two QDateTime compare equal when they are the same instant,
    // even if one is in UTC and the other in local time.
    EXPECT_EQ(rs->value(QStringLiteral("Cuando")).toDateTime().timeSpec(), Qt::LocalTime);
    EXPECT_EQ(rs->value(QStringLiteral("Largo")).toLongLong(), 2147483647);
    EXPECT_DOUBLE_EQ(rs->value(QStringLiteral("Km")).toDouble(), 1.5);
    rs->moveNext();
    // A Yes/No field is never Null: omitted, it reads False.
    EXPECT_EQ(rs->value(QStringLiteral("Si")).typeId(), QMetaType::Bool);
    EXPECT_FALSE(rs->value(QStringLiteral("Si")).toBool());
    // Km was left out in the same way as Si, but has no such rule and stays Null.
    EXPECT_FALSE(rs->value(QStringLiteral("Km")).isValid());
}

// The exports read fields by position: the same texts as by name, whatever
// the type, Null, or a pending edit.
TEST_F(DbTest, TextByPositionReadsAsTextByName) {
    TableDef t{QStringLiteral("Tipos"),
               {FieldDef::of(QStringLiteral("Si"), FieldType::Boolean),
                FieldDef::of(QStringLiteral("Cuando"), FieldType::Date),
                FieldDef::of(QStringLiteral("Km"), FieldType::Single),
                FieldDef::of(QStringLiteral("Largo"), FieldType::Long), FieldDef::text(QStringLiteral("Texto"), 10),
                FieldDef::of(QStringLiteral("Notas"), FieldType::Memo)},
               {}};
    db->createTable(t);
    db->execute(QStringLiteral("INSERT INTO Tipos VALUES (?, ?, ?, ?, ?, ?)"),
                {true, QDateTime(QDate(2024, 3, 31), QTime(17, 5, 9), Qt::LocalTime), 1.5, 7,
                 QString::fromUtf8("Muñoz"), QStringLiteral("")});
    db->execute(QStringLiteral("INSERT INTO Tipos (Largo) VALUES (8)"));
    // A text stored in a number field reads as stored.
    db->execute(QStringLiteral("INSERT INTO Tipos (Largo, Km) VALUES (9, 'abc')"));
    auto rs = db->openRecordset(QStringLiteral("SELECT * FROM Tipos ORDER BY Largo"));
    // In the order of Largo: 7, 8, 9. A Null and an empty text both read as an empty string, a
    // Boolean as true or false, and the text kept in Km as it is.
    const QStringList esperados[] = {
        {QStringLiteral("true"), QStringLiteral("2024-03-31T17:05:09"), QStringLiteral("1.5"), QStringLiteral("7"),
         QString::fromUtf8("Muñoz"), QString()},
        {QStringLiteral("false"), QString(), QString(), QStringLiteral("8"), QString(), QString()},
        {QStringLiteral("false"), QString(), QStringLiteral("abc"), QStringLiteral("9"), QString(), QString()}};
    // The fields are asked for backwards, so field i lands in slot 5 - i: Si (0) in slot 5, Notas
    // (5) in slot 0. An output filled in field order would fail.
    const int todas[] = {5, 4, 3, 2, 1, 0};
    // The first two slots start with old text. Slot 0 receives Notas, which is empty in these
    // rows, so texts() must clear a slot and not skip it when there is nothing to write.
    QString juntas[6] = {QStringLiteral("previo"), QStringLiteral("previo")};
    for (const QStringList& fila : esperados) {
        ASSERT_FALSE(rs->eof());
        rs->texts(todas, juntas, 6);
        for (int i = 0; i < fila.size(); ++i) {
            const QString nombre = rs->fields()[i].name;
            EXPECT_EQ(rs->text(i), rs->text(nombre)) << nombre.toStdString();
            EXPECT_EQ(rs->text(i), fila[i]) << nombre.toStdString();
            EXPECT_EQ(juntas[5 - i], fila[i]) << nombre.toStdString();
        }
        rs->moveNext();
    }
    // The loop left the recordset past the third row; an edit needs a current one.
    rs->moveFirst();
    rs->edit();
    rs->setValue(QStringLiteral("Texto"), QStringLiteral("NUEVO"));
    // A pending value is read back before any update(), and cancelUpdate() brings the stored one
    // back.
    EXPECT_EQ(rs->text(4), QStringLiteral("NUEVO"));
    rs->cancelUpdate();
    EXPECT_EQ(rs->text(4), QString::fromUtf8("Muñoz"));
    // Six fields take positions 0 to 5, so 6 is the first one outside.
    EXPECT_DB_ERROR(rs->text(6), Code::ItemNotFound);
}

// The collation a column compares with, as the engine declares it: the
// layer's text fields NOCASE, other columns BINARY, none for a column or
// table that is not there.
TEST_F(DbTest, CollationOfAColumn) {
    // Made with plain SQL so that the collations are the ones written here: Crudo and Cifra
    // declare none, which SQLite treats as BINARY.
    db->execute(QStringLiteral("CREATE TABLE Cotejo (Texto TEXT COLLATE NOCASE, Crudo TEXT, Cifra INTEGER)"));
    EXPECT_EQ(db->collationOf(QStringLiteral("Cotejo"), QStringLiteral("texto")), QStringLiteral("NOCASE"));
    EXPECT_EQ(db->collationOf(QStringLiteral("Cotejo"), QStringLiteral("Crudo")), QStringLiteral("BINARY"));
    EXPECT_EQ(db->collationOf(QStringLiteral("Cotejo"), QStringLiteral("Cifra")), QStringLiteral("BINARY"));
    // Asking about something missing gives an empty string here, unlike value() or
    // readBinaryPiece(), which throw.
    EXPECT_EQ(db->collationOf(QStringLiteral("Cotejo"), QStringLiteral("Falta")), QString());
    EXPECT_EQ(db->collationOf(QStringLiteral("Falta"), QStringLiteral("Texto")), QString());
}

// hasTable and hasField answer from the layouts already read while the file's
// layout is the one they were read at, and follow what another program or a
// rolled-back change did to it since.
TEST_F(DbTest, HasTableFollowsTheFileAfterTheLayoutWasRead) {
    createQsos();
    // Changes the file through a connection of its own, as another program would, so db can learn
    // of it from the file alone. It is closed again before returning, so it keeps no lock, and the
    // result code lets the caller stop if the SQL failed.
    auto other = [&](const char* sql) {
        sqlite3* h = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &h);
        const int rc = sqlite3_exec(h, sql, nullptr, nullptr, nullptr);
        sqlite3_close(h);
        return rc;
    };
    // Has the layout read first, so that the answers after the DROP put remembered layouts to the
    // test.
    EXPECT_EQ(db->tableDef(QStringLiteral("qsos")).name, QStringLiteral("Qsos"));
    EXPECT_TRUE(db->hasTable(QStringLiteral("QSOS")));
    EXPECT_TRUE(db->hasField(QStringLiteral("Qsos"), QStringLiteral("Banda")));
    ASSERT_EQ(other("DROP TABLE Qsos"), SQLITE_OK);
    EXPECT_FALSE(db->hasTable(QStringLiteral("Qsos")));
    EXPECT_FALSE(db->hasField(QStringLiteral("Qsos"), QStringLiteral("Banda")));
    // The same table name with other columns: an answer remembered from the first Qsos would still
    // find Indicativo.
    ASSERT_EQ(other("CREATE TABLE Qsos (Banda TEXT)"), SQLITE_OK);
    EXPECT_TRUE(db->hasField(QStringLiteral("Qsos"), QStringLiteral("Banda")));
    EXPECT_FALSE(db->hasField(QStringLiteral("Qsos"), QStringLiteral("Indicativo")));
    // A table made and read inside a write that is rolled back is not there.
    db->beginTrans();
    db->execute(QStringLiteral("CREATE TABLE Nueva (x INTEGER)"));
    // Reads the layout while the table exists inside the open transaction, so there is something
    // to forget at the rollback.
    EXPECT_EQ(db->tableDef(QStringLiteral("Nueva")).name, QStringLiteral("Nueva"));
    EXPECT_TRUE(db->hasTable(QStringLiteral("Nueva")));
    db->rollback();
    EXPECT_FALSE(db->hasTable(QStringLiteral("Nueva")));
    // SQLite counts layout changes in the file. The rolled-back CREATE took that number from n to
    // n + 1 and back, and this one takes it to n + 1 again, so a layout remembered by the number
    // alone would bring Nueva back.
    ASSERT_EQ(other("CREATE TABLE Otra (x INTEGER)"), SQLITE_OK);
    EXPECT_FALSE(db->hasTable(QStringLiteral("Nueva")));
    EXPECT_TRUE(db->hasTable(QStringLiteral("otra")));
    // A staging table and the engine's own are in no list, read or not.
    ASSERT_EQ(other("CREATE TABLE \"~Entrada\" (x INTEGER); CREATE TABLE Cuenta (n INTEGER PRIMARY KEY "
                    "AUTOINCREMENT); INSERT INTO Cuenta DEFAULT VALUES"),
              SQLITE_OK);
    // tableDef() does describe a staging table when asked by name; having read it must not make
    // hasTable() report it.
    EXPECT_EQ(db->tableDef(QStringLiteral("~Entrada")).name, QStringLiteral("~Entrada"));
    EXPECT_FALSE(db->hasTable(QStringLiteral("~Entrada")));
    // SQLite makes sqlite_sequence itself for the AUTOINCREMENT above. Whether tableDef()
    // describes it or throws does not matter here: the call is made for what it may leave
    // remembered.
    try {
        db->tableDef(QStringLiteral("sqlite_sequence"));
    } catch (const DbError&) {
    }
    EXPECT_FALSE(db->hasTable(QStringLiteral("sqlite_sequence")));
}

TEST_F(DbTest, ParametersMustMatchThePlaceholders) {
    createQsos();
    EXPECT_DB_ERROR(db->execute(QStringLiteral("INSERT INTO Qsos (Numero, Indicativo) VALUES (?, ?)"), {1}),
                    Code::TooFewParameters);
    // One value too many gives the same code as one too few: TooFewParameters stands for any
    // mismatch in number.
    EXPECT_DB_ERROR(db->execute(QStringLiteral("SELECT * FROM Qsos"), {1}), Code::TooFewParameters);
    EXPECT_DB_ERROR(db->execute(QStringLiteral("SELEC * FROM Qsos")), Code::Syntax);
    EXPECT_DB_ERROR(db->execute(QStringLiteral("SELECT * FROM Nada")), Code::ItemNotFound);
    // One call takes one statement. The text is refused as a whole with Syntax, and the next line
    // checks that the DROP did not run.
    EXPECT_DB_ERROR(db->execute(QStringLiteral("DELETE FROM Qsos; DROP TABLE Qsos")), Code::Syntax);
    EXPECT_TRUE(db->hasTable(QStringLiteral("Qsos")));
    // A named placeholder takes its value by position like a question mark. The result of
    // execute() is the number of rows changed.
    EXPECT_EQ(db->execute(QStringLiteral("INSERT INTO Qsos (Numero) VALUES (:n)"), {5}), 1);
    EXPECT_EQ(
        db->execute(QStringLiteral("UPDATE Qsos SET Banda = ? WHERE Numero = ?"), {QStringLiteral("20"), 5}),
        1);
    // No row gives an invalid QVariant, just as a Null would; scalar() does not tell them apart.
    EXPECT_FALSE(db->scalar(QStringLiteral("SELECT Banda FROM Qsos WHERE Numero = 99")).isValid());
}

// Starts each test with one QSO, number 1, and UltimoQso at 0. addQso() leaves Control alone, so a
// count of 1 with a last QSO of 0 means that nothing was saved since.
class TransactionTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        createQsos();
        db->createTable(TableDef{
            QStringLiteral("Control"), {FieldDef::of(QStringLiteral("UltimoQso"), FieldType::Long)}, {}});
        db->execute(QStringLiteral("INSERT INTO Control VALUES (0)"));
        // Makes a repeated Numero fail with DuplicateKey; the indexes of createQsos() accept
        // repeats.
        db->createIndex(QStringLiteral("Qsos"),
                        IndexDef{QStringLiteral("PorNumero"), {QStringLiteral("Numero")}, false, true});
        addQso(1, QStringLiteral("EA1AA"));
    }
    // A QSO and its side update, as the save routines write them.
    void saveQso(int numero, const QString& call) {
        auto qsos = db->openRecordset(QStringLiteral("Qsos"), RecordsetType::Table);
        qsos->addNew();
        qsos->setValue(QStringLiteral("Numero"), numero);
        qsos->setValue(QStringLiteral("Indicativo"), call);
        qsos->update();
        // Reached when update() has not thrown, so a refused QSO leaves Control as it was.
        db->execute(QStringLiteral("UPDATE Control SET UltimoQso = ?"), {numero});
    }
    int qsoCount() { return db->scalar(QStringLiteral("SELECT count(*) FROM Qsos")).toInt(); }
    int lastQso() { return db->scalar(QStringLiteral("SELECT UltimoQso FROM Control")).toInt(); }
};

TEST_F(TransactionTest, AFailingMultiTableWriteRolledBackLeavesNothing) {
    db->beginTrans();
    try {
        // Written before the save that fails, so the rollback has a change of its own to undo:
        // without it UltimoQso would stay at 2.
        db->execute(QStringLiteral("UPDATE Control SET UltimoQso = 2"));
        saveQso(1, QStringLiteral("EA2BB"));  // number 1 exists: DuplicateKey
        db->commitTrans();
        FAIL() << "the duplicate was accepted";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), Code::DuplicateKey);
        // The duplicate fails its own statement but does not end the transaction; the catcher has
        // to, or the later beginTrans() would be a nested one.
        db->rollback();
    }
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(qsoCount(), 1);
    EXPECT_EQ(lastQso(), 0);
    // Reads again through a new handle, so the answer comes from the file.
    reopen();
    EXPECT_EQ(lastQso(), 0);

    db->beginTrans();
    saveQso(2, QStringLiteral("EA2BB"));
    db->commitTrans();
    reopen();
    EXPECT_EQ(qsoCount(), 2);
    EXPECT_EQ(lastQso(), 2);
}

// The depth goes 1, 2, then 1 at the inner commit, 2 again, and 1 at the inner rollback, which
// dooms the whole. QSOs 2, 3 and 4 are all lost, even 2, whose commit had been accepted, and 4,
// written after the rollback.
TEST_F(TransactionTest, NestedTransactionsCountAndAnInnerRollbackUndoesAll) {
    db->beginTrans();
    db->beginTrans();
    saveQso(2, QStringLiteral("EA2BB"));
    db->commitTrans();  // inner: nothing written yet
    EXPECT_TRUE(db->inTransaction());
    db->beginTrans();
    saveQso(3, QStringLiteral("EA3CC"));
    db->rollback();  // inner rollback marks the whole transaction
    saveQso(4, QStringLiteral("EA4DD"));
    // The outer commit throws, so the caller learns that nothing was kept, and it still closes the
    // transaction: no further rollback() is needed.
    EXPECT_DB_ERROR(db->commitTrans(), Code::Generic);
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(qsoCount(), 1);
    EXPECT_EQ(lastQso(), 0);

    EXPECT_DB_ERROR(db->commitTrans(), Code::Generic);  // none open
    db->rollback();                                     // none open: nothing happens

    // Another program may read while we write; it never sees half of it.
    auto other = Database::open(path);
    db->beginTrans();
    saveQso(5, QStringLiteral("EA5EE"));
    // The other handle sees the state before beginTrans(). Each scalar() must be done reading when
    // it returns: with a rollback journal, a reader that kept its lock would hold up the commit
    // below.
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT count(*) FROM Qsos")).toInt(), 1);
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT UltimoQso FROM Control")).toInt(), 0);
    db->commitTrans();
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT count(*) FROM Qsos")).toInt(), 2);
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT UltimoQso FROM Control")).toInt(), 5);
}

// The recordset is opened before the transaction and outlives it. Its count goes 1, 2, 1, so a
// number merely raised by update() would be wrong after the rollback.
TEST_F(TransactionTest, RecordCountFollowsARollback) {
    auto rs = db->openRecordset(QStringLiteral("Qsos"), RecordsetType::Table);
    EXPECT_EQ(rs->recordCount(), 1);
    db->beginTrans();
    rs->addNew();
    rs->setValue(QStringLiteral("Numero"), 7);
    rs->update();
    EXPECT_EQ(rs->recordCount(), 2);
    db->rollback();
    EXPECT_EQ(rs->recordCount(), 1);
}

TEST_F(DbTest, ClosingTheDatabaseClosesItsRecordsets) {
    createQsos();
    addQso(1, QStringLiteral("EA1AA"));
    auto rs = db->openRecordset(QStringLiteral("Qsos"), RecordsetType::Table);
    auto snap = db->openRecordset(QStringLiteral("SELECT count(*) AS n FROM Qsos"), RecordsetType::Snapshot);
    EXPECT_EQ(snap->value(0).toLongLong(), 1);
    // Closed while both recordsets are still held. Even the snapshot, already read once, must then
    // throw instead of answering from its copy.
    db->close();
    EXPECT_FALSE(db->isOpen());
    EXPECT_DB_ERROR(rs->moveNext(), Code::Generic);
    EXPECT_DB_ERROR(snap->value(0), Code::Generic);
    EXPECT_DB_ERROR(db->execute(QStringLiteral("SELECT 1")), Code::Generic);
}

TEST_F(DbTest, CompactAndIntegrityCheck) {
    createQsos();
    for (int i = 0; i < 200; ++i) addQso(i, QStringLiteral("EA%1").arg(i));
    // Leaves the odd numbers from 1 to 199, 100 rows, with gaps all through the table for
    // compact() to close up.
    db->execute(QStringLiteral("DELETE FROM Qsos WHERE Numero % 2 = 0"));
    {
        // The block ends the recordset's life before the compact() that must succeed.
        auto rs = db->openRecordset(QStringLiteral("Qsos"));
        EXPECT_DB_ERROR(db->compact(), Code::Generic);  // not under open recordsets: rowids may change
    }
    db->compact();
    QString report;
    EXPECT_TRUE(db->integrityCheck(&report));
    EXPECT_EQ(report, QStringLiteral("ok"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Qsos")).toInt(), 100);
    // The rows keep the order they were added in.
    auto rs = db->openRecordset(QStringLiteral("Qsos"), RecordsetType::Table);
    // First and last of the odd numbers, read with no ORDER BY: compacting has not shuffled the
    // rows.
    EXPECT_EQ(rs->value(QStringLiteral("Numero")).toInt(), 1);
    rs->moveLast();
    EXPECT_EQ(rs->value(QStringLiteral("Numero")).toInt(), 199);
}

}  // namespace
}  // namespace bv::db::test
