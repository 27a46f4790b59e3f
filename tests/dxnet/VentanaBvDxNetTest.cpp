#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTcpServer>

#include "ApoyoDxNet.h"
#include "comun/Ajustes.h"
#include "dxnet/BvDxNet.h"
#include "dxnet/VentanasCluster.h"
#include "platform/db/Database.h"
#include "platform/serial/SerialPort.h"
#include "support/Pty.h"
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
    // The node of the settings became the first definition, chosen.
    ASSERT_EQ(ventana.ListaClusters->count(), 1);
    EXPECT_EQ(ventana.ListaClusters->currentItem()->text(),
              QStringLiteral("ServidorCluster  —  Telnet ") + nodo.Servidor());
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

// Two definitions made in the window, the filter set to one band and "not
// worked": only the spots that pass reach the windows, the others are shown
// marked; announcements always pass.
TEST_F(VentanaBvDxNetTest, LasDefinicionesYElFiltroSeHacenEnLaVentanaYSoloPasaLoQueCumple) {
    {
        auto paises = db::Database::open(LibroActualDePrueba(home.path()));
        paises->execute(QStringLiteral("UPDATE Dxcc SET Banda5Cw = 'T' WHERE Dxcc = 'JA'"));
        paises->close();
    }
    ASSERT_TRUE(ventana.Load(QStringLiteral("EA4ZZZ")));
    EXPECT_EQ(ventana.ListaClusters->count(), 0);
    EXPECT_FALSE(ventana.Conectar->isEnabled());
    EXPECT_EQ(estado(), QStringLiteral("Desconectado"));

    AlAbrirseDialogo([](QDialog& d) {
        auto& f = static_cast<clientedx::FDefinicionCluster&>(d);
        f.Nombre->setText(QStringLiteral("Packet"));
        f.Tipo->setCurrentIndex(1);
        f.PuertoSerie->setValue(3);
        f.Velocidad->setCurrentText(QStringLiteral("1200"));
        f.Ordenes->setPlainText(QStringLiteral("C EA4XX-7"));
        f.accept();
    });
    ventana.Anadir->click();
    const QString puerto = QString::number(nodo.Puerto());
    AlAbrirseDialogo([puerto](QDialog& d) {
        auto& f = static_cast<clientedx::FDefinicionCluster&>(d);
        f.Nombre->setText(QStringLiteral("Local"));
        f.Servidor->setText(QStringLiteral("127.0.0.1"));
        f.Puerto->setText(puerto);
        f.Ordenes->setPlainText(QStringLiteral("set/nobeep\n\nsh/dx 5"));
        f.accept();
    });
    ventana.Anadir->click();
    ASSERT_EQ(ventana.ListaClusters->count(), 2);
    EXPECT_EQ(ventana.ListaClusters->item(0)->text(), QStringLiteral("Local  —  Telnet 127.0.0.1:") + puerto);
    EXPECT_EQ(ventana.ListaClusters->item(1)->text(), QStringLiteral("Packet  —  TNC COM3 a 1200 baudios"));
    EXPECT_EQ(ventana.ListaClusters->currentRow(), 0) << "the one just added";

    AlAbrirseDialogo([](QDialog& d) {
        auto& f = static_cast<clientedx::FFiltroSpots&>(d);
        f.Bandas[clientedx::BandasFiltro().indexOf(QStringLiteral("14"))]->setChecked(true);
        f.Estado->setCurrentIndex(1);
        f.accept();
    });
    ventana.Filtro->click();
    EXPECT_EQ(ventana.ResumenFiltro->text(), QStringLiteral("Filtro de spots: bandas 14; no trabajados"));

    ventana.Conectar->click();
    ASSERT_TRUE(EsperaCondicion([&] { return nodo.Entrado() && nodo.Lineas().size() == 3; }))
        << nodo.Lineas().join(u'|').toStdString();
    EXPECT_EQ(nodo.Lineas(), (QStringList{"EA4ZZZ", "set/nobeep", "sh/dx 5"}));

    nodo.Envia("DX de EA4ABC: 14025.0 VK2AB CQ 1234Z\r\n"
               "DX de EA4ABC: 7025.0 VK2AB CQ 1235Z\r\n"
               "DX de EA4ABC: 14030.0 JA1XYZ CQ 1236Z\r\n"
               "To ALL de EA4ABC: hola\r\n");
    ASSERT_TRUE(EsperaCondicion([&] { return ventana.ListaLineas->count() == 7; }))
        << mostradas().join(u'|').toStdString();
    QList<bool> filtradas;
    for (int i = 3; i < 7; ++i) filtradas << ventana.ListaLineas->item(i)->data(clientedx::RolFiltrada).toBool();
    EXPECT_EQ(filtradas, (QList<bool>{false, true, true, false}));
    EXPECT_EQ(bv40.Pokes(),
              Bv40Suplente::Entrega(QStringLiteral(
                  "DX de EA4ABC:    14025.0 VK2AB         CQ                             1234Z")) +
                  Bv40Suplente::Entrega(QStringLiteral("To ALL de EA4ABC: hola")));

    // What was made is in the cluster database for the next start.
    clientedx::AdmCluster adm;
    EXPECT_EQ(adm.Elegido(), QStringLiteral("Local"));
    EXPECT_EQ(adm.Filtro().Bandas, QStringList{"14"});
    EXPECT_EQ(adm.Filtro().Estado, clientedx::ReglaEstado::NoTrabajados);
}

TEST_F(VentanaBvDxNetTest, UnaDefinicionMalaNoSeGuardaYSeCorrigeEnElMismoDialogo) {
    ASSERT_TRUE(ventana.Load(QStringLiteral("EA4ZZZ")));
    ui::BoxScript cajas;
    cajas.answer(ui::Answer::Ok);
    AlAbrirseDialogo([](QDialog& d) {
        auto& f = static_cast<clientedx::FDefinicionCluster&>(d);
        f.Nombre->setText(QStringLiteral("Malo"));
        f.Servidor->setText(QStringLiteral("nodo con blancos"));
        f.accept();  // refused: the dialog stays
        EXPECT_TRUE(f.isVisible());
        f.Servidor->setText(QStringLiteral("127.0.0.1"));
        f.accept();
    });
    ventana.Anadir->click();
    EXPECT_EQ(cajas.texts(), QStringList{QStringLiteral(
                                 "Escriba en Servidor el nombre o la dirección IP del nodo del CLUSTER, sin blancos ni "
                                 "puerto")});
    ASSERT_EQ(ventana.ListaClusters->count(), 1);

    cajas.answer(ui::Answer::Yes);
    ventana.Borrar->click();
    EXPECT_EQ(cajas.texts().last(), QStringLiteral("¿Borrar el cluster Malo?"));
    EXPECT_EQ(ventana.ListaClusters->count(), 0);
    EXPECT_FALSE(ventana.Modificar->isEnabled());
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
    ASSERT_TRUE(EsperaCondicion([&] { return nodo.Conexiones() == 2 && nodo.Entrado(); }));
    EXPECT_EQ(estado(), QStringLiteral("Conectado con ") + nodo.Servidor());
    EXPECT_EQ(TipoCluster(), QStringLiteral("TELNET"));
    EXPECT_EQ(nodo.Lineas().filter(QStringLiteral("EA4ZZZ")).size(), 2) << "a login at every connection";

    // Dropped again at once: the pause grows.
    nodo.Cierra();
    ASSERT_TRUE(EsperaCondicion([&] {
        return estado() == QStringLiteral("El nodo ha cerrado la conexión: se conecta otra vez dentro de 10 s");
    })) << estado().toStdString();
    ASSERT_TRUE(ventana.Reconexiones().Pendiente());
    ventana.Desconectar->click();
    EXPECT_FALSE(ventana.Reconexiones().Pendiente());
    EXPECT_EQ(estado(), QStringLiteral("Desconectado"));
    EXPECT_TRUE(ventana.Conectar->isEnabled());
    EXPECT_FALSE(ventana.Desconectar->isEnabled());
}

// A TNC that goes away is tried again as a node is, with its login again.
TEST_F(VentanaBvDxNetTest, UnTncPerdidoSeVuelveAConectarComoUnNodo) {
    auto tnc = std::make_unique<test::Pty>();
    serial::setDevice(7, tnc->device());
    {
        clientedx::AdmCluster adm;
        clientedx::DefinicionCluster d;
        d.Nombre = QStringLiteral("Packet");
        d.Tipo = clientedx::TipoCluster::Tnc;
        d.PuertoSerie = 7;
        ASSERT_EQ(adm.Guarda(d), QString());
        adm.PonElegido(d.Nombre);
    }
    ASSERT_TRUE(ventana.Load(QStringLiteral("EA4ZZZ")));
    ASSERT_TRUE(EsperaCondicion([&] { return estado() == QStringLiteral("Conectado con el TNC de COM7"); }))
        << estado().toStdString();
    EXPECT_EQ(TipoCluster(), QStringLiteral("TNC"));

    tnc.reset();
    ASSERT_TRUE(EsperaCondicion([&] {
        return estado() == QStringLiteral("Se ha perdido la conexión con el TNC de COM7: se conecta otra vez dentro de 5 s");
    })) << estado().toStdString();
    EXPECT_EQ(TipoCluster(), QString());

    tnc = std::make_unique<test::Pty>();
    serial::setDevice(7, tnc->device());
    QByteArray recibido;
    QObject::connect(tnc.get(), &test::Pty::received, [&](const QByteArray& b) { recibido += b; });
    ASSERT_TRUE(EsperaCondicion([&] { return recibido == "MYCALL EA4ZZZ\r"; })) << recibido.toStdString();
    EXPECT_EQ(estado(), QStringLiteral("Conectado con el TNC de COM7"));
    ventana.Desconectar->click();
    serial::resetDevices();
}

TEST(Reconexion, LaPausaCreceHastaUnMinutoYVuelveAEmpezarTrasUnaConexionEstable) {
    EXPECT_EQ(clientedx::Reconexion::Pausa(1), 5);
    EXPECT_EQ(clientedx::Reconexion::Pausa(2), 10);
    EXPECT_EQ(clientedx::Reconexion::Pausa(3), 20);
    EXPECT_EQ(clientedx::Reconexion::Pausa(4), 40);
    EXPECT_EQ(clientedx::Reconexion::Pausa(5), 60);
    EXPECT_EQ(clientedx::Reconexion::Pausa(40), 60);

    // Tries that fail, and connections that drop at once, lengthen the pause.
    clientedx::Reconexion r;
    QStringList pausas;
    for (int i = 0; i < 6; ++i) {
        pausas << QString::number(r.Cae());
        if (i % 2) r.Conectada();
    }
    EXPECT_EQ(pausas, (QStringList{"5", "10", "20", "40", "60", "60"}));
    EXPECT_FALSE(r.Pendiente()) << "a connection stands";
    r.Cae();
    EXPECT_TRUE(r.Pendiente());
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
