/*
 * Checks the backup volume code without touching a file. One table sends each header through
 * EscribeCabecera, compares the result byte for byte with a line built by hand, and reads that
 * same line back with LeeCabecera; later cases give hand-built lines to the reader alone. The
 * second test covers volume names, numeric fields, disk counts and the grouping of digits.
 */
#include <gtest/gtest.h>

#include "tools/VolumenCopia.h"

using namespace bv::herramientas;

namespace {

// A header line built by hand from the column table.
QByteArray AMano(const char* volumen, const char* fichero, const char* id, const char* resto, const char* libre,
                 const QByteArray& carpeta) {
    // The line starts as 128 blanks and each value is laid over them, so gaps stay blank. Columns
    // count from 1, hence col - 1. A folder cut to 78 bytes at column 51 ends exactly at byte 128,
    // so the line does not grow.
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
    // 105 bytes, more than the folder field holds. With the long name, 3 dots, 57 bytes of folder,
    // a slash and 16 bytes of name make 77; with the short name the folder keeps its start
    // instead.
    const QByteArray largo = QByteArray("/home/operador/") + QByteArray(90, 'x');
    struct Caso {
        CabeceraVolumen c;
        QByteArray esperado;
        // Kept apart from c because reading may give back less than was written: 123456 goes out
        // as " 12345" and comes back as 12345.
        QString ficheroLeido, carpetaLeida;
        qint32 identidadLeida;
    } casos[] = {
        {{"BvSegV40.001", "Estacion.Mdb", 123456, 2000000, 1457664, "/home/op"},
         AMano("BvSegV40.001", "Estacion.Mdb", " 12345", " 2000000", " 1457664", "/home/op"),
         "Estacion.Mdb",
         "/home/op",
         12345},
        // A longer name keeps 12 characters in its field and travels whole as
        // the end of the folder, which gives way from its start when need be.
        {{"BvSegV40.010", "LibrosRidedir.mdb", 7, 20480, 300, "/p"},
         AMano("BvSegV40.010", "LibrosRidedi", " 7", " 20480", " 300", "/p/LibrosRidedir.mdb"),
         "LibrosRidedir.mdb",
         "/p",
         7},
        {{"BvSegV40.001", "LibroDeEA4ZZ.Mdb", 1, 9, 900, QString::fromLatin1(largo)},
         AMano("BvSegV40.001", "LibroDeEA4ZZ", " 1", " 9", " 900",
               "..." + largo.right(77 - 17 - 3) + "/LibroDeEA4ZZ.Mdb"),
         "LibroDeEA4ZZ.Mdb",
         "..." + QString::fromLatin1(largo.right(77 - 17 - 3)),
         1},
        {{"BvSegV40.100", "a.b", 0, 5, 129, QString::fromLatin1(largo)},
         AMano("BvSegV40.100", "a.b", " 0", " 5", " 129", largo),
         "a.b",
         QString::fromLatin1(largo.left(77)),
         0},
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
    // One byte short of a full header is refused.
    EXPECT_FALSE(LeeCabecera(QByteArray(127, ' ')));

    // A set of an older version: the 12 characters and the folder, as before,
    // even when the folder's last part looks like a name.
    for (const char* carpeta : {"/p", "/home/LibrosRidedi", "C:\\BV\\LibrosRidedi"}) {
        const auto vieja = LeeCabecera(AMano("BvSegV40.001", "LibrosRidedi", " 7", " 5", " 300", carpeta));
        ASSERT_TRUE(vieja);
        EXPECT_EQ(vieja->fichero, "LibrosRidedi") << carpeta;
        EXPECT_EQ(vieja->carpeta, carpeta);
    }
    // Here the last part of the folder begins with the 12 characters of the name field and goes on
    // beyond them, so it is read as the whole name. A backslash parts it from the folder as a
    // slash does.
    const auto windows =
        LeeCabecera(AMano("BvSegV40.001", "LibrosRidedi", " 7", " 5", " 300", "C:\\BV\\LibrosRidedir.mdb"));
    EXPECT_EQ(windows->fichero, "LibrosRidedir.mdb");
    EXPECT_EQ(windows->carpeta, "C:\\BV");
}

TEST(VolumenCopia, NombresCamposYDisquetes) {
    EXPECT_EQ(NombreVolumen("BvSegV40", 1), "BvSegV40.001");
    EXPECT_EQ(NombreVolumen("BvSegV40", 10), "BvSegV40.010");
    EXPECT_EQ(NombreVolumen("BvSegV40", 100), "BvSegV40.100");
    // The set comes back in its own capitals however the file name is written; a numeric ending
    // alone does not make a volume.
    ASSERT_TRUE(SetDeVolumen("bvsegv30.007"));
    EXPECT_EQ(SetDeVolumen("bvsegv30.007")->first, "BvSegV30");
    EXPECT_EQ(SetDeVolumen("bvsegv30.007")->second, 7);
    EXPECT_FALSE(SetDeVolumen("BvSegV40.txt"));
    EXPECT_FALSE(SetDeVolumen("notas.001"));

    // Leading blanks are skipped and reading stops at the first character that is no digit;
    // without digits the value is 0, and one too large stays at the 32-bit maximum.
    EXPECT_EQ(ValorCampo("   42xyz"), 42);
    EXPECT_EQ(ValorCampo("-17"), -17);
    EXPECT_EQ(ValorCampo("  abc"), 0);
    EXPECT_EQ(ValorCampo("9999999999"), 2147483647);

    EXPECT_EQ(DisquetesNecesarios(1455103), 1);
    EXPECT_EQ(DisquetesNecesarios(1455104), 2);
    EXPECT_EQ(DisquetesNecesarios(2000000), 2);
    // On media of a known free space: the volumes the backup writes.
    EXPECT_EQ(DisquetesNecesarios(872, 1000), 1);
    // The 128 bytes of the header come off the free space: 1000 leaves 872 for data, so 873 takes
    // a second disk. Likewise 20480 + 128 leaves 20480, and 40960 fills exactly two.
    EXPECT_EQ(DisquetesNecesarios(873, 1000), 2);
    EXPECT_EQ(DisquetesNecesarios(40960, 20480 + 128), 2);
    EXPECT_EQ(DisquetesNecesarios(200704, 50000000), 1);

    // Zero gives an empty text, not a "0".
    for (auto [n, texto] : {std::pair<qint64, const char*>{0, ""},
                            {7, "7"},
                            {999, "999"},
                            {1000, "1.000"},
                            {200704, "200.704"},
                            {999999999, "999.999.999"}}) {
        EXPECT_EQ(Cuenta(n), texto);
    }
}
