/*
 * Connects the CAT code to a simulated radio over a serial device and follows whole exchanges,
 * from the start-up list to polling, refusals, silence and disconnection. Commands leave from the
 * head of ListaComandosCat, the radio records the frames in recibidas and answers, and the replies
 * change the panel's displays and let the queue move on. Once the queue is empty the state is
 * SondeoColaVacia, and the poll timer later starts a new round of reads. Replies come through the
 * event loop, so tests wait with Espera before checking. Tests that fill the queue by hand stop
 * the timer, or a poll would mix in its own commands.
 */
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "Apoyo.h"
#include "RadioSimulada.h"
#include "VentanaCatPrueba.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/MessageBox.h"
#include "radio/cat/Cat.h"
#include "radio/cat/EstadoCat.h"

using namespace bv::radio;
using namespace bv::test;
using bv::ui::BoxScript;

namespace {

// FE FE opens a CI-V frame, then come the radio's address 94, the computer's E0, the command and
// FD. The list reads the band edges (02), selects VFO B (07 01) and reads its frequency (03) and
// mode (04), then does the same for VFO A. With A last, the radio is left on the VFO that the
// panel shows as current.
const QStringList kArranque7300 = {"FEFE94E002FD",   "FEFE94E00701FD", "FEFE94E003FD", "FEFE94E004FD",
                                   "FEFE94E00700FD", "FEFE94E003FD",   "FEFE94E004FD"};

class RadioCatTest : public CatPrueba {
protected:
    void SetUp() override {
        CatPrueba::SetUp();
        bv::serial::setDevice(3, radio.dispositivo());
        PonControl(QStringLiteral("ICOM"), QStringLiteral("IC-7300"), 3);
        v.show();
        // The Control row must survive this call, since connecting afterwards still needs the
        // radio named in it.
        DesconectaCat(v);  // as every QSO window does when it loads
    }
    void TearDown() override {
        DesconectaCat(v);
        CatPrueba::TearDown();
    }
    // Connects through the panel's button and waits until the start-up list is done.
    void Conecta() {
        QTest::mouseClick(v.panel.CatBoton(20), Qt::LeftButton);
        // An empty queue is not enough: PuertosAbiertos[0] stands for a radio that answers, and it
        // goes false during silence although the button still offers to disconnect.
        ASSERT_TRUE(Espera([&] { return Cat().EstadoSondeoCat == SondeoColaVacia && Cat().PuertosAbiertos[0]; }));
    }
    // What the operator's panel does before it changes the radio.
    void Opera(const QStringList& comandos) {
        // Between two polls, so that no reply of a read is still on its way.
        ASSERT_TRUE(Espera([&] { return Cat().EstadoSondeoCat == SondeoColaVacia; }));
        Cat().EstadoPanelCat = 1;
        v.panel.TimerPolling->stop();
        v.panel.ListaComandosCat->clear();
        v.panel.ListaComandosCat->addItems(comandos);
        EnviaSiguienteComandoCat(v);
    }
    // A command stays at the head of the list until its reply has been handled, so an empty list
    // means that the last one is finished, not just sent.
    bool Inactiva() { return v.panel.ListaComandosCat->count() == 0; }

    RadioSimulada radio;
    VentanaCatPrueba v;
};

}  // namespace

TEST_F(RadioCatTest, ConexionYListaDeArranque) {
    // Band edges the simulated radio reports; they end up in Equipos as ten digits with leading
    // zeros, so 1800000 is stored as 0001800000.
    radio.limiteBajo = 1800000;
    radio.limiteAlto = 29700000;
    v.estadoEntrada = QStringLiteral("ALTA");
    QTest::mouseClick(v.panel.CatBoton(20), Qt::LeftButton);
    // Nothing has waited for a reply yet, so the checks down to DTR and RTS see a connection that
    // is still waiting for the radio.
    EXPECT_EQ(v.display(9), QStringLiteral("Conectando"));
    EXPECT_EQ(v.panel.CatBoton(20)->text(), QStringLiteral("DesConectar CAT"));
    EXPECT_EQ(ColorBotonCat(v.panel.CatBoton(20)), kColorRojo);
    EXPECT_TRUE(v.panel.FrameMenu(2)->isVisible());
    EXPECT_FALSE(v.panel.CatDisplay(0)->isVisible());
    EXPECT_TRUE(Cat().CatConfigurado);
    EXPECT_EQ(Cat().PuertoCatConfigurado, 3);
    EXPECT_EQ(Cat().DireccionCivCat, QStringLiteral("94"));
    EXPECT_EQ(Cat().ModosEquipoCat[6], QStringLiteral("CW-R"));
    EXPECT_TRUE(Cat().ModosEquipoCat[8].isEmpty());
    EXPECT_TRUE(v.panel.ComCat->dtr());
    EXPECT_FALSE(v.panel.ComCat->rts());

    // Seven frames received do not mean that the last reply has been processed, hence the second
    // condition; a poll may already have added more frames, hence mid(0, 7) below.
    ASSERT_TRUE(Espera([&] { return radio.recibidas.size() >= 7 && Inactiva(); }));
    EXPECT_EQ(radio.recibidas.mid(0, 7), kArranque7300);
    EXPECT_EQ(v.display(9), QStringLiteral("IC-7300"));
    EXPECT_TRUE(v.panel.CatDisplay(0)->isVisible());
    EXPECT_EQ(v.display(0), QStringLiteral("14.195.000"));
    EXPECT_EQ(v.display(6), QStringLiteral("14.195.000"));
    EXPECT_EQ(v.display(1), QStringLiteral("07.050.000"));
    EXPECT_EQ(v.display(2), QStringLiteral("USB"));
    EXPECT_EQ(v.display(7), QStringLiteral("VFO A"));
    EXPECT_EQ(v.panel.Label48(13)->text(), QStringLiteral("-----"));
    EXPECT_EQ(v.bandasPulsadas.last(), QStringLiteral("14"));
    EXPECT_EQ(v.modosPulsados.last(), QStringLiteral("SSB"));
    EXPECT_EQ(v.Text1_46->text(), QStringLiteral("14195"));
    EXPECT_EQ(LeeCampo("Equipos", "IdEquipo", 1, "MinFrecuencia").toString(), QStringLiteral("0001800000"));
    EXPECT_EQ(LeeCampo("Equipos", "IdEquipo", 1, "MaxFrecuencia").toString(), QStringLiteral("0029700000"));

    // The queue runs empty and the radio is read again about once a second.
    const int leidas = radio.recibidas.size();
    // The limit leaves room for the poll interval of about a second. A poll begins with the band
    // edges, so the first new frame is 02.
    ASSERT_TRUE(Espera([&] { return radio.recibidas.size() > leidas; }, 3000));
    EXPECT_EQ(radio.recibidas.last(), QStringLiteral("FEFE94E002FD"));
}

TEST_F(RadioCatTest, LecturaDeFrecuenciaYTraza) {
    Cat().TrazaCatActiva = true;
    Conecta();
    // The reply of the example: FE FE E0 94 03 00 50 19 14 00 FD.
    radio.frecuencia[0] = 7000000;
    // The frequency is BCD with the lowest pair first: 00 50 19 14 00 turns round to 00 14 19 50
    // 00, that is 14195000 Hz. The radio's own value is moved to 7 MHz, so that an ordinary reply
    // would show another frequency.
    radio.responde(QStringLiteral("FEFE94E003FD"), {QStringLiteral("FEFEE094030050191400FD")});
    Opera({"GET_QRG"});
    ASSERT_TRUE(Espera([&] { return Inactiva(); }));
    EXPECT_EQ(v.display(0), QStringLiteral("14.195.000"));

    QFile traza(carpeta.file(QStringLiteral("TestCat.txt")));
    ASSERT_TRUE(traza.open(QIODevice::ReadOnly));
    const QByteArray texto = traza.readAll();
    EXPECT_TRUE(texto.startsWith("Test equipo IC-7300\r\n"));
    const QByteArray trama("\xFE\xFE\x94\xE0\x03\xFD", 6);
    const QRegularExpression enviado(QStringLiteral("^\\d\\d-\\d\\d-\\d{4};\\d\\d:\\d\\d:\\d\\d Enviado: FEFE94E003FD,$"));
    int enviadas = 0, ecos = 0;
    for (const QByteArray& linea : texto.split('\n')) {
        if (linea.endsWith(trama + "\r")) {
            const QString cabeza = QString::fromLatin1(linea.left(linea.size() - 7));
            if (enviado.match(cabeza).hasMatch()) ++enviadas;
            if (cabeza.endsWith(QStringLiteral(" Recibido:FEFE94E003FD,"))) ++ecos;
        }
    }
    // The start-up list reads the frequency once per VFO and Opera once more, which makes three.
    EXPECT_GE(enviadas, 3);
    // A sent frame comes back as an echo, as on a CI-V line, and is traced as received, so the two
    // counts must agree.
    EXPECT_EQ(ecos, enviadas);
}

TEST_F(RadioCatTest, SinTrazaNoHayFichero) {
    Conecta();
    EXPECT_FALSE(QFile::exists(carpeta.file(QStringLiteral("TestCat.txt"))));
}

TEST_F(RadioCatTest, CambioDeFrecuenciaYModoRechazado) {
    radio.modo[0] = 0x00;
    Conecta();
    v.panel.CatDisplay(0)->setText(QStringLiteral("07.074.000"));
    Opera({"SET_QRG"});
    ASSERT_TRUE(Espera([&] { return Inactiva(); }));
    // 7074000 Hz padded to ten digits is 0007074000; its pairs in reverse order give 00 40 07 07
    // 00.
    EXPECT_TRUE(radio.recibidas.contains(QStringLiteral("FEFE94E0050040070700FD")));
    EXPECT_EQ(radio.frecuencia[0], 7074000);

    // The radio refuses USB: the mode shown before comes back, with a beep.
    BoxScript cajas;
    EXPECT_EQ(v.display(2), QStringLiteral("LSB"));
    // The mode to fall back on has to be saved before the displays are overwritten, because a
    // refusal restores it from here.
    Cat().ModoGuardadoCat = v.display(2);
    v.panel.CatDisplay(2)->setText(QStringLiteral("USB"));
    v.panel.CatDisplay(10)->setText(QStringLiteral("USB"));
    // FA is the CI-V refusal. Displays 2 and 10 already show USB by then, so both must be set
    // back.
    radio.responde(QStringLiteral("FEFE94E00601FD"), {QStringLiteral("FEFEE094FAFD")});
    Opera({"SET_USB"});
    ASSERT_TRUE(Espera([&] { return Inactiva(); }));
    EXPECT_EQ(v.display(2), QStringLiteral("LSB"));
    EXPECT_EQ(v.display(10), QStringLiteral("LSB"));
    ASSERT_EQ(cajas.boxes().size(), 1);
    EXPECT_EQ(cajas.boxes()[0].kind, bv::ui::RecordedBox::Kind::Beep);
    EXPECT_EQ(radio.modo[0], 0x00);

    // A VFO selection answered by anything but the acceptance undoes the swap.
    Cat().EstadoPanelCat = 0;
    ASSERT_TRUE(Espera([&] { return Cat().EstadoSondeoCat == SondeoColaVacia; }));
    radio.responde(QStringLiteral("FEFE94E00701FD"), {QStringLiteral("FEFEE094FAFD")});
    v.panel.ListaComandosCat->addItem(QStringLiteral("SEL_VFOB"));
    v.panel.TimerPolling->stop();
    EnviaSiguienteComandoCat(v);
    // The panel swaps as soon as the command is sent, not when it is accepted, so a refusal has to
    // swap the label and both frequencies back.
    EXPECT_EQ(v.display(7), QStringLiteral("VFO B"));
    ASSERT_TRUE(Espera([&] { return Inactiva() && v.display(7) == QStringLiteral("VFO A"); }));
    EXPECT_EQ(v.display(0), QStringLiteral("07.074.000"));
    EXPECT_EQ(v.display(1), QStringLiteral("07.050.000"));
    EXPECT_EQ(cajas.boxes().size(), 2);
}

TEST_F(RadioCatTest, TramaTransceiveCambiaDeVfoYElSondeoSigue) {
    Conecta();
    ASSERT_EQ(v.display(1), QStringLiteral("07.050.000"));
    const int antes = radio.recibidas.size();
    // The radio reports 7.050 MHz unasked. That is the frequency display 1 holds for the other
    // VFO, so the panel takes it as a switch to VFO B and swaps the two.
    radio.envia(radio.tramaFrecuencia(0x00, 0x00, 7050000));
    ASSERT_TRUE(Espera([&] { return v.display(0) == QStringLiteral("07.050.000"); }));
    EXPECT_EQ(v.display(1), QStringLiteral("14.195.000"));
    EXPECT_EQ(v.display(7), QStringLiteral("VFO B"));
    EXPECT_EQ(v.display(11), QStringLiteral("VFO B"));
    EXPECT_EQ(v.bandasPulsadas.last(), QStringLiteral("7"));
    // A mode the model has no code for leaves the mode alone; a known one shows.
    radio.envia(QStringLiteral("FEFE0094011701FD"));
    radio.envia(QStringLiteral("FEFE0094010301FD"));
    ASSERT_TRUE(Espera([&] { return v.display(2) == QStringLiteral("CW"); }));
    EXPECT_EQ(v.modosPulsados.last(), QStringLiteral("CW"));
    // Unasked frames do not stop the poll.
    ASSERT_TRUE(Espera([&] { return radio.recibidas.size() > antes; }, 3000));
    EXPECT_EQ(radio.recibidas.last(), QStringLiteral("FEFE94E002FD"));
}

TEST_F(RadioCatTest, RespuestaTardiaAlternaConectandoYModelo) {
    Conecta();
    radio.silenciosa = true;
    ASSERT_TRUE(Espera([&] { return v.display(9) == QStringLiteral("Conectando"); }));
    EXPECT_FALSE(Cat().PuertosAbiertos[0]);
    EXPECT_FALSE(v.panel.CatDisplay(0)->isVisible());
    EXPECT_EQ(v.panel.CatBoton(20)->text(), QStringLiteral("DesConectar CAT"));
    EXPECT_EQ(ColorBotonCat(v.panel.CatBoton(20)), kColorRojo);
    // The status display alternates between the two texts while the radio is silent, so the
    // model's name alone does not mean a connection; PuertosAbiertos[0] is false in both phases.
    ASSERT_TRUE(Espera([&] { return v.display(9) == QStringLiteral("IC-7300"); }));
    EXPECT_FALSE(Cat().PuertosAbiertos[0]);
    ASSERT_TRUE(Espera([&] { return v.display(9) == QStringLiteral("Conectando"); }));
    // The radio answers again: connected, with the model shown.
    radio.silenciosa = false;
    // Waits on the flag, since the text could already read IC-7300 from the alternation.
    ASSERT_TRUE(Espera([&] { return Cat().PuertosAbiertos[0]; }));
    EXPECT_EQ(v.display(9), QStringLiteral("IC-7300"));
    EXPECT_TRUE(v.panel.CatDisplay(0)->isVisible());
}

TEST_F(RadioCatTest, DesconectarDejaControlSinEquipo) {
    Conecta();
    QTest::mouseClick(v.panel.CatBoton(20), Qt::LeftButton);
    EXPECT_EQ(v.panel.CatBoton(20)->text(), QStringLiteral("Conectar CAT"));
    EXPECT_EQ(ColorBotonCat(v.panel.CatBoton(20)), kColorAzul);
    EXPECT_FALSE(v.panel.ComCat->isOpen());
    EXPECT_FALSE(v.panel.TimerPolling->isActive());
    EXPECT_FALSE(Cat().CatConfigurado);
    EXPECT_EQ(Cat().PuertoCatConfigurado, 0);
    // Half a frame left over here would be joined to the first reply of the next connection.
    EXPECT_TRUE(Cat().BufferCat.isEmpty());
    EXPECT_EQ(LeeCampo("Control", "IdControl", 1, "MarcaActual").toString(), QString());
    EXPECT_EQ(LeeCampo("Control", "IdControl", 1, "Puerto").toInt(), 0);
    // The next connection finds no radio: only the rotor frame shows, without a box.
    BoxScript cajas;
    QTest::mouseClick(v.panel.CatBoton(20), Qt::LeftButton);
    EXPECT_TRUE(cajas.boxes().isEmpty());
    EXPECT_TRUE(v.panel.FrameMenu(1)->isVisible());
    EXPECT_EQ(Cat().MenuPanelVisible, 1);
    EXPECT_FALSE(v.panel.ComCat->isOpen());
}

TEST_F(RadioCatTest, PuertoOcupadoPorOtroPrograma) {
    QProcess otro;
    otro.start(QStringLiteral(BV_OCUPA_PUERTO), {radio.dispositivo()});
    // The helper's first output is taken as the sign that it holds the port; a click before that
    // could let the panel open it first.
    ASSERT_TRUE(otro.waitForReadyRead(10000));
    BoxScript cajas;
    cajas.answer(bv::ui::Answer::Ok);
    QTest::mouseClick(v.panel.CatBoton(20), Qt::LeftButton);
    otro.closeWriteChannel();
    otro.waitForFinished(10000);
    ASSERT_EQ(cajas.boxes().size(), 1);
    const bv::ui::RecordedBox& caja = cajas.boxes()[0];
    EXPECT_EQ(caja.title, QStringLiteral("Error en la conexion del CAT"));
    EXPECT_EQ(caja.icon, bv::ui::Icon::Critical);
    EXPECT_TRUE(caja.text.startsWith(QStringLiteral("El puerto COM3 no existe o no está disponible.\r\n\r\n.- Si otro")));
    EXPECT_TRUE(caja.text.endsWith(QStringLiteral("cancele Brivante.\r\n\r\n")));
    EXPECT_EQ(v.panel.CatBoton(20)->text(), QStringLiteral("Conectar CAT"));
    EXPECT_EQ(ColorBotonCat(v.panel.CatBoton(20)), kColorAzul);
    EXPECT_FALSE(Cat().PuertosAbiertos[0]);
    EXPECT_FALSE(Cat().CatConfigurado);
    EXPECT_EQ(Cat().PuertoCatConfigurado, 0);
    EXPECT_TRUE(radio.recibidas.isEmpty());
}

TEST_F(RadioCatTest, SinRadioConfiguradaOSinBaseOSinEquipo) {
    BoxScript cajas;
    // A make of "Sin CAT", an empty model or port 0 each count as no radio chosen: the panel goes
    // to the rotor frame and no box appears.
    for (const auto& [marca, modelo, puerto] :
         {std::tuple{"Sin CAT", "IC-7300", 3}, std::tuple{"ICOM", "", 3}, std::tuple{"ICOM", "IC-7300", 0}}) {
        PonControl(QString::fromLatin1(marca), QString::fromLatin1(modelo), puerto);
        ConectaCat(v);
        EXPECT_TRUE(v.panel.FrameMenu(1)->isVisible()) << marca;
        EXPECT_FALSE(v.panel.ComCat->isOpen());
    }
    EXPECT_TRUE(cajas.boxes().isEmpty());

    // A model without its Equipos row, and a folder without the database: a box each.
    cajas.answer(bv::ui::Answer::Ok).answer(bv::ui::Answer::Ok);
    PonControl(QStringLiteral("ICOM"), QStringLiteral("IC-9999"), 3);
    ConectaCat(v);
    ASSERT_TRUE(QFile::remove(base()));
    ConectaCat(v);
    ASSERT_EQ(cajas.boxes().size(), 2);
    EXPECT_TRUE(cajas.boxes()[0].text.startsWith(
        QStringLiteral("El equipo ICOM IC-9999 no está en la base de datos del CAT BvCat.Mdb.")));
    EXPECT_TRUE(cajas.boxes()[1].text.startsWith(QStringLiteral("No se encuentra la base de datos del CAT BvCat.Mdb")));
    for (const auto& caja : cajas.boxes()) EXPECT_EQ(caja.title, QStringLiteral("Error en la conexion del CAT"));
    EXPECT_EQ(v.panel.CatBoton(20)->text(), QStringLiteral("Conectar CAT"));
    EXPECT_FALSE(v.panel.ComCat->isOpen());
    EXPECT_FALSE(Cat().CatConfigurado);
    EXPECT_TRUE(radio.recibidas.isEmpty());
    EXPECT_EQ(cajas.unexpected(), 0);
}

TEST_F(RadioCatTest, LineasDelPuertoYMemorias) {
    // Flow control 2 turns RTS on whatever Control says.
    PonCampo("Equipos", "IdEquipo", 1, "ControlFlujo", QStringLiteral("2"));
    PonCampo("Control", "IdControl", 1, "MemCat10", QStringLiteral("14195.500"));
    PonControl(QStringLiteral("ICOM"), QStringLiteral("IC-7300"), 3, false, false);
    ConectaCat(v);
    EXPECT_TRUE(v.panel.ComCat->rts());
    EXPECT_FALSE(v.panel.ComCat->dtr());
    // Index 0 is RTS and 1 is DTR. Control asked for both off, and only RTS is overruled by the
    // flow control.
    EXPECT_TRUE(Cat().LineasPuertoCat[0]);
    EXPECT_FALSE(Cat().LineasPuertoCat[1]);
    EXPECT_EQ(Cat().MemoriasCat[10], QStringLiteral("14195.500"));

    // A memory stored from the panel is memory 10 at the next connection.
    v.panel.CatBoton(21)->setText(QStringLiteral("Mem 10"));
    GuardaMemoriaCat(v, QStringLiteral("07.074.100"));
    EXPECT_EQ(LeeCampo("Control", "IdControl", 1, "MemCat10").toString(), QStringLiteral("7074.100"));
    v.panel.CatBoton(21)->setText(QStringLiteral("Mem 2"));
    GuardaMemoriaCat(v, QStringLiteral("1296.234.500"));
    // 1296234.500 would be eleven characters and is kept as ten. The digit dropped here is a zero,
    // so the display below still gets 1296.234.500.
    EXPECT_EQ(LeeCampo("Control", "IdControl", 1, "MemCat2").toString(), QStringLiteral("1296234.50"));
    DesconectaCat(v);
    // Wipes the values in memory, so the memories checked next can only come from the database.
    ReiniciaCat();
    ConectaCat(v);
    EXPECT_EQ(Cat().MemoriasCat[10], QStringLiteral("7074.100"));
    EXPECT_EQ(Cat().MemoriasCat[2], QStringLiteral("1296234.50"));
    CambiaMemoriaPanelCat(v, true);
    EXPECT_EQ(v.display(8), QStringLiteral("1296.234.500"));
}

TEST_F(RadioCatTest, DosTramasEnUnaLlegadaYMediaEsperando) {
    Conecta();
    // With the buffer empty and the poll stopped, what the buffer holds at the end comes from this
    // test's bytes alone.
    Cat().BufferCat.clear();
    v.panel.TimerPolling->stop();
    v.panel.ListaComandosCat->clear();
    // Two transceive frames and the beginning of a third in one arrival.
    radio.envia(radio.tramaFrecuencia(0x00, 0x00, 21074000) + QStringLiteral("FEFE0094010301FD") +
                QStringLiteral("FEFE009400"));
    ASSERT_TRUE(Espera([&] { return v.display(2) == QStringLiteral("CW"); }));
    EXPECT_EQ(v.display(0), QStringLiteral("21.074.000"));
    // The buffer keeps one character per byte, so Latin-1 brings FE and 94 through unchanged; the
    // half frame waits for its FD.
    EXPECT_EQ(Cat().BufferCat, QString::fromLatin1(Bytes(QStringLiteral("FEFE009400"))));
}

namespace {

// A radio at another CI-V address, with no connection set-up in the fixture: the test maps the
// port, connects and disconnects itself.
class OtroModeloTest : public CatPrueba {
protected:
    RadioSimulada radio{0x58};
    VentanaCatPrueba v;
};

}  // namespace

TEST_F(OtroModeloTest, ElIc706ConSuDireccionYSinPttPorCat) {
    bv::serial::setDevice(2, radio.dispositivo());
    PonControl(QStringLiteral("ICOM"), QStringLiteral("IC-706MKIIG"), 2);
    DesconectaCat(v);
    ConectaCat(v);
    ASSERT_TRUE(Espera([&] { return radio.recibidas.size() >= 7 && v.panel.ListaComandosCat->count() == 0; }));
    EXPECT_EQ(radio.recibidas.first(), QStringLiteral("FEFE58E002FD"));
    EXPECT_EQ(radio.recibidas[1], QStringLiteral("FEFE58E00701FD"));
    EXPECT_EQ(Cat().ModosEquipoCat[6], QStringLiteral("WFM"));
    EXPECT_EQ(v.display(9), QStringLiteral("IC-706MKIIG"));
    // The model has no PTT frame: that name is dropped and the next command
    // goes out in the same step.
    ASSERT_TRUE(Espera([&] { return Cat().EstadoSondeoCat == SondeoColaVacia; }));
    v.panel.TimerPolling->stop();
    const int antes = radio.recibidas.size();
    v.panel.ListaComandosCat->addItems({"SET_PTT-ON", "GET_QRG"});
    EnviaSiguienteComandoCat(v);
    // GET_QRG has been sent but stays at the head until its reply arrives; SET_PTT-ON is gone
    // without waiting for one.
    EXPECT_EQ(v.panel.ListaComandosCat->item(0)->text(), QStringLiteral("GET_QRG"));
    ASSERT_TRUE(Espera([&] { return radio.recibidas.size() > antes; }));
    EXPECT_EQ(radio.recibidas[antes], QStringLiteral("FEFE58E003FD"));
    DesconectaCat(v);
}
