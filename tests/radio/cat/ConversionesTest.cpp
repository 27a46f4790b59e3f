/*
 * Checks the conversions between radio text, raw bytes and displayed frequencies by calling them
 * directly with literal inputs, with no window or port. Wildcard matching, hex text, and frequency
 * layout are tested separately first. The last test then combines them: an address and a dotted
 * frequency go into a hex template, and the resulting bytes are compared as hex. The tests share
 * no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "radio/cat/Cat.h"
#include "radio/cat/Conversiones.h"

using namespace bv::radio;

TEST(PatronesCat, ComodinesConjuntosYRangos) {
    // In a pattern, "?" takes exactly one character, "#" one digit, "*" a run that may be empty,
    // and brackets one character from a set or range, negated by "!".
    struct Caso {
        const char* texto;
        const char* patron;
        bool coincide;
    } casos[] = {
        {"FEFEE09403", "FEFEE0??03", true},
        {"FEFEE09404", "FEFEE0??03", false},
        {"FEFEE0", "FEFEE0??", false},  // "?" needs a character
        {"IF000", "IF###", true},
        {"IFA00", "IF###", false},
        {"ABCDEF", "A*F", true},
        {"ABCDEF", "A*E", false},
        {"", "*", true},
        {"B", "[ABC]", true},
        {"D", "[ABC]", false},
        {"D", "[!ABC]", true},
        {"7", "[0-9]", true},
        {"x", "[a-c]", false},
        {"fe", "FE", false},  // case counts
        {"[A", "[A", true},   // no "]": a plain character
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CoincidePatron(QString::fromLatin1(c.texto), QString::fromLatin1(c.patron)), c.coincide)
            << c.texto << " ~ " << c.patron;
    // Reply patterns only describe how the reply begins.
    EXPECT_TRUE(CoincideRespuesta(QStringLiteral("FEFEE094FBFD"), QStringLiteral("FEFEE0??FB")));
    EXPECT_FALSE(CoincideRespuesta(QStringLiteral("FEFEE094FAFD"), QStringLiteral("FEFEE0??FB")));
}

TEST(HexadecimalCat, IdaYVueltaYTextoDanado) {
    // Starts non-empty to prove that the conversion appends to the text instead of replacing it.
    QString texto = QStringLiteral("x");
    ConvierteBytesHex(texto, QByteArray("\xFE\x0D", 2));
    EXPECT_EQ(texto, QStringLiteral("xFE0D"));
    EXPECT_EQ(ConvierteHexBytes(QStringLiteral("FE0D")), QByteArray("\xFE\x0D", 2));
    ConvierteBytesHex(texto, QByteArray());
    EXPECT_EQ(texto, QStringLiteral("xFE0D"));
    // Starts at a value the call must overwrite: FD is 15 * 16 + 13 = 253.
    int valor = 0;
    EXPECT_TRUE(ConvierteHexByte(QStringLiteral("FD"), valor));
    EXPECT_EQ(valor, 253);
    // Nothing damaged is ever turned into bytes.
    for (const char* malo : {"FE0", "FEGG", "FE??FD", "fefe"})
        EXPECT_TRUE(ConvierteHexBytes(QString::fromLatin1(malo)).isEmpty()) << malo;
    EXPECT_TRUE(ConvierteHexBytes(QString()).isEmpty());
}

TEST(FrecuenciasCat, FormaDePantallaYKhz) {
    // Leading zeros go, then the MHz part is padded to two digits: 7074500 gives 07.074.500. It
    // gets no dot of its own, hence 1296.234.500.
    const std::pair<const char*, const char*> pantalla[] = {
        {"14232100", "14.232.100"},  {"145234100", "145.234.100"},   {"7074500", "07.074.500"},
        {"1296234500", "1296.234.500"}, {"1832500", "01.832.500"}, {"28512300", "28.512.300"},
        {"0014195000", "14.195.000"}, {"12345678901", "12345678901"},  // more than ten digits: left as is
    };
    for (const auto& [hz, forma] : pantalla) {
        QString t = QString::fromLatin1(hz);
        FormateaFrecuenciaPantalla(t);
        EXPECT_EQ(t, QString::fromLatin1(forma)) << hz;
    }
    // The decimal is cut, not rounded up: 250 Hz leaves .2.
    const std::pair<const char*, const char*> khz[] = {
        {"14.195.000", "14195.0"}, {"1.296.100.250", "1296100.2"}, {"7.050.123", "7050.1"}, {"", ""}};
    for (const auto& [forma, k] : khz) {
        QString t = QString::fromLatin1(forma);
        FormateaFrecuenciaKhz(t);
        EXPECT_EQ(t, QString::fromLatin1(k)) << forma;
    }
}

TEST(TramasCiv, DireccionYFrecuenciaEnLaPlantilla) {
    // toHex() gives lowercase digits, so they are raised to match the expected text.
    auto hex = [](const QByteArray& b) { return QString::fromLatin1(b.toHex().toUpper()); };
    EXPECT_EQ(hex(PoneDireccionCiv(QStringLiteral("FEFE??E003FD"), QStringLiteral("94"))),
              QStringLiteral("FEFE94E003FD"));
    EXPECT_TRUE(PoneDireccionCiv(QString(), QStringLiteral("94")).isEmpty());
    // The ten "?" hold five bytes, two digits each, lowest pair first: 7074000 is padded to
    // 0007074000 and goes out as 00 40 07 07 00.
    const QString setQrg = QStringLiteral("FEFE??E005??????????FD");
    EXPECT_EQ(hex(PoneFrecuenciaCiv(setQrg, QStringLiteral("7A"), QStringLiteral("07.074.000"))),
              QStringLiteral("FEFE7AE0050040070700FD"));
    EXPECT_EQ(hex(PoneFrecuenciaCiv(setQrg, QStringLiteral("94"), QStringLiteral("14.232.100"))),
              QStringLiteral("FEFE94E0050021231400FD"));
    // Ten digits fill the field exactly; one more is refused below.
    EXPECT_EQ(hex(PoneFrecuenciaCiv(setQrg, QStringLiteral("94"), QStringLiteral("1.296.100.100"))),
              QStringLiteral("FEFE94E0050001109612FD"));
    // A frequency that is no number, or too long for the field, sends nothing.
    for (const char* mala : {"14.2x2.100", "", "12.345.678.901", "14,232"})
        EXPECT_TRUE(PoneFrecuenciaCiv(setQrg, QStringLiteral("94"), QString::fromLatin1(mala)).isEmpty()) << mala;
    // So does an address that leaves half the placeholder.
    EXPECT_TRUE(PoneDireccionCiv(QStringLiteral("FEFE??E003FD"), QStringLiteral("9")).isEmpty());
}
