/*
 * Drives the calls that tune the radio from a cluster spot line and that end a transmission, and
 * checks what they leave on the window, in the command queue and on the serial lines. Some tests
 * talk to a simulated radio through a serial device, so a frequency or a byte has to travel the
 * whole way; others only mark the radio as open and watch the queue being filled. The CAT and
 * transmission states are shared by the whole program, so the fixture resets the transmission
 * state before and after each test. A test sets that state first, then makes the call, then reads
 * the widgets.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "Apoyo.h"
#include "RadioSimulada.h"
#include "RadioTexto.h"
#include "VentanaCatPrueba.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/MessageBox.h"
#include "radio/cat/Cat.h"
#include "radio/cat/EstadoCat.h"
#include "radio/digital/Transmision.h"
#include "support/Pty.h"

using namespace bv::radio;
using namespace bv::test;

namespace prueba_transmision {

// A spot line as the cluster client passes it: the frequency in columns 16 to 24.
QString Spot(const QString& frecuencia, const QString& indicativo = QStringLiteral("EA4ABC")) {
    // The text before the frequency takes 15 characters, so the padded field starts at column 16.
    // "14195.5" gets two leading spaces and ends at column 24. A field longer than 9 characters
    // isn't cut and would push the callsign to the right.
    return QStringLiteral("DX de EA1XYZ:  ") + frecuencia.rightJustified(9, u' ') + QStringLiteral("  ") +
           indicativo.leftJustified(13, u' ') + QStringLiteral("CQ CQ              1234Z");
}

// The test window with the controls of a contest window's name, when asked.
class VentanaConcursoPrueba : public VentanaCatPrueba {
public:
    // Reads the field at each call, so a test can turn the same window into a contest window
    // halfway by assigning another name.
    QString NombreFormulario() const override { return nombre; }
    QString nombre = QStringLiteral("FQsos");
};

// Every command put into the queue, as it is put there.
class ColaVista {
public:
    // Listens to the list's model instead of reading the list afterwards, so a command counts even
    // if it has been taken out again by the time the test looks.
    explicit ColaVista(QListWidget* lista) {
        conexion_ = QObject::connect(lista->model(), &QAbstractItemModel::rowsInserted, lista,
                                     [this, lista](const QModelIndex&, int desde, int hasta) {
                                         // One signal can cover several rows, as when a whole list
                                         // of items is added at once; both ends of the range are
                                         // inclusive.
                                         for (int i = desde; i <= hasta; ++i) encolados << lista->item(i)->text();
                                     });
    }
    // The list outlives this object and the lambda holds `this`, so the connection has to end here
    // or the next insertion would write into a dead object.
    ~ColaVista() { QObject::disconnect(conexion_); }
    QStringList encolados;

private:
    QMetaObject::Connection conexion_;
};

class TransmisionTest : public CatPrueba {
protected:
    // The base fixture goes first, then the transmission state is cleared, and only then is the
    // window completed with the controls that these tests look for.
    void SetUp() override {
        CatPrueba::SetUp();
        ReiniciaTransmision();
        // The end of a transmission recolours 35 and 36 and enables 37, and the tests read them
        // back, so they must exist before any call.
        for (int i : {35, 36, 37}) v.panel.CatBoton.create(i, &v);
        auto* marco3 = new QFrame(&v);
        // Controls are found by object name. The loops over FrameMenu(1) to FrameMenu(3) use the
        // result without a null check, so a missing frame would crash the test instead of failing
        // it.
        marco3->setObjectName(QStringLiteral("FrameMenu(3)"));
        v.show();
        DesconectaCat(v);
    }
    void TearDown() override {
        // Disconnects before counting the boxes, so that one raised while disconnecting is counted
        // too. The failure message then lists the texts of the boxes.
        DesconectaCat(v);
        EXPECT_EQ(cajas.unexpected(), 0) << cajas.texts().join(u'|').toStdString();
        ReiniciaTransmision();
        CatPrueba::TearDown();
    }
    // The transverter option of the window.
    void PonTransverter(bool activo, const QString& de, const QString& a) {
        // The controls are made on the first call and found by name on later ones, so a test can
        // call this in a loop without piling up duplicates.
        auto* marca = v.findChild<QCheckBox*>(QStringLiteral("Transverter"));
        if (!marca) {
            marca = new QCheckBox(&v);
            marca->setObjectName(QStringLiteral("Transverter"));
            for (const char* nombre : {"TransverterDe", "TransverterA"}) {
                auto* lista = new QComboBox(&v);
                lista->setObjectName(QString::fromLatin1(nombre));
                // These lists aren't editable, so setCurrentText selects only a text that is
                // already here; a band outside this list would silently leave the previous choice.
                lista->addItems({"7", "14", "28", "50", "144", "432"});
            }
        }
        marca->setChecked(activo);
        v.findChild<QComboBox*>(QStringLiteral("TransverterDe"))->setCurrentText(de);
        v.findChild<QComboBox*>(QStringLiteral("TransverterA"))->setCurrentText(a);
    }
    // A radio of `marca` that has answered, on no port: the queue is seen as it is filled.
    void RadioSinPuerto(const char* marca, const char* modelo) {
        // Sets the state alone and opens nothing. With no port to send them through, the commands
        // can be compared as they were queued.
        Cat().MarcaEquipoCat = QString::fromLatin1(marca);
        Cat().ModeloEquipoCat = QString::fromLatin1(modelo);
        Cat().PuertosAbiertos[0] = true;
    }

    // Declared before the window so that it is built earlier and destroyed later, which covers
    // boxes raised while the window is made or torn down.
    bv::ui::BoxScript cajas;  // no box is expected: none may wait for an answer
    VentanaConcursoPrueba v;
};

}  // namespace prueba_transmision

using prueba_transmision::ColaVista;
using prueba_transmision::Spot;
using prueba_transmision::TransmisionTest;

// The full path: a spot goes in, the displays change at once, and the simulated radio ends up on
// the frequency after the queue has gone out.
TEST_F(TransmisionTest, SpotSintonizaLaRadioIcom) {
    RadioSimulada radio;
    bv::serial::setDevice(3, radio.dispositivo());
    PonControl(QStringLiteral("ICOM"), QStringLiteral("IC-7300"), 3);
    QTest::mouseClick(v.panel.CatBoton(20), Qt::LeftButton);
    // The click only starts the connection. The radio counts as connected when its port is marked
    // open and the queue has run empty, and a spot before that would be ignored.
    ASSERT_TRUE(Espera([&] { return Cat().EstadoSondeoCat == SondeoColaVacia && Cat().PuertosAbiertos[0]; }));
    ASSERT_EQ(v.display(7), QStringLiteral("VFO A"));

    struct Caso {
        const char* campo;
        const char* modo;
        const char* pantalla;
        qint64 hz;
    };
    // Spots give kHz: "7050.0" is 7050000 Hz and shows as "07.050.000", with the MHz padded to two
    // digits. The second case has no decimal part, which is accepted as well.
    const Caso casos[] = {{"7050.0", "LSB", "07.050.000", 7050000}, {"14195", "USB", "14.195.000", 14195000}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.campo);
        // The previous spot's commands must be out before the next one, or the two would mix in
        // the same queue.
        ASSERT_TRUE(Espera([&] { return Cat().EstadoSondeoCat == SondeoColaVacia; }));
        SintonizaFrecuenciaCluster(Spot(QString::fromLatin1(caso.campo)), v, QString::fromLatin1(caso.modo));
        EXPECT_EQ(v.display(0), QString::fromLatin1(caso.pantalla));
        EXPECT_EQ(v.display(6), QString::fromLatin1(caso.pantalla));
        EXPECT_EQ(v.display(2), QString::fromLatin1(caso.modo));
        EXPECT_EQ(v.display(10), QString::fromLatin1(caso.modo));
        // The displays are compared right after the call, but the radio gets its frequency through
        // the serial line, so this one has to be waited for.
        ASSERT_TRUE(Espera([&] { return radio.frecuencia[0] == caso.hz; }));
    }
    // The band and mode buttons followed the spot.
    EXPECT_EQ(v.bandasPulsadas.last(), QStringLiteral("14"));
    EXPECT_EQ(v.modosPulsados.last(), QStringLiteral("SSB"));
}

// The order of the commands depends on the make, so whole lists are compared, not just their
// contents.
TEST_F(TransmisionTest, ColaDeCadaMarcaYTransverter) {
    struct Caso {
        const char* marca;
        const char* modelo;
        const char* vfo;
        // The commands expected in the order they enter the queue.
        QStringList cola;
    };
    // ICOM and KENWOOD select the frequency before the mode, while the FT-817 gets the mode first.
    // The FT-767GX wraps its commands between CAT_ON and CAT_OFF with an ACK after each. With no
    // VFO on the display the frequency command is left out, yet on the FT-767GX its ACK stays,
    // hence the two in a row.
    const Caso casos[] = {
        {"ICOM", "IC-7300", "VFO A", {"SET_VFOA", "SET_USB"}},
        {"KENWOOD", "TS-2000", "VFO B", {"SET_VFOB", "SET_USB"}},
        {"TEN-TEC", "ORION", "", {"SET_USB"}},
        {"YAESU", "FT-817", "VFO A", {"SET_USB", "SET_VFOA"}},
        {"YAESU", "FT-767GX", "VFO B",
         {"CAT_ON", "ACK", "SET_USB", "ACK", "SET_VFOB", "ACK", "CAT_OFF", "ACK"}},
        {"YAESU", "FT-767GX", "", {"CAT_ON", "ACK", "SET_USB", "ACK", "ACK", "CAT_OFF", "ACK"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.marca) + " " + caso.modelo + " " + caso.vfo);
        RadioSinPuerto(caso.marca, caso.modelo);
        // The VFO command is chosen from this display, so the text has to be there before the spot
        // is passed.
        v.panel.CatDisplay(7)->setText(QString::fromLatin1(caso.vfo));
        v.panel.ListaComandosCat->addItem(QStringLiteral("GET_INFO"));  // dropped first
        // Created after the leftover command was added, so the record begins with what the spot
        // itself queues. It ends with each turn of the loop, and the next case starts from an
        // empty list.
        ColaVista vista(v.panel.ListaComandosCat);
        SintonizaFrecuenciaCluster(Spot(QStringLiteral("14195.5")), v, QStringLiteral("USB"));
        EXPECT_EQ(vista.encolados, caso.cola);
        EXPECT_EQ(v.display(0), QStringLiteral("14.195.500"));
    }

    // The transverter converts whole MHz of the band it is set for.
    RadioSinPuerto("ICOM", "IC-7300");
    struct Transverter {
        bool activo;
        const char* campo;
        const char* pantalla;
    };
    // With 144 set to 28, 144300.0 kHz becomes 28.300.000: the MHz change and the 300 kHz remain.
    // 145500.0 lies in the same amateur band, but its whole MHz are 145, so it passes unchanged,
    // as does everything when the option is off. The last case shows that four digits of MHz fit.
    const Transverter conversiones[] = {{true, "144300.0", "28.300.000"},
                                        {true, "145500.0", "145.500.000"},
                                        {false, "144300.0", "144.300.000"},
                                        {true, "1296200", "1296.200.000"}};
    for (const Transverter& t : conversiones) {
        SCOPED_TRACE(t.campo);
        PonTransverter(t.activo, QStringLiteral("144"), QStringLiteral("28"));
        SintonizaFrecuenciaCluster(Spot(QString::fromLatin1(t.campo)), v, QStringLiteral("USB"));
        EXPECT_EQ(v.display(0), QString::fromLatin1(t.pantalla));
    }
}

// Covers two reasons to ignore a spot, a field that isn't a usable frequency and a radio that
// isn't answering. In both, the display, the queue and the line must stay as they were.
TEST_F(TransmisionTest, SpotSinFrecuenciaORadioCalladaNoCambiaNada) {
    RadioKenwood radio;
    bv::serial::setDevice(4, radio.dispositivo());
    PonControl(QStringLiteral("KENWOOD"), QStringLiteral("TS-590S"), 4);
    QTest::mouseClick(v.panel.CatBoton(20), Qt::LeftButton);
    ASSERT_TRUE(Espera([&] { return Cat().EstadoSondeoCat == SondeoColaVacia && Cat().PuertosAbiertos[0]; }));
    // Empties the queue and stops the poll before clearing the bytes, so that whatever arrives
    // from here on can only come from a spot.
    ASSERT_TRUE(Espera([&] { return v.panel.ListaComandosCat->count() == 0; }));
    v.panel.TimerPolling->stop();
    radio.bytes.clear();

    const QString antes = v.display(0);
    // The first field holds a semicolon, which ends a command in this radio's language, and the
    // second has a letter O in place of a zero. Others have two points, a sign, a comma, no whole
    // part or no text. The last fills all nine columns with digits and is still refused.
    for (const char* campo : {"14195;FA1", "14O95.0", "14.195.0", "1419.55", "", "-14195", "14195,0", ".5",
                              "999999999"}) {
        SCOPED_TRACE(campo);
        // A minute is far longer than the loop takes, so the timer is active without ever firing.
        // A spot that stopped it before validating the field would be noticed.
        v.panel.TimerPolling->start(60000);
        SintonizaFrecuenciaCluster(Spot(QString::fromLatin1(campo)), v, QStringLiteral("USB"));
        EXPECT_EQ(v.display(0), antes);
        EXPECT_EQ(v.panel.ListaComandosCat->count(), 0);
        EXPECT_TRUE(v.panel.TimerPolling->isActive());  // the poll goes on
    }
    // A line with no text at all has no columns to read; it must be dropped like a bad field.
    SintonizaFrecuenciaCluster(QString(), v, QStringLiteral("USB"));
    // Keeps the event loop running for a moment, as bytes sent by mistake would arrive late and an
    // immediate check would miss them.
    QTest::qWait(200);
    EXPECT_TRUE(radio.bytes.isEmpty()) << radio.bytes.constData();

    // A good spot reaches the line.
    SintonizaFrecuenciaCluster(Spot(QStringLiteral("14195.5")), v, QStringLiteral("USB"));
    // The command carries Hz in eleven digits, so 14195.5 kHz is sent as 00014195500.
    ASSERT_TRUE(Espera([&] { return radio.bytes.contains("FA00014195500;"); }));

    // While the radio has not answered, a spot is ignored.
    ASSERT_TRUE(Espera([&] { return Cat().EstadoSondeoCat == SondeoColaVacia && v.panel.ListaComandosCat->count() == 0; }));
    v.panel.TimerPolling->stop();
    // Turns the radio silent for the program while its port is still there. A byte on the line
    // would then prove that the spot wasn't ignored.
    Cat().PuertosAbiertos[0] = false;
    v.panel.ListaComandosCat->clear();
    radio.bytes.clear();
    SintonizaFrecuenciaCluster(Spot(QStringLiteral("7050.0")), v, QStringLiteral("LSB"));
    EXPECT_EQ(v.display(0), QStringLiteral("14.195.500"));
    EXPECT_EQ(v.panel.ListaComandosCat->count(), 0);
    QTest::qWait(200);
    EXPECT_TRUE(radio.bytes.isEmpty());
}

// The release goes one of three ways: a queued CAT command, a line of the CAT port, or a line of
// the separate ComMorse port. The port chosen for the digital PTT decides between the last two.
TEST_F(TransmisionTest, FinDeTransmisionSueltaElPtt) {
    // By CAT: the queue holds the release only.
    RadioSinPuerto("ICOM", "IC-7300");
    // Pending queries are placed before the watcher exists, so only what the call adds is
    // recorded.
    v.panel.ListaComandosCat->addItems({"GET_QRG", "GET_MODO"});
    {
        ColaVista vista(v.panel.ListaComandosCat);
        FinalizaTransmision(v);
        EXPECT_EQ(vista.encolados, QStringList{QStringLiteral("SET_PTT-OFF")});
    }

    // On the radio's port: its line drops, ComMorse is left as it is.
    Pty cat, morse;
    bv::serial::setDevice(3, cat.device());
    bv::serial::setDevice(5, morse.device());
    v.panel.ComCat->setPort(3);
    ASSERT_EQ(v.panel.ComCat->open(), bv::serial::NoError);
    // The PTT port is compared with this number. When both are 3, the release acts on ComCat.
    Cat().PuertoCatConfigurado = 3;
    auto* comMorse = new bv::serial::SerialPort(&v);
    comMorse->setObjectName(QStringLiteral("ComMorse"));
    comMorse->setPort(5);
    ASSERT_EQ(comMorse->open(), bv::serial::NoError);
    // Both lines are raised beforehand, since a line that was already down couldn't show whether
    // the call had touched it.
    comMorse->setRts(true);
    comMorse->setDtr(true);
    Transmision().PuertoPttDigital = 3;
    for (bool porRts : {true, false}) {
        SCOPED_TRACE(porRts);
        // Raised again on each turn because the previous one dropped one of them. With RTS chosen,
        // RTS falls and DTR stays up; with DTR chosen, the reverse.
        v.panel.ComCat->setRts(true);
        v.panel.ComCat->setDtr(true);
        Transmision().PttDigitalPorRts = porRts;
        Transmision().TransmisionDigitalActiva = true;
        FinalizaTransmision(v);
        EXPECT_EQ(v.panel.ComCat->rts(), !porRts);
        EXPECT_EQ(v.panel.ComCat->dtr(), porRts);
        EXPECT_TRUE(comMorse->isOpen());
        EXPECT_TRUE(comMorse->rts());
        EXPECT_TRUE(comMorse->dtr());
        EXPECT_FALSE(Transmision().TransmisionDigitalActiva);
    }

    // On another port: ComMorse ends with both lines down and closed.
    Transmision().PuertoPttDigital = 5;
    // Here the port is given back whole, whichever line was the PTT, while the CAT port stays open
    // for the radio.
    FinalizaTransmision(v);
    EXPECT_FALSE(comMorse->isOpen());
    EXPECT_FALSE(comMorse->rts());
    EXPECT_FALSE(comMorse->dtr());
    EXPECT_TRUE(v.panel.ComCat->isOpen());
    // The pseudo-terminals are locals and end with this test, but the window lives until TearDown,
    // so its port is closed first.
    v.panel.ComCat->close();
}

// Checks the visible side of going back to reception: buttons, frames, colours and the text boxes,
// first in the nets window and then as a contest window.
TEST_F(TransmisionTest, FinDeTransmisionDevuelveLosMandosDeLaVentana) {
    Transmision().PuertoPttDigital = 7;  // no ComMorse on this window: nothing to release
    QStringList nombres{"Estadistica", "Mapas", "ImprimirQsl", "FormatoLog", "LLamadasFonia", "ManipuladorCw"};
    for (const QString& n : nombres) {
        auto* b = new QPushButton(n, &v);
        b->setObjectName(n);
    }
    auto* rx = new QTextEdit(&v);
    rx->setObjectName(QStringLiteral("RxDigital"));
    // Not a child of the window, so it can't be found by name and is reached through the channel
    // slot below.
    QTextEdit canal;
    Transmision().RxCanalesDigitales[1] = &canal;
    // Puts every control in the opposite state to the one expected afterwards. It runs before each
    // call, because the previous call has already restored some of them.
    auto apaga = [&] {
        for (const QString& n : nombres) v.findChild<QWidget*>(n)->setEnabled(false);
        for (int i = 1; i <= 3; ++i) v.findChild<QWidget*>(QStringLiteral("FrameMenu(%1)").arg(i))->setEnabled(false);
        v.panel.CatBoton(37)->setEnabled(false);
        PonColorBotonCat(v.panel.CatBoton(35), kColorAzul);
        PonColorBotonCat(v.panel.CatBoton(36), kColorRojo);
        for (QTextEdit* t : {rx, &canal}) {
            t->setPlainText(QStringLiteral("CQ CQ DE EA4ABC"));
            // At the start of a text that isn't empty, atEnd() is false, so the cursor can only
            // reach the end if the call moves it. The colour is set after the move because moving
            // the cursor replaces the current format.
            t->moveCursor(QTextCursor::Start);
            t->setTextColor(Qt::blue);
        }
    };
    // The name must belong to an existing widget, since the pointer isn't checked.
    auto habilitado = [&](const char* n) { return v.findChild<QWidget*>(QString::fromLatin1(n))->isEnabled(); };

    // The nets window gets its statistics back, not the contest buttons.
    apaga();
    FinalizaTransmision(v);
    EXPECT_TRUE(habilitado("Estadistica"));
    EXPECT_FALSE(habilitado("ImprimirQsl"));
    EXPECT_TRUE(habilitado("Mapas"));
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(v.findChild<QWidget*>(QStringLiteral("FrameMenu(%1)").arg(i))->isEnabled());
    EXPECT_TRUE(v.panel.CatBoton(37)->isEnabled());
    EXPECT_EQ(ColorBotonCat(v.panel.CatBoton(35)), kColorRojo);
    EXPECT_EQ(ColorBotonCat(v.panel.CatBoton(36)), kColorAzul);
    for (QTextEdit* t : {rx, &canal}) {
        EXPECT_TRUE(t->textCursor().atEnd());
        EXPECT_EQ(t->textColor(), QColor(Qt::black));
    }

    // A contest window gets its four buttons back; its statistics stay.
    v.nombre = QStringLiteral("FLogConcurso3");
    apaga();
    FinalizaTransmision(v);
    EXPECT_FALSE(habilitado("Estadistica"));
    for (const char* n : {"ImprimirQsl", "FormatoLog", "LLamadasFonia", "ManipuladorCw"}) EXPECT_TRUE(habilitado(n));

    // A digital transmission still marked running keeps the blue; a fixed view keeps its place.
    Transmision().FinTxAutomatico = true;
    // The two flags are independent and are set together: the first is seen in the text colour and
    // the second in the cursor, so each has its own check below.
    Transmision().FijarTextoDigital = true;
    apaga();
    FinalizaTransmision(v);
    for (QTextEdit* t : {rx, &canal}) {
        EXPECT_FALSE(t->textCursor().atEnd());
        EXPECT_EQ(t->textColor(), QColor(Qt::blue));
    }
}
