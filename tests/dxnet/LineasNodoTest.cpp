#include <gtest/gtest.h>

#include "comun/SpotsCluster.h"
#include "dxnet/LineasNodo.h"

using namespace bv;
using clientedx::AnalizaLineaNodo;
using clientedx::ClaseLinea;

namespace {

struct Caso {
    const char* nodo;
    ClaseLinea clase;
    const char* entrega;  // "" when the line goes nowhere
};

}  // namespace

TEST(LineasNodo, LosSpotsSeRehacenEnSusColumnasYLoDemasPasaTalCualOSoloSeMuestra) {
    const Caso casos[] = {
        // DXSpider and AR-Cluster spacing, a skimmer spotter, a comma decimal,
        // a locator after the time, 4 to 8 digits of kHz.
        {"DX de EA4ABC:    14025.0  QQ7WD        CQ DX                          1234Z", ClaseLinea::Spot,
         "DX de EA4ABC:    14025.0 QQ7WD         CQ DX                          1234Z"},
        {"DX de W3LPL-#:   14025.1  QQ7WD        CW 23 dB 28 WPM CQ             1235Z", ClaseLinea::Spot,
         "DX de W3LPL-#:   14025.1 QQ7WD         CW 23 dB 28 WPM CQ             1235Z"},
        {"DX de DL1ABC-2:   3505,5  UA9ABC       up 2                           2359Z JO31", ClaseLinea::Spot,
         "DX de DL1ABC-2:   3505.5 UA9ABC        up 2                           2359Z"},
        {"DX de K1TTT:      1825.0  VK6HD        TOP BAND                       2200Z FN32", ClaseLinea::Spot,
         "DX de K1TTT:      1825.0 VK6HD         TOP BAND                       2200Z"},
        {"DX de EA4ABC:   144300.0  EA8XYZ       Es                             1200Z", ClaseLinea::Spot,
         "DX de EA4ABC:   144300.0 EA8XYZ        Es                             1200Z"},
        {"DX de EA4ABC:  1296200.0  F6ABC        EME                            0100Z", ClaseLinea::Spot,
         "DX de EA4ABC:  1296200.0 F6ABC         EME                            0100Z"},
        {"DX de EA4ABC: 10368100.0  DL0ABC       rain scatter                   0200Z", ClaseLinea::Spot,
         "DX de EA4ABC:   10368100 DL0ABC        rain scatter                   0200Z"},
        {"dx de ea4abc: 21025.0 qq7wd cq cq 1500Z", ClaseLinea::Spot,
         "DX de ea4abc:    21025.0 qq7wd         cq cq                          1500Z"},
        // Whole kHz without a decimal, two decimals rounded, no comment, no time.
        {"DX de EA4ABC: 7010 EA8AA 0815Z", ClaseLinea::Spot, "DX de EA4ABC:     7010.0 EA8AA                                        0815Z"},
        {"DX de EA4ABC: 7010.06 EA8AA 59+", ClaseLinea::Spot, "DX de EA4ABC:     7010.1 EA8AA         59+"},
        {"DX de EA4ABC: 9999999.96 EA8AA x", ClaseLinea::Spot, "DX de EA4ABC:   10000000 EA8AA         x"},
        // A long spotter and a long comment are cut to their columns.
        {"DX de EA4ABCDEFGH: 14025.0 QQ7WD un comentario mucho más largo que treinta 1234Z", ClaseLinea::Spot,
         "DX de EA4ABCDE:  14025.0 QQ7WD         un comentario mucho más largo  1234Z"},
        {"DX de EA4ABC: 14025.0 QQ7WD/QRP/PORT demasiado largo 1234Z", ClaseLinea::Spot, ""},
        {"DX de EA4ABC: 14025.0 QQ7-WD guion 1234Z", ClaseLinea::Spot, ""},
        {"DX de EA4ABC: 14.025.0 QQ7WD dos puntos 1234Z", ClaseLinea::Spot, ""},
        {"DX de EA4ABC: 1234567890 QQ7WD no cabe 1234Z", ClaseLinea::Spot, ""},
        {"DX de EA4ABC 14025.0 QQ7WD sin dos puntos", ClaseLinea::Spot, ""},
        {"DX de : 14025.0 QQ7WD sin emisor", ClaseLinea::Spot, ""},
        {"DX de EA4ABC: 14025.0", ClaseLinea::Spot, ""},
        {"To ALL de EA4ABC: Reunión del radioclub el sábado", ClaseLinea::Anuncio,
         "To ALL de EA4ABC: Reunión del radioclub el sábado"},
        {"To LOCAL de EA4ABC-2 : concurso", ClaseLinea::Anuncio, "To LOCAL de EA4ABC-2 : concurso"},
        {"EA4ZZZ de EA4ABC: hola, ¿me copias?", ClaseLinea::Charla, "EA4ZZZ de EA4ABC: hola, ¿me copias?"},
        // A talk line that the windows would take for a spot goes nowhere.
        {"DX1ABC de EA4ABC: hola", ClaseLinea::Charla, ""},
        {"WWV de W0MU <18Z> :   SFI=150, A=5, K=1, No Storms -> No Storms", ClaseLinea::Otra, ""},
        {"WCY de DK0WCY-1 <18> : K=2 expK=0 A=5 R=52 SFI=150 SA=qui GMF=qui Au=no", ClaseLinea::Otra, ""},
        {"EA4ZZZ de NODO-7 19-Dec-2026 1236Z dxspider >", ClaseLinea::Otra, ""},
        {"Hola EA4ZZZ, bienvenido al nodo.", ClaseLinea::Otra, ""},
        {"", ClaseLinea::Otra, ""},
    };
    for (const Caso& c : casos) {
        const QString nodo = QString::fromUtf8(c.nodo);
        SCOPED_TRACE(c.nodo);
        const clientedx::LineaNodo linea = AnalizaLineaNodo(nodo);
        EXPECT_EQ(linea.clase, c.clase);
        EXPECT_EQ(linea.entrega, QString::fromUtf8(c.entrega));
        if (!linea.entrega.isEmpty()) EXPECT_TRUE(comun::LineaClusterValida(linea.entrega));
    }
}

TEST(LineasNodo, LasColumnasDelSpotSonLasQueLeenLasVentanas) {
    const QString spot =
        AnalizaLineaNodo(QStringLiteral("DX de DL1ABC-2:   3505,5  UA9ABC       up 2                2359Z JO31")).entrega;
    EXPECT_EQ(spot.mid(0, 15), QStringLiteral("DX de DL1ABC-2:"));
    EXPECT_EQ(spot.mid(15, 9), QStringLiteral("   3505.5"));
    EXPECT_EQ(spot.mid(24, 1), QStringLiteral(" "));
    EXPECT_EQ(spot.mid(25, 12), QStringLiteral("UA9ABC      "));
    EXPECT_EQ(spot.mid(37, 2), QStringLiteral("  "));
    EXPECT_EQ(spot.mid(39, 30), QStringLiteral("up 2").leftJustified(30));
    EXPECT_EQ(spot.mid(69), QStringLiteral(" 2359Z"));
    EXPECT_EQ(comun::FrecuenciaLineaSpot(spot), QStringLiteral("3505.5"));
    EXPECT_EQ(comun::IndicativoLineaSpot(spot), QStringLiteral("UA9ABC"));
    EXPECT_EQ(comun::ComentarioLineaSpot(spot), QStringLiteral("up 2"));
    // A character of two halves is never cut in two.
    const QString emoji = AnalizaLineaNodo(QStringLiteral("DX de EA4ABC: 14025.0 QQ7WD ") + QString(29, u'a') +
                                           QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral(" 1234Z"))
                              .entrega;
    EXPECT_EQ(emoji.mid(39, 30), QString(29, u'a') + u' ');
}

TEST(LineasNodo, ElTextoDelNodoEsUtf8OLatin1SinCaracteresDeControl) {
    const struct {
        QByteArray bytes;
        const char* texto;
    } casos[] = {
        {"Reuni\xc3\xb3n", "Reunión"},
        {"Reuni\xf3n", "Reunión"},
        {"bin\xff\x80\x9f\xe9rio", "binÿério"},
        {"a\tb\x07\x1b[0m\x7f" "c", "a b[0mc"},
        {QByteArray("\x01\x02\x03", 3), ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(clientedx::TextoLineaNodo(c.bytes), QString::fromUtf8(c.texto));
    }
}

TEST(LineasNodo, ElSpotDelOperadorVaEnUnaSolaLinea) {
    EXPECT_EQ(clientedx::OrdenSpot(QStringLiteral("QQ7WD 14195.0 CQ DX")), QByteArray("DX QQ7WD 14195.0 CQ DX"));
    EXPECT_EQ(clientedx::OrdenSpot(QStringLiteral("QQ7WD 14195.0 ")), QByteArray("DX QQ7WD 14195.0 "));
    EXPECT_EQ(clientedx::OrdenSpot(QStringLiteral("QQ7WD 14195.0 CQ\r\nSH/DX\x07")),
              QByteArray("DX QQ7WD 14195.0 CQSH/DX"));
    EXPECT_EQ(clientedx::OrdenSpot(QStringLiteral("EA4ABC 7010.0 Peñíscola")), QByteArray("DX EA4ABC 7010.0 Pe\xf1\xedscola"));
}
