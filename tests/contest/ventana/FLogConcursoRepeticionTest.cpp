// The repeat tick of a real contest window: its Timer5 serves both the voice
// call's pause and the digital CQ repeat, and only the one that is due keys
// the transmitter.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "PruebaLog.h"
#include "contest/puntuacion/Concursos.h"
#include "contest/ventana/FLogConcurso.h"
#include "platform/channel/Channel.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/modem/FakeModem.h"
#include "platform/serial/SerialPort.h"
#include "radio/cw/ConfiguracionCwConcurso.h"
#include "radio/voz/EnlaceAudio.h"
#include "radio/digital/EnlaceDigital.h"
#include "radio/cat/EstadoCat.h"
#include "radio/cw/EstadoCw.h"
#include "radio/digital/EstadoDigital.h"
#include "radio/voz/LlamadasFonia.h"
#include "radio/paneles/PanelDigital.h"
#include "radio/digital/Transmision.h"
#include "support/Pty.h"

namespace prueba_flogconcurso_repeticion {

using bv::concursos::ColumnaLinea;
using bv::concursos::FLogConcurso;
using Fila = bv::concursostest::Fila;

// The UPDATE in Abierta writes the same port as a literal 3 into Puerto and PuertoCq, so the two
// values have to change together. Otherwise the panel would be set to a port that SetUp did not
// tie to the pseudo terminal.
constexpr int kCom = 3;

// SetUp swaps what the window talks to (serial port, audio player, modem) before a window exists,
// and Abierta then stores the contest and opens it. From there the test reads three outputs: the
// port's DTR, the texts poked to the player and the fake modem's state.
class RepeticionConcursoTest : public bv::concursostest::VentanaLogConcurso {
public:
    void SetUp() override {
        VentanaLogConcurso::SetUp();
        RadioDePrueba(kCom, pty.device());
        bv::radio::ReiniciaEnlaceAudio();
        bv::radio::PonPlazoAudio(3000);
        // Set before the window is built: the test reaches the modem with a static_cast to
        // FakeModem, which is undefined behaviour on an object of another type.
        bv::radio::PanelDigital::PonFabricaModem([](QObject* p) { return new bv::modem::FakeModem(p); });
        PreparaTablasEstacion();
        // The audio player as the window sees it: every poke noted.
        const QString topic = QLatin1String(bv::radio::kTopicAudio);
        reproductor.addTopic(topic);
        reproductor.setItem(topic, QLatin1String(bv::radio::kItemAudio), {});
        reproductor.setItem(topic, QLatin1String(bv::radio::kItemTarjetaSonido), {});
        QObject::connect(&reproductor, &bv::channel::ChannelServer::itemChanged, &reproductor,
                         [this](const QString&, const QString& item, const QString& texto) {
                             // section(u'-', 1) drops the text up to the first dash and keeps the
                             // rest, later dashes included. That is how a stop can arrive in the
                             // list whole, as "SET-OFF".
                             if (item == QLatin1String(bv::radio::kItemAudio))
                                 cargas << texto.section(u'-', 1);
                         });
        // WavCq names this file. Its bytes are not real audio, which does no harm here because the
        // player is a ChannelServer that just notes what it is told.
        QFile mia(carpeta.file(QStringLiteral("mia.wav")));
        ASSERT_TRUE(mia.open(QIODevice::WriteOnly));
        mia.write("RIFF-mia");
    }
    // The factory, the radio states and the serial devices are process-wide, not members of the
    // fixture, so they are put back here or the next test would inherit them.
    void TearDown() override {
        VentanaLogConcurso::TearDown();
        bv::radio::PanelDigital::PonFabricaModem({});
        bv::radio::ReiniciaDigital();
        bv::radio::ReiniciaTransmision();
        bv::radio::ReiniciaCat();
        bv::radio::ReiniciaCw();
        bv::radio::ReiniciaEnlaceAudio();
        bv::serial::resetDevices();
    }
    FLogConcurso* Abierta() {
        const Fila fila{{"ModoConcurso", "SSB"}, {"FechaInicio", QDate(2024, 5, 1)},
                        {"HoraInicio", "08:00"}, {"FechaFinal", QDate(2024, 5, 2)},
                        {"HoraFinal", "20:00"},  {"LocatorConcurso", "IN80DO"},
                        {"Categoria", "QRP"}};
        AnadeConcurso(1, QStringLiteral("CONCURSO SSB"), QStringLiteral("2024"), fila);
        // The memory row has to exist before the UPDATE that follows. An UPDATE that matches no
        // row changes nothing and reports no error, and the call would then run without these
        // settings.
        bv::radio::InsertaDatosMemoriasCw(Ruta(), 1);
        // Voice and digital PTT on the same port of their own; the call repeats after 1 s.
        bv::db::Database::open(Ruta())->execute(QStringLiteral(
            "UPDATE ConfiguracionCw SET Puerto = 3, DtrCw = 1, RtsCw = 0, PuertoCq = 3, "
            "RtsCq = 0, RepetirCq = 1, SegundosCq = 1, WavCq = 'mia.wav' WHERE NumeroOrden = 1"));
        return ActivaLog(1, [](FLogConcurso*) { return true; });
    }

    bv::test::Pty pty;
    bv::channel::ChannelServer reproductor{QString::fromLatin1(bv::radio::kAplicacionAudio)};
    QStringList cargas;
};

// Follows one whole cycle: Alt+F1 loads the CQ and keys the PTT, OFF1 releases it and starts
// Timer5, the tick loads and keys again, and Cancelar ends it.
TEST_F(RepeticionConcursoTest, OnTheVoiceCallsTickOnlyTheCallKeysThePtt) {
    FLogConcurso* f = Abierta();
    ASSERT_TRUE(f) << script.texts().join(u'|').toStdString();
    auto* voz = f->findChild<bv::radio::PanelLlamadasFonia*>();
    ASSERT_TRUE(voz);
    // The contest's voice settings reached the panel.
    EXPECT_EQ(voz->PuertoCq, kCom);
    EXPECT_TRUE(voz->RepetirCq);
    QTimer* timer5 = f->PanelRadio->ModemDigital().Digitales().Timer5;
    auto* modem = static_cast<bv::modem::FakeModem*>(f->PanelRadio->ModemDigital().Digitales().MMVARI);
    // Taken after opening, so that boxes and beeps recorded while the window opened do not count
    // against the tick.
    const auto cajas = script.boxes().size();

    QTest::keyClick(f->CajaActual(ColumnaLinea::FechaQso), Qt::Key_F1, Qt::AltModifier);
    ASSERT_TRUE(voz->LlamadaCqActiva);
    ASSERT_EQ(cargas, QStringList{"BvAudioCqN.wav"});
    EXPECT_TRUE(f->ComMorse()->isOpen());
    EXPECT_TRUE(f->ComMorse()->dtr());

    bv::radio::AtiendeAvisoConcurso(QStringLiteral("OFF1"));  // the player is done: the pause
    EXPECT_FALSE(f->ComMorse()->isOpen());
    ASSERT_TRUE(timer5->isActive());
    EXPECT_EQ(timer5->interval(), 1000);
    EXPECT_EQ(bv::radio::Digital().RepeticionCqDigital[0], 1);

    // Runs the event loop until the real one-second timer fires; the 5000 ms are a ceiling for a
    // slow machine, not the expected wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return cargas.size() == 2; }, 5000));
    EXPECT_EQ(cargas[1], "BvAudioCqN.wav");
    EXPECT_TRUE(voz->LlamadaCqActiva);
    EXPECT_TRUE(f->ComMorse()->isOpen());
    EXPECT_TRUE(f->ComMorse()->dtr());
    // The digital panel stayed out of it: no macro, no second opening, no box.
    EXPECT_FALSE(modem->bTX());
    EXPECT_TRUE(modem->sentText.isEmpty());
    EXPECT_FALSE(bv::radio::Transmision().TransmisionDigitalActiva);
    EXPECT_EQ(script.boxes().size(), cajas);

    QTest::mouseClick(f->Cancelar, Qt::LeftButton);
    EXPECT_FALSE(voz->LlamadaCqActiva);
    EXPECT_FALSE(f->ComMorse()->isOpen());
    EXPECT_EQ(cargas.last(), "SET-OFF");
}

}  // namespace prueba_flogconcurso_repeticion
