// The palette and the font sizes that the label designs store by position.

#include <gtest/gtest.h>

#include "comun/Valores.h"
#include "qsl/Paleta.h"

namespace {

using namespace bv::qsl;

// Checks the palette and font tables that are looked up by position, and that a length typed with
// a comma or a point becomes the same number of twips. Each table is probed at its size and at
// chosen positions, so an inserted, lost or moved entry makes a probe fail.
TEST(Paleta, TamanosPorPosicionYColoresConSusNombres) {
    CargaTamanosFuente();
    CargaTamanosFuente();  // refilled, not appended
    ASSERT_EQ(TamanosFuente().size(), 15);
    const std::pair<int, const char*> tamanos[] = {{0, "4"}, {4, "8"}, {7, "12"}, {8, "14"}, {14, "80"}};
    for (const auto& [posicion, puntos] : tamanos)
        EXPECT_EQ(TamanosFuente().at(posicion), QString::fromLatin1(puntos)) << posicion;

    ASSERT_EQ(NombresPaleta().size(), 16);
    struct Color {
        int n;
        const char* nombre;
        QColor rgb;
    };
    const Color colores[] = {{0, "Negro", QColor(0, 0, 0)},
                             {7, "Blanco", QColor(192, 192, 192)},
                             {8, "Gris", QColor(128, 128, 128)},
                             {11, "Aguamarina Claro", QColor(0, 255, 255)},
                             {15, "Blanco Brillante", QColor(255, 255, 255)}};
    for (const Color& c : colores) {
        EXPECT_EQ(ColorPaleta(c.n), c.rgb) << c.n;
        EXPECT_EQ(NombresPaleta().at(c.n), QString::fromLatin1(c.nombre)) << c.n;
    }
    // Valid colours are 0 to 15; 16 is the first number past the end and gives black.
    EXPECT_EQ(ColorPaleta(16), QColor(0, 0, 0));
}

// A measure of a design, typed with either decimal mark, in twips.
TEST(Paleta, UnaMedidaConComaOPuntoDaLosMismosTwips) {
    for (const char* texto : {"25,4", "25.4"}) {
        float mm = 0;
        ASSERT_TRUE(bv::comun::ConvierteTextoEnNumero(QString::fromLatin1(texto), mm));
        // At 56.7 twips per millimetre, 25.4 gives 1440.18. The tolerance takes up the rounding of
        // the float.
        EXPECT_NEAR(mm * 56.7, 1440.18, 0.001) << texto;
    }
}

}  // namespace
