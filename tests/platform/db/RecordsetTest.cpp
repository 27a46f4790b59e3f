// Recordsets: order, position, seek, find, changes and what may be written.

#include <QDateTime>
#include <QRandomGenerator>
#include <ctime>

#include "DbTestSupport.h"

namespace bv::db::test {
namespace {

using Code = DbErrorCode;

QVector<int> column(Database& db, const QString& sql, const QVariantList& params = {}) {
    QVector<int> out;
    auto rs = db.openRecordset(sql, RecordsetType::Snapshot, params);
    for (; !rs->eof(); rs->moveNext()) out << rs->value(0).toInt();
    return out;
}

class OrderTest : public DbTest {
protected:
    // 300 rows: bands and calls with Nulls, ties and letter-case variants,
    // so that keys repeat across the pages the recordset fetches.
    void SetUp() override {
        DbTest::SetUp();
        createQsos();
        const QVariant bands[] = {QVariant(),
                                  QStringLiteral("14"),
                                  QStringLiteral("7"),
                                  QStringLiteral("abc"),
                                  QStringLiteral("ABC"),
                                  QStringLiteral("")};
        const QVariant calls[] = {QVariant(),
                                  QStringLiteral("EA4XX"),
                                  QStringLiteral("ea4xx"),
                                  QStringLiteral("EA1A"),
                                  QStringLiteral("W1AW"),
                                  QStringLiteral("")};
        QRandomGenerator rng(7);
        db->beginTrans();
        for (int i = 0; i < 300; ++i) addQso(i, calls[rng.bounded(6)], bands[rng.bounded(6)]);
        db->commitTrans();
        db->execute(QStringLiteral("DELETE FROM Qsos WHERE Numero IN (5, 6, 150)"));
        reference = column(*db, QStringLiteral("SELECT Numero FROM Qsos ORDER BY Banda, Indicativo, rowid"));
    }
    QVector<int> reference;
};

TEST_F(OrderTest, IndexOrderWithNullsAndTiesBothWaysAcrossPages) {
    auto rs = db->openRecordset(QStringLiteral("Qsos"), RecordsetType::Table);
    rs->setIndex(QStringLiteral("clavebanda"));
    EXPECT_EQ(rs->index(), QStringLiteral("ClaveBanda"));
    QVector<int> forward;
    for (; !rs->eof(); rs->moveNext()) {
        EXPECT_EQ(rs->absolutePosition(), forward.size());
        forward << rs->value(QStringLiteral("Numero")).toInt();
    }
    EXPECT_EQ(forward, reference);
    QVector<int> backward;
    for (rs->moveLast(); !rs->bof(); rs->movePrevious())
        backward.prepend(rs->value(QStringLiteral("Numero")).toInt());
    EXPECT_EQ(backward, reference);
    // Random positions, and short moves from them in both directions.
    for (int p : {0, 1, 63, 64, 65, 140, 200, 296}) {
        SCOPED_TRACE(p);
        rs->setAbsolutePosition(p);
        EXPECT_EQ(rs->value(QStringLiteral("Numero")).toInt(), reference[p]);
        rs->move(-1);
        if (p == 0) {
            EXPECT_TRUE(rs->bof());
            continue;
        }
        EXPECT_EQ(rs->value(QStringLiteral("Numero")).toInt(), reference[p - 1]);
        rs->move(2);
        if (p + 1 >= reference.size()) {
            EXPECT_TRUE(rs->eof());
            continue;
        }
        EXPECT_EQ(rs->value(QStringLiteral("Numero")).toInt(), reference[p + 1]);
        EXPECT_EQ(rs->absolutePosition(), p + 1);
    }
    rs->moveFirst();
    rs->move(250);  // long moves go by position
    EXPECT_EQ(rs->value(QStringLiteral("Numero")).toInt(), reference[250]);
    rs->move(-200);
    EXPECT_EQ(rs->value(QStringLiteral("Numero")).toInt(), reference[50]);
    rs->move(1000);
    EXPECT_TRUE(rs->eof());
    EXPECT_EQ(rs->recordCount(), reference.size());
    EXPECT_DB_ERROR(rs->setAbsolutePosition(reference.size()), Code::InvalidArgument);
    EXPECT_DB_ERROR(rs->setIndex(QStringLiteral("Nada")), Code::ItemNotFound);

    // Without an index: the order rows were added.
    rs->setIndex(QString());
    QVector<int> added;
    for (; !rs->eof(); rs->moveNext()) added << rs->value(0).toInt();
    EXPECT_EQ(added, column(*db, QStringLiteral("SELECT Numero FROM Qsos ORDER BY rowid")));
}

// A select list that names rowid itself keeps the statement's order.
TEST_F(OrderTest, SelectListWithRowidKeepsItsOrder) {
    for (const RecordsetType tipo : {RecordsetType::Snapshot, RecordsetType::Dynaset}) {
        for (const char* lista : {"rowid, Numero", "rowid AS Fila, Numero", "rowid, oid, Numero"}) {
            SCOPED_TRACE(lista);
            auto rs =
                db->openRecordset(QStringLiteral("SELECT %1 FROM Qsos ORDER BY Banda, Indicativo, rowid")
                                      .arg(QLatin1String(lista)),
                                  tipo);
            QVector<int> orden;
            for (; !rs->eof(); rs->moveNext()) orden << rs->value(QStringLiteral("Numero")).toInt();
            EXPECT_EQ(orden, reference);
            rs->findFirst(QStringLiteral("Numero = ?"), {QVariant(reference.back())});
            EXPECT_FALSE(rs->noMatch());
            EXPECT_EQ(rs->absolutePosition(), reference.size() - 1);
        }
    }
}

// Rows in rowid order are read a range at a time: rows of the range outside
// the answer, deleted rows and wide gaps between rowids must not shift values.
TEST_F(OrderTest, RowidOrderReadsSkipRowsOutsideTheAnswer) {
    db->execute(QStringLiteral("UPDATE Qsos SET rowid = rowid + 100000 WHERE Numero >= 200"));
    for (const char* filtro : {"", " WHERE Numero % 3 = 0", " WHERE Numero < 20 OR Numero > 280"}) {
        SCOPED_TRACE(filtro);
        const QString sql = QStringLiteral("SELECT * FROM Qsos") + QLatin1String(filtro);
        const QVector<int> esperado = column(*db, sql + QStringLiteral(" ORDER BY rowid"));
        auto rs = db->openRecordset(sql, RecordsetType::Dynaset);
        QVector<int> adelante, atras;
        for (; !rs->eof(); rs->moveNext()) adelante << rs->value(QStringLiteral("Numero")).toInt();
        EXPECT_EQ(adelante, esperado);
        for (rs->moveLast(); !rs->bof(); rs->movePrevious())
            atras.prepend(rs->value(QStringLiteral("Numero")).toInt());
        EXPECT_EQ(atras, esperado);
    }
}

// A pass narrowed to a few fields reads what a whole read gives, in rowid
// order and in any other, across its larger batches, both ways: a field
// outside them and an edit read the row whole, and a computed field or an
// empty list reads whole rows again.
TEST_F(OrderTest, ANarrowedReadGivesWhatTheWholeReadGives) {
    db->execute(QStringLiteral("UPDATE Qsos SET rowid = rowid + 100000 WHERE Numero >= 200"));
    db->execute(QStringLiteral("UPDATE Qsos SET Fecha = '2024-05-06T10:20:30' WHERE Numero % 4 = 0"));
    db->execute(QStringLiteral("UPDATE Qsos SET Fecha = '2024-05-06' WHERE Numero % 4 = 1"));
    struct Caso {
        const char* sql;
        QStringList campos;
    };
    const QStringList pocos{QStringLiteral("Numero"), QStringLiteral("Banda"), QStringLiteral("Fecha")};
    for (const Caso& c : {Caso{"SELECT * FROM Qsos", pocos},
                          Caso{"SELECT * FROM Qsos WHERE Numero % 3 <> 1", pocos},
                          Caso{"SELECT * FROM Qsos ORDER BY Banda, Indicativo, rowid", pocos},
                          Caso{"SELECT Numero * 2 AS Doble, * FROM Qsos", {QStringLiteral("Doble"), QStringLiteral("Banda")}},
                          Caso{"SELECT * FROM Qsos ORDER BY Indicativo DESC", {}}}) {
        SCOPED_TRACE(c.sql);
        auto entera = db->openRecordset(QString::fromLatin1(c.sql), RecordsetType::Dynaset);
        auto estrecha = db->openRecordset(QString::fromLatin1(c.sql), RecordsetType::Dynaset);
        std::vector<int> campos;
        for (const QString& nombre : c.campos) campos.push_back(estrecha->fieldIndex(nombre));
        estrecha->readsOnly(campos);
        const int indicativo = estrecha->fieldIndex(QStringLiteral("Indicativo"));
        const int notas = estrecha->fieldIndex(QStringLiteral("Notas"));
        auto iguales = [&](int fila) {
            std::vector<QString> a(campos.size()), b(campos.size());
            std::vector<Recordset::TextBytes> bytes(campos.size());
            estrecha->passTexts(bytes.data());
            for (size_t j = 0; j < campos.size(); ++j) {
                EXPECT_EQ(bytes[j].null, !entera->value(campos[j]).isValid()) << fila;
                EXPECT_EQ(QString::fromUtf8(bytes[j].data, bytes[j].size), entera->text(campos[j])) << fila;
            }
            estrecha->texts(campos.data(), a.data(), int(campos.size()));
            entera->texts(campos.data(), b.data(), int(campos.size()));
            EXPECT_EQ(a, b) << fila;
            for (size_t j = 0; j < campos.size(); ++j) {
                EXPECT_EQ(a[j], entera->text(campos[j])) << fila;
                EXPECT_EQ(estrecha->value(campos[j]), entera->value(campos[j])) << fila;
            }
        };
        int fila = 0;
        for (; !estrecha->eof(); estrecha->moveNext(), entera->moveNext(), ++fila) {
            ASSERT_FALSE(entera->eof());
            iguales(fila);
            if (fila % 37 == 5) EXPECT_EQ(estrecha->text(indicativo), entera->text(indicativo)) << fila;
            if (fila == 70) {
                // Edited through the narrowed one: every field is there.
                estrecha->edit();
                EXPECT_EQ(estrecha->value(indicativo), entera->value(indicativo));
                estrecha->setValue(notas, QStringLiteral("cambiada"));
                estrecha->update();
                EXPECT_EQ(estrecha->text(notas), QStringLiteral("cambiada"));
                EXPECT_EQ(entera->text(notas), QStringLiteral("cambiada"));
            }
        }
        EXPECT_TRUE(entera->eof());
        EXPECT_EQ(fila, entera->recordCount());
        for (estrecha->moveLast(), entera->moveLast(); !estrecha->bof(); estrecha->movePrevious(), entera->movePrevious())
            iguales(--fila);
        EXPECT_EQ(fila, 0);
        estrecha->readsOnly({});
        estrecha->moveFirst();
        entera->moveFirst();
        EXPECT_EQ(estrecha->text(indicativo), entera->text(indicativo));
    }
}

// A pass reads each field as text() does, whatever the value is stored as,
// across the stretches its statement reads; the statement holds the file's
// read lock until endPass(), and a pass that goes on afterwards sees what
// was written meanwhile. Rows deleted since the keyset was read are said.
TEST_F(DbTest, APassReadsAsTextDoesAndHoldsTheReadLockUntilItEnds) {
    createQsos();
    const int n = 9000;
    db->beginTrans();
    for (int i = 0; i < n; ++i) addQso(i, i % 5 ? QVariant(QStringLiteral("EA%1ÑÁ").arg(i)) : QVariant());
    db->commitTrans();
    // Dates and numbers in every form another program may leave, and texts
    // in the date's own form at the edges of the calendar and the clock.
    const char* const textos[] = {
        "nada",          "2024-02-29T00:00:00", "2023-02-29T00:00:00", "1900-02-29T00:00:00",
        "2000-02-29T23:59:59", "0000-01-01T00:00:00", "0001-01-01T00:00:00", "9999-12-31T23:59:59",
        "2024-13-01T00:00:00", "2024-00-10T00:00:00", "2024-04-31T00:00:00", "2024-04-00T00:00:00",
        "2024-01-01T24:00:00", "2024-01-01T23:60:00", "2024-01-01T23:59:60", "2024-01-01 12:00:00",
        "2024-01-01T12:00",    "2024-01-01T12:00:00.5", "2024-01-0aT00:00:00", "2024-01-01T12-00:00",
        "2024/01/01T00:00:00", "2024-01-01T12:00:\xc3\x91"};
    QString unTexto = QStringLiteral("CASE Numero / 6 % %1").arg(std::size(textos));
    for (size_t k = 0; k < std::size(textos); ++k)
        unTexto += QStringLiteral(" WHEN %1 THEN '%2'").arg(k).arg(QString::fromUtf8(textos[k]));
    db->execute(QStringLiteral("UPDATE Qsos SET Fecha = CASE Numero % 6 WHEN 0 THEN '2024-05-06T10:20:30' "
                               "WHEN 1 THEN '2024-05-06' WHEN 2 THEN 45000.25 WHEN 3 THEN 45000 "
                               "WHEN 4 THEN %1 END ELSE NULL END, Notas = CASE Numero % 4 WHEN 0 THEN Numero "
                               "WHEN 1 THEN x'41c328' WHEN 2 THEN 1.5 ELSE '' END, "
                               "Banda = CASE WHEN Numero % 7 = 0 THEN '7' END")
                    .arg(unTexto));
    auto rs = db->openRecordset(QStringLiteral("SELECT * FROM Qsos"), RecordsetType::Dynaset);
    auto entera = db->openRecordset(QStringLiteral("SELECT * FROM Qsos"), RecordsetType::Dynaset);
    std::vector<int> campos;
    for (const char* c : {"Fecha", "Numero", "Indicativo", "Notas", "Banda"})
        campos.push_back(rs->fieldIndex(QString::fromLatin1(c)));
    rs->readsOnly(campos);
    std::vector<Recordset::TextBytes> t(campos.size());
    auto otra = Database::open(path);
    int fila = 0;
    for (; !rs->eof(); rs->moveNext(), entera->moveNext(), ++fila) {
        rs->passTexts(t.data());
        for (size_t j = 0; j < campos.size(); ++j) {
            ASSERT_EQ(t[j].null, !entera->value(campos[j]).isValid()) << fila << " " << j;
            ASSERT_EQ(QString::fromUtf8(t[j].data, t[j].size), entera->text(campos[j])) << fila << " " << j;
        }
        if (fila == 5000) {
            EXPECT_DB_ERROR(otra->executeNoWait(QStringLiteral("UPDATE Qsos SET Banda = 'x' WHERE Numero = 8000")),
                            Code::Locked);
            rs->endPass();
            EXPECT_EQ(otra->executeNoWait(QStringLiteral("UPDATE Qsos SET Banda = 'x' WHERE Numero = 8000")), 1);
            EXPECT_EQ(otra->executeNoWait(QStringLiteral("DELETE FROM Qsos WHERE Numero = 8001")), 1);
        }
        if (fila == 8000) EXPECT_EQ(QByteArray(t[4].data, t[4].size), QByteArray("x"));
        if (fila == 8000) {
            rs->moveNext();
            entera->moveNext();
            ++fila;
            EXPECT_DB_ERROR(rs->passTexts(t.data()), Code::RecordDeleted);
        }
    }
    EXPECT_EQ(fila, n);
    rs->readsOnly({});
    EXPECT_EQ(otra->executeNoWait(QStringLiteral("UPDATE Qsos SET Banda = 'y'")), n - 1);
}

// One whole-number key is sorted outside SQLite: the order must be SQLite's
// (Nulls first, ties as they were added), with or without a filter, and a
// column holding text falls back to SQLite's own order.
TEST_F(OrderTest, OrderByOneWholeNumberColumnAsSqliteOrdersIt) {
    db->execute(QStringLiteral("UPDATE Qsos SET Notas = rowid, Numero = 300 - Numero / 2"));
    db->execute(QStringLiteral("UPDATE Qsos SET Numero = NULL WHERE Numero % 7 = 0"));
    // With ties: the number and the row; without: the number alone.
    const auto filas = [&](const QString& sql, const QVariantList& params, bool fila) {
        QStringList out;
        auto rs = db->openRecordset(sql, RecordsetType::Dynaset, params);
        for (; !rs->eof(); rs->moveNext())
            out << rs->value(QStringLiteral("Numero")).toString() + QLatin1Char('/') +
                       (fila ? rs->value(QStringLiteral("Notas")).toString() : QString());
        return out;
    };
    for (const bool conTexto : {false, true}) {
        SCOPED_TRACE(conTexto);
        // Text in the column: SQLite orders it after every number, and its own
        // order of ties is not the order rows were added.
        if (conTexto) db->execute(QStringLiteral("UPDATE Qsos SET Numero = 'x' WHERE rowid = 10"));
        for (const char* filtro : {"", " WHERE Banda = ? OR rowid = 10"}) {
            SCOPED_TRACE(filtro);
            const QVariantList params =
                QByteArray(filtro).isEmpty() ? QVariantList{} : QVariantList{QStringLiteral("14")};
            // A comma in the order makes SQLite sort it.
            const QStringList esperado = filas(
                QStringLiteral("SELECT * FROM Qsos%1 ORDER BY Numero, rowid").arg(QLatin1String(filtro)),
                params, !conTexto);
            ASSERT_GT(esperado.size(), 10);
            EXPECT_EQ(filas(QStringLiteral("SELECT * FROM Qsos%1 ORDER BY Numero").arg(QLatin1String(filtro)),
                            params, !conTexto),
                      esperado);
            if (conTexto) EXPECT_EQ(esperado.back(), QStringLiteral("x/"));
        }
    }
}

// The logbook window sorts by a field and the QSO number: that answer is
// still written back, as an answer sorted by one field is.
TEST_F(OrderTest, DynasetOrderedBySeveralFieldsWritesBack) {
    auto rs = db->openRecordset(QStringLiteral("SELECT * FROM Qsos ORDER BY Banda, Numero"),
                                RecordsetType::Dynaset);
    ASSERT_TRUE(rs->updatable());
    rs->move(17);
    const int numero = rs->value(QStringLiteral("Numero")).toInt();
    rs->edit();
    rs->setValue(QStringLiteral("Notas"), QStringLiteral("cambiada"));
    rs->update();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Notas FROM Qsos WHERE Numero = ?"), {numero}).toString(),
              QStringLiteral("cambiada"));
    EXPECT_EQ(rs->value(QStringLiteral("Numero")).toInt(), numero);
}

TEST_F(OrderTest, SeekOnSingleAndMultiFieldIndexes) {
    auto rs = db->openRecordset(QStringLiteral("Qsos"), RecordsetType::Table);
    EXPECT_DB_ERROR(rs->seek(QStringLiteral("="), {QStringLiteral("EA4XX")}), Code::NotSupported);
    rs->setIndex(QStringLiteral("ClaveIndicativo"));
    const auto first = [&](const QString& where, const QVariantList& params, bool desc = false) {
        const QVector<int> r =
            column(*db,
                   QStringLiteral("SELECT Numero FROM Qsos WHERE %1 ORDER BY Indicativo %2, rowid %2")
                       .arg(where, desc ? QStringLiteral("DESC") : QString()),
                   params);
        return r.isEmpty() ? -1 : r.first();
    };
    const struct {
        const char* op;
        const char* key;
        const char* where;
        bool desc;
    } cases[] = {
        {"=", "Ea4Xx", "Indicativo = ?", false},   {">=", "EA2", "Indicativo >= ?", false},
        {">=", "ea4xx", "Indicativo >= ?", false}, {">", "EA4XX", "Indicativo > ?", false},
        {"<=", "EA4XX", "Indicativo <= ?", true},  {"<", "ea4xx", "Indicativo < ?", true},
        {"<", "EA4", "Indicativo < ?", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + c.key);
        rs->seek(QString::fromLatin1(c.op), {QString::fromLatin1(c.key)});
        ASSERT_FALSE(rs->noMatch());
        EXPECT_EQ(rs->value(QStringLiteral("Numero")).toInt(),
                  first(QString::fromLatin1(c.where), {QString::fromLatin1(c.key)}, c.desc));
    }
    // No match: the current row stays where it was.
    rs->seek(QStringLiteral("="), {QStringLiteral("W1AW")});
    const int before = rs->value(QStringLiteral("Numero")).toInt();
    rs->seek(QStringLiteral("="), {QStringLiteral("ZZ9ZZ")});
    EXPECT_TRUE(rs->noMatch());
    EXPECT_EQ(rs->value(QStringLiteral("Numero")).toInt(), before);
    rs->seek(QStringLiteral(">"), {QStringLiteral("ZZ")});
    EXPECT_TRUE(rs->noMatch());
    // After a seek the recordset moves on in index order from the row found.
    rs->seek(QStringLiteral(">="), {QStringLiteral("EA4XX")});
    rs->moveNext();
    const QVector<int> fromEa4 = column(
        *db,
        QStringLiteral("SELECT Numero FROM Qsos WHERE Indicativo >= 'EA4XX' ORDER BY Indicativo, rowid"));
    EXPECT_EQ(rs->value(QStringLiteral("Numero")).toInt(), fromEa4[1]);
    EXPECT_DB_ERROR(rs->seek(QStringLiteral("=="), {QStringLiteral("EA4XX")}), Code::InvalidArgument);

    rs->setIndex(QStringLiteral("ClaveBanda"));
    rs->seek(QStringLiteral("="), {QStringLiteral("ABC"), QStringLiteral("w1aw")});
    ASSERT_FALSE(rs->noMatch());
    EXPECT_EQ(
        rs->value(QStringLiteral("Numero")).toInt(),
        column(*db, QStringLiteral(
                        "SELECT Numero FROM Qsos WHERE Banda = 'abc' AND Indicativo = 'W1AW' ORDER BY rowid"))
            .first());
    rs->seek(QStringLiteral("="), {QStringLiteral("7")});  // a prefix of the index
    EXPECT_EQ(
        rs->value(QStringLiteral("Numero")).toInt(),
        column(*db, QStringLiteral("SELECT Numero FROM Qsos WHERE Banda = '7' ORDER BY Indicativo, rowid"))
            .first());
    rs->seek(QStringLiteral(">="), {QStringLiteral("7"), QStringLiteral("EA2")});
    EXPECT_EQ(rs->value(QStringLiteral("Numero")).toInt(),
              column(*db, QStringLiteral("SELECT Numero FROM Qsos WHERE Banda = '7' AND Indicativo >= 'EA2' "
                                         "OR Banda > '7' ORDER BY Banda, Indicativo, rowid"))
                  .first());
    rs->seek(QStringLiteral("<"), {QStringLiteral("7"), QStringLiteral("EA2")});
    EXPECT_EQ(
        rs->value(QStringLiteral("Numero")).toInt(),
        column(*db,
               QStringLiteral(
                   "SELECT Numero FROM Qsos WHERE Banda = '7' AND (Indicativo < 'EA2' OR Indicativo IS NULL) "
                   "OR Banda < '7' OR Banda IS NULL ORDER BY Banda DESC, Indicativo DESC, rowid DESC"))
            .first());
    EXPECT_EQ(rs->absolutePosition(), reference.indexOf(rs->value(QStringLiteral("Numero")).toInt()));
    EXPECT_DB_ERROR(rs->seek(QStringLiteral("="), {1, 2, 3}), Code::InvalidArgument);

    auto dyn = db->openRecordset(QStringLiteral("Qsos"), RecordsetType::Dynaset);
    EXPECT_DB_ERROR(dyn->setIndex(QStringLiteral("ClaveBanda")), Code::NotSupported);
    EXPECT_DB_ERROR(dyn->seek(QStringLiteral("="), {1}), Code::NotSupported);
}

// Opened straight on an index and seeking, the recordset finds the row that
// openRecordset, setIndex and seek("=") find, and writes it the same; when
// nothing matches no row is current and a new row still goes in.
TEST_F(OrderTest, OpenedAtAKeyFindsAndWritesAsASeekDoes) {
    const struct {
        const char* index;
        QVariantList keys;
    } cases[] = {
        {"ClaveIndicativo", {QStringLiteral("ea4xx")}},
        {"clavebanda", {QStringLiteral("ABC"), QStringLiteral("w1aw")}},
        {"ClaveBanda", {QStringLiteral("7")}},
        {"ClaveIndicativo", {QStringLiteral("")}},
        {"ClaveIndicativo", {QStringLiteral("ZZ9ZZ")}},
        {"ClaveBanda", {QStringLiteral("80"), QStringLiteral("EA4XX")}},
    };
    for (const auto& c : cases) {
        const QString index = QString::fromLatin1(c.index);
        SCOPED_TRACE(index.toStdString() + " " + c.keys.first().toString().toStdString());
        auto seek = db->openRecordset(QStringLiteral("Qsos"), RecordsetType::Table);
        seek->setIndex(index);
        seek->seek(QStringLiteral("="), c.keys);
        auto at = db->openRecordsetAt(QStringLiteral("qsos"), index, c.keys);
        EXPECT_EQ(at->index(), seek->index());
        ASSERT_EQ(at->noMatch(), seek->noMatch());
        if (at->noMatch()) {
            EXPECT_TRUE(at->bof());
            EXPECT_FALSE(at->eof());
            at->addNew();
            at->setValue(QStringLiteral("Numero"), 1000);
            at->setValue(QStringLiteral("Indicativo"), QStringLiteral("EA9NEW"));
            at->update();
            EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Qsos WHERE Numero = 1000")).toInt(), 1);
            db->execute(QStringLiteral("DELETE FROM Qsos WHERE Numero = 1000"));
            continue;
        }
        const int numero = seek->value(QStringLiteral("Numero")).toInt();
        EXPECT_EQ(at->value(QStringLiteral("Numero")).toInt(), numero);
        EXPECT_EQ(at->value(QStringLiteral("Banda")), seek->value(QStringLiteral("Banda")));
        at->edit();
        at->setValue(QStringLiteral("Notas"), QStringLiteral("por clave"));
        at->update();
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT Notas FROM Qsos WHERE Numero = ?"), {numero}).toString(),
                  QStringLiteral("por clave"));
        // From the row found it moves on in index order, as after a seek.
        seek->moveNext();
        at->moveNext();
        ASSERT_EQ(at->eof(), seek->eof());
        if (!at->eof()) EXPECT_EQ(at->value(QStringLiteral("Numero")), seek->value(QStringLiteral("Numero")));
    }
    EXPECT_DB_ERROR(db->openRecordsetAt(QStringLiteral("Qsos"), QStringLiteral("NoHay"), {1}), Code::ItemNotFound);
    EXPECT_DB_ERROR(db->openRecordsetAt(QStringLiteral("NoHay"), QStringLiteral("ClaveBanda"), {1}),
                    Code::ItemNotFound);
    EXPECT_DB_ERROR(db->openRecordsetAt(QStringLiteral("Qsos"), QString(), {1}), Code::NotSupported);
    EXPECT_DB_ERROR(db->openRecordsetAt(QStringLiteral("Qsos"), QStringLiteral("ClaveIndicativo"), {1, 2}),
                    Code::InvalidArgument);
}

// Opened to add, it reads no row: before the first one, and from there it
// moves through the table in the order rows were added, the new one last.
TEST_F(OrderTest, OpenedToAddGoesInBeforeTheFirstRow) {
    const QVector<int> before = column(*db, QStringLiteral("SELECT Numero FROM Qsos ORDER BY rowid"));
    auto rs = db->openRecordsetToAdd(QStringLiteral("QSOS"));
    EXPECT_TRUE(rs->bof());
    EXPECT_FALSE(rs->eof());
    rs->addNew();
    rs->setValue(QStringLiteral("Numero"), 2000);
    rs->setValue(QStringLiteral("Indicativo"), QStringLiteral("EA9NEW"));
    EXPECT_EQ(rs->text(QStringLiteral("Indicativo")), QStringLiteral("EA9NEW"));
    rs->update();
    QVector<int> after;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) after << rs->value(QStringLiteral("Numero")).toInt();
    EXPECT_EQ(after, before + QVector<int>{2000});
    db->execute(QStringLiteral("DELETE FROM Qsos"));
    auto empty = db->openRecordsetToAdd(QStringLiteral("Qsos"));
    EXPECT_TRUE(empty->bof());
    EXPECT_TRUE(empty->eof());
    EXPECT_DB_ERROR(db->openRecordsetToAdd(QStringLiteral("NoHay")), Code::ItemNotFound);
}

// The same positioning rules hold for every kind of recordset.
struct Kind {
    const char* name;
    const char* source;
    RecordsetType type;
};

class PositionTest : public DbTest, public ::testing::WithParamInterface<Kind> {
protected:
    void SetUp() override {
        DbTest::SetUp();
        createQsos();
    }
    std::unique_ptr<Recordset> open() {
        return db->openRecordset(QString::fromLatin1(GetParam().source), GetParam().type);
    }
};

TEST_P(PositionTest, BofEofAtBothEndsAndWhenEmpty) {
    auto rs = open();
    EXPECT_TRUE(rs->bof());
    EXPECT_TRUE(rs->eof());
    EXPECT_EQ(rs->recordCount(), 0);
    EXPECT_EQ(rs->absolutePosition(), -1);
    EXPECT_DB_ERROR(rs->moveFirst(), Code::NoCurrentRecord);
    EXPECT_DB_ERROR(rs->moveLast(), Code::NoCurrentRecord);
    EXPECT_DB_ERROR(rs->moveNext(), Code::NoCurrentRecord);
    EXPECT_DB_ERROR(rs->movePrevious(), Code::NoCurrentRecord);
    EXPECT_DB_ERROR(rs->value(0), Code::NoCurrentRecord);
    EXPECT_DB_ERROR(rs->bookmark(), Code::NoCurrentRecord);
    rs->close();

    for (int i = 1; i <= 3; ++i) addQso(i * 10, QStringLiteral("EA%1").arg(i));
    rs = open();
    EXPECT_FALSE(rs->bof());
    EXPECT_FALSE(rs->eof());
    EXPECT_EQ(rs->value(0).toInt(), 10);
    rs->movePrevious();
    EXPECT_TRUE(rs->bof());
    EXPECT_FALSE(rs->eof());
    EXPECT_DB_ERROR(rs->value(0), Code::NoCurrentRecord);
    EXPECT_DB_ERROR(rs->movePrevious(), Code::NoCurrentRecord);
    rs->moveNext();
    EXPECT_EQ(rs->value(0).toInt(), 10);
    rs->moveLast();
    EXPECT_EQ(rs->value(0).toInt(), 30);
    EXPECT_EQ(rs->absolutePosition(), 2);
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    EXPECT_FALSE(rs->bof());
    EXPECT_EQ(rs->absolutePosition(), -1);
    EXPECT_DB_ERROR(rs->moveNext(), Code::NoCurrentRecord);
    rs->movePrevious();
    EXPECT_EQ(rs->value(0).toInt(), 30);
    rs->moveFirst();
    rs->move(2);
    EXPECT_EQ(rs->value(0).toInt(), 30);
    rs->move(-5);
    EXPECT_TRUE(rs->bof());
    EXPECT_DB_ERROR(rs->move(-1), Code::NoCurrentRecord);
    rs->move(1);
    EXPECT_EQ(rs->value(0).toInt(), 10);
    rs->setAbsolutePosition(1);
    EXPECT_EQ(rs->value(0).toInt(), 20);
    EXPECT_EQ(rs->absolutePosition(), 1);
    EXPECT_DB_ERROR(rs->setAbsolutePosition(-1), Code::InvalidArgument);
    EXPECT_EQ(rs->recordCount(), 3);
}

TEST_P(PositionTest, BookmarksReturnToTheirRow) {
    for (int i = 1; i <= 100; ++i) addQso(i, QStringLiteral("EA%1").arg(i));
    auto rs = open();
    rs->setAbsolutePosition(41);
    const Bookmark mark = rs->bookmark();
    const int at = rs->value(0).toInt();
    rs->moveLast();
    rs->moveNext();
    rs->setBookmark(mark);
    EXPECT_EQ(rs->value(0).toInt(), at);
    rs->moveNext();
    EXPECT_EQ(rs->value(0).toInt(), at + 1);
    EXPECT_DB_ERROR(rs->setBookmark(Bookmark("nada")), Code::InvalidBookmark);
}

TEST_P(PositionTest, FindFirstNextPreviousLastWithBoundValues) {
    QRandomGenerator rng(3);
    const QString bands[] = {QStringLiteral("14"), QStringLiteral("7"), QStringLiteral("21")};
    db->beginTrans();
    for (int i = 0; i < 700; ++i)  // more rows than one find chunk
        addQso(i, QStringLiteral("EA%1").arg(rng.bounded(4)), bands[rng.bounded(3)]);
    db->commitTrans();
    const QVector<int> expected = column(
        *db, QStringLiteral("SELECT Numero FROM Qsos WHERE Indicativo = ? And Banda = ? ORDER BY rowid"),
        {QStringLiteral("ea2"), QStringLiteral("7")});
    ASSERT_GT(expected.size(), 20);
    auto rs = open();
    const QString criteria = QStringLiteral("Indicativo = ? And Banda = ?");
    const QVariantList values{QStringLiteral("EA2"), QStringLiteral("7")};
    QVector<int> found;
    for (rs->findFirst(criteria, values); !rs->noMatch(); rs->findNext(criteria, values))
        found << rs->value(QStringLiteral("Numero")).toInt();
    EXPECT_EQ(found, expected);
    QVector<int> back;
    for (rs->findLast(criteria, values); !rs->noMatch(); rs->findPrevious(criteria, values))
        back.prepend(rs->value(QStringLiteral("Numero")).toInt());
    EXPECT_EQ(back, expected);
    // No match leaves the current row alone.
    rs->setAbsolutePosition(10);
    rs->findFirst(QStringLiteral("Indicativo = ?"), {QStringLiteral("ZZ")});
    EXPECT_TRUE(rs->noMatch());
    EXPECT_EQ(rs->absolutePosition(), 10);
    // From the end.
    rs->moveLast();
    rs->moveNext();
    rs->findPrevious(criteria, values);
    EXPECT_EQ(rs->value(QStringLiteral("Numero")).toInt(), expected.last());
    EXPECT_DB_ERROR(rs->findFirst(criteria, {QStringLiteral("EA2")}), Code::TooFewParameters);
    // A value with SQL in it is only a value.
    rs->findFirst(QStringLiteral("Indicativo = ?"), {QStringLiteral("x' OR '1'='1")});
    EXPECT_TRUE(rs->noMatch());
}

INSTANTIATE_TEST_SUITE_P(Kinds, PositionTest,
                         ::testing::Values(Kind{"Table", "Qsos", RecordsetType::Table},
                                           Kind{"Dynaset", "SELECT * FROM Qsos", RecordsetType::Dynaset},
                                           Kind{"Snapshot", "Qsos", RecordsetType::Snapshot},
                                           Kind{"Joined",
                                                "SELECT q.Numero, q.Indicativo, q.Banda FROM Qsos q "
                                                "LEFT JOIN Qsos p ON 0 ORDER BY q.rowid",
                                                RecordsetType::Dynaset}),
                         [](const auto& info) { return std::string(info.param.name); });

class ChangesTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        createQsos();
        for (int i = 1; i <= 5; ++i) addQso(i, QStringLiteral("EA%1AA").arg(i), QStringLiteral("14"));
    }
    QString callOf(int numero) {
        return db->scalar(QStringLiteral("SELECT Indicativo FROM Qsos WHERE Numero = ?"), {numero})
            .toString();
    }
};

TEST_F(ChangesTest, AddNewEditUpdateCancelAndDeleteOnATable) {
    auto rs = db->openRecordset(QStringLiteral("Qsos"), RecordsetType::Table);
    rs->setIndex(QStringLiteral("ClaveIndicativo"));
    rs->moveNext();  // EA2AA
    EXPECT_DB_ERROR(rs->update(), Code::UpdateWithoutEdit);
    EXPECT_DB_ERROR(rs->setValue(0, 1), Code::UpdateWithoutEdit);

    rs->addNew();
    EXPECT_EQ(rs->editMode(), Recordset::EditMode::AddNew);
    EXPECT_FALSE(rs->value(QStringLiteral("Indicativo")).isValid());
    rs->setValue(QStringLiteral("Numero"), 6);
    rs->setValue(QStringLiteral("indicativo"), QStringLiteral("EA0ZZ"));
    rs->setValue(QStringLiteral("Fecha"), QDate(2023, 5, 6));
    EXPECT_EQ(rs->value(QStringLiteral("Indicativo")).toString(), QStringLiteral("EA0ZZ"));
    rs->update();
    EXPECT_EQ(rs->editMode(), Recordset::EditMode::None);
    EXPECT_EQ(rs->value(QStringLiteral("Numero")).toInt(), 2);  // still where it was
    EXPECT_EQ(rs->recordCount(), 6);
    rs->setBookmark(rs->lastModified());
    EXPECT_EQ(rs->value(QStringLiteral("Numero")).toInt(), 6);
    EXPECT_EQ(rs->absolutePosition(), 0);  // EA0ZZ sorts first
    EXPECT_EQ(rs->value(QStringLiteral("Fecha")).toDateTime().date(), QDate(2023, 5, 6));

    rs->edit();
    rs->setValue(QStringLiteral("Indicativo"), QStringLiteral("CANCELADO"));
    rs->cancelUpdate();
    EXPECT_EQ(rs->value(QStringLiteral("Indicativo")).toString(), QStringLiteral("EA0ZZ"));
    rs->edit();
    rs->setValue(QStringLiteral("Indicativo"), QStringLiteral("EA3AB"));  // moves between EA3AA and EA4AA
    rs->update();
    EXPECT_EQ(callOf(6), QStringLiteral("EA3AB"));
    EXPECT_EQ(rs->value(QStringLiteral("Numero")).toInt(), 6);
    rs->moveNext();
    EXPECT_EQ(rs->value(QStringLiteral("Numero")).toInt(), 4);
    rs->movePrevious();
    rs->movePrevious();
    EXPECT_EQ(rs->value(QStringLiteral("Numero")).toInt(), 3);

    // A move drops a pending edit, as the engine did.
    rs->edit();
    rs->setValue(QStringLiteral("Indicativo"), QStringLiteral("PERDIDO"));
    rs->moveNext();
    EXPECT_EQ(callOf(3), QStringLiteral("EA3AA"));

    rs->deleteRecord();  // number 6
    EXPECT_DB_ERROR(rs->value(0), Code::RecordDeleted);
    EXPECT_DB_ERROR(rs->edit(), Code::RecordDeleted);
    EXPECT_EQ(rs->recordCount(), 5);
    rs->moveNext();
    EXPECT_EQ(rs->value(QStringLiteral("Numero")).toInt(), 4);
    rs->deleteRecord();
    rs->movePrevious();
    EXPECT_EQ(rs->value(QStringLiteral("Numero")).toInt(), 3);
    rs->moveLast();
    rs->deleteRecord();
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    EXPECT_EQ(db->scalar(QStringLiteral(
                             "SELECT group_concat(Numero) FROM (SELECT Numero FROM Qsos ORDER BY Numero)"))
                  .toString(),
              QStringLiteral("1,2,3"));
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) rs->deleteRecord();
    EXPECT_TRUE(rs->bof());
    EXPECT_TRUE(rs->eof());
    EXPECT_EQ(rs->recordCount(), 0);
}

// An edit leaves the row as it is when each field set ends up holding the
// value the row held, as stored: not a text for a Null, not another case.
TEST_F(ChangesTest, AnEditTellsWhetherItLeavesTheRowAsItIs) {
    auto rs = db->openRecordset(QStringLiteral("Qsos"), RecordsetType::Table);
    rs->setIndex(QStringLiteral("ClaveIndicativo"));
    struct Caso {
        const char* campo;
        QVariant valor;
        bool igual;
    } casos[] = {
        {"Indicativo", QStringLiteral("EA1AA"), true}, {"Indicativo", QStringLiteral("ea1aa"), false},
        {"Numero", QStringLiteral("1"), true},          {"Numero", 2, false},
        {"Banda", QStringLiteral("14"), true},          {"Fecha", QVariant(), true},
        {"Fecha", QDate(2024, 1, 5), false},             {"Notas", QString(), false},
    };
    for (const Caso& c : casos) {
        rs->seek(QStringLiteral("="), {QStringLiteral("EA1AA")});
        ASSERT_FALSE(rs->noMatch());
        EXPECT_FALSE(rs->editLeavesRowAsIs());
        rs->edit();
        EXPECT_TRUE(rs->editLeavesRowAsIs());
        rs->setValue(QString::fromLatin1(c.campo), c.valor);
        EXPECT_EQ(rs->editLeavesRowAsIs(), c.igual) << c.campo << " " << c.valor.toString().toStdString();
        rs->cancelUpdate();
    }
    // Changed and set back: as it was.
    rs->edit();
    rs->setValue(QStringLiteral("Banda"), QStringLiteral("7"));
    EXPECT_FALSE(rs->editLeavesRowAsIs());
    rs->setValue(QStringLiteral("Banda"), QStringLiteral("14"));
    EXPECT_TRUE(rs->editLeavesRowAsIs());
    rs->cancelUpdate();
    rs->addNew();
    EXPECT_FALSE(rs->editLeavesRowAsIs());
    rs->cancelUpdate();
}

TEST_F(ChangesTest, ADynasetOverSqlWritesItsTableBack) {
    auto rs = db->openRecordset(QStringLiteral("SELECT Numero, Indicativo AS Llamada, upper(Banda) AS B FROM "
                                               "Qsos q WHERE Banda = ? ORDER BY Numero DESC"),
                                RecordsetType::Dynaset, {QStringLiteral("14")});
    EXPECT_TRUE(rs->updatable());
    EXPECT_EQ(rs->fieldCount(), 3);
    EXPECT_EQ(rs->fields()[1].name, QStringLiteral("Llamada"));
    EXPECT_EQ(rs->fields()[1].size, 24);  // the base column's definition
    EXPECT_EQ(rs->value(0).toInt(), 5);
    rs->edit();
    rs->setValue(QStringLiteral("llamada"), QStringLiteral("EA5ZZ"));
    EXPECT_DB_ERROR(rs->setValue(QStringLiteral("B"), QStringLiteral("x")), Code::ReadOnly);
    EXPECT_DB_ERROR(rs->setValue(QStringLiteral("Llamada"), QString(25, QLatin1Char('x'))),
                    Code::FieldTooSmall);
    rs->update();
    EXPECT_EQ(callOf(5), QStringLiteral("EA5ZZ"));
    // A row edited out of the WHERE stays in the recordset.
    rs->moveNext();
    EXPECT_EQ(rs->value(0).toInt(), 4);
    db->execute(QStringLiteral("UPDATE Qsos SET Banda = '7' WHERE Numero = 4"));
    rs->edit();
    rs->setValue(QStringLiteral("Llamada"), QStringLiteral("EA4ZZ"));
    rs->update();
    EXPECT_EQ(callOf(4), QStringLiteral("EA4ZZ"));
    // A new row comes at the end of the dynaset; the current row stays.
    rs->addNew();
    rs->setValue(QStringLiteral("Numero"), 9);
    rs->setValue(QStringLiteral("Llamada"), QStringLiteral("EA9NEW"));
    rs->update();
    EXPECT_EQ(rs->value(0).toInt(), 4);
    EXPECT_EQ(rs->recordCount(), 6);
    rs->moveLast();
    EXPECT_EQ(rs->value(QStringLiteral("Llamada")).toString(), QStringLiteral("EA9NEW"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Banda FROM Qsos WHERE Numero = 9")).isValid(), false);
    rs->setAbsolutePosition(2);  // number 3
    rs->deleteRecord();
    EXPECT_EQ(rs->recordCount(), 5);
    rs->moveNext();
    EXPECT_EQ(rs->value(0).toInt(), 2);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Qsos WHERE Numero = 3")).toInt(), 0);
    // Another program deletes the current row.
    db->execute(QStringLiteral("DELETE FROM Qsos WHERE Numero = 2"));
    EXPECT_DB_ERROR(rs->value(0), Code::RecordDeleted);

    // After a change of the table's layout the aliased field still writes back.
    db->recreateField(QStringLiteral("Qsos"), QStringLiteral("Indicativo"),
                      FieldDef::text(QStringLiteral("Indicativo"), 30), true);
    rs->moveFirst();
    rs->edit();
    rs->setValue(QStringLiteral("Llamada"), QString(28, QLatin1Char('x')));
    rs->update();
    EXPECT_EQ(
        db->scalar(QStringLiteral("SELECT length(Indicativo) FROM Qsos WHERE Numero = ?"), {rs->value(0)})
            .toInt(),
        28);

    // As the shared settings table is read: the last row added.
    auto control = db->openRecordset(QStringLiteral("Select * From qsos"));
    control->moveLast();
    EXPECT_EQ(control->value(QStringLiteral("Numero")).toInt(), 9);
    EXPECT_TRUE(control->updatable());
}

TEST_F(ChangesTest, WritesOfThisProgramShowAtOnceAndAnEditKeepsOtherProgramsChanges) {
    auto rs = db->openRecordset(QStringLiteral("Qsos"), RecordsetType::Table);
    auto dyn = db->openRecordset(QStringLiteral("SELECT * FROM Qsos"));
    EXPECT_EQ(rs->value(QStringLiteral("Banda")).toString(), QStringLiteral("14"));
    EXPECT_EQ(dyn->value(QStringLiteral("Banda")).toString(), QStringLiteral("14"));
    db->execute(QStringLiteral("UPDATE Qsos SET Banda = '7' WHERE Numero = 1"));
    EXPECT_EQ(rs->value(QStringLiteral("Banda")).toString(), QStringLiteral("7"));
    EXPECT_EQ(dyn->value(QStringLiteral("Banda")).toString(), QStringLiteral("7"));

    auto other = Database::open(path);
    other->execute(QStringLiteral("UPDATE Qsos SET Banda = '21', Notas = 'otro' WHERE Numero = 1"));
    for (Recordset* r : {rs.get(), dyn.get()}) {
        r->edit();
        EXPECT_EQ(r->value(QStringLiteral("Banda")).toString(), QStringLiteral("21"));  // read afresh
        r->setValue(QStringLiteral("Indicativo"), QStringLiteral("EA1ZZ"));
        r->update();
    }
    EXPECT_EQ(other
                  ->scalar(QStringLiteral(
                      "SELECT Indicativo || ' ' || Banda || ' ' || Notas FROM Qsos WHERE Numero = 1"))
                  .toString(),
              QStringLiteral("EA1ZZ 21 otro"));
    rs->requery();
    EXPECT_EQ(rs->value(QStringLiteral("Notas")).toString(), QStringLiteral("otro"));
}

// A row added elsewhere and taken in at the end reads as a requery would
// show it, and the current row stays where it was.
TEST_F(ChangesTest, AppendRowTakesInARowAddedElsewhere) {
    const QString sql = QStringLiteral("SELECT * FROM Qsos WHERE Banda = ? ORDER BY Numero");
    auto rs = db->openRecordset(sql, RecordsetType::Dynaset, {QStringLiteral("14")});
    rs->move(2);
    addQso(9, QStringLiteral("EA9ZZ"), QStringLiteral("14"));
    const qint64 rowid = db->scalar(QStringLiteral("SELECT rowid FROM Qsos WHERE Numero = 9")).toLongLong();
    rs->appendRow(rowid);
    rs->appendRow(rowid);  // held already: no second copy
    EXPECT_EQ(rs->value(QStringLiteral("Numero")).toInt(), 3);
    auto fresh = db->openRecordset(sql, RecordsetType::Dynaset, {QStringLiteral("14")});
    ASSERT_EQ(rs->recordCount(), fresh->recordCount());
    for (rs->moveFirst(); !rs->eof(); rs->moveNext(), fresh->moveNext()) {
        EXPECT_EQ(rs->value(QStringLiteral("Numero")), fresh->value(QStringLiteral("Numero")));
        EXPECT_EQ(rs->value(QStringLiteral("Indicativo")), fresh->value(QStringLiteral("Indicativo")));
    }
    rs->moveLast();
    EXPECT_EQ(rs->absolutePosition(), 5);
    rs->edit();  // the row is written back like any other
    rs->setValue(QStringLiteral("Notas"), QStringLiteral("tomada"));
    rs->update();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Notas FROM Qsos WHERE Numero = 9")).toString(),
              QStringLiteral("tomada"));

    EXPECT_DB_ERROR(rs->appendRow(rowid + 100), Code::RecordDeleted);
    auto table = db->openRecordset(QStringLiteral("Qsos"), RecordsetType::Table);
    EXPECT_DB_ERROR(table->appendRow(rowid), Code::NotSupported);
    auto copy = db->openRecordset(QStringLiteral("SELECT Banda, count(*) FROM Qsos GROUP BY Banda"),
                                  RecordsetType::Snapshot);
    EXPECT_DB_ERROR(copy->appendRow(rowid), Code::NotSupported);
}

TEST_F(ChangesTest, SnapshotsJoinsAndAggregatesAreReadOnly) {
    const struct {
        const char* sql;
        RecordsetType type;
    } readOnly[] = {
        {"Qsos", RecordsetType::Snapshot},
        {"SELECT * FROM Qsos", RecordsetType::Snapshot},
        {"SELECT a.Numero, b.Indicativo FROM Qsos a JOIN Qsos b ON a.Numero = b.Numero",
         RecordsetType::Dynaset},
        {"SELECT Banda, count(*) AS n FROM Qsos GROUP BY Banda", RecordsetType::Dynaset},
        {"SELECT DISTINCT Banda FROM Qsos", RecordsetType::Dynaset},
        {"SELECT max(Numero) AS m FROM Qsos", RecordsetType::Dynaset},
        {"SELECT Numero FROM Qsos UNION SELECT 99", RecordsetType::Dynaset},
        {"SELECT * FROM Qsos, Qsos AS b WHERE Qsos.Numero = b.Numero", RecordsetType::Dynaset},
        {"SELECT * FROM Qsos ORDER BY Banda LIMIT 0, 3", RecordsetType::Dynaset},
    };
    for (const auto& r : readOnly) {
        SCOPED_TRACE(r.sql);
        auto rs = db->openRecordset(QString::fromLatin1(r.sql), r.type);
        EXPECT_FALSE(rs->updatable());
        EXPECT_FALSE(rs->eof());
        EXPECT_DB_ERROR(rs->edit(), Code::ReadOnly);
        EXPECT_DB_ERROR(rs->addNew(), Code::ReadOnly);
        EXPECT_DB_ERROR(rs->deleteRecord(), Code::ReadOnly);
    }
    // Columns that come from no table of ours, or from SQLite's own.
    auto master =
        db->openRecordset(QStringLiteral("SELECT name, type FROM sqlite_master WHERE type = 'table'"));
    EXPECT_EQ(master->value(QStringLiteral("name")).toString(), QStringLiteral("Qsos"));
    auto agg = db->openRecordset(QStringLiteral("SELECT Banda, count(*) AS n FROM Qsos GROUP BY Banda"));
    EXPECT_EQ(agg->value(QStringLiteral("N")).toLongLong(), 5);
    EXPECT_EQ(agg->recordCount(), 1);
    // A copy: later changes are not in it.
    auto copy = db->openRecordset(
        QStringLiteral("SELECT a.Numero, a.Fecha FROM Qsos a JOIN Qsos b USING (Numero) ORDER BY a.Numero"),
        RecordsetType::Snapshot);
    db->execute(QStringLiteral("DELETE FROM Qsos"));
    EXPECT_EQ(copy->recordCount(), 5);
    copy->moveLast();
    EXPECT_EQ(copy->value(0).toInt(), 5);
    EXPECT_EQ(copy->fields()[1].type, FieldType::Date);
    // Two fields of one name: the first one answers to it.
    auto twice = db->openRecordset(QStringLiteral("SELECT 1 AS n, 2 AS N"));
    EXPECT_EQ(twice->value(QStringLiteral("n")).toInt(), 1);
    EXPECT_EQ(twice->value(1).toInt(), 2);
    copy->requery();
    EXPECT_TRUE(copy->eof());
}

TEST(RecordsetValues, ADateInTheSkippedSummerHourIsNotShifted) {
    const QByteArray oldTz = qgetenv("TZ");
    qputenv("TZ", "Europe/Madrid");
    tzset();
    {
        bv::test::TempFolder folder;
        auto db = Database::create(folder.file(QStringLiteral("Horas.mdb")));
        db->createTable(
            TableDef{QStringLiteral("T"), {FieldDef::of(QStringLiteral("Cuando"), FieldType::Date)}, {}});
        db->execute(QStringLiteral("INSERT INTO T VALUES ('2024-03-31T02:30:00')"));
        auto rs = db->openRecordset(QStringLiteral("T"), RecordsetType::Table);
        const QDateTime read = rs->value(0).toDateTime();
        EXPECT_EQ(read.date(), QDate(2024, 3, 31));
        EXPECT_EQ(read.time(), QTime(2, 30));
        rs->edit();
        rs->setValue(0, read);
        rs->update();
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT Cuando FROM T")).toDateTime().time(), QTime(2, 30));
        EXPECT_EQ(db->execute(QStringLiteral("SELECT 1 FROM T WHERE Cuando = '2024-03-31T02:30:00'")), 0);
        EXPECT_EQ(
            db->scalar(QStringLiteral("SELECT count(*) FROM T WHERE Cuando = '2024-03-31T02:30:00'")).toInt(),
            1);
    }
    if (oldTz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", oldTz);
    tzset();
}

}  // namespace
}  // namespace bv::db::test
