// Bulk copies between two tables (RowCopy) and work tables that leave the
// size of their texts to the writers (SizeChecks).

#include <QDateTime>

#include "DbTestSupport.h"
#include "platform/db/RowCopy.h"
#include "platform/db/SizeChecks.h"

namespace bv::db::test {

namespace {

// Copies rows between the tables Qsos and Copia through RowCopy and reads the result back, then
// turns the size checks of a work table off and on. A test fills its source by SQL, describes the
// copy in a Plan and steps it with next(), set() and insert(); rows() brings the outcome back as
// texts. The numbers given to value(), text() and set() are places in the plan's read and set
// lists, not field numbers of the tables. The tests share nothing but the fixture's db, so each
// one creates its own tables first.
class RowCopyTest : public DbTest {
protected:
    // Copia(Numero Long, Indicativo Text(24), Fecha Date, Notas Memo, Pagina
    // Long, Corto Text(4), Marca Boolean).
    void createCopia() {
        TableDef t;
        t.name = QStringLiteral("Copia");
        t.fields = {FieldDef::of(QStringLiteral("Numero"), FieldType::Long),
                    FieldDef::text(QStringLiteral("Indicativo"), 24),
                    FieldDef::of(QStringLiteral("Fecha"), FieldType::Date),
                    FieldDef::of(QStringLiteral("Notas"), FieldType::Memo),
                    FieldDef::of(QStringLiteral("Pagina"), FieldType::Long),
                    FieldDef::text(QStringLiteral("Corto"), 4),
                    FieldDef::of(QStringLiteral("Marca"), FieldType::Boolean)};
        db->createTable(t);
    }
    // NULL comes back as "<null>", because text() gives an empty text both for NULL and for '' and
    // the expected lists must tell them apart.
    QList<QStringList> rows(const QString& sql) {
        QList<QStringList> out;
        auto rs = db->openRecordset(sql, RecordsetType::Snapshot);
        for (; !rs->eof(); rs->moveNext()) {
            QStringList row;
            for (int i = 0; i < rs->fieldCount(); ++i) {
                const QVariant v = rs->value(i);
                row << (v.isValid() ? rs->text(i) : QStringLiteral("<null>"));
            }
            out << row;
        }
        return out;
    }
};

TEST_F(RowCopyTest, CopiesStoredValuesAndWritesTheSetOnesChecked) {
    createQsos();
    createCopia();
    db->execute(
        QStringLiteral("INSERT INTO Qsos (Numero, Indicativo, Banda, Fecha, Notas) VALUES "
                       "(1, 'EA4ZZ', '14', '2026-03-01T12:34:00', 'ñandú'), (2, NULL, '14', NULL, ''), "
                       "(3, 'F5XX', '7', NULL, NULL), (4, 'DL1AB', '14', NULL, 'x')"));
    // A pair in copied is (field of the source, field of the destination); read holds source
    // fields and set holds destination fields. So copy.set(2, ...) below writes field 5, Corto,
    // the third entry of set.
    RowCopy::Plan plan;
    plan.from = QStringLiteral("Qsos");
    plan.criteria = QStringLiteral("WHERE Banda = ? ORDER BY Numero DESC");
    plan.params = {QStringLiteral("14")};
    plan.into = QStringLiteral("Copia");
    plan.copied = {{1, 1}, {3, 2}, {4, 3}};  // Indicativo, Fecha, Notas
    plan.read = {0, 3, 1};                   // Numero, Fecha, Indicativo
    plan.set = {0, 4, 5};                    // Numero, Pagina, Corto
    RowCopy copy(*db, plan);
    copy.set(1, 7);  // stays for every row
    QStringList seen;
    // Of the four rows, number 3 has Banda '7' and stays out; the others come in descending order:
    // 4, 2, 1.
    while (copy.next()) {
        seen << copy.text(0) + u'|' + copy.text(1) + u'|' + copy.text(2);
        EXPECT_EQ(copy.value(0).typeId(), QMetaType::LongLong);
        copy.set(0, copy.value(0).toLongLong() * 10);
        // Corto takes four characters and a set value is checked, so the text is cut first:
        // "DL1AB" goes in as "DL1A". For row 2 the NULL reads as an empty text, so Corto ends up
        // '' and not NULL.
        copy.set(2, copy.text(2).left(4));
        copy.insert();
    }
    EXPECT_EQ(seen, (QStringList{"4||DL1AB", "2||", "1|2026-03-01T12:34:00|EA4ZZ"}));
    // next() has returned false, so there is no row left to read from.
    EXPECT_DB_ERROR(copy.value(0), DbErrorCode::NoCurrentRecord);
    // Only Numero is cleared. Pagina 7 and Corto "EA4Z" are still set from the rows before and go
    // into the row without source, whose copied fields stay NULL.
    copy.set(0, QVariant());
    copy.insertWithoutSource();

    // Marca is neither copied nor set and reads false in each row. The rowid order is the order of
    // the inserts, which shows that the criteria's ORDER BY decided it.
    EXPECT_EQ(rows(QStringLiteral("SELECT Numero, Indicativo, Fecha, Notas, Pagina, Corto, Marca FROM Copia "
                                  "ORDER BY rowid")),
              (QList<QStringList>{{"40", "DL1AB", "<null>", "x", "7", "DL1A", "false"},
                                  {"20", "<null>", "<null>", "", "7", "", "false"},
                                  {"10", "EA4ZZ", "2026-03-01T12:34:00", "ñandú", "7", "EA4Z", "false"},
                                  {"<null>", "<null>", "<null>", "<null>", "7", "EA4Z", "false"}}));
    // The third row is the one with a date: its Fecha arrives as text, as Qsos held it, and its
    // Numero as an integer.
    EXPECT_EQ(
        db->scalar(QStringLiteral("SELECT typeof(Fecha) || typeof(Numero) FROM Copia LIMIT 1 OFFSET 2")),
        QStringLiteral("textinteger"));

    // A set value is checked as a recordset checks it, before anything is written.
    EXPECT_DB_ERROR(copy.set(2, QStringLiteral("EA4ZZ")), DbErrorCode::FieldTooSmall);
    EXPECT_DB_ERROR(copy.set(1, QStringLiteral("siete")), DbErrorCode::TypeConversion);
    // 1 << 40 is 1099511627776, far above the 2147483647 a Long can hold.
    EXPECT_DB_ERROR(copy.set(1, qint64(1) << 40), DbErrorCode::NumericOverflow);
    // The loop has run out of source rows, and insertWithoutSource() did not bring one back. The
    // refused calls leave the count at the four rows written above.
    EXPECT_DB_ERROR(copy.insert(), DbErrorCode::NoCurrentRecord);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM Copia")).toInt(), 4);
}

// Apart from the first copy, which runs and finds no row, the refusals here come from the
// constructor: a plan is judged by the definitions of both tables before a row is read.
TEST_F(RowCopyTest, ValuesAreBoundAndCopiesThatWouldNeedAConversionAreRefused) {
    createQsos();
    createCopia();
    addQso(1, QStringLiteral("EA4ZZ"), QStringLiteral("14"));
    auto plan = [](QVector<std::pair<int, int>> copied, QVector<int> set = {}) {
        RowCopy::Plan s;
        s.from = QStringLiteral("Qsos");
        s.criteria = QStringLiteral("WHERE Banda = ?");
        // The quotes are part of the value. Bound as a parameter it is compared whole with Banda
        // and matches no row; pasted into the SQL, its OR would let the row '14' through.
        s.params = {QStringLiteral("14' OR '1'='1")};
        s.into = QStringLiteral("Copia");
        s.copied = std::move(copied);
        s.set = std::move(set);
        return s;
    };
    {
        RowCopy copy(*db, plan({{1, 1}}));
        EXPECT_FALSE(copy.next());
    }
    // Text(24) into Text(4), Long into Text, Text into Date.
    for (const auto& pair : {std::pair{1, 5}, std::pair{0, 1}, std::pair{1, 2}}) {
        SCOPED_TRACE(pair.second);
        EXPECT_DB_ERROR(RowCopy(*db, plan({pair})), DbErrorCode::Generic);
    }
    // Destination field 1 would get its value twice, once copied and once set.
    EXPECT_DB_ERROR(RowCopy(*db, plan({{1, 1}}, {1})), DbErrorCode::FieldExists);
    // A source whose texts nobody checked cannot vouch for them.
    setChecksSizes(*db, QStringLiteral("Qsos"), false);
    EXPECT_DB_ERROR(RowCopy(*db, plan({{1, 1}})), DbErrorCode::Generic);
    // Numero is a Long on both sides, so there is no text size to vouch for and the plan is
    // accepted with the checks off. The line passes by not throwing.
    RowCopy(*db, plan({{0, 0}}));
    // Back on before the next plans, which copy Indicativo again: otherwise they could fail for
    // the unchecked texts and not for the reason under test.
    setChecksSizes(*db, QStringLiteral("Qsos"), true);
    EXPECT_DB_ERROR(RowCopy(*db, plan({{9, 1}})), DbErrorCode::ItemNotFound);
    RowCopy::Plan same = plan({{1, 1}});
    // A table cannot be copied into itself, even with fields that match.
    same.into = QStringLiteral("Qsos");
    EXPECT_DB_ERROR(RowCopy(*db, same), DbErrorCode::Generic);
    RowCopy::Plan params = plan({{1, 1}});
    // The criteria still hold one "?", now with no value to bind to it.
    params.params.clear();
    EXPECT_DB_ERROR(RowCopy(*db, params), DbErrorCode::TooFewParameters);
}

TEST_F(RowCopyTest, AValueReadIntoAKeptVariantIsTheValueReadAfresh) {
    createQsos();
    createCopia();
    // The rows make a kept variant change state between reads: Numero goes 1, NULL, 3, -4, Fecha
    // goes from a date to NULL and back, and the texts of Indicativo grow and shrink. What is left
    // over from the row before would show.
    db->execute(
        QStringLiteral("INSERT INTO Copia (Numero, Indicativo, Fecha, Notas, Marca) VALUES "
                       "(1, 'EA4ZZ', '2026-03-01T12:34:00', 'ñandú', 1), (NULL, '', NULL, NULL, NULL), "
                       "(3, 'F5XX', NULL, 'x', 0), (-4, 'DL1ABC', '2026-03-02T00:00:00', '', 1)"));
    RowCopy::Plan plan;
    plan.from = QStringLiteral("Copia");
    plan.criteria = QStringLiteral("ORDER BY rowid");
    plan.into = QStringLiteral("Qsos");
    plan.set = {0};
    plan.read = {0, 1, 2, 3, 6};
    RowCopy copy(*db, plan);
    // Declared outside the loop so that each variant still holds the previous row's value when
    // value() fills it again.
    QVector<QVariant> kept(plan.read.size());
    int rows = 0;
    while (copy.next()) {
        for (int k = 0; k < kept.size(); ++k) {
            SCOPED_TRACE(QStringLiteral("fila %1, campo %2").arg(rows).arg(k).toStdString());
            copy.value(k, kept[k]);
            const QVariant fresh = copy.value(k);
            // The type is compared on its own, since QVariant's equality can convert between
            // number types: an int 1 and a qint64 1 would count as equal.
            EXPECT_EQ(kept[k].typeId(), fresh.typeId());
            EXPECT_EQ(kept[k], fresh);
            EXPECT_EQ(kept[k].isNull(), fresh.isNull());
        }
        ++rows;
    }
    // Without this count, a copy that found no rows would skip the loop and pass.
    EXPECT_EQ(rows, 4);
}

// The rows to visit come from the query, but the copied values are taken from the source row when
// insert() runs. If that row is gone by then, there is nothing to insert, and the copy must say
// so.
TEST_F(RowCopyTest, ASourceRowDeletedAfterTheReadIsAnErrorAndNotALostRow) {
    createQsos();
    createCopia();
    addQso(1, QStringLiteral("EA4ZZ"), QStringLiteral("14"));
    addQso(2, QStringLiteral("F5XX"), QStringLiteral("14"));
    RowCopy::Plan plan;
    plan.from = QStringLiteral("Qsos");
    plan.criteria = QStringLiteral("WHERE Banda = ? ORDER BY Numero");
    plan.params = {QStringLiteral("14")};
    plan.into = QStringLiteral("Copia");
    plan.copied = {{1, 1}};
    plan.set = {0};
    RowCopy copy(*db, plan);
    ASSERT_TRUE(copy.next());
    copy.insert();
    ASSERT_TRUE(copy.next());  // the sorted rows are read: the second one goes now
    db->execute(QStringLiteral("DELETE FROM Qsos WHERE Numero = 2"));
    EXPECT_DB_ERROR(copy.insert(), DbErrorCode::Generic);
    // The row inserted before the failure stays; the error concerns the second one alone.
    EXPECT_EQ(rows(QStringLiteral("SELECT Indicativo FROM Copia")), (QList<QStringList>{{"EA4ZZ"}}));
}

// Rows held and written a batch at a time are the rows the copy writes one
// by one: same order and rowids, same values and storage classes, a row
// without source and the set values kept between rows included.
TEST_F(RowCopyTest, HeldRowsGoInAsTheyWouldOneByOne) {
    createQsos();
    createCopia();
    // Copia2 is made from the definition read back from Copia, so both destinations have the same
    // fields and rules and the stored rows can be compared one to one.
    TableDef segunda = db->tableDef(QStringLiteral("Copia"));
    segunda.name = QStringLiteral("Copia2");
    db->createTable(segunda);
    db->execute(QStringLiteral(
        "INSERT INTO Qsos (Numero, Indicativo, Banda, Fecha, Notas) VALUES "
        "(1, 'EA4ZZ', '14', '2026-03-01T12:34:00', 'ñandú'), (2, NULL, '14', NULL, ''), "
        "(3, '', '14', '2026-03-01T00:00:00', NULL), (4, 'DL1AB', '7', NULL, 'x'), "
        "(5, 'F5XX', '14', NULL, '<EOR>'), (6, 'ea4zz', '14', NULL, 'y'), (7, 'K1A', '14', NULL, '')"));
    struct Puesto {
        QVariant numero, pagina, corto, marca;
        bool sinOrigen = false;
    };
    // One entry for each row visited, in the order 7, 6, 5, 3, 2, 1. They mix an unset QVariant, a
    // null QString, an empty text, accents and negative numbers, so that a batch binding one kind
    // as another would differ from the reference.
    const QList<Puesto> puestos = {
        {7, QVariant(), QStringLiteral("ñú"), true},
        {QVariant(), 12, QString(), QVariant()},
        {-3, 12, QStringLiteral(""), false, true},
        {70000, QVariant(), QStringLiteral("A"), true},
        {1, 2, QStringLiteral("A"), true},  // as the row before: stays bound
        {QVariant(), QVariant(), QVariant(), QVariant()},
        {0, 0, QStringLiteral("Z"), false},
    };
    // Pass 0 writes one by one into Copia and is the reference; passes 2 and 3 write into Copia2
    // and are compared with it. The seven rows are a multiple of neither 2 nor 3, so neither batch
    // size divides them evenly.
    for (int lote : {0, 2, 3}) {
        SCOPED_TRACE(lote);
        const QString destino = lote == 0 ? QStringLiteral("Copia") : QStringLiteral("Copia2");
        // Emptied before each pass so that its rowids start at 1 again, as SQLite numbers an empty
        // table; the comparison includes them.
        db->execute(QStringLiteral("DELETE FROM Copia2"));
        RowCopy::Plan plan;
        plan.from = QStringLiteral("Qsos");
        plan.criteria = QStringLiteral("WHERE Banda = ? ORDER BY Numero DESC");
        plan.params = {QStringLiteral("14")};
        plan.into = destino;
        plan.copied = {{1, 1}, {3, 2}, {4, 3}};
        plan.read = {0};
        plan.set = {0, 4, 5, 6};
        plan.batch = lote;
        db->beginTrans();
        {
            RowCopy copy(*db, plan);
            int i = 0;
            while (copy.next()) {
                const Puesto& p = puestos[i++];
                copy.set(0, p.numero);
                copy.set(1, p.pagina);
                copy.set(2, p.corto);
                copy.set(3, p.marca);
                // The row for Numero 5 goes in twice with the same set values: first with its
                // copied fields NULL, then with those of the source.
                if (p.sinOrigen) copy.insertWithoutSource();
                copy.insert();
            }
            // Writes what is still held. It has to come before the commit, and before the
            // comparison, which would otherwise lack the last rows.
            copy.flush();
        }
        db->commitTrans();
        if (lote == 0) continue;
        // quote() separates NULL, '' and '1' from 1, and typeof() adds the storage class, so equal
        // rows here are equal as stored and not just as shown.
        const QString campos = QStringLiteral(
            "rowid, quote(Numero), quote(Indicativo), quote(Fecha), quote(Notas), quote(Pagina), "
            "quote(Corto), quote(Marca), typeof(Numero) || typeof(Fecha) || typeof(Marca)");
        EXPECT_EQ(rows(QStringLiteral("SELECT %1 FROM Copia2 ORDER BY rowid").arg(campos)),
                  rows(QStringLiteral("SELECT %1 FROM Copia ORDER BY rowid").arg(campos)));
    }
    // Six rows of Qsos have Banda '14', and the one without source makes seven.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM Copia2")).toInt(), 7);

    // A held row whose source is gone by the flush is an error, not a lost row.
    RowCopy::Plan plan;
    plan.from = QStringLiteral("Qsos");
    plan.criteria = QStringLiteral("ORDER BY Numero");
    plan.into = QStringLiteral("Copia2");
    plan.copied = {{1, 1}};
    plan.set = {0};
    // A batch of ten is not filled by a single row, so insert() merely holds it and the error can
    // come no earlier than flush().
    plan.batch = 10;
    db->beginTrans();
    RowCopy copy(*db, plan);
    ASSERT_TRUE(copy.next());
    copy.insert();
    db->execute(QStringLiteral("DELETE FROM Qsos WHERE Numero = 1"));
    EXPECT_DB_ERROR(copy.flush(), DbErrorCode::Generic);
    db->rollback();
}

TEST_F(RowCopyTest, AWorkTableWithoutSizeChecksKeepsItsRowsLayoutAndState) {
    createQsos();
    addQso(1, QStringLiteral("EA4ZZ"), QStringLiteral("14"));
    addQso(2, QStringLiteral("F5XX"), QStringLiteral("7"));
    // Leaves a gap at rowid 1. A rebuild that renumbered its rows would turn the remaining 2 into
    // 1, which the "2F5XX" further down would reveal.
    db->execute(QStringLiteral("DELETE FROM Qsos WHERE Numero = 1"));  // rowids 2 only
    const TableDef before = db->tableDef(QStringLiteral("Qsos"));
    ASSERT_TRUE(checksSizes(*db, QStringLiteral("Qsos")));
    // A new table checks its sizes; the same kind of statement must be refused before the checks
    // go off and taken afterwards.
    EXPECT_DB_ERROR(db->execute(QStringLiteral("INSERT INTO Qsos (Banda) VALUES ('123456789')")),
                    DbErrorCode::FieldTooSmall);

    setChecksSizes(*db, QStringLiteral("Qsos"), false);
    EXPECT_FALSE(checksSizes(*db, QStringLiteral("Qsos")));
    const TableDef after = db->tableDef(QStringLiteral("Qsos"));
    ASSERT_EQ(after.fields.size(), before.fields.size());
    for (int i = 0; i < after.fields.size(); ++i) {
        EXPECT_EQ(after.fields[i].name, before.fields[i].name);
        EXPECT_EQ(after.fields[i].type, before.fields[i].type);
        EXPECT_EQ(after.fields[i].size, before.fields[i].size);
    }
    EXPECT_EQ(after.indexes.size(), 2);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT rowid || Indicativo FROM Qsos")), QStringLiteral("2F5XX"));
    // A recordset still checks in code; only the program's own SQL is free.
    {
        auto rs = db->openRecordset(QStringLiteral("Qsos"), RecordsetType::Table);
        rs->addNew();
        EXPECT_DB_ERROR(rs->setValue(QStringLiteral("Banda"), QStringLiteral("123456789")),
                        DbErrorCode::FieldTooSmall);
        rs->cancelUpdate();
    }
    // The layer's own rebuilds keep the state.
    db->recreateField(QStringLiteral("Qsos"), QStringLiteral("Banda"),
                      FieldDef::text(QStringLiteral("Banda"), 10), true);
    db->appendField(QStringLiteral("Qsos"), FieldDef::text(QStringLiteral("Otro"), 2));
    EXPECT_FALSE(checksSizes(*db, QStringLiteral("Qsos")));
    EXPECT_EQ(db->tableDef(QStringLiteral("Qsos")).field(QStringLiteral("Banda"))->size, 10);
    // Eleven characters in a Text(10) and three in a Text(2): both are too long, and both go in
    // because the checks are off.
    db->execute(QStringLiteral("INSERT INTO Qsos (Banda, Otro) VALUES ('12345678901', 'abc')"));

    // Checks back on: refused while a text is too long, with nothing changed.
    EXPECT_DB_ERROR(setChecksSizes(*db, QStringLiteral("Qsos"), true), DbErrorCode::FieldTooSmall);
    EXPECT_FALSE(checksSizes(*db, QStringLiteral("Qsos")));
    // The F5XX row and the long one just written; the refused switch removed neither.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM Qsos")).toInt(), 2);
    // With the long row gone, what is left fits its fields and the checks can come back.
    db->execute(QStringLiteral("DELETE FROM Qsos WHERE Otro = 'abc'"));
    setChecksSizes(*db, QStringLiteral("Qsos"), true);
    EXPECT_TRUE(checksSizes(*db, QStringLiteral("Qsos")));
    // The limit now enforced is the size 10 given while the checks were off, not the one Banda was
    // created with.
    EXPECT_DB_ERROR(db->execute(QStringLiteral("INSERT INTO Qsos (Banda) VALUES ('12345678901')")),
                    DbErrorCode::FieldTooSmall);
    EXPECT_EQ(db->tableDef(QStringLiteral("Qsos")).indexes.size(), 2);
}

}  // namespace

}  // namespace bv::db::test
