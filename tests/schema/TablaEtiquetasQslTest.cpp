// The stored QSL labels: the shipped logbook template carries the table as
// the code defines it, in the layout the label steps leave, so they change
// nothing; a logbook without it gets it, empty.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/db/Database.h"
#include "schema/Ampliaciones.h"
#include "schema/Apoyo.h"
#include "schema/Pasos.h"
#include "schema/PasosEtiquetas.h"
#include "schema/TablaEtiquetasQsl.h"
#include "support/TempFolder.h"

namespace prueba_tablaetiquetasqsl {

using bv::db::Database;
using bv::db::FieldDef;
using bv::db::FieldType;
using bv::test::TempFolder;
using namespace bv::schema;
using namespace bv::test::esquema;

// Gives one line per column with name, type number and size, in table order. The size is written
// as 0 for anything but Text. A Text column of 20 reads "DatoQso 10 20" and a Long one "Pagina 4
// 0".
QStringList DisposicionDe(const QString& ruta, const QString& tabla) {
    auto base = Database::open(ruta, Database::Mode::ReadOnly);
    QStringList r;
    for (const FieldDef& f : base->tableDef(tabla).fields)
        r << QStringLiteral("%1 %2 %3").arg(f.name).arg(int(f.type)).arg(f.type == FieldType::Text ? f.size : 0);
    return r;
}

// Writes the same line format for a definition in code. The two functions must change together,
// since their results are compared as text.
QStringList DefinicionDe(const QVector<FieldDef>& campos) {
    QStringList r;
    for (const FieldDef& f : campos)
        r << QStringLiteral("%1 %2 %3").arg(f.name).arg(int(f.type)).arg(f.type == FieldType::Text ? f.size : 0);
    return r;
}

QStringList Disposicion(const QString& ruta) {
    return DisposicionDe(ruta, QStringLiteral("DatosEtiquetasQsl"));
}

QStringList Definicion() {
    return DefinicionDe(CamposDatosEtiquetasQsl());
}

TEST(TablaEtiquetasQsl, LaPlantillaLaLlevaYLosPasosDeSusCamposNoCambianNada) {
    TempFolder carpeta(true);
    const QString libro = carpeta.file(QStringLiteral("LibroDeEA4ZZ.Mdb"));
    ASSERT_TRUE(QFile::copy(QDir(PlantillasGeneradas()).filePath(QStringLiteral("BvLXX01")), libro));
    // QFile::copy carries the permissions of the template over to the copy, so a read-only
    // template would give a logbook that the steps can't write.
    QFile::setPermissions(libro, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(Disposicion(libro), Definicion());
    // Eight characters take in the space after the name, so the first column is DatoQso itself and
    // not a longer name that begins the same way.
    EXPECT_EQ(Disposicion(libro).first().left(8), "DatoQso ");
    // Taken before the first step, so that a change made by any of the nine calls shows in the
    // final comparison.
    const QStringList antes = VuelcaBase(libro);
    CreaTablaDatosEtiquetasQsl(libro);
    AnadeCampoEstacionBaseEtiquetas(libro);
    AmpliaDatoQsoDatosEtiquetas(libro);
    AnadeCampoDatoDME(libro);
    AnadeCampoPaginaEtiquetas(libro);
    AmpliaDatoConcursoDatosEtiquetas(libro);
    AmpliaCamposModo(libro);
    AmpliaCamposDatosEtiquetasQsl(libro);
    AnadeCamposAreaImpresion(libro);
    EXPECT_EQ(Disposicion(libro), Definicion());
    EXPECT_EQ(VuelcaBase(libro), antes);
    EXPECT_FALSE(QFile::exists(carpeta.file(QStringLiteral("CopiaLibroDe.Mdb"))));
}

TEST(TablaEtiquetasQsl, UnLibroSinEllaLaRecibeYUnaQueYaEstaNoSeToca) {
    TempFolder carpeta(true);
    const QString libro = carpeta.file(QStringLiteral("LibroDeEA4ZZ.Mdb"));
    // The logbook has another table but not the labels one, so the creation step has to build it
    // from the definition.
    CreaBase(libro, {{QStringLiteral("LibroRidedir"), {CampoTexto(QStringLiteral("Modo"), 12)}, {}}});
    CreaTablaDatosEtiquetasQsl(libro);
    EXPECT_EQ(Disposicion(libro), Definicion());

    const QString otro = carpeta.file(QStringLiteral("LibroDeEA4YY.Mdb"));
    // Here the table exists with a single column of 10. The creation step looks at the table's
    // presence and leaves its layout alone: the column keeps its size and no other is added.
    CreaBase(otro, {{QStringLiteral("DatosEtiquetasQsl"), {CampoTexto(QStringLiteral("DatoQso"), 10)}, {}}});
    CreaTablaDatosEtiquetasQsl(otro);
    EXPECT_EQ(Disposicion(otro), QStringList{QStringLiteral("DatoQso 10 10")});
}

TEST(TablaEtiquetasQsl, UnLibroAntiguoRecibeLosCamposAnchosConSusEtiquetasYElAreaDeImpresion) {
    TempFolder carpeta(true);
    const QString libro = carpeta.file(QStringLiteral("LibroDeEA4XX.Mdb"));
    // Old widths, all but DatoQso narrower than the present ones, and a Control table without the
    // print area fields.
    CreaBase(libro, {{QStringLiteral("DatosEtiquetasQsl"),
                      {CampoTexto(QStringLiteral("DatoQso"), 20), CampoTexto(QStringLiteral("DatoBanda"), 22),
                       CampoTexto(QStringLiteral("DatoManager"), 10), CampoTexto(QStringLiteral("EstacionBase"), 16),
                       CampoTexto(QStringLiteral("DatoDME"), 6), Campo(QStringLiteral("Pagina"), FieldType::Long)},
                      {}},
                     {QStringLiteral("Control"), {Campo(QStringLiteral("OpcionQsl"), FieldType::Integer)}, {}}});
    {
        // The block closes the base before the steps open the file and change its tables.
        auto base = Database::open(libro);
        // There is no column list, so the six values follow the order in which the columns were
        // created above.
        base->execute(QStringLiteral("INSERT INTO DatosEtiquetasQsl VALUES ('EA4AA', '14.195 (EME)', 'EA8MGR', "
                                     "'EA4ZZZ/P', '28079', 3)"));
        base->execute(QStringLiteral("INSERT INTO Control (OpcionQsl) VALUES (2)"));
    }
    AmpliaCamposDatosEtiquetasQsl(libro);
    AnadeCamposAreaImpresion(libro);
    // Widening leaves order and types as they were: DatoBanda goes from 22 to 24, DatoManager from
    // 10 to 24, EstacionBase from 16 to 34 and DatoDME from 6 to 10. DatoQso already has 20 and
    // Pagina is no text, so both stay.
    EXPECT_EQ(Disposicion(libro), (QStringList{"DatoQso 10 20", "DatoBanda 10 24", "DatoManager 10 24",
                                               "EstacionBase 10 34", "DatoDME 10 10", "Pagina 4 0"}));
    auto base = Database::open(libro, Database::Mode::ReadOnly);
    auto rs = base->openRecordset(QStringLiteral("SELECT * FROM DatosEtiquetasQsl"), bv::db::RecordsetType::Snapshot);
    ASSERT_FALSE(rs->eof());
    // Read as text by position, so the comparison shows that each value is still in its own column
    // after the change of widths; the page number 3 becomes "3".
    QStringList fila;
    for (int i = 0; i < rs->fieldCount(); ++i) fila << rs->text(i);
    EXPECT_EQ(fila, (QStringList{"EA4AA", "14.195 (EME)", "EA8MGR", "EA4ZZZ/P", "28079", "3"}));
    EXPECT_TRUE(base->hasField(QStringLiteral("Control"), QStringLiteral("AltoBmp")));
    EXPECT_TRUE(base->hasField(QStringLiteral("Control"), QStringLiteral("AnchoBmp")));
    // Adding the two print area fields must keep the existing Control row and its values.
    EXPECT_EQ(base->scalar(QStringLiteral("SELECT OpcionQsl FROM Control")).toInt(), 2);
}

// The work tables and stored addresses ship as the code defines them, so the
// widening steps of the listing table find nothing to do.
TEST(TablasEtiquetas, LaPlantillaLasLlevaYLosPasosNoCambianNada) {
    TempFolder carpeta(true);
    const QString libro = carpeta.file(QStringLiteral("LibroDeEA4ZZ.Mdb"));
    ASSERT_TRUE(QFile::copy(QDir(PlantillasGeneradas()).filePath(QStringLiteral("BvLXX01")), libro));
    QFile::setPermissions(libro, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(DisposicionDe(libro, QStringLiteral("ListadoEtiquetasQsl")), DefinicionDe(CamposListadoEtiquetasQsl()));
    EXPECT_EQ(DisposicionDe(libro, QStringLiteral("DatosDirecciones")), DefinicionDe(CamposDatosDirecciones()));
    EXPECT_EQ(DisposicionDe(libro, QStringLiteral("ListadoDirecciones")), DefinicionDe(CamposListadoDirecciones()));
    const QStringList control = DisposicionDe(libro, QStringLiteral("Control"));
    // Control has many fields besides those of the labels, so each one is looked for as a whole
    // line with type and size, and its position is left open.
    for (const QString& c : DefinicionDe(CamposControlEtiquetas())) EXPECT_TRUE(control.contains(c)) << c.toStdString();
    // Data fields at least as wide as the stored ones, in the same order.
    const auto datos = CamposDatosEtiquetasQsl();
    const auto listado = CamposListadoEtiquetasQsl();
    // The first eleven columns of both tables match by position. A listing column narrower than
    // its stored counterpart could not take every label value.
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(listado[i].name, datos[i].name);
        EXPECT_GE(listado[i].size, datos[i].size) << datos[i].name.toStdString();
    }
    // From here on, all the steps run one after another on the same file, and one dump at the end
    // covers them together.
    const QStringList antes = VuelcaBase(libro);
    CreaTablasEtiquetas(libro);
    AmpliaDatoQsoEtiquetas(libro);
    AmpliaDatoModoEtiquetas(libro);
    AmpliaDatoBandaEtiquetas(libro);
    AmpliaDatoQsoListado(libro);
    AnadeLineasEtiqueta1a6(libro);
    AnadeCampoPaisDirecciones(libro);
    AmpliaLineasEtiqueta(libro);
    AnadeCampoLinea7Etiqueta(libro);
    AnadeCampoDatoNumQso(libro);
    AmpliaDatoConcursoListado(libro);
    EXPECT_EQ(VuelcaBase(libro), antes);
}

TEST(TablasEtiquetas, UnLibroAntiguoRecibeLoQueLeFaltaYConservaLoQueTiene) {
    TempFolder carpeta(true);
    const QString libro = carpeta.file(QStringLiteral("LibroDeEA4ZZ.Mdb"));
    // Of the label tables just DatosDirecciones exists, with one column. The others are missing,
    // and Control lacks the label fields.
    CreaBase(libro, {{QStringLiteral("Control"), {Campo(QStringLiteral("UltimoQso"), FieldType::Long)}, {}},
                     {QStringLiteral("DatosDirecciones"), {CampoTexto(QStringLiteral("Nombre"), 50)}, {}}});
    {
        auto base = Database::open(libro);
        base->execute(QStringLiteral("INSERT INTO Control (UltimoQso) VALUES (7)"));
        base->execute(QStringLiteral("INSERT INTO DatosDirecciones (Nombre) VALUES ('EA4ZZ-Ana')"));
    }
    // One call meets three situations: missing tables are created, the existing address table is
    // left as it is, and Control receives the fields it lacks.
    CreaTablasEtiquetas(libro);
    EXPECT_EQ(DisposicionDe(libro, QStringLiteral("ListadoEtiquetasQsl")), DefinicionDe(CamposListadoEtiquetasQsl()));
    EXPECT_EQ(DisposicionDe(libro, QStringLiteral("ListadoDirecciones")), DefinicionDe(CamposListadoDirecciones()));
    // The table keeps its single column of 50, and the row below keeps its name: existing
    // addresses are not rebuilt to the current definition.
    EXPECT_EQ(DisposicionDe(libro, QStringLiteral("DatosDirecciones")), QStringList{"Nombre 10 50"});
    auto base = Database::open(libro, Database::Mode::ReadOnly);
    EXPECT_EQ(base->scalar(QStringLiteral("SELECT Nombre FROM DatosDirecciones")).toString(), "EA4ZZ-Ana");
    EXPECT_EQ(base->scalar(QStringLiteral("SELECT UltimoQso FROM Control")).toInt(), 7);
    // The initial value reaches the row that was already there, not just rows added later.
    // NumFilas has no initial value and stays null in that same row.
    EXPECT_EQ(base->scalar(QStringLiteral("SELECT PrimeraFila FROM Control")).toString(), "SI");
    EXPECT_TRUE(base->scalar(QStringLiteral("SELECT NumFilas FROM Control")).isNull());
}

}  // namespace prueba_tablaetiquetasqsl
