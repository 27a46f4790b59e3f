/*
 * Checks the per-country band and mode marks: a mode falls into a class, a band label gives a
 * number, and the two together name the Dxcc column that holds "T" or "C". Each fixture test puts
 * marks in the countries database, runs one marking, clearing, lowering or review call, and reads
 * the columns back with plain SQL. The reviews also read a logbook in a second database, whose
 * remaining QSOs decide what the mark becomes. The band labels are the shared state, since a
 * label's position ties a QSO's band text to its column.
 */
#include <gtest/gtest.h>

#include "BasePaisesPrueba.h"
#include "countries/MarcasEstado.h"
#include "support/TempFolder.h"

using namespace bv;
using namespace bv::paises;

namespace {

class Marcas : public ::testing::Test {
protected:
    void SetUp() override {
        base = test::CreaBasePaisesVacia(carpeta.file(QStringLiteral("Paises.Mdb")));
        // Bands 15 to 20 as the user-band upgrade appends them, CW in capitals.
        for (int n = 15; n <= 20; ++n)
            for (const char* clase : {"CW", "Fonia", "Datos"})
                base->appendField(
                    QStringLiteral("Dxcc"),
                    db::FieldDef::text(QStringLiteral("Banda%1%2").arg(n).arg(QLatin1String(clase)), 1));
        test::AnadePais(*base, QStringLiteral("EA"), QStringLiteral("Spain"), QStringLiteral("14"),
                        QStringLiteral("EU"));
        test::AnadePais(*base, QStringLiteral("F"), QStringLiteral("France"));
        // These fill indexes 0 to 12, so "14" at index 4 is band 5. The label set below at index
        // 16 is band 17, one of the appended bands.
        const QStringList fijas = {"1.8", "3.5", "7",  "10",  "14",  "18",  "21",
                                   "24",  "28",  "50", "144", "432", "1296"};
        for (int i = 0; i < fijas.size(); ++i) bandas.etiquetas[i] = fijas[i];
        bandas.etiquetas[16] = QStringLiteral("2.4G");

        libro = db::Database::create(carpeta.file(QStringLiteral("Libro.Mdb")));
        libro->createTable(
            {QStringLiteral("LibroRidedir"),
             {db::FieldDef::text(QStringLiteral("Banda"), 10), db::FieldDef::text(QStringLiteral("Modo"), 12),
              db::FieldDef::text(QStringLiteral("Dxcc"), 16),
              db::FieldDef::of(QStringLiteral("FechaReciboQsl"), db::FieldType::Date)},
             {}});
    }

    // A column name cannot be a bound parameter, so it is spliced into the SQL while the key is
    // bound.
    QString Marca(const char* campo, const char* clave = "EA") {
        return base
            ->scalar(QStringLiteral("SELECT %1 FROM Dxcc WHERE Dxcc = ?").arg(QLatin1String(campo)),
                     {QString::fromLatin1(clave)})
            .toString();
    }
    void Pon(const char* campo, const char* valor, const char* clave = "EA") {
        base->execute(QStringLiteral("UPDATE Dxcc SET %1 = ? WHERE Dxcc = ?").arg(QLatin1String(campo)),
                      {QString::fromLatin1(valor), QString::fromLatin1(clave)});
    }
    // Confirmation is just a date in FechaReciboQsl; an unconfirmed QSO stores null there.
    void Qso(const char* banda, const char* modo, bool confirmado, const char* clave = "EA") {
        libro->execute(QStringLiteral("INSERT INTO LibroRidedir VALUES (?, ?, ?, ?)"),
                       {QString::fromLatin1(banda), QString::fromLatin1(modo), QString::fromLatin1(clave),
                        confirmado ? QVariant(QDate(2024, 1, 2)) : QVariant()});
    }
    void Revisa(const char* banda, const char* modo, const char* clave = "EA") {
        RevisaEstadoPaisBandaModo(*libro, *base, QString::fromLatin1(clave), bandas,
                                  QString::fromLatin1(banda), QString::fromLatin1(modo));
    }

    // Declared first so that it is destroyed last, after the database handles whose files lie in
    // it.
    test::TempFolder carpeta;
    std::shared_ptr<db::Database> base, libro;
    BandasLibro bandas;
};

TEST(ClaseModo, ComparacionExacta) {
    for (const char* m : {"AM", "SSB", "LSB", "USB", "FM"})
        EXPECT_EQ(ClaseDeModo(QString::fromLatin1(m)), ClaseModo::Fonia) << m;
    EXPECT_EQ(ClaseDeModo("CW"), ClaseModo::Cw);
    // No trimming or case folding takes place: whatever is not an exact voice mode or "CW" counts
    // as data, even "cw" and the empty text.
    for (const char* m : {"cw", "ssb", "RTTY", "PSK31", "", "CW "})
        EXPECT_EQ(ClaseDeModo(QString::fromLatin1(m)), ClaseModo::Datos) << m;
}

TEST_F(Marcas, NumeroDeBandaPrimeraIgual) {
    EXPECT_EQ(NumeroBanda(bandas, "14"), 5);
    EXPECT_EQ(NumeroBanda(bandas, "2.4G"), 17);
    // 0 means no such band. The empty text gives 0 too, although indexes 13 to 15 have no label.
    for (const char* b : {"14.0", " 14", "", "2.4g"})
        EXPECT_EQ(NumeroBanda(bandas, QString::fromLatin1(b)), 0) << b;
    // With "14" at indexes 4 and 13, the lower one wins and the band stays 5.
    bandas.etiquetas[13] = QStringLiteral("14");
    EXPECT_EQ(NumeroBanda(bandas, "14"), 5);
    EXPECT_EQ(CampoMarca(17, ClaseModo::Cw), "Banda17Cw");
}

TEST_F(Marcas, LetrasYPrecedencia) {
    const struct {
        const char* antes;
        const char* letra;
        // "C" outranks "T" whichever comes first, and a letter that is neither, such as "x", is
        // overwritten.
        const char* despues;
    } casos[] = {{"C", "T", "C"}, {"T", "C", "C"}, {"", "T", "T"}, {"T", "T", "T"}, {"x", "T", "T"}};
    for (const auto& c : casos) {
        Pon("Banda5Fonia", c.antes);
        MarcaEstadoPais(*base, "EA", bandas, QString::fromLatin1(c.letra), "14", "USB");
        EXPECT_EQ(Marca("Banda5Fonia"), QString::fromLatin1(c.despues)) << c.antes << "+" << c.letra;
    }
}

TEST_F(Marcas, CampoPorClaseYBandaDeUsuario) {
    MarcaEstadoPais(*base, "EA", bandas, "T", "14", "CW");
    MarcaEstadoPais(*base, "EA", bandas, "T", "14", "cw");
    MarcaEstadoPais(*base, "EA", bandas, "C", "2.4G", "CW");
    // "14.0" matches no label, so nothing is written and Banda5Fonia stays empty below.
    MarcaEstadoPais(*base, "EA", bandas, "T", "14.0", "SSB");
    EXPECT_EQ(Marca("Banda5Cw"), "T");
    EXPECT_EQ(Marca("Banda5Datos"), "T");
    EXPECT_EQ(Marca("Banda5Fonia"), "");
    // CampoMarca builds "Banda17Cw" but the column was appended as "Banda17CW"; the mark arrives
    // because column names match in any case.
    EXPECT_EQ(Marca("Banda17CW"), "C");
    EXPECT_EQ(Marca("Banda5Cw", "F"), "");
}

TEST_F(Marcas, BorraSoloMarcas) {
    Pon("Banda3Cw", "C");
    Pon("Banda18Datos", "T");
    // Only the exact capitals "C" and "T" are cleared, so this lowercase letter survives.
    Pon("Banda4Cw", "c");
    BorraEstadoPaisTrabajado(*base, "EA");
    EXPECT_EQ(Marca("Banda3Cw"), "");
    EXPECT_EQ(Marca("Banda18Datos"), "");
    EXPECT_EQ(Marca("Banda4Cw"), "c");
    EXPECT_EQ(Marca("Pais"), "Spain");
    EXPECT_EQ(Marca("Waz"), "14");
}

TEST_F(Marcas, RebajaSoloUnaC) {
    Pon("Banda5Datos", "C");
    Pon("Banda5Cw", "T");
    RebajaEstadoPaisBandaModo(*base, "EA", bandas, "T", "14", "RTTY");
    RebajaEstadoPaisBandaModo(*base, "EA", bandas, "T", "14", "CW");
    // Lowering never creates a mark: the empty voice field stays empty.
    RebajaEstadoPaisBandaModo(*base, "EA", bandas, "T", "14", "USB");
    EXPECT_EQ(Marca("Banda5Datos"), "T");
    EXPECT_EQ(Marca("Banda5Cw"), "T");
    EXPECT_EQ(Marca("Banda5Fonia"), "");
}

TEST_F(Marcas, RevisionPorClaseDeModo) {
    Pon("Banda5Fonia", "C");
    // Only an unconfirmed LSB QSO is left: the class still has a QSO.
    Qso("14", "LSB", false);
    // The review covers the whole class, so the LSB QSO counts for USB and, being unconfirmed,
    // turns "C" into "T".
    Revisa("14", "USB");
    EXPECT_EQ(Marca("Banda5Fonia"), "T");
    // A confirmed FM QSO keeps "C".
    Pon("Banda5Fonia", "C");
    Qso("14", "FM", true);
    Revisa("14", "SSB");
    EXPECT_EQ(Marca("Banda5Fonia"), "C");
}

TEST_F(Marcas, ElUltimoQsoSeLlevaSuMarca) {
    Pon("Banda5Fonia", "C");
    Pon("Banda5Cw", "T");
    Pon("Banda17Datos", "C");
    Qso("14", "CW", false);
    Qso("14", "SSB", false, "F");  // another country's QSO does not count
    // EA has no voice QSO left on 14, so the mark is emptied; the CW mark belongs to another class
    // and is not touched.
    Revisa("14", "SSB");
    Revisa("2.4G", "FT8");
    EXPECT_EQ(Marca("Banda5Fonia"), "");
    EXPECT_EQ(Marca("Banda5Cw"), "T");
    EXPECT_EQ(Marca("Banda17Datos"), "");
}

TEST_F(Marcas, SinClaveNoHaceNada) {
    Pon("Banda5Fonia", "C");
    // The logbook is empty, so a review under the key "EA" would have emptied this mark.
    Revisa("14", "SSB", "");
    EXPECT_EQ(Marca("Banda5Fonia"), "C");
}

}  // namespace
