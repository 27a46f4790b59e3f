// The map database routines on small databases written here.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "geo/Mapas.h"
#include "geo/generador/DibujoMapas.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "support/TempFolder.h"

using namespace bv;
using namespace bv::geo;

namespace {

// A row of the Mapas table. The fields follow the table's column order because CreaBase inserts by
// position. The edges are seconds of arc, negative to the west and south, given as west, east,
// north, south; ExtraeImagenMapa hands them back in another order: x1, y1, x2, y2.
struct Fila {
    QString pais;
    qint64 x1, x2, y1, y2;
    QByteArray imagen;
    // The sheet's own number and its neighbours; a row that leaves them out stores NULL.
    QVariant numero = {}, superior = {}, inferior = {}, derecha = {}, izquierda = {};
};

// Replaces the file at `ruta`, so a test can call it again over the database SetUp made. It is
// closed before returning because the routines under test open it themselves by path.
void CreaBase(const QString& ruta, const QVector<Fila>& filas) {
    QFile::remove(ruta);
    auto base = db::Database::create(ruta);
    base->createTable(generador::TablaMapas());
    for (const Fila& f : filas)
        base->execute(QStringLiteral("INSERT INTO Mapas VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
                      {f.pais, f.x1, f.x2, f.y1, f.y2, f.imagen, f.numero, f.superior, f.inferior, f.derecha,
                       f.izquierda});
    base->close();
}

// A picture whose bytes depend on their position, so a piece lost, repeated or out of place shows
// up. The step of 7 alone would repeat after 256 bytes; i / 251 shifts it. Byte 30000 is semilla +
// 210000 + 119, which is semilla + 199 modulo 256, not semilla again.
QByteArray Bytes(int n, char semilla) {
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i) b[i] = char(semilla + i * 7 + i / 251);
    return b;
}

// A file that cannot be opened gives a text no test picture has, so it is not mistaken for an
// empty picture.
QByteArray Lee(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no se abre>");
}

// Seconds of arc are degrees times 3600: -3.7 * 3600 = -13320 and 40.4 * 3600 = 145440.
constexpr float kMadridLg = -13320, kMadridLt = 145440;     // 3.7 W, 40.4 N
constexpr float kBarcelonaLg = 7560, kBarcelonaLt = 149400;  // 2.1 E, 41.5 N
constexpr float kTokioLg = 503280, kTokioLt = 128520;        // 139.8 E, 35.7 N
// As both coordinates of the second point it means there is only one point; as just one of them it
// makes the choice fall back to the world map.
constexpr float kNo = kPosicionDesconocida;

class MapasTest : public ::testing::Test {
protected:
    // The tests look here for what files::resolve names, such as Mapa.bmp, so this folder has to
    // be the one relative names resolve to.
    test::TempFolder carpeta{true};
    QString general() const { return files::resolve(QString::fromLatin1(kBaseMapas)); }
    // Order and widths matter. MundoE is first, so a look-up that stops at the first match gives
    // it. España, 54000 wide, lies inside EuropaE, 252000 wide, so the narrowest map and the first
    // one differ for Madrid.
    void SetUp() override {
        CreaBase(general(), {{"MundoE", -648000, 648000, 324000, -324000, Bytes(10, 'm')},
                             {"EuropaE", -90000, 162000, 259200, 122400, Bytes(10, 'e')},
                             {"España", -36000, 18000, 160200, 127800, Bytes(10, 's')},
                             {"Canarias", -66600, -46800, 108720, 95760, Bytes(10, 'c')},
                             {"AfricaE", -108000, 216000, 144000, -144000, Bytes(10, 'a')},
                             // Across 180 degrees: never holds a point.
                             {"OceaniaE", 360000, -432000, 36000, -198000, Bytes(10, 'o')}});
    }
};

}  // namespace

TEST_F(MapasTest, ElPuntoDentroEsEstrictoYSeCortaHaciaCero) {
    const struct {
        float lon, lat;
        bool dentro;
    } casos[] = {
        {500, 500, true},    {0, 500, false},     {1000, 500, false}, {1000.9f, 500, false}, {999.9f, 500, true},
        {500, 0.5f, false},  {500, 999.99f, true}, {-0.9f, 500, false},  // -0.9 counts as 0: the west edge
    };
    for (const auto& c : casos)
        EXPECT_EQ(PuntoEnMapa(c.lon, c.lat, 0, 1000, 1000, 0), c.dentro) << c.lon << " " << c.lat;
    // With the west edge at -1, -0.9 becomes 0 and is inside, while -1.5 becomes -1 and is on the
    // edge.
    EXPECT_TRUE(PuntoEnMapa(-0.9f, 500, -1, 1000, 1000, 0));
    EXPECT_FALSE(PuntoEnMapa(-1.5f, 500, -1, 1000, 1000, 0));
    // The west edge is greater than the east one here, and no longitude is both above 360000 and
    // below -432000.
    EXPECT_FALSE(PuntoEnMapa(600000, 0, 360000, -432000, 36000, -198000));

    // The query gives the same answers.
    QString nombre = QStringLiteral("sin tocar");
    EXPECT_FALSE(ObtieneZonaMapaDePunto(general(), nombre, -648000, 0));  // on the world's west edge
    EXPECT_EQ(nombre, "sin tocar");
    // Drops its fraction to -648000, the edge itself; the next one becomes -647999, just inside.
    EXPECT_FALSE(ObtieneZonaMapaDePunto(general(), nombre, -648000.9f, 0));
    EXPECT_TRUE(ObtieneZonaMapaDePunto(general(), nombre, -647999.5f, 0));
    EXPECT_EQ(nombre, "MundoE");
    EXPECT_TRUE(ObtieneZonaMapaDePunto(general(), nombre, kMadridLg, kMadridLt));
    EXPECT_EQ(nombre, "MundoE");  // the first row that holds it, not the narrowest
    EXPECT_FALSE(ObtieneZonaMapaDePunto(QDir(carpeta.path()).filePath("NoHay.Mdb"), nombre, 0, 0));
    EXPECT_FALSE(ObtieneZonaMapaDePunto(general(), nombre, kNo, kNo));
    EXPECT_EQ(nombre, "MundoE");
}

// The map must hold both points, and the smallest width wins. Madrid and Barcelona both fit in
// España. Rome, at 45000, is past its east edge of 18000, so Madrid and Rome need EuropaE; Tokyo
// leaves only MundoE. Canarias and AfricaE hold their points and are narrower than the world, yet
// their names have no part in the choice.
TEST_F(MapasTest, EligeElMapaMasEstrechoQueTieneLosDosPuntos) {
    const struct {
        const char* que;
        float lg1, lt1, lg2, lt2;
        int familia;
    } casos[] = {
        {"Madrid sola", kMadridLg, kMadridLt, kNo, kNo, kFamiliaEspana},
        {"Madrid y Barcelona", kMadridLg, kMadridLt, kBarcelonaLg, kBarcelonaLt, kFamiliaEspana},
        {"Madrid y Tokio", kMadridLg, kMadridLt, kTokioLg, kTokioLt, kFamiliaMundo},
        {"Madrid y Roma", kMadridLg, kMadridLt, 45000, 150000, kFamiliaEuropa},
        {"Canarias: fuera de la tabla", -55000, 100000, kNo, kNo, kFamiliaMundo},
        {"AfricaE: fuera de la tabla", 100000, 0, kNo, kNo, kFamiliaMundo},
        {"segundo punto con una sola coordenada desconocida", kMadridLg, kMadridLt, kNo, kMadridLt, kFamiliaMundo},
        {"y con la otra", kMadridLg, kMadridLt, kMadridLg, kNo, kFamiliaMundo},
        {"primer punto desconocido", kNo, kNo, kNo, kNo, kFamiliaMundo},
    };
    for (const auto& c : casos) {
        // No family has this value, so a call that left the argument untouched would fail.
        int familia = -1;
        EligeMapaParaPuntos(familia, c.lg1, c.lt1, c.lg2, c.lt2);
        EXPECT_EQ(familia, c.familia) << c.que;
    }
    // Without a database the choice still has to give the world map rather than an error.
    QFile::remove(general());
    int familia = -1;
    EligeMapaParaPuntos(familia, kMadridLg, kMadridLt, kNo, kNo);
    EXPECT_EQ(familia, kFamiliaMundo) << "sin Mapas.Mdb";
}

// The awards' shore-only rows are narrower than the general maps around them:
// the general maps choose among the general maps only.
TEST_F(MapasTest, LosMapasDeDiplomasNoEntranEnLaEleccion) {
    CreaBase(general(), {{"NorteAE", -600000, -100000, 300000, 0, {}},
                         {"CaribeD", -350000, -200000, 100000, 30000, {}},
                         {"EuropaC", -100000, 100000, 250000, 100000, {}},
                         {"EspañaD", -40000, 20000, 160000, 120000, {}}});
    const struct {
        float lg, lt;
        int familia;
    } casos[] = {{-250000, 60000, kFamiliaNorteAmerica}, {kMadridLg, kMadridLt, kFamiliaEuropa}};
    for (const auto& c : casos) {
        int f = -1;
        EligeMapaParaPuntos(f, c.lg, c.lt, kNo, kNo);
        EXPECT_EQ(f, c.familia) << c.lg;
    }
}

TEST_F(MapasTest, DeDosMapasDelMismoAnchoQuedaElPrimero) {
    // Both rows are 20000 wide and hold the point. Each order is tried, because with one alone a
    // preference for a name would look like a preference for the first row.
    for (const auto& [primero, familia] : {std::pair{"UsaC", kFamiliaUsa}, std::pair{"EuropaC", kFamiliaEuropa}}) {
        const QString segundo = QString::fromLatin1(primero) == "UsaC" ? "EuropaC" : "UsaC";
        CreaBase(general(), {{primero, -10000, 10000, 160000, 100000, {}}, {segundo, -10000, 10000, 160000, 100000, {}}});
        int f = -1;
        EligeMapaParaPuntos(f, 0, 150000, kNo, kNo);
        EXPECT_EQ(f, familia) << primero;
    }
}

// A name that is not in the list falls to family 3, the world, and so does an empty one. The
// ending matters: "Asia" is 4 but "AsiaE" is 3. "ESPAÑAd" needs the Ñ folded too, not just the
// plain letters.
TEST(FamiliaDeMapa, PorNombreSinMirarMayusculas) {
    const struct {
        const char* nombre;
        int familia;
    } casos[] = {{"España", 1}, {"ESPAÑAd", 1}, {"europac", 2}, {"MundoD", 3}, {"", 3},       {"Asia", 4},
                 {"AsiaE", 3},  {"Africa", 5}, {"AfricaE", 3}, {"OceaniaC", 6}, {"NorteAD", 7}, {"usae", 8},
                 {"Canarias", 3}, {"Plazas", 10}, {"CeutaD", 10}};
    for (const auto& c : casos) EXPECT_EQ(FamiliaDeMapa(QString::fromUtf8(c.nombre)), c.familia) << c.nombre;
}

TEST_F(MapasTest, ExtraeLaImagenEnteraPorTrozos) {
    const QString detalle = QDir(carpeta.path()).filePath("GeoMapas.Mdb");
    QVector<Fila> filas;
    // Lengths just below, at and above 30000, twice that, and over three times that, to catch
    // errors where pieces join. The long pictures come before those of 1 and 0 bytes, so an old
    // tail left in Mapa.bmp would be seen.
    for (int largo : {30000, 30001, 29999, 60000, 95123, 1, 0})
        filas.push_back({QStringLiteral("H%1").arg(largo), -1000, 2000, 3000, -4000, Bytes(largo, char(largo)), 7, 1, 0,
                         2, 0});
    CreaBase(detalle, filas);
    const QString mapa = files::resolve(QString::fromLatin1(kFicheroMapa));
    for (const Fila& f : filas) {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        ExtraeImagenMapa(detalle, f.pais, x1, y1, x2, y2);
        EXPECT_EQ(Lee(mapa), f.imagen) << qPrintable(f.pais);
        // The outputs come as west, north, east, south, while Fila has west, east, north, south.
        EXPECT_EQ(std::tuple(x1, y1, x2, y2), std::tuple(-1000.f, 3000.f, 2000.f, -4000.f));
    }
    // The trailing * also catches a working file left beside the picture under a longer name.
    EXPECT_EQ(QDir(carpeta.path()).entryList({"Mapa.bmp*"}, QDir::Files), QStringList{"Mapa.bmp"});
}

// What decides is the path as the caller writes it, not the file it leads to. The bare name, in
// capitals or small letters, leaves HojaActual alone; the full path of that same file fills it
// from the row, as does another database.
TEST_F(MapasTest, SoloLaBaseGeneralDejaLasMarcasDeLaHoja) {
    CreaBase(general(), {{"España", -36000, 18000, 160200, 127800, Bytes(100, 's'), 9, 9, 9, 9, 9}});
    QFile::copy(general(), QDir(carpeta.path()).filePath("Copia.Mdb"));
    const struct {
        QString ruta;
        bool marca;
    } casos[] = {{"Mapas.Mdb", false}, {"MAPAS.MDB", false}, {"mapas.mdb", false},
                 {general(), true},    {"Copia.Mdb", true}};
    for (const auto& c : casos) {
        // HojaActual is shared and outlives a call, so it is set again for each case.
        HojaActual() = {1, 2, 3, 4, 5};
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        ExtraeImagenMapa(c.ruta, QStringLiteral("España"), x1, y1, x2, y2);
        // Shows that the row was really read; otherwise a failed extraction would pass as one that
        // leaves no marks.
        EXPECT_EQ(x1, -36000.f) << qPrintable(c.ruta);
        const HojaDetalle h = HojaActual();
        if (c.marca)
            EXPECT_EQ(std::tuple(h.NumeroMapaActual, h.MapaSuperior, h.MapaInferior, h.MapaDerecha, h.MapaIzquierda),
                      std::tuple(9, 9, 9, 9, 9))
                << qPrintable(c.ruta);
        else
            EXPECT_EQ(std::tuple(h.NumeroMapaActual, h.MapaSuperior, h.MapaInferior, h.MapaDerecha, h.MapaIzquierda),
                      std::tuple(1, 2, 3, 4, 5))
                << qPrintable(c.ruta);
    }
}

TEST_F(MapasTest, UnNombreSinFilaNoCambiaNada) {
    const QString mapa = files::resolve(QString::fromLatin1(kFicheroMapa));
    float x1 = 1, y1 = 2, x2 = 3, y2 = 4;
    // Puts a known picture and known edges in place for the failed calls to leave alone.
    ExtraeImagenMapa(general(), QStringLiteral("EuropaE"), x1, y1, x2, y2);
    const QByteArray antes = Lee(mapa);
    ASSERT_EQ(antes, Bytes(10, 'e'));
    // Set after the first extraction, which uses the full path and so writes HojaActual itself.
    HojaActual() = {1, 2, 3, 4, 5};
    for (const char* nombre : {"Luna", ""}) {
        ExtraeImagenMapa(general(), QString::fromLatin1(nombre), x1, y1, x2, y2);
        EXPECT_EQ(Lee(mapa), antes) << nombre;
        EXPECT_EQ(std::tuple(x1, y1, x2, y2), std::tuple(-90000.f, 259200.f, 162000.f, 122400.f)) << nombre;
        EXPECT_EQ(HojaActual().MapaDerecha, 4) << nombre;
    }
}

// The 50000 old bytes must give way to exactly 10, and the file must keep its own spelling,
// MAPA.BMP, with no second file beside it.
TEST_F(MapasTest, UnMapaBmpAntiguoDeSoloLecturaQuedaConLaImagenNuevaExacta) {
    // The old picture is longer than the new one and may not be written.
    const QString mapa = QDir(carpeta.path()).filePath("MAPA.BMP");
    {
        QFile viejo(mapa);
        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
        viejo.write(Bytes(50000, 'v'));
    }
    QFile::setPermissions(mapa, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ExtraeImagenMapa(QString::fromLatin1(kBaseMapas), QStringLiteral("Canarias"), x1, y1, x2, y2);
    EXPECT_EQ(Lee(files::resolve(QString::fromLatin1(kFicheroMapa))), Bytes(10, 'c'));
    // QDir name filters ignore case by default, so this would also list a separate Mapa.bmp.
    EXPECT_EQ(QDir(carpeta.path()).entryList({"mapa.bmp*"}, QDir::Files), QStringList{"MAPA.BMP"});
    EXPECT_EQ(x1, -66600.f);
}

// The correction depends on the whole degree d, rounded down and not towards zero: -7201 / 3600 is
// -2.0003, so d = -3 and the shift is 240, while -0.5 gives d = -1 and no shift, where rounding
// towards zero would give 0 and a shift of 120. The two functions of a pair shift by the same
// amount in opposite directions.
TEST(CorreccionesEspana, EnLosLimitesDeSusBandas) {
    const struct {
        float valor, puntero, posicion;  // CorrigeLongitud, CorrigePosicionLg
    } longitudes[] = {
        {-7200, -7200, -7200},            // 2 W exactly: d = -2
        {-7201, -7201 + 240, -7201 - 240},  // d = -3
        {-28800, -28800 + 600, -28800 - 600},  // 8 W: d = -8
        {-28801, -28801 + 300, -28801 - 300},
        {-0.5f, -0.5f, -0.5f},            // d = -1
        {0, -120, 120},
        {-18000, -18000 + 720, -18000 - 720},  // d = -5
    };
    for (const auto& c : longitudes) {
        EXPECT_FLOAT_EQ(CorrigeLongitud(c.valor), c.puntero) << c.valor;
        EXPECT_FLOAT_EQ(CorrigePosicionLg(c.valor), c.posicion) << c.valor;
    }
    // The same rule for latitudes: 143999.5 is still in degree 39 and shifts by 480, and half a
    // second later degree 40 shifts by 660. Degrees 35 and 44 have no correction, nor has 40
    // south.
    const struct {
        float valor, puntero, posicion;
    } latitudes[] = {
        {144000, 144000 - 660, 144000 + 660},  // 40 degrees 0 seconds
        {143999.5f, 143999.5f - 480, 143999.5f + 480},
        {129600, 129600 - 120, 129600 + 120},  // 36
        {129599, 129599, 129599},              // 35: none
        {158400, 158400, 158400},              // 44: none
        {-144000, -144000, -144000},
    };
    for (const auto& c : latitudes) {
        EXPECT_FLOAT_EQ(CorrigeLatitud(c.valor), c.puntero) << c.valor;
        EXPECT_FLOAT_EQ(CorrigePosicionLt(c.valor), c.posicion) << c.valor;
    }
}
