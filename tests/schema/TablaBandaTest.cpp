// The band and mode row: the shipped logbook template carries it in its
// final layout, and a logbook without it gets the same table and row at the
// main window's load, after which the steps that add fields to it find
// nothing to do.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/db/Database.h"
#include "schema/Apoyo.h"
#include "schema/Pasos.h"
#include "schema/PasosCampos.h"
#include "schema/TablaBanda.h"
#include "support/TempFolder.h"

namespace {

using bv::db::Database;
using bv::db::FieldDef;
using bv::db::FieldType;
using bv::db::RecordsetType;
using bv::test::TempFolder;
using namespace bv::schema;
using namespace bv::test::esquema;

QStringList Nombres(const QVector<FieldDef>& campos) {
    QStringList n;
    for (const FieldDef& f : campos) n << f.name;
    return n;
}

// The 80 columns by name, as the QSO windows read them by position.
QStringList NombresEsperados() {
    QStringList n;
    // Both limits are included, and the order of the calls is the order of the columns.
    auto serie = [&](const char* prefijo, int desde, int hasta) {
        for (int i = desde; i <= hasta; ++i) n << QString::fromLatin1(prefijo) + QString::number(i);
    };
    // Positions that follow from the calls: Banda 0 to 12, BandaUsuario5 13, Modo 14 to 21,
    // ModoUsuario and RstUser 1 to 4 at 22 to 29, 5 to 10 at 30 to 41, the two transverter columns
    // 42 and 43, 11 to 25 at 44 to 73, BandaUsuario 6 to 11 at 74 to 79.
    serie("Banda", 1, 13);
    n << QStringLiteral("BandaUsuario5");
    serie("Modo", 1, 8);
    serie("ModoUsuario", 1, 4);
    serie("RstUser", 1, 4);
    serie("ModoUsuario", 5, 10);
    serie("RstUser", 5, 10);
    n << QStringLiteral("IndiceTransverterDe") << QStringLiteral("IndiceTransverterA");
    serie("ModoUsuario", 11, 25);
    serie("RstUser", 11, 25);
    serie("BandaUsuario", 6, 11);
    return n;
}

// Reads the row by position, as the tests compare it, and reports a failure if the table doesn't
// hold exactly one row.
QVector<QVariant> Fila(Database& base) {
    auto rs = base.openRecordset(QStringLiteral("Banda"), RecordsetType::Snapshot);
    EXPECT_EQ(rs->recordCount(), 1);
    QVector<QVariant> v;
    for (int i = 0; i < rs->fieldCount(); ++i) v << rs->value(i);
    return v;
}

// Shared by the template test and the created-table test, so both ways of getting the table are
// held to the same definition.
void ComparaConLaDefinicion(Database& base) {
    const auto def = base.tableDef(QStringLiteral("Banda"));
    const QVector<FieldDef> esperados = CamposTablaBanda();
    // Both counts are asserted because the loop indexes the two lists up to kCamposBanda.
    ASSERT_EQ(def.fields.size(), kCamposBanda);
    ASSERT_EQ(esperados.size(), kCamposBanda);
    // The names are checked against the list written out in this test, not against
    // CamposTablaBanda(), so a renamed or moved column in the definition is noticed too.
    EXPECT_EQ(Nombres(def.fields), NombresEsperados());
    for (int i = 0; i < kCamposBanda; ++i) {
        SCOPED_TRACE(def.fields[i].name.toStdString());
        EXPECT_EQ(def.fields[i].type, esperados[i].type);
        if (esperados[i].type == FieldType::Text) {
            EXPECT_EQ(def.fields[i].size, esperados[i].size);
            EXPECT_TRUE(def.fields[i].allowZeroLength);
        }
    }
    EXPECT_EQ(Fila(base), FilaInicialBanda());
}

TEST(TablaBanda, LaPlantillaDelLibroLaLlevaConSuFila) {
    auto libro = Database::open(QDir(PlantillasGeneradas()).filePath(QStringLiteral("BvLXX01")),
                                Database::Mode::ReadOnly);
    ComparaConLaDefinicion(*libro);
    const QVector<QVariant> fila = Fila(*libro);
    QStringList bandas;
    // Thirteen fixed bands and then BandaUsuario5 at position 13, whose initial value is "User1".
    for (int i = 0; i < 14; ++i) bandas << fila[i].toString();
    EXPECT_EQ(bandas, (QStringList{"1.8", "3.5", "7", "10", "14", "18", "21", "24", "28", "50", "144", "432",
                                   "1296", "User1"}));
    QStringList modos;
    for (int i = 14; i < 22; ++i) modos << fila[i].toString();
    EXPECT_EQ(modos, (QStringList{"AM", "CW", "USB", "LSB", "FM", "RTTY", "PACKET", "SSTV"}));
    QStringList usuario;
    for (int i = 74; i < 80; ++i) usuario << fila[i].toString();
    EXPECT_EQ(usuario, (QStringList{"5", "User5", "70", "User2", "User3", "User4"}));
    // The two transverter indexes start as null, not as 0.
    EXPECT_FALSE(fila[42].isValid());
    EXPECT_FALSE(fila[43].isValid());
    for (int n = 1; n <= 25; ++n) {
        // Turns a user mode number into its column, as each group of names is followed by its own
        // group of RST marks. Mode 4 is at 25 with its mark at 29, mode 5 at 30 and 36, mode 11 at
        // 44 and 59, mode 25 at 58 and 73.
        const int nombre = n <= 4 ? 21 + n : n <= 10 ? 25 + n : 33 + n;
        const int rst = n <= 4 ? 25 + n : n <= 10 ? 31 + n : 48 + n;
        EXPECT_EQ(fila[nombre].toString(), QStringLiteral("User%1").arg(n));
        EXPECT_EQ(fila[rst], QVariant(false)) << n;
    }
}

TEST(TablaBanda, UnLibroSinLaTablaLaRecibeYLosPasosDeSusCamposNoCambianNada) {
    TempFolder carpeta(true);
    const QString libro = carpeta.file(QStringLiteral("LibroDeEA4ZZ.Mdb"));
    // A logbook with a Control table and no Banda, so the table can come from CreaTablaBanda
    // alone.
    CreaBase(libro,
             {{QStringLiteral("Control"), {FieldDef::of(QStringLiteral("UltimoQso"), FieldType::Long)}, {}}});
    CreaTablaBanda(libro);
    {
        // Scoped so that this connection is closed before the steps below open the same file.
        auto base = Database::open(libro);
        ComparaConLaDefinicion(*base);
    }
    const QStringList antes = VuelcaBase(libro);
    // Run again on purpose: with the table present it must neither fail nor add a second row.
    CreaTablaBanda(libro);
    AnadeCamposRstUsuario(libro);
    AnadeModosUsuario5a10(libro);
    AnadeCamposTransverter(libro);
    AnadeModosUsuario11a25(libro);
    AnadeBandasUsuario6a11(libro);
    CorrigeBandaUsuario7(libro);
    EXPECT_EQ(VuelcaBase(libro), antes);
}

TEST(TablaBanda, UnaTablaQueYaEstaNoSeToca) {
    TempFolder carpeta(true);
    const QString libro = carpeta.file(QStringLiteral("LibroDeEA4ZZ.Mdb"));
    // An older layout without its row: the row comes from no step.
    CreaBase(libro, {{QStringLiteral("Banda"), {FieldDef::text(QStringLiteral("Banda1"), 5)}, {}}});
    // The dump is compared whole, so widening the single column, adding others or inserting the
    // initial row would each show.
    const QStringList antes = VuelcaBase(libro);
    CreaTablaBanda(libro);
    EXPECT_EQ(VuelcaBase(libro), antes);
}

}  // namespace
