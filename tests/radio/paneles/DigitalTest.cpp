// The sound-card modem of the station panel on real widgets: the link with
// the fake modem (lists, displays, what the modem reports), the channel
// windows, the text exchange, the signal report, and text sent and received
// through the real modem on memory sound.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <memory>

#include "ConcursoPrueba.h"
#include "platform/audio/ModemAudio.h"
#include "platform/modem/FakeModem.h"
#include "platform/modem/SoundModem.h"
#include "platform/modem/Views.h"
#include "platform/ui/MessageBox.h"
#include "radio/digital/CanalDigital.h"
#include "radio/digital/EnlaceDigital.h"
#include "radio/digital/EstadoDigital.h"
#include "radio/paneles/PanelDigital.h"
#include "radio/digital/Transmision.h"

using namespace bv::radio;
using bv::modem::FakeModem;
using bv::test::ConcursoPrueba;

namespace prueba_digital {

// A QSO window with the station panel; it notes the words handed to it and
// the keyer stops it is asked for.
class Ventana : public ConcursoPrueba {
public:
    // The two ventana kinds matter to the tests: the link treats the contest window and the nets
    // window differently, for example in what a Backspace in the transmit box does.
    explicit Ventana(const QString& nombre, TipoVentanaCat tipo = TipoVentanaCat::Concurso)
        : ConcursoPrueba(nombre, tipo) {}
    // Only records the call. The box and the caret position are noted together, so a test can tell
    // which text box was clicked and where the caret had gone by the time the word was asked for.
    void PalabraDigital(QTextEdit& caja) override {
        cajasPalabra << &caja;
        caretPalabra = caja.textCursor().position();
    }
    void DetenerMorse() override { ++paradasMorse; }

    PanelDigital& Digital() { return PanelRadio->ModemDigital(); }
    ControlesDigitales& c() { return Digital().Digitales(); }
    // The cast is unchecked, so this is valid only while the factory set in SetUp builds the
    // modem. Tests that install a factory for the real modem go through c().MMVARI instead.
    FakeModem& modem() { return *static_cast<FakeModem*>(c().MMVARI); }
    QPushButton* boton(int i) { return Panel().CatBoton(i); }

    QList<QTextEdit*> cajasPalabra;
    // Starts at -1, which no text cursor can return, so a caret of 0 or more proves that
    // PalabraDigital ran.
    int caretPalabra = -1;
    int paradasMorse = 0;
};

// Copies the whole list in order, so one comparison catches a missing, repeated or misplaced
// entry.
QStringList Entradas(const QComboBox* lista) {
    QStringList r;
    for (int i = 0; i < lista->count(); ++i) r << lista->itemText(i);
    return r;
}

// Chooses an entry as a user would. setCurrentIndex alone emits currentIndexChanged but not
// activated, which Qt keeps for user action, so the second signal is sent by hand. The assertion
// leaves only this helper when the text is not in the list; the calling test carries on with the
// list unchanged.
void Elige(QComboBox* lista, const QString& texto) {
    const int i = lista->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    lista->setCurrentIndex(i);
    emit lista->activated(i);
}

// deleteLater only posts an event, and a test body has no running event loop to deliver it. This
// delivers the pending deletions for all objects at once, so a test can check that a window is
// really gone.
void BorraDiferidos() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The link, the transmission and the panel keep their state in globals that outlive a window. The
// fixture resets them around each test, so no test depends on which one ran before it.
class DigitalTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciaEnlaceDigital();
        ReiniciaTransmision();
        ReiniciaDigital();
        CargaTablaImdPorSn();
        // The factory has to be in place before a window is built, since the panel takes its modem
        // from it. The modem gets the parent it is handed, which then owns it.
        PanelDigital::PonFabricaModem([](QObject* padre) {
            auto* m = new FakeModem(padre);
            // The order counts: the tests report modes by position, so index 2 has to be RTTY and
            // index 3 MFSK16.
            m->modes = {QStringLiteral("BPSK"), QStringLiteral("QPSK"), QStringLiteral("RTTY"),
                        QStringLiteral("MFSK16"), QStringLiteral("CW")};
            return m;
        });
    }
    // Runs after the windows local to the test body are destroyed. The empty factory drops the
    // test's own one, which may hold references to that test's local variables, and the locale
    // goes back to C because some tests change the default for the whole process.
    void TearDown() override {
        ReiniciaEnlaceDigital();
        PanelDigital::PonFabricaModem({});
        QLocale::setDefault(QLocale::c());
    }
    // A window holding the connection, and named active.
    std::unique_ptr<Ventana> Conectada(const QString& nombre, TipoVentanaCat tipo = TipoVentanaCat::Concurso) {
        // The name is made active before connecting, because channel windows find the window they
        // serve through FormularioActivo. The check is an EXPECT since the ASSERT macros cannot be
        // used in a function that returns a value.
        auto v = std::make_unique<Ventana>(nombre, tipo);
        EnlaceDigital().FormularioActivo = nombre;
        EXPECT_TRUE(ConectaDigitales(v->Digital()));
        return v;
    }
    // Opens channel window n as the panel's channel button does.
    static void AbreCanal(Ventana& v, int n) {
        // Flags count from 0, while modem channels and windows count from 1. For channel 2 this
        // sets flag 1, enables channel 2 on the modem, relabels button 47 and shows window 2.
        EnlaceDigital().CanalDigitalAbierto[std::size_t(n - 1)] = true;
        v.modem().setBRxEnabled(n, true);
        v.boton(45 + n)->setText(QStringLiteral("Canal %1 OFF").arg(n));
        VentanaCanalDigital(n).show();
    }
};

// --- the modem link ---

TEST_F(DigitalTest, ConectarDesconectarYConectarDejaCadaModoYVelocidadUnaVez) {
    // Conectada makes the first connection, so the one below is the second. Lists that were filled
    // again without being cleared would then hold each mode and speed twice.
    auto v = Conectada(QStringLiteral("FQsos"), TipoVentanaCat::Ruedas);
    DesconectaDigitales(v->Digital());
    EXPECT_EQ(v->boton(37)->text(), QStringLiteral("Conectar Digitales"));
    EXPECT_FALSE(v->modem().bActive());
    EXPECT_FALSE(v->boton(35)->isEnabled());
    EXPECT_FALSE(v->c().CBmode->isEnabled());
    ASSERT_TRUE(ConectaDigitales(v->Digital()));

    const QStringList modos = v->modem().modes;
    const QStringList velocidades{"15.625", "31.25", "45.45", "62.45", "125", "250"};
    EXPECT_EQ(Entradas(v->c().CBmode), modos);
    EXPECT_EQ(Entradas(v->c().CBSpeed), velocidades);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        // Asks for an existing window without creating one, and stops the test before a null
        // pointer is used in the lines below.
        ASSERT_NE(CanalDigitalExistente(n), nullptr);
        EXPECT_FALSE(CanalDigitalExistente(n)->isVisible());
        EXPECT_EQ(Entradas(CanalDigitalExistente(n)->CBmode), modos);
        EXPECT_EQ(Entradas(CanalDigitalExistente(n)->CBSpeed), velocidades);
    }
    // Filling the lists chose no mode on the modem; they show what it holds.
    EXPECT_TRUE(v->modem().writesOf(QStringLiteral("strMode")).isEmpty());
    EXPECT_EQ(v->c().CBmode->currentText(), QStringLiteral("BPSK"));
    EXPECT_EQ(v->c().CBSpeed->currentText(), QStringLiteral("31.25"));
    // Always the same start.
    EXPECT_EQ(v->boton(37)->text(), QStringLiteral("DesConecta Digitales"));
    // Colour and caption change together: red with the caption for disconnecting. Button 38 is
    // disabled while connected, the opposite of button 35.
    EXPECT_EQ(ColorBotonCat(v->boton(37)), kColorRojo);
    EXPECT_EQ(v->boton(39)->text(), QStringLiteral("RX = TX"));
    EXPECT_FALSE(v->boton(38)->isEnabled());
    EXPECT_TRUE(v->boton(35)->isEnabled());
    EXPECT_EQ(v->c().XMMVView->wWidthFreq(), 1000);
    EXPECT_EQ(v->c().TipoFiltro->currentText(), QStringLiteral("Ancho"));
    EXPECT_EQ(v->c().FormaOnda->currentText(), QStringLiteral("Espectro"));
    EXPECT_TRUE(v->modem().bNET());
    EXPECT_TRUE(v->modem().bAFC(0));
    EXPECT_TRUE(EnlaceDigital().RxIgualTx && EnlaceDigital().AfcDigital);
    // The connection flag belongs to the panel's button, not to the link.
    EXPECT_FALSE(EnlaceDigital().ConexionDigitalAbierta);
}

TEST_F(DigitalTest, ConvierteNumeroDecimalLeePuntoYComaEnCualquierIdioma) {
    const struct {
        const char* texto;
        // Both separators are accepted whatever the locale. Digits after the sixth decimal are
        // cut, not rounded: 1.2345678 gives 1.234567, where rounding would give 1.234568. An empty
        // text gives 0, and a missing whole part counts as 0, so \",5\" is 0.5.
        double valor;
    } casos[] = {{"15.625", 15.625}, {"15,625", 15.625}, {"125", 125}, {",5", 0.5},
                 {"-1,5", -1.5},     {"1.2345678", 1.234567}, {"62.45", 62.45}, {"", 0}};
    // Runs the same cases under a locale with a decimal comma and one with a decimal point, since
    // the result must not depend on the default.
    for (const QLocale& idioma : {QLocale(QLocale::Spanish, QLocale::Spain), QLocale::c()}) {
        QLocale::setDefault(idioma);
        for (const auto& caso : casos) {
            SCOPED_TRACE(caso.texto);
            EXPECT_DOUBLE_EQ(ConvierteNumeroDecimal(QString::fromLatin1(caso.texto)), caso.valor);
        }
    }
}

TEST_F(DigitalTest, LasVelocidadesSeMuestranEnElIdiomaYSeEligenExactas) {
    const struct {
        QLocale idioma;
        QStringList lista;
        const char* elegida;
    } casos[] = {
        {QLocale(QLocale::Spanish, QLocale::Spain), {"15,625", "31,25", "45,45", "62,45", "125", "250"}, "62,45"},
        {QLocale(QLocale::English, QLocale::UnitedStates), {"15.625", "31.25", "45.45", "62.45", "125", "250"},
         "62.45"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.elegida);
        // Set before connecting, because the lists are written in the default locale at the time
        // they are filled.
        QLocale::setDefault(caso.idioma);
        auto v = Conectada(QStringLiteral("FLibroG"), TipoVentanaCat::Libro);
        EXPECT_EQ(Entradas(v->c().CBSpeed), caso.lista);
        EXPECT_EQ(Entradas(VentanaCanalDigital(3).CBSpeed), caso.lista);
        Elige(v->c().CBSpeed, QString::fromLatin1(caso.elegida));
        // The entry is text in the user's language, so it must be read back to the exact number. A
        // reading that knew only the point would fail on \"62,45\".
        EXPECT_DOUBLE_EQ(v->modem().dblSpeed(0), 62.45);
        Elige(VentanaCanalDigital(2).CBSpeed, QString::fromLatin1(caso.elegida));
        EXPECT_DOUBLE_EQ(v->modem().dblSpeed(2), 62.45);
        // A speed the modem reports is written the same way.
        emit v->modem().speedChanged(0, 15.625);
        EXPECT_EQ(v->c().CBSpeed->currentText(), caso.lista.first());
        // Starts the next language from a fresh link, so the lists are filled again in the new
        // locale.
        ReiniciaEnlaceDigital();
    }
}

TEST_F(DigitalTest, UnEventoDeNivelDibujaYRotulaLasVentanasDeCanalOcultas) {
    auto v = Conectada(QStringLiteral("FQsos"), TipoVentanaCat::Ruedas);
    // One S/N value per channel, with channel 0 for the panel itself and 1 to 3 for the channel
    // windows.
    v->modem().sn = {20, 25, 0, 91};
    v->modem().analysis.channels[1].sn = 25;
    v->modem().analysis.channels[1].enabled = true;
    emit v->modem().levelReady(50, 20);
    EXPECT_EQ(v->c().Label38(34)->text(), QStringLiteral("20"));
    // The IMD shown is looked up from the S/N, and a minus sign is written before it: 20 gives 17
    // in the table, shown as -17.
    EXPECT_EQ(v->c().Label38(37)->text(), QStringLiteral("-17"));
    // Pairs of S/N and IMD texts for channels 1 to 3. An S/N of 0 gives \"-0\" because the sign is
    // added to the text and not to the number, and 91 gives 15, the fixed value above the end of
    // the curve.
    const char* esperados[][2] = {{"25", "-22"}, {"0", "-0"}, {"91", "-15"}};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const CanalDigital& canal = VentanaCanalDigital(n);
        EXPECT_FALSE(canal.isVisible());
        EXPECT_EQ(canal.Label38(34)->text(), QString::fromLatin1(esperados[n - 1][0]));
        EXPECT_EQ(canal.Label38(37)->text(), QString::fromLatin1(esperados[n - 1][1]));
    }
    EXPECT_EQ(VentanaCanalDigital(1).XMMVLvl->shownSn(), 25);
}

TEST_F(DigitalTest, DesconectarConElCanal2AbiertoLoCierraYDejaLosOtros) {
    auto v = Conectada(QStringLiteral("FLibroG"), TipoVentanaCat::Libro);
    AbreCanal(*v, 2);
    // A QPointer becomes null when its object is destroyed, so it can be tested after the window
    // is gone, where a plain pointer could not.
    QPointer<CanalDigital> dos = &VentanaCanalDigital(2);
    DesconectaDigitales(v->Digital());
    // Without this the closed window could still be waiting for its deletion and the check below
    // would see it alive.
    BorraDiferidos();
    EXPECT_TRUE(dos.isNull());
    EXPECT_FALSE(v->modem().bRxEnabled(2));
    // Flag 1 belongs to channel 2, as the flags count from 0.
    EXPECT_FALSE(EnlaceDigital().CanalDigitalAbierto[1]);
    EXPECT_EQ(v->boton(47)->text(), QStringLiteral("Canal 2 ON"));
    EXPECT_EQ(ColorBotonCat(v->boton(47)), kColorAzul);
    EXPECT_NE(CanalDigitalExistente(1), nullptr);
    EXPECT_NE(CanalDigitalExistente(3), nullptr);
}

TEST_F(DigitalTest, LosEventosDelModemSeReflejanEnElPanelYEnLosCanales) {
    auto v = Conectada(QStringLiteral("FLogConcurso"));
    // The mode of channel 2: its window selects the fourth entry, which writes it back.
    emit v->modem().modeChanged(2, 3, QStringLiteral("MFSK16"));
    EXPECT_EQ(VentanaCanalDigital(2).CBmode->currentIndex(), 3);
    EXPECT_EQ(v->modem().strMode(2), QStringLiteral("MFSK16"));
    // The number of writes so far is the baseline: the next two events name a channel that does
    // not exist and a list entry that does not exist, and neither may reach the modem.
    const auto escrituras = v->modem().writes.size();
    emit v->modem().modeChanged(5, 1, QStringLiteral("QPSK"));
    emit v->modem().modeChanged(0, 9, QString());  // no such entry
    EXPECT_EQ(v->modem().writes.size(), escrituras);
    emit v->modem().modeChanged(0, 2, QStringLiteral("RTTY"));
    EXPECT_EQ(v->c().CBmode->currentText(), QStringLiteral("RTTY"));
    EXPECT_EQ(v->modem().strMode(0), QStringLiteral("RTTY"));

    emit v->modem().rxCarrierChanged(0, 1523);
    // A carrier reported for channel 1 must not touch the panel's receive box, which still shows
    // the 1523 of channel 0 below.
    emit v->modem().rxCarrierChanged(1, 900);
    emit v->modem().txCarrierChanged(1640);
    EXPECT_EQ(v->c().CBRX->currentText(), QStringLiteral("1523"));
    EXPECT_EQ(v->c().CBTX->currentText(), QStringLiteral("1640"));
    emit v->modem().netChanged(0);
    EXPECT_EQ(v->boton(39)->text(), QStringLiteral("RX <> TX"));
    EXPECT_EQ(ColorBotonCat(v->boton(39)), kColorRojo);
    EXPECT_FALSE(EnlaceDigital().RxIgualTx);

    // The width chosen on the panel applies to its own display and to those of the channel
    // windows, checked here on window 3.
    Elige(v->c().AnchoBanda, QStringLiteral("2000"));
    EXPECT_EQ(v->c().XMMVView->wWidthFreq(), 2000);
    EXPECT_EQ(VentanaCanalDigital(3).XMMVView->wWidthFreq(), 2000);
    Elige(v->c().TipoFiltro, QStringLiteral("Estrecho"));
    EXPECT_EQ(v->modem().nBPF(), 2);
    Elige(v->c().CBRX, QStringLiteral("1750"));
    EXPECT_EQ(v->modem().wRxCarrier(0), 1750);
    EXPECT_GT(v->focos, 0);
}

TEST_F(DigitalTest, SinTarjetaDeSonidoConectarAvisaYElPanelSigueDesconectado) {
    // Gives the process an output list with one card, number 0. Card 0 can then be named in the
    // message, while card 4 has no name and is reported by its number.
    qputenv("BV_AUDIO_OUTPUTS", "Tarjeta USB");
    // The fake modem that cannot open its card, and the real modem given a
    // card that is not there.
    for (const bool real : {false, true}) {
        SCOPED_TRACE(real);
        if (real)
            PanelDigital::PonFabricaModem([](QObject* p) { return new bv::modem::SoundModem(p); });
        else
            PanelDigital::PonFabricaModem([](QObject* p) {
                auto* m = new FakeModem(p);
                // Makes the fake modem refuse to open, so the connection fails as it would with a
                // card in use.
                m->activeOpens = false;
                return m;
            });
        Digital().TarjetaSonidoDigital = real ? 4 : 0;
        // Built after the factory and the card number are set, so it gets the modem meant for this
        // pass.
        Ventana v(QStringLiteral("FQsos"), TipoVentanaCat::Ruedas);
        // Has to exist before the connection is tried: it answers the error box, which would
        // otherwise wait for a user, and keeps its text for the checks.
        bv::ui::BoxScript guion;
        guion.answer(bv::ui::Answer::Ok);
        EXPECT_FALSE(ConectaDigitales(v.Digital()));
        ASSERT_EQ(guion.boxes().size(), 1);
        EXPECT_EQ(guion.boxes()[0].icon, bv::ui::Icon::Critical);
        EXPECT_TRUE(guion.texts()[0].contains(real ? QStringLiteral("número 4") : QStringLiteral("\"Tarjeta USB\"")))
            << guion.texts()[0].toStdString();
        // A failed connection must leave the buttons as they are when disconnected: 37 offers to
        // connect, 35 is disabled and 38 is enabled.
        EXPECT_EQ(v.boton(37)->text(), QStringLiteral("Conectar Digitales"));
        EXPECT_FALSE(v.boton(35)->isEnabled());
        EXPECT_TRUE(v.boton(38)->isEnabled());
        EXPECT_FALSE(v.c().MMVARI->bActive());
    }
    // The environment belongs to the whole process, so the made-up card would otherwise be seen by
    // later tests.
    qunsetenv("BV_AUDIO_OUTPUTS");
}

// --- the channel windows ---

TEST_F(DigitalTest, VentanasDeCanalSeColocanYRotulanPorSuNumero) {
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        // No connection is made in this test: asking for a channel window by number is enough to
        // get one, already placed and labelled.
        const CanalDigital& canal = VentanaCanalDigital(n);
        EXPECT_EQ(canal.objectName(), QStringLiteral("CanalDigital%1").arg(n));
        EXPECT_EQ(canal.Label38(13)->text(), QStringLiteral("Modo Canal %1").arg(n));
        EXPECT_EQ(canal.Label38(12)->text(), QStringLiteral("Vel %1").arg(n));
        EXPECT_EQ(canal.Label38(34)->text(), QStringLiteral("0"));
        EXPECT_EQ(canal.width(), CanalDigital::Pixeles(3852, true));
        // The windows stand side by side from the left edge. Window 1 is at x = 0, and window 3 is
        // two widths plus two gaps to the right.
        EXPECT_EQ(canal.pos(), QPoint((n - 1) * (canal.width() + CanalDigital::Pixeles(100, true)), 0));
    }
}

TEST_F(DigitalTest, CerrarLaVentana2ConElLibroActivoApagaSuCanalEnElModemDelLibro) {
    auto libro = Conectada(QStringLiteral("FLibroG"), TipoVentanaCat::Libro);
    // Built second but not made active: FormularioActivo still names the logbook window, and that
    // name decides which modem is addressed.
    Ventana ruedas(QStringLiteral("FQsos"), TipoVentanaCat::Ruedas);
    AbreCanal(*libro, 2);
    // The same channel is on in both modems, so the last check can show that closing switches it
    // off in one modem only.
    ruedas.modem().setBRxEnabled(2, true);
    VentanaCanalDigital(2).close();
    EXPECT_FALSE(libro->modem().bRxEnabled(2));
    EXPECT_EQ(libro->boton(47)->text(), QStringLiteral("Canal 2 ON"));
    EXPECT_EQ(ColorBotonCat(libro->boton(47)), kColorAzul);
    EXPECT_FALSE(EnlaceDigital().CanalDigitalAbierto[1]);
    EXPECT_TRUE(ruedas.modem().bRxEnabled(2));
}

TEST_F(DigitalTest, LaVentanaDeCanalAtiendeALaVentanaActivaAunqueOtraAbrieraElCanal) {
    auto primera = Conectada(QStringLiteral("FLogConcurso"));
    auto tercera = std::make_unique<Ventana>(QStringLiteral("FLogConcurso3"));
    AbreCanal(*primera, 1);
    // Only the active name changes; the channel stays the one opened from the first window. The
    // speed chosen next must reach the modem of the window named here.
    EnlaceDigital().FormularioActivo = QStringLiteral("FLogConcurso3");
    Elige(VentanaCanalDigital(1).CBSpeed, QStringLiteral("62.45"));
    EXPECT_DOUBLE_EQ(tercera->modem().dblSpeed(1), 62.45);
    EXPECT_TRUE(primera->modem().writesOf(QStringLiteral("dblSpeed")).isEmpty());

    // A window that has closed, and one that is no QSO window, are not addressed.
    tercera.reset();
    for (const char* nombre : {"FLogConcurso3", "FBase"}) {
        SCOPED_TRACE(nombre);
        EnlaceDigital().FormularioActivo = QString::fromLatin1(nombre);
        CargaModosCanalesDigitales(primera->Digital());
        CargaVelocidadesCanales(primera->Digital());
        // Counted after the lists are loaded, so that any writes made by loading are not taken for
        // writes made by the choices below.
        const auto escrituras = primera->modem().writes.size();
        Elige(VentanaCanalDigital(1).CBSpeed, QStringLiteral("125"));
        VentanaCanalDigital(1).CBmode->setCurrentIndex(2);
        VentanaCanalDigital(1).RxDigital->setPlainText(QStringLiteral("EA4XYZ"));
        QTest::mouseClick(VentanaCanalDigital(1).RxDigital->viewport(), Qt::LeftButton);
        // Lets events left behind by the click run first. Without it, a word handed over late
        // would be missed by the check that none was.
        QCoreApplication::processEvents();
        EXPECT_TRUE(primera->cajasPalabra.isEmpty());
        // Set by hand so that the close has something to clear: the flag must go down even when
        // there is no window to address.
        EnlaceDigital().CanalDigitalAbierto[0] = true;
        VentanaCanalDigital(1).close();
        BorraDiferidos();
        EXPECT_FALSE(EnlaceDigital().CanalDigitalAbierto[0]);
        EXPECT_EQ(primera->modem().writes.size(), escrituras);
        // The caption is still the one AbreCanal wrote, which shows that the close did not fall
        // back to the window that had opened the channel.
        EXPECT_EQ(primera->boton(46)->text(), QStringLiteral("Canal 1 OFF"));
    }
}

TEST_F(DigitalTest, UnClicEnElTextoDejaElFocoEnElMedidorYEntregaLaPalabra) {
    auto v = Conectada(QStringLiteral("FQsos"), TipoVentanaCat::Ruedas);
    AbreCanal(*v, 1);
    CanalDigital& canal = VentanaCanalDigital(1);
    canal.activateWindow();
    // A widget gets the application focus only in an active window, so the focus check below would
    // mean nothing before this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&canal));
    canal.RxDigital->setPlainText(QStringLiteral("CQ CQ de EA4XYZ EA4XYZ"));
    // A QTextEdit gets its mouse events on its viewport, so the click goes there. The point lies
    // near the top left corner, over the start of the text.
    QTest::mouseClick(canal.RxDigital->viewport(), Qt::LeftButton, {}, QPoint(12, 6));
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), canal.XMMVLvl);
    ASSERT_EQ(v->cajasPalabra.size(), 1);
    EXPECT_EQ(v->cajasPalabra[0], canal.RxDigital);
    EXPECT_GE(v->caretPalabra, 0);
}

// --- the text exchange ---

TEST_F(DigitalTest, CadaPeticionEntregaUnCaracterYLosFinesDeLineaSonRetornoYSalto) {
    auto v = Conectada(QStringLiteral("FQsos"), TipoVentanaCat::Ruedas);
    FakeModem& m = v->modem();
    // The document stores the carriage return and line feed as one line break, so the box holds
    // three characters, \"CQ\" and the break.
    v->c().TxDigital->setPlainText(QStringLiteral("CQ\r\n"));
    // A return is owed from before, so the first request sends it in front of the first letter:
    // \"\\rC\". The position still moves by one, since the return did not come from the box.
    Digital().RetornoPendienteTx = true;
    Transmision().FinTxAutomatico = true;
    m.setBTX(true);
    const struct {
        const char* enviado;
        const char* caja;
        int posicion;
        // Each step gives what one request sends, then the box, the position and whether receive
        // is asked for. The line break takes two requests: the first sends the return and empties
        // the box, the second sends the line feed though the box is already empty. Only the fifth,
        // with nothing left, asks for receive.
        bool aRecepcion;
    } pasos[] = {{"\rC", "CQ\n", 1, false}, {"Q", "CQ\n", 2, false}, {"\r", "", 0, false},
                 {"\n", "", 0, false},      {"", "", 0, true}};
    for (const auto& paso : pasos) {
        SCOPED_TRACE(paso.enviado);
        // Cleared before each request so that it holds what that request alone sent.
        m.sentText.clear();
        emit m.txCharacterRequested(0);
        EXPECT_EQ(m.sentText, QString::fromLatin1(paso.enviado));
        EXPECT_EQ(v->c().TxDigital->toPlainText(), QString::fromLatin1(paso.caja));
        EXPECT_EQ(EnlaceDigital().PosicionEnviadaTx, paso.posicion);
        EXPECT_EQ(m.bReqRX(), paso.aRecepcion);
    }
    // Sent by hand, an empty box hands over nothing and the modem goes on.
    m.setBReqRX(false);
    Transmision().FinTxAutomatico = false;
    m.sentText.clear();
    emit m.txCharacterRequested(0);
    EXPECT_TRUE(m.sentText.isEmpty());
    EXPECT_FALSE(m.bReqRX());
}

TEST_F(DigitalTest, RetrocesoEnLaVentanaDeConcursoSoloSobreLoYaEnviado) {
    auto v = Conectada(QStringLiteral("FLogConcurso"));
    FakeModem& m = v->modem();
    QTextEdit* tx = v->c().TxDigital;
    m.setBTX(true);
    tx->setPlainText(QStringLiteral("ABC"));
    tx->moveCursor(QTextCursor::End);
    // Says that all three characters have gone to the modem, with the caret right behind the last.
    // A Backspace here has to be sent as character 8 as well, and the position drops to 2 to match
    // the shorter text.
    EnlaceDigital().PosicionEnviadaTx = 3;
    QTest::keyClick(tx, Qt::Key_Backspace);
    EXPECT_EQ(m.sentText, QString(QChar(8)));
    EXPECT_EQ(EnlaceDigital().PosicionEnviadaTx, 2);
    EXPECT_EQ(tx->toPlainText(), QStringLiteral("AB"));

    // Behind text not handed over yet, the key only deletes in the box.
    m.sentText.clear();
    // The text is now ABXY with 2 characters sent. The caret at 4 is past them, so the Y can go
    // without the modem hearing of it.
    QTest::keyClicks(tx, QStringLiteral("XY"));
    QTest::keyClick(tx, Qt::Key_Backspace);
    EXPECT_TRUE(m.sentText.isEmpty());
    EXPECT_EQ(EnlaceDigital().PosicionEnviadaTx, 2);
    EXPECT_EQ(tx->toPlainText(), QStringLiteral("ABX"));

    // The nets window does not watch its box.
    auto ruedas = std::make_unique<Ventana>(QStringLiteral("FQsos"), TipoVentanaCat::Ruedas);
    // Puts this window in transmit too, so the missing backspace is due to its kind and not to an
    // idle modem.
    ruedas->modem().setBTX(true);
    ruedas->c().TxDigital->setPlainText(QStringLiteral("AB"));
    ruedas->c().TxDigital->moveCursor(QTextCursor::End);
    QTest::keyClick(ruedas->c().TxDigital, Qt::Key_Backspace);
    EXPECT_TRUE(ruedas->modem().sentText.isEmpty());
}

TEST_F(DigitalTest, FinDeTransmisionArmaLaRepeticionEnTimer5) {
    const struct {
        int modo, segundos;
        bool armado;
        // The timer is armed only with mode 2 and a time above 0. The setting is in seconds and
        // the timer in milliseconds, so 45 becomes 45000.
        int intervalo;
    } casos[] = {{2, 45, true, 45000}, {2, 60, true, 60000}, {2, 0, false, 0}, {0, 45, false, 0}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.segundos);
        auto v = Conectada(QStringLiteral("FQsos"), TipoVentanaCat::Ruedas);
        Digital().RepeticionCqDigital = {caso.modo, caso.segundos};
        Transmision().TransmisionDigitalActiva = true;
        // Unsent text and a \"Wait\" caption are left in place so that the end of the transmission
        // has something to clear.
        v->c().TxDigital->setPlainText(QStringLiteral("resto"));
        v->boton(35)->setText(QStringLiteral("Wait"));
        emit v->modem().txStateChanged(0);
        EXPECT_EQ(v->c().Timer5->isActive(), caso.armado);
        if (caso.armado) EXPECT_EQ(v->c().Timer5->interval(), caso.intervalo);
        EXPECT_TRUE(v->c().TxDigital->toPlainText().isEmpty());
        EXPECT_EQ(v->boton(35)->text(), QStringLiteral("&T TX"));
        EXPECT_FALSE(Transmision().TransmisionDigitalActiva);  // the end of the transmission ran
        // Each case builds a new window and connects again, so the link must not carry over from
        // the one before.
        ReiniciaEnlaceDigital();
    }
}

TEST_F(DigitalTest, EstadosDeTransmisionEnElBotonTx) {
    auto v = Conectada(QStringLiteral("FQsos"), TipoVentanaCat::Ruedas);
    // The order is part of the test: states 1 and 2 each follow a \"Tone\", so the normal caption
    // has to be written again and cannot just be left over.
    const std::pair<int, const char*> casos[] = {{3, "Wait"}, {7, "Tone"}, {1, "&T TX"}, {4, "Tone"}, {2, "&T TX"}};
    for (const auto& [estado, titulo] : casos) {
        emit v->modem().txStateChanged(estado);
        EXPECT_EQ(v->boton(35)->text(), QString::fromLatin1(titulo)) << estado;
    }
}

TEST_F(DigitalTest, CwPorSonidoTerminaConElUltimoDeLosDos) {
    auto v = Conectada(QStringLiteral("FLogConcurso"));
    GlobalesEnlaceDigital& e = EnlaceDigital();
    // Two things have to end here: the modem's sound and the keyer's elements. The first report of
    // state 0 comes while the keyer is still busy, so it only notes that the sound is over and
    // drops the automatic return to receive.
    e.MemoriaCwEnCurso = true;
    Transmision().FinTxAutomatico = true;
    Transmision().TransmisionDigitalActiva = true;
    emit v->modem().txStateChanged(0);
    EXPECT_TRUE(e.FinTxAudioCw);
    EXPECT_FALSE(Transmision().FinTxAutomatico);
    EXPECT_EQ(v->paradasMorse, 0);
    EXPECT_TRUE(Transmision().TransmisionDigitalActiva);  // the keyer ends it

    // With the keyer's part now over as well, the same report stops the keyer once and ends the
    // transmission.
    e.FinElementosCw = true;
    emit v->modem().txStateChanged(0);
    EXPECT_EQ(v->paradasMorse, 1);
    EXPECT_FALSE(Transmision().TransmisionDigitalActiva);
}

TEST_F(DigitalTest, TextoRecibidoRetornoSaltoRetrocesoYFijar) {
    auto v = Conectada(QStringLiteral("FQsos"), TipoVentanaCat::Ruedas);
    FakeModem& m = v->modem();
    QTextEdit* rx = v->c().RxDigital;
    const auto recibe = [&m](int canal, const QString& texto) { emit m.characterReceived(canal, texto, 0); };
    // The return and the line feed arrive as separate characters but make one line break, hence
    // two blocks. The last piece comes as three characters in one event.
    for (const char* t : {"C", "Q", "\r", "\n", "E", "<b>"}) recibe(0, QString::fromLatin1(t));
    EXPECT_EQ(rx->toPlainText(), QStringLiteral("CQ\nE<b>"));  // plain text, never markup
    EXPECT_EQ(rx->document()->blockCount(), 2);
    // Three backspaces take away the three characters of \"<b>\" one at a time. The next two
    // remove the E and then the line break.
    for (int i = 0; i < 3; ++i) recibe(0, QString(QChar(8)));
    EXPECT_EQ(rx->toPlainText(), QStringLiteral("CQ\nE"));
    recibe(0, QString(QChar(8)));
    recibe(0, QString(QChar(8)));  // the whole line end at once
    EXPECT_EQ(rx->toPlainText(), QStringLiteral("CQ"));
    // Channels run from 0 to 3, so text for 4 or -1 is dropped without touching a box.
    recibe(4, QStringLiteral("X"));
    recibe(-1, QStringLiteral("X"));
    EXPECT_EQ(rx->toPlainText(), QStringLiteral("CQ"));

    // New text takes the colour set for it wherever the caret stood.
    PonColorRecepcion(rx, Qt::blue);
    // Moves the caret away from the end, to show that received text is appended and not inserted
    // at the caret.
    rx->moveCursor(QTextCursor::Start);
    recibe(0, QStringLiteral("!"));
    EXPECT_EQ(rx->textCursor().position(), 3);  // at the end, after it
    QTextCursor ultimo(rx->document());
    // A cursor reports the format of the character before it, so position 3 reads the colour of
    // the \"!\" in \"CQ!\".
    ultimo.setPosition(3);
    EXPECT_EQ(ultimo.charFormat().foreground().color(), QColor(Qt::blue));

    // "Fijar ==>": appended where the text is, the caret stays.
    Transmision().FijarTextoDigital = true;
    rx->moveCursor(QTextCursor::Start);
    recibe(0, QStringLiteral("?"));
    EXPECT_EQ(rx->toPlainText(), QStringLiteral("CQ!?"));
    EXPECT_EQ(rx->textCursor().position(), 0);

    // A backspace on channel 2 is for window 2's box only.
    VentanaCanalDigital(2).RxDigital->setPlainText(QStringLiteral("AB"));
    recibe(2, QString(QChar(8)));
    EXPECT_EQ(VentanaCanalDigital(2).RxDigital->toPlainText(), QStringLiteral("A"));
    EXPECT_EQ(rx->toPlainText(), QStringLiteral("CQ!?"));
    recibe(3, QStringLiteral("Z"));
    EXPECT_EQ(VentanaCanalDigital(3).RxDigital->toPlainText(), QStringLiteral("Z"));
}

// --- the signal report ---

TEST_F(DigitalTest, TablaImdPorSn) {
    // From 8 to 24 the value is the S/N less 3, so 24 gives 21. The curve peaks at 36 for 53 and
    // falls to 9 at 90; anything above gives 15 and a negative S/N gives 0. With decimals, 24.5
    // takes the entry of 24, and 25.5 gives 22, which 25 and 26 share.
    const std::pair<const char*, int> casos[] = {
        {"0", 0},   {"1", 4},   {"7", 4},   {"8", 5},   {"24", 21}, {"25", 22},  {"26", 22},  {"52", 35},
        {"53", 36}, {"54", 35}, {"58", 31}, {"59", 29}, {"62", 26}, {"89", 10},  {"90", 9},   {"91", 15},
        {"200", 15}, {"-5", 0}, {"24.5", 21}, {"25.5", 22}};
    for (const auto& [sn, imd] : casos) EXPECT_EQ(ObtieneImdPorSn(QString::fromLatin1(sn)), imd) << sn;
    // Rising to the peak at 53 dB, never rising again above it.
    const auto& t = EnlaceDigital().TablaImdPorSn;
    // Compares neighbours from 1 up to the pair 52 and 53. The next loop stops at the pair 89 and
    // 90, because the step from 9 to 15 at 91 would break the falling order.
    for (int sn = 1; sn < 53; ++sn) EXPECT_LE(t[std::size_t(sn)], t[std::size_t(sn + 1)]) << sn;
    for (int sn = 53; sn < 90; ++sn) EXPECT_GE(t[std::size_t(sn)], t[std::size_t(sn + 1)]) << sn;
}

TEST_F(DigitalTest, InformeDeSenalPorSnEImd) {
    Ventana v(QStringLiteral("FLogConcurso"));
    const struct {
        const char *sn, *imd;
        // The S/N sets the first two digits and the IMD the last. At S/N 31 an IMD of -31, -30,
        // -24 and -3 gives 599, 598, 597 and 591. One step down in S/N, 30 with -22 gives 577. A
        // zero or negative S/N gives the lowest report, 211.
        int rst;
    } casos[] = {{"25", "-22", 577}, {"31", "-31", 599}, {"2", "0", 211},  {"10", "-10", 344}, {"20", "-18", 466},
                 {"31", "-30", 598}, {"31", "-24", 597}, {"31", "-3", 591}, {"30", "-22", 577}, {"-4", "-0", 211},
                 {"0", "-0", 211}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.sn);
        // The report is worked out from the label texts, so writing them stands in for a level
        // event and no connection is needed.
        v.c().Label38(34)->setText(QString::fromLatin1(caso.sn));
        v.c().Label38(37)->setText(QString::fromLatin1(caso.imd));
        CalculaRstDigital(v.Digital());
        EXPECT_EQ(EnlaceDigital().RstDigitalEstimado, caso.rst);
        EXPECT_EQ(Digital().SnDigitalLeido, QString::fromLatin1(caso.sn).toInt());
        EXPECT_EQ(Digital().ImdDigitalLeido, QString::fromLatin1(caso.imd).toInt());
    }
    // While a macro goes out the report computed before stays.
    Transmision().FinTxAutomatico = true;
    v.c().Label38(34)->setText(QStringLiteral("40"));
    v.c().Label38(37)->setText(QStringLiteral("-31"));
    CalculaRstDigital(v.Digital());
    // These are the results of the last case in the table, S/N 0 and IMD \"-0\", so changing that
    // last row changes what is expected here.
    EXPECT_EQ(EnlaceDigital().RstDigitalEstimado, 211);
    EXPECT_EQ(Digital().SnDigitalLeido, 0);
}

// --- the real modem ---

TEST_F(DigitalTest, LoEscritoYEnviadoLlegaAlCanal0YAUnaVentanaDeCanalEnSuPortadora) {
    // Holds the sound made by the first modem, which becomes the input of the second.
    std::vector<float> sonido;
    // Points to a device the modem owns, and is set again each time a modem opens one. It may be
    // used only while that modem is connected.
    bv::audio::MemoryAudio* dispositivo = nullptr;
    // The input sound is captured by value, as the factories run after this call has returned. The
    // device pointer is captured by reference, so the test sees the device once connecting has
    // opened it.
    const auto fabrica = [&](std::vector<float> entrada) {
        PanelDigital::PonFabricaModem([&dispositivo, entrada](QObject* p) {
            auto* m = new bv::modem::SoundModem(p);
            m->setDeviceFactory([&dispositivo, entrada](int) {
                auto d = std::make_unique<bv::audio::MemoryAudio>(entrada);
                dispositivo = d.get();
                return d;
            });
            return m;
        });
    };
    const QString texto = QStringLiteral("CQ de EA4XYZ pse k");
    {
        fabrica({});
        auto emisor = Conectada(QStringLiteral("FQsos"), TipoVentanaCat::Ruedas);
        ASSERT_NE(dispositivo, nullptr);
        QTest::keyClicks(emisor->c().TxDigital, texto);
        QTest::keyClick(emisor->c().TxDigital, Qt::Key_Return);
        // Set before transmission starts: when the box runs empty the modem is then asked to go
        // back to receive, which is what ends the loop below.
        Transmision().FinTxAutomatico = true;  // back to receive once it is all out
        emisor->c().MMVARI->setBTX(true);
        // Sound moves only when the test advances the device, here 160 samples a step. The limit
        // of 5000 steps, 800000 samples, keeps a transmission that does not end from hanging the
        // test.
        for (int i = 0; i < 5000 && emisor->c().MMVARI->bTX(); ++i) dispositivo->advance(160);
        EXPECT_FALSE(emisor->c().MMVARI->bTX());
        EXPECT_TRUE(emisor->c().TxDigital->toPlainText().isEmpty());
        // Copied before disconnecting, since the device belongs to the modem and may not outlive
        // the connection.
        sonido = dispositivo->output();
        DesconectaDigitales(emisor->Digital());
    }
    ReiniciaEnlaceDigital();
    // Must come before the receiving window is built, and the link is reset first so that nothing
    // of the sender's connection remains.
    fabrica(sonido);
    auto receptor = Conectada(QStringLiteral("FLibroG"), TipoVentanaCat::Libro);
    bv::modem::MMVARI* m = receptor->c().MMVARI;
    // Puts channel 1 on the same mode and carrier as the transmission, so both it and channel 0
    // should read the text. Channel 2 is left off and has to stay without it.
    m->setStrMode(1, m->strMode(0));
    m->setWRxCarrier(1, m->wTxCarrier());
    m->setBRxEnabled(1, true);
    // Plays the whole recording and then 50 more steps, 8000 samples, so the receiver has time to
    // finish the last characters.
    for (int i = 0; i < int(sonido.size() / 160) + 50 && dispositivo; ++i) dispositivo->advance(160);
    EXPECT_TRUE(receptor->c().RxDigital->toPlainText().contains(texto)) << receptor->c().RxDigital->toPlainText().toStdString();
    EXPECT_TRUE(VentanaCanalDigital(1).RxDigital->toPlainText().contains(texto))
        << VentanaCanalDigital(1).RxDigital->toPlainText().toStdString();
    EXPECT_FALSE(VentanaCanalDigital(2).RxDigital->toPlainText().contains(texto));
}

}  // namespace prueba_digital
