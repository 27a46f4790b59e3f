/*
 * Runs custom SQL functions through the fixture's db and checks their results. The first two tests
 * feed one literal both to a function and to an ordinary SQL expression that spells out its rule,
 * so most of their cases need no expected value written by hand. The third gives small tables with
 * fixed expectations, because its functions carry state from row to row. That state lives in a
 * RunningValues object, which has to exist while the statement runs and is read once the statement
 * is done.
 */
#include "DbTestSupport.h"
#include "platform/db/PlainValues.h"
#include "platform/db/RunningValues.h"

namespace bv::db::test {

// plain_values says of every value what the checks it stands for say,
// written out in SQL: the same rows go the fast way.
TEST_F(DbTest, PlainValuesAgreesWithTheChecksWrittenInSql) {
    struct Clase {
        // First argument of each pair given to plain_values: 0 takes text of any length, a
        // positive number such as 6 is a size limit for text, and the kPlain constants select the
        // numeric checks.
        int clase;
        // Condition over v that has to yield 1 or 0 for NULL as well, hence the explicit NULL
        // branches. The size check passes on either half: two four-byte characters take 8 bytes,
        // yet length 2 * 2 = 4 is within 6, while 'EA4ZZZ' gives 12 but fits with its 6 bytes.
        QString sql;
    };
    const Clase clases[] = {
        {0, QStringLiteral("typeof(v) IN ('text', 'null')")},
        {6, QStringLiteral("(v IS NULL OR (typeof(v) = 'text' AND (length(v) * 2 <= 6 OR "
                           "length(CAST(v AS BLOB)) <= 6)))")},
        {kPlainInteger32,
         QStringLiteral("(v IS NULL OR (typeof(v) = 'integer' AND v BETWEEN -2147483648 AND 2147483647))")},
        {kPlainWholeSingle,
         QStringLiteral("(v IS NULL OR (typeof(v) IN ('real', 'integer') AND v = CAST(v AS "
                        "INTEGER) AND abs(v) <= 16777216))")},
        {kPlainSerial, QStringLiteral("(v IS NULL OR v IS '' OR (typeof(v) = 'integer' AND "
                                      "v >= -9223372036854775807))")},
    };
    // Texts of 3, 4, 6 and 7 bytes around the limits, a character pair,
    // a stray continuation byte, a NUL inside, numbers at every edge.
    const char* const valores[] = {"NULL",
                                   "''",
                                   "'EA4'",
                                   "'EA4ZZZ'",
                                   "'EA4ZZZZ'",
                                   "'ñañ'",
                                   "'ñañañ'",
                                   "CAST(X'F09D849E' AS TEXT)",
                                   "CAST(X'F09D849EF09D849E' AS TEXT)",
                                   "CAST(X'80808080808080' AS TEXT)",
                                   "CAST(X'41004242424242' AS TEXT)",
                                   "X''",
                                   "X'41'",
                                   "0",
                                   "-2147483648",
                                   "-2147483649",
                                   "2147483647",
                                   "2147483648",
                                   "16777216",
                                   "16777217",
                                   "-16777216.0",
                                   "16777216.5",
                                   "12.0",
                                   "12.3",
                                   "1e300",
                                   "-9223372036854775807",
                                   "9223372036854775807",
                                   "'12'",
                                   "'12abc'"};
    for (const Clase& c : clases)
        for (const char* valor : valores) {
            SCOPED_TRACE(std::string(valor) + " " + std::to_string(c.clase));
            // Naming the literal v in a subquery lets both statements read the same value with the
            // same storage type, so 12 and 12.0 stay different cases.
            const QString de = QStringLiteral(" FROM (SELECT %1 AS v)").arg(QLatin1String(valor));
            EXPECT_EQ(db->scalar(QStringLiteral("SELECT plain_values(%1, v)").arg(c.clase) + de).toInt(),
                      db->scalar(QStringLiteral("SELECT %1").arg(c.sql) + de).toInt());
        }
    // The lowest integer, which abs() refuses, is no serial and no single.
    const QString menor = QStringLiteral(" FROM (SELECT -9223372036854775807 - 1 AS v)");
    // The second pair, 0 with 'a', passes by itself, so the 0 can only come from the serial.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT plain_values(%1, v, 0, 'a')").arg(kPlainSerial) + menor), 0);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT plain_values(%1, v)").arg(kPlainWholeSingle) + menor), 0);
    // Every pair counts.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT plain_values(0, 'a', %1, 3, 2, 'abc')").arg(kPlainInteger32)),
              0);
    // Raising the limit from 2 to 3 is the sole change from the call above: 'abc' has 3 bytes, so
    // it fails under 2 and fits under 3.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT plain_values(0, 'a', %1, 3, 3, 'abc')").arg(kPlainInteger32)),
              1);
}

// plain_serial gives, for every value plain_values takes as a serial, the
// text of the SQL it stands for, cut or not.
TEST_F(DbTest, PlainSerialAgreesWithTheSqlItStandsFor) {
    const char* const valores[] = {"NULL",
                                   "''",
                                   "0",
                                   "1",
                                   "-1",
                                   "7",
                                   "999",
                                   "9999",
                                   "10000",
                                   "-12345",
                                   "-0007",
                                   "123456789012",
                                   "9223372036854775807",
                                   "-9223372036854775807"};
    // Size 0 leaves the text uncut. Size 3 is shorter than the four-digit padding, so 7 becomes
    // 0007 and then 000; size 4 cuts 10000 to 1000.
    for (const int tamano : {0, 3, 4, 10})
        for (const char* valor : valores) {
            SCOPED_TRACE(std::string(valor) + " " + std::to_string(tamano));
            const QString de = QStringLiteral(" FROM (SELECT %1 AS v)").arg(QLatin1String(valor));
            // Precondition of the comparison: plain_serial is held to the SQL text just for values
            // that pass as serials. A failure here ends the whole test.
            ASSERT_EQ(db->scalar(QStringLiteral("SELECT plain_values(%1, v)").arg(kPlainSerial) + de).toInt(),
                      1);
            // The sign is dropped before padding, so -12345 gives 12345 and -0007 gives 0007.
            QString cifras = QStringLiteral("printf('%04d', abs(v))");
            // arg() fills the lowest numbered marker first, so %2 is taken before the %04 of the
            // printf format. Once the format is inside the string, one arg() more would overwrite
            // it, which is why the digits go in last below.
            if (tamano > 0) cifras = QStringLiteral("substr(%1, 1, %2)").arg(cifras).arg(tamano);
            const QString sql =
                QStringLiteral("SELECT quote(CASE WHEN v IS NULL OR v IS '' OR v = 0 THEN '' ELSE %1 END)")
                    .arg(cifras);
            // quote() keeps Null and empty text apart: they come back as NULL and '', where a
            // plain toString() would give an empty string for both.
            EXPECT_EQ(
                db->scalar(QStringLiteral("SELECT quote(plain_serial(v, %1))").arg(tamano) + de).toString(),
                db->scalar(sql + de).toString());
        }
    // Any other value is none: its row is not plain.
    for (const char* valor : {"'12'", "'12abc'", "12.0", "X''", "-9223372036854775807 - 1"})
        EXPECT_TRUE(
            db->scalar(QStringLiteral("SELECT plain_serial(%1, 0)").arg(QLatin1String(valor))).isNull())
            << valor;
}

// The running functions number the rows in the order the statement hands
// them on, keep the running total and the sums, and say what the caller
// must not trust: a possible tie, a value that is no integer, an overflow.
TEST_F(DbTest, RunningValuesFollowTheRowsOfOneStatement) {
    // LIMIT -1 sets no limit in SQLite but keeps each subquery separate from the query around it.
    // The rows are thus sorted by column6 before the run functions see them, and group_concat
    // reads values already computed.
    const QString sql = QStringLiteral(
        "SELECT group_concat(n || ':' || st || ':' || ifnull(m, ''), ' ') FROM (SELECT run_number(k1, k2) AS "
        "n, "
        "run_total(p, d) AS st, run_sum(m) AS m FROM (SELECT column1 AS k1, column2 AS k2, column3 AS p, "
        "column4 AS d, column5 AS m FROM (VALUES %1) ORDER BY column6 LIMIT -1) LIMIT -1)");
    struct Caso {
        const char* nombre;
        QString filas;  // (k1, k2, p, d, m, order)
        // One n:st:m group per row in sorted order, with nothing after the last colon when m is
        // NULL.
        QString vistas;
        bool empate, noEntero, desborde;
        qint64 contadas, suma, sumaAbs;
    };
    // In the first case the order column puts 'b' with -5 first. The total goes 0, 3, 2, as the
    // NULL p adds nothing; m sums to -5 + 2 = -3 and its absolute values to 7. A tie is reported
    // for keys differing just in letter case, for two NULLs and for 1 against '1', but not for
    // NULL against 2.
    const Caso casos[] = {
        {"distintas",
         QStringLiteral("(1, 'a', 3, 0, 2, 2), (1, 'b', NULL, 1, -5, 1), (2, 'b', -1, 0, NULL, 3)"),
         QStringLiteral("1:0:-5 2:3:2 3:2:"), false, false, false, 1, -3, 7},
        {"letras sin mayúsculas", QStringLiteral("(1, 'ab', 1, 0, 1, 1), (1, 'AB', 1, 0, 1, 2)"),
         QStringLiteral("1:1:1 2:2:1"), true, false, false, 0, 2, 2},
        {"nulos", QStringLiteral("(NULL, NULL, 1, 0, 1, 1), (NULL, NULL, 1, 0, 1, 2)"),
         QStringLiteral("1:1:1 2:2:1"), true, false, false, 0, 2, 2},
        {"nulo y valor", QStringLiteral("(NULL, 1, 1, 0, 1, 1), (2, 1, 1, 0, 1, 2)"),
         QStringLiteral("1:1:1 2:2:1"), false, false, false, 0, 2, 2},
        {"número y texto", QStringLiteral("(1, 1, 1, 0, 1, 1), ('1', 1, 1, 0, 1, 2)"),
         QStringLiteral("1:1:1 2:2:1"), true, false, false, 0, 2, 2},
        {"con decimales", QStringLiteral("(1, 1, 2.5, 0, 1, 1), (2, 1, 1, 0, 'x', 2)"),
         QStringLiteral("1:0:1 2:1:x"), false, true, false, 0, 1, 1},
        {"desborde", QStringLiteral("(1, 1, 9223372036854775807, 0, 1, 1), (2, 1, 1, 0, 1, 2)"), QString(),
         false, false, true, 0, 2, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Declared before the query because the run functions write into it without it being named
        // in the SQL. A new one for each case starts the numbering, sums and flags afresh.
        RunningValues r;
        const QString vistas = db->scalar(sql.arg(c.filas)).toString();
        // After an overflow the running total means nothing, so that case checks just the flag and
        // the other counters.
        if (!c.desborde) EXPECT_EQ(vistas, c.vistas);
        // Each row of filas opens exactly one parenthesis and no value contains one, so counting
        // them gives the number of rows.
        EXPECT_EQ(r.rows, c.filas.count(u'('));
        EXPECT_EQ(r.mayTie, c.empate);
        EXPECT_EQ(r.notInteger, c.noEntero);
        EXPECT_EQ(r.overflow, c.desborde);
        EXPECT_EQ(r.counted, c.contadas);
        EXPECT_EQ(r.sum, c.suma);
        EXPECT_EQ(r.absSum, c.sumaAbs);
    }
    // Outside a RunningValues they give Null and count nothing.
    EXPECT_TRUE(db->scalar(QStringLiteral("SELECT run_number(1)")).isNull());
    // Within a RunningValues run_sum hands its argument back, as the m column above shows, so Null
    // in place of 4 tells the two situations apart. The last r has gone out of scope by now.
    EXPECT_TRUE(db->scalar(QStringLiteral("SELECT run_sum(4)")).isNull());
}

}  // namespace bv::db::test
