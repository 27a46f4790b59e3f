// New rows written through prepared INSERTs bound per row (RowInsert): the
// rows a recordset would have written, the same checks before anything goes
// to the file.

#include <QDate>
#include <QDateTime>

#include "DbTestSupport.h"
#include "platform/db/RowInsert.h"

namespace bv::db::test {

namespace {

// Writes the same rows in two ways, through a recordset or set() on one side and through RowInsert
// or its direct setters on the other, and compares what the two tables store. createFilas() gives
// both tables one definition, and stored() renders each row with values and storage classes, so
// two equal lists mean equal rows in the file. A row is built by setting fields by number and
// calling insert(), after which the next row starts unset. Some refusals come from the setter and
// others from insert(), and the tests check which one raises them and that nothing was written.
class RowInsertTest : public DbTest {
protected:
    // Filas(Numero Long, Indicativo Text(6) required, Fecha Date, Marca
    // Boolean, Km Single, Notas Memo, Corto Text(2) without zero length).
    void createFilas(const QString& name) {
        TableDef t;
        t.name = name;
        // Indicativo is required and Corto takes no empty text. These two rules can be judged only
        // when the row is complete, so they are the ones that fail in insert() and not in set().
        FieldDef indicativo = FieldDef::text(QStringLiteral("Indicativo"), 6);
        indicativo.required = true;
        FieldDef corto = FieldDef::text(QStringLiteral("Corto"), 2);
        corto.allowZeroLength = false;
        t.fields = {FieldDef::of(QStringLiteral("Numero"), FieldType::Long),
                    indicativo,
                    FieldDef::of(QStringLiteral("Fecha"), FieldType::Date),
                    FieldDef::of(QStringLiteral("Marca"), FieldType::Boolean),
                    FieldDef::of(QStringLiteral("Km"), FieldType::Single),
                    FieldDef::of(QStringLiteral("Notas"), FieldType::Memo),
                    corto};
        db->createTable(t);
    }
    // Each stored value with its storage class, row by row.
    QStringList stored(const QString& table) {
        // typeof() is added where a value could land in more than one class, such as Km given as
        // the integer 1 or as the text "2.5"; quote() keeps NULL apart from ''.
        QStringList out;
        auto rs = db->openRecordset(
            QStringLiteral(
                "SELECT quote(Numero) || typeof(Numero), quote(Indicativo), quote(Fecha), "
                "quote(Marca) || typeof(Marca), quote(Km) || typeof(Km), quote(Notas), quote(Corto) "
                "FROM %1 ORDER BY rowid")
                .arg(table),
            RecordsetType::Snapshot);
        for (; !rs->eof(); rs->moveNext()) {
            QStringList row;
            for (int i = 0; i < rs->fieldCount(); ++i) row << rs->text(i);
            out << row.join(u'|');
        }
        return out;
    }
};

TEST_F(RowInsertTest, WritesTheRowsARecordsetWritesAndChecksThemAlike) {
    createFilas(QStringLiteral("PorRecordset"));
    createFilas(QStringLiteral("PorInsercion"));
    // Invalid: the field is left unset.
    const QList<QVector<QVariant>> filas{
        {7, QStringLiteral("EA4ZZ"), QDate(2026, 3, 1), true, 12.3, QStringLiteral("ñandú"),
         QStringLiteral("ab")},
        {QStringLiteral("8"),
         QStringLiteral("F5X"),
         QStringLiteral("2026-03-02T10:20:30"),
         {},
         1,
         QString(),
         {}},
        {{}, QStringLiteral("DL1AB"), QDateTime(QDate(2026, 3, 3), QTime(1, 2, 3)), false, {}, {}, {}},
        {qint64(-3),
         QStringLiteral("K1"),
         {},
         QStringLiteral("1"),
         QStringLiteral("2.5"),
         QStringLiteral(""),
         {}},
    };
    // Both writers get the same values in the same order, so a difference at the end comes from
    // the writer and not from the data.
    auto recordset = db->openRecordset(QStringLiteral("PorRecordset"), RecordsetType::Table);
    RowInsert insercion(db, QStringLiteral("PorInsercion"));
    ASSERT_EQ(insercion.fields().size(), 7);
    Transaction t(*db);
    for (const QVector<QVariant>& fila : filas) {
        recordset->addNew();
        // An invalid QVariant means the field is not touched at all, which is not the same as
        // setting it to Null: it tests what each writer does with a field nobody set.
        for (int c = 0; c < fila.size(); ++c)
            if (fila[c].isValid()) {
                recordset->setValue(c, fila[c]);
                insercion.set(c, fila[c]);
            }
        recordset->update();
        // The row first, then the query: in one argument list their order is the compiler's.
        const qint64 rowid = insercion.insert();
        EXPECT_EQ(rowid, db->scalar(QStringLiteral("SELECT max(rowid) FROM PorInsercion")).toLongLong());
    }
    t.commit();
    recordset->close();
    const QStringList esperadas = stored(QStringLiteral("PorRecordset"));
    // Makes sure the reference holds the four rows before it is compared; two empty tables would
    // be equal too.
    ASSERT_EQ(esperadas.size(), filas.size());
    EXPECT_EQ(stored(QStringLiteral("PorInsercion")), esperadas);

    // Each refusal writes nothing; a value refused by set() leaves the field
    // as it was, and every row starts unset.
    struct Caso {
        const char* nombre;
        int campo;
        QVariant valor;
        DbErrorCode codigo;
        // True when the value is taken by set() and refused by insert(); false when set() itself
        // refuses it.
        bool alInsertar;
    };
    const Caso casos[] = {
        {"requerido", 0, 1, DbErrorCode::Required, true},
        {"texto vacío", 6, QString(), DbErrorCode::ZeroLength, true},
        {"texto largo", 1, QStringLiteral("EA4ZZZZ"), DbErrorCode::FieldTooSmall, false},
        {"número", 0, QStringLiteral("siete"), DbErrorCode::TypeConversion, false},
        {"desbordado", 0, qint64(1) << 40, DbErrorCode::NumericOverflow, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Indicativo is required, so it is filled in the cases that test another rule; left out,
        // they would stop at Required. "texto largo" then tries to replace it with seven
        // characters in a Text(6), and "EA1A" stays.
        if (c.codigo != DbErrorCode::Required) insercion.set(1, QStringLiteral("EA1A"));
        if (c.alInsertar) {
            insercion.set(c.campo, c.valor);
            EXPECT_DB_ERROR(insercion.insert(), c.codigo);
        } else {
            EXPECT_DB_ERROR(insercion.set(c.campo, c.valor), c.codigo);
            // The refused value left the row usable, so this insert succeeds. It happens for the
            // last three cases, which is the 3 added to the count below.
            insercion.insert();
        }
    }
    // The seven fields are numbered 0 to 6, so 7 is the first number out of range.
    EXPECT_DB_ERROR(insercion.set(7, 1), DbErrorCode::ItemNotFound);
    // The last successful insert() cleared the row, so Indicativo is unset again.
    EXPECT_DB_ERROR(insercion.insert(), DbErrorCode::Required);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM PorInsercion")).toInt(), filas.size() + 3);
    // The three rows show what a refusal leaves behind: Numero is NULL, so the 1 set for
    // "requerido" did not survive its failed insert, and Corto is NULL, so neither did the empty
    // text.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM PorInsercion WHERE Numero IS NULL AND "
                                        "Indicativo = 'EA1A' AND Corto IS NULL"))
                  .toInt(),
              3);
}

// ASCII bytes and whole numbers set without a QVariant store what set()
// stores for the same QString or qint64, and are refused alike.
TEST_F(RowInsertTest, AsciiAndIntegersStoreWhatSetStores) {
    createFilas(QStringLiteral("PorSet"));
    createFilas(QStringLiteral("Directas"));
    struct Caso {
        int campo;
        const char* texto;  // null: the number
        qint64 numero;
    };
    // Fields: 0 Numero Long, 1 Indicativo Text(6), 2 Fecha Date, 3 Marca Boolean, 4 Km Single, 5 Notas Memo,
    // 6 Corto Text(2).
    const Caso casos[] = {
        {1, "EA4ZZ", 0},      {1, "", 0},           {5, "una nota larga", 0}, {6, "ab", 0},
        {2, "2026-03-02T10:20:30", 0},              {2, "2026-03-02", 0},     {2, "2026-03-02 10:20", 0},
        {3, "true", 0},       {0, "12", 0},         {4, "2.5", 0},            {0, nullptr, -7},
        {0, nullptr, 2147483647}, {4, nullptr, 3},  {3, nullptr, 0},          {1, nullptr, 42},
    };
    // One insert per case on each side, so row n of one table answers to row n of the other and a
    // difference points to its case.
    RowInsert porSet(db, QStringLiteral("PorSet"));
    RowInsert directas(db, QStringLiteral("Directas"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto ? c.texto : "número");
        // A row without Indicativo would be refused. When the case is about Indicativo itself, the
        // case supplies it, even as '' or as the number 42.
        if (c.campo != 1) {
            porSet.set(1, QStringLiteral("EA1A"));
            directas.setAscii(1, "EA1A");
        }
        if (c.texto) {
            porSet.set(c.campo, QString::fromLatin1(c.texto));
            directas.setAscii(c.campo, c.texto);
        } else {
            porSet.set(c.campo, QVariant(qlonglong(c.numero)));
            directas.setInteger(c.campo, c.numero);
        }
        porSet.insert();
        directas.insert();
    }
    EXPECT_EQ(stored(QStringLiteral("Directas")), stored(QStringLiteral("PorSet")));

    // Stays set through the three refusals that follow, so the insert() after them fails for the
    // empty Corto and not for a required field left out.
    directas.setAscii(1, "EA1A");
    EXPECT_DB_ERROR(directas.setAscii(6, "abc"), DbErrorCode::FieldTooSmall);
    EXPECT_DB_ERROR(directas.setAscii(2, "ayer"), DbErrorCode::TypeConversion);
    EXPECT_DB_ERROR(directas.setInteger(0, qint64(1) << 40), DbErrorCode::NumericOverflow);
    directas.setAscii(6, "");
    EXPECT_DB_ERROR(directas.insert(), DbErrorCode::ZeroLength);
    EXPECT_DB_ERROR(directas.setAscii(7, "x"), DbErrorCode::ItemNotFound);
    EXPECT_DB_ERROR(directas.setInteger(-1, 1), DbErrorCode::ItemNotFound);
    // One row per case: the refused setters and the refused insert() added none.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Directas")).toInt(), int(std::size(casos)));
}

TEST_F(RowInsertTest, ARefusedFileOrTableWritesNothing) {
    createFilas(QStringLiteral("Filas"));
    // The table is looked up when the object is built, so a wrong name fails before a value is
    // set.
    EXPECT_DB_ERROR(RowInsert(db, QStringLiteral("NoEsta")), DbErrorCode::ItemNotFound);
    // A second connection to the same file, opened for reading; the refusal comes from the
    // connection's mode, as the table exists.
    auto lectura = Database::open(path, Database::Mode::ReadOnly);
    EXPECT_DB_ERROR(RowInsert(lectura, QStringLiteral("Filas")), DbErrorCode::ReadOnly);
    RowInsert insercion(db, QStringLiteral("Filas"));
    db->close();
    // Setting a value does not need the file, so this still works after close(); the error comes
    // with insert(), which has to write.
    insercion.set(1, QStringLiteral("EA4ZZ"));
    EXPECT_DB_ERROR(insercion.insert(), DbErrorCode::Generic);
}

}  // namespace

}  // namespace bv::db::test
