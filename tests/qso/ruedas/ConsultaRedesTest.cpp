// The nets window's QrzCom and DatosBrivante buttons: an online look-up
// against a fake QRZ web page on 127.0.0.1 fills the card, and the window's
// state word and commands come back at its end.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "LibroPrueba.h"
#include "VentanaRedes.h"
#include "comun/Ajustes.h"
#include "qso/ruedas/FQsos.h"
#include "qso/ruedas/SesionRuedas.h"
#include "stations/ConsultaInternet.h"
#include "stations/Estaciones.h"
#include "stations/LoginQrz.h"
#include "support/FakeServer.h"
#include "support/TempFolder.h"

namespace prueba_consulta_redes {

using namespace bv;
using qso::ColumnaSesion;
using qso::FQsos;

TEST(ConsultaRedes, QrzComRellenaLaFichaYDevuelveLaVentana) {
    test::LibroPrueba libro;
    if (!libro.listo()) GTEST_SKIP() << "templates not built";
    qso::Qso() = {};
    qso::EntradaQso() = {};
    qso::Sesion() = {};
    estaciones::ReiniciaLoginQrz();
    test::FakeServer web(false);
    comun::GuardaAjuste(QString::fromLatin1(comun::AjusteServidorWebQrz), web.host());
    web.addReply(test::FakeServer::Reply{
        {"HTTP/1.1 200 OK\r\n\r\n<html><body><span class=\"csign\">EA4ABC<br /></span>",
         "Luis Gomez<br /></span><br />Calle Real 3<br/>28400 Collado<br/>Spain<br/></body></html>"},
        50});
    auto registro = std::make_unique<estaciones::RegistroEstacion>(libro.estaciones);
    auto banda = libro.libro->openRecordset(QStringLiteral("Banda"), db::RecordsetType::Dynaset);
    {
        FQsos v(test::ContextoPrueba(libro, registro.get(), banda.get()));
        test::Muestra(&v);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ea4abc"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EQ(qso::Qso().ZonaEntrada, QStringLiteral("QSO"));
        ASSERT_EQ(v.TextoEstacion(0), QStringLiteral("EA4ABC"));

        QSignalSpy fin(v.Consulta, &estaciones::ConsultaInternet::terminada);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        EXPECT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("QrzCom1"));
        EXPECT_FALSE(v.QrzCom->isEnabled());
        EXPECT_FALSE(v.DatosBrivante->isEnabled());
        EXPECT_FALSE(v.Graba->isEnabled());
        EXPECT_TRUE(v.Cancelar->isEnabled());
        ASSERT_TRUE(fin.wait(15000));
        EXPECT_TRUE(fin.first().first().toBool());
        ASSERT_EQ(web.connections(), 1);
        EXPECT_EQ(web.received()[0],
                  "GET /db/EA4ABC HTTP/1.1 \r\nHost: " + web.host().toLatin1() + "\r\n\r\n");
        EXPECT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("ALTA"));
        EXPECT_EQ(v.TextoEstacion(estaciones::campo::Operador), QStringLiteral("LUIS GOMEZ"));
        EXPECT_EQ(v.TextoEstacion(estaciones::campo::Direccion), QStringLiteral("CALLE REAL 3"));
        EXPECT_EQ(v.TextoEstacion(12), QStringLiteral("28400"));
        EXPECT_EQ(v.TextoEstacion(estaciones::campo::Codigo_Postal), QStringLiteral("COLLADO"));
        EXPECT_EQ(registro->Fuente(), estaciones::FuenteDatos::QrzCom);
        EXPECT_TRUE(v.QrzCom->isEnabled());
        EXPECT_TRUE(v.Graba->isEnabled());
        EXPECT_TRUE(v.QrzCom->font().bold());
        EXPECT_EQ(QApplication::focusWidget(), v.Text1(qso::Qso().CajaActual));

        // HamQTH refused at the door: nothing changes, the buttons come back.
        comun::GuardaAjuste(QString::fromLatin1(comun::AjusteServidorHamQth), QStringLiteral("127.0.0.1:1"));
        fin.clear();
        v.DatosBrivante->click();
        ASSERT_TRUE(fin.wait(15000));
        EXPECT_FALSE(fin.first().first().toBool());
        EXPECT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("ALTA"));
        EXPECT_EQ(v.TextoEstacion(estaciones::campo::Operador), QStringLiteral("LUIS GOMEZ"));
        EXPECT_TRUE(v.DatosBrivante->isEnabled());

        // Cancel while the page is still coming: the window is back at once, the late page fills nothing.
        web.addReply(test::FakeServer::Reply{
            {"HTTP/1.1 200 OK\r\n\r\n<html><body><span class=\"csign\">EA4ABC<br /></span>",
             "Otro Nombre<br /></span><br />Calle Real 3<br/>28400 Collado<br/>Spain<br/></body></html>"},
            600});
        fin.clear();
        v.QrzCom->click();
        ASSERT_TRUE(web.waitForRequests(2));
        v.Cancelar->click();
        EXPECT_EQ(fin.count(), 1);
        EXPECT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("ALTA"));
        EXPECT_TRUE(v.QrzCom->isEnabled());
        EXPECT_TRUE(v.Graba->isEnabled());
        QTest::qWait(1000);
        EXPECT_EQ(fin.count(), 1);
        EXPECT_EQ(v.TextoEstacion(estaciones::campo::Operador), QStringLiteral("LUIS GOMEZ"));
        EXPECT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("ALTA"));
    }
    qso::Sesion() = {};
}

}  // namespace prueba_consulta_redes
