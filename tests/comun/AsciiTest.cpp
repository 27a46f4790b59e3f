#include <gtest/gtest.h>

#include "comun/Ascii.h"

using namespace bv::comun;

TEST(AsciiTest, LetrasSinMarcasYLoDemasVisible) {
    const struct {
        const char* entrada;
        const char* salida;
    } casos[] = {
        {"Brivante Versión 4.00", "Brivante Version 4.00"},
        {"José Muñoz Ibáñez", "Jose Munoz Ibanez"},
        {"C/ Çàlle Major, 3º 2ª", "C/ Calle Major, 3o 2a"},
        {"Straße Ødegård", "Strasse Odegard"},
        {"A CORUÑA (ESPAÑA)", "A CORUNA (ESPANA)"},
        {"línea\tcon\x01 control", "linea con  control"},
        {"Москва", "??????"},
        {"", ""},
        {"EA4ZZ", "EA4ZZ"},
    };
    for (const auto& c : casos) {
        const QString salida = TextoAscii(QString::fromUtf8(c.entrada));
        EXPECT_EQ(salida, QString::fromUtf8(c.salida)) << c.entrada;
        EXPECT_TRUE(EsAsciiImprimible(salida)) << c.entrada;
    }
    EXPECT_FALSE(EsAsciiImprimible(u"Versión"));
    EXPECT_FALSE(EsAsciiImprimible(u"a\nb"));
}
