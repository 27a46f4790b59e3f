// The station panel in the nets and logbook windows, with an ICOM radio on a
// pseudo-terminal: connecting through "Conectar CAT" and the set-up windows,
// the radio followed on the panel and in the QSO, a typed frequency at the
// radio, the time buttons and the poll around the operator's entries.

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "Apoyo.h"
#include "LibroPrueba.h"
#include "RadioSimulada.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/MessageBox.h"
#include "qso/libro/FLibroG.h"
#include "qso/ruedas/FQsos.h"
#include "qso/nucleo/Satelites.h"
#include "qso/ruedas/SesionRuedas.h"
#include "qso/entrada/VentanaEntrada.h"
#include "radio/cat/Cat.h"
#include "radio/cat/EstadoCat.h"
#include "radio/cat/FConectarCat.h"
#include "radio/cat/FSeleccionarCat.h"
#include "radio/paneles/FEnviaSpot.h"
#include "schema/PasosDigitales.h"
#include "stations/Estaciones.h"
#include "support/Pty.h"
#include "support/Rotulos.h"
#include "support/Ventana.h"

namespace bv::test {
namespace prueba_cat_ventanas {

using qso::FQsos;
using radio::Cat;

// The selector's answer to the next "Conectar CAT": stored configuration 1.
void EligeConfiguracionUna() {
    // The callback has to be registered before the click on the connect button, because the
    // selector opens in answer to that click.
    test::AlAbrirse<radio::FSeleccionarCat>([](radio::FSeleccionarCat& s) {
        s.ActivarConfiguracionUna->setChecked(true);
        s.Aceptar->click();
    });
}

// Gives the tests a logbook, a simulated radio behind COM3 and the window under test. The windows
// are handed plain pointers to the recordsets and the station register, so the fixture owns these
// and must outlast the windows with them.
class CatVentanas : public CatPrueba {
protected:
    void SetUp() override {
        CatPrueba::SetUp();
        libro = std::make_unique<LibroPrueba>(carpeta.path());
        if (!libro->listo()) GTEST_SKIP() << "templates not built";
        // These three are shared by the whole process; what an earlier test left in them would
        // decide the entry state of the new window.
        qso::Qso() = {};
        qso::EntradaQso() = {};
        qso::Sesion() = {};
        // Number 3 ties the simulated radio to the configuration row written below, whose Puerto
        // is 3.
        serial::setDevice(3, radio.dispositivo());
        auto db = db::Database::open(base());
        db->execute(
            QStringLiteral("UPDATE ConfiguracionesCAT SET MarcaActual = 'ICOM', ModeloActual = 'IC-7300', "
                           "Puerto = 3, RTS = 0, DTR = -1 WHERE IdControl = 1"));
        registro = std::make_unique<estaciones::RegistroEstacion>(libro->estaciones);
        banda = libro->libro->openRecordset(QStringLiteral("Banda"), db::RecordsetType::Dynaset);
        // The window receives the band row already in edit mode; an empty table has no row to
        // edit.
        if (!banda->eof()) banda->edit();
    }
    // Windows go first, then the recordsets and register they point to, and the logbook last. It
    // also runs after a skipped SetUp, when the pointers are still null and resetting them does
    // nothing.
    void TearDown() override {
        redes.reset();
        libroG.reset();
        control.reset();
        banda.reset();
        registro.reset();
        libro.reset();
        qso::Sesion() = {};
        CatPrueba::TearDown();
    }
    static void Muestra(QWidget* w) {
        w->show();
        // Key presses and focus checks depend on the window being active, so the helper waits for
        // that before returning.
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        QApplication::processEvents();
    }
    FQsos& AbreRedes() {
        qso::ContextoRuedas c;
        c.Qso = libro->contexto;
        c.Estaciones = registro.get();
        c.BasePaises = libro->rutaPaises;
        c.IndicativoEstacionBase = QStringLiteral("EA4ZZZ");
        c.LocatorEstacionBase = QStringLiteral("IN80DO");
        c.NombreLibroPrincipal = QStringLiteral("EA4ZZZ");
        c.TablaBandas = banda.get();
        // Records the calls in a list in place of storing the choice, so a test can check both the
        // value and how often it was saved.
        c.GuardaHoraLocal = [this](bool local) { horasGuardadas << local; };
        redes = std::make_unique<FQsos>(c);
        Muestra(redes.get());
        // The reference is good until TearDown, or until another call replaces the window.
        return *redes;
    }
    qso::FLibroG& AbreLibro() {
        qso::ContextoLibro c;
        c.Grabacion = libro->contexto;
        c.Estaciones = registro.get();
        c.TablaBandas = banda.get();
        c.BasePaises = libro->rutaPaises;
        c.BaseDiplomas = libro->rutaDiplomas;
        c.NombreLibroPrincipal = QStringLiteral("EA4ZZZ");
        c.LocatorEstacionBase = QStringLiteral("IN80DO");
        // The coordinates are passed by address and live in the fixture, beyond the life of the
        // window.
        c.LongitudPropia = &lon;
        c.LatitudPropia = &lat;
        c.GuardaHoraLocal = [this](bool local) { horasGuardadas << local; };
        // Null unless the test opened the Control recordset before calling, as the rotor test
        // does.
        c.TablaControl = control.get();
        libroG = std::make_unique<qso::FLibroG>(c);
        Muestra(libroG.get());
        return *libroG;
    }
    // Connected and read once: the poll has gone round to its periodic reads.
    static bool Conectada() {
        // An open port is not enough: the display and the QSO boxes are checked right after this
        // wait and need the first readings.
        return Cat().PuertosAbiertos[0] && Cat().EstadoSondeoCat == radio::SondeoColaVacia;
    }
    // The first pressed button decides the answer, and with none pressed it is false. Positions
    // without a button are passed over.
    static bool Pulsado(qso::SelectoresQso* sel, bool banda, const QString& titulo) {
        for (int i = 0; i < (banda ? qso::kBotonesBanda : qso::kBotonesModo); ++i) {
            QPushButton* b = banda ? sel->Option3D1(i) : sel->Option3D2(i);
            if (b && b->isChecked()) return b->text() == titulo;
        }
        return false;
    }

    RadioSimulada radio;
    std::unique_ptr<LibroPrueba> libro;
    std::unique_ptr<estaciones::RegistroEstacion> registro;
    std::unique_ptr<db::Recordset> banda;
    std::unique_ptr<db::Recordset> control;  // the logbook's Control row (PuertoRotor)
    std::unique_ptr<FQsos> redes;
    std::unique_ptr<qso::FLibroG> libroG;
    QList<bool> horasGuardadas;
    float lon = 0, lat = 0;
};

// Follows one session from connecting to disconnecting with the same button. The steps build on
// each other: the keypad entry needs a connected radio, and the VFO choice needs the poll back at
// its periodic reads.
TEST_F(CatVentanas, RedesConectaSigueALaRadioYEnviaLaFrecuenciaTecleada) {
    ui::BoxScript guion;
    FQsos& v = AbreRedes();
    radio::PanelCat& p = v.Panel();
    // The window has to start with a new line open, since the time button is later expected to
    // fill that line.
    ASSERT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("ALTA"));
    EligeConfiguracionUna();
    QTest::mouseClick(p.CatBoton(20), Qt::LeftButton);
    ASSERT_TRUE(Espera(Conectada));
    EXPECT_EQ(p.CatBoton(20)->text(), QStringLiteral("DesConectar CAT"));
    EXPECT_EQ(p.CatDisplay(9)->text(), QStringLiteral("IC-7300"));
    EXPECT_EQ(p.CatDisplay(0)->text(), QStringLiteral("14.195.000"));
    EXPECT_EQ(p.CatDisplay(2)->text(), QStringLiteral("USB"));
    // The selector follows the radio with some delay, so it is waited for; the mode and the
    // frequency box are then read at once.
    EXPECT_TRUE(Espera([&] { return Pulsado(v.Sel, true, QStringLiteral("14")); }));
    EXPECT_TRUE(Pulsado(v.Sel, false, QStringLiteral("USB")));
    // The display shows Hz in groups and the QSO box whole kHz: 14.195.000 becomes 14195.
    EXPECT_EQ(v.TextoCaja(46), QStringLiteral("14195"));

    // 14232.5 on the keypad: USB and VFO A at the radio, in these bytes.
    radio.recibidas.clear();
    // Button 10 is the decimal point, as the display text below shows.
    for (int b : {1, 4, 2, 3, 2, 10, 5}) QTest::mouseClick(p.CatBoton(b), Qt::LeftButton);
    EXPECT_EQ(p.CatDisplay(0)->text(), QStringLiteral("14232.5"));
    // Button 11 ends the entry: 14232.5 kHz is 14232500 Hz, which the display regroups before the
    // radio is seen to have changed.
    QTest::mouseClick(p.CatBoton(11), Qt::LeftButton);
    EXPECT_EQ(p.CatDisplay(0)->text(), QStringLiteral("14.232.500"));
    ASSERT_TRUE(Espera([&] { return radio.frecuencia[0] == 14232500; }));
    // The two frames must come first after the clear, mode before frequency. The data bytes 00 25
    // 23 14 00 are the ten digits 0014232500 taken in pairs, lowest pair first.
    EXPECT_EQ(radio.recibidas.mid(0, 2),
              (QStringList{QStringLiteral("FEFE94E00601FD"), QStringLiteral("FEFE94E0050025231400FD")}));
    // The half kHz is dropped in the QSO box, not rounded up.
    EXPECT_TRUE(Espera([&] { return v.TextoCaja(46) == QStringLiteral("14232"); }));

    // A transceive frame during a VFO choice: the poll waits for the choice.
    ASSERT_TRUE(Espera(Conectada));
    // Button 18 opens the VFO choice, which leaves the panel in state 3 with the poll timer
    // stopped.
    QTest::mouseClick(p.CatBoton(18), Qt::LeftButton);
    EXPECT_EQ(Cat().EstadoPanelCat, 3);
    EXPECT_FALSE(p.TimerPolling->isActive());
    const int llegadas = int(radio.recibidas.size());
    // The radio speaks unasked here. The display must follow it although the poll is at rest.
    radio.envia(radio.tramaFrecuencia(0x00, 0x00, 14250000));
    ASSERT_TRUE(Espera([&] { return p.CatDisplay(0)->text() == QStringLiteral("14.250.000"); }));
    // Lets events already queued run, so that a restart of the timer triggered by the frame would
    // be caught by the next check.
    QTest::qWait(0);
    EXPECT_FALSE(p.TimerPolling->isActive());
    // An unchanged count shows that no query went out to the radio during the choice.
    EXPECT_EQ(radio.recibidas.size(), llegadas);
    // Button 12 completes the choice, and the poll resumes within the click.
    QTest::mouseClick(p.CatBoton(12), Qt::LeftButton);
    EXPECT_TRUE(p.TimerPolling->isActive());

    // "Hora UTC" and "Hora Local" in the lines write the line's date and time.
    qso::Qso().ZonaEntrada = QStringLiteral("LINEAQSOS");
    // Emptied first, so the hour found afterwards can have come only from the button.
    v.Linea(qso::ColumnaSesion::HoraQso, qso::Sesion().LineaQsoActual)->clear();
    QTest::mouseClick(p.CatBoton(25), Qt::LeftButton);
    EXPECT_EQ(horasGuardadas, QList<bool>{true});
    EXPECT_EQ(v.Linea(qso::ColumnaSesion::HoraQso, qso::Sesion().LineaQsoActual)->text(),
              QDateTime::currentDateTime().toString(QStringLiteral("HH:mm")));
    EXPECT_EQ(radio::ColorBotonCat(p.CatBoton(25)), radio::kColorVerde);
    qso::Qso().ZonaEntrada = QStringLiteral("QSO");
    // With the entry in the "QSO" zone the other time button saves nothing: the list still holds
    // the single value from before.
    QTest::mouseClick(p.CatBoton(24), Qt::LeftButton);
    EXPECT_EQ(horasGuardadas, QList<bool>{true});

    // "DesConectar CAT" closes the port and leaves no radio in Control.
    QTest::mouseClick(p.CatBoton(20), Qt::LeftButton);
    EXPECT_FALSE(p.ComCat->isOpen());
    EXPECT_EQ(p.CatBoton(20)->text(), QStringLiteral("Conectar CAT"));
    // A Null field reads as an empty text too, so either form of "no radio" passes.
    EXPECT_EQ(
        LeeCampo(QStringLiteral("Control"), QStringLiteral("1"), 1, QStringLiteral("MarcaActual")).toString(),
        QString());
    EXPECT_EQ(guion.unexpected(), 0);
}

// "Enviar SPOT" on the nets window's cluster panel: the spot window opens
// with the QSO's callsign and the radio's frequency, and its spot reaches the
// spot client, a program of its own serving the client's topic.
TEST_F(CatVentanas, RedesEnviaUnSpotAlClienteDelCluster) {
    // The receiving program must be serving its channel before the spot is sent, so it is started
    // ahead of the window.
    QProcess cliente;
    cliente.start(QCoreApplication::applicationDirPath() + QStringLiteral("/platform_channel_peer"),
                  {QStringLiteral("BvDxNet"), QStringLiteral("DxTopic"), QStringLiteral("ItemTipoCluster"),
                   QStringLiteral("TELNET")});
    ASSERT_TRUE(cliente.waitForReadyRead(20000));
    // The program answers with one line: "busy" when the channel name is already taken, which
    // skips the test, or "ready".
    const QByteArray listo = cliente.readLine().trimmed();
    if (listo == "busy") GTEST_SKIP() << "another BvDxNet serves the channel";
    ASSERT_EQ(listo, QByteArray("ready"));
    struct Fin {
        QProcess& p;
        // Runs on every way out of the test, including a failed ASSERT, so the helper program does
        // not stay behind holding the channel name.
        ~Fin() {
            p.kill();
            p.waitForFinished(5000);
        }
    } fin{cliente};

    ui::BoxScript guion;
    // Prepares the reply to the confirmation box that follows a sent spot; its text is checked
    // further down.
    guion.answer(ui::Answer::Ok);
    FQsos& v = AbreRedes();
    radio::PanelCat& p = v.Panel();
    EligeConfiguracionUna();
    QTest::mouseClick(p.CatBoton(20), Qt::LeftButton);
    ASSERT_TRUE(Espera(Conectada));
    QLineEdit* indicativo = v.Text1(4);
    indicativo->setFocus();
    QTest::keyClicks(indicativo, QStringLiteral("ea8aa"));
    // Button 26 brings up the cluster panel, where the spot button, 23, has to be visible and
    // enabled.
    QTest::mouseClick(p.CatBoton(26), Qt::LeftButton);
    ASSERT_TRUE(p.CatBoton(23)->isVisible());
    ASSERT_TRUE(p.CatBoton(23)->isEnabled());
    test::Captura(&v, QStringLiteral("redes-panel-estacion"));

    // Filled inside the callback and checked after the click, when the spot window may no longer
    // exist.
    QString estacion, frecuencia;
    bool sondeoParado = false;
    test::AlAbrirse<radio::FEnviaSpot>([&](radio::FEnviaSpot& spot) {
        // Read while the spot window is open: the poll must pause for it and run again once the
        // click at the spot button has returned.
        sondeoParado = !p.TimerPolling->isActive();
        estacion = spot.EstacionDx->text();
        frecuencia = spot.Frecuencia->text();
        QTest::keyClicks(spot.Comentario, QStringLiteral("cq dx"));
        test::Captura(&spot, QStringLiteral("redes-enviar-spot"));
        // F12 sends the spot with the comment typed so far, and Escape then leaves the window.
        QTest::keyClick(spot.Comentario, Qt::Key_F12);
        QTest::keyClick(spot.Comentario, Qt::Key_Escape);
    });
    QTest::mouseClick(p.CatBoton(23), Qt::LeftButton);
    // Typed in lower case, the callsign reaches the spot window in capitals.
    EXPECT_EQ(estacion, QStringLiteral("EA8AA"));
    EXPECT_EQ(frecuencia, QStringLiteral("14195.0"));
    EXPECT_TRUE(sondeoParado);
    EXPECT_TRUE(p.TimerPolling->isActive());
    EXPECT_EQ(guion.texts(), QStringList{QStringLiteral("El comunicado de DX ha sido enviado al Cluster")});
    ASSERT_TRUE(Espera([&] { return cliente.canReadLine(); }));
    EXPECT_EQ(QString::fromUtf8(cliente.readLine()).trimmed(),
              QStringLiteral("changed\tDxTopic\tDxItem\tEA8AA 14195.0 cq dx"));
}

TEST_F(CatVentanas, LibroConectaDesdeConectarCatYElClicEnLaFrecuenciaParaElSondeo) {
    ui::BoxScript guion;
    qso::FLibroG& v = AbreLibro();
    radio::PanelCat& p = v.Panel();
    // "Ir a configurar": the radio, model and port chosen there.
    test::AlAbrirse<radio::FSeleccionarCat>([](radio::FSeleccionarCat& s) {
        // The second callback is registered while the selector is open, before its configure
        // button opens the set-up window.
        test::AlAbrirse<radio::FConectarCat>([](radio::FConectarCat& d) {
            // Setting the index from code does not emit activated, which Qt keeps for a user's
            // choice, so the signal is emitted by hand. A text that is not in the list gives index
            // -1 and leaves the box without a choice.
            auto elige = [](QComboBox* lista, const QString& texto) {
                const int i = lista->findText(texto);
                lista->setCurrentIndex(i);
                emit lista->activated(i);
            };
            // Uses the second configuration because SetUp fills only the first; the model read
            // back from row 2 below must come from this window.
            d.ConfiguracionDos->setChecked(true);
            elige(d.Marca, QStringLiteral("ICOM"));
            elige(d.Modelo, QStringLiteral("IC-7300"));
            // The caption carries the state of the port, so the match also requires COM3 to be
            // listed as free.
            elige(d.Puerto, QStringLiteral("COM3 Libre"));
            d.Aceptar->click();
        });
        s.Configurar->click();
    });
    QTest::mouseClick(p.CatBoton(20), Qt::LeftButton);
    ASSERT_TRUE(Espera(Conectada));
    EXPECT_EQ(p.CatDisplay(0)->text(), QStringLiteral("14.195.000"));
    EXPECT_TRUE(Pulsado(v.Sel, true, QStringLiteral("14")));
    EXPECT_EQ(LeeCampo(QStringLiteral("ConfiguracionesCAT"), QStringLiteral("IdControl"), 2,
                       QStringLiteral("ModeloActual"))
                  .toString(),
              QStringLiteral("IC-7300"));

    // A click on the frequency stops the poll; leaving the box without an
    // entry starts it again.
    ASSERT_TRUE(Espera([&] { return p.TimerPolling->isActive(); }));
    Muestra(&v);  // active again after the set-up windows
    QTest::mouseClick(p.CatDisplay(0), Qt::LeftButton);
    EXPECT_FALSE(p.TimerPolling->isActive());
    EXPECT_EQ(p.ListaComandosCat->count(), 0);
    EXPECT_EQ(QApplication::focusWidget(), p.CatDisplay(0));
    // Moving the focus to another control counts as leaving the frequency box.
    p.CatBoton(20)->setFocus();
    EXPECT_TRUE(p.TimerPolling->isActive());
    const int antes = int(radio.recibidas.size());
    // The active timer alone proves little; new frames at the radio show that queries really go
    // out again.
    EXPECT_TRUE(Espera([&] { return radio.recibidas.size() > antes; }));

    // The time buttons: outside "ALTA" the switch only, no row written.
    ASSERT_NE(qso::Qso().EstadoEntrada, QStringLiteral("ALTA"));
    // Date and hour of each row are kept as one text, to compare the visible list before and after
    // the click.
    QStringList celdas;
    for (int f = 0; f < qso::FLibroG::kFilas; ++f)
        celdas << v.TextoCelda(qso::CeldaLista::FechaQso, f) + v.TextoCelda(qso::CeldaLista::HoraQso, f);
    QTest::mouseClick(p.CatBoton(25), Qt::LeftButton);
    for (int f = 0; f < qso::FLibroG::kFilas; ++f)
        EXPECT_EQ(v.TextoCelda(qso::CeldaLista::FechaQso, f) + v.TextoCelda(qso::CeldaLista::HoraQso, f),
                  celdas[f]);
    EXPECT_EQ(horasGuardadas, QList<bool>{true});
    EXPECT_EQ(p.CatBoton(25)->text(), QStringLiteral("Hora LOCAL"));
    // The state is forced by hand to try the UTC button with a new line open, and cleared again
    // before the window closes.
    qso::Qso().EstadoEntrada = QStringLiteral("ALTA");
    QTest::mouseClick(p.CatBoton(24), Qt::LeftButton);
    EXPECT_EQ(horasGuardadas, QList<bool>{true});
    qso::Qso().EstadoEntrada.clear();

    // Closed while still connected: the window itself has to release the port.
    v.close();
    EXPECT_FALSE(p.ComCat->isOpen());
    EXPECT_EQ(guion.unexpected(), 0);
}

TEST_F(CatVentanas, LosJuegosDeMemoriasDigitalesTitulanLasMacros) {
    // The table has to exist before the later steps extend it, and all four run before the window
    // opens, since the captions are checked straight after opening.
    schema::CreaTablaMemoriasDigitales(libro->rutaLibro);
    schema::AnadeMemoriasDigitales12a22(libro->rutaLibro);
    schema::AnadeCampoTarjetaSonidoDigital(libro->rutaLibro);
    schema::AnadeCampoCatDigital(libro->rutaLibro);
    FQsos& v = AbreRedes();
    radio::PanelCat& p = v.Panel();
    // The button numbers do not follow the macro keys throughout: keys 0 and 6 are buttons 28 and
    // 34, but key 7 is button 41.
    EXPECT_EQ(p.CatBoton(28)->text(), QStringLiteral("&0 CQ CQ"));
    EXPECT_EQ(p.CatBoton(34)->text(), QStringLiteral("&6 Mem 6"));
    EXPECT_EQ(p.CatBoton(44)->text(), QStringLiteral("&A Mem A"));
    EXPECT_EQ(radio::ColorBotonCat(p.CatBoton(50)), radio::kColorAzul);
    // Buttons 50 and 51 choose the memory set; blue marks the one in use and grey the other.
    QTest::mouseClick(p.CatBoton(51), Qt::LeftButton);
    EXPECT_EQ(p.CatBoton(28)->text(), QStringLiteral("&0 M0 Set 2"));
    EXPECT_EQ(p.CatBoton(44)->text(), QStringLiteral("&A M10 Set 2"));
    EXPECT_EQ(radio::ColorBotonCat(p.CatBoton(51)), radio::kColorAzul);
    EXPECT_EQ(radio::ColorBotonCat(p.CatBoton(50)), radio::kColorGris);
    QTest::mouseClick(p.CatBoton(50), Qt::LeftButton);
    EXPECT_EQ(p.CatBoton(41)->text(), QStringLiteral("&7 Mem 7"));

    // The transverter lists: the band captions but 1.8 and 3.5; a new choice is stored.
    QComboBox* de = v.PanelRadio->TransverterDe;
    ASSERT_GT(de->count(), 2);
    // Entry 0 is band button 2, so list positions run two behind the band buttons.
    EXPECT_EQ(de->itemText(0), v.Sel->TituloBanda(2));
    de->setCurrentIndex(2);
    emit de->activated(2);
    EXPECT_EQ(qso::Selectores().IndiceBandaTransverterDe, 2);
    // The list position is what gets stored: 2, although that entry carries the caption of band
    // button 4.
    EXPECT_EQ(libro->libro->scalar(QStringLiteral("SELECT IndiceTransverterDe FROM Banda")).toInt(), 2);
}

// "Mover Rotor a" of the logbook's panel on a rotor at the far end of a
// pseudo-terminal; the position query goes only to an open port.
TEST_F(CatVentanas, LibroMueveElRotorAlRumboTecleado) {
    Pty rotor;
    QByteArray recibido;
    // Bytes may arrive in several pieces, so they are gathered and compared as a whole.
    QObject::connect(&rotor, &Pty::received, [&](const QByteArray& b) { recibido += b; });
    serial::setDevice(4, rotor.device());
    // The port number must be in the row before the recordset is opened, and the recordset before
    // the window, which opens the rotor port as it starts.
    libro->libro->execute(QStringLiteral("UPDATE Control SET PuertoRotor = 4"));
    control = libro->libro->openRecordset(QStringLiteral("Control"), db::RecordsetType::Dynaset);
    ui::BoxScript guion;
    qso::FLibroG& v = AbreLibro();
    radio::PanelRotor& r = v.PanelRadio->Rotor();
    ASSERT_TRUE(r.ComRotor->isOpen());
    EXPECT_EQ(r.Puerto->currentText(), QStringLiteral("COM4 Rotor"));
    ASSERT_TRUE(r.TimerRotor->isActive());
    ASSERT_TRUE(Espera([&] { return recibido.contains("C\r\n"); }, 3000));
    // The timer has shown that it sends its query; left running, it would mix those bytes into the
    // commands compared below.
    r.TimerRotor->stop();
    // 360 is the highest bearing sent on. 361, 0 and negative values are ignored in silence, while
    // text that is no number raises one box.
    struct Caso {
        const char* rumbo;
        QByteArray enviado;
        int pitidos;
    } casos[] = {{"360", "M360\r\n", 0}, {"361", "", 0}, {"0", "", 0}, {"-5", "", 0}, {"norte", "", 1}};
    for (const Caso& caso : casos) {
        recibido.clear();
        // The script keeps the boxes of the earlier cases, so the difference is what counts.
        const int antes = int(guion.boxes().size());
        r.MoverRotorA->setText(QString::fromLatin1(caso.rumbo));
        QTest::mouseClick(v.Panel().CatBoton(17), Qt::LeftButton);
        if (!caso.enviado.isEmpty())
            ASSERT_TRUE(Espera([&] { return recibido.size() >= caso.enviado.size(); }));
        // Leaves time for surplus bytes, or for bytes where none are expected, to turn up before
        // the comparison.
        QTest::qWait(50);
        EXPECT_EQ(recibido, caso.enviado) << caso.rumbo;
        EXPECT_EQ(int(guion.boxes().size()) - antes, caso.pitidos) << caso.rumbo;
    }
    // A tick after the port was closed writes nothing.
    r.ComRotor->close();
    recibido.clear();
    // Calls the position query by hand, as the timer was stopped earlier.
    radio::ConsultaRumboRotor(r);
    QTest::qWait(50);
    EXPECT_TRUE(recibido.isEmpty());
}

}  // namespace prueba_cat_ventanas
}  // namespace bv::test
