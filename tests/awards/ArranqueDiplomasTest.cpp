// What the awards program reads before its window shows: the database names
// from the logbook index, the own station, the province tables, and the
// stepped scaling of its windows.

#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>
#include <map>

#include "ApoyoDiplomas.h"
#include "awards/nucleo/BasesDiplomas.h"
#include "awards/nucleo/ProvinciasDiplomas.h"
#include "platform/db/Database.h"
#include "platform/ui/FormScaling.h"

using namespace bv::diplomas;
using bv::test::CarpetaDiplomas;

namespace {

// One key as CarpetaDiplomas writes it, and the three database names it must lead to.
struct CasoClave {
    QVariant clave;
    const char* libro;
    const char* diplomas;
    const char* paises;
};

class NombresBases : public ::testing::TestWithParam<CasoClave> {};

// The names go by position, so a new case needs its name here at the same place. The keys
// themselves cannot serve: gtest allows only letters, digits and underscores, and EA8/EA4XX has a
// slash.
std::string NombreCasoClave(const ::testing::TestParamInfo<CasoClave>& i) {
    static const char* const nombres[] = {"Clave", "ClaveConBarra", "SinFila", "Null", "Vacia"};
    return nombres[i.index];
}

// The key goes into the names unchanged except for the slash, which becomes an underscore:
// EA8/EA4XX gives LibroDeEA8_EA4XX.Mdb. No row, a Null key and an empty key all give the default
// names.
TEST_P(NombresBases, LaClaveDaLosTresNombresTalCualYSinClaveLosDeSiempre) {
    const CasoClave& c = GetParam();
    CarpetaDiplomas carpeta(c.clave);
    ProgramaDiplomas e;
    e.BaseLibro = QStringLiteral("otro");  // every name is set, none kept from before
    EXPECT_EQ(EligeBasesDatosLibro(e), ResultadoBases::Elegidas);
    EXPECT_EQ(e.BaseLibro, QLatin1String(c.libro));
    EXPECT_EQ(e.BaseDiplomas, QLatin1String(c.diplomas));
    EXPECT_EQ(e.BasePaises, QLatin1String(c.paises));
}

// The prefix makes this suite Claves/NombresBases, apart from the plain TEST cases named
// NombresBases below. The last three cases take the three different ways through the constructor
// of CarpetaDiplomas.
INSTANTIATE_TEST_SUITE_P(
    Claves, NombresBases,
    ::testing::Values(
        CasoClave{QStringLiteral("EA4XX"), "LibroDeEA4XX.Mdb", "DiplomasDeEA4XX.Mdb", "PaisesDeEA4XX.Mdb"},
        CasoClave{QStringLiteral("EA8/EA4XX"), "LibroDeEA8_EA4XX.Mdb", "DiplomasDeEA8_EA4XX.Mdb",
                  "PaisesDeEA8_EA4XX.Mdb"},
        CasoClave{QVariant(QString()), "Vortana.Mdb", "Zudevivo.Mdb", "Terbalo.Mdb"},  // no row
        CasoClave{QVariant(), "Vortana.Mdb", "Zudevivo.Mdb", "Terbalo.Mdb"},           // Null
        CasoClave{QStringLiteral(""), "Vortana.Mdb", "Zudevivo.Mdb", "Terbalo.Mdb"}),
    NombreCasoClave);

// Dots, lower case and a space are refused. A slash alone is not the reason, since EA8/EA4XX is
// accepted above. The refused key is still handed back as it was read, and the awards name is the
// default one.
TEST(NombresBases, UnaClaveQueLaReglaRechazaNoDaNombre) {
    for (const char* clave : {"..", "ea4xx", "EA4 XX", "../EA4XX"}) {
        // The constructor writes the key, so each key needs a folder of its own.
        CarpetaDiplomas carpeta{QString::fromLatin1(clave)};
        ProgramaDiplomas e;
        QString leida;
        EXPECT_EQ(EligeBasesDatosLibro(e, &leida), ResultadoBases::ClaveRechazada) << clave;
        EXPECT_EQ(leida, QLatin1String(clave));
        EXPECT_EQ(e.BaseDiplomas, QStringLiteral("Zudevivo.Mdb"));
    }
}

// A missing index is an error and does not fall back to the default names, unlike an index without
// a row.
TEST(NombresBases, SinIndiceNoHayNombresYSeDice) {
    CarpetaDiplomas carpeta;
    ASSERT_TRUE(QFile::remove(carpeta.file(QStringLiteral("LibrosRidedir.mdb"))));
    ProgramaDiplomas e;
    EXPECT_THROW(EligeBasesDatosLibro(e), bv::db::DbError);
}

TEST(EstacionBase, LosCamposNullDanTextoVacioYSinFilaNoSeTocaNada) {
    CarpetaDiplomas carpeta;
    auto libro = carpeta.Abre(QStringLiteral("Vortana.Mdb"));
    // Covers both kinds of emptiness: two fields become Null and one becomes an empty text.
    libro->execute(QStringLiteral("UPDATE EstacionBase SET codigoMunicipio = NULL, Pais = NULL, Poblacion = ''"));
    ProgramaDiplomas e;
    // The earlier value must be overwritten by the Null field, not kept.
    e.Estacion.PaisEstacionBase = QStringLiteral("antes");
    ASSERT_TRUE(CargaEstacionBase(e));
    EXPECT_EQ(e.Estacion.IndicativoEstacionBase, QStringLiteral("EA4XX"));
    EXPECT_EQ(e.Estacion.OperadorEstacionBase, QStringLiteral("Ana"));
    EXPECT_EQ(e.Estacion.ProvinciaEstacionBase, QStringLiteral("MADRID"));
    EXPECT_EQ(e.Estacion.PaisEstacionBase, QString());
    EXPECT_EQ(e.Estacion.CodigoMunicipioEstacionBase, QString());
    EXPECT_EQ(e.Estacion.PoblacionEstacionBase, QString());

    // Without a row the function returns false and leaves the fields as they were, which a fresh
    // object with a preset call sign shows.
    libro->execute(QStringLiteral("DELETE FROM EstacionBase"));
    ProgramaDiplomas sin;
    sin.Estacion.IndicativoEstacionBase = QStringLiteral("EA1ZZ");
    EXPECT_FALSE(CargaEstacionBase(sin));
    EXPECT_EQ(sin.Estacion.IndicativoEstacionBase, QStringLiteral("EA1ZZ"));
}

TEST(TantoPorCien, ElDelControlOUnoCuandoNoHay) {
    CarpetaDiplomas carpeta;
    auto libro = carpeta.Abre(QStringLiteral("Vortana.Mdb"));
    // The empty text and "NULL" both store Null, one through a bound parameter and the other
    // written in the SQL. 150 comes back unchanged, so the value is not limited to 100.
    for (const auto& [valor, esperado] : std::map<QString, int>{{"70", 70}, {"", 1}, {"NULL", 1}, {"150", 150}}) {
        if (valor == QLatin1String("NULL"))
            libro->execute(QStringLiteral("UPDATE Control SET TantoPorCien = NULL"));
        else
            libro->execute(QStringLiteral("UPDATE Control SET TantoPorCien = ?"),
                           {valor.isEmpty() ? QVariant() : QVariant(valor.toInt())});
        ProgramaDiplomas e;
        // A preset that no case expects, so a function that left the field alone would fail.
        e.TantoPorCienVentana = 99;
        CargaTantoPorCien(e);
        EXPECT_EQ(e.TantoPorCienVentana, esperado) << valor.toStdString();
    }
}

// Each entry holds its names between hyphens, as in -LAS PALMAS-GRAN CANARIA-, and a name counts
// only if it fills the space between two of them. So PALMAS and CANARIA are not found, and neither
// is araba, as case matters. The number is the position plus one, in two digits: index 34 is 35.
TEST(Provincias, NombreYAliasLlevanAlMismoNumeroSoloConSusGuiones) {
    ProgramaDiplomas e;
    CargaTablaProvincias(e);
    CargaTablaDistritos(e);
    ASSERT_EQ(e.NombreProvincia.size(), 52);
    ASSERT_EQ(e.LocatorProvincia.size(), 52);
    const std::map<QString, QString> casos{{"ARABA", "01"},      {"ALAVA", "01"},
                                           {"GRAN CANARIA", "35"}, {"LAS PALMAS", "35"},
                                           {"SANTA CRUZ DE TENERIFE", "38"}, {"TENERIFE", "38"},
                                           {"LA RIOJA", "26"},   {"A CORUÑA", "15"}};
    for (const auto& [nombre, numero] : casos) {
        QString n;
        EXPECT_TRUE(ObtieneNumeroProvincia(e, nombre, n)) << nombre.toStdString();
        EXPECT_EQ(n, numero) << nombre.toStdString();
    }
    for (const char* nombre : {"PALMAS", "araba", "CANARIA", ""}) {
        // A failed search must leave the caller's text untouched.
        QString n = QStringLiteral("sin");
        EXPECT_FALSE(ObtieneNumeroProvincia(e, QString::fromUtf8(nombre), n)) << nombre;
        EXPECT_EQ(n, QStringLiteral("sin"));
    }
    EXPECT_EQ(e.NombreProvincia[34], QStringLiteral("-LAS PALMAS-GRAN CANARIA-"));
    EXPECT_EQ(e.LocatorProvincia[0], QStringLiteral("IN82PU"));
    EXPECT_EQ(e.DistritoProvincia[25], QStringLiteral("EA1"));  // LOGROÑO

    std::map<QString, int> porDistrito;
    for (const QString& d : e.DistritoProvincia) ++porDistrito[d];
    // The counts add up to 52, so each province has one of these nine districts.
    EXPECT_EQ(porDistrito, (std::map<QString, int>{{"EA1", 16}, {"EA2", 7}, {"EA3", 4}, {"EA4", 7}, {"EA5", 5},
                                                   {"EA6", 1}, {"EA7", 8}, {"EA8", 2}, {"EA9", 2}}));
}

// A screen size, the percentage p and the height and width factors expected from them.
struct CasoEscala {
    double anchoPantalla, altoPantalla;
    int p;
    float fH, fW;
};

class EscalaPasos : public ::testing::TestWithParam<CasoEscala> {};

// The worked example of a window designed 12060 x 9060 twips.
TEST_P(EscalaPasos, FactoresEnPasosDeUnoPorCien) {
    const CasoEscala& c = GetParam();
    const auto f = bv::ui::CalculaFactoresPasos(c.p, QSizeF(12060, 9060), QSizeF(c.anchoPantalla, c.altoPantalla));
    EXPECT_NEAR(f.alto, c.fH, 1e-6) << c.p;
    EXPECT_NEAR(f.ancho, c.fW, 1e-6) << c.p;
}

// The gain in height is taken as a percentage, scaled by p and rounded to a whole one. For 11520 /
// 9060 it is 27.15, so p = 70 gives 19.0 and a factor of 1.19. Up to 100 the width takes the
// height's factor. At 150 each side fills its own direction: 16200 / 9060 gives 1.79 and 28800 /
// 12060 gives 2.39.
INSTANTIATE_TEST_SUITE_P(Ejemplo, EscalaPasos,
                         ::testing::Values(CasoEscala{15360, 11520, 1, 1.00f, 1.00f},
                                           CasoEscala{15360, 11520, 35, 1.10f, 1.10f},
                                           CasoEscala{15360, 11520, 70, 1.19f, 1.19f},
                                           CasoEscala{15360, 11520, 100, 1.27f, 1.27f},
                                           CasoEscala{15360, 11520, 150, 1.27f, 1.27f},
                                           CasoEscala{28800, 16200, 1, 1.01f, 1.01f},
                                           CasoEscala{28800, 16200, 100, 1.79f, 1.79f},
                                           CasoEscala{28800, 16200, 150, 1.79f, 2.39f},
                                           // Larger than its target: it shrinks.
                                           CasoEscala{9000, 6000, 100, 0.66f, 0.66f}),
                         [](const ::testing::TestParamInfo<CasoEscala>& i) {
                             // The sizes are cut to integers because a decimal point is not
                             // allowed in a test name. Screen and p together are different in each
                             // case, so the names are unique.
                             return std::to_string(int(i.param.anchoPantalla)) + "x" +
                                    std::to_string(int(i.param.altoPantalla)) + "_P" + std::to_string(i.param.p);
                         });

TEST(EscalaPasos, LaMitadSeRedondeaAlPar) {
    // pH = 50 exactly: 1 % of it is 0.5, which rounds to 0; 3 % is 1.5, which rounds to 2.
    EXPECT_NEAR(bv::ui::CalculaFactoresPasos(1, QSizeF(1000, 1000), QSizeF(1000, 1500)).alto, 1.00f, 1e-6);
    // The first check excludes rounding halves up, which would give 1.01; this one excludes
    // cutting the fraction off, which would give 1.01 instead of 1.02.
    EXPECT_NEAR(bv::ui::CalculaFactoresPasos(3, QSizeF(1000, 1000), QSizeF(1000, 1500)).alto, 1.02f, 1e-6);
}

// The control that refuses its size is created first, so it stands before libre among the window's
// children; libre being scaled shows that the work went on after the refusal.
TEST(EscalaPasos, UnControlQueRehusaUnValorNoParaLosDemas) {
    QWidget ventana;
    ventana.resize(200, 150);
    auto* fijo = new QLabel(QStringLiteral("fijo"), &ventana);
    fijo->setGeometry(10, 20, 40, 16);
    fijo->setFixedSize(40, 16);  // refuses every size
    auto* libre = new QLabel(QStringLiteral("libre"), &ventana);
    libre->setGeometry(60, 40, 50, 20);
    QFont letra = libre->font();
    // A size in points is set explicitly because pointSizeF() gives -1 for a font defined in
    // pixels.
    letra.setPointSizeF(8.0);
    libre->setFont(letra);
    bv::ui::AjustaTamanoFormularioPasos(&ventana, 150);
    const auto& escala = bv::ui::Escala();
    // The factors depend on the screen the test runs on, so the expected values are computed from
    // them. If they were 1, the checks below would pass even if nothing had been scaled.
    ASSERT_GT(escala.FactorAncho, 1.0f);
    ASSERT_GT(escala.FactorAlto, 1.0f);
    EXPECT_EQ(fijo->size(), QSize(40, 16));
    // Only the size was refused; the position must still be scaled.
    EXPECT_EQ(fijo->pos(), QPoint(qRound(10 * escala.FactorAncho), qRound(20 * escala.FactorAlto)));
    EXPECT_EQ(libre->geometry(), QRect(qRound(60 * escala.FactorAncho), qRound(40 * escala.FactorAlto),
                                       qRound(50 * escala.FactorAncho), qRound(20 * escala.FactorAlto)));
    // The font follows the width factor, not the height factor.
    EXPECT_NEAR(libre->font().pointSizeF(), 8.0 * escala.FactorAncho, 0.01);
    EXPECT_EQ(ventana.size(), QSize(qRound(200 * escala.FactorAncho), qRound(150 * escala.FactorAlto)));
}

}  // namespace
