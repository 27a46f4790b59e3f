#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <utility>

#include "Apoyo.h"
#include "RadioTexto.h"
#include "VentanaCatPrueba.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/MessageBox.h"
#include "radio/cat/Cat.h"
#include "radio/cat/CatKenwood.h"
#include "radio/cat/EstadoCat.h"

using namespace bv::radio;
using namespace bv::test;
using bv::ui::BoxScript;

namespace prueba_kenwood {

// A radio of the KENWOOD family on COM4, connected through the panel's button.
class KenwoodTest : public CatPrueba {
protected:
    void SetUp() override {
        CatPrueba::SetUp();
        bv::serial::setDevice(4, radio.dispositivo());
        v.show();
        DesconectaCat(v);
        // The wait each command was given, seen when the radio gets it.
        QObject::connect(&radio, &RadioTexto::orden, &radio, [this](const QString& o) {
            esperas << qMakePair(o, v.panel.TimerPolling->interval());
        });
    }
    void TearDown() override {
        DesconectaCat(v);
        CatPrueba::TearDown();
    }
    void Conecta(const char* marca, const char* modelo) {
        PonControl(QString::fromLatin1(marca), QString::fromLatin1(modelo), 4);
        QTest::mouseClick(v.panel.CatBoton(20), Qt::LeftButton);
        ASSERT_TRUE(
            Espera([&] { return Cat().EstadoSondeoCat == SondeoColaVacia && Cat().PuertosAbiertos[0]; }));
    }
    // Between two polls, with the poll held, so that no read is on its way.
    void Quieta() {
        ASSERT_TRUE(Espera([&] { return Cat().EstadoSondeoCat == SondeoColaVacia; }));
        v.panel.TimerPolling->stop();
        radio.bytes.clear();
    }
    // What the operator's panel does before it changes the radio.
    void Envia(const QStringList& comandos, int estadoPanel = 1) {
        Cat().EstadoPanelCat = estadoPanel;
        v.panel.TimerPolling->stop();
        v.panel.ListaComandosCat->clear();
        v.panel.ListaComandosCat->addItems(comandos);
        EnviaSiguienteComandoCat(v);
    }
    void Opera(const QStringList& comandos) {
        Quieta();
        Envia(comandos);
    }
    bool Inactiva() { return v.panel.ListaComandosCat->count() == 0; }
    QString Cabeza() { return Inactiva() ? QString() : v.panel.ListaComandosCat->item(0)->text(); }
    int EsperaDe(const QString& orden) const {
        for (const auto& [o, ms] : esperas)
            if (o == orden) return ms;
        return -1;
    }
    void Pon(int display, const char* texto) {
        v.panel.CatDisplay(display)->setText(QString::fromLatin1(texto));
    }

    RadioKenwood radio;
    VentanaCatPrueba v;
    QList<QPair<QString, int>> esperas;
};

}  // namespace prueba_kenwood

using prueba_kenwood::KenwoodTest;

TEST_F(KenwoodTest, ArranqueLecturasYEsperas) {
    radio.frecuencia[0] = 14195000;
    radio.frecuencia[1] = 7050000;
    radio.modo[0] = '2';
    v.estadoEntrada = QStringLiteral("ALTA");
    Conecta("KENWOOD", "TS-590S");
    EXPECT_EQ(radio.bytes.left(13), QByteArray("AI0;FA;FB;IF;"));
    EXPECT_EQ(v.display(9), QStringLiteral("TS-590S"));
    EXPECT_EQ(v.display(0), QStringLiteral("14.195.000"));
    EXPECT_EQ(v.display(6), QStringLiteral("14.195.000"));
    EXPECT_EQ(v.display(1), QStringLiteral("07.050.000"));
    EXPECT_EQ(v.display(2), QStringLiteral("USB"));
    EXPECT_EQ(v.display(7), QStringLiteral("VFO A"));
    EXPECT_EQ(v.display(11), QStringLiteral("VFO A"));
    EXPECT_EQ(v.modosPulsados.last(), QStringLiteral("SSB"));
    EXPECT_EQ(v.bandasPulsadas.last(), QStringLiteral("14"));
    EXPECT_EQ(v.Text1_46->text(), QStringLiteral("14195"));
    EXPECT_EQ(Cat().ModosEquipoCat[7], QStringLiteral("RTTY-R"));
    // Nothing answered yet when FA went out; from then on the reads wait 10 s.
    EXPECT_EQ(EsperaDe("AI0"), 500);
    EXPECT_EQ(EsperaDe("FA"), 1000);
    EXPECT_EQ(EsperaDe("FB"), 10000);
    EXPECT_EQ(EsperaDe("IF"), 10000);
    EXPECT_EQ(v.panel.TimerPolling->interval(), 1000);

    // The queue runs empty: the information is read again.
    const int antes = radio.recibidas.size();
    ASSERT_TRUE(Espera([&] { return radio.recibidas.size() > antes; }, 3000));
    EXPECT_EQ(radio.recibidas.last(), QStringLiteral("IF"));

    // A reply to nothing asked changes no display, and the poll goes on.
    Quieta();
    v.panel.TimerPolling->start();
    const int leidas = radio.recibidas.size();
    radio.envia(QStringLiteral("FA00007000000;"));
    ASSERT_TRUE(Espera([&] { return radio.recibidas.size() > leidas; }, 3000));
    EXPECT_EQ(radio.recibidas.last(), QStringLiteral("IF"));
    EXPECT_EQ(v.display(0), QStringLiteral("14.195.000"));
    EXPECT_TRUE(Cat().BufferCat.isEmpty());
}

TEST_F(KenwoodTest, EsperasTrasUnSilencioYEnElecraft) {
    Conecta("FLEX RADIO", "FLEX-6600");
    EXPECT_EQ(EsperaDe("FB"), 10000);
    // The radio falls silent: a read goes out, and the tick that finds it unanswered
    // (run here, instead of waiting the 10 s) starts over with 1 s waits.
    radio.silenciosa = true;
    esperas.clear();
    ASSERT_TRUE(Espera([&] { return EsperaDe("IF") > 0; }, 3000));
    EXPECT_EQ(EsperaDe("IF"), 10000);
    ASSERT_EQ(Cat().EstadoSondeoCat, SondeoEsperando);
    SondeaEquipoCat(v);
    EXPECT_FALSE(Cat().RespuestaKenwoodRecibida);
    EXPECT_EQ(v.display(9), QStringLiteral("Conectando"));
    ASSERT_TRUE(Espera([&] { return EsperaDe("FA") > 0; }));
    EXPECT_EQ(EsperaDe("FA"), 1000);
    // It answers again: 10 s once more.
    radio.silenciosa = false;
    ASSERT_TRUE(Espera([&] { return Cat().PuertosAbiertos[0] && EsperaDe("FB") > 0; }));
    EXPECT_EQ(EsperaDe("FB"), 10000);
    EXPECT_EQ(v.display(9), QStringLiteral("FLEX-6600"));
    DesconectaCat(v);

    // An ELECRAFT always waits 1 s.
    ReiniciaCat();
    esperas.clear();
    radio.recibidas.clear();
    Conecta("ELECRAFT", "K3");
    ASSERT_TRUE(Espera([&] { return radio.recibidas.count(QStringLiteral("IF")) >= 2; }, 4000));
    EXPECT_TRUE(Cat().RespuestaKenwoodRecibida);
    for (const auto& [orden, ms] : esperas) {
        if (orden == QStringLiteral("FA") || orden == QStringLiteral("FB") || orden == QStringLiteral("IF")) {
            EXPECT_EQ(ms, 1000) << orden.toStdString();
        }
    }
}

// The K3's data modes, changed at the radio, move the window's mode button
// to RTTY, the data mode every mode set has.
TEST_F(KenwoodTest, LosModosDeDatosDelK3MuevenElBotonDeModo) {
    Conecta("ELECRAFT", "K3");
    const std::pair<char, const char*> casos[] = {{'6', "RTTY"}, {'3', "CW"}, {'9', "RTTY"}};
    for (const auto& caso : casos) {
        const QString boton = QString::fromLatin1(caso.second);
        v.modosPulsados.clear();
        radio.modo[0] = caso.first;
        ASSERT_TRUE(Espera([&] { return v.modosPulsados.contains(boton); }, 4000))
            << caso.first << " " << v.display(2).toStdString();
    }
    EXPECT_EQ(v.display(2), QStringLiteral("DATA-R"));
}

TEST_F(KenwoodTest, FrecuenciaEnElCableYOrdenQueSeQuedaEnCabeza) {
    Conecta("KENWOOD", "TS-590S");
    Quieta();
    Cat().TrazaCatActiva = true;
    Pon(0, "14.195.000");
    Envia({"SET_VFOA"});
    ASSERT_TRUE(Espera([&] { return radio.bytes.endsWith(';'); }));
    EXPECT_EQ(radio.bytes, QByteArray("FA00014195000;"));
    // The trace names the template and then the text written.
    QFile traza(carpeta.file(QStringLiteral("TestCat.txt")));
    ASSERT_TRUE(traza.open(QIODevice::ReadOnly));
    EXPECT_TRUE(traza.readAll().endsWith(" Enviado: FA???????????;,FA00014195000;\r\n"));
    Cat().TrazaCatActiva = false;
    EXPECT_EQ(Cat().EstadoSondeoCat, SondeoSinRespuesta);
    EXPECT_EQ(v.panel.TimerPolling->interval(), 500);
    ASSERT_TRUE(Espera([&] { return Inactiva(); }));
    EXPECT_EQ(radio.frecuencia[0], 14195000);

    Quieta();
    Pon(0, "28.400.500");
    Envia({"SET_VFOB"});
    ASSERT_TRUE(Espera([&] { return Inactiva(); }));
    EXPECT_EQ(radio.bytes, QByteArray("FB00028400500;"));

    // A frequency that does not fit eleven digits, or is no number, is not written.
    for (const char* mala : {"123.456.789.012", "14.1x5.000"}) {
        Quieta();
        Pon(0, mala);
        Envia({"SET_VFOA", "GET_QRGB"});
        ASSERT_TRUE(Espera([&] { return Inactiva(); }));
        EXPECT_EQ(radio.bytes, QByteArray("FB;")) << mala;
    }

    // A transmit command the radio answers stays at the head: the next tick drops
    // it and sends the next, without writing it again.
    radio.responde(QStringLiteral("RX"), QStringLiteral("?;"));
    Opera({"SET_PTT-OFF", "GET_QRGA"});
    ASSERT_TRUE(Espera([&] { return radio.recibidas.last() == QStringLiteral("FA"); }));
    EXPECT_EQ(radio.recibidas.count(QStringLiteral("RX")), 1);
}

TEST_F(KenwoodTest, DosRespuestasEnUnaLlegadaYRespuestaDeError) {
    Conecta("KENWOOD", "TS-590S");
    radio.responde(QStringLiteral("FA"), QStringLiteral("FA00021074000;FB00028074000;"));
    radio.responde(QStringLiteral("FB"), QString());  // its reply came already
    Opera({"GET_QRGA", "GET_QRGB"});
    ASSERT_TRUE(Espera([&] { return v.display(0) == QStringLiteral("21.074.000"); }));
    ASSERT_TRUE(Espera([&] { return radio.recibidas.last() == QStringLiteral("FB"); }));
    EXPECT_EQ(v.display(1), QStringLiteral("07.050.000"));
    EXPECT_EQ(Cat().BufferCat, QStringLiteral("FB00028074000;"));
    EXPECT_EQ(Cabeza(), QStringLiteral("GET_QRGB"));
    // The next arrival hands on the reply that waited.
    radio.envia(QStringLiteral("ID021;"));
    ASSERT_TRUE(Espera([&] { return v.display(1) == QStringLiteral("28.074.000"); }));
    EXPECT_EQ(Cat().BufferCat, QStringLiteral("ID021;"));
    Cat().BufferCat.clear();

    // "?;" to the information read leaves every display as it is, on either VFO.
    for (const char* vfo : {"VFO A", "VFO B"}) {
        Quieta();
        Pon(7, vfo);
        Pon(11, vfo);
        Pon(2, "CW");
        Pon(10, "CW");
        const QStringList antes = {v.display(0), v.display(1), v.display(2), v.display(6), v.display(7)};
        radio.responde(QStringLiteral("IF"), QStringLiteral("?;"));
        Envia({"GET_INFO"});
        ASSERT_TRUE(Espera([&] { return Inactiva(); }));
        EXPECT_EQ((QStringList{v.display(0), v.display(1), v.display(2), v.display(6), v.display(7)}), antes)
            << vfo;
    }
}

TEST_F(KenwoodTest, RechazosDeshechosEnElPanel) {
    Conecta("KENWOOD", "TS-590S");
    BoxScript cajas;
    // A refused VFO selection puts the five displays back, with a beep.
    Quieta();
    ASSERT_EQ(v.display(7), QStringLiteral("VFO A"));
    radio.responde(QStringLiteral("FR1"), QStringLiteral("?;"));
    Envia({"SEL_VFOB"}, 0);
    EXPECT_EQ(v.display(7), QStringLiteral("VFO B"));
    EXPECT_EQ(v.display(11), QStringLiteral("VFO B"));
    EXPECT_EQ(v.display(0), QStringLiteral("07.050.000"));
    EXPECT_EQ(v.display(6), QStringLiteral("07.050.000"));
    EXPECT_EQ(v.display(1), QStringLiteral("14.195.000"));
    ASSERT_TRUE(Espera([&] { return v.display(7) == QStringLiteral("VFO A"); }));
    EXPECT_EQ(v.display(11), QStringLiteral("VFO A"));
    EXPECT_EQ(v.display(0), QStringLiteral("14.195.000"));
    EXPECT_EQ(v.display(6), QStringLiteral("14.195.000"));
    EXPECT_EQ(v.display(1), QStringLiteral("07.050.000"));
    ASSERT_EQ(cajas.boxes().size(), 1);
    EXPECT_EQ(cajas.boxes()[0].kind, bv::ui::RecordedBox::Kind::Beep);

    // A refused USB comes back silently; a refused LSB with a beep.
    struct Caso {
        const char *cmd, *orden;
        int pitidos;
    } casos[] = {{"SET_USB", "MD2", 0}, {"SET_LSB", "MD1", 1}};
    for (const Caso& caso : casos) {
        Quieta();
        const qsizetype antes = cajas.boxes().size();
        Cat().ModoGuardadoCat = QStringLiteral("CW");
        Pon(2, caso.cmd + 4);
        Pon(10, caso.cmd + 4);
        radio.responde(QString::fromLatin1(caso.orden), QStringLiteral("?;"));
        Envia({caso.cmd});
        ASSERT_TRUE(Espera([&] { return v.display(2) == QStringLiteral("CW"); })) << caso.cmd;
        EXPECT_EQ(v.display(10), QStringLiteral("CW"));
        EXPECT_EQ(cajas.boxes().size() - antes, caso.pitidos) << caso.cmd;
    }
    EXPECT_EQ(cajas.unexpected(), 0);
}

namespace prueba_kenwood {

// The parsers and the frequency template on a window without a radio.
class AnalisisKenwoodTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciaCat();
        const QStringList modos{"LSB", "USB", "CW"};
        for (int i = 0; i < modos.size(); ++i) {
            Cat().ModosEquipoCat[i] = modos[i];
            Cat().CodigosModoCat[i] = QString::number(i + 1);
        }
    }
    void TearDown() override { ReiniciaCat(); }
    void Panel(const char* vfo, const char* f0, const char* f1, const char* modo) {
        const std::pair<int, const char*> valores[] = {{7, vfo}, {11, vfo}, {0, f0},   {6, f0},
                                                       {1, f1},  {2, modo}, {10, modo}};
        for (const auto& [i, t] : valores) v.panel.CatDisplay(i)->setText(QString::fromLatin1(t));
    }
    VentanaCatPrueba v;
};

const QString kPlantillaInfo = QStringLiteral("IF???????????????????????????##??????;");

QString Info(const char* frecuencia, char modo, char vfo) {
    QString r = QStringLiteral("IF") + QString::fromLatin1(frecuencia) + QStringLiteral("     +0000000000");
    r += QLatin1Char(modo);
    r += QLatin1Char(vfo);
    return r + QStringLiteral("000000;");
}

}  // namespace prueba_kenwood

using prueba_kenwood::AnalisisKenwoodTest;

TEST_F(AnalisisKenwoodTest, RespuestaDeInformacion) {
    using prueba_kenwood::Info;
    using prueba_kenwood::kPlantillaInfo;
    ASSERT_EQ(Info("00014195000", '2', '0').size(), 38);
    ASSERT_EQ(Info("00014195000", '2', '0').at(29), u'2');
    struct Caso {
        const char* vfoAntes;
        QString respuesta;
        const char *f0, *f1, *vfo, *modo;
    } casos[] = {
        // The VFO digit: 0 and 1 follow the radio, moving the old frequency to display 1; 2 (a memory) does
        // not.
        {"VFO A", Info("00014195000", '2', '0'), "14.195.000", "07.050.000", "VFO A", "USB"},
        {"VFO A", Info("00021074000", '1', '1'), "21.074.000", "10.100.000", "VFO B", "LSB"},
        {"VFO B", Info("00007030000", '3', '0'), "07.030.000", "10.100.000", "VFO A", "CW"},
        {"VFO A", Info("00003700000", '1', '2'), "03.700.000", "07.050.000", "VFO A", "LSB"},
        // A panel that shows no VFO yet takes the radio's.
        {"", Info("00014195000", '2', '1'), "14.195.000", "07.050.000", "VFO B", "USB"},
        // A mode the model has no code for, letters in the frequency, a short reply: each part changes only
        // what it carries.
        {"VFO A", Info("00014195000", '8', '0'), "14.195.000", "07.050.000", "VFO A", "AM"},
        {"VFO A", Info("0001419X000", '3', '0'), "10.100.000", "07.050.000", "VFO A", "CW"},
        {"VFO B", QStringLiteral("IF00014195000;"), "14.195.000", "07.050.000", "VFO B", "AM"},
        {"VFO B", QStringLiteral("?;"), "10.100.000", "07.050.000", "VFO B", "AM"},
    };
    for (const auto& c : casos) {
        Panel(c.vfoAntes, "10.100.000", "07.050.000", "AM");
        ProcesaInfoKenwood(v, c.respuesta, kPlantillaInfo);
        const std::string donde = c.respuesta.toStdString() + " " + c.vfoAntes;
        EXPECT_EQ(v.display(0), QString::fromLatin1(c.f0)) << donde;
        EXPECT_EQ(v.display(6), QString::fromLatin1(c.f0)) << donde;
        EXPECT_EQ(v.display(1), QString::fromLatin1(c.f1)) << donde;
        EXPECT_EQ(v.display(7), QString::fromLatin1(c.vfo)) << donde;
        EXPECT_EQ(v.display(11), QString::fromLatin1(c.vfo)) << donde;
        EXPECT_EQ(v.display(2), QString::fromLatin1(c.modo)) << donde;
        EXPECT_EQ(v.display(10), QString::fromLatin1(c.modo)) << donde;
    }
}

TEST_F(AnalisisKenwoodTest, RespuestasDeFrecuenciaYPlantilla) {
    // "FA" writes displays 0 and 6 also on VFO B; "FB" display 1 only; letters change nothing.
    Panel("VFO B", "07.050.000", "14.195.000", "USB");
    ProcesaFrecuenciaKenwood(v, QStringLiteral("FA00014200000;"), QStringLiteral("FA???????????;"));
    EXPECT_EQ(v.display(0), QStringLiteral("14.200.000"));
    EXPECT_EQ(v.display(6), QStringLiteral("14.200.000"));
    EXPECT_EQ(v.display(1), QStringLiteral("14.195.000"));
    ProcesaFrecuenciaKenwood(v, QStringLiteral("FB00007001000;"), QStringLiteral("FB???????????;"));
    EXPECT_EQ(v.display(1), QStringLiteral("07.001.000"));
    EXPECT_EQ(v.display(0), QStringLiteral("14.200.000"));
    ProcesaFrecuenciaKenwood(v, QStringLiteral("FA000142A0000;"), QStringLiteral("FA???????????;"));
    EXPECT_EQ(v.display(0), QStringLiteral("14.200.000"));
    ProcesaFrecuenciaKenwood(v, QStringLiteral("FA00;"), QStringLiteral("FA???????????;"));
    EXPECT_EQ(v.display(0), QStringLiteral("14.200.000"));

    struct Caso {
        const char *plantilla, *frecuencia, *comando;
    } casos[] = {
        {"FA???????????;", "14.195.000", "FA00014195000;"},
        {"FA???????????;", "28.400.500", "FA00028400500;"},
        {"FB???????????;", "07.074.500", "FB00007074500;"},
        {"FA???????????;", "1296.234.500", "FA01296234500;"},
        {"FA???????????;", "123.456.789.012", ""},
        {"FA???????????;", "14.19a.000", ""},
        {"FA???????????;", "", ""},
        {"FA????;", "14.195.000", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(PoneFrecuenciaKenwood(QString::fromLatin1(c.plantilla), QString::fromLatin1(c.frecuencia)),
                  QString::fromLatin1(c.comando))
            << c.plantilla << " " << c.frecuencia;
}
