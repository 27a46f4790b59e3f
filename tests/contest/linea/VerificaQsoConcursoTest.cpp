// The contest-name rules of the line checks and of the save, and Accept's
// handling of the combined control.

#include <gtest/gtest.h>

#include "contest/linea/TablasLogConcurso.h"
#include "contest/linea/VerificaQsoConcurso.h"

namespace prueba_verificaqsoconcurso {

using namespace bv::concursos;
using C = ColumnaLinea;
using R = ReglaNombre;

// Every row of the table is reached by a name of its own and by no near miss.
TEST(ReglasNombreValidacion, CadaFilaDeLaTablaTieneSuRegla) {
    const struct {
        const char* nombre;
        R regla;
        bool aplica;
    } casos[] = {
        {"XYL TEST", R::EnviadoYlOm, true},
        {"XYL TEST 2024", R::RecibidoYlOm, true},
        {"xyl test", R::RecibidoYlOm, false},
        {"ANARTS-RTTY", R::EnviadoZonaHora, true},
        {"ANARTS-RTTY", R::RecibidoZonaHora, true},
        {"ANARTS-RTTY 2024", R::RecibidoZonaHora, false},
        {"CQ-WW-CW", R::PuntosCeroAdmitidos, true},
        {"CQ-WW", R::PuntosCeroAdmitidos, false},
        {"EA-QRP CW", R::RecibidoCategoriaQrp, true},
        {"EA-QRP SSB", R::RecibidoCategoriaQrp, true},
        {"EA-QRP", R::RecibidoCategoriaQrp, false},
        {"TROFEO A1A CLUB 2024", R::ProvinciaClub, true},
        {"VGE SPRINT", R::ProvinciaVge, true},
        {"VGE SPRINT 2", R::ProvinciaVge, false},
        {"SPRINT DCE 1.0", R::ProvinciaDce, true},
        {"SPRINT DCE 1.0 OTOÑO", R::ProvinciaDce, true},
        {"TROFEO NARANJA", R::ProvinciaNaranja, true},
        {"STEW-PERRY", R::LocatorEnLiteral, true},
        {"CQ-VHF 2024", R::LocatorEnLiteral, true},
        {"ARRL-UHF", R::LocatorEnLiteral, true},
        {"ARRL-VHF-JUNIO", R::LocatorEnLiteral, true},
        {"IARU-VHF", R::LocatorEnLiteral, false},
        {"DME (MUNICIPIOS ESPAÑOLES)", R::ControlMunicipio, true},
        {"DME (MUNICIPIOS ESPAÑOLES) 2", R::ControlMunicipio, false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TablasValidaConcurso::TieneRegla(QString::fromUtf8(c.nombre), c.regla), c.aplica)
            << c.nombre;
    // Each row is reached by one of the names above.
    for (const ReglaNombreConcurso& fila : TablasValidaConcurso::ReglasNombre()) {
        bool alcanzada = false;
        for (const auto& c : casos)
            alcanzada =
                alcanzada || (c.aplica && c.regla == fila.regla &&
                              CumplePatron(QString::fromUtf8(c.nombre), QString::fromUtf8(fila.patron)));
        EXPECT_TRUE(alcanzada) << fila.patron;
    }
}

// The received control before a save or a modify; the municipality contest
// puts it by the country prefix, and only with the combined control, so a
// QSO of that contest without it keeps its reference.
TEST(ReparteControlRecibido, NumeroReferenciaYConcursoDeMunicipios) {
    const QString dme = QStringLiteral("DME (MUNICIPIOS ESPAÑOLES)");
    const struct {
        const char* caso;
        bool conControl;
        QString concurso, prefijo, control;
        bool reparte;
        const char *numeral, *literal;
    } casos[] = {
        {"serie", true, "ARAGON", "EA", "123", true, "123", ""},
        {"referencia", true, "ARAGON", "EA", "CT", true, "", "CT"},
        {"vacío", true, "ARAGON", "EA", "", false, "007", "M-28"},
        {"DME numérico a estación EA", true, dme, "EA8", "28079", true, "", "28079"},
        {"DME de fuera", true, dme, "F", "28079", true, "28079", ""},
        {"DME sin control conserva la referencia", false, dme, "EA", "", true, "007", "M-28"},
        {"sin control", false, "ARAGON", "EA", "123", true, "007", "M-28"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        std::array<QString, kColumnasLinea> cajas;
        cajas[size_t(C::NumeralRecibido)] = QStringLiteral("007");
        cajas[size_t(C::LiteralRecibido)] = QStringLiteral("M-28");
        cajas[size_t(C::ControlRec)] = c.control;
        EXPECT_EQ(ReparteControlRecibido(cajas, c.conControl, c.concurso, c.prefijo), c.reparte);
        EXPECT_EQ(cajas[size_t(C::NumeralRecibido)].toStdString(), c.numeral);
        EXPECT_EQ(cajas[size_t(C::LiteralRecibido)].toStdString(), c.literal);
    }
}

}  // namespace prueba_verificaqsoconcurso
