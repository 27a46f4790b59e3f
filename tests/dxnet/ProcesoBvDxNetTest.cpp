#include <gtest/gtest.h>

#include "ApoyoDxNet.h"
#include "comun/Ajustes.h"
#include "platform/channel/Channel.h"
#include "support/TempFolder.h"

using namespace bv::dxnettest;

namespace {

const QByteArray kOpcionesRehusadas("\xff\xfc\x18\xff\xfe\x01\xff\xfc\x1f\xff\xfe\x03", 12);

// The client started on a program folder whose node is the test's.
class ProcesoBvDxNetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bv40->Sirve());
        bv::comun::GuardaAjuste(QStringLiteral("ServidorCluster"), nodo.Servidor());
    }

    void arranca(const QString& lineaComando) { cliente = std::make_unique<ClienteDx>(home.path(), lineaComando); }
    // Started now and logged in at the node.
    void arrancaYEntra() {
        arranca(Token(QStringLiteral("EA4ZZZ"), QTime::currentTime()));
        ASSERT_TRUE(cliente->Listo());
        ASSERT_TRUE(EsperaCondicion([&] { return nodo.Entrado(); })) << nodo.Lineas().join(u'|').toStdString();
    }
    bool esperaPoke(const QString& poke) {
        return EsperaCondicion([&] { return bv40->Pokes().contains(poke); });
    }

    bv::test::TempFolder home{true};
    NodoPrueba nodo;
    std::unique_ptr<Bv40Suplente> bv40 = std::make_unique<Bv40Suplente>();
    std::unique_ptr<ClienteDx> cliente;
};

}  // namespace

TEST_F(ProcesoBvDxNetTest, LasLineasDelNodoLleganALasVentanasEnOrdenYSoloLasQueDebenPasar) {
    arrancaYEntra();
    EXPECT_EQ(nodo.Ordenes(), kOpcionesRehusadas);
    EXPECT_EQ(nodo.Lineas(), QStringList{QStringLiteral("EA4ZZZ")});

    // Each packet goes once the client has handed on the last whole line of
    // the one before, so that what is split here reaches it split.
    const struct {
        QByteArray bytes;
        const char* espera;
    } paquetes[] = {
        // An option asked in the middle of a spot, split over two packets.
        {"DX de EA4ABC:    14025.0  QQ7WD        CQ DX                          1234Z\r\n"
         "DX de W3LPL-#:   14025.1  QQ7WD  \xff",
         "DX de EA4ABC:    14025.0 QQ7WD         CQ DX                          1234Z"},
        {"\xfb\x01      CW 23 dB 28 WPM CQ             1235Z\r\n"
         "DX de DL1ABC-2:   3505,5  UA9ABC       up 2                           2359Z JO31\r\n"
         "DX de K1TTT:      1825.0  VK6HD        TOP BAND                       2200Z FN32\r\n"
         "DX de EA4ABC:   144300.0  EA8XYZ       Es                             1200Z\r\n"
         "DX de EA4ABC:  1296200.0  F6ABC        EME                            0100Z\n"
         "DX de EA4ABC: 10368100.0  DL0ABC       rain scatter                   0200Z\r"
         "dx de ea4abc: 21025.0 qq7wd cq cq 1500Z\r\n"
         "DX de EA4ABC:    14025.0  QQ7WD/QRP/PORT  demasiado largo             1234Z\r\n"
         "DX de EA4ABC:    14025.0  QQ7-WD       guion                          1234Z\r\n"
         "To ALL de EA4ABC: Reuni\xc3\xb3n del radioclub el s\xc3\xa1" "bado\r\n"
         "WWV de W0MU <18Z> :   SFI=150, A=5, K=1, No Storms -> No Storms\r\n"
         "WCY de DK0WCY-1 <18> : K=2 expK=0 A=5 R=52 SFI=150 SA=qui GMF=qui Au=no\r\n"
         "EA4ZZZ de NODO-7 19-Dec-2026 1236Z dxspider >\r\n"
         "EA4ZZZ de EA4ABC: hola, \xc2\xbfme copias?\r\n"
         // A line over three packets, its CR LF split.
         "DX de EA4ABC:     7010",
         "EA4ZZZ de EA4ABC: hola, \xc2\xbfme copias?"},
        {".0  EA8AA        split line                     1237Z\r",
         "DX de EA4ABC:     7010.0 EA8AA         split line                     1237Z"},
        {"\nTo ALL de EA4ABC: " + QByteArray(10 * 1024, 'x') + "\r\n" +
             QByteArray("DX de EA4ABC:    14\x00" "025.0  QQ7WD        con NUL y\x07 campana             1238Z\x07\x07\r\n",
                        79) +
             "To ALL de EA4ABC: bin\xff\xff\x80\x9f\xe9rio\r\n" + QByteArray("\x01\x02\x00\x03\r\n", 6) +
             "To ALL de EA4ABC: fin\r\n",
         nullptr},
    };
    for (const auto& p : paquetes) {
        nodo.Envia(p.bytes);
        if (p.espera)
            ASSERT_TRUE(esperaPoke(QStringLiteral("FBv40/BvItemFrBv40/") + QString::fromUtf8(p.espera)))
                << bv40->Pokes().join(u'\n').toStdString();
    }
    const QString fin = QStringLiteral("To ALL de EA4ABC: fin");
    ASSERT_TRUE(esperaPoke(QStringLiteral("FBv40/BvItemFrBv40/") + fin)) << bv40->Pokes().join(u'\n').toStdString();

    QStringList esperado;
    for (const char* linea : {
             "DX de EA4ABC:    14025.0 QQ7WD         CQ DX                          1234Z",
             "DX de W3LPL-#:   14025.1 QQ7WD         CW 23 dB 28 WPM CQ             1235Z",
             "DX de DL1ABC-2:   3505.5 UA9ABC        up 2                           2359Z",
             "DX de K1TTT:      1825.0 VK6HD         TOP BAND                       2200Z",
             "DX de EA4ABC:   144300.0 EA8XYZ        Es                             1200Z",
             "DX de EA4ABC:  1296200.0 F6ABC         EME                            0100Z",
             "DX de EA4ABC:   10368100 DL0ABC        rain scatter                   0200Z",
             "DX de ea4abc:    21025.0 qq7wd         cq cq                          1500Z",
             "To ALL de EA4ABC: Reunión del radioclub el sábado",
             "EA4ZZZ de EA4ABC: hola, ¿me copias?",
             "DX de EA4ABC:     7010.0 EA8AA         split line                     1237Z",
             "DX de EA4ABC:    14025.0 QQ7WD         con NUL y campana              1238Z",
             "To ALL de EA4ABC: binÿério",
             "To ALL de EA4ABC: fin",
         })
        esperado += Bv40Suplente::Entrega(QString::fromUtf8(linea));
    EXPECT_EQ(bv40->Pokes(), esperado) << bv40->Pokes().join(u'\n').toStdString();
    // The option asked later is refused too; the node got nothing but the login.
    const QByteArray rehusadas = kOpcionesRehusadas + QByteArray("\xff\xfe\x01", 3);
    EXPECT_TRUE(EsperaCondicion([&] { return nodo.Ordenes().size() >= rehusadas.size(); }));
    EXPECT_EQ(nodo.Ordenes(), rehusadas);
    EXPECT_EQ(nodo.Lineas(), QStringList{QStringLiteral("EA4ZZZ")});

    // Told "OFF", it leaves the node and ends.
    ASSERT_TRUE(PokeDxItem(QStringLiteral("OFF")));
    ASSERT_TRUE(EsperaCondicion([&] { return !nodo.Abierta(); }));
    ASSERT_TRUE(cliente->EsperaFin());
    EXPECT_EQ(cliente->Proceso().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(cliente->Proceso().exitCode(), 0);
}

TEST_F(ProcesoBvDxNetTest, UnaVentanaQueNoContestaSeSaltaYSinProgramaPrincipalTerminaEnLaLineaSiguiente) {
    arrancaYEntra();
    bv40->Servidor().removeTopic(QStringLiteral("BvTopic"));
    bv40->Servidor().removeTopic(QStringLiteral("TopicConcurso"));
    nodo.Envia("To ALL de EA4ABC: solo redes\r\n");
    const QString linea = QStringLiteral("To ALL de EA4ABC: solo redes");
    ASSERT_TRUE(esperaPoke(QStringLiteral("FBv40/BvItemFrBv40/") + linea));
    EXPECT_EQ(bv40->Pokes(), (QStringList{QStringLiteral("TopicRuedas/BvItemRuedas/") + linea,
                                          QStringLiteral("FBv40/BvItemFrBv40/") + linea}));

    // Without the main window no window is told, even those still there.
    bv40.reset();
    auto ruedas = std::make_unique<bv::channel::ChannelServer>(QStringLiteral("Bv40"));
    ruedas->addTopic(QStringLiteral("TopicRuedas"));
    QStringList tardios;
    QObject::connect(ruedas.get(), &bv::channel::ChannelServer::itemChanged,
                     [&](const QString&, const QString&, const QString& texto) { tardios << texto; });
    nodo.Envia("DX de EA4ABC:    14025.0  QQ7WD        CQ DX                          1234Z\r\n");
    ASSERT_TRUE(cliente->EsperaFin());
    EXPECT_EQ(cliente->Proceso().exitCode(), 0);
    EXPECT_TRUE(tardios.isEmpty());
    EXPECT_TRUE(EsperaCondicion([&] { return !nodo.Abierta(); }));
}

TEST_F(ProcesoBvDxNetTest, ElSpotDelOperadorLlegaAlNodoEnUnaLineaYOffLoTermina) {
    arrancaYEntra();
    EXPECT_EQ(TipoCluster(), QStringLiteral("TELNET"));
    ASSERT_TRUE(PokeDxItem(QStringLiteral("QQ7WD 14195.0 CQ DX")));
    ASSERT_TRUE(PokeDxItem(QStringLiteral("QQ7WD 14195.0 CQ\r\nSH/DX")));
    ASSERT_TRUE(PokeDxItem(QStringLiteral("QQ7WD 14195.0 ")));
    ASSERT_TRUE(EsperaCondicion([&] { return nodo.Lineas().size() == 4; })) << nodo.Lineas().join(u'|').toStdString();
    EXPECT_EQ(nodo.Lineas(), (QStringList{QStringLiteral("EA4ZZZ"), QStringLiteral("DX QQ7WD 14195.0 CQ DX"),
                                          QStringLiteral("DX QQ7WD 14195.0 CQSH/DX"),
                                          QStringLiteral("DX QQ7WD 14195.0 ")}));
    EXPECT_TRUE(nodo.Bruto().endsWith("EA4ZZZ\r\nDX QQ7WD 14195.0 CQ DX\r\nDX QQ7WD 14195.0 CQSH/DX\r\n"
                                      "DX QQ7WD 14195.0 \r\n"));

    // The node closes: no cluster connected, and a spot then goes nowhere.
    nodo.Cierra();
    ASSERT_TRUE(EsperaCondicion([] { return TipoCluster().isEmpty(); }));
    ASSERT_TRUE(PokeDxItem(QStringLiteral("QQ7WD 14195.0 sin nodo")));

    // "OFF..." ends it, not at once.
    ASSERT_TRUE(PokeDxItem(QStringLiteral("OFFx")));
    EXPECT_TRUE(SirveDxTopic());
    ASSERT_TRUE(cliente->EsperaFin());
    EXPECT_EQ(cliente->Proceso().exitCode(), 0);
    EXPECT_FALSE(SirveDxTopic());
    EXPECT_EQ(nodo.Conexiones(), 1);
    EXPECT_EQ(nodo.Lineas().size(), 4);
}

TEST_F(ProcesoBvDxNetTest, UnTokenCortoODeOtroMinutoLoTerminaSinMasYElDelMinutoAnteriorSirve) {
    // A token of the minute before must still be of the minute before when
    // the client reads its clock.
    ASSERT_TRUE(EsperaCondicion([] { return QTime::currentTime().second() < 55; }, 10000));
    const QTime ahora = QTime::currentTime();
    const struct {
        const char* caso;
        QString lineaComando;
        bool sirve;
    } casos[] = {
        {"sin argumento", QString(), false},
        {"corto", QStringLiteral("ABCDE"), false},
        {"sin indicativo", Token(QString(), ahora), false},
        {"tres minutos antes", Token(QStringLiteral("EA4ZZZ"), ahora.addSecs(-180)), false},
        {"dos minutos despues", Token(QStringLiteral("EA4ZZZ"), ahora.addSecs(120)), false},
        {"el minuto anterior", Token(QStringLiteral("EA4ZZZ"), ahora.addSecs(-60)), true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        arranca(c.lineaComando);
        if (!c.sirve) {
            ASSERT_TRUE(cliente->EsperaFin());
            EXPECT_EQ(cliente->Proceso().exitCode(), 0);
            EXPECT_FALSE(SirveDxTopic());
            EXPECT_EQ(nodo.Conexiones(), 0);
            continue;
        }
        ASSERT_TRUE(cliente->Listo());
        ASSERT_TRUE(EsperaCondicion([&] { return nodo.Entrado(); }));
        ASSERT_TRUE(PokeDxItem(QStringLiteral("OFF")));
        ASSERT_TRUE(cliente->EsperaFin());
    }
}

TEST_F(ProcesoBvDxNetTest, UnSegundoClienteTerminaMientrasElPrimeroSirve) {
    arrancaYEntra();
    ClienteDx segundo(home.path(), Token(QStringLiteral("EA4ZZZ"), QTime::currentTime()));
    ASSERT_TRUE(segundo.EsperaFin());
    EXPECT_EQ(segundo.Proceso().exitCode(), 0);
    EXPECT_FALSE(cliente->Terminado());
    EXPECT_EQ(TipoCluster(), QStringLiteral("TELNET"));
    EXPECT_EQ(nodo.Conexiones(), 1);
}
