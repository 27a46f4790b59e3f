#include <gtest/gtest.h>

#include "ApoyoDxNet.h"
#include "dxnet/FiltroSpots.h"
#include "platform/db/Database.h"
#include "support/TempFolder.h"

using namespace bv;
using namespace bv::clientedx;
using paises::ClaseModo;

namespace {

DatosSpot spot(const char* banda, std::optional<ClaseModo> clase, const char* dx, const char* emisor,
               EstadoSpot estado = EstadoSpot::NoTrabajado) {
    return {QString::fromLatin1(banda), clase, QString::fromLatin1(dx), QString::fromLatin1(emisor), estado};
}

}  // namespace

TEST(FiltroSpots, CadaReglaDejaPasarOParaElSpot) {
    FiltroSpots banda14;
    banda14.Bandas = {"14"};
    FiltroSpots cw;
    cw.Modos = {ClaseModo::Cw};
    FiltroSpots asia;
    asia.ContinentesDx = {"AS", "OC"};
    FiltroSpots desdeEuropa;
    desdeEuropa.ContinentesEmisor = {"EU"};
    FiltroSpots noTrabajados;
    noTrabajados.Estado = ReglaEstado::NoTrabajados;
    FiltroSpots noConfirmados;
    noConfirmados.Estado = ReglaEstado::NoConfirmados;
    FiltroSpots todo = banda14;
    todo.Modos = {ClaseModo::Cw, ClaseModo::Datos};
    todo.ContinentesDx = {"AS"};
    todo.ContinentesEmisor = {"EU"};
    todo.Estado = ReglaEstado::NoConfirmados;

    const struct {
        const char* caso;
        FiltroSpots filtro;
        DatosSpot spot;
        bool pasa;
    } casos[] = {
        {"sin reglas pasa todo", {}, spot("", std::nullopt, "", "", EstadoSpot::Confirmado), true},
        {"banda elegida", banda14, spot("14", ClaseModo::Cw, "AS", "EU"), true},
        {"otra banda", banda14, spot("7", ClaseModo::Cw, "AS", "EU"), false},
        {"banda desconocida", banda14, spot("", ClaseModo::Cw, "AS", "EU"), false},
        {"modo elegido", cw, spot("7", ClaseModo::Cw, "AS", "EU"), true},
        {"otro modo", cw, spot("7", ClaseModo::Fonia, "AS", "EU"), false},
        {"modo fuera del plan", cw, spot("1296", std::nullopt, "AS", "EU"), false},
        {"continente de la estación", asia, spot("7", ClaseModo::Cw, "OC", "EU"), true},
        {"otro continente", asia, spot("7", ClaseModo::Cw, "EU", "EU"), false},
        {"entidad no encontrada", asia, spot("7", ClaseModo::Cw, "", "EU"), false},
        {"continente de quien anuncia", desdeEuropa, spot("7", ClaseModo::Cw, "NA", "EU"), true},
        {"anunciado desde otro", desdeEuropa, spot("7", ClaseModo::Cw, "EU", "NA"), false},
        {"no trabajado", noTrabajados, spot("7", ClaseModo::Cw, "AS", "EU", EstadoSpot::NoTrabajado), true},
        {"trabajado", noTrabajados, spot("7", ClaseModo::Cw, "AS", "EU", EstadoSpot::Trabajado), false},
        {"confirmado", noTrabajados, spot("7", ClaseModo::Cw, "AS", "EU", EstadoSpot::Confirmado), false},
        {"sin marcas en el libro", noTrabajados, spot("7", ClaseModo::Cw, "", "", EstadoSpot::Desconocido), true},
        {"trabajado sin confirmar", noConfirmados, spot("7", ClaseModo::Cw, "AS", "EU", EstadoSpot::Trabajado), true},
        {"ya confirmado", noConfirmados, spot("7", ClaseModo::Cw, "AS", "EU", EstadoSpot::Confirmado), false},
        {"todas cumplidas", todo, spot("14", ClaseModo::Datos, "AS", "EU", EstadoSpot::Trabajado), true},
        {"todas menos una", todo, spot("14", ClaseModo::Datos, "AS", "AS", EstadoSpot::Trabajado), false},
    };
    for (const auto& c : casos) EXPECT_EQ(PasaFiltro(c.filtro, c.spot), c.pasa) << c.caso;
}

TEST(FiltroSpots, LasReglasSeGuardanComoTextoYVuelven) {
    EXPECT_EQ(TextoModos({ClaseModo::Datos, ClaseModo::Cw}), QStringLiteral("CW,DATOS"));
    EXPECT_EQ(ModosDeTexto(QStringLiteral("datos,,FONIA,otro")), (QList<ClaseModo>{ClaseModo::Fonia, ClaseModo::Datos}));
    for (ReglaEstado e : {ReglaEstado::Todos, ReglaEstado::NoTrabajados, ReglaEstado::NoConfirmados})
        EXPECT_EQ(EstadoDeTexto(TextoEstado(e)), e);
    EXPECT_EQ(EstadoDeTexto(QStringLiteral("cualquiera")), ReglaEstado::Todos);
}

// Band, mode, continents and the country grid's mark of a rebuilt spot, from
// the current logbook of the program folder.
TEST(FiltroSpots, LosDatosDelSpotSalenDelPlanDeBandasYDelLibroActual) {
    test::TempFolder home{true};
    {
        auto paises = db::Database::open(dxnettest::LibroActualDePrueba(home.path()));
        paises->execute(QStringLiteral("UPDATE Dxcc SET Banda5Cw = 'C', Banda3Cw = 'T' WHERE Dxcc = 'JA'"));
        paises->close();
    }
    LibroSpots libro;
    const DatosSpot ja14 = libro.Datos(QStringLiteral(
        "DX de EA4ABC-#:  14025.0 JA1XYZ        CQ                             1234Z"));
    EXPECT_EQ(ja14.Banda, QStringLiteral("14"));
    EXPECT_EQ(ja14.Clase, ClaseModo::Cw);
    EXPECT_EQ(ja14.ContinenteDx, QStringLiteral("AS"));
    EXPECT_EQ(ja14.ContinenteEmisor, QStringLiteral("EU")) << "the skimmer's suffix left out";
    EXPECT_EQ(ja14.Estado, EstadoSpot::Confirmado);

    const DatosSpot ja7 = libro.Datos(QStringLiteral("DX de W1AW:       7010.0 JA1XYZ                                       1234Z"));
    EXPECT_EQ(ja7.Estado, EstadoSpot::Trabajado);
    EXPECT_EQ(ja7.ContinenteEmisor, QStringLiteral("NA"));
    const DatosSpot ja7ssb = libro.Datos(QStringLiteral("DX de W1AW:       7150.0 JA1XYZ"));
    EXPECT_EQ(ja7ssb.Clase, ClaseModo::Fonia);
    EXPECT_EQ(ja7ssb.Estado, EstadoSpot::NoTrabajado) << "a mark of another mode class";

    const DatosSpot nadie = libro.Datos(QStringLiteral("DX de QQ0QQ:   1296100.0 QQ9QQQ"));
    EXPECT_EQ(nadie.Banda, QStringLiteral("1296"));
    EXPECT_FALSE(nadie.Clase.has_value());
    EXPECT_EQ(nadie.ContinenteDx, QString());
    EXPECT_EQ(nadie.Estado, EstadoSpot::Desconocido);
}

TEST(FiltroSpots, SinLibroActualSoloSeSabenBandaYModo) {
    test::TempFolder home{true};
    LibroSpots libro;
    const DatosSpot d = libro.Datos(QStringLiteral("DX de EA4ABC:     14025.0 JA1XYZ"));
    EXPECT_EQ(d.Banda, QStringLiteral("14"));
    EXPECT_EQ(d.Clase, ClaseModo::Cw);
    EXPECT_EQ(d.ContinenteDx, QString());
    EXPECT_EQ(d.Estado, EstadoSpot::Desconocido);
}
