/*
 * Tests the lists of satellites and propagation modes against a logbook that the fixture creates
 * anew for each test. SetUp clears the shared Selectores() state, loads the predefined lists,
 * creates the tables and then loads the lists back from them, so a test begins with tables and
 * memory in step. The tests call the update, convert, save and restore functions, then read the
 * tables through Columna and look at what two test windows received. VentanaQsoPrueba shows the
 * lists sent to the QSO window, while SelectoresPrueba keeps the selector texts in memory.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "VentanaQsoPrueba.h"
#include "platform/db/Database.h"
#include "qso/nucleo/Satelites.h"
#include "support/TempFolder.h"

using namespace bv;
using namespace bv::qso;

namespace {

class ListasSat : public ::testing::Test {
protected:
    void SetUp() override {
        libro = db::Database::create(carpeta.file(QStringLiteral("Libro.Mdb")));
        libro->createTable(
            {QStringLiteral("LibroRidedir"), {db::FieldDef::text(QStringLiteral("Satelite"), 10)}, {}});
        // Selectores() outlives a single test, so without this reset the entries and indexes of
        // the previous test would leak into the next.
        Selectores() = {};
        CargaSatelitesPredefinidos();
        CargaModosPropagacionPredefinidos();
        CreaTablaSatelites(*libro);
        CargaListaSatelites(*libro);
        CreaTablaModosPropagacion(*libro);
        CargaListaModosPropagacion(*libro);
    }

    // Returns the first column of every row as text. A null also comes out as an empty string, so
    // a test that must tell the two apart needs scalar().isNull() instead.
    QStringList Columna(const char* sql) {
        QStringList l;
        auto rs = libro->openRecordset(QString::fromLatin1(sql), db::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->moveNext()) l << rs->value(0).toString();
        return l;
    }

    // Declared before libro on purpose: members are destroyed in reverse order, so the database
    // handle goes before the folder that holds its file.
    test::TempFolder carpeta{true};
    std::shared_ptr<db::Database> libro;
};

TEST_F(ListasSat, PrimeraActivacionCreaYConvierte) {
    const QStringList convertidos = {"AO-7",  "AO-16", "AO-27", "AO-51", "AO-73", "FO-20", "FO-29", "HO-68",
                                     "ARISS", "RS-22", "SO-50", "SO-67", "VO-52", "NO-44", "SO-35", "AO-40"};
    EXPECT_EQ(Columna("SELECT Satelite FROM Satelites ORDER BY rowid"), convertidos);
    EXPECT_EQ(Columna("SELECT ModoPropagacion FROM ModoPropagacion ORDER BY rowid"),
              (QStringList{"Normal", "ECH", "EME", "ES", "NET", "MS", "REP", "RS", "SAT", "TR"}));
    // Counts the filled entries from the start up to the first empty name; the bound keeps the
    // loop inside the array if the list is full.
    int n = 0;
    while (n < kEntradasLista && !Selectores().SatelitesDisponibles[n].Nombre.isEmpty()) ++n;
    EXPECT_EQ(n, 16);
    // A second activation changes nothing.
    CreaTablaSatelites(*libro);
    CreaTablaModosPropagacion(*libro);
    CargaListaSatelites(*libro);
    EXPECT_EQ(Columna("SELECT count(*) FROM Satelites"), QStringList{"16"});
    EXPECT_EQ(Columna("SELECT count(*) FROM ModoPropagacion"), QStringList{"10"});
}

TEST_F(ListasSat, NombresDelLibro) {
    // Five cases in one pass: ISS and FO29 are old spellings that change, AO-7 already has its
    // final form, and XO1 is unknown and stays. Lower-case iss stays too, so the match is
    // case-sensitive.
    libro->execute(
        QStringLiteral("INSERT INTO LibroRidedir VALUES ('ISS'), ('FO29'), ('iss'), ('AO-7'), ('XO1')"));
    ConvierteNombresSatelitesLibro(*libro);
    EXPECT_EQ(Columna("SELECT Satelite FROM LibroRidedir ORDER BY rowid"),
              (QStringList{"ARISS", "FO-29", "iss", "AO-7", "XO1"}));
}

TEST_F(ListasSat, ModosDePropagacionNuevos) {
    test::VentanaQsoPrueba v;
    ValoresQso valores;
    valores[col::QsoVia] = QStringLiteral("N");
    // N counts as known although the table holds no such row, only Normal.
    EXPECT_FALSE(ActualizaModoPropagacion(valores, *libro, &v));
    valores[col::QsoVia] = QStringLiteral("EME");
    EXPECT_FALSE(ActualizaModoPropagacion(valores, *libro, &v));
    valores[col::QsoVia] = QStringLiteral("TEPXXXXX");  // cut to the field
    // Eight characters go in and the first six reach list 9.
    EXPECT_TRUE(ActualizaModoPropagacion(valores, *libro, &v));
    EXPECT_TRUE(v.listas[9].contains("TEPXXX"));
    // After an empty row the list ends; a mode stored there is still not added twice.
    libro->execute(QStringLiteral("INSERT INTO ModoPropagacion VALUES (''), ('AUR')"));
    CargaListaModosPropagacion(*libro);
    valores[col::QsoVia] = QStringLiteral("AUR");
    EXPECT_FALSE(ActualizaModoPropagacion(valores, *libro, &v));
    EXPECT_EQ(Columna("SELECT count(*) FROM ModoPropagacion WHERE ModoPropagacion = 'AUR'"),
              QStringList{"1"});
}

TEST_F(ListasSat, SateliteNuevoOConocido) {
    test::VentanaQsoPrueba v;
    ValoresQso valores;
    valores[col::Satelite] = QStringLiteral("AO-7");
    valores[col::Modo] = QStringLiteral("CW");
    valores[col::EntradaSat] = QStringLiteral("144");
    valores[col::SalidaSat] = QStringLiteral("28");
    EXPECT_TRUE(ActualizaSatelite(valores, *libro, &v));
    // A known satellite has its row updated in place: CW, 144 and 28 join to CW14428, and the
    // single result shows that no second AO-7 row was added.
    EXPECT_EQ(Columna("SELECT Modo || BandaSubida || BandaBajada FROM Satelites WHERE Satelite = 'AO-7'"),
              QStringList{"CW14428"});
    valores[col::Satelite] = QStringLiteral("AA-1");
    EXPECT_TRUE(ActualizaSatelite(valores, *libro, &v));
    // The new name goes to the front, ahead of AO-7, and takes the list from 16 names to 17.
    EXPECT_EQ(v.listas[10].value(0), "AA-1");
    EXPECT_EQ(v.listas[10].size(), 17);
    valores[col::Satelite] = QString();
    EXPECT_FALSE(ActualizaSatelite(valores, *libro, &v));
}

// Holds in plain members what a real window would show. TituloBanda gives an empty caption past
// the 13 titles, but the satellite index is not checked and must be 0 to 3.
class SelectoresPrueba : public VentanaSelectores {
public:
    QString TituloBanda(int b) const override { return titulos.value(b); }
    QString TextoSatelite(int c) const override { return sat[c]; }
    void PonTextoSatelite(int c, const QString& t) override { sat[c] = t; }
    void AnadeTransverter(const QString& b) override { transverter << b; }
    void SeleccionaTransverter(int de, int a) override { seleccion = {de, a}; }
    QStringList titulos = {"1.8", "3.5", "7", "10", "14", "18", "21", "24", "28", "50", "144", "432", "1296"};
    QString sat[4];
    QStringList transverter;
    // Starts at a pair that is no valid selection, so the test can tell that SeleccionaTransverter
    // was called.
    std::pair<int, int> seleccion{-1, -1};
};

TEST_F(ListasSat, TransverterYUltimoSatelite) {
    SelectoresPrueba v;
    Selectores().IndiceBandaTransverterDe = 3;
    CargaListasTransverter(v);
    EXPECT_EQ(v.transverter.size(), 18);
    // Title 2 comes first, so 1.8 and 3.5 do not open the list.
    EXPECT_EQ(v.transverter.value(0), "7");
    EXPECT_EQ(v.seleccion, std::make_pair(3, 0));

    libro->createTable({QStringLiteral("Banda"),
                        {db::FieldDef::of(QStringLiteral("IndiceTransverterDe"), db::FieldType::Integer),
                         db::FieldDef::of(QStringLiteral("IndiceTransverterA"), db::FieldType::Integer)},
                        {}});
    // Banda is still empty here, so saving has to create the row. Only the De index is written;
    // the A index stays null.
    GuardaTransverterDe(*libro);
    EXPECT_EQ(Columna("SELECT IndiceTransverterDe FROM Banda"), QStringList{"3"});
    EXPECT_TRUE(libro->scalar("SELECT IndiceTransverterA FROM Banda").isNull());

    // No file: the first satellite of the list.
    RestauraSatelite(v);
    EXPECT_EQ(v.sat[0], Selectores().SatelitesDisponibles[0].Nombre);
    // A long name is saved before a short one, so the later check for ARISS would also catch
    // leftovers of the 11-character name in the file.
    v.sat[0] = QStringLiteral("ARISS-LARGO");
    GuardaSatelite(v);
    v.sat[0] = QStringLiteral("ARISS");
    GuardaSatelite(v);
    v.sat[0].clear();
    GuardaSatelite(v);  // an empty name keeps the file
    RestauraSatelite(v);
    EXPECT_EQ(v.sat[0], "ARISS");
    // The test writes only sat[0]; the band texts in 1 and 3 arrive through PonTextoSatelite.
    EXPECT_EQ(v.sat[1], "432");
    EXPECT_EQ(v.sat[3], "144");
}

}  // namespace
