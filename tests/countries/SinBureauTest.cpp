#include <gtest/gtest.h>

#include "BasePaisesPrueba.h"
#include "countries/SinBureau.h"
#include "platform/ui/MessageBox.h"
#include "support/TempFolder.h"

namespace prueba_sin_bureau {

using namespace bv;
using namespace bv::paises;

const char* const kLista =
    "3B8, 3C, 3DA, 3X, 3W, 4J, 4W, 5A, 5R, 5T, 5U, 5V, 7O, 7P, 7Q, 8Q, 9L, 9N, 9U, 9X, A3, A5, A6, C2, C5, "
    "C6, CN, D2, D4, D6, E3, E4, HH, HV, HZ, J5, J6, J8, P2, P5, PZ, S0, S7, S9, ST, SU, T2, T30, T5, T8, "
    "TJ, TL, TN, TT, TU, TY, V3, V4, V6, V7, VP2E, VP2M, VP6, XU, XW, XZ, YA, Z2, Z8, ZA, ZD7, ZD8";

TEST(SinBureau, LaListaIncorporadaLlenaLasCasillasDeUnoASetentaYDos) {
    EXPECT_EQ(ClavesSinBureau(), QString::fromLatin1(kLista).split(QStringLiteral(", ")));
    PrefijosSinBureau()[100] = QStringLiteral("resto");
    CargaPrefijosSinBureau();
    const ListaSinBureau& lista = PrefijosSinBureau();
    EXPECT_TRUE(lista[0].isEmpty());
    EXPECT_EQ(lista[1], QStringLiteral("3B8"));
    EXPECT_EQ(lista[4], QStringLiteral("3X"));  // 3X before 3W, as the list is
    EXPECT_EQ(lista[72], QStringLiteral("ZD8"));
    for (std::size_t i = 73; i < lista.size(); ++i) EXPECT_TRUE(lista[i].isEmpty()) << i;
}

TEST(SinBureau, MarcaLosPaisesDeLaListaYAvisaDeLosQueFaltan) {
    test::TempFolder carpeta;
    const QString ruta = carpeta.file(QStringLiteral("PaisesDeXX.Mdb"));
    const QStringList faltan = {QStringLiteral("3W"), QStringLiteral("T30"), QStringLiteral("ZD8")};
    {
        auto base = test::CreaBasePaisesVacia(ruta);
        for (const QString& clave : ClavesSinBureau())
            if (!faltan.contains(clave)) test::AnadePais(*base, clave, QStringLiteral("País ") + clave);
        test::AnadePais(*base, QStringLiteral("EA"), QStringLiteral("España"));
        // A country marked already keeps its mark; nothing is unmarked.
        base->execute(QStringLiteral("UPDATE Dxcc SET PaisSinBureau = 1 WHERE Dxcc = 'EA'"));
    }
    CargaPrefijosSinBureau();
    ui::BoxScript guion;
    guion.answer(ui::Answer::Ok).answer(ui::Answer::Ok).answer(ui::Answer::Ok);
    MarcaPaisesSinBureau(ruta);
    ASSERT_EQ(guion.boxes().size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(guion.boxes()[i].text, QStringLiteral("No hay País = ") + faltan[i]);
        EXPECT_EQ(guion.boxes()[i].icon, ui::Icon::None);
        EXPECT_EQ(guion.boxes()[i].buttons, ui::Buttons::Ok);
    }
    EXPECT_EQ(guion.unexpected(), 0);
    auto base = db::Database::open(ruta);
    EXPECT_EQ(base->scalar(QStringLiteral("SELECT count(*) FROM Dxcc WHERE PaisSinBureau AND Dxcc <> 'EA'")).toInt(),
              69);
    EXPECT_EQ(base->scalar(QStringLiteral("SELECT count(*) FROM Dxcc WHERE NOT PaisSinBureau OR PaisSinBureau IS NULL"))
                  .toInt(),
              0);
}

}  // namespace prueba_sin_bureau
