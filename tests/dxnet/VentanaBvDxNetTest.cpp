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
    comun::GuardaAjuste(QStringLiteral("ServidorCluster"), nodo.Servidor());
    ASSERT_TRUE(ventana.Load(QStringLiteral("EA4ZZZ")));
    EXPECT_TRUE(ventana.windowTitle().startsWith(QStringLiteral("BvDxNet versión: ")));
    EXPECT_EQ(ventana.Nodo->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(ventana.Puerto->text(), QString::number(nodo.Puerto()));
    EXPECT_EQ(estado(), QStringLiteral("Conectando con ") + nodo.Servidor());
    EXPECT_FALSE(ventana.Conectar->isEnabled());
    EXPECT_TRUE(ventana.Desconectar->isEnabled());
    ASSERT_TRUE(EsperaCondicion([&] { return nodo.Entrado(); }));
    EXPECT_EQ(estado(), QStringLiteral("Conectado con ") + nodo.Servidor());
    EXPECT_EQ(TipoCluster(), QStringLiteral("TELNET"));

    nodo.Envia("DX de EA4ABC: 14025.0 QQ7WD CQ DX 1234Z\r\nWWV de W0MU <18Z> :   SFI=150\r\n");
    ASSERT_TRUE(EsperaCondicion([&] { return ventana.ListaLineas->count() == 5; })) << mostradas().join(u'|').toStdString();
    EXPECT_EQ(mostradas(), (QStringList{QStringLiteral("Nodo de pruebas de Brivante"), QStringLiteral("login: "),
                                        QStringLiteral("Hola EA4ZZZ, bienvenido al nodo."),
                                        QStringLiteral("DX de EA4ABC: 14025.0 QQ7WD CQ DX 1234Z"),
                                        QStringLiteral("WWV de W0MU <18Z> :   SFI=150")}));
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
    ASSERT_TRUE(EsperaCondicion([&] { return nodo.Conexiones() == 2 && nodo.Entrado(); }));
}

TEST_F(VentanaBvDxNetTest, TrasUnCorteVuelveAConectarHastaQueElOperadorDesconecta) {
    comun::GuardaAjuste(QStringLiteral("ServidorCluster"), nodo.Servidor());
    ASSERT_TRUE(ventana.Load(QStringLiteral("EA4ZZZ")));
    ASSERT_TRUE(EsperaCondicion([&] { return nodo.Entrado(); }));
    const QString corte = QStringLiteral("El nodo ha cerrado la conexión: se conecta otra vez dentro de 5 s");
    for (int vez = 2; vez <= 3; ++vez) {
        SCOPED_TRACE(vez);
        nodo.Cierra();
        // Each connection that stood starts again from the shortest pause.
        ASSERT_TRUE(EsperaCondicion([&] { return estado() == corte; })) << estado().toStdString();
        EXPECT_EQ(TipoCluster(), QString());
        EXPECT_TRUE(ventana.Desconectar->isEnabled()) << "Desconectar stops the tries";
        ASSERT_TRUE(EsperaCondicion([&] { return nodo.Conexiones() == vez && nodo.Entrado(); }));
        EXPECT_EQ(estado(), QStringLiteral("Conectado con ") + nodo.Servidor());
        EXPECT_EQ(TipoCluster(), QStringLiteral("TELNET"));
    }
    EXPECT_EQ(nodo.Lineas().filter(QStringLiteral("EA4ZZZ")).size(), 3) << "a login at every connection";

    nodo.Cierra();
    ASSERT_TRUE(EsperaCondicion([&] { return estado() == corte; }));
    ASSERT_TRUE(ventana.Reconexiones().Pendiente());
    ventana.Desconectar->click();
    EXPECT_FALSE(ventana.Reconexiones().Pendiente());
    EXPECT_EQ(estado(), QStringLiteral("Desconectado"));
    EXPECT_TRUE(ventana.Conectar->isEnabled());
    EXPECT_FALSE(ventana.Desconectar->isEnabled());
}

TEST(Reconexion, LaPausaCreceHastaUnMinutoYVuelveAEmpezarTrasConectar) {
    EXPECT_EQ(clientedx::Reconexion::Pausa(1), 5);
    EXPECT_EQ(clientedx::Reconexion::Pausa(2), 10);
    EXPECT_EQ(clientedx::Reconexion::Pausa(3), 20);
    EXPECT_EQ(clientedx::Reconexion::Pausa(4), 40);
    EXPECT_EQ(clientedx::Reconexion::Pausa(5), 60);
    EXPECT_EQ(clientedx::Reconexion::Pausa(40), 60);

    clientedx::Reconexion r;
    QStringList pausas;
    for (int i = 0; i < 6; ++i) pausas << QString::number(r.Cae());
    EXPECT_EQ(pausas, (QStringList{"5", "10", "20", "40", "60", "60"}));
    EXPECT_TRUE(r.Pendiente());
    r.Conectada();
    EXPECT_FALSE(r.Pendiente());
    EXPECT_EQ(r.Intento(), 0);
    EXPECT_EQ(r.Cae(), 5);
    r.Detiene();
    EXPECT_FALSE(r.Pendiente());
    EXPECT_EQ(r.Cae(), 5);
}

TEST_F(VentanaBvDxNetTest, SinNodoNoConectaYConectarPideUnNodoYUnPuertoValidosYLosGuarda) {
    ASSERT_TRUE(ventana.Load(QStringLiteral("EA4ZZZ")));
    EXPECT_EQ(ventana.Nodo->text(), QString());
    EXPECT_EQ(ventana.Puerto->text(), QString());
    EXPECT_EQ(estado(), QStringLiteral("Desconectado"));
    EXPECT_TRUE(ventana.Conectar->isEnabled());
    EXPECT_EQ(TipoCluster(), QString());

    const QString faltaNodo = QStringLiteral(
        "Escriba en Nodo el nombre o la dirección IP del nodo del CLUSTER, sin blancos ni puerto");
    const QString malPuerto = QStringLiteral("El puerto del nodo debe ser un número de 1 a 65535");
    const struct {
        const char *nodo, *puerto, *aviso;
    } casos[] = {{"", "7300", "nodo"},         {"  ", "", "nodo"},      {"127.0.0.1:7300", "", "nodo"},
                 {"nodo dx", "7300", "nodo"}, {"127.0.0.1", "0", "puerto"}, {"127.0.0.1", "70000", "puerto"},
                 {"127.0.0.1", "73a", "puerto"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.nodo) + "|" + c.puerto);
        ui::BoxScript guion;
        ventana.Nodo->setText(QString::fromLatin1(c.nodo));
        ventana.Puerto->setText(QString::fromLatin1(c.puerto));
        ventana.Conectar->click();
        ASSERT_EQ(guion.boxes().size(), 1);
        EXPECT_EQ(guion.boxes()[0].title, QStringLiteral("ERROR"));
        EXPECT_EQ(guion.boxes()[0].text, qstrcmp(c.aviso, "nodo") == 0 ? faltaNodo : malPuerto);
        EXPECT_EQ(estado(), QStringLiteral("Desconectado"));
    }
    EXPECT_EQ(comun::Ajuste(QStringLiteral("ServidorCluster"), QStringLiteral("-")), QStringLiteral("-"));

    ui::BoxScript guion;
    ventana.Nodo->setText(QStringLiteral(" 127.0.0.1 "));
    ventana.Puerto->setText(QString::number(nodo.Puerto()));
    ventana.Conectar->click();
    ASSERT_TRUE(EsperaCondicion([&] { return nodo.Entrado(); }));
    EXPECT_EQ(comun::Ajuste(QStringLiteral("ServidorCluster"), QString()), nodo.Servidor());
    EXPECT_EQ(guion.boxes().size(), 0);
}

TEST_F(VentanaBvDxNetTest, UnNodoQueNoAtiendeSeDiceYCerrarLaVentanaSoloLaMinimiza) {
    quint16 cerrado = 0;
    {
        QTcpServer libre;
        ASSERT_TRUE(libre.listen(QHostAddress::LocalHost, 0));
        cerrado = libre.serverPort();
    }
    comun::GuardaAjuste(QStringLiteral("ServidorCluster"), QStringLiteral("127.0.0.1:%1").arg(cerrado));
    ASSERT_TRUE(ventana.Load(QStringLiteral("EA4ZZZ")));
    ASSERT_TRUE(EsperaCondicion([&] { return ventana.Conectar->isEnabled(); }));
    EXPECT_EQ(estado(), QStringLiteral("No se ha podido conectar con 127.0.0.1:%1").arg(cerrado));
    EXPECT_EQ(TipoCluster(), QString());

    ventana.show();
    ASSERT_TRUE(EsperaCondicion([&] { return ventana.isVisible(); }));
    EXPECT_FALSE(ventana.close());
    EXPECT_TRUE(ventana.isVisible());
    EXPECT_TRUE(ventana.isMinimized());
}

TEST_F(VentanaBvDxNetTest, LaVentanaGuardaLasUltimasLineasYEnviaSoloLasQueCaben) {
    comun::GuardaAjuste(QStringLiteral("ServidorCluster"), nodo.Servidor());
    ASSERT_TRUE(ventana.Load(QStringLiteral("EA4ZZZ")));
    ASSERT_TRUE(EsperaCondicion([&] { return nodo.Entrado(); }));
    const int total = clientedx::MaximoLineasMostradas + 10;
    QByteArray muchas;
    for (int i = 1; i <= total; ++i) muchas += "linea " + QByteArray::number(i) + "\r\n";
    nodo.Envia(muchas);
    ASSERT_TRUE(EsperaCondicion([&] { return mostradas().value(mostradas().size() - 1) == QStringLiteral("linea %1").arg(total); }));
    EXPECT_EQ(ventana.ListaLineas->count(), clientedx::MaximoLineasMostradas);
    EXPECT_EQ(mostradas().first(), QStringLiteral("linea %1").arg(total - clientedx::MaximoLineasMostradas + 1));
    EXPECT_TRUE(bv40.Pokes().isEmpty());
}
