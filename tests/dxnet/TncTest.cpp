/*
 * Drives ConexionNodo over a serial line whose far end is a pseudo-terminal in the same process.
 * SetUp maps the COM number to that terminal and gathers the bytes sent and the connection's
 * signals into fixture fields. Each test calls Conecta, waits with EsperaCondicion until those
 * fields show the expected effect, and then compares them. TearDown drops the mapping, so no test
 * inherits another's port.
 */
#include <gtest/gtest.h>

#include "ApoyoDxNet.h"
#include "dxnet/ConexionNodo.h"
#include "platform/serial/SerialPort.h"
#include "support/Pty.h"

using namespace bv;
using namespace bv::clientedx;
using dxnettest::EsperaCondicion;

namespace {

constexpr int kCom = 5;

// A TNC on a pseudo-terminal mapped to COM5, and the client's connection to it.
class TncTest : public ::testing::Test {
protected:
    void SetUp() override {
        tnc = std::make_unique<test::Pty>();
        serial::setDevice(kCom, tnc->device());
        QObject::connect(tnc.get(), &test::Pty::received, [this](const QByteArray& b) { recibido += b; });
        QObject::connect(&conexion, &ConexionNodo::Conectado, [this] { ++conectado; });
        QObject::connect(&conexion, &ConexionNodo::Cerrada, [this](bool estuvo) { cierres << estuvo; });
        QObject::connect(&conexion, &ConexionNodo::LineaRecibida,
                         [this](const QByteArray& b, bool) { lineas << QString::fromLatin1(b); });
        definicion.Nombre = QStringLiteral("Packet");
        definicion.Tipo = TipoCluster::Tnc;
        definicion.PuertoSerie = kCom;
        definicion.Velocidad = 1200;
        definicion.Ordenes = {QStringLiteral("MONITOR OFF"), QStringLiteral("C EA4XX-7")};
    }
    void TearDown() override { serial::resetDevices(); }

    std::unique_ptr<test::Pty> tnc;
    ConexionNodo conexion;
    DefinicionCluster definicion;
    QByteArray recibido;
    int conectado = 0;
    QList<bool> cierres;
    QStringList lineas;
};

}  // namespace

TEST_F(TncTest, AbreElPuertoDaElIndicativoYLasOrdenesYLeeLasLineas) {
    conexion.Conecta(definicion, QStringLiteral("EA4ZZZ"));
    EXPECT_TRUE(conexion.Abierta());
    // Three carriage returns stand for three commands: MYCALL plus the two entries in Ordenes.
    // Waiting for the last one keeps the comparison below from seeing a partial transfer.
    ASSERT_TRUE(EsperaCondicion([&] { return recibido.count('\r') == 3; })) << recibido.toStdString();
    EXPECT_EQ(recibido, QByteArray("MYCALL EA4ZZZ\rMONITOR OFF\rC EA4XX-7\r"));
    EXPECT_EQ(conectado, 1);
    EXPECT_TRUE(conexion.Conectada());
    EXPECT_EQ(tnc->baud(), 1200);

    // The node's lines through the TNC; a 255 byte is text there, not telnet.
    tnc->write("*** CONNECTED to EA4XX-7\rDX de EA4ABC: 14025.0 JA1XYZ CQ 1234Z\r\nCaf\xff\r");
    // A lone \r and the pair \r\n both end a line, and the pair counts once: the \n after 1234Z
    // must not add an empty line.
    ASSERT_TRUE(EsperaCondicion([&] { return lineas.size() == 3; })) << lineas.join(u'|').toStdString();
    EXPECT_EQ(lineas, (QStringList{"*** CONNECTED to EA4XX-7", "DX de EA4ABC: 14025.0 JA1XYZ CQ 1234Z",
                                   QString::fromLatin1("Caf\xff")}));

    // The bytes so far already end in \r, so without this the next wait would succeed before the
    // spot arrived.
    recibido.clear();
    EXPECT_TRUE(conexion.EnviaSpot(QStringLiteral("14025.0 JA1XYZ tnx")));
    ASSERT_TRUE(EsperaCondicion([&] { return recibido.endsWith('\r'); }));
    EXPECT_EQ(recibido, QByteArray("DX 14025.0 JA1XYZ tnx\r"));

    conexion.Desconecta();
    EXPECT_FALSE(conexion.Abierta());
    EXPECT_FALSE(conexion.EnviaSpot(QStringLiteral("14025.0 JA1XYZ")));
    EXPECT_TRUE(cierres.isEmpty()) << "a close of ours is not reported";
}

TEST_F(TncTest, ElLoginDeLaDefinicionVaEnLugarDelPropio) {
    definicion.Indicativo = QStringLiteral("EA4ZZZ-2");
    // With no orders left, MYCALL is the sole command and the first \r marks the end of the
    // exchange.
    definicion.Ordenes.clear();
    conexion.Conecta(definicion, QStringLiteral("EA4ZZZ"));
    ASSERT_TRUE(EsperaCondicion([&] { return recibido.endsWith('\r'); }));
    EXPECT_EQ(recibido, QByteArray("MYCALL EA4ZZZ-2\r"));
}

TEST_F(TncTest, UnPuertoQueNoExisteSeDiceComoConexionFallida) {
    // Replaces the mapping made by SetUp. The error text still names the COM port, not the device
    // path behind it.
    serial::setDevice(kCom, QStringLiteral("/nonexistent/tty-h131"));
    conexion.Conecta(definicion, QStringLiteral("EA4ZZZ"));
    ASSERT_TRUE(EsperaCondicion([&] { return !cierres.isEmpty(); }));
    // false means the connection never stood; one lost after Conectado reports true, as the next
    // test shows.
    EXPECT_EQ(cierres, QList<bool>{false});
    EXPECT_EQ(conexion.ErrorPuerto(), QStringLiteral("No existe el puerto COM5"));
    EXPECT_EQ(conectado, 0);
    EXPECT_FALSE(conexion.Abierta());
}

TEST_F(TncTest, UnTncQueDesapareceCierraLaConexion) {
    conexion.Conecta(definicion, QStringLiteral("EA4ZZZ"));
    // The hang-up has to come after Conectado, or the close could be that of a failed attempt.
    ASSERT_TRUE(EsperaCondicion([&] { return conectado == 1; }));
    tnc.reset();  // the cable pulled: the far end hangs up
    ASSERT_TRUE(EsperaCondicion([&] { return !cierres.isEmpty(); }));
    EXPECT_EQ(cierres, QList<bool>{true});
    EXPECT_FALSE(conexion.Abierta());
}
