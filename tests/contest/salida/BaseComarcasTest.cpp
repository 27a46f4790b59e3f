// The Catalan district contest database from a real logbook: every table
// of the copy read back from its SQLite file, the periods, the callsign
// columns, a second export, and the stops that leave no file.

#include <QDate>
#include <QFile>

#include "PruebaSalida.h"
#include "contest/salida/BaseComarcas.h"
#include "schema/Plantillas.h"

namespace bv::salidatest {

namespace prueba_basecomarcas {

using concursos::DatosComarcas;
using concursos::ExportaBaseComarcasCatalanas;

// Fixture for the export tests: SetUp fills the totals and station data in d, QsoComarcas adds log
// rows, the tests run the export, and Tabla reads the result back from disk. Nothing is checked
// through the exporter's own memory.
class Comarcas : public BaseSalida {
public:
    void SetUp() override {
        BaseSalida::SetUp();
        Ajusta(1, QStringLiteral("COMARCAS CATALANAS"));
        s.PaisEstacionBase = QStringLiteral("ESPAÑA");
        // The count travels as label text, not as a number. This spelling ends up as 4 in the QSOs
        // column of Llistes, while the bare 2 of the portable test ends up as an empty text.
        d.NumQsos = QStringLiteral(" 4 QSO");
        d.LTotalMul = QStringLiteral("2");
        d.LTotalPuntos = QStringLiteral("300");
        d.EstacionEspecial = QStringLiteral("EA3RKB");
        // One year later than the QSO dates below, so the 2027 in the expected Denominacio can
        // only have come from this field and not from the log.
        d.Anio = 2027;
    }
    // Adds one QSO with a complete set of district fields. Entries in mas replace the defaults of
    // the same name, and a null QVariant there turns a default into a Null column.
    void QsoComarcas(int numero, const QString& indicativo, const QDate& fecha, const Campos& mas = {}) {
        Campos c{{QStringLiteral("FechaQso"), fecha},
                 {QStringLiteral("Banda"), QStringLiteral("144")},
                 {QStringLiteral("LiteralEnviado"), QStringLiteral("BCN")},
                 {QStringLiteral("LiteralRecibido"), QStringLiteral("GIR")},
                 {QStringLiteral("QraLocatorEnviado"), QStringLiteral("JN11CK")},
                 {QStringLiteral("QraLocatorRecibido"), QStringLiteral("JN12AB")},
                 {QStringLiteral("KmDistancia"), 50},
                 {QStringLiteral("PuntosRecibidos"), 50},
                 {QStringLiteral("Dxcc"), QStringLiteral("EA")}};
        // Runs after the defaults are in place, so the caller's value wins; the fourth QSO of the
        // first test relies on this to blank its received letters and locator.
        for (const auto& [k, v] : mas) c[k] = v;
        Qso(numero, QStringLiteral("144"), indicativo, c);
    }
    // The name is fixed here, although one test changes the station callsign to EA4ZZ/P: the
    // suffix with its slash does not reach the file name.
    QString Ruta() const { return carpeta.file(QStringLiteral("VUEA4ZZ.MDB")); }
    // Rows of a table of the exported file, the named columns as text.
    QList<QStringList> Tabla(const QString& tabla, const QStringList& columnas) const {
        // Each call opens the file again, so the rows are those actually stored and not the view
        // of an earlier connection.
        auto base = db::Database::open(Ruta());
        QList<QStringList> filas;
        // Rows come back in the order the table recordset gives them, and the list comparisons in
        // the tests are sensitive to that order.
        auto rs = base->openRecordset(tabla, db::RecordsetType::Table);
        for (; !rs->eof(); rs->moveNext()) {
            QStringList fila;
            for (const QString& c : columnas) {
                const QVariant v = rs->value(c);
                // Null gets a visible mark so that it cannot pass for an empty text. The tests
                // need both: a missing locator is Null, while the dates of an unused period are
                // empty.
                fila << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            filas << fila;
        }
        rs->close();
        // Closed before returning, so that no connection of the check is still open when a later
        // export replaces the file.
        base->close();
        return filas;
    }
    DatosComarcas d;
};

// Two consecutive days, because the exporter splits the log into periods by day: the first is
// period 1, the second period 2.
const QDate kDia1(2026, 9, 5), kDia2(2026, 9, 6);

TEST_F(Comarcas, LasSieteTablasConSusFilasYValores) {
    // The Base field leaves no trace in the output: the expected Indicatiu is plain EA1AAA. Only
    // Barra changes the written callsign.
    QsoComarcas(1, QStringLiteral("EA1AAA"), kDia1, {{QStringLiteral("Base"), QStringLiteral("/P")}});
    // The slash in Barra decides its side. EA3/ goes in front and gives EA3/G3ABC, while the /P of
    // the fourth QSO goes behind and gives EA3XYZ/P. Indicatiu net keeps the bare callsign in both
    // cases.
    QsoComarcas(2, QStringLiteral("G3ABC"), kDia2,
                {{QStringLiteral("Barra"), QStringLiteral("EA3/")}, {QStringLiteral("Modo"), QStringLiteral("CW")}});
    // A first-day QSO after one of the second day, and a duplicate.
    QsoComarcas(3, QStringLiteral("EA1AAA"), kDia1, {{QStringLiteral("Duplicado"), QStringLiteral("D")}});
    QsoComarcas(4, QStringLiteral("EA3XYZ"), kDia2,
                {{QStringLiteral("Barra"), QStringLiteral("/P")},
                 {QStringLiteral("LiteralRecibido"), QVariant()},
                 {QStringLiteral("QraLocatorRecibido"), QVariant()}});
    // Belongs to another contest, so it must be left out: four rows are expected from five QSOs.
    Qso(5, QStringLiteral("144"), QStringLiteral("EA5OTR"), {{QStringLiteral("Concurso"), QStringLiteral("OTRO")}});

    const auto r = ExportaBaseComarcasCatalanas(s, d);
    ASSERT_TRUE(r.Hecho) << r.Error.toStdString();
    EXPECT_EQ(r.Fichero, QStringLiteral("VUEA4ZZ.MDB"));

    const QStringList columnasQso{"Id", "Id Llista", "Hora", "Periode", "Num QSO", "Indicatiu", "Indicatiu net",
                                  "Control enviat", "Control rebut", "QTH Locator", "Grid", "Multiplicadors",
                                  "Repetit", "Nul", "Id repeticio", "Id multiplicador", "Punts", "Mode"};
    const QList<QStringList> qsos = Tabla(QStringLiteral("QSO"), columnasQso);
    // The period never goes back: QSO 3 is of the first day but follows one of the second, so it
    // gets 2. The two identifiers join the net callsign or the received letters to that period, as
    // in EA1AAA*2 and GIR*2; with no letters only *2 remains. Grid is the first four characters of
    // the locator. Repetit stays false even for the QSO marked as a duplicate.
    const QList<QStringList> esperados{
        {"1", "1", "14:01:00", "1", "1", "EA1AAA", "EA1AAA", "BCN", "GIR", "JN12AB", "JN12", "0", "false", "false",
         "EA1AAA*1", "GIR*1", "50", "SSB"},
        {"2", "1", "14:02:00", "2", "2", "EA3/G3ABC", "G3ABC", "BCN", "GIR", "JN12AB", "JN12", "0", "false",
         "false", "G3ABC*2", "GIR*2", "50", "CW"},
        {"3", "1", "14:03:00", "2", "3", "EA1AAA", "EA1AAA", "BCN", "GIR", "JN12AB", "JN12", "0", "false", "false",
         "EA1AAA*2", "GIR*2", "50", "SSB"},
        {"4", "1", "14:04:00", "2", "4", "EA3XYZ/P", "EA3XYZ", "BCN", "<null>", "<null>", "<null>", "0", "false",
         "false", "EA3XYZ*2", "*2", "50", "SSB"}};
    EXPECT_EQ(qsos, esperados);
    auto base = db::Database::open(Ruta());
    // The row keeps its real first-day date although its period is 2, so date and period may
    // disagree in the same row.
    EXPECT_EQ(base->scalar(QStringLiteral("SELECT \"Data\" FROM QSO WHERE Id = 3")).toDate(), kDia1);
    base->close();

    EXPECT_EQ(Tabla(QStringLiteral("Altres operadors"), {"Num Contest", "Indicatiu", "Nom"}),
              (QList<QStringList>{{"4", "EA4ZZ", "José Pérez"}}));
    EXPECT_EQ(Tabla(QStringLiteral("Dades generals"),
                    {"Num Contest", "Codi predefinit", "Denominacio", "Nom", "Direccio", "Poblacio", "Pais",
                     "Categoria", "Tipus de controls", "Tipus puntuacio total", "Matricula", "Periodes",
                     "Repetir QSOs", "Metode puntuacio", "Punts/Km", "Punts/QSO", "Tipus multiplicadors",
                     "Repetir multiplicadors", "Repetir multiplicadors per mode"}),
              (QList<QStringList>{{"4", "22", "Comarques Catalanes-2027", "José Pérez", "Calle Mayor 1",
                                   "28001 Madrid", "ESPAÑA", "Unica", "2", "1", "BCN", "2", "true", "1", "1", "0",
                                   "2", "1", "1"}}));
    EXPECT_EQ(Tabla(QStringLiteral("Estacions especials"),
                    {"Num Contest", "Indicatiu", "Es multiplicador", "Punts", "Factor multiplicador"}),
              (QList<QStringList>{{"4", "EA3RKB", "true", "0", "1"}}));
    // SumaPunts is the total divided by the multipliers, 300 / 2 = 150, and not the sum of the
    // rows, which would be 4 x 50 = 200. The net callsign carries /P although the station callsign
    // has none.
    EXPECT_EQ(Tabla(QStringLiteral("Llistes"),
                    {"Id llista", "Num Contest", "Activa", "Indicatiu", "Indicatiu net", "Banda",
                     "Titol de la llista", "QSOs", "Repetits", "Nuls", "SumaPunts", "Multiplicadors",
                     "Puntuacio final", "QSOs2", "FactorMultiplicador"}),
              (QList<QStringList>{{"1", "4", "true", "EA4ZZ", "EA4ZZ/P", "144", "EA4ZZ - 144", "4", "0", "0", "150",
                                   "2", "300", "0", "1"}}));
    // The three modes are there whatever the log holds: no QSO above is in FM.
    EXPECT_EQ(Tabla(QStringLiteral("Modes per Concurs"),
                    {"Num Contest", "Mode", "Lletra", "Factor multiplicador", "QSOs per multiplicador"}),
              (QList<QStringList>{{"4", "CW", "C", "2", "5"}, {"4", "FM", "F", "1", "0"}, {"4", "SSB", "S", "1", "0"}}));
    const QStringList columnasPeriodo{"AutoID", "Num Contest", "Num periode", "Data inici", "Hora inici",
                                      "Data final", "Hora final", "Qth locator", "Grid", "Nom QTH", "Num llista"};
    // Dates come from the log and hours are fixed. The QSOs at 14:01 and 14:03 lie outside the
    // hours of period 1, which shows that the hour plays no part in assigning periods.
    EXPECT_EQ(Tabla(QStringLiteral("Periodes"), columnasPeriodo),
              (QList<QStringList>{
                  {"8", "4", "1", "05/09/26", "18:00:00", "05/09/26", "23:59:00", "JN11CK", "JN11", "Madrid", "1"},
                  {"9", "4", "2", "06/09/26", "8:00:00", "06/09/26", "14:59:00", "JN11CK", "JN11", "Madrid", "1"}}));

    // A second export starts again from the template: the same rows.
    const auto r2 = ExportaBaseComarcasCatalanas(s, d);
    ASSERT_TRUE(r2.Hecho) << r2.Error.toStdString();
    EXPECT_EQ(Tabla(QStringLiteral("QSO"), columnasQso), esperados);
    // Rows appended to the earlier file would make four periods here and two lists below.
    EXPECT_EQ(Tabla(QStringLiteral("Periodes"), columnasPeriodo).size(), 2);
    EXPECT_EQ(Tabla(QStringLiteral("Llistes"), {"Indicatiu"}).size(), 1);
}

TEST_F(Comarcas, UnSoloDiaIndicativoPortableYEstacionFija) {
    s.IndicativoEstacionBase = QStringLiteral("EA4ZZ/P");
    d.NumQsos = QStringLiteral("2");
    QsoComarcas(1, QStringLiteral("EA1AAA"), kDia1);
    QsoComarcas(2, QStringLiteral("EA2BBB"), kDia1);
    const auto r = ExportaBaseComarcasCatalanas(s, d);
    ASSERT_TRUE(r.Hecho) << r.Error.toStdString();
    EXPECT_EQ(r.Fichero, QStringLiteral("VUEA4ZZ.MDB"));
    // With a single day the period never advances, so both QSOs stay in 1.
    EXPECT_EQ(Tabla(QStringLiteral("QSO"), {"Periode"}), (QList<QStringList>{{"1"}, {"1"}}));
    // The row of the second period is still written, with empty texts for its dates and not Null.
    EXPECT_EQ(Tabla(QStringLiteral("Periodes"), {"Num periode", "Data inici", "Data final"}),
              (QList<QStringList>{{"1", "05/09/26", "05/09/26"}, {"2", "", ""}}));
    // A station callsign that already ends in /P is not given a second one in the net column.
    EXPECT_EQ(Tabla(QStringLiteral("Llistes"), {"Indicatiu", "Indicatiu net", "Titol de la llista", "QSOs"}),
              (QList<QStringList>{{"EA4ZZ/P", "EA4ZZ/P", "EA4ZZ/P - 144", ""}}));
    EXPECT_EQ(Tabla(QStringLiteral("Altres operadors"), {"Indicatiu"}), (QList<QStringList>{{"EA4ZZ/P"}}));
}

// Each stop is tried with a file from a successful export or a cleared path behind it, and each
// must end with no file at the target path.
TEST_F(Comarcas, LasParadasNoDejanFichero) {
    QsoComarcas(1, QStringLiteral("EA1AAA"), kDia1);
    const QString plantilla = carpeta.file(QString::fromLatin1(schema::kPlantillaComarcas));

    // Multipliers at 0: an older file is gone and no new one is made.
    ASSERT_TRUE(ExportaBaseComarcasCatalanas(s, d).Hecho);
    // Without this the later check that the file is gone would pass even if the export had never
    // written one.
    ASSERT_TRUE(QFile::exists(Ruta()));
    // The points of the list are total over multipliers, 300 / 2 in the first test, and a zero
    // leaves no such quotient.
    d.LTotalMul = QStringLiteral("0");
    auto r = ExportaBaseComarcasCatalanas(s, d);
    EXPECT_FALSE(r.Hecho);
    EXPECT_TRUE(r.Error.contains(QStringLiteral("multiplicadores"))) << r.Error.toStdString();
    EXPECT_FALSE(QFile::exists(Ruta()));
    // Put back so that the following failures come from the template and not from this total.
    d.LTotalMul = QStringLiteral("2");

    // A template without one of the tables: the half-filled copy is removed.
    {
        // This alters the template in the program folder itself, which the export copies, so the
        // damage lasts until the file is removed further down.
        auto base = db::Database::open(plantilla);
        base->execute(QStringLiteral("DROP TABLE Periodes"));
        base->close();
    }
    r = ExportaBaseComarcasCatalanas(s, d);
    EXPECT_FALSE(r.Hecho);
    EXPECT_FALSE(r.Error.isEmpty());
    EXPECT_FALSE(QFile::exists(Ruta()));

    // No template in the program folder nor in the shipped folder.
    ASSERT_TRUE(QFile::remove(plantilla));
    test::TempFolder vacia;
    // Pointing the shipped folder at an empty one closes the second source; otherwise the missing
    // template would simply be installed again.
    d.CarpetaPlantillas = vacia.path();
    r = ExportaBaseComarcasCatalanas(s, d);
    EXPECT_FALSE(r.Hecho);
    EXPECT_TRUE(r.Error.contains(QStringLiteral("falta la plantilla BvVXX05"))) << r.Error.toStdString();
    EXPECT_FALSE(QFile::exists(Ruta()));

    // With the shipped folder it is installed again.
    d.CarpetaPlantillas.clear();
    // Success also proves that a fresh template was installed, since the one removed above had
    // lost its Periodes table.
    EXPECT_TRUE(ExportaBaseComarcasCatalanas(s, d).Hecho);
    EXPECT_TRUE(QFile::exists(plantilla));
}

}  // namespace prueba_basecomarcas

}  // namespace bv::salidatest
