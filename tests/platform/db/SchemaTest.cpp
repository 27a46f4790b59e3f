// Table definitions: what reads back from the file, and changes that rebuild
// a table in one transaction.

#include "DbTestSupport.h"
#include "platform/db/DbInternal.h"

namespace bv::db::test {
namespace {

using Code = DbErrorCode;

// Creates, alters and rebuilds tables and compares what the file then says about them with what
// was asked for. The first tests read definitions back after a reopen and try the field rules
// through a recordset and through SQL; those on RebuildTest change the fields of one populated
// table, and the last follows counters and renames. declaredTypes() shows the columns as SQLite
// has them declared, while dump() joins the schema and the rows of a table into one text, so that
// a before and an after can be compared whole. Failures are expected to leave that text unchanged.
QStringList declaredTypes(Database& db, const QString& table) {
    QStringList out;
    auto rs = db.openRecordset(
        QStringLiteral("SELECT name || ' ' || type AS d FROM pragma_table_info(?) ORDER BY cid"),
        RecordsetType::Snapshot, {table});
    for (; !rs->eof(); rs->moveNext()) out << rs->value(0).toString();
    return out;
}

// Everything about a table that a rebuild must keep or leave untouched.
QString dump(Database& db, const QString& table) {
    // The schema goes first and the rows follow, each value after a '|', so section('|', 1) leaves
    // the rows alone. tbl_name is compared with regard to case, so the table has to be named as it
    // is stored.
    QString out =
        db.scalar(QStringLiteral("SELECT group_concat(sql, ';') FROM (SELECT sql FROM sqlite_master "
                                 "WHERE tbl_name = ? ORDER BY name)"),
                  {table})
            .toString();
    // The rowid is read as a column of its own, so rows renumbered by a rebuild show up even if
    // their values are the same.
    auto rs = db.openRecordset(
        QStringLiteral("SELECT rowid AS r, * FROM ") + table + QStringLiteral(" ORDER BY rowid"),
        RecordsetType::Snapshot);
    for (; !rs->eof(); rs->moveNext())
        for (int i = 0; i < rs->fieldCount(); ++i)
            out += QLatin1Char('|') +
                   (rs->value(i).isValid() ? rs->value(i).toString() : QStringLiteral("<null>"));
    // A Null is written as "<null>" in the loop above; otherwise a value emptied to '' would give
    // the same text.
    return out;
}

TEST_F(DbTest, ColumnOrderTypesSizesAndRulesReadBackAfterReopening) {
    TableDef t;
    t.name = QStringLiteral("Todo");
    auto f = [](const QString& n, FieldType type, int size = 0) { return FieldDef{n, type, size}; };
    t.fields = {
        f(QStringLiteral("Si"), FieldType::Boolean),      f(QStringLiteral("Octeto"), FieldType::Byte),
        f(QStringLiteral("Entero"), FieldType::Integer),  f(QStringLiteral("Largo"), FieldType::Long),
        f(QStringLiteral("Moneda"), FieldType::Currency), f(QStringLiteral("Simple"), FieldType::Single),
        f(QStringLiteral("Doble"), FieldType::Double),    f(QStringLiteral("Fecha"), FieldType::Date),
        f(QStringLiteral("Texto"), FieldType::Text, 12),  f(QStringLiteral("Memo"), FieldType::Memo),
        f(QStringLiteral("Id"), FieldType::Counter)};
    // These numbers are places in the list as written above: 8 is Texto, 9 Memo, 3 Largo. They are
    // used before "Primero" takes position 0, which moves each of them one place on in the stored
    // table.
    t.fields[8].required = true;
    t.fields[8].allowZeroLength = false;
    t.fields[9].allowZeroLength = false;
    t.fields[3].required = true;
    // Placed by position: goes first.
    FieldDef first = FieldDef::text(QStringLiteral("Primero"), 3);
    // Appended last but placed first: the position wins over the order of the list.
    first.ordinalPosition = 0;
    t.fields.append(first);
    t.indexes = {
        IndexDef{QStringLiteral("PrimaryKey"), {QStringLiteral("Id")}, true, true},
        IndexDef{QStringLiteral("Unica"), {QStringLiteral("Texto"), QStringLiteral("Largo")}, false, true},
        IndexDef{QStringLiteral("Simple"), {QStringLiteral("Fecha")}}};
    db->createTable(t);
    // Another table may carry an index of the same name.
    db->createTable(TableDef{QStringLiteral("Otra"),
                             {FieldDef::of(QStringLiteral("Id"), FieldType::Long)},
                             {IndexDef{QStringLiteral("PrimaryKey"), {QStringLiteral("Id")}, true, true}}});
    // From here on the definitions have to come from the file, not from what the connection
    // remembers of createTable().
    reopen();

    // The first word keeps the field type, the second gives SQLite the affinity: INTEGER, REAL or
    // TEXT. That is how a Boolean and a Long can both be stored as integers and still read back as
    // different types.
    EXPECT_EQ(
        declaredTypes(*db, QStringLiteral("Todo")),
        (QStringList{"Primero TEXT(3)", "Si YESNO INTEGER", "Octeto BYTE INTEGER", "Entero SHORT INTEGER",
                     "Largo LONG INTEGER", "Moneda CURRENCY REAL", "Simple SINGLE REAL", "Doble DOUBLE REAL",
                     "Fecha DATETIME TEXT", "Texto TEXT(12)", "Memo MEMO TEXT", "Id COUNTER INTEGER"}));
    // Asked for in lower case: table names are found whatever their case, and so is the index
    // "primarykey" below.
    const TableDef back = db->tableDef(QStringLiteral("todo"));
    ASSERT_EQ(back.fields.size(), 12);
    // Text fields keep the size they were given, Memo reads 0, and the other types have the fixed
    // size of their kind. allowZero is true for Primero alone: it is a Text with the default,
    // while Texto had it turned off.
    const struct {
        const char* name;
        FieldType type;
        int size;
        bool required, allowZero;
    } expected[] = {
        {"Primero", FieldType::Text, 3, false, true},   {"Si", FieldType::Boolean, 1, false, false},
        {"Octeto", FieldType::Byte, 1, false, false},   {"Entero", FieldType::Integer, 2, false, false},
        {"Largo", FieldType::Long, 4, true, false},     {"Moneda", FieldType::Currency, 8, false, false},
        {"Simple", FieldType::Single, 4, false, false}, {"Doble", FieldType::Double, 8, false, false},
        {"Fecha", FieldType::Date, 8, false, false},    {"Texto", FieldType::Text, 12, true, false},
        {"Memo", FieldType::Memo, 0, false, false},     {"Id", FieldType::Counter, 4, false, false},
    };
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(back.fields[i].name, QLatin1String(expected[i].name));
        EXPECT_EQ(back.fields[i].type, expected[i].type);
        EXPECT_EQ(back.fields[i].size, expected[i].size);
        EXPECT_EQ(back.fields[i].required, expected[i].required);
        EXPECT_EQ(back.fields[i].allowZeroLength, expected[i].allowZero);
        // Positions read back as 0 to 11 without gaps, though a single field was given one.
        EXPECT_EQ(back.fields[i].ordinalPosition, i);
    }
    ASSERT_EQ(back.indexes.size(), 3);
    const IndexDef* pk = back.index(QStringLiteral("primarykey"));
    ASSERT_TRUE(pk);
    EXPECT_TRUE(pk->primary);
    EXPECT_TRUE(pk->unique);
    const IndexDef* unica = back.index(QStringLiteral("Unica"));
    ASSERT_TRUE(unica);
    EXPECT_FALSE(unica->primary);
    EXPECT_TRUE(unica->unique);
    // The order of the fields is part of the index, so the list is compared as it is and not as a
    // set.
    EXPECT_EQ(unica->fields, (QStringList{"Texto", "Largo"}));
    EXPECT_FALSE(back.index(QStringLiteral("Simple"))->unique);
    // Two tables hold an index called PrimaryKey, and each must find its own.
    EXPECT_TRUE(db->tableDef(QStringLiteral("Otra")).index(QStringLiteral("PrimaryKey"))->primary);
    // The column affinity follows the type: numbers stay numbers, texts texts.
    db->execute(QStringLiteral("INSERT INTO Todo (Primero, Largo, Texto, Memo, Doble, Fecha) VALUES (12, "
                               "'12', 'x', 'y', '2.5', ?)"),
                {QDate(2020, 1, 2)});
    // The values went in crosswise: the number 12 into a Text becomes text, '12' into a Long an
    // integer, '2.5' into a Double a real, and the date is stored as text.
    EXPECT_EQ(
        db->scalar(QStringLiteral(
                       "SELECT typeof(Primero) || typeof(Largo) || typeof(Doble) || typeof(Fecha) FROM Todo"))
            .toString(),
        QStringLiteral("textintegerrealtext"));
    // The same definition a second time: the name is taken.
    EXPECT_DB_ERROR(db->createTable(t), Code::TableExists);
    EXPECT_DB_ERROR(db->tableDef(QStringLiteral("Nada")), Code::ItemNotFound);
}

TEST_F(DbTest, EveryWriterMeetsSizeRequiredZeroLengthAndUniqueRules) {
    TableDef t{QStringLiteral("Reglas"),
               {FieldDef::text(QStringLiteral("Corto"), 4), FieldDef::text(QStringLiteral("Obligado"), 10),
                FieldDef::text(QStringLiteral("NoVacio"), 10),
                FieldDef::of(QStringLiteral("Numero"), FieldType::Integer),
                FieldDef::of(QStringLiteral("Octeto"), FieldType::Byte)},
               {IndexDef{QStringLiteral("Unico"), {QStringLiteral("Numero")}, false, true}}};
    // Each field carries one rule, so a refusal can be traced to a single cause: Corto its size,
    // Obligado required, NoVacio no empty text, Numero a unique index.
    t.fields[1].required = true;
    t.fields[2].allowZeroLength = false;
    db->createTable(t);
    reopen();
    // Opened after the reopen, so the recordset takes its rules from the file.
    auto rs = db->openRecordset(QStringLiteral("Reglas"), RecordsetType::Table);
    // Sets the fields one after another and updates at the end. An error from setValue() skips the
    // rest, so update() is not reached for a wrong size or type.
    auto row = [&](const QVariant& corto, const QVariant& obligado, const QVariant& noVacio,
                   const QVariant& numero) {
        rs->addNew();
        rs->setValue(QStringLiteral("Corto"), corto);
        rs->setValue(QStringLiteral("Obligado"), obligado);
        rs->setValue(QStringLiteral("NoVacio"), noVacio);
        rs->setValue(QStringLiteral("Numero"), numero);
        rs->update();
    };
    // Takes Numero 1, which the DuplicateKey cases below then collide with.
    row(QStringLiteral("abcd"), QStringLiteral("x"), QStringLiteral("y"), 1);
    // Through the recordset: size and type when assigned, the rest on update.
    const struct {
        // One value in each line breaks a rule and the others are valid. 40000 exceeds the 32767
        // of a two-byte Integer, and "1,5" is no number with its decimal comma.
        QVariant corto, obligado, noVacio, numero;
        Code code;
    } bad[] = {
        {QStringLiteral("abcde"), QStringLiteral("x"), QStringLiteral("y"), 2, Code::FieldTooSmall},
        {QStringLiteral("a"), QVariant(), QStringLiteral("y"), 2, Code::Required},
        {QStringLiteral("a"), QStringLiteral("x"), QStringLiteral(""), 2, Code::ZeroLength},
        {QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("y"), 1, Code::DuplicateKey},
        {QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("1,5"),
         Code::TypeConversion},
        {QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("doce"),
         Code::TypeConversion},
        {QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("y"), 40000, Code::NumericOverflow},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(int(b.code));
        EXPECT_DB_ERROR(row(b.corto, b.obligado, b.noVacio, b.numero), b.code);
        // The new row is still being edited whether setValue() or update() refused it; it is
        // dropped so that the next addNew() starts from nothing.
        rs->cancelUpdate();
    }
    // A Byte ends at 255. The comma expression makes both calls one argument of the macro;
    // addNew() is there to open the row, and the error is expected from setValue().
    EXPECT_DB_ERROR((rs->addNew(), rs->setValue(QStringLiteral("Octeto"), 256)), Code::NumericOverflow);
    rs->cancelUpdate();
    // Through SQL the engine names the same rules.
    const struct {
        // The inserts use Numero 3, still free, except the one meant to repeat 1, so no other rule
        // gets in first.
        const char* sql;
        Code code;
    } sql[] = {
        {"INSERT INTO Reglas (Corto, Obligado, NoVacio, Numero) VALUES ('abcde', 'x', 'y', 3)",
         Code::FieldTooSmall},
        {"INSERT INTO Reglas (Corto, NoVacio, Numero) VALUES ('a', 'y', 3)", Code::Required},
        {"INSERT INTO Reglas (Corto, Obligado, NoVacio, Numero) VALUES ('a', 'x', '', 3)", Code::ZeroLength},
        {"INSERT INTO Reglas (Corto, Obligado, NoVacio, Numero) VALUES ('a', 'x', 'y', 1)",
         Code::DuplicateKey},
        {"UPDATE Reglas SET Corto = 'demasiado'", Code::FieldTooSmall},
    };
    for (const auto& s : sql) {
        SCOPED_TRACE(s.sql);
        // execute() has to report the same codes as the recordset, although here the engine finds
        // the breach and not the code that assigns the values.
        EXPECT_DB_ERROR(db->execute(QString::fromLatin1(s.sql)), s.code);
    }
    // What fits is taken: numbers from texts, and four characters beyond ASCII.
    row(QStringLiteral("ñÑáé"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral(" 12 "));
    // The first row and the one just added; each refusal, by recordset or SQL, left nothing.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Reglas")).toInt(), 2);
    // " 12 " was taken as the number 12 despite its spaces. The name it is found by is four
    // characters but eight bytes in UTF-8, so the limit of 4 counts characters.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Numero FROM Reglas WHERE Corto = 'ñÑáé'")).toInt(), 12);
}

// A table of 20 fields with indexes, and rows, for the rebuilding changes.
class RebuildTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        TableDef t;
        t.name = QStringLiteral("Veinte");
        // Twenty Text(10) fields C0 to C19; the next lines turn C5 into Indicativo, a Text(8), and
        // C7 into a Long. The tests count on these places.
        for (int i = 0; i < 20; ++i) t.fields << FieldDef::text(QStringLiteral("C%1").arg(i), 10);
        t.fields[5].name = QStringLiteral("Indicativo");
        t.fields[5].size = 8;
        t.fields[7].type = FieldType::Long;
        // Indicativo is in two of the indexes, alone and as second field of Doble, so a change to
        // it has to carry over both, and dropping it has to be refused.
        t.indexes = {
            IndexDef{QStringLiteral("ClaveIndicativo"), {QStringLiteral("Indicativo")}},
            IndexDef{QStringLiteral("PrimaryKey"), {QStringLiteral("C7")}, true, true},
            IndexDef{
                QStringLiteral("Doble"), {QStringLiteral("C1"), QStringLiteral("Indicativo")}, false, true}};
        db->createTable(t);
        for (int r = 0; r < 30; ++r) {
            QVariantList values;
            // C7 gets the row number, Indicativo a text such as "EA4XX", and the other fields
            // "v4", so a value that ended up in the wrong column or row can be recognised.
            for (int i = 0; i < 20; ++i)
                values << (i == 7   ? QVariant(r)
                           : i == 5 ? QVariant(QStringLiteral("EA%1XX").arg(r))
                                    : QVariant(QStringLiteral("v%1").arg(r)));
            // C3 is Null where r is a multiple of 3: 0, 3 and so on up to 27, ten rows. Row 10,
            // deleted below, is not one of them, so the ten remain among the 29 rows left.
            values[3] = r % 3 ? values[3] : QVariant();
            db->execute(QStringLiteral("INSERT INTO Veinte VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                        values);
        }
        db->execute(QStringLiteral("DELETE FROM Veinte WHERE C7 = 10"));  // a gap in the rowids
    }
    // The field names in table order, so a test can ask for the place of a field with indexOf().
    QStringList names() {
        QStringList out;
        for (const FieldDef& f : db->tableDef(QStringLiteral("Veinte")).fields) out << f.name;
        return out;
    }
};

TEST_F(RebuildTest, WideningAFieldAtItsPositionKeepsRowsAndIndexes) {
    const QString before = dump(*db, QStringLiteral("Veinte"));
    // Left open on purpose across the rebuild: its bookmark and its idea of the field's size both
    // date from before.
    auto open = db->openRecordset(QStringLiteral("Veinte"), RecordsetType::Table);  // open meanwhile
    open->moveLast();
    const Bookmark mark = open->bookmark();
    // The new definition states no position, and the field stays where it was, at 5. The true at
    // the end keeps the column's values.
    db->recreateField(QStringLiteral("Veinte"), QStringLiteral("indicativo"),
                      FieldDef::text(QStringLiteral("Indicativo"), 24), true);
    // A recordset open meanwhile keeps its bookmarks and takes the new size.
    open->setBookmark(mark);
    // The bookmark was taken on the last row, whose C7 is 29.
    EXPECT_EQ(open->value(QStringLiteral("C7")).toInt(), 29);
    open->edit();
    // Twelve characters: too many for the old size of 8, allowed by the new 24. It is accepted
    // only if the open recordset has learned of the change.
    open->setValue(QStringLiteral("Indicativo"), QStringLiteral("EA4/ON4ABC/P"));
    open->update();
    open->close();
    reopen();
    const TableDef t = db->tableDef(QStringLiteral("Veinte"));
    EXPECT_EQ(t.fields.size(), 20);
    EXPECT_EQ(t.fields[5].name, QStringLiteral("Indicativo"));
    EXPECT_EQ(t.fields[5].size, 24);
    EXPECT_EQ(t.fields[6].name, QStringLiteral("C6"));
    ASSERT_EQ(t.indexes.size(), 3);
    EXPECT_EQ(t.index(QStringLiteral("Doble"))->fields, (QStringList{"C1", "Indicativo"}));
    EXPECT_TRUE(t.index(QStringLiteral("PrimaryKey"))->primary);
    // Same rows, same rowids, same values; the wider field takes longer text.
    QString after = dump(*db, QStringLiteral("Veinte"));
    // The schema part is left out, since the declared size has changed. In the rows a single
    // difference is expected, the text written through the open recordset, so it is put into the
    // earlier dump.
    EXPECT_EQ(after.section(QLatin1Char('|'), 1),
              before.section(QLatin1Char('|'), 1)
                  .replace(QStringLiteral("EA29XX"), QStringLiteral("EA4/ON4ABC/P")));
    db->execute(QStringLiteral("UPDATE Veinte SET Indicativo = 'EA4/ON4XXX/P' WHERE C7 = 3"));
    // The unique index on C7 was rebuilt with its rule, not just with its name.
    EXPECT_DB_ERROR(db->execute(QStringLiteral("INSERT INTO Veinte (C7) VALUES (3)")), Code::DuplicateKey);
    auto rs = db->openRecordset(QStringLiteral("Veinte"), RecordsetType::Table);
    // Searches through the rebuilt index for a value written after the rebuild. The key is in
    // lower case and still matches, so the index also kept its comparison without regard to case.
    rs->setIndex(QStringLiteral("ClaveIndicativo"));
    rs->seek(QStringLiteral("="), {QStringLiteral("ea4/on4xxx/p")});
    ASSERT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->value(QStringLiteral("C7")).toInt(), 3);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Indicativo FROM Veinte WHERE C7 = 29")).toString(),
              QStringLiteral("EA4/ON4ABC/P"));
    EXPECT_TRUE(db->integrityCheck());
}

TEST_F(RebuildTest, AFailureAnywhereInTheRebuildLeavesTheTableAsItWas) {
    // The schema is part of this text, so comparing it covers the field sizes and indexes as well
    // as the rows.
    const QString before = dump(*db, QStringLiteral("Veinte"));
    const QStringList tables = db->tableNames();
    for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE(step);
        // Makes the next rebuild fail after the given step. It is set again in each pass, so the
        // three stages are interrupted one at a time.
        bv::db::testing::failRebuildAfterStep(step);
        EXPECT_DB_ERROR(db->recreateField(QStringLiteral("Veinte"), QStringLiteral("Indicativo"),
                                          FieldDef::text(QStringLiteral("Indicativo"), 24), true),
                        Code::Generic);
        EXPECT_EQ(dump(*db, QStringLiteral("Veinte")), before);
        // A rebuild that left a half-filled table behind would show here, as dump() looks at
        // Veinte alone.
        EXPECT_EQ(db->tableNames(), tables);
        EXPECT_EQ(db->tableDef(QStringLiteral("Veinte")).fields[5].size, 8);
    }
    // Narrowing below the longest text fails on the copy.
    EXPECT_DB_ERROR(db->recreateField(QStringLiteral("Veinte"), QStringLiteral("Indicativo"),
                                      FieldDef::text(QStringLiteral("Indicativo"), 3), true),
                    Code::FieldTooSmall);
    // A text that is no number cannot become a Long.
    EXPECT_DB_ERROR(db->recreateField(QStringLiteral("Veinte"), QStringLiteral("C2"),
                                      FieldDef::of(QStringLiteral("C2"), FieldType::Long), true),
                    Code::TypeConversion);
    // Inside the caller's transaction the same failure leaves the rest of it.
    db->beginTrans();
    // A change of the caller's own, made before the failing rebuild, to see that the rebuild
    // undoes itself and no more.
    db->execute(QStringLiteral("UPDATE Veinte SET C0 = 'dentro' WHERE C7 = 1"));
    EXPECT_DB_ERROR(db->recreateField(QStringLiteral("Veinte"), QStringLiteral("Indicativo"),
                                      FieldDef::text(QStringLiteral("Indicativo"), 3), true),
                    Code::FieldTooSmall);
    // Still there after the failure: the transaction is open and keeps the caller's change.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT C0 FROM Veinte WHERE C7 = 1")).toString(),
              QStringLiteral("dentro"));
    // Now the caller's change goes too, which is why the table can be compared with the first dump
    // below.
    db->rollback();
    reopen();
    EXPECT_EQ(dump(*db, QStringLiteral("Veinte")), before);
    EXPECT_TRUE(db->integrityCheck());
}

TEST_F(RebuildTest, RecreatingWithoutValuesEmptiesOnlyThatColumn) {
    FieldDef wider = FieldDef::text(QStringLiteral("C3"), 40);
    wider.ordinalPosition = 3;
    // The false at the end drops the column's values, while the rows stay.
    db->recreateField(QStringLiteral("Veinte"), QStringLiteral("C3"), wider, false);
    EXPECT_EQ(names().indexOf(QStringLiteral("C3")), 3);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Veinte WHERE C3 IS NOT NULL")).toInt(), 0);
    // C4 is the neighbour of the emptied column; a copy that shifted the columns by one would lose
    // this value or put it elsewhere.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Veinte WHERE C4 = 'v4'")).toInt(), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Veinte")).toInt(), 29);
    EXPECT_EQ(db->tableDef(QStringLiteral("Veinte")).fields[3].size, 40);

    // Moved to another position and renamed: indexes follow the new name.
    FieldDef moved = FieldDef::text(QStringLiteral("Llamada"), 12);
    // From place 5 to 0: C0 to C4 each move up one, so C4 is found at 5, and the fields after the
    // old place stay where they were.
    moved.ordinalPosition = 0;
    db->recreateField(QStringLiteral("Veinte"), QStringLiteral("Indicativo"), moved, true);
    EXPECT_EQ(names().first(), QStringLiteral("Llamada"));
    EXPECT_EQ(names().indexOf(QStringLiteral("C4")), 5);
    // The index keeps its name and its field list takes the new one.
    EXPECT_EQ(db->tableDef(QStringLiteral("Veinte")).index(QStringLiteral("ClaveIndicativo"))->fields,
              QStringList{"Llamada"});
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Llamada FROM Veinte WHERE C7 = 4")).toString(),
              QStringLiteral("EA4XX"));
    // A rename onto a field the table already has is refused, even when the values would be
    // dropped.
    EXPECT_DB_ERROR(db->recreateField(QStringLiteral("Veinte"), QStringLiteral("C1"),
                                      FieldDef::text(QStringLiteral("C2"), 5), false),
                    Code::FieldExists);
    EXPECT_DB_ERROR(db->recreateField(QStringLiteral("Veinte"), QStringLiteral("Nada"),
                                      FieldDef::text(QStringLiteral("X"), 5), false),
                    Code::ItemNotFound);
}

TEST_F(RebuildTest, AppendingAtAPositionOrAtTheEndAndDropping) {
    FieldDef at5 = FieldDef::of(QStringLiteral("Nuevo"), FieldType::Integer);
    // The new field takes place 5, and Indicativo, which was there, moves to 6.
    at5.ordinalPosition = 5;
    db->appendField(QStringLiteral("Veinte"), at5);
    QStringList n = names();
    EXPECT_EQ(n.indexOf(QStringLiteral("Nuevo")), 5);
    EXPECT_EQ(n.indexOf(QStringLiteral("Indicativo")), 6);
    EXPECT_EQ(n.size(), 21);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Veinte WHERE Nuevo IS NULL")).toInt(), 29);
    // Placing a field in the middle must not cost the table its indexes.
    EXPECT_EQ(db->tableDef(QStringLiteral("Veinte")).indexes.size(), 3);

    // Appended in sequence, they stay in that sequence.
    db->appendField(QStringLiteral("Veinte"), FieldDef::of(QStringLiteral("Marca"), FieldType::Boolean));
    db->appendField(QStringLiteral("Veinte"), FieldDef::text(QStringLiteral("Ultimo"), 5));
    n = names();
    // The table had 21 fields after Nuevo, so the two appended without a position start at 21.
    EXPECT_EQ(n.mid(21), (QStringList{"Marca", "Ultimo"}));
    // A Yes/No field added later reads False in the existing rows, in SQL too.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Veinte WHERE Marca = 0")).toInt(), 29);
    // Field names are compared without regard to case, so ULTIMO is the Ultimo just added.
    EXPECT_DB_ERROR(db->appendField(QStringLiteral("Veinte"), FieldDef::text(QStringLiteral("ULTIMO"), 5)),
                    Code::FieldExists);
    FieldDef required = FieldDef::text(QStringLiteral("Obligado"), 5);
    required.required = true;
    // The 29 rows already there would have no value for it, so the field is refused and not added
    // with Nulls that break its own rule.
    EXPECT_DB_ERROR(db->appendField(QStringLiteral("Veinte"), required), Code::Required);

    // Named in lower case. With C2 gone, C3 moves from place 3 to 2.
    db->dropField(QStringLiteral("Veinte"), QStringLiteral("c2"));
    n = names();
    EXPECT_FALSE(n.contains(QStringLiteral("C2")));
    EXPECT_EQ(n.indexOf(QStringLiteral("C3")), 2);
    // Indexed by ClaveIndicativo and by Doble; both have to be dropped before the field can go.
    EXPECT_DB_ERROR(db->dropField(QStringLiteral("Veinte"), QStringLiteral("Indicativo")),
                    Code::IndexedField);
    db->dropIndex(QStringLiteral("Veinte"), QStringLiteral("ClaveIndicativo"));
    db->dropIndex(QStringLiteral("Veinte"), QStringLiteral("Doble"));
    db->dropField(QStringLiteral("Veinte"), QStringLiteral("Indicativo"));
    EXPECT_FALSE(db->hasField(QStringLiteral("Veinte"), QStringLiteral("Indicativo")));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Veinte")).toInt(), 29);
    EXPECT_TRUE(db->integrityCheck());
}

// Indexes made by SQL that no definition states (partial, on an expression)
// are in no TableDef, come back from every rebuild as they were written,
// and go with a field they name.
TEST_F(RebuildTest, IndexesNoDefinitionStatesComeBackFromARebuildAndGoWithTheirField) {
    // It indexes C2 but names C3 in its condition, so it depends on both fields. The other index
    // depends on C4 through an expression.
    db->execute(QStringLiteral("CREATE INDEX \"Veinte.Nulos\" ON \"Veinte\" (\"C2\") WHERE C3 IS NULL"));
    db->execute(QStringLiteral("CREATE INDEX \"Veinte.Minusculas\" ON \"Veinte\" (lower(C4))"));
    // The stored SQL of both, ordered by name, so the one on lower(C4), Minusculas, comes before
    // Nulos.
    auto statements = [&] {
        return db
            ->scalar(QStringLiteral("SELECT group_concat(sql, ' | ') FROM (SELECT sql FROM sqlite_master WHERE "
                                    "type = 'index' AND name IN ('Veinte.Nulos', 'Veinte.Minusculas') ORDER BY name)"))
            .toString();
    };
    const QString both = statements();
    // The three from SetUp: the definition does not list the two made by SQL, though they exist in
    // the file.
    EXPECT_EQ(db->tableDef(QStringLiteral("Veinte")).indexes.size(), 3);
    db->recreateField(QStringLiteral("Veinte"), QStringLiteral("Indicativo"),
                      FieldDef::text(QStringLiteral("Indicativo"), 24), true);
    EXPECT_EQ(statements(), both);
    FieldDef first = FieldDef::text(QStringLiteral("Primero"), 5);
    first.ordinalPosition = 0;
    db->appendField(QStringLiteral("Veinte"), first);
    EXPECT_EQ(statements(), both);
    EXPECT_EQ(db->tableDef(QStringLiteral("Veinte")).indexes.size(), 3);
    // INDEXED BY makes SQLite fail if it cannot use that index, so the query proves that the index
    // works and not just that its SQL is there. The ten rows are those with r a multiple of 3.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Veinte INDEXED BY \"Veinte.Nulos\" WHERE C3 IS NULL"))
                  .toInt(),
              10);
    EXPECT_TRUE(db->integrityCheck());

    db->dropField(QStringLiteral("Veinte"), QStringLiteral("C3"));
    // Dropping C3 takes away the index whose condition names it, though the column it indexes, C2,
    // is still there.
    EXPECT_EQ(statements(), both.section(QStringLiteral(" | "), 0, 0));  // the one on lower(C4)
    db->recreateField(QStringLiteral("Veinte"), QStringLiteral("C4"), FieldDef::text(QStringLiteral("Cuatro"), 10),
                      true);
    // Renaming C4 ends the index on lower(C4), whose text still says C4; an index from the
    // definition follows a rename instead. With no index left, group_concat gives Null, which
    // reads as an empty text.
    EXPECT_EQ(statements(), QString());
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Veinte WHERE Cuatro = 'v4'")).toInt(), 1);
    EXPECT_TRUE(db->integrityCheck());
}

TEST_F(DbTest, CountersAreNumberedByTheEngineAndIndexesFollowARename) {
    db->createTable(TableDef{QStringLiteral("Lista"),
                             {FieldDef::of(QStringLiteral("Id"), FieldType::Counter),
                              FieldDef::text(QStringLiteral("Nombre"), 20)},
                             {IndexDef{QStringLiteral("PrimaryKey"), {QStringLiteral("Id")}, true, true}}});
    db->execute(QStringLiteral("INSERT INTO Lista (Nombre) VALUES ('uno')"));
    // The recordset sets Nombre and leaves Id to the engine: after the row written by SQL, it gets
    // 2.
    auto rs = db->openRecordset(QStringLiteral("Lista"), RecordsetType::Table);
    rs->addNew();
    rs->setValue(QStringLiteral("Nombre"), QStringLiteral("dos"));
    rs->update();
    // lastModified() leads to the row just added, so its number can be read from it.
    rs->setBookmark(rs->lastModified());
    EXPECT_EQ(rs->value(QStringLiteral("Id")).toLongLong(), 2);
    // A recordset may not assign a Counter. SQL may, as the insert of Id 10 below shows, and the
    // numbering then goes on from the highest: 11.
    EXPECT_DB_ERROR((rs->edit(), rs->setValue(QStringLiteral("Id"), 9)), Code::ReadOnly);
    rs->cancelUpdate();
    rs->close();
    db->execute(QStringLiteral("INSERT INTO Lista (Id, Nombre) VALUES (10, 'diez')"));
    db->execute(QStringLiteral("INSERT INTO Lista (Nombre) VALUES ('once')"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Id FROM Lista WHERE Nombre = 'once'")).toInt(), 11);

    // The old name is given in lower case and still finds Lista.
    db->renameTable(QStringLiteral("lista"), QStringLiteral("Nombres"));
    EXPECT_FALSE(db->hasTable(QStringLiteral("Lista")));
    const TableDef t = db->tableDef(QStringLiteral("Nombres"));
    ASSERT_EQ(t.indexes.size(), 1);
    EXPECT_TRUE(t.indexes[0].primary);
    // The number continues from 11 under the new name, so the rename kept the counter as well as
    // the rows.
    db->execute(QStringLiteral("INSERT INTO Nombres (Nombre) VALUES ('doce')"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Id FROM Nombres WHERE Nombre = 'doce'")).toInt(), 12);
    EXPECT_DB_ERROR(db->execute(QStringLiteral("INSERT INTO Nombres (Id) VALUES (12)")), Code::DuplicateKey);
    // Index names count here too: had the rename left one beginning with the old table name, it
    // would be found.
    EXPECT_EQ(
        db->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name LIKE 'Lista%'")).toInt(), 0);
    // The two names differ in case alone. That must pass as a rename and not be refused as a table
    // that already exists, and the lookup that follows minds the case to see it happened.
    db->renameTable(QStringLiteral("Nombres"), QStringLiteral("NOMBRES"));
    EXPECT_TRUE(db->hasTable(QStringLiteral("NOMBRES"), Qt::CaseSensitive));

    // A Counter appended to a table with rows numbers them in order.
    db->createTable(TableDef{QStringLiteral("Sin"), {FieldDef::text(QStringLiteral("N"), 5)}, {}});
    db->execute(QStringLiteral("INSERT INTO Sin VALUES ('a')"));
    db->execute(QStringLiteral("INSERT INTO Sin VALUES ('b')"));
    // Rows that were there before the field also get a number, 'a' 1 and 'b' 2, and the next
    // insert goes on with 3.
    db->appendField(QStringLiteral("Sin"), FieldDef::of(QStringLiteral("Id"), FieldType::Counter));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT group_concat(Id) FROM Sin")).toString(),
              QStringLiteral("1,2"));
    db->execute(QStringLiteral("INSERT INTO Sin (N) VALUES ('c')"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Id FROM Sin WHERE N = 'c'")).toInt(), 3);

    // The index name differs from PrimaryKey in case alone, which is not enough within one table.
    EXPECT_DB_ERROR(db->createIndex(QStringLiteral("NOMBRES"),
                                    IndexDef{QStringLiteral("primarykey"), {QStringLiteral("Nombre")}}),
                    Code::IndexExists);
    db->dropTable(QStringLiteral("sin"));
    EXPECT_FALSE(db->hasTable(QStringLiteral("Sin")));
    // Dropping it again is an error and not a silent success.
    EXPECT_DB_ERROR(db->dropTable(QStringLiteral("Sin")), Code::ItemNotFound);
}

}  // namespace
}  // namespace bv::db::test
