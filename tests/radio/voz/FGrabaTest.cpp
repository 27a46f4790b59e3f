/*
 * Runs the recorder window on a wave file in place of a sound card, so that sound passes only when
 * a test moves the device. The fixture swaps the window's sound source for its own and keeps a
 * plain pointer to the device; Pulsa presses a button, Pasa lets sound pass and refreshes the
 * displays, and the tests read lights, times and the kept Graba.wav. The window must have been
 * activated first, since that opens the device which Pasa moves.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "ApoyoVoz.h"
#include "platform/audio/ModemAudio.h"
#include "radio/voz/FGraba.h"
#include "support/TempFolder.h"

namespace prueba_fgraba {

using namespace bv;
using radio::FGraba;

class FGrabaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The input is a file of 10 s of tone; time moves only when the test says.
        const QString entrada = carpeta.file(QStringLiteral("entrada.wav"));
        ASSERT_TRUE(test::OndaSox(entrada, audio::kModemRate, 10.0));
        // The source is shared by all FGraba windows, so the earlier one is kept for TearDown to
        // put back.
        previa = FGraba::FuenteSonido();
        FGraba::FuenteSonido() = [this, entrada] {
            auto sonido = std::make_unique<audio::WaveFileAudio>(entrada, QString());
            // Taken before the ownership passes to the window. It points to the device opened last
            // and is valid only as long as the window keeps that device.
            dispositivo = sonido.get();
            ++aperturas;
            return std::unique_ptr<audio::ModemAudio>(std::move(sonido));
        };
        ventana = std::make_unique<FGraba>();
        ventana->show();
        // Its activation opens the device; from then on the test alone moves it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
    }
    void TearDown() override {
        // The window goes first, while the fixture that its sound source refers to is still whole.
        ventana.reset();
        FGraba::FuenteSonido() = previa;
    }
    // `ms` of sound pass on the device, in the device's 20 ms steps; then a status update.
    void Pasa(int ms) {
        // The last step takes what is left: 250 ms are twelve steps of 20 and one of 10.
        // Multiplying before dividing keeps short steps from being rounded down to nothing.
        for (; ms > 0; ms -= 20) dispositivo->advance(audio::kModemRate * std::min(ms, 20) / 1000);
        ventana->ActualizaEstado();
    }
    QString Luces() const {
        QStringList encendidas;
        // Every lit light is listed, in this fixed order, so two lit at once would show as a
        // longer text and fail the comparison.
        for (QFrame* luz : {ventana->LuzRecord, ventana->LuzStop, ventana->LuzRew, ventana->LuzPausa, ventana->LuzPlay})
            if (luz->isVisible()) encendidas << luz->objectName();
        return encendidas.join(u',');
    }
    void Pulsa(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    test::TempFolder carpeta{true};
    std::function<std::unique_ptr<audio::ModemAudio>()> previa;
    audio::WaveFileAudio* dispositivo = nullptr;
    int aperturas = 0;
    std::unique_ptr<FGraba> ventana;
};

TEST_F(FGrabaTest, EachButtonLightsItsLightAndAPauseGivesBackTheOneBefore) {
    EXPECT_EQ(ventana->TiempoPosicion->text(), QStringLiteral("00.00"));
    EXPECT_EQ(ventana->Modo(), radio::ModoGrabadora::Parado);
    // The steps build on each other: each starts from the state the one before left, so their
    // order matters. A pause keeps the PLAY or RECORD text, while Stop and Rew clear it.
    struct Paso {
        QPushButton* FGraba::*boton;
        const char* luces;
        const char* estado;
    } pasos[] = {
        {&FGraba::BotonPausa, "LuzPausa", ""},        // while idle
        {&FGraba::BotonPausa, "", ""},                // and again: no light at all
        {&FGraba::BotonPlay, "LuzPlay", "PLAY"},
        {&FGraba::BotonPausa, "LuzPausa", "PLAY"},
        {&FGraba::BotonPausa, "LuzPlay", "PLAY"},
        {&FGraba::BotonStop, "LuzStop", ""},
        {&FGraba::BotonRecord, "LuzRecord", "RECORD"},
        {&FGraba::BotonPausa, "LuzPausa", "RECORD"},
        {&FGraba::BotonPausa, "LuzRecord", "RECORD"},
        {&FGraba::BotonRew, "LuzRew", ""},
    };
    for (const Paso& p : pasos) {
        Pulsa(ventana.get()->*p.boton);
        EXPECT_EQ(Luces(), QString::fromLatin1(p.luces)) << (ventana.get()->*p.boton)->objectName().toStdString();
        EXPECT_EQ(ventana->EstadoGrabadora, QString::fromLatin1(p.estado));
    }
}

TEST_F(FGrabaTest, RecordPauseRecordGoesOnWithTheSameRecordingAndTheDisplaysRoundHalvesToEven) {
    Pulsa(ventana->BotonRecord);
    Pasa(2500);
    // 2.5 s lies halfway and goes to the even 2; further down 3.5 s goes to 4.
    EXPECT_EQ(ventana->TiempoPosicion->text(), QStringLiteral("02.00"));
    EXPECT_EQ(ventana->TiempoGrabado->text(), QStringLiteral("02.00"));
    Pulsa(ventana->BotonPausa);
    Pasa(3000);  // heard in the pause, not recorded
    EXPECT_EQ(ventana->TiempoGrabado->text(), QStringLiteral("02.00"));
    Pulsa(ventana->BotonRecord);
    EXPECT_EQ(ventana->TiempoGrabado->text(), QStringLiteral("02.00"));  // not reset
    Pasa(1000);
    EXPECT_EQ(ventana->TiempoGrabado->text(), QStringLiteral("04.00"));  // 3.5 s
    // 2500 ms before the pause and 1000 after it; the 3000 ms heard in between do not count.
    EXPECT_EQ(ventana->PosicionMs(), 3500);
    // A new recording starts again from 0.
    Pulsa(ventana->BotonStop);
    Pulsa(ventana->BotonRecord);
    EXPECT_EQ(ventana->TiempoGrabado->text(), QStringLiteral("00.00"));
    EXPECT_EQ(ventana->PosicionMs(), 0);
    // The times add up: 499 and 500 ms show 0, as the half goes to the even side, 501 shows 1,
    // 1500 shows 2 and 6500 shows 6.
    for (const auto& [ms, texto] : {std::pair{499, "00.00"}, std::pair{1, "00.00"}, std::pair{1, "01.00"},
                                   std::pair{999, "02.00"}, std::pair{5000, "06.00"}}) {
        Pasa(ms);
        EXPECT_EQ(ventana->TiempoPosicion->text(), QString::fromLatin1(texto));
    }
}

TEST_F(FGrabaTest, ARecordingThatEndsIsKeptInGrabaWavAndPlaysBack) {
    const QString graba = carpeta.file(QStringLiteral("Graba.wav"));
    EXPECT_FALSE(QFile::exists(graba));
    Pulsa(ventana->BotonRecord);
    Pasa(1500);
    Pulsa(ventana->BotonStop);
    ASSERT_TRUE(QFile::exists(graba));
    // 1.5 s at 8000 samples a second make 12000.
    EXPECT_EQ(test::Soxi(graba), QStringLiteral("8000 1 12000"));
    Pulsa(ventana->BotonPlay);
    Pasa(1000);
    EXPECT_EQ(ventana->Modo(), radio::ModoGrabadora::Reproduciendo);
    EXPECT_EQ(ventana->TiempoGrabado->text(), QStringLiteral("02.00"));  // playing leaves it
    // Playback has now been given 2 s for a recording of 1.5 s, so it has reached the end and
    // stopped by itself.
    Pasa(1000);
    EXPECT_EQ(ventana->Modo(), radio::ModoGrabadora::Parado);
    // A recording under way when the window closes is kept too, as is one
    // cut short by a new activation.
    Pulsa(ventana->BotonRecord);
    Pasa(500);
    ventana->Activa();
    // 0.5 s make 4000 samples: the new recording replaces the earlier 12000 instead of being added
    // to them.
    EXPECT_EQ(test::Soxi(graba), QStringLiteral("8000 1 4000"));
    EXPECT_EQ(ventana->TiempoGrabado->text(), QStringLiteral("00.00"));
    Pulsa(ventana->BotonRecord);
    Pasa(250);
    // Closing in mid-recording keeps the 250 ms so far, 2000 samples.
    Pulsa(ventana->Off);
    EXPECT_EQ(test::Soxi(graba), QStringLiteral("8000 1 2000"));
}

TEST_F(FGrabaTest, ComingBackFromAnotherWindowOpensTheDeviceAgainWithTheDisplaysReset) {
    Pulsa(ventana->BotonRecord);
    Pasa(3000);
    ASSERT_EQ(ventana->TiempoGrabado->text(), QStringLiteral("03.00"));
    // Counted here because the activation in SetUp has already opened the device; coming back must
    // add exactly one opening.
    const int antes = aperturas;
    QWidget otra;
    otra.show();
    otra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&otra));
    ventana->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
    EXPECT_EQ(aperturas, antes + 1);
    EXPECT_EQ(ventana->TiempoPosicion->text(), QStringLiteral("00.00"));
    EXPECT_EQ(ventana->TiempoGrabado->text(), QStringLiteral("00.00"));
    EXPECT_TRUE(ventana->EstadoGrabadora.isEmpty());
    // The recording cut short by it was kept.
    EXPECT_EQ(test::Soxi(carpeta.file(QStringLiteral("Graba.wav"))), QStringLiteral("8000 1 24000"));
}

}  // namespace prueba_fgraba
