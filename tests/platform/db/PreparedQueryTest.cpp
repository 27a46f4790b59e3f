#include <sqlite3.h>

#include "DbTestSupport.h"
#include "platform/db/PreparedQuery.h"

namespace bv::db::test {

namespace {

QStringList Indicativos(PreparedQuery& q, const QStringList& valores) {
    QStringList vistos;
    q.run(valores);
    while (q.next()) vistos << QString::number(q.integer(0)) + u':' + q.text(1);
    return vistos;
}

}  // namespace

TEST_F(DbTest, PreparedQueryRunsAgainWithNewValuesAndSeesLaterRows) {
    createQsos();
    addQso(1, QStringLiteral("EA4ZZ"), QStringLiteral("14"));
    addQso(2, QStringLiteral("O'HARA"), QStringLiteral("14"));
    addQso(3, QStringLiteral("EA4ZZ"), QStringLiteral("7"));
    addQso(4, QVariant(), QStringLiteral("14"));
    PreparedQuery q(db,
                    QStringLiteral("SELECT Numero, Indicativo FROM Qsos WHERE Banda = ?1 ORDER BY Numero"));
    EXPECT_EQ(Indicativos(q, {QStringLiteral("14")}),
              QStringList({QStringLiteral("1:EA4ZZ"), QStringLiteral("2:O'HARA"), QStringLiteral("4:")}));
    EXPECT_EQ(Indicativos(q, {QStringLiteral("7")}), QStringList{QStringLiteral("3:EA4ZZ")});
    // A value is only ever a value.
    EXPECT_TRUE(Indicativos(q, {QStringLiteral("7' OR '1'='1")}).isEmpty());
    // A run left half-read starts again from the first row; a row added since is there.
    q.run({QStringLiteral("14")});
    ASSERT_TRUE(q.next());
    addQso(5, QStringLiteral("EA8AA"), QStringLiteral("7"));
    EXPECT_EQ(Indicativos(q, {QStringLiteral("7")}),
              QStringList({QStringLiteral("3:EA4ZZ"), QStringLiteral("5:EA8AA")}));
}

TEST_F(DbTest, PreparedQueryTextIntoAKeptBufferIsTheEnginesText) {
    // The kept buffer shrinks and grows from row to row.
    PreparedQuery q(db, QStringLiteral("SELECT v FROM (SELECT 1 AS o, NULL AS v UNION ALL SELECT 2, 0 "
                                       "UNION ALL SELECT 3, -1 UNION ALL SELECT 4, -9223372036854775808 "
                                       "UNION ALL SELECT 5, 9223372036854775807 UNION ALL SELECT 6, 42 "
                                       "UNION ALL SELECT 7, 'ñandú' UNION ALL SELECT 8, '' UNION ALL "
                                       "SELECT 9, 3.5 UNION ALL SELECT 10, 'EA4ZZ' UNION ALL SELECT 11, "
                                       "x'4142') ORDER BY o"));
    q.run({});
    QString kept;
    int rows = 0;
    while (q.next()) {
        q.text(0, kept);
        EXPECT_EQ(kept, q.text(0)) << rows;
        ++rows;
    }
    EXPECT_EQ(rows, 11);
}

// appendStored looks at a value once: the kind stored() gives and the text
// appendText adds, for every kind and for bytes that are not sound UTF-8.
TEST_F(DbTest, PreparedQueryAppendStoredIsTheKindAndTheText) {
    const QString sql = QStringLiteral(
        "SELECT v FROM (SELECT 1 AS o, NULL AS v UNION ALL SELECT 2, 42 UNION ALL SELECT 3, 3.5 UNION ALL "
        "SELECT 4, 'EA4ZZ' UNION ALL SELECT 5, 'ñandú' UNION ALL SELECT 6, '' UNION ALL SELECT 7, x'4142' "
        "UNION ALL SELECT 8, CAST(x'ff41' AS TEXT) UNION ALL SELECT 9, CAST(x'c3' AS TEXT)) ORDER BY o");
    PreparedQuery una(db, sql), otra(db, sql);
    una.run({});
    otra.run({});
    int rows = 0;
    while (una.next()) {
        ASSERT_TRUE(otra.next());
        const PreparedQuery::Stored kind = una.stored(0);
        QString esperado = QStringLiteral("x"), leido = QStringLiteral("x");
        una.appendText(0, esperado);
        EXPECT_EQ(otra.appendStored(0, leido), kind) << rows;
        EXPECT_EQ(leido, esperado) << rows;
        ++rows;
    }
    EXPECT_EQ(rows, 9);
}

// textBytes gives a text's bytes as they are stored, sound UTF-8 or not,
// and nothing for a value of any other kind.
TEST_F(DbTest, PreparedQueryTextBytesAreThoseOfATextAlone) {
    PreparedQuery q(db, QStringLiteral(
                            "SELECT v FROM (SELECT 1 AS o, NULL AS v UNION ALL SELECT 2, 42 UNION ALL SELECT 3, "
                            "3.5 UNION ALL SELECT 4, 'EA4ZZ' UNION ALL SELECT 5, 'ñandú' UNION ALL SELECT 6, '' "
                            "UNION ALL SELECT 7, x'4142' UNION ALL SELECT 8, CAST(x'ff41' AS TEXT)) ORDER BY o"));
    const struct {
        bool texto;
        QByteArray bytes;
    } esperados[] = {{false, {}},   {false, {}},     {false, {}},       {true, "EA4ZZ"},
                     {true, "ñandú"}, {true, ""}, {false, {}}, {true, "\xff" "A"}};
    q.run({});
    int rows = 0;
    while (q.next()) {
        ASSERT_LT(rows, 8);
        QByteArrayView bytes("sin tocar");
        EXPECT_EQ(q.textBytes(0, bytes), esperados[rows].texto) << rows;
        if (esperados[rows].texto) EXPECT_EQ(bytes, esperados[rows].bytes) << rows;
        ++rows;
    }
    EXPECT_EQ(rows, 8);
}

// appendStoredLeft cuts a value as substr(v, 1, 10) does and reads the cut as
// appendStored would: characters of a text (a number read as its text, a
// character beyond the 16-bit range, a cut inside a character's bytes, a
// NUL byte that ends the text), bytes of a blob, an empty blob as Null.
TEST_F(DbTest, PreparedQueryAppendStoredLeftIsTheSubstrOfTheValue) {
    PreparedQuery q(
        db, QStringLiteral(
                "SELECT v, substr(v, 1, 10) FROM (SELECT 1 AS o, NULL AS v UNION ALL SELECT 2, 42 UNION ALL "
                "SELECT 3, 3.5 UNION ALL SELECT 4, 123456789012345 UNION ALL SELECT 5, -0.000123456789 UNION "
                "ALL SELECT 6, 'EA4ZZ' UNION ALL SELECT 7, '2026-03-01 12:34:56' UNION ALL SELECT 8, "
                "'ñandúñandúñandú' UNION ALL SELECT 9, '' UNION ALL SELECT 10, x'4142' UNION ALL SELECT 11, "
                "x'' UNION ALL SELECT 12, x'00414243444546474849' || x'5051' UNION ALL SELECT 13, "
                "CAST(x'4100424344' AS TEXT) UNION ALL SELECT 14, CAST(x'ff41424344454647484950' AS TEXT) "
                "UNION ALL SELECT 15, CAST(x'414243444546474849c3a9' AS TEXT) UNION ALL SELECT 16, "
                "CAST(x'41424344454647484950c3' AS TEXT) UNION ALL SELECT 17, '😀😀😀😀😀😀😀😀😀😀😀😀' UNION "
                "ALL SELECT 18, CAST(x'c3' AS TEXT) UNION ALL SELECT 19, x'c3a9c3a9c3a9c3a9c3a9c3a9') "
                "ORDER BY o"));
    q.run({});
    int rows = 0;
    while (q.next()) {
        QString esperado = QStringLiteral("x"), leido = QStringLiteral("x");
        const PreparedQuery::Stored kind = q.appendStored(1, esperado);
        EXPECT_EQ(q.appendStoredLeft(0, 10, leido), kind) << rows;
        EXPECT_EQ(leido, esperado) << rows;
        ++rows;
    }
    EXPECT_EQ(rows, 19);
}

TEST_F(DbTest, PreparedQueryRefusedSqlAndABusyFileThrow) {
    createQsos();
    addQso(1, QStringLiteral("EA4ZZ"), QStringLiteral("14"));
    EXPECT_DB_ERROR(PreparedQuery(db, QStringLiteral("SELECT Nada FROM Qsos")), DbErrorCode::Generic);

    PreparedQuery q(db, QStringLiteral("SELECT Numero FROM Qsos WHERE Indicativo = ?1"));
    // Another connection holds the file's write lock past the pending stage.
    sqlite3* otra = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &otra), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(otra, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(db->handle(), 50);
    q.run({QStringLiteral("EA4ZZ")});
    EXPECT_DB_ERROR(q.next(), DbErrorCode::Locked);
    sqlite3_exec(otra, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(otra);
    sqlite3_busy_timeout(db->handle(), Database::kBusyTimeoutMs);
    // The same query works once the file is free.
    q.run({QStringLiteral("EA4ZZ")});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.integer(0), 1);
    EXPECT_FALSE(q.next());
}

// A guest of a transaction over several files reads through the host's
// connection: the transaction's own rows are seen inside it and gone after a
// rollback, and the query goes back to the guest's connection afterwards,
// even when it was prepared inside and the host is closed meanwhile. A run
// left half-read ends with the transaction, so the file can be detached.
TEST_F(DbTest, PreparedQueryOfAGuestSeesTheTransactionsRows) {
    createQsos();
    addQso(1, QStringLiteral("EA4ZZ"), QStringLiteral("14"));
    auto host = Database::create(folder.file(QStringLiteral("Anfitriona.mdb")));
    host->createTable(
        TableDef{QStringLiteral("Uno"), {FieldDef::of(QStringLiteral("Numero"), FieldType::Long)}, {}});
    const QString sql =
        QStringLiteral("SELECT Numero, Indicativo FROM Qsos WHERE Banda = ?1 ORDER BY Numero");
    PreparedQuery antes(db, sql);
    EXPECT_EQ(Indicativos(antes, {QStringLiteral("14")}), QStringList{QStringLiteral("1:EA4ZZ")});
    std::unique_ptr<PreparedQuery> dentro;
    {
        Transaction t(host, {db});
        addQso(2, QStringLiteral("EA8AA"), QStringLiteral("14"));
        host->execute(QStringLiteral("INSERT INTO Uno VALUES (2)"));
        const QStringList ambos{QStringLiteral("1:EA4ZZ"), QStringLiteral("2:EA8AA")};
        EXPECT_EQ(Indicativos(antes, {QStringLiteral("14")}), ambos);
        dentro = std::make_unique<PreparedQuery>(db, sql);
        EXPECT_EQ(Indicativos(*dentro, {QStringLiteral("14")}), ambos);
        dentro->run({QStringLiteral("14")});
        ASSERT_TRUE(dentro->next());
        t.rollback();
    }
    EXPECT_DB_ERROR(dentro->next(), DbErrorCode::Generic);
    host->close();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM pragma_database_list WHERE name <> 'main'"))
                  .toLongLong(),
              0);
    EXPECT_EQ(Indicativos(antes, {QStringLiteral("14")}), QStringList{QStringLiteral("1:EA4ZZ")});
    EXPECT_EQ(Indicativos(*dentro, {QStringLiteral("14")}), QStringList{QStringLiteral("1:EA4ZZ")});
    // And each reads what another connection commits to the file later.
    auto otra = Database::open(path);
    otra->execute(QStringLiteral("INSERT INTO Qsos (Numero, Indicativo, Banda) VALUES (3, 'EA1B', '14')"));
    EXPECT_EQ(Indicativos(*dentro, {QStringLiteral("14")}).size(), 2);
    EXPECT_EQ(Indicativos(antes, {QStringLiteral("14")}).size(), 2);
}

// A write run row after row: each value stored as the engine stores a bound
// value of its type, the texts read back as written whatever their letters,
// the field sizes checked as for every write, and nothing written by a
// statement whose values went with another connection.
TEST_F(DbTest, PreparedQueryWritesRowAfterRow) {
    createQsos();
    for (int i = 1; i <= 4; ++i) addQso(i, QStringLiteral("EA4ZZ"));
    PreparedQuery q(
        db, QStringLiteral("UPDATE Qsos SET Indicativo = ?1, Banda = ?2, Notas = ?3 WHERE Numero = ?4"));
    const QString largo = QString(300, QLatin1Char('x')) + QStringLiteral("ñ");
    struct Fila {
        QString indicativo;
        QVariant banda;
        QString notas;
    };
    const Fila filas[] = {{QStringLiteral("EA8/ON4ÄB"), QStringLiteral("14"), QStringLiteral("año 😀")},
                          {QStringLiteral("K1A"), QVariant(), largo},
                          {QString(), QStringLiteral("7"), QString()}};
    int numero = 0;
    for (const Fila& f : filas) {
        q.bindText(1, f.indicativo);
        if (f.banda.isNull())
            q.bindNull(2);
        else
            q.bindText(2, f.banda.toString());
        q.bindText(3, f.notas);
        q.bindInteger(4, ++numero);
        EXPECT_EQ(q.execute(), 1);
    }
    q.bindInteger(4, 99);
    EXPECT_EQ(q.execute(), 0);
    auto rs = db->openRecordset(
        QStringLiteral("SELECT Indicativo, Banda, Notas, typeof(Notas) FROM Qsos ORDER BY Numero"));
    for (const Fila& f : filas) {
        ASSERT_FALSE(rs->eof());
        EXPECT_EQ(rs->value(0).toString(), f.indicativo);
        EXPECT_EQ(rs->value(1).isNull(), f.banda.isNull());
        EXPECT_EQ(rs->value(1).toString(), f.banda.toString());
        EXPECT_EQ(rs->value(2).toString(), f.notas);
        EXPECT_EQ(rs->value(3).toString(), QStringLiteral("text"));
        rs->moveNext();
    }
    rs.reset();

    // A value too long for its field is refused as by every other write.
    q.bindText(1, QString(25, QLatin1Char('A')));
    q.bindInteger(4, 4);
    EXPECT_DB_ERROR(q.execute(), DbErrorCode::FieldTooSmall);
    PreparedQuery real(db, QStringLiteral("UPDATE Qsos SET Numero = ?1 WHERE Numero = ?2"));
    real.bindReal(1, 2.5);
    real.bindInteger(2, 4);
    EXPECT_EQ(real.execute(), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Qsos WHERE Numero = 2.5")).toLongLong(), 1);

    // The database moves to a host's connection: values bound before are gone.
    auto host = Database::create(folder.file(QStringLiteral("Anfitriona.mdb")));
    q.bindText(1, QStringLiteral("EA1B"));
    q.bindInteger(4, 1);
    {
        Transaction t(host, {db});
        EXPECT_DB_ERROR(q.execute(), DbErrorCode::Generic);
        q.bindText(1, QStringLiteral("EA1B"));
        q.bindNull(2);
        q.bindNull(3);
        q.bindInteger(4, 1);
        EXPECT_EQ(q.execute(), 1);
        t.rollback();
    }
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Indicativo FROM Qsos WHERE Numero = 1")).toString(),
              QStringLiteral("EA8/ON4ÄB"));
}

}  // namespace bv::db::test
