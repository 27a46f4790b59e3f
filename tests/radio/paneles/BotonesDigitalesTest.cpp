// The digital buttons of the station panel, pressed on real widgets with the
// fake modem: connecting once in the program, the channel windows, transmit
// and receive, the macro buttons and the CQ repeat.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <memory>

#include "Apoyo.h"
#include "ConcursoPrueba.h"
#include "VentanasMacroPrueba.h"
#include "platform/modem/FakeModem.h"
#include "platform/ui/MessageBox.h"
#include "radio/digital/CanalDigital.h"
#include "radio/digital/EnlaceDigital.h"
#include "radio/digital/EstadoDigital.h"
#include "radio/paneles/PanelDigital.h"
#include "radio/digital/Transmision.h"

using namespace bv::radio;
using bv::modem::FakeModem;

namespace prueba_botones_digitales {

// A QSO window whose macros go to a macro test window.
class Ventana : public bv::test::ConcursoPrueba {
public:
    // The same name goes to the window and to its macro window, so both identify themselves alike.
    explicit Ventana(const QString& nombre, TipoVentanaCat tipo) : ConcursoPrueba(nombre, tipo), macros(nombre) {
        resize(300, 200);
    }
    // Gives out the member instead of a real macro window, and so a test can read the text that
    // would be sent in macros.transmisor.
    VentanaMacro* Macros() override { return &macros; }
    ControlesDigitales& c() { return PanelRadio->ModemDigital().Digitales(); }
    // The cast holds only because SetUp installs a factory that makes this type; a window built
    // before that would have another modem behind the pointer.
    FakeModem& modem() { return *static_cast<FakeModem*>(c().MMVARI); }
    QPushButton* boton(int i) { return Panel().CatBoton(i); }

    bv::test::ventanas_macro::VentanaMacroPrueba macros;
};

class BotonesDigitalesTest : public ::testing::Test {
protected:
    // The link, the transmission and the digital state are global and are reset before any window
    // exists. The factory must also be in place by then.
    void SetUp() override {
        Reinicia();
        ReiniciaTransmision();
        ReiniciaDigital();
        PanelDigital::PonFabricaModem([](QObject* p) { return new FakeModem(p); });
        // Each memory holds its own index, so the text sent tells which slot a button used.
        for (int i = 0; i < kSlotsMacro; ++i) Digital().MemoriasMacro[std::size_t(i)] = QStringLiteral("M%1").arg(i);
    }
    // The reset drops links to this test's state before the empty function removes the fake
    // factory for the tests that follow.
    void TearDown() override {
        ReiniciaEnlaceDigital();
        PanelDigital::PonFabricaModem({});
    }
    // The hook is set after the reset so that the reset can't take it away. It stands in for the
    // real PTT, which would need a port.
    void Reinicia() {
        ReiniciaEnlaceDigital();
        EnlaceDigital().ActivaPttDigital = [this](VentanaCat&) {
            ++ptts;
            return pttSube;
        };
    }
    // Counts the attempts, including those that fail, and isn't put back to zero by Reinicia; a
    // test that calls that in a loop must compare differences.
    int ptts = 0;
    bool pttSube = true;
};

// The connection belongs to the program and not to a window, so a second window is refused until
// the first lets go, whether by its button, by a failed start or by being destroyed.
TEST_F(BotonesDigitalesTest, UnaSolaConexionEnElPrograma) {
    Ventana ruedas(QStringLiteral("FQsos"), TipoVentanaCat::Ruedas);
    Ventana concurso(QStringLiteral("FLogConcurso2"), TipoVentanaCat::Concurso);
    EnlaceDigital().FormularioActivo = QStringLiteral("FQsos");
    ruedas.boton(37)->click();
    EXPECT_TRUE(EnlaceDigital().ConexionDigitalAbierta);
    EXPECT_EQ(ruedas.boton(37)->text(), QStringLiteral("DesConecta Digitales"));
    {
        bv::ui::BoxScript guion;
        guion.answer(bv::ui::Answer::Ok);
        // Refused with a box, but the press still makes this window the active form, which is why
        // the name is put back before the first window disconnects.
        concurso.boton(37)->click();
        EXPECT_EQ(guion.texts(), QStringList{QStringLiteral("Ya ha una conexión digital abierta")});
    }
    EXPECT_EQ(concurso.boton(37)->text(), QStringLiteral("Conectar Digitales"));
    EXPECT_FALSE(concurso.modem().bActive());
    EXPECT_EQ(EnlaceDigital().FormularioActivo, QStringLiteral("FLogConcurso2"));

    EnlaceDigital().FormularioActivo = QStringLiteral("FQsos");
    ruedas.boton(37)->click();
    EXPECT_FALSE(EnlaceDigital().ConexionDigitalAbierta);
    EXPECT_TRUE(ruedas.boton(38)->isEnabled());
    // A modem that does not start leaves the link free.
    concurso.modem().activeOpens = false;
    {
        bv::ui::BoxScript guion;
        guion.answer(bv::ui::Answer::Ok);
        concurso.boton(37)->click();
        EXPECT_EQ(guion.boxes().size(), 1);
    }
    EXPECT_FALSE(EnlaceDigital().ConexionDigitalAbierta);
    // A window that closes connected gives the connection back.
    {
        // The inner block ends the window while it is still connected, so its destruction has to
        // do the cleaning.
        Ventana libro(QStringLiteral("FLibroG"), TipoVentanaCat::Libro);
        libro.boton(37)->click();
        EXPECT_TRUE(EnlaceDigital().ConexionDigitalAbierta);
        // Channels are numbered from 1 but the flags from 0: channel 2 is flag 1. The flag and the
        // window are set by hand here, without the channel button.
        EnlaceDigital().CanalDigitalAbierto[1] = true;
        VentanaCanalDigital(2).show();
    }
    EXPECT_FALSE(EnlaceDigital().ConexionDigitalAbierta);
    EXPECT_EQ(CanalDigitalExistente(2), nullptr);
    EXPECT_FALSE(EnlaceDigital().CanalDigitalAbierto[1]);
}

// Channel windows sit to the right of the main one and below each other, and they need room on the
// screen; while one is open the modem can't be disconnected.
TEST_F(BotonesDigitalesTest, VentanasDeCanalAbiertasColocadasYCerradas) {
    Ventana libro(QStringLiteral("FLibroG"), TipoVentanaCat::Libro);
    EnlaceDigital().FormularioActivo = QStringLiteral("FLibroG");
    // A narrow window: the panel stays, out of sight.
    libro.PanelRadio->hide();
    libro.show();
    libro.boton(37)->click();
    ASSERT_TRUE(EnlaceDigital().ConexionDigitalAbierta);
    const QRect pantalla = libro.screen()->availableGeometry();
    // Too wide a window for a channel beside it: the buttons only say so.
    libro.resize(pantalla.width() - VentanaCanalDigital(1).width() / 2, 200);
    {
        bv::ui::BoxScript guion;
        guion.answer(bv::ui::Answer::Ok);
        libro.boton(46)->click();
        // Asserted and not just expected, because the first text is indexed right after it.
        ASSERT_EQ(guion.boxes().size(), 1);
        EXPECT_TRUE(guion.texts()[0].startsWith(QStringLiteral("Con esta resolución de pantalla")));
        EXPECT_FALSE(EnlaceDigital().CanalDigitalAbierto[0]);
    }
    libro.resize(200, 200);
    // The rest of the test needs both windows to fit side by side; on a smaller screen it stops
    // here with a clear cause.
    ASSERT_LE(libro.frameGeometry().width() + VentanaCanalDigital(1).frameGeometry().width(), pantalla.width());
    libro.boton(46)->click();
    libro.boton(47)->click();
    CanalDigital& uno = VentanaCanalDigital(1);
    CanalDigital& dos = VentanaCanalDigital(2);
    EXPECT_TRUE(uno.isVisible() && dos.isVisible());
    // The first channel starts where the main window's frame ends, counted from the corner of the
    // usable area, and a scaled distance of 100 below its top.
    EXPECT_EQ(uno.pos(), pantalla.topLeft() + QPoint(libro.frameGeometry().width(), CanalDigital::Pixeles(100, false)));
    EXPECT_EQ(dos.y(), uno.y() + uno.frameGeometry().height());
    EXPECT_EQ(libro.boton(47)->text(), QStringLiteral("Canal 2 OFF"));
    EXPECT_EQ(ColorBotonCat(libro.boton(47)), kColorRojo);
    // The modem uses the channel number itself, with no shift by one as in the flags.
    EXPECT_TRUE(libro.modem().bRxEnabled(2));
    EXPECT_EQ(uno.CBmode->count(), libro.modem().wModeMax());

    {
        bv::ui::BoxScript guion;
        guion.answer(bv::ui::Answer::Ok);
        // The same button that connected now asks to disconnect, and is refused because two
        // channels are open. Both the link and the modem must stay on.
        libro.boton(37)->click();
        EXPECT_EQ(guion.texts(), QStringList{QStringLiteral("Cierre previamente los canales abiertos")});
    }
    EXPECT_TRUE(EnlaceDigital().ConexionDigitalAbierta);
    EXPECT_TRUE(libro.modem().bActive());

    libro.boton(46)->click();
    // The closed channel is deleted later by the event loop, which isn't running here. Sending
    // those events by hand makes sure the old window is gone before the channel is opened again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(EnlaceDigital().CanalDigitalAbierto[0]);
    EXPECT_EQ(libro.boton(46)->text(), QStringLiteral("Canal 1 ON"));
    EXPECT_FALSE(libro.modem().bRxEnabled(1));
    libro.boton(46)->click();  // again, at its place
    // Channel 2 is still open, yet channel 1 goes back to the top place and not below it: the
    // place depends on the number and not on the order of opening.
    EXPECT_EQ(VentanaCanalDigital(1).y(), pantalla.top() + CanalDigital::Pixeles(100, false));
    EXPECT_EQ(VentanaCanalDigital(1).CBSpeed->count(), 6);
}

// Follows one transmission from start to end, then a start whose PTT fails.
TEST_F(BotonesDigitalesTest, TransmitirYRecibir) {
    Ventana ruedas(QStringLiteral("FQsos"), TipoVentanaCat::Ruedas);
    EnlaceDigital().FormularioActivo = QStringLiteral("FQsos");
    ruedas.boton(37)->click();
    // A repeat is pending before transmitting, so that its cancellation by the receive button can
    // be seen in the first number.
    Digital().RepeticionCqDigital = {2, 30};
    ruedas.boton(35)->click();
    EXPECT_EQ(ptts, 1);
    EXPECT_TRUE(Digital().RetornoPendienteTx);
    EXPECT_TRUE(Transmision().TransmisionDigitalActiva);
    EXPECT_TRUE(ruedas.modem().bTX());
    // Disconnecting and the first menu frame are blocked while the transmission lasts.
    EXPECT_FALSE(ruedas.boton(37)->isEnabled());
    EXPECT_FALSE(ruedas.Panel().FrameMenu(1)->isEnabled());
    EXPECT_EQ(ColorBotonCat(ruedas.boton(35)), kColorAzul);
    EXPECT_EQ(ColorBotonCat(ruedas.boton(36)), kColorRojo);
    EXPECT_EQ(ruedas.c().RxDigital->property("ColorRecepcion").value<QColor>(), QColor(Qt::blue));
    ruedas.boton(35)->click();  // the PTT is up already
    EXPECT_EQ(ptts, 1);

    ruedas.boton(36)->click();
    EXPECT_FALSE(ruedas.modem().bTX());
    EXPECT_FALSE(Transmision().TransmisionDigitalActiva);
    EXPECT_EQ(Digital().RepeticionCqDigital[0], 0);

    // A PTT that does not rise starts nothing.
    pttSube = false;
    // Cleared by hand so that a true value after the press could only come from the failed start.
    Digital().RetornoPendienteTx = false;
    ruedas.boton(35)->click();
    EXPECT_FALSE(ruedas.modem().bTX());
    EXPECT_FALSE(Digital().RetornoPendienteTx);
}

// The same button means a different memory in each kind of window, so the cases take two buttons
// of each.
TEST_F(BotonesDigitalesTest, CadaBotonDeMemoriaSuMacroPorTipoDeVentana) {
    const struct {
        const char* nombre;
        TipoVentanaCat tipo;
        int boton;
        // The slot is the button minus 28 in a contest window, minus 27 in the nets window and
        // minus 33 in the log book: 32 gives M4, 34 gives M7 and 44 gives M11.
        const char* texto;
    } casos[] = {{"FLogConcurso", TipoVentanaCat::Concurso, 28, "M0"}, {"FLogConcurso", TipoVentanaCat::Concurso, 32, "M4"},
                 {"FQsos", TipoVentanaCat::Ruedas, 28, "M1"},          {"FQsos", TipoVentanaCat::Ruedas, 34, "M7"},
                 {"FLibroG", TipoVentanaCat::Libro, 41, "M8"},         {"FLibroG", TipoVentanaCat::Libro, 44, "M11"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.boton);
        Reinicia();
        // The previous case ended while transmitting, and with this flag still set the next press
        // would not raise the PTT.
        Transmision().TransmisionDigitalActiva = false;
        Ventana v(QString::fromLatin1(caso.nombre), caso.tipo);
        EnlaceDigital().FormularioActivo = v.NombreVentanaConcurso;
        // Before the modem runs a memory keys nothing.
        v.boton(caso.boton)->click();
        EXPECT_TRUE(v.macros.transmisor.texto.isEmpty());
        v.boton(37)->click();
        const int antes = ptts;
        v.boton(caso.boton)->click();
        v.boton(caso.boton)->click();  // while it goes out: no second PTT
        EXPECT_EQ(ptts, antes + 1);
        // The line end is part of the comparison; without it, M1 would also match a text that
        // starts with M11.
        EXPECT_TRUE(v.macros.transmisor.texto.startsWith(QString::fromLatin1(caso.texto) + QStringLiteral("\r\n")))
            << v.macros.transmisor.texto.toStdString();
    }
    // The exchange button of the nets window composes the default call.
    Reinicia();
    Transmision().TransmisionDigitalActiva = false;
    Ventana ruedas(QStringLiteral("FQsos"), TipoVentanaCat::Ruedas);
    ruedas.boton(37)->click();
    ruedas.boton(45)->click();
    EXPECT_TRUE(ruedas.macros.transmisor.texto.contains(QStringLiteral("PSE K")));
}

// Timer5 fires the CQ again without a press, and afterwards the three switches are checked both
// ways.
TEST_F(BotonesDigitalesTest, Timer5RepiteElCqYLosInterruptores) {
    Ventana ruedas(QStringLiteral("FQsos"), TipoVentanaCat::Ruedas);
    EnlaceDigital().FormularioActivo = QStringLiteral("FQsos");
    ruedas.boton(37)->click();
    Digital().RepeticionCqDigital = {2, 1};
    // One millisecond makes the repeat due at once. The timer must stop itself on firing, or it
    // would start a second call over the one going out.
    ruedas.c().Timer5->start(1);
    EXPECT_TRUE(bv::test::Espera([&] { return !ruedas.macros.transmisor.texto.isEmpty(); }, 2000));
    EXPECT_FALSE(ruedas.c().Timer5->isActive());
    // The repeat sends slot 1, the same one that button 28 sends in this window.
    EXPECT_TRUE(ruedas.macros.transmisor.texto.startsWith(QStringLiteral("M1")));
    EXPECT_TRUE(Digital().RetornoPendienteTx);

    const struct {
        int boton;
        // A plain function pointer is enough because the lambdas capture nothing: the states they
        // read are global.
        bool (*estado)();
    } interruptores[] = {{39, [] { return EnlaceDigital().RxIgualTx; }},
                         {40, [] { return EnlaceDigital().AfcDigital; }},
                         {49, [] { return Transmision().FijarTextoDigital; }}};
    // Two presses bring each switch back to where it was, so the single presses after the loop
    // start from the initial state.
    for (const auto& i : interruptores) {
        SCOPED_TRACE(i.boton);
        const bool antes = i.estado();
        ruedas.boton(i.boton)->click();
        EXPECT_NE(i.estado(), antes);
        ruedas.boton(i.boton)->click();
        EXPECT_EQ(i.estado(), antes);
    }
    ruedas.boton(39)->click();
    EXPECT_FALSE(ruedas.modem().bNET());
    EXPECT_EQ(ruedas.boton(39)->text(), QStringLiteral("RX <> TX"));
    ruedas.boton(40)->click();
    EXPECT_FALSE(ruedas.modem().bAFC(0));
    EXPECT_EQ(ColorBotonCat(ruedas.boton(40)), kColorRojo);
}

}  // namespace prueba_botones_digitales
