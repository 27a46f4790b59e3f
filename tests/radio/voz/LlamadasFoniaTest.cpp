/*
 * Sends Alt+F keys and button clicks to a contest window and checks what its voice call panel does
 * to the audio player, the transmitter line and the screen. A key picks a recording slot; the
 * panel keys the PTT, copies the sound to a work file and pokes that file's name to the player.
 * The player's end report then either finishes the call or, with repetition on, starts a pause
 * timed by Timer5. Settings and counters live in globals shared by the tests, so the fixture
 * resets them before it builds the window. In most cases a substitute player records the pokes;
 * the last test starts the real program.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "ApoyoVoz.h"
#include "platform/channel/Channel.h"
#include "platform/db/Database.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/MessageBox.h"
#include "radio/voz/ConfigCq.h"
#include "radio/voz/EnlaceAudio.h"
#include "radio/cat/EstadoCat.h"
#include "radio/digital/EstadoDigital.h"
#include "radio/voz/Ptt.h"
#include "radio/voz/Sonidos.h"
#include "radio/digital/Transmision.h"
#include "schema/PasosDigitales.h"
#include "support/Pty.h"
#include "support/TempFolder.h"
#include "support/Ventana.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/Programs.h"

namespace prueba_llamadas_fonia {

using namespace bv;

// Built at each call, because the text includes the programs folder as it is looked up at that
// moment.
QString SinReproductor() {
    return QStringLiteral("No se ejecuta el programa BvAudio, acceda a la carpeta ") +
           files::folderText(files::programsFolder()) + QStringLiteral(" y ejecútelo");
}
// A slot holding this value names no file: it makes the panel compose the call from single sounds
// and the callsign.
const QString kGenerico = QString::fromUtf8(radio::kGenericoBrivante);

// Fixture with one window, a substitute player and port 3 on a pseudo-terminal. Slot 0 holds the
// composed call, slots 1 and 2 hold recordings, and slots 3 to 5 are empty.
class LlamadasFoniaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The resets come before the settings below and before the window, so no slot, counter or
        // repeat flag from an earlier test reaches this one.
        radio::ReiniciaLlamadas();
        radio::ReiniciaEnlaceAudio();
        radio::PonPlazoAudio(3000);
        radio::ReiniciaDigital();
        radio::ReiniciaTransmision();
        radio::ReiniciaCat();
        serial::resetDevices();
        serial::setDevice(3, pty.device());
        // The two waves differ in rate and length, so comparing bytes tells which of them was
        // sent.
        ASSERT_TRUE(test::OndaSox(carpeta.file(QStringLiteral("mia.wav")), 8000, 0.3));
        ASSERT_TRUE(test::OndaSox(carpeta.file(QStringLiteral("otra.wav")), 11025, 0.2));
        // Alt+Fn reads index n-1: F1 composes, F2 plays mia.wav, F3 plays otra.wav, and F4 finds
        // an empty slot and does nothing.
        radio::Llamadas().GrabacionesLlamada = {kGenerico, QStringLiteral("mia.wav"), QStringLiteral("otra.wav"),
                                                QString(), QString(), QString()};
        // This number comes back in the ItemTarjetaSonido:2 poke that goes ahead of the file.
        radio::Llamadas().TarjetaSonidoCq = 2;
        reproductor = std::make_unique<test::ReproductorSuplente>();
        ventana = std::make_unique<test::ConcursoLlamadas>();
        ventana->PanelVoz->MuestraLlamadas();
        // Port 3 is the pseudo-terminal mapped above. It is not the CAT port, so a call opens and
        // keys the window's own port, the one morse() returns.
        ventana->PanelVoz->PuertoCq = 3;
        ventana->show();
    }
    // The window goes first, while the player and the port it works with still exist; the device
    // table is reset after both are gone.
    void TearDown() override {
        ventana.reset();
        reproductor.reset();
        serial::resetDevices();
        radio::ReiniciaEnlaceAudio();
    }

    radio::PanelLlamadasFonia& panel() { return *ventana->PanelVoz; }
    serial::SerialPort& morse() { return radio::PuertoMorse(*ventana->PanelRadio); }
    // Keys go to the callsign field, as when an operator is typing, so the tests also cover the
    // path by which the window sees a key aimed at that field.
    void Tecla(Qt::Key tecla, Qt::KeyboardModifiers mod = Qt::AltModifier) {
        QTest::keyClick(ventana->Indicativo, tecla, mod);
    }
    // False means the wait ran out with the call still being composed, so callers assert the
    // result.
    bool EsperaComposicion() {
        return test::Espera([&] { return !panel().Componiendo(); });
    }
    // Checks the state at once and does not wait, despite the name. The call must already have
    // ended when this runs. Idle includes the port being closed, not just DTR being down.
    void EsperaIdle() {
        EXPECT_FALSE(panel().LlamadaCqActiva);
        EXPECT_TRUE(panel().CtrlF1->isEnabled());
        EXPECT_TRUE(panel().ConfigurarCq->isEnabled());
        EXPECT_FALSE(panel().CqOff->isEnabled());
        EXPECT_FALSE(ventana->Timer5.isActive());
        EXPECT_FALSE(morse().dtr());
        EXPECT_FALSE(morse().isOpen());
    }

    test::TempFolder carpeta{true};
    test::Pty pty;
    test::Bv40Canal canal;
    std::unique_ptr<test::ReproductorSuplente> reproductor;
    std::unique_ptr<test::ConcursoLlamadas> ventana;
};

TEST_F(LlamadasFoniaTest, AltKeysPlayTheirRecordingWithTheTransmitterKeyed) {
    Tecla(Qt::Key_F4);  // no call on that key
    EXPECT_TRUE(reproductor->pokes.isEmpty());
    EXPECT_FALSE(panel().LlamadaCqActiva);

    Tecla(Qt::Key_F3);
    EXPECT_EQ(panel().MemoriaCq->text(), QStringLiteral("otra.wav"));
    EXPECT_EQ(panel().CtrlF1->text(), QStringLiteral("ALT + F3"));
    // The sound card is chosen first, then the file is announced. The recording travels under the
    // work name BvAudioCqN.wav, and the number before it goes up with each send, so the stop
    // further down is number 2.
    ASSERT_EQ(reproductor->pokes, (QStringList{"ItemTarjetaSonido:2", "AudioItem:1-BvAudioCqN.wav"}));
    // Index 1 because the contents are stored by poke, and poke 0 was the sound card.
    EXPECT_EQ(reproductor->ficheros[1], test::LeeBytes(carpeta.file(QStringLiteral("otra.wav"))));
    EXPECT_TRUE(panel().LlamadaCqActiva);
    EXPECT_TRUE(morse().isOpen());
    EXPECT_TRUE(morse().dtr());
    // RtsCq was not set, so the call keys with DTR alone.
    EXPECT_FALSE(morse().rts());
    EXPECT_TRUE(panel().CqOff->isEnabled());
    EXPECT_FALSE(panel().CtrlF1->isEnabled());
    EXPECT_FALSE(panel().ConfigurarCq->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{ventana->Volver, ventana->Mapas, ventana->Estadisticas,
                                                      ventana->findChild<QWidget*>("FrameMenu(2)")})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(ventana->deshabilitaBotones, 1);
    EXPECT_FALSE(ventana->panelCw);

    QTest::mouseClick(panel().CqOff, Qt::LeftButton);
    EXPECT_EQ(reproductor->pokes.last(), QStringLiteral("AudioItem:2-SET-OFF"));
    EsperaIdle();
    EXPECT_TRUE(ventana->Mapas->isEnabled());
    EXPECT_FALSE(ventana->Volver->isEnabled());  // the window's own buttons are its business
    EXPECT_TRUE(ventana->panelCw);
    EXPECT_EQ(ventana->focosIndicativo, 2);  // at the start and after the stop
}

TEST_F(LlamadasFoniaTest, TheGenericCallQueuesTheOpeningTheCallsignTwiceAndTheClosing) {
    ventana->indicativo = QStringLiteral("EA/AB");
    Tecla(Qt::Key_F1);
    // Composed from the event loop, with the stop buttons off meanwhile.
    EXPECT_TRUE(panel().Componiendo());
    EXPECT_FALSE(panel().CqOff->isEnabled());
    EXPECT_FALSE(ventana->Cancelar->isEnabled());
    ASSERT_TRUE(EsperaComposicion());
    EXPECT_TRUE(panel().CqOff->isEnabled());
    EXPECT_TRUE(ventana->Cancelar->isEnabled());
    // Cargas lists what followed the number in the AudioItem pokes, leaving out the sound card
    // poke. Five characters give 13 loads: opening, Qra1 to Qra5, the middle sound, Qra21 to
    // Qra25, closing. In the second spelling the 2 is a prefix, so Qra21 is its first character,
    // not the twenty-first.
    EXPECT_EQ(reproductor->Cargas(),
              (QStringList{"BvAudioCqN.wav", "BvAudioQra1.wav", "BvAudioQra2.wav", "BvAudioQra3.wav",
                           "BvAudioQra4.wav", "BvAudioQra5.wav", "BvAudioGenN1.wav", "BvAudioQra21.wav",
                           "BvAudioQra22.wav", "BvAudioQra23.wav", "BvAudioQra24.wav", "BvAudioQra25.wav",
                           "BvAudioCqGenN2.wav"}));
    // Each file held its sound when it was queued; "/" is spoken as "Barra".
    const QString sonido = carpeta.file(QStringLiteral("Sonido.wav"));
    // Poke 0 is the sound card, so loads start at 1. EA/AB takes 2 to 6, which puts the bar at 4;
    // the middle sound is 7, the second spelling takes 8 to 12 with its bar at 10, and the closing
    // is 13.
    const struct {
        int poke;
        const char* nombre;
    } esperados[] = {{1, "CqGenN"}, {2, "E"}, {4, "Barra"}, {7, "CqGenC1"}, {10, "Barra"}, {13, "CqGenC2"}};
    for (const auto& e : esperados) {
        // Each extraction overwrites the same Sonido.wav, so its bytes are compared before the
        // next one. A name without a row also returns true, which leaves the comparison as the
        // real check.
        ASSERT_TRUE(radio::ExtraeSonidoWav(QString::fromLatin1(e.nombre)));
        EXPECT_EQ(reproductor->ficheros[e.poke], test::LeeBytes(sonido)) << e.nombre;
    }
}

TEST_F(LlamadasFoniaTest, AKeyWhileTheGenericCallIsComposedEndsItNothingIsQueuedAfterTheStop) {
    Tecla(Qt::Key_F1);
    // Waiting for four loads makes the key arrive with part of the call already queued.
    ASSERT_TRUE(test::Espera([&] { return reproductor->Cargas().size() >= 4; }));
    Tecla(Qt::Key_X, Qt::NoModifier);
    EXPECT_EQ(reproductor->Cargas().last(), QStringLiteral("SET-OFF"));
    // Counted after the stop: 200 ms of running event loop would let a leftover composing step add
    // a poke and change the size.
    const qsizetype hasta = reproductor->pokes.size();
    QTest::qWait(200);
    EXPECT_EQ(reproductor->pokes.size(), hasta);
    EXPECT_FALSE(panel().Componiendo());
    EsperaIdle();
    EXPECT_EQ(ventana->Indicativo->text(), QStringLiteral("x"));  // the key is not consumed
}

TEST_F(LlamadasFoniaTest, EndReportsEndTheCallOrPauseItForTheRepeat) {
    // Without repetition the report ends the call.
    Tecla(Qt::Key_F2);
    // Fin delivers the end report as the player would; the call does not finish without it.
    ASSERT_TRUE(reproductor->Fin());
    EXPECT_EQ(reproductor->Cargas(), (QStringList{"BvAudioCqN.wav", "SET-OFF"}));
    EsperaIdle();
    // The report also removes the work file; the original mia.wav is not touched.
    EXPECT_FALSE(QFile::exists(carpeta.file(QStringLiteral("BvAudioCqN.wav"))));

    // With it, the report releases the transmitter and waits on Timer5.
    panel().RepetirCq = true;
    panel().SegundosCq = 20;
    Tecla(Qt::Key_F2);
    ASSERT_TRUE(reproductor->Fin());
    EXPECT_TRUE(panel().LlamadaCqActiva);
    EXPECT_TRUE(ventana->Timer5.isActive());
    // SegundosCq is in seconds and the timer in milliseconds: 20 becomes 20000.
    EXPECT_EQ(ventana->Timer5.interval(), 20000);
    // The value 1 marks a voice repeat as pending. The digital repeat uses 2, and the tick tells
    // them apart by it.
    EXPECT_EQ(radio::Digital().RepeticionCqDigital[0], 1);
    EXPECT_FALSE(morse().dtr());
    EXPECT_FALSE(panel().CqOff->isEnabled());
    EXPECT_TRUE(ventana->Cancelar->isEnabled());
    EXPECT_EQ(reproductor->Cargas().last(), QStringLiteral("BvAudioCqN.wav"));  // no stop in the pause

    // The tick plays the same call again, its text new by the counter.
    panel().Timer5Tick();
    EXPECT_TRUE(morse().dtr());
    // The first call used number 1 and its stop 2, the second call 3, so the repeat is 4. The file
    // name is the same each time and only the number makes the poke text differ.
    EXPECT_EQ(reproductor->pokes.mid(reproductor->pokes.size() - 2),
              (QStringList{"ItemTarjetaSonido:2", "AudioItem:4-BvAudioCqN.wav"}));
    EXPECT_NE(reproductor->pokes.indexOf("AudioItem:3-BvAudioCqN.wav"), -1);

    // A key in the next pause stops everything.
    ASSERT_TRUE(reproductor->Fin());
    ASSERT_TRUE(ventana->Timer5.isActive());
    Tecla(Qt::Key_A, Qt::NoModifier);
    EXPECT_EQ(reproductor->Cargas().last(), QStringLiteral("SET-OFF"));
    EsperaIdle();
}

TEST_F(LlamadasFoniaTest, AReportWithNoCallUnderWayOnlyClearsTheWorkFiles) {
    // The last name differs in case on purpose: clearing has to match the work files whatever
    // their case.
    for (const char* f : {"BvAudioCqN.wav", "BvAudioQra1.wav", "bvaudioqra2.WAV"}) test::OndaSox(carpeta.file(f), 8000, 0.01);
    // Anything but the player's two reports is ignored.
    auto enlace = channel::ChannelLink::open("Bv40", "TopicConcurso", "BvItemRadio", 3000);
    ASSERT_NE(enlace, nullptr);
    ASSERT_TRUE(enlace->poke(QStringLiteral("BORRA")));
    EXPECT_TRUE(QFile::exists(carpeta.file(QStringLiteral("BvAudioCqN.wav"))));
    ASSERT_TRUE(reproductor->Fin());
    // QDir name filters ignore case by default, so a leftover .WAV would be listed here too.
    EXPECT_EQ(QDir(carpeta.path()).entryList({"*.wav"}, QDir::Files, QDir::Name),
              (QStringList{"mia.wav", "otra.wav"}));
    EXPECT_TRUE(reproductor->pokes.isEmpty());
    EsperaIdle();
}

TEST_F(LlamadasFoniaTest, TheReportReachesTheWindowWhoseCallIsUnderWay) {
    // A second window with its panel shown could also take the report. The single SET-OFF below
    // shows that only the calling window acted on it.
    test::ConcursoLlamadas segunda;
    segunda.PanelVoz->MuestraLlamadas();
    Tecla(Qt::Key_F2);
    ASSERT_TRUE(reproductor->Fin());
    EXPECT_FALSE(panel().LlamadaCqActiva);
    EXPECT_FALSE(segunda.PanelVoz->LlamadaCqActiva);
    EXPECT_EQ(reproductor->Cargas(), (QStringList{"BvAudioCqN.wav", "SET-OFF"}));
}

TEST_F(LlamadasFoniaTest, WithThePlayerAbsentTheCallShowsTheMessageTwiceAndStaysIdle) {
    reproductor.reset();
    ui::BoxScript cajas;
    // Both answers are scripted before the key is pressed; a third box would count as unexpected.
    cajas.answer(ui::Answer::Ok).answer(ui::Answer::Ok);
    Tecla(Qt::Key_F2);
    EXPECT_EQ(cajas.texts(), (QStringList{SinReproductor(), SinReproductor()}));
    EXPECT_EQ(cajas.unexpected(), 0);
    EXPECT_EQ(radio::ContadorEnviosAudio(), 0);
    EsperaIdle();
}

TEST_F(LlamadasFoniaTest, PttByCatWithNoPortSendsItsCommands) {
    // The commands need the CAT link up: with it down the call is refused.
    test::Pty cat;
    serial::setDevice(5, cat.device());
    ventana->PanelRadio->Panel().ComCat->setPort(5);
    ASSERT_EQ(ventana->PanelRadio->Panel().ComCat->open(), serial::NoError);
    // Port 0 means no serial line. PttDigitalPorCat then decides between sending the CAT command
    // and leaving the keying to VOX.
    panel().PuertoCq = 0;
    panel().RepetirCq = true;
    panel().SegundosCq = 5;
    radio::Digital().PttDigitalPorCat = true;
    Tecla(Qt::Key_F2);
    ASSERT_TRUE(reproductor->Fin());
    QTest::mouseClick(ventana->Cancelar, Qt::LeftButton);
    // ON comes from the key, the first OFF from the end report that starts the pause, and the
    // second OFF from Cancelar, which releases again although the PTT is already down.
    EXPECT_EQ(ventana->comandosCat, (QStringList{"SET_PTT-ON", "SET_PTT-OFF", "SET_PTT-OFF"}));
    EsperaIdle();
    EXPECT_FALSE(morse().isOpen());
    ventana->PanelRadio->Panel().ComCat->close();
}

TEST_F(LlamadasFoniaTest, OnTheCatPortTheCallDropsOnlyTheLineItRaised) {
    test::Pty cat;
    serial::setDevice(5, cat.device());
    serial::SerialPort& com = *ventana->PanelRadio->Panel().ComCat;
    com.setPort(5);
    ASSERT_EQ(com.open(), serial::NoError);
    // The configured CAT port equals PuertoCq below, and that is what makes the call share the
    // open port instead of opening its own.
    radio::Cat().PuertoCatConfigurado = 5;
    radio::Cat().LineasPuertoCat = {true, false};  // the CAT link drives RTS
    // Raised by hand to play the part of the CAT link, so a wrong drop by the call would show.
    com.setRts(true);
    panel().PuertoCq = 5;

    // RTS refused by the shared-port check: the stop leaves the link's line up.
    panel().RtsCq = true;
    ui::BoxScript cajas;
    cajas.answer(ui::Answer::Ok);
    Tecla(Qt::Key_F2);
    ASSERT_EQ(cajas.boxes().size(), 1);
    EXPECT_EQ(cajas.boxes()[0].title, QStringLiteral(" ¡¡¡ ADVERTENCIA !!!"));
    EXPECT_FALSE(panel().LlamadaCqActiva);
    EXPECT_TRUE(com.rts());

    // DTR is free: up for the call, down at the pause and at the stop; RTS untouched.
    panel().RtsCq = false;
    panel().RepetirCq = true;
    panel().SegundosCq = 5;
    Tecla(Qt::Key_F2);
    ASSERT_TRUE(panel().LlamadaCqActiva);
    EXPECT_TRUE(com.dtr());
    ASSERT_TRUE(reproductor->Fin());
    EXPECT_FALSE(com.dtr());
    EXPECT_TRUE(ventana->Timer5.isActive());
    QTest::mouseClick(ventana->Cancelar, Qt::LeftButton);
    EXPECT_FALSE(panel().LlamadaCqActiva);
    EXPECT_FALSE(com.dtr());
    EXPECT_TRUE(com.rts());
    // The port belongs to the CAT link, so ending the call must not close it, unlike a port the
    // call opened itself.
    EXPECT_TRUE(com.isOpen());
    EXPECT_EQ(cajas.boxes().size(), 1);
    com.close();
}

TEST_F(LlamadasFoniaTest, ACallThatCannotBeHadShowsWhyAndStopsWithThePttReleased) {
    struct Caso {
        const char* llamada;
        const char* mensaje;
    } casos[] = {
        {"../fuera.wav", "La llamada \"../fuera.wav\" no es un fichero de la carpeta del programa."},
        {"sub/mia.wav", "La llamada \"sub/mia.wav\" no es un fichero de la carpeta del programa."},
        {"falta.wav", "No se encuentra la grabación \"falta.wav\" en la carpeta del programa."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.llamada);
        // Slot 3 is the one Alt+F4 reads. The first two names are refused for having a folder
        // part, the third because no such file exists.
        radio::Llamadas().GrabacionesLlamada[3] = QString::fromUtf8(c.llamada);
        ui::BoxScript cajas;
        cajas.answer(ui::Answer::Ok);
        Tecla(Qt::Key_F4);
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(cajas.boxes()[0].text, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(cajas.boxes()[0].icon, ui::Icon::Critical);
        EXPECT_EQ(reproductor->Cargas().last(), QStringLiteral("SET-OFF"));
        EsperaIdle();
    }
    // A port that cannot be opened keys nothing and queues nothing.
    panel().PuertoCq = 9;
    // The device path does not exist, so opening port 9 fails.
    serial::setDevice(9, carpeta.file(QStringLiteral("no-hay-tal")));
    ui::BoxScript cajas;
    cajas.answer(ui::Answer::Ok);
    // Emptied so that the check below sees this call alone: one SET-OFF and no file.
    reproductor->pokes.clear();
    Tecla(Qt::Key_F2);
    ASSERT_EQ(cajas.boxes().size(), 1);
    EXPECT_TRUE(cajas.boxes()[0].text.startsWith(QStringLiteral("Puerto COM no disponible para activar el PTT")));
    EXPECT_EQ(reproductor->Cargas(), QStringList{"SET-OFF"});
    EXPECT_FALSE(panel().LlamadaCqActiva);
}

TEST_F(LlamadasFoniaTest, AGenericCallWithoutItsSoundsStops) {
    // Put in the program folder before the key is pressed, with the table but no rows. The lookup
    // therefore works and finds nothing, and the message names CqGenN, the first sound needed.
    auto base = db::Database::create(carpeta.file(QStringLiteral("VazIvOro.Mdb")));
    base->execute(QStringLiteral("CREATE TABLE Sonidos (Sonido TEXT, Fichero BLOB)"));
    base->close();
    ui::BoxScript cajas;
    cajas.answer(ui::Answer::Ok);
    Tecla(Qt::Key_F1);
    ASSERT_EQ(cajas.boxes().size(), 1);
    EXPECT_EQ(cajas.boxes()[0].text,
              QStringLiteral("No se encuentra el sonido \"CqGenN\" de la llamada general en VazIvOro.Mdb."));
    EXPECT_EQ(reproductor->Cargas(), QStringList{"SET-OFF"});
    EsperaIdle();
}

TEST_F(LlamadasFoniaTest, Timer5LeavesTheDigitalCqRepeatToTheModemPanel) {
    // The modem panel repeats the digital CQ on the same tick; the voice
    // panel keys nothing then.
    radio::Digital().RepeticionCqDigital[0] = 2;
    // With the command chosen and no port, any keying by the voice panel would appear in
    // comandosCat, so an empty list proves it did none.
    radio::Digital().PttDigitalPorCat = true;
    radio::Transmision().PuertoPttDigital = 0;
    ventana->comandosCat.clear();
    panel().Timer5Tick();
    EXPECT_TRUE(ventana->comandosCat.isEmpty());
    EXPECT_FALSE(radio::Digital().RetornoPendienteTx);
    EXPECT_TRUE(reproductor->pokes.isEmpty());
}

TEST_F(LlamadasFoniaTest, ConfigurarOpensTheContestsConfigurationAndReloadsAfterACancel) {
    ventana->baseConcursos = carpeta.file(QStringLiteral("Concurso.Mdb"));
    db::Database::create(ventana->baseConcursos)->close();
    schema::CreaTablaConfiguracionCw(ventana->baseConcursos);
    db::Database::open(ventana->baseConcursos)
        ->execute(QStringLiteral("INSERT INTO ConfiguracionCw (NumeroOrden, SegundosCq) VALUES (7, 33)"));
    QString titulo, segundos;
    // Set up before the click, since the click opens the dialog. The values are copied out while
    // it is open, and it is then closed by its own cancel button.
    test::AlAbrirse<radio::ConfigCq>([&](radio::ConfigCq& config) {
        titulo = config.windowTitle();
        segundos = config.SegundosCq->text();
        config.CancelarCq->click();
    });
    QTest::mouseClick(panel().ConfigurarCq, Qt::LeftButton);
    EXPECT_EQ(titulo, QStringLiteral("Configuración llamada Fonía en Concursos"));
    EXPECT_EQ(segundos, QStringLiteral("33"));  // the row of the window's contest
    // The configuration is loaded again even though the dialog was cancelled.
    EXPECT_EQ(ventana->cargasConfiguracion, 1);
    EXPECT_EQ(ventana->focosIndicativo, 1);
}

// The real player, on its null output.
TEST_F(LlamadasFoniaTest, TheRealPlayerPlaysTheCallAndItsNoticeDropsThePtt) {
    // The substitute goes before the process starts, so that a reply on the BvAudio channel can
    // only come from the real player.
    reproductor.reset();
    QProcess bvaudio;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("BRIVANTE_HOME"), carpeta.path());
    entorno.insert(QStringLiteral("BV_AUDIO_OUTPUTS"), QString());
    entorno.insert(QStringLiteral("BV_WINDOW_STATE"), QStringLiteral("Minimized"));
    bvaudio.setProcessEnvironment(entorno);
    bvaudio.setProcessChannelMode(QProcess::ForwardedChannels);
    bvaudio.start(test::binDir() + QStringLiteral("/BvAudio"));
    // start() returns before the player is listening. Pressing the key earlier would give the
    // message that it is not running, so the test waits until the channel opens.
    ASSERT_TRUE(test::Espera([] {
        return channel::ChannelLink::open("BvAudio", "AudioTopic", "AudioItem", 1000) != nullptr;
    }));
    Tecla(Qt::Key_F2);
    EXPECT_TRUE(panel().LlamadaCqActiva);
    EXPECT_TRUE(morse().dtr());
    // Nobody calls Fin here: the call ends when the player's own report arrives through the event
    // loop, hence the longer limit.
    EXPECT_TRUE(test::Espera([&] { return !panel().LlamadaCqActiva; }, 20000));
    EsperaIdle();
    bvaudio.kill();
    // Waits for the process to be gone before QProcess and the temporary folder are destroyed. If
    // an assertion returns early, the QProcess destructor does the killing.
    bvaudio.waitForFinished(10000);
}

}  // namespace prueba_llamadas_fonia
