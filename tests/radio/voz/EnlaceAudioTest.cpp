#include <gtest/gtest.h>

#include <QWidget>

#include "ApoyoVoz.h"
#include "platform/ui/MessageBox.h"
#include "radio/voz/EnlaceAudio.h"
#include "support/TempFolder.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/Programs.h"

namespace prueba_enlace_audio {

using namespace bv;
using bv::test::ReproductorSuplente;

class EnlaceAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        radio::ReiniciaEnlaceAudio();
        radio::PonPlazoAudio(3000);
    }
    void TearDown() override { radio::ReiniciaEnlaceAudio(); }
    test::TempFolder carpeta{true};
    QWidget ventana, otra;
};

TEST_F(EnlaceAudioTest, EveryRequestCarriesTheNextCountWhicheverWindowSendsIt) {
    ReproductorSuplente reproductor;
    EXPECT_TRUE(radio::EnviaTarjetaSonidoAudio(&ventana, QStringLiteral("2")));
    EXPECT_TRUE(radio::EnviaAudioReproductor(&ventana, QStringLiteral("llamada.wav")));
    EXPECT_TRUE(radio::EnviaAudioReproductor(&otra, QStringLiteral("llamada.wav")));
    // The name has a hyphen of its own, which must arrive untouched after the one that follows the
    // count.
    EXPECT_TRUE(radio::EnviaAudioReproductor(&ventana, QStringLiteral("con-guion.wav")));
    EXPECT_TRUE(radio::EnviaAudioReproductor(&ventana, QStringLiteral("SET-OFF")));
    // The card request went first and took no count: the first wave is still number 1, and the
    // second window carries on at 2.
    EXPECT_EQ(reproductor.pokes, (QStringList{"ItemTarjetaSonido:2", "AudioItem:1-llamada.wav",
                                              "AudioItem:2-llamada.wav", "AudioItem:3-con-guion.wav",
                                              "AudioItem:4-SET-OFF"}));
}

TEST_F(EnlaceAudioTest, WithThePlayerAbsentEachRequestFailsOnceAndUsesNoCount) {
    {
        ReproductorSuplente reproductor;
        ASSERT_TRUE(radio::EnviaAudioReproductor(&ventana, QStringLiteral("a.wav")));
    }
    ui::BoxScript cajas;
    // One answer per failed request; together with the two boxes counted below this shows that
    // neither request reports its failure twice.
    cajas.answer(ui::Answer::Ok).answer(ui::Answer::Ok);
    EXPECT_FALSE(radio::EnviaAudioReproductor(&ventana, QStringLiteral("b.wav")));
    EXPECT_FALSE(radio::EnviaTarjetaSonidoAudio(&ventana, QStringLiteral("0")));
    ASSERT_EQ(cajas.boxes().size(), 2);
    for (const ui::RecordedBox& caja : cajas.boxes()) {
        EXPECT_EQ(caja.text, QStringLiteral("No se ejecuta el programa BvAudio, acceda a la carpeta ") +
                                 files::folderText(files::programsFolder()) + QStringLiteral(" y ejecútelo"));
        EXPECT_EQ(caja.icon, ui::Icon::None);
        EXPECT_EQ(caja.buttons, ui::Buttons::Ok);
    }
    EXPECT_EQ(radio::ContadorEnviosAudio(), 1);
    ReproductorSuplente vuelto;
    // The player is back and gets number 2, the one the failed b.wav did not use up.
    EXPECT_TRUE(radio::EnviaAudioReproductor(&ventana, QStringLiteral("c.wav")));
    EXPECT_EQ(vuelto.pokes, QStringList{"AudioItem:2-c.wav"});
}

TEST_F(EnlaceAudioTest, AfterTheLargestCountTheNumberingStartsAgainAtOne) {
    ReproductorSuplente reproductor;
    // The counting itself is the test above: this one starts near the end.
    radio::PonContadorEnviosAudio(32765);
    while (radio::ContadorEnviosAudio() < 32767) ASSERT_TRUE(radio::EnviaAudioReproductor(&ventana, "x.wav"));
    ASSERT_EQ(reproductor.pokes, (QStringList{"AudioItem:32766-x.wav", "AudioItem:32767-x.wav"}));
    ASSERT_TRUE(radio::EnviaAudioReproductor(&ventana, QStringLiteral("x.wav")));
    EXPECT_EQ(reproductor.pokes.last(), QStringLiteral("AudioItem:1-x.wav"));
}

}  // namespace prueba_enlace_audio
