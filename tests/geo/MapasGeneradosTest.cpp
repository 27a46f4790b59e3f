// The map databases the build draws, as the shipped templates hold them.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <memory>

#include "geo/Locator.h"
#include "geo/Mapas.h"
#include "geo/Provincias.h"
#include "geo/generador/DibujoMapas.h"
#include "platform/db/Database.h"
#include "support/TempFolder.h"

using namespace bv;
using namespace bv::geo;
using generador::DefinicionMapa;

namespace {

QString Plantilla(const char* nombre) {
    return QDir(test::binDir()).filePath(QStringLiteral("Plantillas/") + QString::fromLatin1(nombre));
}

QString DatosMapas() {
    // The macro has to expand to a string literal, because QStringLiteral builds its text at
    // compile time.
    return QStringLiteral(BV_DATOS_MAPAS);
}

// One row of a map table. The bounds are in seconds of arc, x1 west, x2 east, y1 north and y2
// south, so 48,5 degrees north is 174600. The last four fields are the continuation marks of the
// sides.
struct Mapa {
    QString pais;
    float x1, x2, y1, y2;
    QImage imagen;
    int numero, superior, inferior, derecha, izquierda;
};

QVector<Mapa> Lee(const QString& ruta) {
    QVector<Mapa> mapas;
    auto base = db::Database::open(ruta, db::Database::Mode::ReadOnly);
    // No order is requested, so the position of a row in the result means nothing and maps are
    // looked up by name.
    auto r = base->openRecordset(QStringLiteral("SELECT * FROM Mapas"), db::RecordsetType::Snapshot);
    for (; !r->eof(); r->moveNext()) {
        Mapa m;
        m.pais = r->text(QStringLiteral("Pais"));
        m.x1 = float(r->value(QStringLiteral("LgX1")).toDouble());
        m.x2 = float(r->value(QStringLiteral("LgX2")).toDouble());
        m.y1 = float(r->value(QStringLiteral("LtY1")).toDouble());
        m.y2 = float(r->value(QStringLiteral("LtY2")).toDouble());
        // Data that cannot be read gives a null image of 0 by 0 pixels, which then fails the size
        // comparisons.
        m.imagen = QImage::fromData(r->value(QStringLiteral("DatosMapa")).toByteArray(), "BMP");
        m.numero = r->value(QStringLiteral("NumeroMapa")).toInt();
        m.superior = r->value(QStringLiteral("Superior")).toInt();
        m.inferior = r->value(QStringLiteral("Inferior")).toInt();
        m.derecha = r->value(QStringLiteral("Derecha")).toInt();
        m.izquierda = r->value(QStringLiteral("Izquierda")).toInt();
        mapas.push_back(m);
    }
    base->close();
    return mapas;
}

// Both databases are read once for the whole suite, as decoding every picture for each test would
// be slow. The tests share the result and must not change it.
class MapasGenerados : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        generales_ = std::make_unique<QVector<Mapa>>(Lee(Plantilla(kBaseMapas)));
        hojas_ = std::make_unique<QVector<Mapa>>(Lee(Plantilla(kBaseGeoMapas)));
    }
    static void TearDownTestSuite() {
        generales_.reset();
        hojas_.reset();
    }
    static const Mapa* General(const QString& pais) {
        // Gives the first match or null, so a caller has to assert the pointer before using it.
        for (const Mapa& m : *generales_)
            if (m.pais == pais) return &m;
        return nullptr;
    }
    static std::unique_ptr<QVector<Mapa>> generales_, hojas_;
};
std::unique_ptr<QVector<Mapa>> MapasGenerados::generales_, MapasGenerados::hojas_;

}  // namespace

// The expected sizes come from the same table of definitions that the generator reads, so a
// changed definition without regenerated templates fails here.
TEST_F(MapasGenerados, CadaMapaQuePidenLasVentanasEsUnBmpDeSuTamano) {
    const auto tabla = generador::LeeTablaMapas(QDir(DatosMapas()).filePath(QStringLiteral("mapas.csv")));
    for (const char* nombre :
         {"España", "EuropaE", "EuropaC", "MundoE", "MundoC", "AsiaE", "AfricaE", "OceaniaE", "OceaniaC", "NorteAE",
          "NorteAC", "UsaE", "UsaC", "Canarias", "Plazas",
          // the awards' map
          "MundoD", "EuropaD", "EspañaD", "CanariasD", "CeutaD", "AfricaD", "AsiaD", "NorteAD", "SurAD", "USAD",
          "CaribeD", "ORIENTED", "OceaniaD"}) {
        const QString pais = QString::fromUtf8(nombre);
        // General() would hide a second row of the same name, so the count is taken separately.
        EXPECT_EQ(std::count_if(generales_->begin(), generales_->end(), [&](const Mapa& m) { return m.pais == pais; }),
                  1)
            << nombre;
        const auto def = std::find_if(tabla.begin(), tabla.end(), [&](const DefinicionMapa& d) { return d.pais == pais; });
        const Mapa* m = General(pais);
        // Both results are used without further tests below, so a missing map or definition must
        // stop here.
        ASSERT_TRUE(m && def != tabla.end()) << nombre;
        EXPECT_EQ(m->imagen.size(), QSize(def->ancho, def->alto)) << nombre;
        EXPECT_EQ(m->imagen.format(), QImage::Format_Indexed8) << nombre;
    }
    ASSERT_FALSE(hojas_->isEmpty());
    // A sheet has no size of its own in a table: it follows from its span divided by the seconds
    // each pixel covers. North is the larger value, hence y1 - y2.
    for (const Mapa& h : *hojas_)
        EXPECT_EQ(h.imagen.size(), QSize(int(h.x2 - h.x1) / generador::kSegundosPixelHoja,
                                         int(h.y1 - h.y2) / generador::kSegundosPixelHoja))
            << qPrintable(h.pais);
}

// Where the maps window puts a mark: the position moved by the Spain
// corrections, then linear between the bounds.
TEST_F(MapasGenerados, LasCapitalesEstanDondeLaVentanaPoneSuMarca) {
    const Mapa* espana = General(QStringLiteral("España"));
    ASSERT_TRUE(espana);
    const QRgb rojo = generador::PaletaMapas()[generador::kCapital];
    // Seconds of arc for each pixel. Rows count downwards from the northern edge: with y1 at
    // 158400 and 60 seconds a pixel, a latitude of 157800 falls 10 pixels below the top.
    const float escalaX = (espana->x2 - espana->x1) / float(espana->imagen.width());
    const float escalaY = (espana->y1 - espana->y2) / float(espana->imagen.height());
    const QRgb negro = generador::PaletaMapas()[generador::kTexto];
    int vistas = 0, nombradas = 0;
    for (int n = 1; n <= kNumeroProvincias; ++n) {
        float lon = 0, lat = 0;
        ASSERT_TRUE(ConvierteLocatorEnCoordenadas(LocatorsProvincias(n), lon, lat));
        // Provinces outside the bounds are skipped without a failure, which is why the number seen
        // is checked after the loop. The position is tested before the corrections are applied.
        if (!PuntoEnMapa(lon, lat, espana->x1, espana->x2, espana->y1, espana->y2)) continue;
        const float lg = CorrigePosicionLg(lon), lt = CorrigePosicionLt(lat);
        const float x = (lg - espana->x1) / escalaX, y = (espana->y1 - lt) / escalaY;
        // The mark's centre pixel and its neighbours within two pixels are red.
        bool encontrada = false;
        for (int dx = -2; dx <= 2 && !encontrada; ++dx)
            for (int dy = -2; dy <= 2 && !encontrada; ++dy) {
                const QPoint p(int(std::lround(x)) + dx, int(std::lround(y)) + dy);
                // valid() must come first, since pixel() may not be asked for a point outside the
                // image. The distance is measured from the unrounded position: for x = 10,4 column
                // 12 is 1,6 away and counts, while column 8 is 2,4 away and does not.
                encontrada = espana->imagen.valid(p) && espana->imagen.pixel(p) == rojo &&
                             std::abs(p.x() - x) <= 2 && std::abs(p.y() - y) <= 2;
            }
        EXPECT_TRUE(encontrada) << qPrintable(PrimerNombreProvincia(n)) << " en " << x << "," << y;
        ++vistas;
        // Its name beside it, unless a name already there left no room.
        bool texto = false;
        for (int dx = -40; dx < 40 && !texto; ++dx)
            for (int dy = -16; dy <= 16 && !texto; ++dy) {
                const QPoint p(int(x) + dx, int(y) + dy);
                texto = espana->imagen.valid(p) && espana->imagen.pixel(p) == negro;
            }
        if (texto) ++nombradas;
    }
    // Integer arithmetic: with 47 capitals seen, 47 * 3 / 4 asks for at least 35 names.
    EXPECT_GE(nombradas, vistas * 3 / 4);
    EXPECT_GE(vistas, 47);  // the peninsula and the Balearics; the Canaries and the two cities have maps of their own
}

// Every province capital of the Spain maps and of the detail sheets carries
// its name.
TEST(DibujoMapas, CadaCapitalTieneSuNombre) {
    // Draws the maps anew instead of reading the templates, because only the drawing object can
    // tell which capitals were left without a name.
    QFile f(QStringLiteral(BV_COSTAS_WVS));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << BV_COSTAS_WVS;
    const generador::CostasWvs costas(f.readAll());
    generador::Dibujante dibujante(costas, {});
    const QDir datos(DatosMapas());
    for (const auto& m : generador::LeeTablaMapas(datos.filePath(QStringLiteral("mapas.csv")))) {
        // Maps that do not name the capitals have nothing to check here.
        if (m.nombres != generador::DefinicionMapa::Nombres::Capitales) continue;
        dibujante.DibujaGeneral(m);
        // Asked after each drawing, so a failure names the map it belongs to.
        EXPECT_EQ(dibujante.CapitalesSinNombre(), QStringList()) << qPrintable(m.pais);
    }
    for (const auto& h : generador::LeeHojas(datos.filePath(QStringLiteral("hojas.csv")))) {
        dibujante.DibujaHoja(h);
        EXPECT_EQ(dibujante.CapitalesSinNombre(), QStringList()) << qPrintable(h.cuadro);
    }
}

TEST_F(MapasGenerados, CadaMarcaDeContinuacionDiceSiLaSondaDeEseLadoEncuentraHoja) {
    const QString base = Plantilla(kBaseGeoMapas);
    QSet<int> numeros;
    for (const Mapa& h : *hojas_) {
        numeros.insert(h.numero);
        // Pixels for each second of arc, the inverse of the scale used in the capitals' test.
        const float escalaX = float(h.imagen.width()) / (h.x2 - h.x1);
        const float escalaY = float(h.imagen.height()) / (h.y1 - h.y2);
        // The probes of the detail window's buttons, from several view positions.
        for (float v : {0.f, 0.3f, 0.99f}) {
            // The centre of a view of 803 by 554 pixels, with v as the fraction scrolled. For an
            // image 1554 pixels high, v = 0,99 puts it at 990 + 277 = 1267 pixels from the top.
            const float latVista = h.y1 - (v * float(h.imagen.height() - 554) + 277) / escalaY;
            const float lonVista = h.x1 + (v * float(h.imagen.width() - 803) + 401) / escalaX;
            // Each probe lies just beyond one edge, 180 seconds to the east or west and 60 to the
            // north or south, level with the centre of the view. Only whether the mark is zero
            // matters, not its value.
            const struct {
                const char* lado;
                float lon, lat;
                int marca;
            } sondas[] = {{"Derecha", h.x2 + 180, latVista, h.derecha},
                          {"Izquierda", h.x1 - 180, latVista, h.izquierda},
                          {"Superior", lonVista, h.y1 + 60, h.superior},
                          {"Inferior", lonVista, h.y2 - 60, h.inferior}};
            for (const auto& s : sondas) {
                QString nombre;
                EXPECT_EQ(ObtieneZonaMapaDePunto(base, nombre, s.lon, s.lat), s.marca != 0)
                    << qPrintable(h.pais) << " " << s.lado;
            }
        }
    }
    // A repeated sheet number would make the set smaller than the list.
    EXPECT_EQ(numeros.size(), hojas_->size());
}

// Goes from the province name to its locator, from there to coordinates, and from those to the
// sheet that covers them.
TEST_F(MapasGenerados, LasHojasDeMadridYDeLasPalmas) {
    for (const auto& [provincia, hoja] : {std::pair{"MADRID", "IN80"}, std::pair{"LAS PALMAS", "IL28"}}) {
        QString locator, numero;
        ASSERT_TRUE(ObtieneLocatorProvincia(QString::fromLatin1(provincia), locator)) << provincia;
        float lon = 0, lat = 0;
        ASSERT_TRUE(ConvierteLocatorEnCoordenadas(locator, lon, lat));
        QString nombre;
        EXPECT_TRUE(ObtieneZonaMapaDePunto(Plantilla(kBaseGeoMapas), nombre, lon, lat)) << provincia;
        EXPECT_EQ(nombre, QString::fromLatin1(hoja)) << provincia;
    }
    QString nombre = QStringLiteral("ninguna");
    // Longitude comes first, in seconds: 2,3 degrees east and 48,5 north. No sheet covers it, and
    // the name passed in must stay untouched.
    EXPECT_FALSE(ObtieneZonaMapaDePunto(Plantilla(kBaseGeoMapas), nombre, 8280, 174600));  // Paris
    EXPECT_EQ(nombre, "ninguna");
}

// Runs the generator again into a temporary folder and compares the files byte by byte, so its
// output may not depend on the time, on chance or on an unstable order.
TEST_F(MapasGenerados, OtraGeneracionDaLosMismosFicheros) {
    QTemporaryDir salida{bv::test::PlantillaTemporal()};
    QProcess p;
    // The generator's own messages appear in the test's output, which helps when it fails.
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QDir(test::binDir()).filePath(QStringLiteral("../herramientas/GeneraMapas")),
            {DatosMapas(), QStringLiteral(BV_COSTAS_WVS), Plantilla("BvPXX02"), salida.path()});
    // Two minutes, since the 30 seconds QProcess waits by default may not be enough. A program
    // that cannot start also ends here, as the wait returns false.
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0);
    for (const char* nombre : {kBaseMapas, kBaseGeoMapas}) {
        QFile a(Plantilla(nombre)), b(QDir(salida.path()).filePath(QString::fromLatin1(nombre)));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << nombre;
        // A plain truth test, because EXPECT_EQ would print both whole databases on a difference.
        EXPECT_TRUE(a.readAll() == b.readAll()) << nombre;
    }
}
