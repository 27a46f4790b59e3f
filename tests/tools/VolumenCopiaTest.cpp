#include <gtest/gtest.h>

#include "tools/VolumenCopia.h"

using namespace bv::herramientas;

namespace {

// A header line built by hand from the column table.
QByteArray AMano(const char* volumen, const char* fichero, const char* id, const char* resto, const char* libre,
                 const QByteArray& carpeta) {
    QByteArray l(128, ' ');
    auto pon = [&](int col, const QByteArray& v) { l.replace(col - 1, v.size(), v); };
    pon(1, volumen);
    pon(13, fichero);
    pon(25, id);
    pon(31, resto);
    pon(41, libre);
    pon(51, carpeta.left(78));
    return l;
}

}  // namespace

TEST(VolumenCopia, CabecerasEscritasComoLaTablaDeColumnas) {
    const QByteArray largo = QByteArray("/home/operador/") + QByteArray(90, 'x');
    struct Caso {
        CabeceraVolumen c;
        QByteArray esperado;
        QString ficheroLeido, carpetaLeida;
        qint32 identidadLeida;
    } casos[] = {
        {{"BvSegV40.001", "Estacion.Mdb", 123456, 2000000, 1457664, "/home/op"},
         AMano("BvSegV40.001", "Estacion.Mdb", " 12345", " 2000000", " 1457664", "/home/op"), "Estacion.Mdb",
         "/home/op", 12345},
        {{"BvSegV40.010", "LibrosRidedir.mdb", 7, 20480, 300, "/p"},
         AMano("BvSegV40.010", "LibrosRidedi", " 7", " 20480", " 300", "/p"), "LibrosRidedi", "/p", 7},
        {{"BvSegV40.100", "a.b", 0, 5, 129, QString::fromLatin1(largo)},
         AMano("BvSegV40.100", "a.b", " 0", " 5", " 129", largo), "a.b", QString::fromLatin1(largo.left(77)), 0},
    };
    for (const auto& caso : casos) {
        const QByteArray hecha = EscribeCabecera(caso.c);
        EXPECT_EQ(hecha, caso.esperado) << caso.c.fichero.toStdString();
        const auto leida = LeeCabecera(hecha);
        ASSERT_TRUE(leida);
        EXPECT_EQ(leida->volumen, caso.c.volumen);
        EXPECT_EQ(leida->fichero, caso.ficheroLeido);
        EXPECT_EQ(leida->identidad, caso.identidadLeida);
        EXPECT_EQ(leida->bytesRestantes, caso.c.bytesRestantes);
        EXPECT_EQ(leida->espacioLibre, caso.c.espacioLibre);
        EXPECT_EQ(leida->carpeta, caso.carpetaLeida);
    }
    EXPECT_FALSE(LeeCabecera(QByteArray(127, ' ')));
}

TEST(VolumenCopia, NombresCamposYDisquetes) {
    EXPECT_EQ(NombreVolumen("BvSegV40", 1), "BvSegV40.001");
    EXPECT_EQ(NombreVolumen("BvSegV40", 10), "BvSegV40.010");
    EXPECT_EQ(NombreVolumen("BvSegV40", 100), "BvSegV40.100");
    ASSERT_TRUE(SetDeVolumen("bvsegv30.007"));
    EXPECT_EQ(SetDeVolumen("bvsegv30.007")->first, "BvSegV30");
    EXPECT_EQ(SetDeVolumen("bvsegv30.007")->second, 7);
    EXPECT_FALSE(SetDeVolumen("BvSegV40.txt"));
    EXPECT_FALSE(SetDeVolumen("notas.001"));

    EXPECT_EQ(ValorCampo("   42xyz"), 42);
    EXPECT_EQ(ValorCampo("-17"), -17);
    EXPECT_EQ(ValorCampo("  abc"), 0);
    EXPECT_EQ(ValorCampo("9999999999"), 2147483647);

    EXPECT_EQ(DisquetesNecesarios(1455103), 1);
    EXPECT_EQ(DisquetesNecesarios(1455104), 2);
    EXPECT_EQ(DisquetesNecesarios(2000000), 2);
}
