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

QStringList Disposicion(const QString& ruta) {
    auto base = Database::open(ruta, Database::Mode::ReadOnly);
    QStringList r;
    for (const FieldDef& f : base->tableDef(QStringLiteral("DatosEtiquetasQsl")).fields)
        r << QStringLiteral("%1 %2 %3").arg(f.name).arg(int(f.type)).arg(f.type == FieldType::Text ? f.size : 0);
    return r;
}

QStringList Definicion() {
    QStringList r;
    for (const FieldDef& f : CamposDatosEtiquetasQsl())
        r << QStringLiteral("%1 %2 %3").arg(f.name).arg(int(f.type)).arg(f.type == FieldType::Text ? f.size : 0);
    return r;
}

TEST(TablaEtiquetasQsl, LaPlantillaLaLlevaYLosPasosDeSusCamposNoCambianNada) {
    TempFolder carpeta(true);
    const QString libro = carpeta.file(QStringLiteral("LibroDeEA4ZZ.Mdb"));
    ASSERT_TRUE(QFile::copy(QDir(PlantillasGeneradas()).filePath(QStringLiteral("BvLXX01")), libro));
    QFile::setPermissions(libro, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(Disposicion(libro), Definicion());
    EXPECT_EQ(Disposicion(libro).first().left(8), "DatoQso ");
    const QStringList antes = VuelcaBase(libro);
    CreaTablaDatosEtiquetasQsl(libro);
    AnadeCampoEstacionBaseEtiquetas(libro);
    AmpliaDatoQsoDatosEtiquetas(libro);
    AnadeCampoDatoDME(libro);
    AnadeCampoPaginaEtiquetas(libro);
    AmpliaDatoConcursoDatosEtiquetas(libro);
    AmpliaCamposModo(libro);
    EXPECT_EQ(Disposicion(libro), Definicion());
    EXPECT_EQ(VuelcaBase(libro), antes);
    EXPECT_FALSE(QFile::exists(carpeta.file(QStringLiteral("CopiaLibroDe.Mdb"))));
}

TEST(TablaEtiquetasQsl, UnLibroSinEllaLaRecibeYUnaQueYaEstaNoSeToca) {
    TempFolder carpeta(true);
    const QString libro = carpeta.file(QStringLiteral("LibroDeEA4ZZ.Mdb"));
    CreaBase(libro, {{QStringLiteral("LibroRidedir"), {CampoTexto(QStringLiteral("Modo"), 12)}, {}}});
    CreaTablaDatosEtiquetasQsl(libro);
    EXPECT_EQ(Disposicion(libro), Definicion());

    const QString otro = carpeta.file(QStringLiteral("LibroDeEA4YY.Mdb"));
    CreaBase(otro, {{QStringLiteral("DatosEtiquetasQsl"), {CampoTexto(QStringLiteral("DatoQso"), 10)}, {}}});
    CreaTablaDatosEtiquetasQsl(otro);
    EXPECT_EQ(Disposicion(otro), QStringList{QStringLiteral("DatoQso 10 10")});
}

}  // namespace prueba_tablaetiquetasqsl
