// The listing and summary work tables: the shipped logbook template carries
// them as the code defines them, at the sizes and positions the widening
// steps want, and a logbook without them gets both, empty.

#include <gtest/gtest.h>

#include <QDir>

#include "platform/db/Database.h"
#include "platform/db/SizeChecks.h"
#include "schema/Ampliaciones.h"
#include "schema/Apoyo.h"
#include "schema/Pasos.h"
#include "schema/PasosEtiquetas.h"
#include "schema/TablasListados.h"
#include "support/TempFolder.h"

namespace {

using bv::db::Database;
using bv::db::FieldDef;
using bv::db::FieldType;
using bv::test::TempFolder;
using namespace bv::schema;
using namespace bv::test::esquema;

// Compares column by column in order, so a column that is right but out of place fails too. The
// ASSERT on the count leaves this helper before the loop could index past the shorter list, but it
// does not end the calling test, which goes on with its next check.
void ComoLaDefinicion(const Database& base, const QString& tabla, const QVector<FieldDef>& esperados) {
    const auto def = base.tableDef(tabla);
    ASSERT_EQ(def.fields.size(), esperados.size()) << tabla.toStdString();
    for (int i = 0; i < esperados.size(); ++i) {
        SCOPED_TRACE((tabla + QLatin1Char('.') + esperados[i].name).toStdString());
        EXPECT_EQ(def.fields[i].name, esperados[i].name);
        EXPECT_EQ(def.fields[i].type, esperados[i].type);
        // The declared size counts for text columns alone; for the other types a different size
        // passes.
        if (esperados[i].type == FieldType::Text) {
            EXPECT_EQ(def.fields[i].size, esperados[i].size);
        }
    }
}

TEST(TablasListados, LaPlantillaLasLlevaConLasColumnasDelLibro) {
    // Opened read-only, so checking the generated template cannot change it.
    auto libro = Database::open(QDir(PlantillasGeneradas()).filePath(QStringLiteral("BvLXX01")),
                                Database::Mode::ReadOnly);
    ComoLaDefinicion(*libro, QStringLiteral("Listados"), CamposTablaListados());
    ComoLaDefinicion(*libro, QStringLiteral("Resumen"), CamposTablaResumen());
    // Columns 0 to 43 are the logbook's, but for the two serial numbers.
    const auto qsos = libro->tableDef(QStringLiteral("LibroRidedir"));
    const auto listados = libro->tableDef(QStringLiteral("Listados"));
    // Both tables are indexed by the same i up to 43, so each needs at least 44 columns and in the
    // same order.
    for (int i = 0; i < 44; ++i) {
        EXPECT_EQ(listados.fields[i].name, qsos.fields[i].name) << i;
        // A logbook column whose name starts with Numeral must be Text in Listados, whatever its
        // type in the logbook.
        const FieldType tipo =
            qsos.fields[i].name.startsWith(QStringLiteral("Numeral")) ? FieldType::Text : qsos.fields[i].type;
        EXPECT_EQ(listados.fields[i].type, tipo) << i;
    }
    // A column put ahead of ModoConcurso in Resumen would shift this position and fail here.
    EXPECT_EQ(PosicionCampo(*libro, QStringLiteral("Resumen"), QStringLiteral("ModoConcurso")), 25);
    EXPECT_EQ(libro->scalar(QStringLiteral("SELECT COUNT(*) FROM Listados")).toInt(), 0);
    // Their writers check the sizes; the logbook's own table keeps the engine's checks.
    EXPECT_FALSE(bv::db::checksSizes(*libro, QStringLiteral("Listados")));
    EXPECT_FALSE(bv::db::checksSizes(*libro, QStringLiteral("Resumen")));
    EXPECT_TRUE(bv::db::checksSizes(*libro, QStringLiteral("LibroRidedir")));
}

TEST(TablasListados, LasDeUnLibroAnteriorPierdenLasComprobacionesDeTamanoConSusFilas) {
    TempFolder carpeta(true);
    const QString libro = carpeta.file(QStringLiteral("LibroDeEA4ZZ.Mdb"));
    // LibroRidedir is here as the table the step must leave alone: its size checks have to
    // survive.
    CreaBase(libro, {{QStringLiteral("LibroRidedir"), {CampoTexto(QStringLiteral("Base"), 10)}, {}}});
    CreaTablasListados(libro);
    {
        // The block closes this connection before the step opens the same file by its path.
        auto base = Database::open(libro);
        // Without checks at the start, finding none later would prove nothing about the step.
        ASSERT_TRUE(bv::db::checksSizes(*base, QStringLiteral("Listados")));
        base->execute(QStringLiteral("INSERT INTO Listados (Indicativo, Pagina) VALUES ('EA4ZZ', 3)"));
        base->execute(QStringLiteral("INSERT INTO Resumen (Banda, Puntos) VALUES ('144', 12)"));
    }
    TablasListadosSinComprobarTamanos(libro);
    // Taken after the first run, as the state that every later run has to reproduce.
    const QStringList despues = VuelcaBase(libro);
    {
        auto base = Database::open(libro);
        for (const QString& tabla : {QStringLiteral("Listados"), QStringLiteral("Resumen")})
            EXPECT_FALSE(bv::db::checksSizes(*base, tabla)) << tabla.toStdString();
        EXPECT_TRUE(bv::db::checksSizes(*base, QStringLiteral("LibroRidedir")));
        ComoLaDefinicion(*base, QStringLiteral("Listados"), CamposTablaListados());
        ComoLaDefinicion(*base, QStringLiteral("Resumen"), CamposTablaResumen());
        // Joining two columns checks both with one value: 'EA4ZZ' and 3 give EA4ZZ3, and below
        // '144' and 12 give 14412.
        EXPECT_EQ(base->scalar(QStringLiteral("SELECT Indicativo || Pagina FROM Listados")),
                  QStringLiteral("EA4ZZ3"));
        EXPECT_EQ(base->scalar(QStringLiteral("SELECT Banda || Puntos FROM Resumen")),
                  QStringLiteral("14412"));
    }
    // A second run, and the widening steps after it, change nothing.
    TablasListadosSinComprobarTamanos(libro);
    AmpliaIndicativoListados(libro);
    AmpliaConcursoListados(libro);
    AnadeCampoFrecuenciaListados(libro);
    EXPECT_EQ(VuelcaBase(libro), despues);
}

TEST(TablasListados, UnLibroSinEllasLasRecibeYLosPasosDeSusCamposNoCambianNada) {
    TempFolder carpeta(true);
    const QString libro = carpeta.file(QStringLiteral("LibroDeEA4ZZ.Mdb"));
    CreaBase(libro, {{QStringLiteral("LibroRidedir"),
                      {CampoTexto(QStringLiteral("Base"), 10), CampoTexto(QStringLiteral("Modo"), 12)},
                      {}}});
    CreaTablasListados(libro);
    {
        auto base = Database::open(libro);
        ComoLaDefinicion(*base, QStringLiteral("Listados"), CamposTablaListados());
        ComoLaDefinicion(*base, QStringLiteral("Resumen"), CamposTablaResumen());
    }
    const QStringList antes = VuelcaBase(libro);
    // Creating the tables again over existing ones must be as harmless as the widening steps that
    // follow it.
    CreaTablasListados(libro);
    AmpliaIndicativoListados(libro);
    AmpliaPideQslListados(libro);
    AmpliaConcursoListados(libro);
    AmpliaConcursoResumen(libro);
    AnadeCampoFrecuenciaListados(libro);
    RenombraEstacionBaseListados(libro);
    EXPECT_EQ(VuelcaBase(libro), antes);
    // The steps copy the logbook to this file before they widen a field, so its absence shows that
    // none of them got as far as rewriting anything.
    EXPECT_FALSE(QFile::exists(carpeta.file(QStringLiteral("CopiaLibroDe.Mdb"))));
}

TEST(TablasListados, UnaTablaQueYaEstaNoSeToca) {
    TempFolder carpeta(true);
    const QString libro = carpeta.file(QStringLiteral("LibroDeEA4ZZ.Mdb"));
    // One column is far from the definition on purpose: a table replaced or completed would show
    // in the count below.
    CreaBase(libro, {{QStringLiteral("Listados"), {CampoTexto(QStringLiteral("Indicativo"), 15)}, {}}});
    CreaTablasListados(libro);
    auto base = Database::open(libro);
    // The presence of a table by name decides, not its shape. Each table is judged apart, so the
    // missing Resumen is still created in full.
    EXPECT_EQ(base->tableDef(QStringLiteral("Listados")).fields.size(), 1);
    ComoLaDefinicion(*base, QStringLiteral("Resumen"), CamposTablaResumen());
}

}  // namespace
