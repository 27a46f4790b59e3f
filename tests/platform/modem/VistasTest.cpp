#include <gtest/gtest.h>

#include <QImage>

#include "platform/modem/Views.h"

using namespace bv::modem;

namespace prueba_vistas {

// A spectrum with one signal at `hz`, 40 dB over a flat floor.
Analysis AnalisisCon(double hz) {
    Analysis a;
    a.binHz = 8000.0 / 2048;
    a.spectrumDb.assign(1025, -40.0f);
    for (int k = int(hz / a.binHz) - 2; k <= int(hz / a.binHz) + 2; ++k) a.spectrumDb[std::size_t(k)] = 0;
    a.channels[0] = {true, hz + 3, hz, 31.25, 22, true};
    a.channels[2] = {true, 1800, 1800, 50, 0, false};
    a.peak = 0.5f;
    a.txCarrier = int(hz);
    return a;
}

bool TieneColor(const QImage& imagen, QRgb color) {
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x)
            if ((imagen.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF)) return true;
    return false;
}

}  // namespace prueba_vistas

using namespace prueba_vistas;

TEST(VistasModem, EspectroCentradoEnLaPortadoraDentroDeLaBanda) {
    XMMVView vista;
    vista.resize(300, 80);
    vista.setWWidthFreq(1000);
    const Analysis a = AnalisisCon(1500);
    vista.Draw(&a);
    EXPECT_DOUBLE_EQ(vista.lowHz(), 1503 - 500);
    EXPECT_DOUBLE_EQ(vista.highHz(), 1503 + 500);
    const QImage imagen = vista.grab().toImage();
    EXPECT_TRUE(TieneColor(imagen, qRgb(0, 255, 0)));  // the spectrum line
    EXPECT_TRUE(TieneColor(imagen, qRgb(255, 0, 0)));  // the channel's carrier

    // A carrier near 0 Hz keeps the band inside the spectrum.
    const Analysis bajo = AnalisisCon(200);
    vista.setWWidthFreq(3000);
    vista.Draw(&bajo);
    EXPECT_DOUBLE_EQ(vista.lowHz(), 0);
    EXPECT_DOUBLE_EQ(vista.highHz(), 3000);

    // The waterfall adds a line per drawing; a bad channel or handle draws nothing.
    vista.setWType(1);
    for (int i = 0; i < 5; ++i) vista.Draw(2, &a);
    EXPECT_DOUBLE_EQ(vista.lowHz(), 1800 - 1500);
    vista.Draw(7, &bajo);
    vista.Draw(0, nullptr);
    EXPECT_DOUBLE_EQ(vista.lowHz(), 1800 - 1500);
}

TEST(VistasModem, NivelYErrorDeFrecuenciaDelCanal) {
    const Analysis a = AnalisisCon(1500);
    XMMVLvl nivel;
    nivel.resize(16, 80);
    nivel.Draw(0, &a);
    EXPECT_EQ(nivel.shownSn(), 22);
    EXPECT_TRUE(TieneColor(nivel.grab().toImage(), qRgb(0, 220, 0)));  // open squelch
    nivel.Draw(2, &a);
    EXPECT_EQ(nivel.shownSn(), 0);
    AFCLvl afc;
    afc.resize(80, 10);
    afc.DrawFreqErr(0, &a);
    EXPECT_DOUBLE_EQ(afc.shownError(), 3);
}
