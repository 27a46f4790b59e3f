#include <gtest/gtest.h>

#include <QFile>

#include "EstacionFixture.h"
#include "platform/db/Database.h"
#include "schema/LibrosRidedir.h"
#include "shell/EstacionPrincipal.h"
#include "shell/Globales.h"
#include "support/TempFolder.h"

using namespace bv::shell;
using bv::db::Database;

namespace {

class EstacionPrincipalTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciaShell();
        Shell().BaseLibro = QStringLiteral("LibroDeEA4XYZ.Mdb");
    }

    // The logbook, its own-callsign table and an index with no row yet.
    void preparaLibro(const QString& indicativo, const QString& libroPrincipal = {}) {
        bv::shelltest::CreaLibroConEstacion(home.file(Shell().BaseLibro), indicativo, 3, libroPrincipal);
        bv::schema::CompruebaTablaIndicativosPropios(Shell().BaseLibro);
        bv::schema::CreaBaseLibrosRidedir(Shell().BaseLibro);
        auto indice = Database::open(home.file("LibrosRidedir.mdb"));
        indice->execute("INSERT INTO LibroActual (LibroActual) VALUES ('')");
    }
    std::shared_ptr<Database> libro() { return Database::open(home.file(Shell().BaseLibro)); }
    std::shared_ptr<Database> indice() { return Database::open(home.file("LibrosRidedir.mdb")); }
    QStringList propiosDeQsos() {
        QStringList v;
        auto r = libro()->openRecordset("SELECT IndicativoPropio FROM LibroRidedir ORDER BY Numero");
        for (; !r->eof(); r->moveNext()) v << r->text("IndicativoPropio");
        return v;
    }

    bv::test::TempFolder home{true};
};

}  // namespace

TEST_F(EstacionPrincipalTest, UnLibroNuevoTomaElIndicativoComoNombre) {
    preparaLibro("EA4XYZ");
    EXPECT_EQ(CargaDatosEstacionPrincipal(), EstadoEstacionPrincipal::ConIndicativo);
    EXPECT_EQ(Shell().IndicativoLibroPrincipal, "EA4XYZ");
    EXPECT_EQ(Shell().NombreLibroPrincipal, "EA4XYZ");
    EXPECT_EQ(libro()->scalar("SELECT LibroPrincipal FROM Control").toString(), "EA4XYZ");
    EXPECT_EQ(propiosDeQsos(), QStringList({"EA4XYZ", "EA4XYZ", "EA4XYZ"}));
    EXPECT_EQ(indice()->scalar("SELECT LibroActual FROM LibroActual").toString(), "EA4XYZ");

    // Both index rows, copied field by field from the station card.
    auto fila = indice()->openRecordset("SELECT * FROM LibrosRidedir");
    ASSERT_EQ(fila->recordCount(), 1);
    EXPECT_EQ(fila->text("Indicativo"), "EA4XYZ");
    EXPECT_EQ(fila->text("Operador"), "Ana");
    EXPECT_EQ(fila->text("QraLocator"), "IN80DO");
    auto propio = libro()->openRecordset("SELECT * FROM IndicativosPropios");
    ASSERT_EQ(propio->recordCount(), 1);
    EXPECT_EQ(propio->text("Indicativo"), "EA4XYZ");
    EXPECT_EQ(propio->text("Poblacion"), "Madrid");
}

TEST_F(EstacionPrincipalTest, UnNombreGuardadoSeMantieneYElNuevoIndicativoSeAnade) {
    preparaLibro("EA4NEW", "EA4OLD");
    {
        // The logbook is already in the index, with data of its own.
        auto i = indice();
        i->execute("INSERT INTO LibrosRidedir (Indicativo, Operador) VALUES ('EA4OLD', 'Previo')");
        auto l = libro();
        l->execute("INSERT INTO IndicativosPropios (Indicativo, Operador) VALUES ('EA4OLD', 'Previo')");
    }
    EXPECT_EQ(CargaDatosEstacionPrincipal(), EstadoEstacionPrincipal::ConIndicativo);
    EXPECT_EQ(Shell().IndicativoLibroPrincipal, "EA4NEW");
    EXPECT_EQ(Shell().NombreLibroPrincipal, "EA4OLD");
    // Neither the QSOs nor the current logbook change once the logbook has its name.
    EXPECT_EQ(propiosDeQsos(), QStringList({"", "EB1OLD", "EB1OLD"}));
    EXPECT_EQ(indice()->scalar("SELECT LibroActual FROM LibroActual").toString(), "");
    auto fila = indice()->openRecordset("SELECT * FROM LibrosRidedir");
    ASSERT_EQ(fila->recordCount(), 1);
    EXPECT_EQ(fila->text("Operador"), "Previo");
    EXPECT_EQ(libro()->scalar("SELECT COUNT(*) FROM IndicativosPropios").toInt(), 2);
    EXPECT_EQ(
        libro()->scalar("SELECT Operador FROM IndicativosPropios WHERE Indicativo = 'EA4NEW'").toString(),
        "Ana");
}

TEST_F(EstacionPrincipalTest, LaFilaDelIndicativoPropioSeReescribeCadaVez) {
    preparaLibro("EA4XYZ");
    CargaDatosEstacionPrincipal();
    libro()->execute("UPDATE EstacionBase SET QraLocator = 'IN70AA', Operador = 'Luis'");
    CargaDatosEstacionPrincipal();
    auto propio = libro()->openRecordset("SELECT * FROM IndicativosPropios");
    ASSERT_EQ(propio->recordCount(), 1);
    EXPECT_EQ(propio->text("QraLocator"), "IN70AA");
    EXPECT_EQ(propio->text("Operador"), "Luis");
    // The index row stays as it was first written.
    EXPECT_EQ(indice()->scalar("SELECT Operador FROM LibrosRidedir").toString(), "Ana");
}

TEST_F(EstacionPrincipalTest, SinEstacionOSinIndicativoNoSeEscribeNada) {
    for (const QString& indicativo : {QString(), QStringLiteral("")}) {
        QFile::remove(home.file(Shell().BaseLibro));
        QFile::remove(home.file("LibrosRidedir.mdb"));
        preparaLibro(indicativo);
        Shell().NombreLibroPrincipal = "X";
        EXPECT_EQ(CargaDatosEstacionPrincipal(), indicativo.isNull()
                                                     ? EstadoEstacionPrincipal::SinEstacion
                                                     : EstadoEstacionPrincipal::SinIndicativo);
        EXPECT_EQ(Shell().IndicativoLibroPrincipal, "");
        EXPECT_EQ(Shell().NombreLibroPrincipal, "");
        EXPECT_TRUE(libro()->scalar("SELECT LibroPrincipal FROM Control").isNull());
        EXPECT_EQ(libro()->scalar("SELECT COUNT(*) FROM IndicativosPropios").toInt(), 0);
        EXPECT_EQ(indice()->scalar("SELECT COUNT(*) FROM LibrosRidedir").toInt(), 0);
    }
}

TEST_F(EstacionPrincipalTest, UnIndicativoLargoSeCortaALosCamposDeDiez) {
    preparaLibro("EA4XYZ/P/QRP/MM");
    EXPECT_EQ(CargaDatosEstacionPrincipal(), EstadoEstacionPrincipal::ConIndicativo);
    EXPECT_EQ(Shell().IndicativoLibroPrincipal, "EA4XYZ/P/QRP/MM");
    EXPECT_EQ(Shell().NombreLibroPrincipal, "EA4XYZ/P/Q");
    EXPECT_EQ(propiosDeQsos(), QStringList({"EA4XYZ/P/Q", "EA4XYZ/P/Q", "EA4XYZ/P/Q"}));
    // The own-callsign table holds the whole callsign.
    EXPECT_EQ(libro()->scalar("SELECT Indicativo FROM IndicativosPropios").toString(), "EA4XYZ/P/QRP/MM");
}

TEST_F(EstacionPrincipalTest, UnLibroQueNoSeAbreNoTieneEstacion) {
    Shell().BaseLibro = QStringLiteral("NoExiste.Mdb");
    EXPECT_EQ(CargaDatosEstacionPrincipal(), EstadoEstacionPrincipal::SinEstacion);
    EXPECT_EQ(Shell().IndicativoLibroPrincipal, "");
}
