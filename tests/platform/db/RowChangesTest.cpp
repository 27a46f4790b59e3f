// New values of many rows written by one UPDATE over them (RowChanges): each
// row ends as an UPDATE of its own columns by its rowid leaves it, kinds and
// bytes, whether the rows are reached through their stretch of rowids,
// through the caller's condition, or one by one.

#include "DbTestSupport.h"
#include "platform/db/PreparedQuery.h"
#include "platform/db/RowChanges.h"

namespace bv::db::test {

namespace {

const QStringList kColumnas{QStringLiteral("Texto"), QStringLiteral("Entero"), QStringLiteral("Real"),
                            QStringLiteral("Notas"), QStringLiteral("Datos")};

// One new value: a slot of kColumnas and its kind.
struct Nuevo {
    qint64 rowid;
    int slot;
    char tipo;  // 'n' Null, 'i' integer, 'r' real, 't' text
    qint64 entero = 0;
    double real = 0;
    const char* texto = "";
};

class RowChangesTest : public DbTest {
protected:
    void createFilas(const QString& name) {
        TableDef t;
        t.name = name;
        t.fields = {FieldDef::of(QStringLiteral("Grupo"), FieldType::Long),
                    FieldDef::text(QStringLiteral("Texto"), 10),
                    FieldDef::of(QStringLiteral("Entero"), FieldType::Long),
                    FieldDef::of(QStringLiteral("Real"), FieldType::Single),
                    FieldDef::of(QStringLiteral("Notas"), FieldType::Memo),
                    FieldDef::of(QStringLiteral("Datos"), FieldType::LongBinary),
                    FieldDef::text(QStringLiteral("Otro"), 20)};
        t.indexes = {IndexDef{QStringLiteral("Clave%1").arg(name), {QStringLiteral("Grupo")}}};
        db->createTable(t);
    }
    // Rows holding values of every kind, some not of their column's own.
    void fill(const QString& name, const std::vector<qint64>& rowids, const std::vector<int>& grupos) {
        for (size_t i = 0; i < rowids.size(); ++i) {
            db->execute(
                QStringLiteral("INSERT INTO %1 (rowid, Grupo, Texto, Entero, Real, Notas, Otro) VALUES "
                               "(?, ?, 'abc', ?, 1.5, 'ñ', 'sigue')")
                    .arg(name),
                {rowids[i], grupos[i], qint64(i)});
        }
        db->execute(QStringLiteral("UPDATE %1 SET Notas = CAST('ab' AS BLOB), Entero = 'x7', Datos = 'texto' "
                                   "WHERE rowid = ?")
                        .arg(name),
                    {rowids[1]});
    }
    QStringList stored(const QString& name) {
        QStringList out;
        auto rs = db->openRecordset(
            QStringLiteral("SELECT rowid, quote(Grupo), quote(Texto) || typeof(Texto), quote(Entero) || "
                           "typeof(Entero), quote(Real) || typeof(Real), quote(Notas) || typeof(Notas), "
                           "quote(Datos) || typeof(Datos), quote(Otro) FROM %1 ORDER BY rowid")
                .arg(name),
            RecordsetType::Snapshot);
        for (; !rs->eof(); rs->moveNext()) {
            QStringList row;
            for (int i = 0; i < rs->fieldCount(); ++i) row << rs->text(i);
            out << row.join(u'|');
        }
        return out;
    }
};

TEST_F(RowChangesTest, WritesEachRowAsAnUpdateOfItsOwnColumns) {
    const struct {
        const char* caso;
        std::vector<qint64> rowids;
        std::vector<int> grupos;
        const char* recorrido;  // what the first statement walks
        bool porFila;           // rows the condition misses, written one by one
    } casos[] = {
        {"juntas", {1, 2, 3, 4, 5, 6}, {1, 1, 1, 1, 1, 1}, "BETWEEN", false},
        {"dispersas", {1, 900, 1800, 2700, 3600, 4500}, {1, 1, 1, 1, 1, 1}, "(Grupo = ?2)", false},
        {"fuera de la condición", {1, 900, 1800, 2700, 3600, 4500}, {1, 2, 1, 2, 1, 1}, "(Grupo = ?2)", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const auto& r = c.rowids;
        const Nuevo nuevos[] = {
            {r[0], 0, 't', 0, 0, "Ñandú"},
            {r[0], 1, 'i', 5},
            {r[1], 2, 'r', 0, 3.0},
            {r[1], 3, 't', 0, 0, ""},  // an empty text, not Null
            {r[1], 4, 'n'},
            {r[2], 1, 't', 0, 0, "12"},  // a number by the affinity
            {r[2], 0, 'n'},
            {r[3], 4, 't', 0, 0, "ab"},
            {r[3], 2, 'r', 0, 2.5},
            {r[5], 0, 't', 0, 0, "abc"},  // what it holds
            // No such row: tried by its rowid, as the rows the condition misses.
            {c.porFila ? 123456 : r[5], 1, 't', 0, 0, "nada"},
        };
        db->execute(QStringLiteral("DROP TABLE IF EXISTS Filas"));
        db->execute(QStringLiteral("DROP TABLE IF EXISTS Referencia"));
        createFilas(QStringLiteral("Filas"));
        createFilas(QStringLiteral("Referencia"));
        fill(QStringLiteral("Filas"), r, c.grupos);
        fill(QStringLiteral("Referencia"), r, c.grupos);
        db->execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS Escritas (n INTEGER)"));
        db->execute(QStringLiteral("DELETE FROM Escritas"));
        db->execute(
            QStringLiteral("CREATE TEMP TRIGGER Cuenta AFTER UPDATE ON main.Filas BEGIN INSERT INTO "
                           "Escritas VALUES (NEW.rowid); END"));

        // The reference: each row's own columns by its rowid, bound as a
        // write binds them.
        RowChanges cambios(kColumnas);
        qint64 fila = -1;
        for (const Nuevo& n : nuevos) {
            if (n.rowid != fila) cambios.beginRow(fila = n.rowid);
            PreparedQuery q(
                db, QStringLiteral("UPDATE Referencia SET %1 = ? WHERE rowid = ?").arg(kColumnas[n.slot]));
            switch (n.tipo) {
                case 'n':
                    cambios.setNull(n.slot);
                    q.bindNull(1);
                    break;
                case 'i':
                    cambios.setInteger(n.slot, n.entero);
                    q.bindInteger(1, n.entero);
                    break;
                case 'r':
                    cambios.setReal(n.slot, n.real);
                    q.bindReal(1, n.real);
                    break;
                default:
                    cambios.setText(n.slot, QString::fromUtf8(n.texto));
                    q.bindText(1, QString::fromUtf8(n.texto));
                    break;
            }
            q.bindInteger(2, n.rowid);
            q.execute();
        }
        QString sql;
        {
            Transaction t(*db);
            cambios.write(*db, QStringLiteral("Filas"), QStringLiteral("Grupo = ?2"), {QStringLiteral("1")},
                          &sql);
            t.commit();
        }
        EXPECT_EQ(stored(QStringLiteral("Filas")), stored(QStringLiteral("Referencia")));
        // Each row with new values written once, the others left alone.
        EXPECT_EQ(
            db->scalar(QStringLiteral("SELECT group_concat(n, ' ') FROM (SELECT n FROM Escritas ORDER BY n)"))
                .toString(),
            QStringLiteral("%1 %2 %3 %4 %5").arg(r[0]).arg(r[1]).arg(r[2]).arg(r[3]).arg(r[5]));
        EXPECT_EQ(sql.contains(QLatin1String("rowid = ?2")), c.porFila) << sql.toStdString();
        if (!c.porFila) EXPECT_TRUE(sql.contains(QLatin1String(c.recorrido))) << sql.toStdString();
        db->execute(QStringLiteral("DROP TRIGGER temp.Cuenta"));
    }
}

// The SQL functions do nothing in a statement the program did not bind
// its changes to.
TEST_F(RowChangesTest, TheFunctionsTakeOnlyTheProgramsChanges) {
    createQsos();
    addQso(1, QStringLiteral("EA4ZZ"));
    db->execute(
        QStringLiteral("UPDATE Qsos SET Indicativo = bv_row_changes_value(NULL, rowid, 0, Indicativo) "
                       "WHERE bv_row_changes_has('x', rowid) = 0"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Indicativo FROM Qsos")).toString(), QStringLiteral("EA4ZZ"));
}

}  // namespace

}  // namespace bv::db::test
