/*
 * Exercises the TEN-TEC CAT code twice over: whole, against a simulated radio on a serial device,
 * and piece by piece, by calling its reply parsers and its frequency formatter. In the first group
 * commands travel from the panel's list through the port to the radio, and the replies come back
 * to the numbered displays. Those tests connect first, then wait for an empty queue and stop the
 * polling timer before they send commands of their own. The second group needs no port: it fills
 * the displays, calls one function and compares the displays or the returned text. Both groups
 * work on the global state behind Cat(), so it has to be put back between tests.
 */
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
#include "radio/cat/CatTenTec.h"
#include "radio/cat/EstadoCat.h"

using namespace bv::radio;
using namespace bv::test;
using bv::ui::BoxScript;

namespace prueba_tentec {

// A TEN-TEC Orion on COM6, connected through the panel's button.
class TenTecTest : public CatPrueba {
protected:
    // The simulated device has to be registered for port 6 before a test connects. The window is
    // disconnected after it is shown, so the connection a test checks is the one started by the
    // click in Conecta.
    void SetUp() override {
        CatPrueba::SetUp();
        bv::serial::setDevice(6, radio.dispositivo());
        PonControl(QStringLiteral("TEN-TEC"), QStringLiteral("Orion 565"), 6);
        v.show();
        DesconectaCat(v);
        // Notes the polling interval in force at the moment each command is signalled. Reading it
        // later would not do, since the interval changes from one command to another.
        QObject::connect(&radio, &RadioTexto::orden, &radio, [this](const QString& o) {
            esperas << qMakePair(o, v.panel.TimerPolling->interval());
        });
    }
    // Disconnects while the window and the radio still exist: both are members, destroyed after
    // TearDown has returned.
    void TearDown() override {
        DesconectaCat(v);
        CatPrueba::TearDown();
    }
    // ASSERT_TRUE returns from the function it stands in, so this helper must return void, and a
    // failed wait ends the helper while the calling test goes on.
    void Conecta() {
        QTest::mouseClick(v.panel.CatBoton(20), Qt::LeftButton);
        ASSERT_TRUE(
            Espera([&] { return Cat().EstadoSondeoCat == SondeoColaVacia && Cat().PuertosAbiertos[0]; }));
    }
    // The wait comes first so that the running cycle can finish; the stopped timer then starts no
    // further one. After the clear, radio.bytes holds just what the test itself causes to be sent.
    void Quieta() {
        ASSERT_TRUE(Espera([&] { return Cat().EstadoSondeoCat == SondeoColaVacia; }));
        v.panel.TimerPolling->stop();
        radio.bytes.clear();
    }
    // Replaces whatever is queued and sends the head of the list directly, without waiting for a
    // timer tick. The remaining commands follow as replies or ticks remove the ones before them.
    void Envia(const QStringList& comandos, int estadoPanel = 1) {
        Cat().EstadoPanelCat = estadoPanel;
        v.panel.TimerPolling->stop();
        v.panel.ListaComandosCat->clear();
        v.panel.ListaComandosCat->addItems(comandos);
        EnviaSiguienteComandoCat(v);
    }
    // Commands leave the list when they are answered or dropped, so an empty list says that they
    // have all been dealt with, not that they were all written.
    bool Inactiva() { return v.panel.ListaComandosCat->count() == 0; }
    void Pon(int display, const char* texto) {
        v.panel.CatDisplay(display)->setText(QString::fromLatin1(texto));
    }

    // Declared before the window, hence destroyed after it: the radio outlives the window
    // connected to it.
    RadioOrion radio;
    VentanaCatPrueba v;
    QList<QPair<QString, int>> esperas;
};

}  // namespace prueba_tentec

using prueba_tentec::TenTecTest;

TEST_F(TenTecTest, ArranqueYFrecuenciaEnElCable) {
    radio.frecuencia[0] = 14195000;
    radio.frecuencia[1] = 7050000;
    Conecta();
    // The five start-up reads are 4+4+4+5+5 = 22 bytes, and the cycle may already have gone
    // further, so the rest is cut off. ?RMM is expected twice in a row.
    EXPECT_EQ(radio.bytes.left(22), QByteArray("?KV\r?AF\r?BF\r?RMM\r?RMM\r"));
    EXPECT_EQ(v.display(9), QStringLiteral("Orion 565"));
    EXPECT_EQ(v.display(7), QStringLiteral("VFO A"));
    EXPECT_EQ(v.display(0), QStringLiteral("14.195.000"));
    EXPECT_EQ(v.display(6), QStringLiteral("14.195.000"));
    EXPECT_EQ(v.display(1), QStringLiteral("07.050.000"));
    EXPECT_EQ(v.display(2), QStringLiteral("USB"));
    EXPECT_TRUE(v.panel.ComCat->rts());
    // Every read waits 1 s, also once the radio has answered.
    for (const auto& [orden, ms] : esperas) EXPECT_EQ(ms, 1000) << orden.toStdString();
    // The flag lies in the state shared by the CAT code, and TEN-TEC replies must leave it alone.
    EXPECT_FALSE(Cat().RespuestaKenwoodRecibida);
    // The next read cycle.
    const int antes = radio.recibidas.size();
    // The count was taken with the queue empty, so the next five commands are one whole cycle
    // starting at ?KV.
    ASSERT_TRUE(Espera([&] { return radio.recibidas.size() >= antes + 5; }, 4000));
    EXPECT_EQ(radio.recibidas.mid(antes, 5), (QStringList{"?KV", "?AF", "?BF", "?RMM", "?RMM"}));

    // The frequency from the template's first "?", and exactly one CR.
    Quieta();
    Cat().TrazaCatActiva = true;
    // Without its dots the text is 14195000, eight digits for the eight "?" of the template.
    Pon(0, "14.195.000");
    Envia({"SET_VFOA"});
    ASSERT_TRUE(Espera([&] { return radio.bytes.endsWith('\r'); }));
    EXPECT_EQ(radio.bytes, QByteArray("*AF14195000\r"));
    // The trace has the command without its CR.
    QFile traza(carpeta.file(QStringLiteral("TestCat.txt")));
    ASSERT_TRUE(traza.open(QIODevice::ReadOnly));
    // The text before " Enviado:" is not compared. The file is opened without text translation, so
    // the \r\n seen here is the end of the trace line.
    EXPECT_TRUE(traza.readAll().endsWith(" Enviado: *AF????????,*AF14195000\r\n"));
    Cat().TrazaCatActiva = false;
    // A SET command waits 200 ms where the reads above waited 1000. The interval is checked before
    // the next wait lets the timer run on.
    EXPECT_EQ(v.panel.TimerPolling->interval(), 200);
    ASSERT_TRUE(Espera([&] { return Inactiva(); }));
    EXPECT_EQ(radio.frecuencia[0], 14195000);
    // From 100 MHz up the frequency does not fit: nothing is written.
    Quieta();
    Pon(0, "145.000.000");
    // The read behind the SET shows that the queue moves on: 145000000 has nine digits, so
    // SET_VFOB leaves no bytes and ?BF is all the radio gets.
    Envia({"SET_VFOB", "GET_QRGB"});
    ASSERT_TRUE(Espera([&] { return Inactiva(); }));
    EXPECT_EQ(radio.bytes, QByteArray("?BF\r"));
}

// The VFO button's read-back reaches the radio whole: its two frequency
// reads are rows of the table, not names dropped on the way.
TEST_F(TenTecTest, ElBotonVfoLeeLosDosVfosDeLaEmisora) {
    Conecta();
    Quieta();
    // Quieta clears the bytes but not this list; emptied here, its first six entries are those
    // caused by the buttons.
    radio.recibidas.clear();
    PulsaBotonPanel(v, 18, QString(), 0);
    EXPECT_EQ(v.display(7), QStringLiteral("VFO B"));
    PulsaBotonPanel(v, 11, QString(), 0);
    ASSERT_TRUE(Espera([&] { return radio.recibidas.size() >= 6; }, 4000));
    EXPECT_EQ(radio.recibidas.mid(0, 6), (QStringList{"*KVBAB", "?KV", "?AF", "?BF", "?RMM", "?RMM"}));
    EXPECT_EQ(radio.vfo, 1);
    // No frequency is set in this test, so the expected values are the ones the simulated radio
    // starts with, exchanged between displays 0 and 1.
    ASSERT_TRUE(Espera([&] { return v.display(0) == QStringLiteral("07.050.000"); }, 4000));
    EXPECT_EQ(v.display(1), QStringLiteral("14.195.000"));
}

// The radio's CW and FSK, changed at the radio, move the window's mode button.
TEST_F(TenTecTest, LosModosDeLaEmisoraMuevenElBotonDeModo) {
    Conecta();
    const std::pair<char, const char*> casos[] = {{'2', "CW"}, {'6', "RTTY"}, {'3', "CW"}};
    for (const auto& caso : casos) {
        const QString boton = QString::fromLatin1(caso.second);
        // Emptied before the radio changes mode. The first and third cases both expect CW, and a
        // press left over from the first would satisfy the third.
        v.modosPulsados.clear();
        // Polling is left running here, as the change is found by the next mode read and not by a
        // command from the test.
        radio.modo[0] = caso.first;
        ASSERT_TRUE(Espera([&] { return v.modosPulsados.contains(boton); }, 4000))
            << caso.first << " " << v.display(2).toStdString();
    }
    // The display keeps what the button merges: codes 2 and 3 both press CW, but code 3 is shown
    // as LCW.
    EXPECT_EQ(v.display(2), QStringLiteral("LCW"));
}

TEST_F(TenTecTest, RechazosYOrdenQueSeQuedaEnCabeza) {
    Conecta();
    BoxScript cajas;
    // pitidos is the number of new boxes a refusal may add. All three refusals restore the mode,
    // but the one for SET_USB_A is silent.
    struct Caso {
        const char *cmd, *orden, *modo;
        int pitidos;
    } casos[] = {
        {"SET_UCW_B", "*RSM2", "UCW", 1}, {"SET_USB_A", "*RMM0", "USB", 0}, {"SET_FSK_A", "*RMM6", "FSK", 1}};
    for (const Caso& caso : casos) {
        Quieta();
        // The script gathers boxes over the whole test, so each case counts from here.
        const qsizetype antes = cajas.boxes().size();
        // No case asks for LSB, so a display left at the refused mode cannot pass.
        Cat().ModoGuardadoCat = QStringLiteral("LSB");
        Pon(2, caso.modo);
        Pon(10, caso.modo);
        radio.responde(QString::fromLatin1(caso.orden), QStringLiteral("Z!\r"));
        Envia({caso.cmd});
        ASSERT_TRUE(Espera([&] { return v.display(2) == QStringLiteral("LSB"); })) << caso.cmd;
        EXPECT_EQ(v.display(10), QStringLiteral("LSB"));
        EXPECT_EQ(cajas.boxes().size() - antes, caso.pitidos) << caso.cmd;
    }

    // A refused VFO selection puts the VFO back, with a beep.
    Quieta();
    const qsizetype antes = cajas.boxes().size();
    radio.responde(QStringLiteral("*KVBAB"), QStringLiteral("Z!\r"));
    Envia({"SEL_VFOB"}, 0);
    // Checked before any wait: sending the command already moves the label, and the refusal that
    // arrives later moves it back.
    EXPECT_EQ(v.display(7), QStringLiteral("VFO B"));
    ASSERT_TRUE(Espera([&] { return v.display(7) == QStringLiteral("VFO A"); }));
    EXPECT_EQ(v.display(0), QStringLiteral("14.195.000"));
    EXPECT_EQ(v.display(1), QStringLiteral("07.050.000"));
    EXPECT_EQ(cajas.boxes().size() - antes, 1);

    // A reply while the transmit command is at the head: it stays there, the
    // 200 ms tick drops it and the next goes out; it is not written again.
    Quieta();
    radio.responde(QStringLiteral("*TU"), QStringLiteral("Z!\r"));
    Envia({"SET_PTT-OFF", "GET_QRGA"});
    ASSERT_TRUE(Espera([&] { return radio.recibidas.last() == QStringLiteral("?AF"); }));
    // The list has not been cleared since the connection, so a second *TU anywhere in the test
    // would make this 2.
    EXPECT_EQ(radio.recibidas.count(QStringLiteral("*TU")), 1);
    EXPECT_EQ(cajas.unexpected(), 0);
}

namespace prueba_tentec {

class AnalisisTenTecTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciaCat();
        // The index serves as the mode code: 0 is USB, 1 LSB and 2 UCW. The 9 used in one case
        // below is therefore unknown.
        const QStringList modos{"USB", "LSB", "UCW"};
        for (int i = 0; i < modos.size(); ++i) {
            Cat().ModosEquipoCat[i] = modos[i];
            Cat().CodigosModoCat[i] = QString::number(i);
        }
    }
    void TearDown() override { ReiniciaCat(); }
    // Displays that go in pairs (7 and 11, 0 and 6, 2 and 10) start out equal, so a parser that
    // updates one of a pair and forgets the other leaves a visible difference.
    void Panel(const char* vfo, const char* f0, const char* f1, const char* modo) {
        const std::pair<int, const char*> valores[] = {{7, vfo}, {11, vfo}, {0, f0},   {6, f0},
                                                       {1, f1},  {2, modo}, {10, modo}};
        for (const auto& [i, t] : valores) v.panel.CatDisplay(i)->setText(QString::fromLatin1(t));
    }
    // The order must match the despues lists of the cases.
    QStringList Displays() {
        return {v.display(0), v.display(6), v.display(1), v.display(7), v.display(11), v.display(2)};
    }
    VentanaCatPrueba v;
};

}  // namespace prueba_tentec

using prueba_tentec::AnalisisTenTecTest;

TEST_F(AnalisisTenTecTest, VfoFrecuenciasYModos) {
    // The lambdas capture nothing, so they convert to the plain function pointer and drop the
    // template that ProcesaVfoTenTec does not take. The cases without effect cover a fourth
    // character that is neither A nor B, a reply too short to have one, and a letter O among the
    // digits.
    struct Caso {
        const char* vfo;
        void (*analiza)(VentanaCat&, const QString&, const QString&);
        const char *respuesta, *plantilla;
        QStringList despues;  // displays 0, 6, 1, 7, 11, 2
    } casos[] = {
        // "B" fourth: display 1 takes display 0, the labels follow; display 0 waits for its read.
        {"VFO A",
         [](VentanaCat& w, const QString& r, const QString&) { ProcesaVfoTenTec(w, r); },
         "@KVBAB\r",
         "",
         {"14.195.000", "14.195.000", "14.195.000", "VFO B", "VFO B", "USB"}},
        {"VFO B",
         [](VentanaCat& w, const QString& r, const QString&) { ProcesaVfoTenTec(w, r); },
         "@KVABA\r",
         "",
         {"14.195.000", "14.195.000", "14.195.000", "VFO A", "VFO A", "USB"}},
        {"VFO A",
         [](VentanaCat& w, const QString& r, const QString&) { ProcesaVfoTenTec(w, r); },
         "@KVN\r",
         "",
         {"14.195.000", "14.195.000", "07.050.000", "VFO A", "VFO A", "USB"}},
        {"VFO A",
         [](VentanaCat& w, const QString& r, const QString&) { ProcesaVfoTenTec(w, r); },
         "@K\r",
         "",
         {"14.195.000", "14.195.000", "07.050.000", "VFO A", "VFO A", "USB"}},
        // VFO A's frequency: displays 0 and 6 while A is in use, display 1 otherwise.
        {"VFO A",
         ProcesaFrecuenciaATenTec,
         "@AF14200000\r",
         "@AF????????",
         {"14.200.000", "14.200.000", "07.050.000", "VFO A", "VFO A", "USB"}},
        {"VFO B",
         ProcesaFrecuenciaATenTec,
         "@AF14200000\r",
         "@AF????????",
         {"14.195.000", "14.195.000", "14.200.000", "VFO B", "VFO B", "USB"}},
        {"VFO A",
         ProcesaFrecuenciaATenTec,
         "@AF1420O000\r",
         "@AF????????",
         {"14.195.000", "14.195.000", "07.050.000", "VFO A", "VFO A", "USB"}},
        // VFO B's field starts at the run of eleven "?"; without one nothing changes.
        {"VFO B",
         ProcesaFrecuenciaBTenTec,
         "@BF07001000\r",
         "@BF???????????",
         {"07.001.000", "07.001.000", "07.050.000", "VFO B", "VFO B", "USB"}},
        {"VFO A",
         ProcesaFrecuenciaBTenTec,
         "@BF07001000\r",
         "@BF???????????",
         {"14.195.000", "14.195.000", "07.001.000", "VFO A", "VFO A", "USB"}},
        {"VFO A",
         ProcesaFrecuenciaBTenTec,
         "@BF07001000\r",
         "@BF????????",
         {"14.195.000", "14.195.000", "07.050.000", "VFO A", "VFO A", "USB"}},
        // A mode shows only for the VFO in use, and only a known code.
        {"VFO A",
         ProcesaModoBTenTec,
         "@RMM2\r",
         "@RMM#",
         {"14.195.000", "14.195.000", "07.050.000", "VFO A", "VFO A", "USB"}},
        {"VFO B",
         ProcesaModoBTenTec,
         "@RMM2\r",
         "@RMM#",
         {"14.195.000", "14.195.000", "07.050.000", "VFO B", "VFO B", "UCW"}},
        {"VFO A",
         ProcesaModoATenTec,
         "@RMM1\r",
         "@RMM#",
         {"14.195.000", "14.195.000", "07.050.000", "VFO A", "VFO A", "LSB"}},
        {"VFO A",
         ProcesaModoATenTec,
         "@RMM9\r",
         "@RMM#",
         {"14.195.000", "14.195.000", "07.050.000", "VFO A", "VFO A", "USB"}},
    };
    for (const auto& c : casos) {
        // Every case starts from the same panel, so none depends on the one before it.
        Panel(c.vfo, "14.195.000", "07.050.000", "USB");
        c.analiza(v, QString::fromLatin1(c.respuesta), QString::fromLatin1(c.plantilla));
        EXPECT_EQ(Displays(), c.despues)
            << c.vfo << " " << QString::fromLatin1(c.respuesta).trimmed().toStdString() << " " << c.plantilla;
    }

    // An empty comando means refusal. Short frequencies are filled with zeros on the left:
    // 1.832.500 has seven digits and becomes 01832500, with the text around the marks kept. Nine
    // digits, a letter, or fewer than eight "?" give nothing.
    struct Plantilla {
        const char *plantilla, *frecuencia, *comando;
    } plantillas[] = {
        {"*AF????????", "14.195.000", "*AF14195000"},
        {"*BF????????", "07.074.500", "*BF07074500"},
        {"X????????Y", "1.832.500", "X01832500Y"},
        {"*AF????????", "145.000.000", ""},
        {"*AF????????", "14.1x5.000", ""},
        {"*AF????", "14.195.000", ""},
        {"*AF", "14.195.000", ""},
    };
    for (const auto& p : plantillas)
        EXPECT_EQ(PoneFrecuenciaTenTec(QString::fromLatin1(p.plantilla), QString::fromLatin1(p.frecuencia)),
                  QString::fromLatin1(p.comando))
            << p.plantilla << " " << p.frecuencia;
}
