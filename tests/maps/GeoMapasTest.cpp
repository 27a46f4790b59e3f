// The general maps window on the maps the build draws, through its widgets.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <memory>

#include "support/Rotulos.h"
#include "geo/Locator.h"
#include "geo/Mapas.h"
#include "maps/GeoMapas.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/MessageBox.h"
#include "support/TempFolder.h"

using namespace bv;
using namespace bv::maps;

namespace {

// Stands for a position that is not known. It is in seconds of arc and lies beyond 648000, which
// is 180 degrees, so no real longitude or latitude can equal it.
constexpr float kNo = 700000.0f;

// Whether the conversion succeeded is not looked at here or in Lt, so both are to be given valid
// locators.
float Lg(const char* locator) {
    float lon = 0, lat = 0;
    geo::ConvierteLocatorEnCoordenadas(QString::fromLatin1(locator), lon, lat);
    return lon;
}
float Lt(const char* locator) {
    float lon = 0, lat = 0;
    geo::ConvierteLocatorEnCoordenadas(QString::fromLatin1(locator), lon, lat);
    return lat;
}

// The own station goes in as coordinates and the correspondent as a received locator. The
// correspondent's country, province and record are left at their defaults, so an empty second
// argument means a correspondent without a position.
EntradaMapas Entrada(const char* propio, const char* corresponsal) {
    EntradaMapas e;
    e.FormularioOrigen = QStringLiteral("FBase");
    e.LongitudPropia = Lg(propio);
    e.LatitudPropia = Lt(propio);
    e.IndicativoMapaBase = QStringLiteral("EA4XX");
    e.IndicativoCorresponsal = QStringLiteral("EA3ZZ");
    e.LocatorCorresponsal = QString::fromLatin1(corresponsal);
    return e;
}

// Runs the window on copies of the map databases in a folder of its own. Closings are counted and
// requests for a detail map are stored in a list, so a test can check them without a second
// window.
class GeoMapasTest : public ::testing::Test {
protected:
    test::TempFolder carpeta{true};
    std::unique_ptr<GeoMapas> v;
    int cerrada = 0;
    QVector<DetallePedido> detalles;

    void SetUp() override {
        // Both files must be in place before the window opens. As they are copies, a test may
        // delete one without touching the build's templates.
        for (const char* nombre : {geo::kBaseMapas, geo::kBaseGeoMapas})
            ASSERT_TRUE(QFile::copy(QDir(test::binDir()).filePath(QStringLiteral("Plantillas/") + nombre),
                                    carpeta.file(QString::fromLatin1(nombre))));
    }
    void TearDown() override {
        // The unique_ptr owns the window. If closing deleted it as well, it would be destroyed
        // twice, so the attribute is turned off before the reset.
        if (v) v->setAttribute(Qt::WA_DeleteOnClose, false);
        v.reset();
    }
    // Opens a window in place of any earlier one. The detail callback is set before show(), so no
    // request can come from the user interface without being recorded.
    GeoMapas* Abre(EntradaMapas e) {
        v = std::make_unique<GeoMapas>(std::move(e), [this] { ++cerrada; });
        v->setAttribute(Qt::WA_DeleteOnClose, false);
        v->AbreDetalle = [this](const DetallePedido& d) { detalles << d; };
        v->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(v.get()));
        EXPECT_EQ(bv::test::MarcoFueraDePantalla(v.get()), "");
        return v.get();
    }
    // The point is in pixels of the map image and may have a fraction. The event goes directly to
    // Image1, so positions on the far edge, such as x = 720 in an image 720 wide, can be tested
    // though a real pointer would be outside.
    void Raton(QEvent::Type tipo, QPointF p, Qt::MouseButton boton = Qt::NoButton) {
        QMouseEvent e(tipo, p, v->Image1->mapToGlobal(p), boton, tipo == QEvent::MouseMove ? Qt::NoButton : boton,
                      Qt::NoModifier);
        QApplication::sendEvent(v->Image1, &e);
    }
    void Mueve(QPointF p) { Raton(QEvent::MouseMove, p); }
    // Moves before pressing, as a real pointer does, so the window has read the position when the
    // button goes down.
    void Pulsa(QPointF p) {
        Mueve(p);
        Raton(QEvent::MouseButtonPress, p, Qt::LeftButton);
    }
    void Suelta(QPointF p) { Raton(QEvent::MouseButtonRelease, p, Qt::LeftButton); }
    void Entra(QWidget* w) {
        QEnterEvent e(QPointF(2, 2), QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(w, &e);
    }
    // The position the window reads at a pixel of the Spain map.
    void Coordenadas(QPointF p, float& lon, float& lat) const {
        // Pixels become seconds by the scale of the map, and the corrections for Spain come after.
        // y grows downwards while latitude grows upwards, hence the subtraction: without
        // corrections, row 240 is 160200 - 67.5 x 240 = 144000.
        lon = geo::CorrigeLongitud(v->EscalaX() * float(p.x()) + v->Oeste());
        lat = geo::CorrigeLatitud(v->Norte() - v->EscalaY() * float(p.y()));
    }
};

}  // namespace

// The position is built up in steps, from the country to the province and locator of the record,
// the province of the contact and the received locator. A later step that yields a valid position
// replaces the earlier one; a step that does not leaves it alone.
TEST(PosicionCorresponsal, CadaPasoQueValeSustituyeAlAnterior) {
    // Each case starts from a fresh copy of this entry, so what one case sets does not reach the
    // next. The country's position is -4 x 3600 and 40 x 3600 seconds.
    auto base = [] {
        EntradaMapas e;
        e.IndicativoCorresponsal = QStringLiteral("EA1AAA");
        e.LongitudCorresponsal = -14400;  // the country: 4 W, 40 N
        e.LatitudCorresponsal = 144000;
        return e;
    };
    const struct {
        const char* que;
        std::function<void(EntradaMapas&)> prepara;
        float lon, lat;
    } casos[] = {
        {"sin país ni nada", [](EntradaMapas& e) { e.LongitudCorresponsal = e.LatitudCorresponsal = kNo; }, kNo, kNo},
        {"solo el país", [](EntradaMapas&) {}, -14400, 144000},
        {"la provincia de la ficha", [](EntradaMapas& e) { e.ProvinciaFichaCorresponsal = "MADRID"; },
         Lg("IN80DK"), Lt("IN80DK")},
        {"el locator de la ficha gana a su provincia",
         [](EntradaMapas& e) {
             e.ProvinciaFichaCorresponsal = "MADRID";
             e.LocatorFichaCorresponsal = "IN70AA";
         },
         Lg("IN70AA"), Lt("IN70AA")},
        {"la misma provincia en el QSO no se busca otra vez",
         [](EntradaMapas& e) {
             // With the same province on both sides, the contact's province adds nothing new.
             // Searching for it again would bring the position back to IN80DK and lose the more
             // exact IN70AA.
             e.ProvinciaFichaCorresponsal = e.ProvinciaCorresponsal = "MADRID";
             e.LocatorFichaCorresponsal = "IN70AA";
         },
         Lg("IN70AA"), Lt("IN70AA")},
        {"otra provincia en el QSO gana al locator de la ficha",
         [](EntradaMapas& e) {
             e.ProvinciaFichaCorresponsal = "MADRID";
             // Here the province does differ from the record's, so the record's locator no longer
             // applies and the position becomes that of BARCELONA, JN11CJ.
             e.ProvinciaCorresponsal = "BARCELONA";
             e.LocatorFichaCorresponsal = "IN70AA";
         },
         Lg("JN11CJ"), Lt("JN11CJ")},
        {"el locator recibido gana",
         [](EntradaMapas& e) {
             e.LocatorFichaCorresponsal = "IN70AA";
             e.LocatorCorresponsal = "IN53TJ";
         },
         Lg("IN53TJ"), Lt("IN53TJ")},
        {"portable: vuelve al país",
         [](EntradaMapas& e) {
             // The /P sets aside what the record says, since the station is away from home. A
             // locator received in the contact still counts, as the next case shows.
             e.IndicativoCorresponsal = "EA1AAA/P";
             e.ProvinciaFichaCorresponsal = "MADRID";
             e.LocatorFichaCorresponsal = "IN70AA";
         },
         -14400, 144000},
        {"portable con locator recibido",
         [](EntradaMapas& e) {
             e.IndicativoCorresponsal = "EA1AAA/P";
             e.LocatorFichaCorresponsal = "IN70AA";
             e.LocatorCorresponsal = "IN53TJ";
         },
         Lg("IN53TJ"), Lt("IN53TJ")},
        {"un locator recibido que no vale deja la provincia",
         [](EntradaMapas& e) {
             e.ProvinciaFichaCorresponsal = "MADRID";
             // The first two letters of a locator run from A to R, so ZZ99 is not one, and the
             // province found before it stands.
             e.LocatorCorresponsal = "ZZ99";
         },
         Lg("IN80DK"), Lt("IN80DK")},
        {"un locator de ficha que no vale deja el país", [](EntradaMapas& e) { e.LocatorFichaCorresponsal = "in80"; },
         -14400, 144000},
    };
    for (const auto& c : casos) {
        EntradaMapas e = base();
        c.prepara(e);
        // Starts from a value that no case expects, so a function that left either output
        // unwritten would fail.
        float lon = 1, lat = 1;
        PosicionCorresponsal(e, lon, lat);
        // Exact equality is right here, as the expected numbers come from the same conversion or
        // are whole seconds that a float holds exactly.
        EXPECT_EQ(lon, c.lon) << c.que;
        EXPECT_EQ(lat, c.lat) << c.que;
    }
}

// Degrees are cut from the value as it comes, while minutes and seconds are taken from the rounded
// total. 3599.6 rounds to 3600, whose minutes and seconds are 0, but its degree stays 0. The
// letter follows the sign before rounding, so -0.4 is O or S although all its numbers are 0.
TEST(TextoCoordenada, GradosSinRedondearMinutosYSegundosRedondeados) {
    const struct {
        float valor;
        bool longitud;
        const char* texto;
    } casos[] = {{3599.6f, true, "0º 0' 0'' E"}, {-0.4f, true, "0º 0' 0'' O"},   {-0.4f, false, "0º 0' 0'' S"},
                 {-13325, true, "3º 42' 5'' O"}, {145440, false, "40º 24' 0'' N"}, {0.5f, true, "0º 0' 0'' E"},
                 {1.5f, true, "0º 0' 2'' E"}};
    // Halves go to the even second: 0.5 is shown as 0 and 1.5 as 2.
    for (const auto& c : casos) EXPECT_EQ(TextoCoordenada(c.valor, c.longitud), QString::fromUtf8(c.texto)) << c.valor;
}

// The window chooses the map from the two stations. With the own station in Madrid, a
// correspondent in Barcelona gives Spain, family 1; one in Milan gives Europe, family 2; one in
// Japan gives the world, family 3.
TEST_F(GeoMapasTest, ElMapaDeInicioYLasMarcasDeLasDosEstaciones) {
    // The pixels worked out by hand: a locator's square centre in seconds
    // (IN80DK -13350, 145575; JN11CJ 7950, 149025; PM95UQ 502950, 128475;
    // JN45LL 32250, 163725), on the map's corners as Mapas.Mdb gives them
    // (España -36000..18000, 160200..127800; MundoC -648000..648000,
    // 324000..-324000; EuropaC -90000..162000, 259200..122400) over 720 x 480
    // pixels; on Spain's map moved by its corrections first (IN80DK -240 and
    // +660 seconds, JN11CJ +120 and +720).
    const struct {
        const char* corresponsal;
        const char* mapa;
        int familia;
        QPointF base, contacto;
    } casos[] = {{"JN11CJ", "España", 1, {298.8, 206.89}, {587.6, 154.89}},
                 {"PM95UQ", "MundoC", 3, {352.58, 132.17}, {639.42, 144.83}},
                 {"JN45LL", "EuropaC", 2, {219.0, 398.68}, {349.29, 335.0}}};
    for (const auto& c : casos) {
        Abre(Entrada("IN80DK", c.corresponsal));
        EXPECT_EQ(v->windowTitle(), "Mapas Generales");
        EXPECT_EQ(v->objectName(), "GeoMapas");
        EXPECT_EQ(v->FamiliaMapa(), c.familia) << c.corresponsal;
        EXPECT_EQ(v->MapaMostrado(), QString::fromUtf8(c.mapa)) << c.corresponsal;
        EXPECT_EQ(v->Modo(), 1);
        EXPECT_TRUE(v->SSOption1[1]->isChecked());
        EXPECT_EQ(v->Image1->size(), QSize(720, 480));
        const struct {
            QFrame* marca;
            QLabel* etiqueta;
            QPointF p;
            const char* indicativo;
        } marcas[] = {{v->PosicionBase, v->LabelBase, c.base, "EA4XX"},
                      {v->PosicionContacto, v->LabelContacto, c.contacto, "EA3ZZ"}};
        for (const auto& m : marcas) {
            ASSERT_TRUE(m.marca->isVisible()) << m.indicativo;
            const QPointF p = m.p;
            // A mark sits on whole pixels, hence the margin of one. For IN80DK on Spain, x =
            // (-13350 - 240 + 36000) / 75 = 298.8 and y = (160200 - 145575 - 660) / 67.5 = 206.89.
            EXPECT_NEAR(m.marca->geometry().center().x(), p.x(), 1.0) << m.indicativo;
            EXPECT_NEAR(m.marca->geometry().center().y(), p.y(), 1.0) << m.indicativo;
            EXPECT_EQ(m.etiqueta->text(), m.indicativo);
            EXPECT_TRUE(m.etiqueta->isVisible());
            // The callsign stands to the left of its mark and must not cover it.
            EXPECT_LT(m.etiqueta->geometry().right(), m.marca->x());
        }
        // Closing has to call the window's callback exactly once. The object itself survives,
        // because deletion on close is off, and is released by hand two lines below; the count
        // returns to zero for the next map.
        v->close();
        EXPECT_EQ(cerrada, 1);
        cerrada = 0;
        v.reset();
    }
}

// One station for each half of the rule. The base has a position but its callsign is cleared; the
// correspondent has a callsign but no position.
TEST_F(GeoMapasTest, UnaEstacionSinPosicionOSinIndicativoNoSeMarca) {
    EntradaMapas e = Entrada("IN80DK", "");
    e.IndicativoMapaBase.clear();
    Abre(e);
    EXPECT_FALSE(v->PosicionBase->isVisible());
    EXPECT_FALSE(v->LabelBase->isVisible());
    EXPECT_FALSE(v->PosicionContacto->isVisible());  // 700000: not known
}

TEST_F(GeoMapasTest, LosBordesDelPunteroYLaVueltaDe180Grados) {
    Abre(Entrada("IN80DK", "PM95UQ"));
    v->Mundo->click();
    // The world takes 1296000 seconds over 720 pixels, 1800 each. Both edges are the same
    // meridian, yet 648000 at the right edge is kept as it is and not turned into -648000.
    Mueve(QPointF(0, 240));
    EXPECT_FLOAT_EQ(v->LongitudOrigen(), -648000);
    Mueve(QPointF(720, 240));
    EXPECT_FLOAT_EQ(v->LongitudOrigen(), 648000);
    v->Oceania->click();
    EXPECT_EQ(v->MapaMostrado(), "OceaniaC");
    Mueve(QPointF(0, 0));
    // The Oceania map begins at 100 E and covers 140 degrees, 700 seconds a pixel. Its right edge
    // is 360000 + 504000 = 864000, past 180 degrees, and 864000 - 1296000 = -432000, which is 120
    // W.
    EXPECT_FLOAT_EQ(v->LongitudOrigen(), 360000);
    EXPECT_FLOAT_EQ(v->LatitudOrigen(), 36000);
    Mueve(QPointF(720, 100));
    EXPECT_FLOAT_EQ(v->LongitudOrigen(), -432000);  // east + 1296000, brought back once
    // 70 degrees on from 100 E, and 10 more across 180.
    Mueve(QPointF(360, 100));
    EXPECT_FLOAT_EQ(v->LongitudOrigen(), 612000);
    EXPECT_EQ(v->OrigenLg->text(), "170º 0' 0'' E");
    // 20 degrees are 102.86 pixels on this map. From 612000 they lead to 684000, beyond 648000,
    // and the longitude comes back as -612000, 170 W. The fraction of a pixel is the reason for
    // the margin.
    Mueve(QPointF(360 + 720.0 * 20 / 140, 100));
    EXPECT_NEAR(v->LongitudOrigen(), -612000, 1);
}

// Spain's map corrects its readings by bands of longitude and latitude. These points fall on both
// sides of a band's limit, to fix which side the limit itself belongs to.
TEST_F(GeoMapasTest, LasCorreccionesDeEspanaEnLosLimitesDeSusBandas) {
    Abre(Entrada("IN80DK", "JN11CJ"));
    ASSERT_EQ(v->FamiliaMapa(), 1);
    // The scales are checked first because the pixels below are worked out from them: 54000 / 720
    // = 75 seconds across and 32400 / 480 = 67.5 down.
    ASSERT_FLOAT_EQ(v->EscalaX(), 75);
    ASSERT_FLOAT_EQ(v->EscalaY(), 67.5f);
    // 2 degrees west exactly: no correction; one second more to the west: +240.
    Mueve(QPointF(384, 100));
    EXPECT_FLOAT_EQ(v->LongitudOrigen(), -7200);
    Mueve(QPointF(384 - 1.0 / 75, 100));
    EXPECT_NEAR(v->LongitudOrigen(), -7201 + 240, 0.01);
    // 40 degrees 0 seconds: -660; just below: -480.
    Mueve(QPointF(100, 240));
    EXPECT_FLOAT_EQ(v->LatitudOrigen(), 144000 - 660);
    // A hundredth of a pixel is 0.675 seconds of latitude, enough to fall under 40 degrees and
    // into the band that subtracts 480.
    Mueve(QPointF(100, 240.01));
    EXPECT_NEAR(v->LatitudOrigen(), 160200 - 67.5 * 240.01 - 480, 0.01);
}

TEST_F(GeoMapasTest, ElLocatorDelClicCambiaDeLadoEnLosBordes) {
    Abre(Entrada("IN80DK", "JN11CJ"));
    Pulsa(QPointF(300, 200));
    ASSERT_TRUE(v->QraLocator->isVisible());
    QString esperado;
    geo::ConvierteCoordenadasEnLocator(esperado, v->LongitudOrigen(), v->LatitudOrigen());
    EXPECT_EQ(v->QraLocator->text(), esperado);
    EXPECT_EQ(v->QraLocator->text().size(), 6);  // six characters on Spain
    // The label stands 13 pixels to the right of the pointer and level with it, as long as there
    // is room.
    EXPECT_EQ(v->QraLocator->pos(), QPoint(313, 200));
    Suelta(QPointF(300, 200));
    EXPECT_FALSE(v->QraLocator->isVisible());
    // Five pixels from the lower right corner the label does not fit on the map, so it goes over
    // to the left and above, its own size plus 13 pixels away.
    Pulsa(QPointF(715, 475));
    const QSize t = v->QraLocator->size();
    EXPECT_EQ(v->QraLocator->pos(), QPoint(715 - (t.width() + 13), 475 - (t.height() + 13)));
    Suelta(QPointF(715, 475));
    v->Mundo->click();
    Pulsa(QPointF(300, 200));
    EXPECT_EQ(v->QraLocator->text().size(), 4);  // four on the world
}

// Mode 1 reads coordinates, mode 2 waits for the origin and mode 3 has the origin fixed and
// measures to the pointer. A press in mode 3 ends one leg and begins the next, so the mode stays
// at 3.
TEST_F(GeoMapasTest, LasDistanciasVanPorTramosUnoTrasOtro) {
    Abre(Entrada("IN80DK", "JN11CJ"));
    v->Distancias->click();
    EXPECT_EQ(v->Modo(), 2);
    EXPECT_TRUE(GeoMapas::Resaltado(v->Distancias));
    EXPECT_FALSE(GeoMapas::Resaltado(v->Coordenadas));
    EXPECT_TRUE(v->DestinoLg->isVisible());
    EXPECT_FALSE(v->Mundo->isVisible());
    EXPECT_EQ(bv::test::MarcoFueraDePantalla(v.get()), "");
    Pulsa(QPointF(300, 200));
    EXPECT_EQ(v->Modo(), 3);
    const QString origen = v->OrigenLg->text();
    Mueve(QPointF(500, 150));
    EXPECT_TRUE(v->Image1->HayLinea());
    // In mode 3 a move changes the destination and leaves the origin as it was.
    EXPECT_EQ(v->OrigenLg->text(), origen);
    EXPECT_FALSE(v->DestinoLg->text().isEmpty());
    float km = 0, rumbo = 0;
    // The pointer's position worked out again from its pixel: 75 x 500 - 36000 = 1500 and 160200 -
    // 67.5 x 150 = 150075, both then corrected as the window does.
    geo::CalculaDistanciaRumbo(v->LongitudOrigen(), v->LatitudOrigen(), geo::CorrigeLongitud(75 * 500 - 36000),
                               geo::CorrigeLatitud(160200 - 67.5f * 150), km, rumbo);
    EXPECT_EQ(v->Km->text(), QString::number(double(km)));
    EXPECT_EQ(v->Rumbo->text(), QString::number(double(rumbo)));
    // Kept to compare with the origin of the next leg, as the texts change with the next moves.
    const QString destino = v->DestinoLg->text(), destinoLt = v->DestinoLt->text();
    // The second press starts the next leg where the first ended.
    Pulsa(QPointF(500, 150));
    EXPECT_EQ(v->OrigenLg->text(), destino);
    EXPECT_EQ(v->OrigenLt->text(), destinoLt);
    // The new leg has no length yet, so there is no line until the pointer moves again.
    EXPECT_FALSE(v->Image1->HayLinea());
    Mueve(QPointF(600, 300));
    EXPECT_EQ(v->Image1->FinLinea(), QPointF(600, 300));
    {
        // The line shows on the white sea: white along it, a dark edge beside it.
        const QImage pintada = v->Image1->grab().toImage();
        // The line is looked at halfway, away from both of its ends.
        const QPoint medio(550, 225);  // halfway from (500, 150) to (600, 300)
        EXPECT_EQ(pintada.pixelColor(medio), QColor(Qt::white));
        EXPECT_EQ(pintada.pixelColor(medio + QPoint(1, 0)), QColor(Qt::black));
    }
    EXPECT_NE(v->DestinoLg->text(), destino);

    // The names option keeps the mode; a map button goes back to coordinates.
    v->SSOption1[0]->click();
    EXPECT_EQ(v->Modo(), 3);
    EXPECT_EQ(v->OpcionNombres(), 1);
    // Mundo was hidden on entering the distance mode, but click() acts on any enabled button,
    // whether it shows or not.
    v->Mundo->click();
    EXPECT_EQ(v->Modo(), 1);
    // Option 0 of the names is in force, hence MundoE; with option 1 the world map is MundoC.
    EXPECT_EQ(v->MapaMostrado(), "MundoE");
    EXPECT_TRUE(v->SSOption1[0]->isEnabled());
    v->Espana->click();
    // The choice of names is closed on the map of Spain and open on the world map.
    EXPECT_FALSE(v->SSOption1[0]->isEnabled());
    EXPECT_TRUE(v->OpcionesEA->isVisible());
    EXPECT_TRUE(v->OtrosMapas->isVisible());
}

// Through the window, as the pointer reaches it: the station marks do not
// stand between the pointer and the map.
TEST_F(GeoMapasTest, ElPunteroSobreUnaMarcaSigueEnElMapa) {
    Abre(Entrada("IN80DK", "JN11CJ"));
    // These events go to the top window and Qt finds the widget under the pointer. Sent straight
    // to Image1, as Raton does, they would pass even if a mark were in the way.
    QWindow* ventana = v->windowHandle();
    auto enVentana = [this](QPoint p) { return v->Image1->mapTo(v.get(), p); };
    for (QFrame* marca : {v->PosicionBase, v->PosicionContacto}) {
        ASSERT_TRUE(marca->isVisible());
        const QPoint centro = marca->geometry().center();
        // Goes to a far corner first, so the text read there differs from the one at the mark.
        // Were the mark to catch the pointer, the old text would remain and the check would fail.
        QTest::mouseMove(ventana, enVentana(QPoint(5, 5)));
        const QString lejos = v->OrigenLg->text();
        QTest::mouseMove(ventana, enVentana(centro));
        float lon = 0, lat = 0;
        Coordenadas(QPointF(centro), lon, lat);
        EXPECT_EQ(v->OrigenLg->text(), TextoCoordenada(lon, true)) << marca->objectName().toStdString();
        EXPECT_NE(v->OrigenLg->text(), lejos);
        EXPECT_EQ(v->OrigenLt->text(), TextoCoordenada(lat, false));
    }
    // A leg from the own station's mark to the correspondent's.
    v->Distancias->click();
    // The marks' geometry is in pixels of the map image, the same measure that enVentana and
    // Coordenadas expect.
    const QPoint desde = v->PosicionBase->geometry().center(), hasta = v->PosicionContacto->geometry().center();
    QTest::mouseMove(ventana, enVentana(desde));
    QTest::mousePress(ventana, Qt::LeftButton, Qt::NoModifier, enVentana(desde));
    EXPECT_EQ(v->Modo(), 3);
    QTest::mouseMove(ventana, enVentana(hasta));
    float lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0, km = 0, rumbo = 0;
    Coordenadas(QPointF(desde), lon1, lat1);
    Coordenadas(QPointF(hasta), lon2, lat2);
    geo::CalculaDistanciaRumbo(lon1, lat1, lon2, lat2, km, rumbo);
    EXPECT_EQ(v->Km->text(), QString::number(double(km)));
    // Broad limits from real geography, which do not depend on the functions that gave the
    // expected text.
    EXPECT_GT(km, 400);  // Madrid to Barcelona, about 500 km
    EXPECT_LT(km, 600);
    QTest::mouseRelease(ventana, Qt::LeftButton, Qt::NoModifier, enVentana(hasta));
}

// Entering a control replaces the help of the previous one without leaving it first. The number
// shown is 1 for the coordinates, 2 for the distances and 0 when there is no help.
TEST_F(GeoMapasTest, LosMensajesDeAyudaUnoTrasOtro) {
    Abre(Entrada("IN80DK", "JN11CJ"));
    EXPECT_FALSE(v->Mensaje->isVisible());
    Entra(v->Coordenadas);
    EXPECT_TRUE(v->Mensaje->isVisible());
    EXPECT_TRUE(v->Mensaje->text().startsWith("Pulsar para obtener las Coordenadas de un punto desplazando el puntero"));
    EXPECT_EQ(v->AyudaMostrada(), 1);
    Entra(v->Distancias);
    EXPECT_EQ(v->AyudaMostrada(), 2);
    EXPECT_EQ(v->Mensaje->text(), "Pulsar para medir la distancia entre dos puntos. Hacer CLICK sobre el punto ORIGEN "
                                  "y desplazar el puntero hasta el punto DESTINO");
    Entra(v->SSOption1[1]);
    EXPECT_EQ(v->Mensaje->text(), "Para seleccionar la presentación de nombres de Capitales o de Estados");
    // Moving over the map takes the help away, so it does not cover what is being measured.
    Mueve(QPointF(10, 10));
    EXPECT_FALSE(v->Mensaje->isVisible());
    EXPECT_EQ(v->AyudaMostrada(), 0);
    Entra(v->Salir);
    EXPECT_FALSE(v->Mensaje->isVisible());
}

TEST_F(GeoMapasTest, LosMapasDeDetalleDeUnPuntoDeLaBaseYDelCorresponsal) {
    EntradaMapas e = Entrada("IN80DK", "JN45LL");  // Madrid and Milan: Europe
    Abre(e);
    ASSERT_EQ(v->FamiliaMapa(), 2);
    {
        // Each script lives in its own block, so its texts hold the boxes of that click and no
        // others. The answer is queued before the click, which raises the box.
        ui::BoxScript guion;
        guion.answer(ui::Answer::Ok);
        v->DetalleCorresponsal->click();
        EXPECT_EQ(guion.texts(), QStringList{"Mapa de Detalle no disponible"});
    }
    EXPECT_TRUE(detalles.isEmpty());
    v->DetalleBase->click();
    ASSERT_EQ(detalles.size(), 1);
    // The detail map is named after the first four characters of the locator, so IN80DK asks for
    // IN80. The station's callsign and exact position go with the request.
    EXPECT_EQ(detalles[0].MapaDetalle, "IN80");
    EXPECT_EQ(detalles[0].LabelEstacion, "EA4XX");
    EXPECT_FLOAT_EQ(detalles[0].LongitudDetalle, Lg("IN80DK"));
    EXPECT_FALSE(v->isVisible());
    // Asking for a detail map hides this window; it is shown again so the test can go on with it.
    v->show();

    v->DetallePunto->click();
    EXPECT_EQ(v->Modo(), 4);
    {
        ui::BoxScript guion;
        guion.answer(ui::Answer::Ok);
        // The pixel comes from Europe's scales, 350 and 285 seconds: (8280 + 90000) / 350 = 280.8
        // and (259200 - 174600) / 285 = 296.84.
        Pulsa(QPointF(280.8, 296.84));  // Paris, 8280 and 174600 seconds, on EuropaC
        EXPECT_EQ(guion.texts(), QStringList{"Mapa de Detalle no disponible"});
    }
    // A point without a detail map leaves the mode as it was, so another can be tried at once.
    // Success is what returns the window to mode 1.
    EXPECT_EQ(v->Modo(), 4);
    Pulsa(QPointF(219.0, 398.68));  // IN80DK
    ASSERT_EQ(detalles.size(), 2);
    EXPECT_EQ(detalles[1].MapaDetalle, "IN80");
    // A point picked on the map is no station, so the request carries no callsign.
    EXPECT_TRUE(detalles[1].LabelEstacion.isEmpty());
    EXPECT_EQ(v->Modo(), 1);
    // The window is hidden again at this stage and isVisible() would be false for everything in
    // it. isHidden() looks at the control's own state.
    EXPECT_FALSE(v->OpcionesEA->isHidden());
    EXPECT_FALSE(v->OtrosMapas->isHidden());
}

TEST_F(GeoMapasTest, SinLaBaseDeMapasElAreaQuedaVaciaYSinMarcas) {
    // Deletes the copy in the test folder, and does so before Abre, so the window starts without
    // it.
    QFile::remove(files::resolve(QString::fromLatin1(geo::kBaseMapas)));
    Abre(Entrada("IN80DK", "JN11CJ"));
    EXPECT_TRUE(v->Image1->Imagen().isNull());
    // Both stations have a position and a callsign, but without a map there are no corners from
    // which to work out a pixel.
    EXPECT_FALSE(v->PosicionBase->isVisible());
    EXPECT_FALSE(v->PosicionContacto->isVisible());
}
