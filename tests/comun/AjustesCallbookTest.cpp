// The host and account settings of the online callbooks.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "comun/Ajustes.h"
#include "support/TempFolder.h"

namespace prueba_ajustes_callbook {

using namespace bv::comun;

TEST(AjustesCallbook, HostConPuertoOSinEl) {
    const struct {
        const char* texto;
        const char* nombre;
        quint16 puerto;
    } casos[] = {{"xmldata.qrz.com", "xmldata.qrz.com", 443},
                 {"127.0.0.1:5555", "127.0.0.1", 5555},
                 {" host:80 ", "host", 80},
                 {"host:99999", "host", 443},
                 {"host:abc", "host", 443},
                 {"ho\r\nst", "host", 443},
                 {"", "", 443}};
    for (const auto& c : casos) {
        const Servidor s = LeeServidor(QString::fromLatin1(c.texto), 443);
        EXPECT_EQ(s.Nombre, QString::fromLatin1(c.nombre)) << c.texto;
        EXPECT_EQ(s.Puerto, c.puerto) << c.texto;
        EXPECT_FALSE(s.Host.contains(QLatin1Char('\n'))) << c.texto;
    }
}

TEST(AjustesCallbook, PorDefectoYClaveTecleadaQuedaSellada) {
    bv::test::TempFolder home(true);
    QTemporaryDir config{bv::test::PlantillaTemporal()};
    const QByteArray previo = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    EXPECT_EQ(ServidorXmlQrz().Puerto, 443);
    EXPECT_EQ(ServidorWebQrz().Puerto, 80);
    EXPECT_EQ(ServidorHamQth().Puerto, 443);
    EXPECT_TRUE(ServidorServicioDatos().Nombre.isEmpty());
    EXPECT_EQ(LeeServidor(QStringLiteral("h"), PuertoServicioDatos).Puerto, 41044);
    EXPECT_EQ(EsperaCallbook(), 30000);

    GuardaAjuste(QString::fromLatin1(AjusteClaveHamQth), QStringLiteral("EnClaro9"));
    EXPECT_EQ(ClaveHamQth(), QStringLiteral("EnClaro9"));
    EXPECT_EQ(ClaveHamQth(), QStringLiteral("EnClaro9"));
    QFile ini(home.file(QStringLiteral("Brivante.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains("EnClaro9"));
    // A sealed value that does not open is no password.
    GuardaAjuste(QString::fromLatin1(AjusteClaveHamQth), QStringLiteral("sb1:AAAA"));
    EXPECT_TRUE(ClaveHamQth().isEmpty());
    qputenv("XDG_CONFIG_HOME", previo);
}

}  // namespace prueba_ajustes_callbook
