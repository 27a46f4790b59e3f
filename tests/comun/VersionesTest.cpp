#include <gtest/gtest.h>

#include "comun/Versiones.h"

using namespace bv::comun;

TEST(VersionesTest, ValorDeUnaVersion) {
    EXPECT_EQ(ValorVersion("1.0.16.0"), 65792);
    EXPECT_EQ(ValorVersion("1.1.0.0"), 65792);
    EXPECT_EQ(ValorVersion("01.00.00.05"), 65541);
    EXPECT_EQ(ValorVersion("2.0.0.2"), 131074);
    EXPECT_EQ(ValorVersion(""), 0);
    EXPECT_EQ(ValorVersion("-4.0.0.1"), 1) << "a sign makes no number";
    EXPECT_EQ(ValorVersion("+4.x.0.1"), 1);
    EXPECT_EQ(ValorVersion("1.10000000000000000000000000002.0.0"), 65536 + 1000000000000LL * 256)
        << "a part of any length stays in range";
}

TEST(VersionesTest, SeComparanParteAParte) {
    const struct {
        const char* local;
        const char* remota;
        bool nueva;
    } casos[] = {
        // Where the weighted sum goes wrong.
        {"1.0.16.0", "1.1.0.0", true},
        {"1.1.0.0", "1.0.16.0", false},
        {"1.0.1.0", "1.0.0.17", false},
        {"1.0.0.17", "1.0.1.0", true},
        // Leading zeros, equal and lower.
        {"1.0.0.5", "01.00.00.05", false},
        {"01.00.00.05", "1.0.0.5", false},
        {"1.0.0.4", "01.00.00.05", true},
        {"2.0.0.2", "1.9.9.9", false},
        {"04.00.00.15", "04.00.00.15", false},
        // Missing parts count 0; any number of parts and digits.
        {"0", "01.00.00.05", true},
        {"", "0.0.0.1", true},
        {"1.2", "1.2.0.0", false},
        {"1.2", "1.2.0.1", true},
        {"1.0.0.0", "1", false},
        {"1.0.0.0.1", "1.0.0.0", false},
        {"1.0.0.0", "1.0.0.0.1", true},
        {"99999999999999999999.0", "100000000000000000000", true},
        // A server part that is no number is never newer; a local one counts 0.
        {"1.0.0.0", "2.0.0.x", false},
        {"1.0.0.0", "2..0.0", false},
        {"1.0.0.0", "-2.0.0.0", false},
        {"1.0.0.0", " 2.0.0.0 ", true},
        {"1.0.0.0", "", false},
        {"basura", "0.0.0.1", true},
        {"1.x.0.0", "1.0.0.1", true},
        // The main program's own cases.
        {"1.0.0.5", "1.0.0.6", true},
        {"1.0.0.10", "1.0.0.6", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(VersionAnterior(QString::fromLatin1(c.local), QString::fromLatin1(c.remota)), c.nueva)
            << c.local << " -> " << c.remota;
}
