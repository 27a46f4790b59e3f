/*
 * Checks the conversions between locators and coordinates, the distance and bearing between two
 * points, and the two entry points that take text from the user. Coordinates are floats in
 * arc-seconds, east and north positive, and longitude comes before latitude in the calls. Expected
 * values come from hand-worked degrees, from round trips through both conversions, and from
 * reference formulas in double precision written here, so the tested code is not compared with
 * itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geo/Locator.h"
#include "platform/ui/MessageBox.h"

using namespace bv;
using namespace bv::geo;

namespace {

constexpr float kSegundos = 3600.0f;

// The sign is taken from the degrees and applied to the whole sum, so minutes and seconds are
// given as positive numbers. An angle between 0 and -1 degree cannot be expressed through g; the
// tests put the minus in front of the call instead.
float Grados(int g, int m, int s = 0) {
    const float signo = g < 0 ? -1.0f : 1.0f;
    return signo * (float(std::abs(g)) + float(m) / 60.0f + float(s) / 3600.0f);
}

struct Punto {
    float lon = 0, lat = 0;
};

// EXPECT records a failure without stopping, so a refused locator still returns a point; the
// message names the locator to blame.
Punto DeLocator(const char* locator) {
    Punto p;
    EXPECT_TRUE(ConvierteLocatorEnCoordenadas(QString::fromLatin1(locator), p.lon, p.lat)) << locator;
    return p;
}

// The great-circle angle by the haversine formula in double precision, the
// way public calculators give it, times the 111.2 km to a degree of arc.
double DistanciaPublica(Punto a, Punto b) {
    const double r = M_PI / 180.0;
    const double la1 = a.lat / 3600.0 * r, la2 = b.lat / 3600.0 * r;
    const double dla = la2 - la1, dlo = (b.lon - a.lon) / 3600.0 * r;
    const double h = std::sin(dla / 2) * std::sin(dla / 2) +
                     std::cos(la1) * std::cos(la2) * std::sin(dlo / 2) * std::sin(dlo / 2);
    // Dividing by r turns the angle from radians back into degrees before the kilometres per
    // degree are applied.
    return 2.0 * std::asin(std::sqrt(h)) / r * 111.2;
}

// Initial bearing by the usual forward-azimuth formula.
double RumboPublico(Punto a, Punto b) {
    const double r = M_PI / 180.0;
    const double la1 = a.lat / 3600.0 * r, la2 = b.lat / 3600.0 * r, dlo = (b.lon - a.lon) / 3600.0 * r;
    const double y = std::sin(dlo) * std::cos(la2);
    const double x = std::cos(la1) * std::sin(la2) - std::sin(la1) * std::cos(la2) * std::cos(dlo);
    double t = std::atan2(y, x) / r;
    // Brings the result into the range above 0 up to 360, so due north is 360 and not 0, the
    // convention the tests below expect of CalculaDistanciaRumbo.
    if (t <= 0) t += 360.0;
    return t;
}

}  // namespace

TEST(Locator, CentroDelSubcuadroYCuatroCaracteres) {
    // Four characters are read as if LL followed. For IN80 the square starts at 4 W; L is the
    // twelfth letter, 11 * 5' = 55', plus 2'30" to the centre, which leaves 3 degrees 2'30" W. In
    // latitude 11 * 2'30" plus 1'15" gives 28'45" above 40 N.
    Punto in80 = DeLocator("IN80"), in80ll = DeLocator("IN80LL");
    EXPECT_EQ(in80.lon, in80ll.lon);
    EXPECT_EQ(in80.lat, in80ll.lat);
    EXPECT_FLOAT_EQ(in80.lon, -Grados(3, 2, 30) * kSegundos);
    EXPECT_FLOAT_EQ(in80.lat, Grados(40, 28, 45) * kSegundos);

    // D adds 3 * 5' + 2'30" = 17'30" to 4 W, and K adds 10 * 2'30" + 1'15" = 26'15" to 40 N.
    const Punto dk = DeLocator("IN80DK");
    EXPECT_FLOAT_EQ(dk.lon, -Grados(3, 42, 30) * kSegundos);
    EXPECT_FLOAT_EQ(dk.lat, Grados(40, 26, 15) * kSegundos);
    QString vuelta;
    ConvierteCoordenadasEnLocator(vuelta, dk.lon, dk.lat);
    EXPECT_EQ(vuelta, "IN80DK");
}

TEST(Locator, TextosQueNoSonLocator) {
    // Among the refused texts are lower case, five and eight characters, a field letter past S, a
    // letter in a digit's place, and a subsquare letter past X.
    for (const char* malo : {"in80dk", "IN80D", "IN80DK12", "TN80DK", "IN8ADK", "IN80YK", "", "IN"}) {
        float lon = 0, lat = 0;
        EXPECT_FALSE(ConvierteLocatorEnCoordenadas(QString::fromLatin1(malo), lon, lat)) << malo;
    }
    float lon = 0, lat = 0;
    EXPECT_FALSE(ConvierteLocatorEnCoordenadas(QVariant(), lon, lat));
    // S is accepted as a field letter although it starts at 180 E and 90 N, where the grid ends;
    // the next test gets SS00AA for exactly that corner.
    EXPECT_TRUE(ConvierteLocatorEnCoordenadas(QStringLiteral("SS99XX"), lon, lat));
}

TEST(Locator, BordesDeLaRejilla) {
    // Fields are 20 degrees wide and 10 high, counted from 180 W and 90 S. Longitude 0 is
    // therefore 180 / 20 = 9, letter J, and longitude 180 gives 18, letter S. A point on a border
    // belongs to the square that starts there.
    const struct {
        float lonGrados, latGrados;
        const char* locator;
    } casos[] = {
        {180, 90, "SS00AA"}, {-180, -90, "AA00AA"}, {0, 0, "JJ00AA"}, {-3.708333f, 40.4375f, "IN80DK"}};
    for (const auto& c : casos) {
        QString l;
        ConvierteCoordenadasEnLocator(l, c.lonGrados * kSegundos, c.latGrados * kSegundos);
        EXPECT_EQ(l, QString::fromLatin1(c.locator)) << c.lonGrados << " " << c.latGrados;
    }
}

TEST(Locator, CadaSubcuadroVuelveASuLocator) {
    // Every subsquare centre of a few squares, through both conversions.
    for (const char* cuadro : {"IN80", "JN18", "AA00", "SR99", "FF55", "KP20"}) {
        // 24 by 24 letters make 576 centres a square. A centre is 150 arc-seconds from the side
        // borders and 75 from the upper and lower ones, so float rounding has room before it could
        // change a letter.
        for (char x = 'A'; x <= 'X'; ++x) {
            for (char y = 'A'; y <= 'X'; ++y) {
                const QString l = QString::fromLatin1(cuadro) + QChar(x) + QChar(y);
                float lon = 0, lat = 0;
                ASSERT_TRUE(ConvierteLocatorEnCoordenadas(l, lon, lat)) << l.toStdString();
                QString vuelta;
                ConvierteCoordenadasEnLocator(vuelta, lon, lat);
                ASSERT_EQ(vuelta, l);
            }
        }
    }
}

TEST(Distancia, ValoresConocidos) {
    float km = -1, rumbo = -1;
    const Punto dk = DeLocator("IN80DK"), norte = DeLocator("IN81DK"), jn11 = DeLocator("JN11CJ");

    // Two equal points have no direction, yet the bearing has a fixed result, 360, the same as due
    // north.
    CalculaDistanciaRumbo(dk.lon, dk.lat, dk.lon, dk.lat, km, rumbo);
    EXPECT_EQ(km, 0.0f);
    EXPECT_EQ(rumbo, 360.0f);

    // IN81DK lies exactly one degree north of IN80DK: 111.2 km, cut down to 111.
    CalculaDistanciaRumbo(dk.lon, dk.lat, norte.lon, norte.lat, km, rumbo);
    EXPECT_EQ(km, 111.0f);
    EXPECT_EQ(rumbo, 360.0f);
    CalculaDistanciaRumbo(norte.lon, norte.lat, dk.lon, dk.lat, km, rumbo);
    EXPECT_EQ(km, 111.0f);
    EXPECT_EQ(rumbo, 180.0f);

    CalculaDistanciaRumbo(dk.lon, dk.lat, jn11.lon, jn11.lat, km, rumbo);
    EXPECT_EQ(km, 508.0f);
    EXPECT_NEAR(rumbo, 75.97, 0.01);
    CalculaDistanciaRumbo(jn11.lon, jn11.lat, dk.lon, dk.lat, km, rumbo);
    EXPECT_EQ(km, 508.0f);
    EXPECT_NEAR(rumbo, 259.85, 0.01);

    // Over 90 degrees of arc: 20000 plus the negative floor.
    const Punto antipodas = DeLocator("RE78IR");
    // RE78IR is about 1.46 degrees from the exact antipode, some 162.2 km. The floor of -162.2 is
    // -163, and 20000 - 163 = 19837. Plain arc times 111.2 would give about 19853, which is why
    // the comparison with the public formula stays below 90 degrees.
    CalculaDistanciaRumbo(dk.lon, dk.lat, antipodas.lon, antipodas.lat, km, rumbo);
    EXPECT_EQ(km, 19837.0f);
}

TEST(Distancia, ComoUnaCalculadoraPublicaPorDebajoDeNoventaGrados) {
    const struct {
        const char* a;
        const char* b;
    } pares[] = {{"IN80", "JN18"},     {"IN80DK", "IM87AA"}, {"JN18EU", "JO01AB"},
                 {"IN80DK", "KM72KB"}, {"FN31PR", "FN20XR"}, {"IN73DM", "IM76HR"},
                 {"QF56OD", "QF22LE"}, {"JN18EU", "IO91WM"}, {"IN80DK", "FN20XR"}};
    for (const auto& p : pares) {
        const Punto a = DeLocator(p.a), b = DeLocator(p.b);
        float km = -1, rumbo = -1;
        CalculaDistanciaRumbo(a.lon, a.lat, b.lon, b.lat, km, rumbo);
        const double publica = DistanciaPublica(a, b);
        // The result is in whole kilometres, so the reference is floored too. The 1 km of
        // tolerance covers a distance close to a whole number, where a tiny rounding difference
        // moves the floor by one.
        EXPECT_NEAR(km, std::floor(publica), 1.0) << p.a << "-" << p.b;
        EXPECT_NEAR(rumbo, RumboPublico(a, b), 0.05) << p.a << "-" << p.b;
    }
}

TEST(Distancia, In80AJn18) {
    // Madrid's square to the Paris square: about 1050 km at 111.2 km a degree.
    const Punto a = DeLocator("IN80"), b = DeLocator("JN18");
    float km = 0, rumbo = 0;
    CalculaDistanciaRumbo(a.lon, a.lat, b.lon, b.lat, km, rumbo);
    // Stricter than the comparison above: this pair has to match the floored reference exactly.
    EXPECT_EQ(km, float(std::floor(DistanciaPublica(a, b))));
    EXPECT_GT(km, 1000.0f);
    EXPECT_LT(km, 1100.0f);
    EXPECT_GT(rumbo, 0.0f);
    EXPECT_LT(rumbo, 45.0f);
}

TEST(Distancia, MismoMeridiano) {
    float km = 0, rumbo = 0;
    // 3600 arc-seconds are one degree, so this goes from the equator to 1 N along one meridian,
    // and the second call goes back.
    CalculaDistanciaRumbo(0, 0, 0, 3600, km, rumbo);
    EXPECT_EQ(rumbo, 360.0f);
    CalculaDistanciaRumbo(0, 3600, 0, 0, km, rumbo);
    EXPECT_EQ(rumbo, 180.0f);
    EXPECT_EQ(km, 111.0f);
}

TEST(QrbLocators, EnvioPrimeroYCamposDeError) {
    struct Caso {
        const char* enviado;
        const char* recibido;
        bool ok;
        float km;
        qint16 campo;
        const char* mensaje;
    };
    // The sent locator is checked first: with ZZ on both sides the error is field 22, the sent
    // one, and a single box appears. Field 19 is reported once the sent one has passed.
    const Caso casos[] = {
        {"", "XX", true, 0, -1, nullptr},
        {"IN80DK", "", true, 0, -1, nullptr},
        {"IN80DK", "JN11CJ", true, 508, -1, nullptr},
        {"in80dk", "JN11CJ", false, 0, 22, "ERROR en QRA LOCATOR ENVIADO"},
        {"ZZ", "ZZ", false, 0, 22, "ERROR en QRA LOCATOR ENVIADO"},
        {"IN80DK", "JN11C", false, 0, 19, "ERROR en QRA LOCATOR del CORRESPONSAL"},
    };
    for (const Caso& c : casos) {
        // A new script for each case, in place before the call, so the boxes counted below belong
        // to this case alone.
        ui::BoxScript guion;
        float km = -1;
        qint16 campo = -1;
        const bool ok =
            CalculaQrbLocators(QString::fromLatin1(c.enviado), QString::fromLatin1(c.recibido), km, campo);
        EXPECT_EQ(ok, c.ok) << c.enviado << "/" << c.recibido;
        EXPECT_EQ(campo, c.campo) << c.enviado << "/" << c.recibido;
        if (c.ok) {
            EXPECT_EQ(km, c.km);
            EXPECT_TRUE(guion.boxes().isEmpty());
        } else {
            // ASSERT and not EXPECT, because the lines below index the first box.
            ASSERT_EQ(guion.boxes().size(), 1);
            EXPECT_EQ(guion.boxes()[0].text, QString::fromLatin1(c.mensaje));
            EXPECT_EQ(guion.boxes()[0].title, "VERIFICAR QRA LOCATOR");
            EXPECT_EQ(guion.boxes()[0].icon, ui::Icon::Critical);
        }
    }
}

TEST(PosicionTexto, SinCoordenadasNoHayPosicion) {
    float lon = 1, lat = 1;
    // The texts go latitude first, while the results come back longitude first. Comma and point
    // both serve as the decimal mark, and the mixed pairs here and below must give identical
    // floats.
    EXPECT_TRUE(ConviertePosicionTexto("40,5", "-3.5", lon, lat));
    EXPECT_FLOAT_EQ(lat, 40.5f * kSegundos);
    EXPECT_FLOAT_EQ(lon, -3.5f * kSegundos);
    float lon2 = 0, lat2 = 0;
    EXPECT_TRUE(ConviertePosicionTexto("40.5", "-3,5", lon2, lat2));
    EXPECT_EQ(lon, lon2);
    EXPECT_EQ(lat, lat2);
    for (const auto& [la, lo] : {std::pair{"", ""}, {"40", ""}, {"", "3"}, {"x", "3"}}) {
        EXPECT_FALSE(ConviertePosicionTexto(QString::fromLatin1(la), QString::fromLatin1(lo), lon, lat))
            << la << "," << lo;
    }
}
