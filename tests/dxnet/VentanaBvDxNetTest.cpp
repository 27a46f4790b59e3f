#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTcpServer>

#include "ApoyoDxNet.h"
#include "comun/Ajustes.h"
#include "dxnet/BvDxNet.h"
#include "platform/ui/MessageBox.h"
#include "support/TempFolder.h"

using namespace bv;
using namespace bv::dxnettest;

namespace {

// The window in the test's own process, beside a node and the stand-in.
class VentanaBvDxNetTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(bv40.Sirve()); }

    QString estado() const { return ventana.EstadoConexion->text(); }
    QStringList mostradas() const {
        QStringList l;
        for (int i = 0; i < ventana.ListaLineas->count(); ++i) l << ventana.ListaLineas->item(i)->text();
        return l;
    }

    test::TempFolder home{true};
    NodoPrueba nodo;
    Bv40Suplente bv40;
    clientedx::BvDxNet ventana;
};

}  // namespace

TEST_F(VentanaBvDxNetTest, ConElNodoDeLosAjustesConectaAlCargarMuestraLoQueLlegaYDesconecta) {
    // Load reads this setting and starts the connection itself, so it must be stored first.
    comun::GuardaAjuste(QStringLiteral("ServidorCluster"), nodo.Servidor());
    ASSERT_TRUE(ventana.Load(QStringLiteral("EA4ZZZ")));
    EXPECT_TRUE(ventana.windowTitle().startsWith(QStringLiteral("BvDxNet versión: ")));
    EXPECT_EQ(ventana.Nodo->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(ventana.Puerto->text(), QString::number(nodo.Puerto()));
    // Nothing has been awaited since Load, so the window is still in its connecting state here.
    EXPECT_EQ(estado(), QStringLiteral("Conectando con ") + nodo.Servidor());
    EXPECT_FALSE(ventana.Conectar->isEnabled());
    EXPECT_TRUE(ventana.Desconectar->isEnabled());
    ASSERT_TRUE(EsperaCondicion([&] { return nodo.Entrado(); }));
    EXPECT_EQ(estado(), QStringLiteral("Conectado con ") + nodo.Servidor());
    EXPECT_EQ(TipoCluster(), QStringLiteral("TELNET"));

    nodo.Envia("DX de EA4ABC: 14025.0 QQ7WD CQ DX 1234Z\r\nWWV de W0MU <18Z> :   SFI=150\r\n");
    // Five lines: three from the node's greeting and login, then the two sent above.
    ASSERT_TRUE(EsperaCondicion([&] { return ventana.ListaLineas->count() == 5; })) << mostradas().join(u'|').toStdString();
    EXPECT_EQ(mostradas(), (QStringList{QStringLiteral("Nodo de pruebas de Brivante"), QStringLiteral("login: "),
                                        QStringLiteral("Hola EA4ZZZ, bienvenido al nodo."),
                                        QStringLiteral("DX de EA4ABC: 14025.0 QQ7WD CQ DX 1234Z"),
                                        QStringLiteral("WWV de W0MU <18Z> :   SFI=150")}));
    // Just the DX spot is handed on, with its fields padded into columns; the WWV line stays in
    // the list alone.
    EXPECT_EQ(bv40.Pokes(), Bv40Suplente::Entrega(QStringLiteral(
                                "DX de EA4ABC:    14025.0 QQ7WD         CQ DX                          1234Z")));

    ventana.Desconectar->click();
    EXPECT_EQ(estado(), QStringLiteral("Desconectado"));
    EXPECT_EQ(TipoCluster(), QString());
    EXPECT_TRUE(ventana.Conectar->isEnabled());
    EXPECT_FALSE(ventana.Desconectar->isEnabled());
    ASSERT_TRUE(EsperaCondicion([&] { return !nodo.Abierta(); }));

    // Again, on the same node: a new login.
    ventana.Conectar->click();
    // The count of 2 proves a new connection, and Entrado that its login went through as well.
    ASSERT_TRUE(EsperaCondicion([&] { return nodo.Conexiones() == 2 && nodo.Entrado(); }));
}

TEST_F(VentanaBvDxNetTest, TrasUnCorteVuelveAConectarHastaQueElOperadorDesconecta) {
    comun::GuardaAjuste(QStringLiteral("ServidorCluster"), nodo.Servidor());
    ASSERT_TRUE(ventana.Load(QStringLiteral("EA4ZZZ")));
    ASSERT_TRUE(EsperaCondicion([&] { return nodo.Entrado(); }));
    nodo.Cierra();
    ASSERT_TRUE(EsperaCondicion([&] {
        return estado() == QStringLiteral("El nodo ha cerrado la conexión: se conecta otra vez dentro de 5 s");
    })) << estado().toStdString();
    EXPECT_EQ(TipoCluster(), QString());
    EXPECT_TRUE(ventana.Desconectar->isEnabled()) << "Desconectar stops the tries";
    // No button was clicked since the cut, so the second connection is the window's own doing.
    ASSERT_TRUE(EsperaCondicion([&] { return nodo.Conexiones() == 2 && nodo.Entrado(); }));
    EXPECT_EQ(estado(), QStringLiteral("Conectado con ") + nodo.Servidor());
    EXPECT_EQ(TipoCluster(), QStringLiteral("TELNET"));
    EXPECT_EQ(nodo.Lineas().filter(QStringLiteral("EA4ZZZ")).size(), 2) << "a login at every connection";

    // Dropped again at once: the pause grows.
    nodo.Cierra();
    // The second connection was too short to count as stable, so the series goes on from 5 to 10
    // instead of starting over.
    ASSERT_TRUE(EsperaCondicion([&] {
        return estado() == QStringLiteral("El nodo ha cerrado la conexión: se conecta otra vez dentro de 10 s");
    })) << estado().toStdString();
    ASSERT_TRUE(ventana.Reconexiones().Pendiente());
    // No connection is open at this point: the click has to cancel the waiting attempt, not close
    // a socket.
    ventana.Desconectar->click();
    EXPECT_FALSE(ventana.Reconexiones().Pendiente());
    EXPECT_EQ(estado(), QStringLiteral("Desconectado"));
    EXPECT_TRUE(ventana.Conectar->isEnabled());
    EXPECT_FALSE(ventana.Desconectar->isEnabled());
}

TEST(Reconexion, LaPausaCreceHastaUnMinutoYVuelveAEmpezarTrasUnaConexionEstable) {
    // The pause starts at 5 s and doubles with each attempt up to a ceiling: attempt 4 gives 5 * 8
    // = 40, and attempt 5 would give 80 but is held at 60. Attempt 40 checks that the ceiling also
    // holds where plain doubling would overflow an int.
    EXPECT_EQ(clientedx::Reconexion::Pausa(1), 5);
    EXPECT_EQ(clientedx::Reconexion::Pausa(2), 10);
    EXPECT_EQ(clientedx::Reconexion::Pausa(3), 20);
    EXPECT_EQ(clientedx::Reconexion::Pausa(4), 40);
    EXPECT_EQ(clientedx::Reconexion::Pausa(5), 60);
    EXPECT_EQ(clientedx::Reconexion::Pausa(40), 60);

    // Tries that fail, and connections that drop at once, lengthen the pause.
    clientedx::Reconexion r;
    QStringList pausas;
    // Odd rounds connect after the fall, so the falls at i = 2 and i = 4 are connections dropped
    // at once; they lengthen the pause just like failed tries. Round 5 ends connected, which is
    // why nothing is pending after the loop.
    for (int i = 0; i < 6; ++i) {
        pausas << QString::number(r.Cae());
        if (i % 2) r.Conectada();
    }
    EXPECT_EQ(pausas, (QStringList{"5", "10", "20", "40", "60", "60"}));
    EXPECT_FALSE(r.Pendiente()) << "a connection stands";
    r.Cae();
    EXPECT_TRUE(r.Pendiente());
    // Detiene clears both the pending attempt and the count, so the next falls give 5 and 10
    // again.
    r.Detiene();
    EXPECT_FALSE(r.Pendiente());
    EXPECT_EQ(r.Intento(), 0);
    EXPECT_EQ(r.Cae(), 5);
    EXPECT_EQ(r.Cae(), 10);

    // A connection that stood starts them over.
    clientedx::Reconexion estable(nullptr, 0);
    EXPECT_EQ(estable.Cae(), 5);
    EXPECT_EQ(estable.Cae(), 10);
    estable.Conectada();
    EXPECT_EQ(estable.Cae(), 5);
}
