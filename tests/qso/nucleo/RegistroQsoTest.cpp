/*
 * Checks how the boxes of a QSO window become a row of LibroRidedir: the mapping between boxes and
 * columns, the table definition against the shipped template, and the writing itself. In the
 * writing tests, text goes from a test window into ValoresQso, from there into a new record, and
 * is read back by column name. The fixture builds its table from the same definition that is
 * compared with the template.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "VentanaQsoPrueba.h"
#include "platform/db/Database.h"
#include "qso/nucleo/RegistroQso.h"
#include "schema/Plantillas.h"
#include "support/TempFolder.h"

using namespace bv;
using namespace bv::qso;

// In these samples box and column agree up to 33, then drift apart: box 34 is column 44, and box
// 39 is column 50 because column 49 has no box. Numbers out of range give -1.
TEST(RegistroQso, CajasYColumnasSeCorresponden) {
    const struct {
        int caja, columna;
    } casos[] = {{0, 0},   {4, 4},   {33, 33}, {34, 44}, {37, 47},
                 {38, 48}, {39, 50}, {46, 57}, {47, -1}, {-1, -1}};
    for (const auto& c : casos) {
        EXPECT_EQ(ColumnaDeCaja(c.caja), c.columna) << c.caja;
        if (c.columna >= 0) {
            EXPECT_EQ(CajaDeColumna(c.columna), c.caja);
        }
    }
    for (int columna : {34, 35, 36, 37, 38, 43, 49}) EXPECT_EQ(CajaDeColumna(columna), -1) << columna;
    // Every box has its own column.
    QSet<int> vistas;
    // A set drops repeats, so two boxes sharing a column would leave it smaller than kCajasQso.
    for (int caja = 0; caja < kCajasQso; ++caja) vistas.insert(ColumnaDeCaja(caja));
    EXPECT_EQ(vistas.size(), kCajasQso);
}

// Fields are compared by position as well as by name, so a column added, moved or resized in the
// definition needs the same change in the template.
TEST(RegistroQso, LaTablaEsLaDeLaPlantillaDelLibro) {
    const QString plantilla = QDir(schema::CarpetaPlantillas()).filePath(QStringLiteral("BvLXX01"));
    ASSERT_TRUE(QFile::exists(plantilla)) << "the shipped logbook template BvLXX01 is not built";
    test::TempFolder carpeta;
    const QString copia = carpeta.file(QStringLiteral("Libro.Mdb"));
    ASSERT_TRUE(QFile::copy(plantilla, copia));
    auto base = db::Database::open(copia, db::Database::Mode::ReadOnly);
    const db::TableDef enPlantilla = base->tableDef(QStringLiteral("LibroRidedir"));
    const db::TableDef nuestra = DefinicionLibroRidedir();
    // A different count stops the test here, since the loop indexes the fields up to
    // kColumnasLibro.
    ASSERT_EQ(enPlantilla.fields.size(), kColumnasLibro);
    for (int i = 0; i < kColumnasLibro; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(enPlantilla.fields[i].name, QLatin1String(ColumnasLibro()[i].nombre));
        EXPECT_EQ(enPlantilla.fields[i].type, nuestra.fields[i].type);
        if (nuestra.fields[i].type == db::FieldType::Text) {
            EXPECT_EQ(enPlantilla.fields[i].size, nuestra.fields[i].size);
        }
    }
    EXPECT_NE(enPlantilla.index(QStringLiteral("ClaveIndicativo")), nullptr);
    EXPECT_NE(enPlantilla.index(QStringLiteral("ClaveConcurso")), nullptr);
}

namespace {

// Gives each test an empty log table. The database stays open as a member because the recordset
// from Guarda is read after it returns.
class EscrituraQso : public ::testing::Test {
protected:
    void SetUp() override {
        base = db::Database::create(carpeta.file(QStringLiteral("Libro.Mdb")));
        base->createTable(DefinicionLibroRidedir());
    }

    // Saves one row from the boxes and reads it back.
    std::unique_ptr<db::Recordset> Guarda(const test::VentanaQsoPrueba& ventana, ValoresQso& v,
                                          bool concursoNuevo) {
        // Multipliers the test has already put in v survive this copy, as the contest test relies
        // on.
        CopiaCajasEnValores(ventana, v);
        {
            auto tabla = base->openRecordset(QStringLiteral("LibroRidedir"), db::RecordsetType::Table);
            tabla->addNew();
            EscribeColumnasQso(*tabla, v, ventana, concursoNuevo);
            tabla->update();
        }
        // Descending rowid puts the row just saved first, so the caller can read it without
        // moving.
        auto fila = base->openRecordset(QStringLiteral("SELECT * FROM LibroRidedir ORDER BY rowid DESC"),
                                        db::RecordsetType::Snapshot);
        return fila;
    }

    test::TempFolder carpeta;
    std::shared_ptr<db::Database> base;
};

}  // namespace

// One row covers the conversions: 05-03-2024 is read day first, 1234,5 has a decimal comma, and
// "0" is stored as zero, not Null. The call sign keeps EA4 plus A to U, 24 of its 29 characters.
// Blank boxes differ by column: Operador becomes Null, QSLViaRecibida stays empty text.
TEST_F(EscrituraQso, NuloTextoVacioYRecorte) {
    test::VentanaQsoPrueba ventana;
    ventana.PonTextoCaja(0, QStringLiteral("17"));
    ventana.PonTextoCaja(2, QStringLiteral("05-03-2024"));
    ventana.PonTextoCaja(4, QStringLiteral("EA4ABCDEFGHIJKLMNOPQRSTUVWXYZ"));  // 29 characters
    ventana.PonTextoCaja(1, QStringLiteral("FIJA"));
    ventana.PonTextoCaja(20, QStringLiteral("0"));
    ventana.PonTextoCaja(32, QStringLiteral("1234,5"));
    ventana.PonTextoCaja(39, QString());  // QSLViaRecibida, by name
    ventana.PonTextoCaja(46, QStringLiteral("14025"));
    ventana.PonTextoPanelPais(VentanaQso::CajaPais::Prefijo, QStringLiteral("EA"));
    ventana.PonTextoPanelPais(VentanaQso::CajaPais::Waz, QStringLiteral("14"));
    ValoresQso v;
    v[col::MultPais] = QStringLiteral("EA");  // only a contest window's new QSO writes it
    auto fila = Guarda(ventana, v, false);
    ASSERT_FALSE(fila->eof());
    EXPECT_EQ(fila->value(QStringLiteral("NumeroQso")).toLongLong(), 17);
    EXPECT_EQ(fila->value(QStringLiteral("FechaQso")).toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(fila->value(QStringLiteral("Indicativo")).toString(), "EA4ABCDEFGHIJKLMNOPQRSTU");  // cut to 24
    EXPECT_TRUE(fila->value(QStringLiteral("Operador")).isNull());  // P: "" is Null
    EXPECT_TRUE(fila->value(QStringLiteral("FechaReciboQsl")).isNull());
    EXPECT_EQ(fila->value(QStringLiteral("NumeralRecibido")).toLongLong(), 0);
    EXPECT_NEAR(fila->value(QStringLiteral("KmDistancia")).toDouble(), 1234.5, 1e-3);
    const QVariant via = fila->value(QStringLiteral("QSLViaRecibida"));  // N: "" stays ""
    EXPECT_FALSE(via.isNull());
    EXPECT_EQ(via.toString(), "");
    EXPECT_EQ(fila->value(QStringLiteral("Frecuencia")).toString(), "14025");
    EXPECT_EQ(fila->value(QStringLiteral("Dxcc")).toString(), "EA");  // K: from the panel
    EXPECT_EQ(fila->value(QStringLiteral("Waz")).toString(), "14");
    // The test puts no continent on the panel, yet the column must not be Null, unlike Operador.
    EXPECT_FALSE(fila->value(QStringLiteral("Continente")).isNull());
    EXPECT_TRUE(fila->value(QStringLiteral("MultPais")).isNull());
    EXPECT_TRUE(fila->value(QStringLiteral("Minutos")).isNull());
}

// The multipliers come straight from v, with no box filled in, and are written because the last
// argument is true. An empty MultZona still becomes Null.
TEST_F(EscrituraQso, UnQsoNuevoDeConcursoEscribeSusMultiplicadores) {
    test::VentanaQsoPrueba ventana(QStringLiteral("FLogConcurso3"));
    EXPECT_TRUE(EsVentanaConcurso(ventana));
    EXPECT_FALSE(EsVentanaConcurso(test::VentanaQsoPrueba(QStringLiteral("FLibroG"))));
    ValoresQso v;
    v[col::MultPais] = QStringLiteral("EA");
    v[col::MarcaMultNuevo] = QStringLiteral("x");
    v[col::MultZona] = QStringLiteral("");
    auto fila = Guarda(ventana, v, true);
    EXPECT_EQ(fila->value(QStringLiteral("MultPais")).toString(), "EA");
    EXPECT_EQ(fila->value(QStringLiteral("MarcaMultNuevo")).toString(), "x");
    EXPECT_TRUE(fila->value(QStringLiteral("MultZona")).isNull());
}
