// The band plan: the spot table by band and frequency with its default
// report, and the radio panel's table over all bands.

#include <gtest/gtest.h>

#include <QString>

#include "comun/PlanBandas.h"

namespace {

using bv::comun::FormateaFrecuenciaKhz;
using bv::comun::ObtieneModoFrecuenciaCat;
using bv::comun::ObtieneModoPorFrecuencia;

TEST(PlanBandas, ModoYReporteDeUnaFrecuenciaDeSuBanda) {
    struct Caso {
        const char* banda;
        const char* frecuencia;
        const char* modo;
        const char* reporte;  // "=" : as the caller left it
        const char* texto;    // the caller's text afterwards
    } casos[] = {
        {"14", "14070", "CW", "599", "14070"},
        {"14", "14070.5", "RTTY", "599", "14070,5"},
        {"14", "14070,5", "RTTY", "599", "14070,5"},
        {"14", "14100", "USB", "=", "14100"},  // between the two RTTY segments
        {"14", "14112", "RTTY", "599", "14112"},
        {"14", "14112.1", "USB", "59", "14112,1"},
        {"14", "13999", "USB", "=", "13999"},
        {"1.8", "1800", "CW", "599", "1800"},
        {"1.8", "1838", "CW", "599", "1838"},
        {"1.8", "1838.1", "RTTY", "599", "1838,1"},
        {"1.8", "1851", "LSB", "=", "1851"},
        {"3.5", "3735", "RTTY", "599", "3735"},
        {"7", "7100", "LSB", "59", "7100"},
        {"10", "10155", "CW", "=", "10155"},
        {"21", "21130", "CW", "599", "21130"},
        {"21", "21150", "USB", "=", "21150"},
        {"28", "28200", "USB", "=", "28200"},
        {"28", "29250", "RTTY", "599", "29250"},
        {"28", "29400", "USB", "59", "29400"},
        {"50", "50100.9", "USB", "59", "50100,9"},
        {"50", "50550", "USB", "=", "50550"},
        {"50", "51500", "USB", "=", "51500"},
        {"144", "144035", "CW", "599", "144035"},
        {"144", "145500", "FM", "=", "145500"},
        {"144", "144900", "RTTY", "599", "144900"},
        {"432", "432150", "CW", "599", "432150"},
        {"432", "432151", "USB", "59", "432151"},
        {"1296", "1296200", "", "=", "1296200"},
        {"14", "", "", "=", ""},
        {"1296", "", "", "=", ""},
        // Two separators, or no number at all: no frequency.
        {"14", "14.070.5", "", "=", "14,070.5"},
        {"14", "14070,5,1", "", "=", "14070,5,1"},
        {"14", "abc", "", "=", "abc"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.banda) + " " + c.frecuencia);
        QString frecuencia = QString::fromLatin1(c.frecuencia);
        QString modo = QStringLiteral("previo");
        QString reporte = QStringLiteral("previo");
        ObtieneModoPorFrecuencia(QString::fromLatin1(c.banda), frecuencia, modo, reporte);
        EXPECT_EQ(modo.toStdString(), c.modo);
        EXPECT_EQ(reporte.toStdString(), std::string(c.reporte) == "=" ? "previo" : c.reporte);
        EXPECT_EQ(frecuencia.toStdString(), c.texto);
    }
}

TEST(PlanBandas, ElModoDeLaFrecuenciaQueMuestraLaRadio) {
    struct Caso {
        const char* pantalla;
        const char* modo;
    } casos[] = {
        {"014.195.000", "USB"},
        {"014.070.000", "CW"},
        {"014.100.000", "LSB-panel"},
        {"145.500.000", "FM"},
        {"051.500.000", "FM"},
        {"050.100.900", "CW"},
        {"029.400.000", "LSB-panel"},
        {"029.600.000", "USB"},
        {"144.010.000", "FM"},
        {"146.000.000", "FM"},
        {"146.001.000", "LSB-panel"},
        {"003.735.000", "RTTY"},
        {"", ""},
        {"12", ""},
        {"0xx.195.000", ""},
    };
    for (const Caso& c : casos) {
        QString modo = QStringLiteral("previo");
        ObtieneModoFrecuenciaCat(QString::fromLatin1(c.pantalla), QStringLiteral("LSB-panel"), modo);
        EXPECT_EQ(modo.toStdString(), c.modo) << c.pantalla;
    }
}

TEST(PlanBandas, LaPantallaDeLaRadioEnKhzConUnDecimal) {
    const struct {
        const char* pantalla;
        const char* khz;
    } casos[] = {{"014.195.000", "014195.0"},
                 {"1.296.100.250", "1296100.2"},
                 {"7.050.123", "7050.1"},
                 {"", ""},
                 {"12", ""}};
    for (const auto& c : casos) {
        QString t = QString::fromLatin1(c.pantalla);
        FormateaFrecuenciaKhz(t);
        EXPECT_EQ(t.toStdString(), c.khz) << c.pantalla;
    }
}

}  // namespace
