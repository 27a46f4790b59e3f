#include <gtest/gtest.h>

#include "ApoyoPuente.h"
#include "bridges/ConversionesJTDX.h"
#include "qsl/EscribeRegistroAdif.h"

using namespace bv::puentes;

namespace {

struct Caso {
    const char* entrada;
    const char* salida;
};

TEST(ConversionesJTDX, FrecuenciaEnKhz) {
    const Caso casos[] = {
        {"14.075637", "14075"}, {"7,074", "7074"}, {"144.174", "144174"}, {"1.84", "1840"},
        {"10.1", "10100"},      {"14074", "14074"}, {"1840", "1840"},     {"abc", "abc"},
        {"50313", "50313"},     {"", ""},           {".5", "500"},
    };
    for (const Caso& c : casos) {
        QString f = QString::fromLatin1(c.entrada);
        VerFrecuenciaJTDX(f);
        EXPECT_EQ(f, QString::fromLatin1(c.salida)) << c.entrada;
    }
}

TEST(ConversionesJTDX, BandasDeLaTablaDelLibro) {
    const Caso casos[] = {
        {" 20m ", "14"},   {"160M", "1.8"},    {"1.25m", "220"},   {"70cm", "432"},    {"33cm", "902"},
        {"23CM", "1296"},  {"13cm", "2300"},   {"9cm", "3300"},    {"6cm", "5660"},    {"3CM", "10000"},
        {"1.25CM", "24000"}, {"6mm", "47 GHz"}, {"4MM", "75 GHz"}, {"2.5mm", "120 GHz"}, {"2MM", "142 GHz"},
        {"1mm", "241 GHz"}, {"60M", "5"},      {"4m", "70"},       {"2190M", "2190M"}, {"630M", "630M"},
        {"XYZ", "XYZ"},
    };
    for (const Caso& c : casos) {
        QString lectura = QString::fromLatin1(c.entrada), insercion = lectura;
        VerBandaJTDX(lectura);
        ConvierteBandaAdif(insercion);
        EXPECT_EQ(lectura, QString::fromLatin1(c.salida)) << c.entrada;
        EXPECT_EQ(insercion, lectura) << c.entrada;
        // Applied again at insertion, a label stays what it is.
        ConvierteBandaAdif(insercion);
        EXPECT_EQ(insercion, lectura) << c.entrada;
    }
}

// What the bridge reads, the logbook's ADIF writer writes back as the same band.
TEST(ConversionesJTDX, LaBandaLeidaSaleIgualPorElEscritor) {
    for (const char* nombre : {"160M", "80M", "60M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M", "4M",
                               "2M", "70CM", "33CM", "23CM", "13CM"}) {
        QString banda = QString::fromLatin1(nombre);
        VerBandaJTDX(banda);
        EXPECT_EQ(bv::qsl::NombreBandaAdif(banda), QString::fromLatin1(nombre)) << nombre;
    }
}

}  // namespace
