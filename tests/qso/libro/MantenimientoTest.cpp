// The maintenance dialogs of the main menu: the statistics rebuild, the
// renumbering with the award list rows, and the repair of a database file,
// driven through their widgets on a logbook made from the shipped templates.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <algorithm>

#include "LibroPrueba.h"
#include "platform/db/Database.h"
#include "platform/db/Salvage.h"
#include "countries/ParchesPaises.h"
#include "platform/ui/MessageBox.h"
#include "qso/libro/ActEstad.h"
#include "qso/libro/Mantenimiento.h"
#include "qso/libro/RepRnum.h"
#include "schema/Plantillas.h"
#include "support/Damage.h"

namespace {

using namespace bv;

// Fixture of the tests in this program part: gtest builds a new object for each test, so each
// starts with its own libro_. Rows go in through connections that the fixture already holds, while
// the dialogs and repair functions receive file paths, so a check made afterwards through those
// connections reads what was written to the files. The helpers below insert the QSOs and press the
// rebuild button for the tests.
class Mantenimiento : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with a logbook
    // that is not ready.
    void SetUp() override { ASSERT_TRUE(libro_.listo()); }

    // Only the first five arguments matter to most callers. An empty `dxcc` is stored as Null, and
    // `confirmado` becomes a fixed date in FechaReciboQsl or Null, since that date is what makes a
    // QSO count as confirmed. The default callsign EA4ABC matters too: the rebuild takes the
    // country from the callsign, so a test that wants another country must go through QsoDe.
    void Qso(qint64 numero, const QString& dxcc, const QString& banda, const QString& modo, bool confirmado,
             const QDate& fecha = QDate(2026, 1, 1), const QString& hora = QStringLiteral("10:00"),
             const QVariant& numeral = {}, const QString& indicativo = QStringLiteral("EA4ABC"),
             const QVariant& barra = {}) {
        // Base is the literal 'FIJA', so the ten values line up with the column list once Base is
        // skipped. A new column needs its value at the same position in the list.
        libro_.libro->execute(
            QStringLiteral(
                "INSERT INTO LibroRidedir (NumeroQso, Base, FechaQso, HoraQso, Indicativo, Barra, Banda, Modo, "
                "Dxcc, FechaReciboQsl, NumeralEnviado) VALUES (?, 'FIJA', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {numero, fecha, hora, indicativo, barra, banda, modo, dxcc.isEmpty() ? QVariant() : QVariant(dxcc),
             confirmado ? QVariant(QDate(2026, 2, 1)) : QVariant(), numeral});
    }
    // A QSO of `indicativo` (and its portable part) that carries the key `dxcc`.
    void QsoDe(qint64 numero, const QString& indicativo, const QVariant& barra, const QString& dxcc,
               const QString& banda, const QString& modo, bool confirmado, const QDate& fecha = QDate(2026, 1, 1)) {
        Qso(numero, dxcc, banda, modo, confirmado, fecha, QStringLiteral("10:00"), {}, indicativo, barra);
    }
    // Rebuilds the statistics as an operator does, by a click on Aceptar. Each call makes its own
    // dialog because the button stays disabled after one run. The BoxScript must exist before the
    // click, so that a message box nobody expected is counted in unexpected().
    void Reconstruye() {
        qso::ActEstad dialogo(libro_.rutaLibro, libro_.rutaPaises);
        ui::BoxScript guion;
        QTest::mouseClick(dialogo.Aceptar, Qt::LeftButton);
        EXPECT_EQ(dialogo.Label1->text(), QStringLiteral("ESTADISTICAS ACTUALIZADAS"));
        EXPECT_EQ(guion.unexpected(), 0);
    }
    // QSOs 1 to `n`, their fields of every kind, some of them Null.
    void Qsos(int n) {
        // One transaction for the whole batch; otherwise SQLite would commit each of the thousands
        // of inserts on its own, which is far slower.
        libro_.libro->beginTrans();
        // The remainders vary the fields on their own cycles. QSO 12 is 2020-01-13 at 12:12 with
        // EA2ÑU12 on band 7 in CW, key EA, confirmed, numeral 12. QSO 35 has Null in the key, the
        // confirmation date and the numeral. The Ñ puts a non-ASCII letter in every row, so the
        // field by field comparisons cover text encoding as well.
        for (int i = 1; i <= n; ++i)
            libro_.libro->execute(
                QStringLiteral(
                    "INSERT INTO LibroRidedir (NumeroQso, Base, FechaQso, HoraQso, Indicativo, Banda, "
                    "Modo, Dxcc, FechaReciboQsl, NumeralEnviado) VALUES (?, 'FIJA', ?, ?, ?, ?, ?, ?, ?, ?)"),
                {i, QDate(2020, 1, 1).addDays(i % 900),
                 QStringLiteral("%1:%2")
                     .arg(i % 24, 2, 10, QLatin1Char('0'))
                     .arg(i % 60, 2, 10, QLatin1Char('0')),
                 QStringLiteral("EA%1ÑU%2").arg(i % 10).arg(i),
                 i % 3 ? QStringLiteral("14") : QStringLiteral("7"),
                 i % 2 ? QStringLiteral("SSB") : QStringLiteral("CW"),
                 i % 5 ? QVariant(QStringLiteral("EA")) : QVariant(),
                 i % 4 ? QVariant() : QVariant(QDate(2026, 2, 1)), i % 7 ? QVariant(i) : QVariant()});
        libro_.libro->commitTrans();
    }
    // Gives the countries database that libro_ holds open, not a new connection. The reference is
    // valid only while libro_ lives, and the pointer is dereferenced without a check.
    db::Database& Paises() { return *libro_.paises.BasePaisesAbierta(); }

    test::LibroPrueba libro_;
};

TEST_F(Mantenimiento, LaReconstruccionDaLasMismasMarcasEnCualquierOrden) {
    // 14 is band 5 of the shipped row, 7 band 3.
    Paises().execute(
        QStringLiteral("UPDATE Dxcc SET Banda1Cw = 'T', Banda20Datos = 'C', Usuario = 'U' WHERE Dxcc = 'F'"));
    // Read before the first rebuild, to show afterwards that clearing the marks leaves the
    // descriptive columns of the country alone.
    const QString continente = libro_.Marca(QStringLiteral("F"), QStringLiteral("Continente"));
    // The second pass starts with the marks left by the first one, so it also shows that a rebuild
    // does not depend on what the statistics held before.
    for (const bool alReves : {false, true}) {
        SCOPED_TRACE(alReves);
        libro_.libro->execute(QStringLiteral("DELETE FROM LibroRidedir"));
        // The inserts are wrapped in lambdas so that their order can be reversed before any of
        // them runs. The order of insertion sets the order of the rowids, while the QSO numbers
        // stay the same in both passes.
        QList<std::function<void()>> qsos = {
            [&] { Qso(1, "EA", "14", "SSB", false); },
            [&] { Qso(2, "EA", "14", "USB", true); },
            [&] { Qso(3, "EA", "14", "FM", false); },
            [&] { QsoDe(4, "K1ABC", {}, "K", "7", "CW", false); },
            [&] { QsoDe(5, "", {}, "EA", "7", "CW", true); },  // no callsign: nothing
            [&] { Qso(6, "EA", "2400", "CW", true); },  // a band without a number: nothing
        };
        if (alReves) std::reverse(qsos.begin(), qsos.end());
        for (auto& q : qsos) q();

        qso::ActEstad dialogo(libro_.rutaLibro, libro_.rutaPaises);
        ui::BoxScript guion;
        QTest::mouseClick(dialogo.Aceptar, Qt::LeftButton);
        EXPECT_EQ(dialogo.Label1->text(), QStringLiteral("ESTADISTICAS ACTUALIZADAS"));
        EXPECT_FALSE(dialogo.Aceptar->isEnabled());
        EXPECT_TRUE(dialogo.Cancelar->isEnabled());
        EXPECT_EQ(guion.unexpected(), 0);

        // QSOs 1, 2 and 3 all fall on band 5 phone, as SSB, USB and FM count alike. Only number 2
        // is confirmed, and its C must win over the T of the others whether it is read before or
        // after them.
        EXPECT_EQ(libro_.Marca("EA", "Banda5Fonia"), "C");
        EXPECT_EQ(libro_.Marca("EA", "Banda5Cw"), "");
        EXPECT_EQ(libro_.Marca("K", "Banda3Cw"), "T");
        // No QSO here belongs to F, so the two marks set by hand above the loop have to be wiped
        // by the rebuild instead of merely being left unrefreshed.
        EXPECT_EQ(libro_.Marca("F", "Banda1Cw"), "");
        EXPECT_EQ(libro_.Marca("F", "Banda20Datos"), "");
        EXPECT_EQ(libro_.Marca("F", "Usuario"), "U");  // an operator-added country stays one
        EXPECT_EQ(libro_.Marca("F", "Continente"), continente);
        // Looks beyond the countries checked by name: EA is counted through Banda5Fonia and K
        // through Banda3Cw, and a mark in either column for a third country would make it 3.
        EXPECT_EQ(
            Paises()
                .scalar(QStringLiteral("SELECT COUNT(*) FROM Dxcc WHERE Banda3Cw <> '' OR Banda5Fonia <> ''"))
                .toInt(),
            2);
    }
}

TEST_F(Mantenimiento, CadaQsoCuentaParaElPaisDeSuIndicativoConSuBarraYSuFecha) {
    {
        // Sets up the entities PJ2 and PJ2-A that the cases need. The block ends the object's life
        // before the logbook is used further.
        paises::CambioAntillas g(libro_.rutaPaises, libro_.rutaLibro);
        g.AplicaCambiosAntillasHolandesas();
        g.AnadeEntidadesAntillasAntiguas();
        // The entry names the very callsign of two cases below and points to PJ2-A. The case of
        // 2024 must still go to PJ2, so the date of the QSO has to weigh more than this entry.
        Paises().execute(QStringLiteral("INSERT INTO Prefijos (Prefijo, Dxcc) VALUES ('=PJ2ABC', 'PJ2-A')"));
    }
    libro_.libro->execute(QStringLiteral("DELETE FROM LibroRidedir"));
    struct Caso {
        const char* indicativo;
        QVariant barra;
        const char* clave;  // the key the QSO carries
        const char* banda;
        const char* modo;
        bool confirmado;
        QDate fecha;
        const char* pais;  // the country marked, "" none
        // The column of Dxcc to look at. For a QSO without a country it is the column that its
        // band and mode would have filled, so that the check on the carried key still has
        // something to read.
        const char* campo;
        // T for worked only, C for confirmed, empty where no mark is due.
        const char* letra;
    };
    // In the cases with both a key and a country the two differ, so a rebuild that trusted the
    // stored key would mark the wrong row. The portable part can change the country (F/ before
    // EA4ABC gives F) or leave it (/P after K1ABC gives K). PJ2ABC counts for PJ2-A in 2009 and
    // for PJ2 in 2024. The last two find no country, and their key EA must stay unmarked.
    const Caso casos[] = {
        // A key that no longer agrees with the callsign (the countries were edited since).
        {"EA4ABC", {}, "K", "14", "SSB", false, QDate(2026, 1, 1), "EA", "Banda5Fonia", "T"},
        {"EA4ABC", QStringLiteral("F/"), "EA", "14", "CW", true, QDate(2026, 1, 1), "F", "Banda5Cw", "C"},
        {"K1ABC", QStringLiteral("/P"), "", "7", "CW", false, QDate(2026, 1, 1), "K", "Banda3Cw", "T"},
        {"PJ2ABC", {}, "PJ2", "14", "RTTY", false, QDate(2009, 5, 1), "PJ2-A", "Banda5Datos", "T"},
        {"PJ2ABC", {}, "PJ2-A", "7", "RTTY", true, QDate(2024, 3, 5), "PJ2", "Banda3Datos", "C"},
        {"Ñ0ZZ", {}, "EA", "7", "SSB", true, QDate(2026, 1, 1), "", "Banda3Fonia", ""},
        {"", {}, "EA", "7", "FM", true, QDate(2026, 1, 1), "", "Banda3Fonia", ""},
    };
    int numero = 0;
    // The callsign is decoded as UTF-8 because the source holds Ñ0ZZ in that form; read as
    // Latin-1, its first letter would turn into two characters.
    for (const Caso& c : casos)
        QsoDe(++numero, QString::fromUtf8(c.indicativo), c.barra, QLatin1String(c.clave), QLatin1String(c.banda),
              QLatin1String(c.modo), c.confirmado, c.fecha);
    // Packs the identifying fields of all QSOs into one string, to be compared before and after.
    // The second case gives 2:EA4ABC:F/:EA. The ifnull calls are needed because in SQL a Null
    // makes the whole concatenation Null, and group_concat leaves Nulls out, so a QSO without a
    // portable part would vanish from the comparison.
    const QString filas = QStringLiteral("SELECT group_concat(NumeroQso || ':' || ifnull(Indicativo, '') || ':' || "
                                         "ifnull(Barra, '') || ':' || ifnull(Dxcc, ''), ',') FROM LibroRidedir");
    const QString antes = libro_.libro->scalar(filas).toString();

    Reconstruye();

    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.indicativo) + " " + c.fecha.toString(Qt::ISODate).toStdString());
        // An empty country means that no mark is expected, so there is no row to read; those cases
        // are covered by the check of the carried key and by the total below.
        if (*c.pais) EXPECT_EQ(libro_.Marca(QLatin1String(c.pais), QLatin1String(c.campo)), QLatin1String(c.letra));
        // The key the QSO carries gets nothing from it.
        if (QLatin1String(c.clave) != QLatin1String(c.pais) && *c.clave)
            EXPECT_EQ(libro_.Marca(QLatin1String(c.clave), QLatin1String(c.campo)), "");
    }
    // One country for each of the first five cases: EA, F, K, PJ2-A and PJ2. A mark in these
    // columns for any other country, for instance from the two QSOs without one, would raise the
    // count.
    EXPECT_EQ(Paises()
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM Dxcc WHERE Banda3Fonia <> '' OR Banda5Fonia <> '' "
                                         "OR Banda5Cw <> '' OR Banda3Cw <> '' OR Banda5Datos <> '' "
                                         "OR Banda3Datos <> ''"))
                  .toInt(),
              5);
    // Only the statistics change: the QSOs keep their keys.
    EXPECT_EQ(libro_.libro->scalar(filas).toString(), antes);
}

// Collects the first column of a query in the order the query returns it, so callers that compare
// lists of several rows need an ORDER BY. A Null reads as 0, since QVariant converts it that way.
QList<qint64> Columna(db::Database& base, const QString& sql) {
    QList<qint64> v;
    auto rs = base.openRecordset(sql, db::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->moveNext()) v << rs->value(0).toLongLong();
    return v;
}

// Numbers are given by date, then time, then numeral, starting at one above the typed number. By
// rowid the QSOs are of 2 January, 1 January with numeral 2, 1 January with numeral 1, and 3
// January, which gives 3, 2, 1, 4. The rows of the award list must follow the QSOs to their new
// numbers.
TEST_F(Mantenimiento, LaRenumeracionSigueFechaHoraYNumeralYSeLlevaLaListaDeDiplomas) {
    auto diplomas = db::Database::open(libro_.rutaDiplomas);
    struct Caso {
        const char* inicio;
        QList<qint64> numeros;  // by rowid
        qint64 ultimo;
        QList<qint64> lista;
    };
    // An empty start counts as 0, so the first QSO becomes 1; with 1000 it becomes 1001. The old
    // list 3, 9, 5, 77, 3 turns into 2, 1, 3, 0, 2. Number 3 belongs to two QSOs and the list
    // follows the earlier one, and 77 matches no QSO, so it becomes 0 with either start, not 1000.
    for (const Caso& c : {Caso{"", {3, 2, 1, 4}, 4, {2, 1, 3, 0, 2}},
                          Caso{"1000", {1003, 1002, 1001, 1004}, 1004, {1002, 1001, 1003, 0, 1002}}}) {
        SCOPED_TRACE(c.inicio);
        libro_.libro->execute(QStringLiteral("DELETE FROM LibroRidedir"));
        diplomas->execute(QStringLiteral("DELETE FROM ListaLog"));
        Qso(5, "EA", "14", "SSB", false, QDate(2026, 1, 2));
        Qso(3, "EA", "14", "SSB", false, QDate(2026, 1, 1), "10:00", 2);
        Qso(9, "EA", "14", "SSB", false, QDate(2026, 1, 1), "10:00", 1);
        Qso(3, "EA", "14", "SSB", false, QDate(2026, 1, 3));  // shares its number with the second
        for (qint64 n : {3, 9, 5, 77, 3})
            diplomas->execute(QStringLiteral("INSERT INTO ListaLog VALUES (?)"), {n});

        qso::RepRnum dialogo(QStringLiteral("RENUMERAR"), libro_.rutaLibro, libro_.rutaDiplomas);
        dialogo.show();
        EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Renumerar Libro de Ridedir"));
        EXPECT_FALSE(dialogo.PanelReparar->isVisible());
        EXPECT_FALSE(dialogo.File2->isVisible());
        EXPECT_EQ(dialogo.TextMdb->text(), libro_.rutaLibro);
        dialogo.NumeroQso->setText(QString::fromLatin1(c.inicio));
        ui::BoxScript guion;
        // The answer is queued before the click because the box opens inside the click and blocks
        // until it is answered.
        guion.answer(ui::Answer::Ok);
        QTest::mouseClick(dialogo.Aceptar, Qt::LeftButton);
        EXPECT_EQ(guion.texts().join(QLatin1Char('|')).toStdString(),
                  "El proceso de RENUMERACION ha finalizado");
        EXPECT_EQ(dialogo.Cancelar->text(), QStringLiteral("&Salir"));
        EXPECT_FALSE(dialogo.Aceptar->isEnabled());
        EXPECT_EQ(Columna(*libro_.libro, QStringLiteral("SELECT NumeroQso FROM LibroRidedir ORDER BY rowid")),
                  c.numeros);
        // Control keeps the last number given, so it has to move together with the QSOs.
        EXPECT_EQ(Columna(*libro_.libro, QStringLiteral("SELECT UltimoQso FROM Control")),
                  QList<qint64>{c.ultimo});
        EXPECT_EQ(Columna(*diplomas, QStringLiteral("SELECT NumeroQso FROM ListaLog ORDER BY rowid")),
                  c.lista);
    }
}

// With no QSOs the call returns 0 and still stores the requested start as the last number, so 250
// ends up in Control. A start that is not a plain non-negative number must change nothing.
TEST_F(Mantenimiento, UnLibroVacioDejaElInicioYUnInicioNegativoSeRechaza) {
    auto diplomas = db::Database::open(libro_.rutaDiplomas);
    EXPECT_EQ(qso::RenumeraLibro(*libro_.libro, *diplomas, 250, {}), 0);
    EXPECT_EQ(Columna(*libro_.libro, QStringLiteral("SELECT UltimoQso FROM Control")), QList<qint64>{250});

    Qso(4, "EA", "14", "SSB", false);
    qso::RepRnum dialogo(QStringLiteral("RENUMERAR"), libro_.rutaLibro, libro_.rutaDiplomas);
    // The same dialog takes all three texts in turn. Each one brings a single box and leaves
    // Aceptar enabled, so the operator can correct the number and try again, and the QSO keeps its
    // number 4.
    for (const char* malo : {"-5", "-", "12a"}) {
        dialogo.NumeroQso->setText(QString::fromLatin1(malo));
        ui::BoxScript guion;
        guion.answer(ui::Answer::Ok);
        QTest::mouseClick(dialogo.Aceptar, Qt::LeftButton);
        EXPECT_EQ(guion.boxes().size(), 1) << malo;
        EXPECT_TRUE(dialogo.Aceptar->isEnabled());
        EXPECT_EQ(Columna(*libro_.libro, QStringLiteral("SELECT NumeroQso FROM LibroRidedir")),
                  QList<qint64>{4});
    }
}

TEST_F(Mantenimiento, LaReparacionDejaUnaBaseValidaSinFicheroTemporal) {
    const QDir carpeta(QString::fromUtf8(qgetenv("BRIVANTE_HOME")));
    const QString ruta = carpeta.filePath(QStringLiteral("Prueba.Mdb"));
    {
        // The inner block closes the database before its size is taken and before the repair
        // replaces the file.
        auto base = db::Database::create(ruta);
        base->createTable({QStringLiteral("T"), {db::FieldDef::text(QStringLiteral("A"), 50)}, {}});
        base->beginTrans();
        for (int i = 0; i < 2000; ++i)
            base->execute(QStringLiteral("INSERT INTO T VALUES (?)"), {QString::number(i)});
        base->commitTrans();
        // Leaves the rows 0 to 9 and frees the pages of the other 1,990, which SQLite keeps inside
        // the file; that slack is what the repair has to give back. The cast is needed because A
        // is text: compared as text, '2' is greater than '10' and would be deleted too.
        base->execute(QStringLiteral("DELETE FROM T WHERE CAST(A AS INTEGER) >= 10"));
    }
    const qint64 antes = QFileInfo(ruta).size();

    qso::RepRnum dialogo(QStringLiteral("REPARAR"), libro_.rutaLibro, libro_.rutaDiplomas);
    dialogo.show();
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Renumerar Libro de Ridedir"));
    EXPECT_FALSE(dialogo.PanelRenumerar->isVisible());
    {
        ui::BoxScript guion;
        guion.answer(ui::Answer::Ok);
        QTest::mouseClick(dialogo.Aceptar, Qt::LeftButton);
        // Fatal on purpose, as the next two lines index the second box.
        ASSERT_EQ(guion.boxes().size(), 2);  // the beep and the box
        EXPECT_EQ(guion.boxes()[1].title, QStringLiteral("ERROR SELECCION VORTANA"));
        EXPECT_EQ(guion.boxes()[1].text, QStringLiteral("No se ha seleccionado la base Vortana"));
    }
    // MatchFixedString compares whole names without regard to case. Exactly one hit is required,
    // since first() is used on the list right after.
    const auto elegido = dialogo.File2->findItems(QStringLiteral("Prueba.Mdb"), Qt::MatchFixedString);
    ASSERT_EQ(elegido.size(), 1);
    dialogo.File2->setCurrentItem(elegido.first());
    ui::BoxScript guion;
    guion.answer(ui::Answer::Ok);
    QTest::mouseClick(dialogo.Aceptar, Qt::LeftButton);
    EXPECT_EQ(guion.texts().join(QLatin1Char('|')).toStdString(), "El proceso de REPARACION ha finalizado");
    EXPECT_EQ(dialogo.Cancelar->text(), QStringLiteral("&Salir"));
    // Novale.mdb is the working file of the repair and must not outlive it.
    EXPECT_FALSE(QFile::exists(carpeta.filePath(QStringLiteral("Novale.mdb"))));
    // The file shrinks because only the ten remaining rows are carried over, not the pages freed
    // by the deletion.
    EXPECT_LT(QFileInfo(ruta).size(), antes);
    auto base = db::Database::open(ruta);
    EXPECT_TRUE(base->integrityCheck());
    EXPECT_EQ(base->scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 10);
}

// The super-journal of a commit killed before any journal named it goes
// with the repair of its main file, once no file of that commit is in a write.
TEST_F(Mantenimiento, LaReparacionQuitaElSuperDiarioHuerfano) {
    const QDir carpeta(QString::fromUtf8(qgetenv("BRIVANTE_HOME")));
    const QString ruta = carpeta.filePath(QStringLiteral("Prueba.Mdb"));
    const QString otro = carpeta.filePath(QStringLiteral("Otro.Mdb"));
    for (const QString& f : {ruta, otro})
        db::Database::create(f)->createTable({QStringLiteral("T"), {db::FieldDef::text(QStringLiteral("A"), 50)}, {}});
    // Follows the pattern SQLite uses for super-journals: the path of the main file, then -mj and
    // nine hexadecimal digits. The repair can only recognise it by this name, so the form matters.
    const QString super = ruta + QStringLiteral("-mj1A2B3C9D4");
    {
        QFile f(super);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A super-journal lists the journals of its commit, each name ended by a zero byte.
        // Neither journal exists here, which makes it an orphan, but the list still leads to the
        // second database.
        f.write(QFile::encodeName(ruta + QStringLiteral("-journal")) + '\0' +
                QFile::encodeName(otro + QStringLiteral("-journal")) + '\0');
    }
    QString error;
    {
        // A separate connection keeps the other database in a transaction while the first one is
        // repaired. The repair itself has to succeed and only leave the super-journal in place;
        // the rollback then lets the next repair remove it.
        auto escribe = db::Database::open(otro);
        escribe->beginTrans();
        ASSERT_TRUE(qso::ReparaBaseDatos(ruta, carpeta.path(), &error)) << error.toStdString();
        EXPECT_TRUE(QFile::exists(super)) << "a file of its commit is in a write";
        escribe->rollback();
    }
    ASSERT_TRUE(qso::ReparaBaseDatos(ruta, carpeta.path(), &error)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(super));
}

// A logbook cut at half its size: the QSOs of its first half come back in a
// new file made from the template, the cut one is kept aside unchanged.
TEST_F(Mantenimiento, UnLibroCortadoDevuelveSuPrimeraMitad) {
    const QDir carpeta(QString::fromUtf8(qgetenv("BRIVANTE_HOME")));
    libro_.libro->beginTrans();
    for (int i = 1; i <= 1500; ++i)
        Qso(i, QStringLiteral("EA"), QStringLiteral("14"), QStringLiteral("SSB"), false);
    libro_.libro->commitTrans();
    const QString ruta = carpeta.filePath(QStringLiteral("Cortado.Mdb"));
    db::copyDatabase(libro_.rutaLibro, ruta);
    // The QSOs whose pages lie wholly in the half that is kept.
    qsizetype enLaMitad = 0;
    // Page n ends at byte n * 4096, so it is whole in the kept half when that product does not
    // exceed the half. In a file of 100 pages, page 50 is counted and page 51 is not. The leaves
    // are listed before the cut, while the tree can still be walked.
    const qint64 mitad = QFileInfo(ruta).size() / 2;
    for (const test::LeafPage& h : test::leafPages(ruta, QStringLiteral("LibroRidedir")))
        if (qint64(h.page) * 4096 <= mitad) enLaMitad += h.rowids.size();
    // Guards the test itself: with few or no QSOs in the kept half, the later comparison would
    // pass without proving much.
    ASSERT_GT(enLaMitad, 100);
    test::damage(ruta, test::Damage::CutInHalf);
    // Taken after the damage and before the repair, as the copy kept aside must equal the cut
    // file, not the whole logbook.
    const QByteArray cortado = test::fileBytes(ruta);

    QString error;
    qso::Reparacion reparacion;
    ASSERT_TRUE(qso::ReparaBaseDatos(ruta, carpeta.path(), &error, &reparacion)) << error.toStdString();
    EXPECT_TRUE(reparacion.danada);
    EXPECT_EQ(test::fileBytes(reparacion.guardada), cortado);
    EXPECT_TRUE(QFileInfo(reparacion.guardada).fileName().startsWith(QStringLiteral("Cortado.Mdb.Danada-")));
    auto base = db::Database::open(ruta, db::Database::Mode::ReadOnly);
    EXPECT_TRUE(base->integrityCheck());
    const QList<qint64> numeros =
        Columna(*base, QStringLiteral("SELECT NumeroQso FROM LibroRidedir ORDER BY NumeroQso"));
    // A lower bound only, because the count takes in just the pages that survive whole.
    EXPECT_GE(numeros.size(), enLaMitad);
    EXPECT_LT(numeros.size(), 1500);
    EXPECT_EQ(numeros.first(), 1);
    EXPECT_EQ(numeros.last(), numeros.size());  // the first rows, none missing between them
    // Its rows before cannot be counted in a cut file: they may be missing.
    EXPECT_TRUE(reparacion.Informe().contains(QStringLiteral("pueden faltar filas: LibroRidedir.")))
        << reparacion.Informe().toStdString();
    EXPECT_FALSE(QFile::exists(carpeta.filePath(QStringLiteral("Novale.mdb"))));
}

// The pages of the list of tables but the first (the file's header).
QVector<int> ListaDeTablas(const QString& ruta) {
    // Page 1 is left out because it also starts with the header of the file, which holds the page
    // size; noise there would be another kind of damage than the one these tests are about.
    QVector<int> paginas = test::treePages(ruta, QStringLiteral("sqlite_schema"));
    paginas.removeAll(1);
    return paginas;
}

// Every row of the logbook's QSO table by rowid, every field.
QHash<qint64, QVariantList> QsosDe(db::Database& base) {
    // The rowid comes first under its own name and becomes the key, so the loop over the fields
    // starts at 1. Keying by rowid lets a repaired file be compared with the original whatever
    // order its rows come in.
    QHash<qint64, QVariantList> out;
    auto rs = base.openRecordset(QStringLiteral("SELECT rowid AS Fila, * FROM LibroRidedir"),
                                 db::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->moveNext()) {
        QVariantList fila;
        for (int i = 1; i < rs->fieldCount(); ++i) fila << rs->value(i);
        out.insert(rs->value(0).toLongLong(), fila);
    }
    return out;
}

// A logbook of 3,000 QSOs whose list of tables is noise (all its pages but
// the first, which holds the file's header), and in a second case some pages
// of QSOs too: the QSOs of the sound
// pages come back from their pages, field for field, and the message counts
// them; the damaged file is kept as it was.
TEST_F(Mantenimiento, SinListaDeTablasLosQsosVuelvenDeSusPaginas) {
    const QDir carpeta(QString::fromUtf8(qgetenv("BRIVANTE_HOME")));
    Qsos(3000);
    const QString sano = carpeta.filePath(QStringLiteral("Sano.Mdb"));
    db::copyDatabase(libro_.rutaLibro, sano);
    QHash<qint64, QVariantList> original;
    {
        // Reads the reference from the copy and closes it before the copy is duplicated.
        auto base = db::Database::open(sano, db::Database::Mode::ReadOnly);
        original = QsosDe(*base);
    }
    ASSERT_EQ(original.size(), 3000);
    // Both page lists come from the sound copy: once the list of tables is noise, nothing in the
    // damaged file tells where the table begins.
    const QVector<test::LeafPage> hojas = test::leafPages(sano, QStringLiteral("LibroRidedir"));
    const QVector<int> lista = ListaDeTablas(sano);

    for (const int danadas : {0, 4}) {
        SCOPED_TRACE(danadas);
        const QString ruta = carpeta.filePath(QStringLiteral("LibroDeEA%1ZZ.Mdb").arg(danadas));
        ASSERT_TRUE(QFile::copy(sano, ruta));
        QVector<int> paginas = lista;
        // Adds up to four leaves, five apart, from a third of the way in. With 90 leaves they
        // would be those at 30, 35, 40 and 45, so the losses are scattered holes instead of one
        // gap. With 0 the loop adds nothing.
        for (int k = 0; k < danadas; ++k) paginas << hojas[hojas.size() / 3 + 5 * k].page;
        QSet<qint64> sobreviven;
        // The rowids on leaves that were not overwritten are those the repair can be expected to
        // bring back.
        for (const test::LeafPage& h : hojas)
            if (!paginas.contains(h.page))
                for (qint64 r : h.rowids) sobreviven.insert(r);
        ASSERT_GT(sobreviven.size(), 2500);
        test::noisePages(ruta, paginas);
        const QByteArray danado = test::fileBytes(ruta);

        QString error;
        qso::Reparacion reparacion;
        ASSERT_TRUE(qso::ReparaBaseDatos(ruta, carpeta.path(), &error, &reparacion)) << error.toStdString();
        EXPECT_EQ(test::fileBytes(reparacion.guardada), danado);
        EXPECT_TRUE(reparacion.listaDanada);
        auto base = db::Database::open(ruta, db::Database::Mode::ReadOnly);
        EXPECT_TRUE(base->integrityCheck());
        const QHash<qint64, QVariantList> vueltos = QsosDe(*base);
        int iguales = 0;
        // Every row that comes back must equal the original one. A rowid that never existed gives
        // an empty list from value() and fails the comparison, so invented rows are caught too.
        for (auto it = vueltos.begin(); it != vueltos.end(); ++it) {
            EXPECT_EQ(it.value(), original.value(it.key())) << it.key();
            if (sobreviven.contains(it.key()) && it.value() == original.value(it.key())) ++iguales;
        }
        // Asks for at least 95 of every 100 rows on sound pages, in whole numbers to avoid
        // rounding: of 2,900 such rows, 2,755 are enough.
        EXPECT_GE(iguales * 100, sobreviven.size() * 95);
        const QString informe = reparacion.Informe();
        // The question mark stands for the rows before the damage, which cannot be counted without
        // the list of tables. The same number appears twice because here all the rows come from
        // loose pages.
        EXPECT_TRUE(informe.contains(
            QStringLiteral("LibroRidedir: ? / %1 (%1 de páginas sueltas)").arg(vueltos.size())))
            << informe.toStdString();
        EXPECT_TRUE(informe.contains(QStringLiteral("Filas halladas en páginas sueltas: ")))
            << informe.toStdString();
        base->close();
    }
}

// The message's last words on the QSOs: a table whose tree is lost but whose
// rows all come back (its count kept by an index) is not named; one with
// fewer rows than it counted has lost rows; one that could not be counted
// may miss some.
TEST_F(Mantenimiento, ElMensajeSoloDiceQueSePerdieronFilasCuandoSeSabe) {
    const QDir carpeta(QString::fromUtf8(qgetenv("BRIVANTE_HOME")));
    Qsos(3000);
    const QString sano = carpeta.filePath(QStringLiteral("Sano.Mdb"));
    db::copyDatabase(libro_.rutaLibro, sano);
    const QVector<test::LeafPage> hojas = test::leafPages(sano, QStringLiteral("LibroRidedir"));
    int raiz = 0;
    {
        auto base = db::Database::open(sano, db::Database::Mode::ReadOnly);
        raiz = base->scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'LibroRidedir'"))
                   .toInt();
    }
    ASSERT_GT(hojas.size(), 10);
    // The first case relies on this: the root holds no rows, so overwriting it loses the way to
    // the leaves but not a single QSO.
    ASSERT_FALSE(std::any_of(hojas.begin(), hojas.end(), [&](const test::LeafPage& h) { return h.page == raiz; }));
    const QVector<int> lista = ListaDeTablas(sano);
    struct Caso {
        const char* nombre;
        QVector<int> paginas;
        QString cuenta;   // the table's line
        QString dice;     // the line of the last words said of it begins so
        QString callado;  // what is not said
    };
    // The middle leaf is the one overwritten in the second case, so its rows are exactly the ones
    // missing. If it held 20, the line would read 3000 / 2980.
    const int perdidos = int(hojas[hojas.size() / 2].rowids.size());
    // The three cases differ in what is known. With the root gone an index still gives the count
    // of 3000 and all rows return. With a leaf gone the count is known and falls short. With the
    // list of tables gone all 3000 return, yet with no earlier count the message may only say that
    // some could be missing.
    const Caso casos[] = {
        {"todas", {raiz}, QStringLiteral("LibroRidedir: 3000 / 3000"),
         QStringLiteral("No se ha perdido ninguna fila."), QStringLiteral("filas: ")},
        {"perdidas", {hojas[hojas.size() / 2].page},
         QStringLiteral("LibroRidedir: 3000 / %1").arg(3000 - perdidos), QStringLiteral("Han perdido filas: "),
         QStringLiteral("pueden faltar filas")},
        {"sinCuenta", lista, QStringLiteral("LibroRidedir: ? / 3000"),
         QStringLiteral("No se pudieron contar sus filas antes de la reparación y en estas tablas pueden "
                        "faltar filas: "),
         QStringLiteral("Han perdido filas")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const QString ruta = carpeta.filePath(QStringLiteral("LibroDe%1.Mdb").arg(caso.nombre));
        ASSERT_TRUE(QFile::copy(sano, ruta));
        test::noisePages(ruta, caso.paginas);
        QString error;
        qso::Reparacion reparacion;
        ASSERT_TRUE(qso::ReparaBaseDatos(ruta, carpeta.path(), &error, &reparacion)) << error.toStdString();
        const QString informe = reparacion.Informe();
        EXPECT_TRUE(informe.contains(caso.cuenta)) << informe.toStdString();
        const QStringList lineas = informe.split(QStringLiteral("\r\n"));
        // The table also has its own line of counts, so the search is for the line that opens with
        // the expected words; finding the table name anywhere in the message would not be enough.
        const auto dicha = std::find_if(lineas.begin(), lineas.end(),
                                        [&](const QString& l) { return l.startsWith(caso.dice); });
        // Fatal, because the iterator is dereferenced next. The QSO table must be named in that
        // line except in the case where only the root was lost.
        ASSERT_NE(dicha, lineas.end()) << informe.toStdString();
        // Named where its rows are, or may be, missing; never otherwise.
        EXPECT_EQ(dicha->contains(QStringLiteral("LibroRidedir")), caso.paginas.size() != 1 || caso.paginas[0] != raiz)
            << informe.toStdString();
        EXPECT_FALSE(informe.contains(caso.callado)) << informe.toStdString();
    }
}

// Damage that the engine still reads in part, and whose reads of a table's
// stretches once went on for seconds: 22 bytes of one leaf page of QSOs
// changed, in files of 4 KB and 1 KB pages, and a page copied over another.
// Each repair gives the QSOs it always gave (every row of every other page
// of QSOs, field for field), reading each row once and giving up a stretch
// that yields nothing.
TEST_F(Mantenimiento, DanosDentroDeLasPaginasDanCadaFilaUnaVez) {
    const QDir carpeta(QString::fromUtf8(qgetenv("BRIVANTE_HOME")));
    Qsos(300);
    // The pages by what they hold, wherever the file's layout puts them.
    struct Caso {
        const char* nombre;
        int tamano;          // of a page
        int hoja;            // the leaf of QSOs (in rowid order) whose cells change in 22 bytes
        const char* copia;   // or: the root of this index copied over the root of `sobre`
        const char* sobre;
        // Handed to changeCells for the cell cases; the copy case does not use it. The expected
        // number of QSOs belongs to this seed, leaf and page size together, so changing one of
        // them means working out `qsos` again.
        quint32 semilla;
        int qsos;            // the QSOs that come back
    };
    // Of 300 QSOs the cell cases bring back 288, 293 and 295. The copied page lands on the root of
    // another table, so no leaf of QSOs is touched and all 300 return; its leaf index of -1 is not
    // read.
    const Caso casos[] = {{"celdas", 4096, 6, nullptr, nullptr, 1204, 288},
                          {"celdasOtra", 4096, 7, nullptr, nullptr, 1238, 293},
                          {"celdas1K", 1024, 20, nullptr, nullptr, 30, 295},
                          {"copia1K", 1024, -1, "LibroRidedir.ClaveEdicionIndicativo", "Importaciones", 0, 300}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const QString sano = carpeta.filePath(QStringLiteral("Sano%1.Mdb").arg(caso.nombre));
        db::copyDatabase(libro_.rutaLibro, sano);
        // Must come before any page number is read, since a new page size lays the whole file out
        // again.
        if (caso.tamano != 4096) test::setPageSize(sano, caso.tamano);
        QHash<qint64, QVariantList> original;
        int origen = 0, pagina = 0;
        {
            auto base = db::Database::open(sano, db::Database::Mode::ReadOnly);
            original = QsosDe(*base);
            // A name that is not in the list of tables gives Null and so 0, which the assertions
            // on the page numbers further down reject before anything is overwritten.
            const auto raiz = [&](const char* nombre) {
                return base->scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"),
                                    {QString::fromLatin1(nombre)})
                    .toInt();
            };
            if (caso.copia) {
                origen = raiz(caso.copia);
                pagina = raiz(caso.sobre);
            }
        }
        const QVector<test::LeafPage> hojas = test::leafPages(sano, QStringLiteral("LibroRidedir"));
        if (!caso.copia) {
            ASSERT_LT(caso.hoja, hojas.size());
            pagina = hojas[caso.hoja].page;
        }
        ASSERT_GT(pagina, 1);
        ASSERT_TRUE(!caso.copia || origen > 1) << caso.copia;
        const QString ruta = carpeta.filePath(QStringLiteral("LibroDe%1.Mdb").arg(caso.nombre));
        ASSERT_TRUE(QFile::copy(sano, ruta));
        if (caso.copia)
            test::copyPage(ruta, origen, pagina, caso.tamano);
        else
            test::changeCells(ruta, pagina, 22, caso.tamano, caso.semilla);
        // In the copy case `pagina` is no leaf of this table, so every QSO is taken as intact and
        // has to come back.
        QSet<qint64> intactas;
        for (const test::LeafPage& h : hojas)
            if (h.page != pagina)
                for (qint64 r : h.rowids) intactas.insert(r);

        // The salvage's own reads, into a new file of the template.
        const QString nueva = carpeta.filePath(QStringLiteral("Nueva%1.Mdb").arg(caso.nombre));
        schema::CreaDesdePlantilla(ruta, nueva);
        {
            auto base = db::Database::open(nueva);
            // Run apart from the repair because its report gives the reads and probes of each
            // table, which the checks below need. It writes to a file of its own and leaves the
            // damaged one for the repair that follows.
            const db::SalvageReport informe = db::salvageRows(ruta, *base);
            for (const db::SalvagedTable& t : informe.tables) {
                SCOPED_TRACE(t.name.toStdString());
                // With 300 QSOs in the original, reading them over again would go past the limit.
                // The other tables get a flat ceiling of 100, and the limit on probes below bounds
                // the attempts spent on stretches that yield nothing.
                EXPECT_LE(t.read, t.name == QLatin1String("LibroRidedir") ? qint64(original.size()) : 100);
                EXPECT_LE(t.probes, 400);
            }
        }

        QString error;
        qso::Reparacion reparacion;
        ASSERT_TRUE(qso::ReparaBaseDatos(ruta, carpeta.path(), &error, &reparacion)) << error.toStdString();
        auto base = db::Database::open(ruta, db::Database::Mode::ReadOnly);
        EXPECT_TRUE(base->integrityCheck());
        const QHash<qint64, QVariantList> vueltos = QsosDe(*base);
        // An exact number, not a minimum: a repair that brings back more or fewer QSOs than before
        // must be noticed here, even if all the intact rows are right.
        EXPECT_EQ(vueltos.size(), caso.qsos);
        for (qint64 r : intactas) EXPECT_EQ(vueltos.value(r), original.value(r)) << r;
        // A changed cell may still read as a row, under another rowid; a
        // copied page gives only rows that were.
        if (caso.copia)
            for (auto it = vueltos.begin(); it != vueltos.end(); ++it)
                EXPECT_EQ(it.value(), original.value(it.key())) << it.key();
        base->close();
    }
}

// Noise over every page after the file's header: nothing comes back, and
// the message says so.
TEST_F(Mantenimiento, UnaBaseSinNadaLegibleLoDice) {
    const QDir carpeta(QString::fromUtf8(qgetenv("BRIVANTE_HOME")));
    const QString ruta = carpeta.filePath(QStringLiteral("LibroDeRuido.Mdb"));
    db::copyDatabase(libro_.rutaLibro, ruta);
    QVector<int> paginas;
    // Starts at page 2, because the first page needs its own treatment: its header has to stay so
    // that the file is still taken for a database, and only the rest of it is overwritten
    // afterwards.
    for (int p = 2; p <= int(QFileInfo(ruta).size() / 4096); ++p) paginas << p;
    test::noisePages(ruta, paginas);
    test::noiseFirstPageBody(ruta);
    QString error;
    qso::Reparacion reparacion;
    ASSERT_TRUE(qso::ReparaBaseDatos(ruta, carpeta.path(), &error, &reparacion)) << error.toStdString();
    const QString informe = reparacion.Informe();
    // The repair still reports success, as it leaves a new empty database in place; that nothing
    // was recovered shows only in this count and in the message.
    EXPECT_EQ(reparacion.recuperadas, 0);
    EXPECT_TRUE(informe.contains(QStringLiteral("No se ha podido recuperar ninguna fila de la base dañada.")))
        << informe.toStdString();
    EXPECT_TRUE(
        informe.contains(QStringLiteral("Sin ninguna fila hallada (quedan como en una base nueva): ")))
        << informe.toStdString();
    EXPECT_FALSE(informe.contains(QStringLiteral("No se ha perdido ninguna fila"))) << informe.toStdString();
    EXPECT_TRUE(informe.contains(QStringLiteral("LibroRidedir"))) << informe.toStdString();
}

// A picture, a text, zero bytes and a database cut short of its first page:
// each named in the message, none written, nothing left beside it.
TEST_F(Mantenimiento, UnFicheroQueNoEsUnaBaseSeNombraYSeQuedaComoEstaba) {
    const QDir carpeta(QString::fromUtf8(qgetenv("BRIVANTE_HOME")));
    const QString ruta = carpeta.filePath(QStringLiteral("Roto.Mdb"));
    // The header of an SQLite file is 100 bytes long, so this file opens with the right signature
    // but lacks the rest of its first page. Looking at the signature alone would accept it.
    const QByteArray cabecera = test::fileBytes(libro_.rutaLibro).left(100);
    const std::pair<const char*, QByteArray> casos[] = {
        {"texto", QByteArray("Lista de QSO del concurso de otoño\n").repeated(200)},
        {"cortada", cabecera},
    };
    // Repairs the file at `ruta` through the dialog and checks that it is refused and left alone.
    // A fatal assertion inside returns from the lambda only, so the remaining cases still run.
    const auto repara = [&](const char* caso) {
        SCOPED_TRACE(caso);
        const QByteArray antes = test::fileBytes(ruta);
        qso::RepRnum dialogo(QStringLiteral("REPARAR"), libro_.rutaLibro, libro_.rutaDiplomas);
        dialogo.show();
        const auto elegido = dialogo.File2->findItems(QStringLiteral("Roto.Mdb"), Qt::MatchFixedString);
        ASSERT_EQ(elegido.size(), 1);
        dialogo.File2->setCurrentItem(elegido.first());
        ui::BoxScript guion;
        guion.answer(ui::Answer::Ok);
        QTest::mouseClick(dialogo.Aceptar, Qt::LeftButton);
        ASSERT_EQ(guion.texts().size(), 1);
        EXPECT_EQ(
            guion.texts()[0],
            QStringLiteral("No se ha podido reparar la base de datos: El fichero %1 no es una base de datos "
                           "de Brivante: está vacío, cortado o es otro tipo de fichero. No se ha modificado.")
                .arg(ruta));
        EXPECT_EQ(test::fileBytes(ruta), antes);
        // The patterns would also match a copy kept aside, a journal or the working file, so a
        // list with just Roto.Mdb shows that the refusal came before anything was created.
        EXPECT_EQ(QDir(carpeta).entryList({QStringLiteral("Roto.Mdb*"), QStringLiteral("Novale.mdb*")},
                                          QDir::Files),
                  QStringList{QStringLiteral("Roto.Mdb")});
        // The button changes to its closing text after a refused repair as well, not only after a
        // successful one.
        EXPECT_EQ(dialogo.Cancelar->text(), QStringLiteral("&Salir"));
    };
    for (const auto& [caso, bytes] : casos) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        // Closing writes out what QFile still buffers; without it the repair could read an
        // incomplete file.
        f.close();
        repara(caso);
    }
    for (const test::Damage dano : {test::Damage::Empty, test::Damage::Png}) {
        // QFile::copy does not overwrite an existing file, so the one from the previous case has
        // to go first. These two kinds of damage start from a real logbook.
        ASSERT_TRUE(QFile::remove(ruta));
        ASSERT_TRUE(QFile::copy(libro_.rutaLibro, ruta));
        test::damage(ruta, dano);
        repara(test::damageName(dano));
    }
}

// A key as the operator types it: to the control that has the focus, which
// passes what it does not use on to its dialog.
void Tecla(QWidget& dialogo, Qt::Key tecla, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // With no control in focus the key goes to the dialog itself, so the helper works in either
    // state.
    QWidget* destino = dialogo.focusWidget() ? dialogo.focusWidget() : &dialogo;
    QTest::keyClick(destino, tecla, mods);
}

TEST_F(Mantenimiento, F12YEscapeSoloSinModificadoresYConSuBotonActivo) {
    // A single confirmed QSO serves all three blocks: it gives the rebuild a C to write, and it is
    // the row whose number the last block follows.
    Qso(1, "EA", "14", "SSB", true);
    {
        SCOPED_TRACE("ActEstad");
        qso::ActEstad dialogo(libro_.rutaLibro, libro_.rutaPaises);
        dialogo.show();
        ui::BoxScript guion;
        // Both keys are tried with Shift, Control and Alt. Had F12 worked, the mark would be set;
        // had Escape worked, the dialog would be hidden. The checks after the loop look for both.
        for (const auto mods : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
            Tecla(dialogo, Qt::Key_F12, mods);
            Tecla(dialogo, Qt::Key_Escape, mods);
        }
        EXPECT_TRUE(dialogo.isVisible());
        EXPECT_TRUE(dialogo.Aceptar->isEnabled());
        EXPECT_EQ(libro_.Marca("EA", "Banda5Fonia"), "");
        Tecla(dialogo, Qt::Key_F12);
        EXPECT_EQ(dialogo.Label1->text(), QStringLiteral("ESTADISTICAS ACTUALIZADAS"));
        EXPECT_EQ(libro_.Marca("EA", "Banda5Fonia"), "C");
        // Pressed again while Aceptar is disabled: the key obeys the state of its button, so no
        // second rebuild and no message box may follow.
        Tecla(dialogo, Qt::Key_F12);  // Aceptar stays disabled: once per opening
        EXPECT_EQ(guion.unexpected(), 0);
        Tecla(dialogo, Qt::Key_Escape);
        EXPECT_FALSE(dialogo.isVisible());
        EXPECT_EQ(dialogo.result(), QDialog::Rejected);
    }
    {
        SCOPED_TRACE("REPARAR");
        qso::RepRnum dialogo(QStringLiteral("REPARAR"), libro_.rutaLibro, libro_.rutaDiplomas);
        dialogo.show();
        EXPECT_EQ(dialogo.focusWidget(), dialogo.Cancelar);
        ui::BoxScript guion;
        Tecla(dialogo, Qt::Key_F12, Qt::ShiftModifier);
        Tecla(dialogo, Qt::Key_Escape, Qt::ControlModifier);
        EXPECT_TRUE(guion.boxes().isEmpty());
        EXPECT_TRUE(dialogo.isVisible());
        // Queued only now, after the keys with modifiers have been shown to open no box, so the
        // answer is left for the plain F12.
        guion.answer(ui::Answer::Ok);
        Tecla(dialogo, Qt::Key_F12);  // no file chosen
        EXPECT_EQ(guion.texts().join(QLatin1Char('|')), QStringLiteral("No se ha seleccionado la base Vortana"));
        Tecla(dialogo, Qt::Key_Escape);
        EXPECT_FALSE(dialogo.isVisible());
    }
    {
        SCOPED_TRACE("RENUMERAR");
        qso::RepRnum dialogo(QStringLiteral("RENUMERAR"), libro_.rutaLibro, libro_.rutaDiplomas);
        dialogo.show();
        EXPECT_EQ(dialogo.focusWidget(), dialogo.NumeroQso);
        dialogo.NumeroQso->setText(QStringLiteral("40"));
        ui::BoxScript guion;
        guion.answer(ui::Answer::Ok);
        Tecla(dialogo, Qt::Key_F12, Qt::AltModifier);
        // F12 with Alt must not have started the renumbering, although a valid start is already
        // typed in; the QSO still has its number 1.
        EXPECT_EQ(Columna(*libro_.libro, QStringLiteral("SELECT NumeroQso FROM LibroRidedir")), QList<qint64>{1});
        Tecla(dialogo, Qt::Key_F12);
        EXPECT_EQ(guion.texts().join(QLatin1Char('|')), QStringLiteral("El proceso de RENUMERACION ha finalizado"));
        // The start of 40 is the last number taken as used, so the only QSO becomes 41.
        EXPECT_EQ(Columna(*libro_.libro, QStringLiteral("SELECT NumeroQso FROM LibroRidedir")), QList<qint64>{41});
        Tecla(dialogo, Qt::Key_Escape);  // Cancelar, now "&Salir"
        EXPECT_FALSE(dialogo.isVisible());
    }
}

}  // namespace

