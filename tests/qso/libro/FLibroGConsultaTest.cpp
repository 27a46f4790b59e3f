// The logbook window's QrzCom and DatosBrivante buttons against scripted
// callbook servers on 127.0.0.1: the state word runs as QrzCom1, QrzCom3 or
// QrzCom4 and comes back with the commands after a reply, a refused
// connection and Cancel; a reply still on its way after Cancel fills nothing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "ContextoLibroPrueba.h"
#include "LibroPrueba.h"
#include "comun/Ajustes.h"
#include "comun/LineasCluster.h"
#include "comun/SpotsCluster.h"
#include "platform/channel/Channel.h"
#include "platform/files/Programs.h"
#include "platform/ui/MessageBox.h"
#include "qso/libro/FLibroG.h"
#include "stations/ConsultaInternet.h"
#include "stations/Estaciones.h"
#include "stations/LoginQrz.h"
#include "support/FakeServer.h"
#include "support/TempFolder.h"

namespace prueba_flibrog_consulta {

using namespace bv;

// The reply is split here so that the operator's name, Luis Gomez, stands in kResto: a name in the
// card proves that the second piece was read too. There is no Content-Length, so under HTTP the
// page ends when the connection closes.
const QByteArray kCabecera = "HTTP/1.1 200 OK\r\n\r\n<html><body><span class=\"csign\">EA4ABC<br /></span>";
const QByteArray kResto = "Luis Gomez<br /></span><br />Calle Real 3<br/>28400 Collado<br/>Spain<br/></body></html>";

// SetUp builds the logbook, the channel and the callbook addresses; the test then calls Abre() or
// AbreEnAlta(), clicks a button and waits on `fin` for the end of the look-up. The window borrows
// raw pointers to the members, so it goes first in TearDown.
class LibroConsulta : public ::testing::Test {
protected:
    void SetUp() override {
        // After a skip in SetUp googletest leaves out the test body but still runs TearDown, which
        // therefore has to cope with pointers that were not yet filled.
        if (!libro.listo()) GTEST_SKIP() << "templates not built";
        servidor = std::make_unique<channel::ChannelServer>(QStringLiteral("Bv40"));
        if (!servidor->isListening()) GTEST_SKIP() << "another Bv40 serves the channel";
        // This state is shared by the whole process and outlives a window; a state word left by an
        // earlier test would change what the buttons do in this one.
        qso::Qso() = {};
        qso::EntradaQso() = {};
        comun::VaciaLineasRecibidas();
        comun::ClienteDxArrancado() = false;
        files::setProgramsFolder(programas.path());
        estaciones::ReiniciaLoginQrz();
        // The look-ups find their servers through these settings, so both are stored before a test
        // opens the window.
        comun::GuardaAjuste(QString::fromLatin1(comun::AjusteServidorWebQrz), web.host());
        // Nothing listens on port 1: the connection is refused at once.
        comun::GuardaAjuste(QString::fromLatin1(comun::AjusteServidorHamQth), QStringLiteral("127.0.0.1:1"));
        registro = std::make_unique<estaciones::RegistroEstacion>(libro.estaciones);
        bandas = libro.libro->openRecordset(QStringLiteral("Select * From Banda"), db::RecordsetType::Dynaset);
        // edit() needs a current row, hence the eof check for an empty Banda table.
        if (!bandas->eof()) bandas->edit();
    }
    void TearDown() override {
        // The window holds registro.get() and bandas.get(); it must be gone before those two are
        // released.
        ventana.reset();
        bandas.reset();
        registro.reset();
        files::setProgramsFolder({});
    }
    // The focus checks need an active window, since QApplication::focusWidget() is null without
    // one. The spy comes last because it watches the Consulta object that the window creates.
    qso::FLibroG& Abre() {
        qso::ContextoLibro c = test::ContextoLibroPrueba(libro, registro.get(), bandas.get(), &lon, &lat);
        c.Canal = servidor.get();
        ventana = std::make_unique<qso::FLibroG>(std::move(c));
        ventana->show();
        QApplication::setActiveWindow(ventana.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        fin = std::make_unique<QSignalSpy>(ventana->Consulta, &estaciones::ConsultaInternet::terminada);
        return *ventana;
    }
    // Starts a QSO and puts the callsign into the card.
    qso::FLibroG& AbreEnAlta() {
        qso::FLibroG& v = Abre();
        v.AltaReg->click();
        EXPECT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("ALTA"));
        v.PonTextoEstacion(0, QStringLiteral("EA4ABC"));
        return v;
    }
    const QString& Estado() const { return qso::Qso().EstadoEntrada; }

    ui::BoxScript guion;
    test::LibroPrueba libro;
    test::TempFolder programas;
    test::FakeServer web{false};
    std::unique_ptr<channel::ChannelServer> servidor;
    std::unique_ptr<estaciones::RegistroEstacion> registro;
    std::unique_ptr<db::Recordset> bandas;
    std::unique_ptr<qso::FLibroG> ventana;
    std::unique_ptr<QSignalSpy> fin;
    float lon = 700000.0f, lat = 700000.0f;
};

TEST_F(LibroConsulta, EnAltaLaRespuestaLlenaLaFichaYUnRechazoLaDejaComoEstaba) {
    web.addReply(test::FakeServer::Reply{{kCabecera, kResto}, 50});
    qso::FLibroG& v = AbreEnAlta();
    v.QrzCom->click();
    EXPECT_EQ(Estado(), QStringLiteral("QrzCom1"));
    for (QPushButton* b : {v.QrzCom, v.DatosBrivante, v.BaseLocal, v.Estadistica, v.Aceptar})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(v.Cancelar->isEnabled());
    v.QrzCom->click();  // a second start while one runs does nothing
    // No event loop runs between the click and this wait, so the end of the look-up cannot slip by
    // before the spy starts waiting.
    ASSERT_TRUE(fin->wait(15000));
    EXPECT_TRUE(fin->first().first().toBool());
    ASSERT_EQ(web.connections(), 1);
    // Compared byte for byte: the blank before the first line break belongs to the expected
    // request, and EA4ABC is the text put into box 0 of the card.
    EXPECT_EQ(web.received()[0], "GET /db/EA4ABC HTTP/1.1 \r\nHost: " + web.host().toLatin1() + "\r\n\r\n");
    EXPECT_EQ(Estado(), QStringLiteral("ALTA"));
    EXPECT_EQ(v.TextoEstacion(estaciones::campo::Operador), QStringLiteral("LUIS GOMEZ"));
    EXPECT_EQ(registro->Fuente(), estaciones::FuenteDatos::QrzCom);
    for (QPushButton* b : {v.QrzCom, v.DatosBrivante, v.Estadistica, v.Aceptar, v.Cancelar})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), v.Text1(qso::Qso().CajaActual));

    // Refused: the same restore, the card untouched.
    fin->clear();
    v.DatosBrivante->click();
    EXPECT_EQ(Estado(), QStringLiteral("QrzCom1"));
    ASSERT_TRUE(fin->wait(15000));
    EXPECT_FALSE(fin->first().first().toBool());
    EXPECT_EQ(Estado(), QStringLiteral("ALTA"));
    EXPECT_EQ(v.TextoEstacion(estaciones::campo::Operador), QStringLiteral("LUIS GOMEZ"));
    EXPECT_TRUE(v.Aceptar->isEnabled());
    EXPECT_TRUE(v.DatosBrivante->isEnabled());
    EXPECT_EQ(guion.unexpected(), 0);
}

TEST_F(LibroConsulta, SinQsoEnCursoCorreComoQrzCom3YVuelveSinEstado) {
    web.addReply(test::FakeServer::Reply{{kCabecera + kResto}});
    qso::FLibroG& v = Abre();
    ASSERT_EQ(Estado(), QString());
    v.PonTextoEstacion(0, QStringLiteral("EA4ABC"));
    ASSERT_TRUE(v.QrzCom->isEnabled());
    v.QrzCom->click();
    // The word tells where to return to: from "ALTA" the look-up runs as QrzCom1, from an empty
    // state as QrzCom3 and from "CLUSTER" as QrzCom4.
    EXPECT_EQ(Estado(), QStringLiteral("QrzCom3"));
    for (QPushButton* b : {v.AltaReg, v.ConsultaReg, v.FinClientes, v.ClusterON})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(v.Cancelar->isEnabled());
    ASSERT_TRUE(fin->wait(15000));
    EXPECT_EQ(Estado(), QString());
    EXPECT_EQ(v.TextoEstacion(estaciones::campo::Operador), QStringLiteral("LUIS GOMEZ"));
    for (QPushButton* b : {v.AltaReg, v.ConsultaReg, v.FinClientes, v.ClusterON, v.Cancelar, v.QrzCom})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), v.Text1(qso::Qso().CajaActual));
}

TEST_F(LibroConsulta, EnModoClusterCorreComoQrzCom4YDevuelveElFocoALaLista) {
    qso::FLibroG& v = Abre();
    v.ClusterON->click();
    ASSERT_EQ(Estado(), QStringLiteral("CLUSTER"));
    v.PonTextoEstacion(0, QStringLiteral("EA4ABC"));
    v.DatosBrivante->click();
    EXPECT_EQ(Estado(), QStringLiteral("QrzCom4"));
    EXPECT_FALSE(v.Aceptar->isEnabled());
    ASSERT_TRUE(fin->wait(15000));
    EXPECT_FALSE(fin->first().first().toBool());
    EXPECT_EQ(Estado(), QStringLiteral("CLUSTER"));
    EXPECT_TRUE(v.Aceptar->isEnabled());
    EXPECT_TRUE(v.DatosBrivante->isEnabled());
    // In cluster mode the focus goes to the spot list, where the other two situations give it back
    // to the current entry box.
    EXPECT_EQ(QApplication::focusWidget(), v.ListaCluster);
    EXPECT_TRUE(v.PanelCluster->isVisible());
}

TEST_F(LibroConsulta, CancelarCierraLaConsultaYLaRespuestaTardiaNoCambiaNada) {
    // The second piece is held back 600 ms: Cancel comes about 100 ms after the request, and the
    // later wait of 1000 ms runs well past the moment the rest is due.
    web.addReply(test::FakeServer::Reply{{kCabecera, kResto}, 600});
    qso::FLibroG& v = AbreEnAlta();
    v.QrzCom->click();
    ASSERT_TRUE(web.waitForRequests(1));
    QTest::qWait(100);  // the first piece is in, the page not yet ended
    v.Cancelar->click();
    // Counted without running the event loop, so Cancel itself emits terminada; the same count
    // after the long wait shows that the late reply emits nothing more.
    EXPECT_EQ(fin->count(), 1);
    EXPECT_EQ(Estado(), QStringLiteral("ALTA"));  // still the QSO being entered
    EXPECT_TRUE(v.QrzCom->isEnabled());
    EXPECT_TRUE(v.Aceptar->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), v.Text1(qso::Qso().CajaActual));
    QTest::qWait(1000);
    EXPECT_EQ(v.TextoEstacion(estaciones::campo::Operador), QString());
    EXPECT_EQ(fin->count(), 1);
    EXPECT_EQ(Estado(), QStringLiteral("ALTA"));
    EXPECT_EQ(guion.unexpected(), 0);
}

}  // namespace prueba_flibrog_consulta
