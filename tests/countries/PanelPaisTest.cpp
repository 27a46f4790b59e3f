/*
 * Checks how the result of a country lookup reaches a panel and how a heading is written as text.
 * The fixture fills an empty country base with four entities and two districts, opens it in an
 * EstadoPaises and takes a locator as the own position. Muestra then looks up a callsign and has
 * MuestraDatosPais write the result through the panel interface. A fake panel keeps the written
 * texts in a map, so boxes, colour and counts are compared without a window. The lookup has to
 * come before the display, which reads what the lookup left in estado.
 */
#include <gtest/gtest.h>

#include <map>

#include "BasePaisesPrueba.h"
#include "countries/Paises.h"
#include "countries/PanelPais.h"
#include "geo/Locator.h"
#include "support/TempFolder.h"

// The overload sits in QString's own namespace, where the test library finds it by
// argument-dependent lookup.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace bv;
using namespace bv::paises;

namespace {

// A window's panel in a map; the bureau colour and the station distance recorded.
class Panel : public PanelPais {
public:
    explicit Panel(QString nombre = QStringLiteral("FQsos")) : nombre_(std::move(nombre)) {}
    QString NombreFormulario() const override { return nombre_; }
    QString TextoPanel(CajaPanel c) const override {
        auto it = cajas.find(c);
        return it == cajas.end() ? QString() : it->second;
    }
    void PonTextoPanel(CajaPanel c, const QString& t) override { cajas[c] = t; }
    // The counter separates a panel whose colour was never touched from one set back to false,
    // which rojo alone cannot show.
    void PonAreaEnRojo(bool r) override {
        rojo = r;
        ++colores;
    }
    void LimpiaDistanciaEstacion() override { ++distanciasLimpias; }

    std::map<CajaPanel, QString> cajas;
    bool rojo = false;
    int colores = 0;
    int distanciasLimpias = 0;

private:
    QString nombre_;
};

class PanelPaisTest : public ::testing::Test {
protected:
    void SetUp() override {
        base = test::CreaBasePaisesVacia(carpeta.file(QStringLiteral("Paises.Mdb")));
        db::Database& b = *base;
        // EA has decimal commas and EA8 decimal points, so both spellings are in the base. P5
        // carries the no-bureau flag, and ZZ has a country row but empty coordinates.
        b.execute(
            QStringLiteral("INSERT INTO Dxcc (Dxcc, Pais, Latitud, Longitud, Waz, Itu, Continente, "
                           "PaisSinBureau) VALUES "
                           "('EA', 'España', '40,5', '-3,5', '14', '37', 'EU', 0), "
                           "('EA8', 'Islas Canarias', '28.5', '-15.5', '33', '36', 'AF', 0), "
                           "('P5', 'Corea del Norte', '39', '125.75', '25', '44', 'AS', 1), "
                           "('ZZ', 'Sin posición', '', '', '1', '2', 'OC', 0)"));
        test::AnadePrefijo(b, "EA", "EA");
        test::AnadePrefijo(b, "EA8", "EA8");
        test::AnadePrefijo(b, "P5", "P5");
        test::AnadePrefijo(b, "ZZ", "ZZ");
        // The Madrid row differs from its country on purpose: longitude -3.7 against -3.5 and an
        // empty Waz against 14, so a test can tell which row supplied a box.
        b.execute(
            QStringLiteral("INSERT INTO Regiones (Prefijo, Dxcc, Region, Latitud, Longitud, Waz, Itu, "
                           "Continente) VALUES ('EA4*', 'EA', 'Madrid', '40.5', '-3.7', '', '37', 'EU'), "
                           "('P51*', 'P5', 'Pyongyang', '39', '125.75', '25', '44', 'AS')"));
        estado.AbreBasePaises(base);
        // The position comes back in seconds of arc, the unit the tests also use when they
        // multiply degrees by 3600 before asking for a distance.
        geo::ConvierteLocatorEnCoordenadas(QStringLiteral("JN11CJ"), lon, lat);  // Barcelona
    }

    void Muestra(Panel& p, const QString& indicativo) {
        estado.BuscaPaisIndicativo(indicativo);
        MuestraDatosPais(p, estado, lon, lat);
    }

    test::TempFolder carpeta;
    std::shared_ptr<db::Database> base;
    EstadoPaises estado;
    float lon = 0, lat = 0;
};

TEST(RumbosTest, TablaDeRumbos) {
    struct Caso {
        float rumbo;
        const char* texto;
    };
    // The second figure is the opposite heading, kept within 001 to 360: 181 gives 001 and 180
    // gives 360, not 000. Halves go to the even number, so 44.5 becomes 044 while 45.5 becomes
    // 046.
    for (const Caso& c : {Caso{180.0f, "180 | 360"}, Caso{181.0f, "181 | 001"}, Caso{360.0f, "360 | 180"},
                          Caso{44.5f, "044 | 224"}, Caso{45.5f, "046 | 226"}, Caso{45.2f, "045 | 225"},
                          Caso{0.4f, "000 | 180"}})
        EXPECT_EQ(TextoRumbos(c.rumbo), QString::fromLatin1(c.texto)) << c.rumbo;
}

TEST_F(PanelPaisTest, UnDistritoDaSuPosicionYSusZonas) {
    Panel p;
    Muestra(p, QStringLiteral("EA4ABC"));
    EXPECT_EQ(p.cajas[CajaPanel::Prefijo], "EA");
    EXPECT_EQ(p.cajas[CajaPanel::Pais], "España");
    EXPECT_EQ(p.cajas[CajaPanel::Area], "Madrid");
    EXPECT_EQ(p.cajas[CajaPanel::Latitud], "40.5");
    EXPECT_EQ(p.cajas[CajaPanel::Longitud], "-3.7");
    EXPECT_EQ(p.cajas[CajaPanel::Waz], "");  // empty in the district, not taken from the country
    EXPECT_EQ(p.cajas[CajaPanel::Itu], "37");
    float lonD = -3.7f * 3600.0f, latD = 40.5f * 3600.0f, km = 0, rumbo = 0;
    geo::CalculaDistanciaRumbo(lon, lat, lonD, latD, km, rumbo);
    // The kilometres are cut to a whole number, not rounded, so 1000.9 would be shown as 1000.
    EXPECT_EQ(p.cajas[CajaPanel::DistanciaPais], QString::number(qint64(km)));
    EXPECT_EQ(p.cajas[CajaPanel::RumboPais], TextoRumbos(rumbo));
    EXPECT_FALSE(p.rojo);
    // Without a district the country's row; "40,5" reads as 40.5.
    Panel q;
    Muestra(q, QStringLiteral("EA1XX"));
    EXPECT_EQ(q.cajas[CajaPanel::Area], "");
    EXPECT_EQ(q.cajas[CajaPanel::Waz], "14");
    float lonP = -3.5f * 3600.0f, latP = 40.5f * 3600.0f;
    geo::CalculaDistanciaRumbo(lon, lat, lonP, latP, km, rumbo);
    EXPECT_EQ(q.cajas[CajaPanel::DistanciaPais], QString::number(qint64(km)));
}

TEST_F(PanelPaisTest, LaMarcaSinBureauEnRojoSalvoEnFBase) {
    Panel p;
    Muestra(p, QStringLiteral("P51AA"));
    EXPECT_EQ(p.cajas[CajaPanel::Area], "País SIN Bureau");  // over the district's name
    EXPECT_TRUE(p.rojo);
    Muestra(p, QStringLiteral("EA8ZZ"));
    EXPECT_FALSE(p.rojo);  // the window-text colour again
    EXPECT_EQ(p.cajas[CajaPanel::Area], "");

    // A panel named FBase keeps the district's name for the same callsign, and its colour method
    // is not called even once.
    Panel base(QStringLiteral("FBase"));
    Muestra(base, QStringLiteral("P51AA"));
    EXPECT_EQ(base.cajas[CajaPanel::Area], "Pyongyang");
    EXPECT_EQ(base.colores, 0);
    EXPECT_FALSE(base.cajas[CajaPanel::RumboPais].isEmpty());
}

TEST_F(PanelPaisTest, SinPaisOSinPosicionNoHayDistancia) {
    Panel p;
    Muestra(p, QStringLiteral("EA4ABC"));
    ASSERT_FALSE(p.cajas[CajaPanel::RumboPais].isEmpty());
    Muestra(p, QStringLiteral("1A0"));  // no country: the panel stays clear
    for (auto c : {CajaPanel::Prefijo, CajaPanel::Pais, CajaPanel::Latitud, CajaPanel::DistanciaPais,
                   CajaPanel::RumboPais})
        EXPECT_EQ(p.cajas[c], "");
    // One clearing for each of the two Muestra calls so far, including the one that found no
    // country.
    EXPECT_EQ(p.distanciasLimpias, 2);
    Muestra(p, QStringLiteral("ZZ1A"));
    EXPECT_EQ(p.cajas[CajaPanel::Prefijo], "ZZ");
    EXPECT_EQ(p.cajas[CajaPanel::Latitud], "");
    EXPECT_EQ(p.cajas[CajaPanel::DistanciaPais], "");  // not a distance to latitude 0, longitude 0
    EXPECT_EQ(p.cajas[CajaPanel::RumboPais], "");
    // No own position: nothing to measure from.
    estado.BuscaPaisIndicativo(QStringLiteral("EA4ABC"));
    // 700000 seconds of arc are about 194 degrees, outside the range of a longitude or a latitude.
    // The country's texts are still written, but no distance is.
    MuestraDatosPais(p, estado, 700000.0f, 700000.0f);
    EXPECT_EQ(p.cajas[CajaPanel::Pais], "España");
    EXPECT_EQ(p.cajas[CajaPanel::DistanciaPais], "");
}

TEST_F(PanelPaisTest, LimpiarEnFBaseDejaElRumbo) {
    Panel base(QStringLiteral("FBase"));
    base.cajas[CajaPanel::RumboPais] = QStringLiteral("045 | 225");
    base.cajas[CajaPanel::Pais] = QStringLiteral("España");
    LimpiaDatosPais(base);
    EXPECT_EQ(base.cajas[CajaPanel::RumboPais], "045 | 225");
    EXPECT_EQ(base.cajas[CajaPanel::Pais], "");
    EXPECT_EQ(base.distanciasLimpias, 0);
}

}  // namespace
