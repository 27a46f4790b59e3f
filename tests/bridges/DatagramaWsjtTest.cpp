#include <gtest/gtest.h>

#include "ApoyoPuente.h"
#include "bridges/DatagramaWsjt.h"

using namespace bv::puentes;
using bv::puentestest::Captura;
using bv::puentestest::Datagrama;
using Clase = DatagramaWsjt::Clase;

namespace {

const QByteArray kAdif = "<adif_ver:5>3.1.0\n<EOH>\n<call:5>QQ7WD <mode:3>FT8 <EOR>";

TEST(DatagramaWsjt, AdifRegistradoDeLosDosEsquemas) {
    for (quint32 esquema : {2u, 3u}) {
        const DatagramaWsjt d = LeeDatagramaWsjt(Datagrama(esquema, 12, {"WSJT-X", kAdif}));
        EXPECT_EQ(d.clase, Clase::Adif) << esquema;
        EXPECT_EQ(d.texto, QString::fromLatin1(kAdif)) << esquema;
    }
    // Texts in UTF-8, as WSJT-X writes them.
    const DatagramaWsjt d = LeeDatagramaWsjt(Datagrama(2, 12, {"WSJT-X", "<comment:6>Peñas <eor>"}));
    EXPECT_EQ(d.texto, QStringLiteral("<comment:6>Peñas <eor>"));
}

TEST(DatagramaWsjt, CapturaReal) {
    const DatagramaWsjt d = LeeDatagramaWsjt(Captura("adif-registrado.hex"));
    ASSERT_EQ(d.clase, Clase::Adif);
    EXPECT_TRUE(d.texto.contains(QStringLiteral("<call:4>T3ST")));
    EXPECT_TRUE(d.texto.endsWith(QStringLiteral("<EOR>")));
    for (const char* otro : {"latido.hex", "estado.hex", "descodificado.hex"})
        EXPECT_EQ(LeeDatagramaWsjt(Captura(otro)).clase, Clase::Otro) << otro;
}

TEST(DatagramaWsjt, LoQueNoSeEntiendeSeDesecha) {
    const QByteArray bueno = Datagrama(2, 12, {"WSJT-X", kAdif});
    // Every cut of a good datagram past its magic number is bad.
    for (qsizetype n = 4; n < bueno.size(); ++n)
        EXPECT_EQ(LeeDatagramaWsjt(bueno.left(n)).clase, Clase::Invalido) << n;
    // A string longer than what is left, a schema we do not know.
    QByteArray largo = bueno;
    largo[22] = char(0x7f);
    EXPECT_EQ(LeeDatagramaWsjt(largo).clase, Clase::Invalido);
    EXPECT_EQ(LeeDatagramaWsjt(Datagrama(9, 12, {"WSJT-X", kAdif})).clase, Clase::Invalido);
    // A null id is allowed; a null ADIF text logs nothing.
    const DatagramaWsjt nulo = LeeDatagramaWsjt(Datagrama(2, 12, {QByteArray(), QByteArray()}));
    EXPECT_EQ(nulo.clase, Clase::Adif);
    EXPECT_TRUE(nulo.texto.isEmpty());
}

TEST(DatagramaWsjt, SinNumeroMagicoEsTextoAdif) {
    const DatagramaWsjt d = LeeDatagramaWsjt(kAdif);
    EXPECT_EQ(d.clase, Clase::Adif);
    EXPECT_EQ(d.texto, QString::fromLatin1(kAdif));
    // Bytes that are no UTF-8 are Windows-1252.
    EXPECT_EQ(LeeDatagramaWsjt(QByteArray("<name:4>Pe\xf1" "a")).texto, QStringLiteral("<name:4>Peña"));
    EXPECT_EQ(TextoRecibido(QByteArray("\x80")), QStringLiteral("€"));
}

}  // namespace
