/*
 * Checks how the server's version list is read into a fixed set of updatable elements and how the
 * versions are then compared. LeeListaVersiones fills in the server's version, and
 * ComparaVersiones, which runs on the same set afterwards, marks the newer elements and returns
 * whether there are any.
 */
#include <gtest/gtest.h>

#include "update/ElementosActualizables.h"

using namespace bv::actualizacion;

namespace {

// The result refers into `e`, so it shows later changes and must not outlive it. The name has to
// be a known element, as the index is used directly.
const ElementoActualizable& de(const Elementos13& e, const char* nombre) {
    return e[IndiceElemento(QString::fromLatin1(nombre))];
}

}  // namespace

TEST(ListaVersionesTest, CadaLineaDaSuVersionAlElementoQueLaEmpieza) {
    Elementos13 e;
    LeeListaVersiones(
        "Bv40\r\n"
        "Bv40.04.00.00.15\r\n"
        "BvCat.1.0.0.1\n"
        "BvCat.1.0.0.2\n"      // a later line wins
        "bvdxnet.9.0.0.0\r\n"  // letter case counts
        "Otro.1.0.0.0\r\n"
        "ZodevaVUZ.  2.0.0.2  \r\n"
        "GarzilNuevo.1.0.0.7\r\n"  // the name begins the line
        "Pelmex\r\n"
        "Tolvex.\r\n"
        "\r\n",
        e);
    // The text after the first dot is kept as written, zeros included; the earlier line without a
    // dot supplies no version.
    EXPECT_EQ(de(e, "Bv40").VersionServidor, "04.00.00.15");
    EXPECT_EQ(de(e, "BvCat").VersionServidor, "1.0.0.2");
    EXPECT_EQ(de(e, "BvDxNet").VersionServidor, "");
    EXPECT_EQ(de(e, "ZodevaVUZ").VersionServidor, "2.0.0.2");
    EXPECT_EQ(de(e, "Garzil").VersionServidor, "1.0.0.7");
    EXPECT_EQ(de(e, "Pelmex").VersionServidor, "");
    EXPECT_EQ(de(e, "Tolvex").VersionServidor, "");
    for (const auto& x : e) EXPECT_EQ(x.VersionLocal, "0") << "only the server's versions change";
}

TEST(ListaVersionesTest, ComparacionYReglaDePelmex) {
    Elementos13 e;
    // Sets both versions at once; an empty server version stands for an element the server does
    // not list.
    auto pon = [&](const char* nombre, const char* local, const char* servidor) {
        auto& x = e[IndiceElemento(QString::fromLatin1(nombre))];
        x.VersionLocal = QString::fromLatin1(local);
        x.VersionServidor = QString::fromLatin1(servidor);
    };
    pon("Bv40", "1.0.16.0", "1.1.0.0");
    pon("ClubBv", "1.1.0.0", "1.0.16.0");
    pon("BvDxNet", "01.00.00.05", "1.0.0.5");
    pon("BvAudio", "1.0.1.0", "1.0.0.17");
    pon("Pelmex", "0", "3.0.0.0");
    pon("Garzil", "01.00.00.05", "01.00.00.05");
    EXPECT_TRUE(ComparaVersiones(e));
    EXPECT_TRUE(de(e, "Bv40").Nueva);
    EXPECT_EQ(de(e, "Bv40").NumeroServidor, 65792);
    EXPECT_EQ(de(e, "Bv40").NumeroLocal, 65792) << "the same number, yet newer";
    EXPECT_FALSE(de(e, "ClubBv").Nueva);
    EXPECT_EQ(de(e, "ClubBv").NumeroServidor, 0);
    EXPECT_FALSE(de(e, "BvDxNet").Nueva);
    EXPECT_FALSE(de(e, "BvAudio").Nueva);
    EXPECT_TRUE(de(e, "Pelmex").Nueva);
    EXPECT_FALSE(de(e, "Garzil").Nueva);
    EXPECT_FALSE(de(e, "BvCat").Nueva) << "not listed";

    // Pelmex is held back once the local Garzil is above 1.0.0.5. The same set is compared
    // repeatedly, so its flag has to be worked out afresh and not just raised.
    for (const char* garzil : {"01.00.00.06", "1.0.0.6", "2.0.0.2"}) {
        pon("Garzil", garzil, "");
        ComparaVersiones(e);
        EXPECT_FALSE(de(e, "Pelmex").Nueva) << garzil;
    }
    for (const char* garzil : {"1.0.0.4", "0", "1.0.0.5"}) {
        pon("Garzil", garzil, "");
        ComparaVersiones(e);
        EXPECT_TRUE(de(e, "Pelmex").Nueva) << garzil;
    }

    Elementos13 nada;
    EXPECT_FALSE(ComparaVersiones(nada));
}
