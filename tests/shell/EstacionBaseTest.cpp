#include <gtest/gtest.h>

#include "countries/Paises.h"
#include "geo/Locator.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "shell/EstacionBase.h"
#include "shell/Globales.h"
#include "support/TempFolder.h"

using namespace bv::shell;
using namespace bv::db;
using bv::geo::ConvierteLocatorEnCoordenadas;
using bv::platform::Clock;
using bv::ui::Answer;
using bv::ui::BoxScript;

namespace {

QDateTime local(int y, int m, int d, int h, int min, int s = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

struct Estacion {
    QString indicativo = QStringLiteral("EA4XX");
    QString locator = QStringLiteral("IN80DO");
    QString dxcc = QStringLiteral("EA");
    QVariant horaUtc = 0;
    QVariant minutos;
    QString waz = QStringLiteral("14-15");
    QVariant operador;
};

class EstacionBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciaShell();
        Shell().BaseLibro = QStringLiteral("LibroDeEA4XX.Mdb");
        Shell().BasePaises = QStringLiteral("PaisesDeEA4XX.Mdb");
        creaPaises();
        libro = Database::create(home.file(Shell().BaseLibro));
        libro->createTable(
            {QStringLiteral("EstacionBase"),
             {FieldDef::text("Indicativo", 24), FieldDef::text("Operador", 30),
              FieldDef::text("QraLocator", 6), FieldDef::text("Poblacion", 30), FieldDef::text("Tx", 30),
              FieldDef::text("Rx", 30), FieldDef::text("Antenas", 30), FieldDef::text("Codigo_Postal", 10),
              FieldDef::text("Direccion", 40), FieldDef::text("Provincia", 30), FieldDef::text("Waz", 10),
              FieldDef::text("Pais", 30), FieldDef::text("Dxcc", 10),
              FieldDef::of("HoraUtc", FieldType::Integer), FieldDef::of("Minutos", FieldType::Integer)},
             {}});
        libro->createTable(
            {QStringLiteral("Control"),
             {FieldDef::of("UltimaQsl", FieldType::Integer), FieldDef::of("HoraLocal", FieldType::Boolean)},
             {}});
        libro->createTable({QStringLiteral("Banda"), {FieldDef::text("ModoUsuario1", 6)}, {}});
        libro->execute("INSERT INTO Banda (ModoUsuario1) VALUES ('User1')");
    }
    void TearDown() override {
        CierraTablasLibro();
        Shell().BaseLibroAbierta.reset();
        libro.reset();
        Clock::release();
    }

    void creaPaises() {
        auto paises = Database::create(home.file(Shell().BasePaises));
        paises->createTable(
            {QStringLiteral("Dxcc"),
             {FieldDef::text("Dxcc", 16), FieldDef::text("Pais", 50), FieldDef::text("Waz", 16),
              FieldDef::text("Itu", 16), FieldDef::text("Continente", 10)},
             {{QStringLiteral("ClaveDxcc"), {QStringLiteral("Dxcc")}, false, true}}});
        paises->createTable({QStringLiteral("Prefijos"),
                             {FieldDef::text("Prefijo", 16), FieldDef::text("Dxcc", 16)},
                             {{QStringLiteral("ClavePrefijo"), {QStringLiteral("Prefijo")}, false, true}}});
        paises->createTable(
            {QStringLiteral("Regiones"),
             {FieldDef::text("Dxcc", 16), FieldDef::text("Prefijo", 16), FieldDef::text("Region", 50),
              FieldDef::text("Waz", 16), FieldDef::text("Itu", 16), FieldDef::text("Continente", 10)},
             {}});
        for (const auto& [dxcc, pais, continente] :
             {std::tuple{"EA", "España", "EU"}, std::tuple{"EA8", "Canarias", "AF"},
              std::tuple{"W", "Estados Unidos", "NA"}}) {
            paises->execute(
                "INSERT INTO Dxcc (Dxcc, Pais, Continente) VALUES (?, ?, ?)",
                {QString::fromUtf8(dxcc), QString::fromUtf8(pais), QString::fromUtf8(continente)});
        }
        for (const auto& [prefijo, dxcc] :
             {std::pair{"EA", "EA"}, std::pair{"EA8", "EA8"}, std::pair{"W", "W"}, std::pair{"K", "W"}}) {
            paises->execute("INSERT INTO Prefijos (Prefijo, Dxcc) VALUES (?, ?)",
                            {QString::fromLatin1(prefijo), QString::fromLatin1(dxcc)});
        }
        paises->close();
    }

    void ponEstacion(const Estacion& e) {
        libro->execute("DELETE FROM EstacionBase");
        libro->execute(
            "INSERT INTO EstacionBase (Indicativo, QraLocator, Dxcc, HoraUtc, Minutos, Waz, Operador, "
            "Poblacion, Pais) VALUES (?, ?, ?, ?, ?, ?, ?, 'Madrid', 'España')",
            {e.indicativo, e.locator, e.dxcc, e.horaUtc, e.minutos, e.waz, e.operador});
    }
    QVariant horaUtcGuardada() { return libro->scalar("SELECT HoraUtc FROM EstacionBase"); }

    bv::test::TempFolder home{true};
    std::shared_ptr<Database> libro;
};

}  // namespace

TEST(HoraVeranoTest, ReglaEuropea) {
    struct Caso {
        QDateTime momento;
        int diferencia;
    };
    // 2024: summer time from Sunday 31 March to Sunday 27 October.
    const Caso casos[] = {
        {local(2024, 3, 31, 1, 30), -1},      {local(2024, 3, 31, 2, 30), -2},
        {local(2024, 3, 31, 2, 0, 0), -1},    {local(2024, 3, 30, 23, 0), -1},
        {local(2024, 4, 1, 0, 0), -2},        {local(2024, 7, 15, 12, 0), -2},
        {local(2024, 10, 27, 2, 59, 59), -2}, {local(2024, 10, 27, 3, 0, 1), -1},
        {local(2024, 10, 27, 3, 0, 0), -1},   {local(2024, 10, 26, 23, 0), -2},
        {local(2024, 12, 1, 12, 0), -1},      {local(2025, 3, 30, 3, 0), -2},
        {local(2025, 3, 29, 3, 0), -1},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(HoraVeranoEn(c.momento), c.diferencia) << c.momento.toString().toStdString();

    Clock::setFixed(local(2024, 3, 31, 2, 30));
    int diferencia = 0;
    CalculaHoraVerano(diferencia);
    EXPECT_EQ(diferencia, -2);
    Clock::release();
}

TEST(HoraVeranoTest, DiferenciaYZona) {
    EXPECT_FLOAT_EQ(DiferenciaDeHoraUtc(-2, QVariant()), -2.0f);
    EXPECT_FLOAT_EQ(DiferenciaDeHoraUtc(-3, 30), -3.5f);
    EXPECT_FLOAT_EQ(DiferenciaDeHoraUtc(0, 30), 0.5f);
    EXPECT_FLOAT_EQ(DiferenciaDeHoraUtc(5, 30), 5.5f);
    EXPECT_FLOAT_EQ(DiferenciaDeHoraUtc(QVariant(), QVariant()), 0.0f);
    EXPECT_EQ(ZonaWaz("14-15"), "14");
    EXPECT_EQ(ZonaWaz("5"), "05");
    EXPECT_EQ(ZonaWaz(""), "");
}

TEST(LocatorTest, CentroDelSubcuadro) {
    float lon = 0, lat = 0;
    ASSERT_TRUE(ConvierteLocatorEnCoordenadas("IN80DO", lon, lat));
    // I = 8, 8 = 8, D = 3: ((3*5 + 8*1200 + 8*120) - 10800) * 60 + 150
    EXPECT_FLOAT_EQ(lon, ((3 * 5 + 8 * 1200 + 8 * 120) - 10800) * 60.0f + 150.0f);
    EXPECT_FLOAT_EQ(lat, ((14 * 2.5f + 13 * 600 + 0 * 60) - 5400) * 60.0f + 75.0f);
    float lon4 = 0, lat4 = 0, lonLL = 0, latLL = 0;
    ASSERT_TRUE(ConvierteLocatorEnCoordenadas("IN80", lon4, lat4));
    ASSERT_TRUE(ConvierteLocatorEnCoordenadas("IN80LL", lonLL, latLL));
    EXPECT_FLOAT_EQ(lon4, lonLL);
    EXPECT_FLOAT_EQ(lat4, latLL);
    for (const char* malo : {"in80do", "IN80D", "IN80DOX", "TN80DO", "IN8ADO", "IN80YO", ""})
        EXPECT_FALSE(ConvierteLocatorEnCoordenadas(QString::fromLatin1(malo), lon, lat)) << malo;
}

TEST_F(EstacionBaseTest, CargaLaEstacionBase) {
    Estacion e;
    ponEstacion(e);
    Clock::setFixed(local(2024, 7, 5, 10, 0));
    BoxScript script;
    ASSERT_TRUE(CargaEstacionBase());
    const auto& g = Shell();
    EXPECT_EQ(g.IndicativoEstacionBase, "EA4XX");
    EXPECT_EQ(g.LocatorEstacionBase, "IN80DO");
    EXPECT_EQ(g.OperadorEstacionBase, "");
    EXPECT_EQ(g.PoblacionEstacionBase, "Madrid");
    EXPECT_EQ(g.PaisEstacionBase, "España");
    EXPECT_EQ(g.WazEstacionBase, "14");
    EXPECT_EQ(g.DxccEstacionBase, "EA");
    EXPECT_EQ(g.ContinenteEstacionBase, "EU");
    EXPECT_FLOAT_EQ(g.DiferenciaHoraUtc, -2.0f);
    float lon = 0, lat = 0;
    ConvierteLocatorEnCoordenadas("IN80DO", lon, lat);
    EXPECT_FLOAT_EQ(g.LongitudPropia, lon);
    EXPECT_FLOAT_EQ(g.LatitudEstacionBase, lat);
    EXPECT_TRUE(script.boxes().isEmpty());
    // Nothing stays open.
    EXPECT_FALSE(g.BaseLibroAbierta);
    EXPECT_FALSE(bv::paises::Paises().BasePaisesAbierta());
    EXPECT_FALSE(bv::paises::Paises().PaisEncontrado);
}

TEST_F(EstacionBaseTest, LaHoraUtcDeEspanaSigueAlVerano) {
    struct Caso {
        const char* dxcc;
        QDateTime momento;
        int horaUtc;
    };
    const Caso casos[] = {
        {"EA", local(2024, 3, 31, 1, 30), -1},   {"EA", local(2024, 3, 31, 2, 30), -2},
        {"EA", local(2024, 3, 31, 2, 0, 0), -1}, {"EA8", local(2024, 7, 15, 12, 0), -1},
        {"EA8", local(2024, 12, 15, 12, 0), 0},
    };
    for (const Caso& c : casos) {
        Estacion e;
        e.dxcc = QString::fromLatin1(c.dxcc);
        e.indicativo = e.dxcc == "EA8" ? "EA8ZZ" : "EA4XX";
        e.horaUtc = 7;
        ponEstacion(e);
        Clock::setFixed(c.momento);
        EXPECT_TRUE(CargaEstacionBase()) << c.dxcc;
        EXPECT_EQ(horaUtcGuardada().toInt(), c.horaUtc)
            << c.dxcc << " " << c.momento.toString().toStdString();
        EXPECT_FLOAT_EQ(Shell().DiferenciaHoraUtc, float(c.horaUtc));
    }
    EXPECT_EQ(Shell().ContinenteEstacionBase, "AF");
}

TEST_F(EstacionBaseTest, FueraDeEspanaLaHoraQuedaComoEsta) {
    Estacion e;
    e.indicativo = "W1AW";
    e.dxcc = "W";
    e.locator = "FN31PR";
    e.horaUtc = 5;
    e.minutos = 30;
    e.waz = "5";
    ponEstacion(e);
    ASSERT_TRUE(CargaEstacionBase());
    EXPECT_EQ(horaUtcGuardada().toInt(), 5);
    EXPECT_FLOAT_EQ(Shell().DiferenciaHoraUtc, 5.5f);
    EXPECT_EQ(Shell().WazEstacionBase, "05");
    EXPECT_EQ(Shell().DxccEstacionBase, "W");
}

TEST_F(EstacionBaseTest, LocatorErroneoAvisaPeroCargaLoDemas) {
    Estacion e;
    e.locator = "in80do";
    ponEstacion(e);
    BoxScript script;
    script.answer(Answer::Ok);
    EXPECT_FALSE(CargaEstacionBase());
    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(script.boxes()[0].text, "ERROR en QRA LOCATOR de la Estación Base");
    EXPECT_EQ(script.boxes()[0].title, "VERIFICAR QRA LOCATOR");
    EXPECT_EQ(script.boxes()[0].icon, bv::ui::Icon::Critical);
    EXPECT_EQ(Shell().IndicativoEstacionBase, "EA4XX");
    EXPECT_EQ(Shell().DxccEstacionBase, "EA");

    e.locator = "IN80";
    ponEstacion(e);
    EXPECT_TRUE(CargaEstacionBase());
}

TEST_F(EstacionBaseTest, SinEstacionOSinPais) {
    BoxScript script;
    script.answer(Answer::Ok);
    EXPECT_FALSE(CargaEstacionBase());
    EXPECT_EQ(
        script.texts(),
        QStringList{"No hay Libro de Ridedir seleccionado. Utilice la opción 'Seleccionar o Crear Libro' "});
    EXPECT_FALSE(bv::paises::Paises().BasePaisesAbierta());

    Estacion e;
    e.indicativo = "ZZ9ZZ";
    ponEstacion(e);
    EXPECT_FALSE(CargaEstacionBase());
    EXPECT_EQ(script.boxes().size(), 1);  // no message for an unknown country
}

TEST_F(EstacionBaseTest, TablasCompartidasDeUnaVentana) {
    struct Ventana : VentanaTablaControl {
        int pagina = -1;
        int horaLocal = -1;
        void MuestraPaginaModos(bool segunda) override { pagina = segunda; }
        void MarcaBotonesHora(bool enHoraLocal) override { horaLocal = enHoraLocal; }
    };
    struct Caso {
        int ultimaQsl, banda, modo;
    };
    const Caso casos[] = {{1205, 12, 5}, {2503, 4, 3}, {1240, 12, 4}, {318, 3, 18}};
    for (const Caso& c : casos) {
        libro->execute("DELETE FROM Control");
        libro->execute("INSERT INTO Control (UltimaQsl, HoraLocal) VALUES (?, ?)",
                       {c.ultimaQsl, c.ultimaQsl == 318});
        Shell().BaseLibroAbierta = libro;
        Ventana v;
        AbreTablaControl(&v);
        EXPECT_EQ(Shell().IndiceBandaActual, c.banda) << c.ultimaQsl;
        EXPECT_EQ(Shell().IndiceModoActual, c.modo) << c.ultimaQsl;
        EXPECT_EQ(v.pagina, c.modo > 17);
        EXPECT_EQ(v.horaLocal, c.ultimaQsl == 318);
        EXPECT_TRUE(Shell().TablasLibroAbiertas[TablaLibroControl]);
        AbreTablaBandas();
        EXPECT_EQ(Shell().TablaBandas()->editMode(), Recordset::EditMode::Edit);
        GuardaHoraLocal(true);
        EXPECT_TRUE(libro->scalar("SELECT HoraLocal FROM Control").toBool());
        CierraTablasLibro();
        EXPECT_FALSE(Shell().TablasLibroAbiertas[TablaLibroControl]);
        EXPECT_FALSE(Shell().TablasLibroAbiertas[TablaLibroBandas]);
        EXPECT_EQ(Shell().TablaControl(), nullptr);
    }
}

TEST_F(EstacionBaseTest, GuardaLibroActual) {
    // Without the index nothing happens and nothing is reported.
    GuardaLibroActual("EA4XX");
    auto indice = Database::create(home.file("LibrosRidedir.mdb"));
    indice->createTable({QStringLiteral("LibroActual"), {FieldDef::text("LibroActual", 24)}, {}});
    GuardaLibroActual("EA4XX");
    EXPECT_EQ(indice->scalar("SELECT LibroActual FROM LibroActual").toString(), "EA4XX");
    GuardaLibroActual("EA1ABC");
    EXPECT_EQ(indice->scalar("SELECT COUNT(*) FROM LibroActual").toInt(), 1);
    EXPECT_EQ(indice->scalar("SELECT LibroActual FROM LibroActual").toString(), "EA1ABC");
}
