// The online look-up driver against fake callbook servers on 127.0.0.1: what
// it sends byte for byte, when it takes a reply as complete, the HamQTH
// login and query, the data service and its fall-back, and the bounds.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "comun/Ajustes.h"
#include "platform/db/Database.h"
#include "stations/ConsultaInternet.h"
#include "stations/Estaciones.h"
#include "stations/FuentesCallbook.h"
#include "stations/LoginQrz.h"
#include "support/FakeServer.h"
#include "support/TempFolder.h"

namespace prueba_consulta_internet {

using namespace bv;
using namespace bv::estaciones;
using test::FakeServer;

// A window with the callsign box, the five source buttons and one command.
class VentanaPrueba : public QWidget, public VentanaConsulta {
public:
    // botones_ is built before the buttons exist, so it has to find them later by object name.
    // That is why the names set below must match the ones it looks for.
    explicit VentanaPrueba(RegistroEstacion& registro) : registro_(registro), botones_(this) {
        auto* l = new QVBoxLayout(this);
        Indicativo = new QLineEdit(this);
        l->addWidget(Indicativo);
        for (const char* n : {"BaseLocal", "DatosBrivante", "CallBook", "HamCall", "QrzCom", "Graba"}) {
            auto* b = new QPushButton(QString::fromLatin1(n), this);
            b->setObjectName(QString::fromLatin1(n));
            l->addWidget(b);
        }
    }
    // Gives null for an unknown name, and the callers use the result unchecked, so names must be
    // spelled as in the constructor.
    QPushButton* Boton(const char* n) { return findChild<QPushButton*>(QString::fromLatin1(n)); }
    bool TodosHabilitados() {
        for (const char* n : {"BaseLocal", "DatosBrivante", "CallBook", "HamCall", "QrzCom", "Graba"})
            if (!Boton(n)->isEnabled()) return false;
        return true;
    }

    QString IndicativoConsulta() const override { return Indicativo->text(); }
    BotonesFuenteDatos& Fuentes() override { return botones_; }
    // Handles just the command button; the five source buttons are reached through Fuentes().
    void DeshabilitaComandos() override { Boton("Graba")->setEnabled(false); }
    void RestauraComandos() override { Boton("Graba")->setEnabled(true); }
    RegistroEstacion* Registro() override { return &registro_; }
    QString NombrePais(const QString&) override { return QStringLiteral("Spain"); }
    // Takes a copy of the fields at the moment the driver asks to show them, so a test can tell a
    // shown result from one merely written to the record.
    void MuestraConsulta() override {
        ++mostradas;
        operador = registro_.Tabla().text(QStringLiteral("Operador"));
        codigoPostal = registro_.Tabla().text(QStringLiteral("Codigo_Postal"));
    }

    QLineEdit* Indicativo;
    int mostradas = 0;
    QString operador, codigoPostal;

private:
    // Held by reference, so the record must outlive the window.
    RegistroEstacion& registro_;
    BotonesFuentePorNombre botones_;
};

// There is no Content-Length, so the length of the reply cannot be known from its headers.
const QByteArray kXmlQrz =
    "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n\r\n<?xml version=\"1.0\" ?><QRZDatabase><Callsign>"
    "<call>EA4XX</call><fname>Juan</fname><name>Perez</name><addr2>Madrid</addr2><zip>28001</zip>"
    "<grid>IN80do</grid></Callsign><Session><Key>k</Key></Session></QRZDatabase>\r\n";
const QByteArray kHamQth =
    "HTTP/1.1 200 OK\r\n\r\n<?xml "
    "version=\"1.0\"?><HamQTH><search><nick>Pepe</nick><adr_city>Toledo</adr_city>"
    "<adr_zip>45001</adr_zip></search></HamQTH>";

// Each test starts with station EA4XX open for editing, its Operador "ANTES" and its source
// BaseLocal. Those values are what a failed look-up must leave behind.
class Consulta : public ::testing::Test {
protected:
    static void SetUpTestSuite() { FakeServer::trustTestCertificate(); }
    void SetUp() override {
        previo_ = qgetenv("XDG_CONFIG_HOME");
        // Done before the first setting is written, so the tests do not touch the user's own
        // configuration.
        qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
        // The login data is global. Reset here and in TearDown, it carries no session key or
        // cookie from one test to the next.
        ReiniciaLoginQrz();
        base = db::Database::create(carpeta.file(QStringLiteral("Estacion.Mdb")));
        base->createTable(DefinicionEstacionesPlantilla());
        base->execute(
            QStringLiteral("INSERT INTO Estaciones (Indicativo, Operador) VALUES ('EA4XX', 'ANTES')"));
        registro = std::make_unique<RegistroEstacion>(base);
        // edit() works on the current record, so the seek has to come first.
        registro->Tabla().seek(QStringLiteral("="), {QStringLiteral("EA4XX")});
        registro->Tabla().edit();
        registro->PonFuente(FuenteDatos::BaseLocal);
        ventana = std::make_unique<VentanaPrueba>(*registro);
        ventana->show();
        consulta = std::make_unique<ConsultaInternet>(*ventana);
        consulta->IndicativoEstacionBase = QStringLiteral("EA1AAA");
        ventana->Indicativo->setText(QStringLiteral("EA4XX"));
    }
    void TearDown() override {
        // Order matters: the look-up refers to the window and the window to the record, so they
        // are destroyed from the last built to the first.
        consulta.reset();
        ventana.reset();
        registro.reset();
        ReiniciaLoginQrz();
        qputenv("XDG_CONFIG_HOME", previo_);
    }
    void Ajusta(const char* clave, const QString& valor) {
        comun::GuardaAjuste(QString::fromLatin1(clave), valor);
    }
    // Waits for the end; true when it was shown.
    bool Espera(int ms = 15000) {
        QSignalSpy fin(consulta.get(), &ConsultaInternet::terminada);
        // The spy is attached after the look-up has started. If it has already ended there is no
        // signal left to wait for, so the wait is skipped and the result is false, the same as not
        // shown.
        if (consulta->EnCurso() && !fin.wait(ms)) {
            ADD_FAILURE() << "la consulta no termina";
            return false;
        }
        EXPECT_FALSE(consulta->EnCurso());
        // Checked after shown and failed look-ups alike, since a button left disabled would block
        // the window.
        EXPECT_TRUE(ventana->TodosHabilitados());
        return fin.isEmpty() ? false : fin.first().first().toBool();
    }
    QString Operador() { return registro->Tabla().text(QStringLiteral("Operador")); }

    test::TempFolder carpeta{true};
    QTemporaryDir config_{bv::test::PlantillaTemporal()};
    QByteArray previo_;
    std::shared_ptr<db::Database> base;
    std::unique_ptr<RegistroEstacion> registro;
    std::unique_ptr<VentanaPrueba> ventana;
    std::unique_ptr<ConsultaInternet> consulta;
};

TEST_F(Consulta, QrzXmlPorTlsConValoresCodificadosYRespuestaATrozos) {
    FakeServer xml(true);
    Ajusta(comun::AjusteServidorXmlQrz, xml.host());
    LoginQrz().ModoXmlQrz = true;
    // The key holds characters with a meaning in the request. Sent raw, the ';' would begin
    // another parameter and the line break would turn "X-Otra: 1" into a header of its own; the
    // expected text has them as %3B and %0D%0A.
    LoginQrz().ClaveSesionQrz = QStringLiteral("cl;a&ve x\r\nX-Otra: 1");
    ventana->Indicativo->setText(QStringLiteral("EA4XX/P"));
    // The reply in small pieces, the record split between them.
    FakeServer::Reply r;
    // Pieces of 40 bytes with a pause between them make the driver join several reads before it
    // parses.
    for (int i = 0; i < kXmlQrz.size(); i += 40) r.pieces << kXmlQrz.mid(i, 40);
    r.pauseMs = 20;
    xml.addReply(r);

    ASSERT_TRUE(consulta->IniciaQrz());
    // IniciaQrz returns before any reply is handled, so the disabled buttons can be seen here.
    EXPECT_FALSE(ventana->Boton("QrzCom")->isEnabled());
    EXPECT_FALSE(ventana->Boton("Graba")->isEnabled());
    EXPECT_FALSE(consulta->IniciaHamQth());  // one at a time
    EXPECT_TRUE(Espera());
    ASSERT_EQ(xml.connections(), 1);
    // The slash of the callsign is not encoded, while the key is. The blank before the line end is
    // part of the expected bytes.
    EXPECT_EQ(xml.received()[0],
              "GET /xml/current/?s=cl%3Ba%26ve%20x%0D%0AX-Otra%3A%201;callsign=EA4XX/P HTTP/1.1 \r\nHost: " +
                  xml.host().toLatin1() + "\r\n\r\n");
    EXPECT_EQ(ventana->mostradas, 1);
    EXPECT_EQ(ventana->operador, QStringLiteral("JUAN PEREZ"));
    EXPECT_EQ(ventana->codigoPostal, QStringLiteral("28001-MADRID"));
    // The record takes the callsign that was asked for, not the <call> of the reply, which lacks
    // the "/P".
    EXPECT_EQ(registro->Tabla().text(QStringLiteral("Indicativo")), QStringLiteral("EA4XX/P"));
    EXPECT_EQ(registro->Tabla().text(QStringLiteral("QraLocator")), QStringLiteral("IN80DO"));
    EXPECT_EQ(registro->Fuente(), FuenteDatos::QrzCom);
    EXPECT_EQ(consulta->Estado(), ConsultaInternet::QrzDirecta);
}

TEST_F(Consulta, QrzPaginaWebSinSesionYCookieSoloCuandoLaHay) {
    FakeServer web(false);
    Ajusta(comun::AjusteServidorWebQrz, web.host());
    // Nothing is expected to listen on port 1, so a query sent to the XML server by mistake would
    // fail instead of passing unnoticed.
    Ajusta(comun::AjusteServidorXmlQrz, QStringLiteral("127.0.0.1:1"));
    const QByteArray pagina =
        "HTTP/1.1 200 OK\r\n\r\n<html><body><span class=\"csign\">EA4XX<br /></span>Ana Gil<br /></span><br "
        "/>"
        "Plaza 2<br/>45001 Toledo<br/>Spain<br/></body></html>";
    // The XML mode without a key (a refused login) asks the web page too.
    LoginQrz().ModoXmlQrz = true;
    // With an empty cookie the request must have no Cookie line at all, not an empty one.
    for (const char* cookie : {"", "sesion=a1; b=2"}) {
        LoginQrz().CookieQrz = QString::fromLatin1(cookie);
        web.addReply(pagina);
        ventana->mostradas = 0;
        ASSERT_TRUE(consulta->IniciaQrz());
        EXPECT_TRUE(Espera()) << cookie;
        EXPECT_EQ(ventana->operador, QStringLiteral("ANA GIL"));
        EXPECT_EQ(ventana->codigoPostal, QStringLiteral("45001-TOLEDO"));
    }
    ASSERT_EQ(web.connections(), 2);
    const QByteArray host = "Host: " + web.host().toLatin1() + "\r\n";
    EXPECT_EQ(web.received()[0], "GET /db/EA4XX HTTP/1.1 \r\n" + host + "\r\n");
    EXPECT_EQ(web.received()[1], "GET /db/EA4XX HTTP/1.1 \r\n" + host + "Cookie: sesion=a1; b=2\r\n\r\n");
}

TEST_F(Consulta, HamQthEntraYPreguntaEnOtraConexion) {
    FakeServer ham(true);
    Ajusta(comun::AjusteServidorHamQth, ham.host());
    // User and password contain '&', ';', a blank and a line break, which would split the query
    // string or the request if they were not encoded.
    Ajusta(comun::AjusteUsuarioHamQth, QStringLiteral("us&u;ario"));
    comun::GuardaClaveHamQth(QStringLiteral("cla ve\r\n"));
    ham.addReply(
        QByteArray("HTTP/1.1 200 OK\r\n\r\n<?xml version=\"1.0\"?><HamQTH><session><session_id>"
                   "09b0ae90</session_id></session></HamQTH>"));
    // The cut at byte 50 falls inside the <search> tag, after its "<s", so neither piece can be
    // parsed alone.
    FakeServer::Reply consulta2{{kHamQth.left(50), kHamQth.mid(50)}, 30};
    ham.addReply(consulta2);
    ventana->Indicativo->setText(QStringLiteral("ea4 x;y"));

    ASSERT_TRUE(consulta->IniciaHamQth());
    EXPECT_EQ(consulta->Estado(), ConsultaInternet::HamQthLogin);
    EXPECT_TRUE(Espera());
    // Login and query use a connection each; the session_id of the first reply, 09b0ae90, is the
    // id of the second request.
    ASSERT_EQ(ham.connections(), 2);
    const QByteArray host = "Host: " + ham.host().toLatin1() + "\r\n\r\n";
    // This request has a blank before the line end and the query below has none. Both are compared
    // byte for byte, so they must stay different.
    EXPECT_EQ(ham.received()[0], "GET /xml.php?u=us%26u%3Bario&p=cla%20ve%0D%0A HTTP/1.1 \r\n" + host);
    EXPECT_EQ(ham.received()[1], "GET /xml.php?id=09b0ae90&callsign=ea4%20x%3By HTTP/1.1\r\n" + host);
    EXPECT_EQ(ventana->operador, QStringLiteral("PEPE"));
    // Built from adr_zip and adr_city, in the same form as a QRZ reply.
    EXPECT_EQ(ventana->codigoPostal, QStringLiteral("45001-TOLEDO"));
    EXPECT_EQ(registro->Fuente(), FuenteDatos::DatosBrivante);
    EXPECT_EQ(consulta->Estado(), ConsultaInternet::HamQthConsulta);
    // The password is not in the settings file in clear.
    QFile ini(carpeta.file(QStringLiteral("Brivante.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains("cla ve"));
}

TEST_F(Consulta, LosErroresDejanLaFichaComoEstaba) {
    FakeServer xml(true), ham(true);
    Ajusta(comun::AjusteServidorXmlQrz, xml.host());
    Ajusta(comun::AjusteServidorHamQth, ham.host());
    LoginQrz().ModoXmlQrz = true;
    LoginQrz().ClaveSesionQrz = QStringLiteral("k");
    const QByteArray cab = "HTTP/1.1 200 OK\r\n\r\n<QRZDatabase><Session>";
    // These replies are complete and well formed, so it is the Error element that has to stop them
    // from being shown.
    for (const QByteArray& error : {cab + "<Error>Invalid session key</Error></Session></QRZDatabase>",
                                    cab + "<Error>Not found: EA4XX</Error></Session></QRZDatabase>",
                                    cab + "<Error>Service busy</Error></Session></QRZDatabase>"}) {
        xml.addReply(error);
        ASSERT_TRUE(consulta->IniciaQrz());
        EXPECT_FALSE(Espera()) << error.constData();
    }
    // A refused HamQTH login ends at once, without a query.
    ham.addReply(
        QByteArray("HTTP/1.1 200 OK\r\n\r\n<HamQTH><session><error>Wrong user name or password</error>"
                   "</session></HamQTH>"));
    ASSERT_TRUE(consulta->IniciaHamQth());
    EXPECT_FALSE(Espera());
    EXPECT_EQ(ham.connections(), 1);
    // The state stays at the login step, which tells this end apart from a failed query.
    EXPECT_EQ(consulta->Estado(), ConsultaInternet::HamQthLogin);
    // A peer that closes before the end of its reply.
    xml.addReply(FakeServer::Reply{{"HTTP/1.1 200 OK\r\n\r\n<QRZDatabase><Callsign><fname>Luis"}});
    ASSERT_TRUE(consulta->IniciaQrz());
    EXPECT_FALSE(Espera());
    // A refused connection.
    Ajusta(comun::AjusteServidorXmlQrz, QStringLiteral("127.0.0.1:1"));
    ASSERT_TRUE(consulta->IniciaQrz());
    EXPECT_FALSE(Espera());

    // Checked once for the six failures above: a single one that touched the window or the record
    // would be seen here.
    EXPECT_EQ(ventana->mostradas, 0);
    EXPECT_EQ(Operador(), QStringLiteral("ANTES"));
    EXPECT_EQ(registro->Fuente(), FuenteDatos::BaseLocal);
}

TEST_F(Consulta, UnPuntoQueCallaOHablaDemasiadoTerminaLaConsulta) {
    FakeServer xml(true);
    Ajusta(comun::AjusteServidorXmlQrz, xml.host());
    // A short wait, so that the silent server ends the look-up well before the 15 seconds Espera
    // allows.
    Ajusta(comun::AjusteEsperaCallbook, QStringLiteral("1"));
    LoginQrz().ModoXmlQrz = true;
    LoginQrz().ClaveSesionQrz = QStringLiteral("k");
    // The record is opened and never finished, and the connection is kept open, so the driver gets
    // neither an end tag nor a close.
    xml.addReply(FakeServer::Reply{{"HTTP/1.1 200 OK\r\n\r\n<QRZDatabase><Callsign>"}, 0, false});
    ASSERT_TRUE(consulta->IniciaQrz());
    EXPECT_FALSE(Espera());
    xml.addReply(FakeServer::Reply{
        {"HTTP/1.1 200 OK\r\n\r\n<QRZDatabase><Callsign>" + QByteArray(1100000, 'x')}, 0, false});
    // The long wait makes sure that the amount of data received, not the silence, is what ends
    // this look-up.
    Ajusta(comun::AjusteEsperaCallbook, QStringLiteral("60"));
    ASSERT_TRUE(consulta->IniciaQrz());
    EXPECT_FALSE(Espera());
    EXPECT_EQ(xml.connections(), 2);
    EXPECT_EQ(Operador(), QStringLiteral("ANTES"));
}

TEST_F(Consulta, ServicioDatosPideConTabuladoresYContestaPorEl) {
    FakeServer servicio(false);
    Ajusta(comun::AjusteServidorServicioDatos, servicio.host());
    LoginQrz().ModoXmlQrz = true;
    LoginQrz().ClaveSesionQrz = QStringLiteral("KEY1");
    LoginQrz().CookieQrz = QStringLiteral("galleta");
    const struct {
        bool canon, libre;
        QByteArray credencial;
        int estadoFinal;
    } casos[] = {{true, false, "Login=KEY1", ConsultaInternet::QrzPedida},
                 {false, true, "CooKie=galleta", ConsultaInternet::QrzPedida},
                 {false, false, "CooKie=", ConsultaInternet::QrzServicioSinLogin}};
    for (const auto& c : casos) {
        // Key and cookie are both set in the three cases, so the flags alone decide what is sent:
        // LoginCanon the key, LoginLibre the cookie, neither an empty CooKie field.
        LoginQrz().LoginCanon = c.canon;
        LoginQrz().LoginLibre = c.libre;
        servicio.addReply(kXmlQrz);
        // The argument true asks through the data service instead of the callbook server.
        ASSERT_TRUE(consulta->IniciaQrz(true));
        EXPECT_TRUE(Espera()) << c.credencial.constData();
        // One line with four fields split by tabs: source, credential, own station and callsign.
        // An empty line ends it.
        EXPECT_EQ(servicio.received().last(), "QRZ\t" + c.credencial + "\tEstacion=EA1AAA\tEA4XX\r\n\r\n");
        EXPECT_EQ(consulta->Estado(), c.estadoFinal);
        EXPECT_EQ(registro->Fuente(), FuenteDatos::QrzCom);
    }
    servicio.addReply(FakeServer::Reply{{kHamQth.left(30), kHamQth.mid(30)}, 30});
    ASSERT_TRUE(consulta->IniciaHamQth(true));
    EXPECT_TRUE(Espera());
    // Both login flags are off since the last case, so the cookie is left out here although one is
    // stored.
    EXPECT_EQ(servicio.received().last(), "Brivante\tCooKie=\tEstacion=EA1AAA\tEA4XX\r\n\r\n");
    EXPECT_EQ(consulta->Estado(), ConsultaInternet::HamQthServicio);
    EXPECT_EQ(ventana->operador, QStringLiteral("PEPE"));
    EXPECT_EQ(registro->Fuente(), FuenteDatos::DatosBrivante);
}

TEST_F(Consulta, UnCampoConTabuladorNoSeEnviaYVaPorLaRutaDirecta) {
    FakeServer servicio(false), web(false);
    Ajusta(comun::AjusteServidorServicioDatos, servicio.host());
    Ajusta(comun::AjusteServidorWebQrz, web.host());
    web.addReply(QByteArray("HTTP/1.1 404\r\n\r\n<html><body>produced no results</body></html>"));
    // The tab separates the fields of the service's request, so this callsign would be read as two
    // fields.
    ventana->Indicativo->setText(QStringLiteral("EA4\tXX"));
    ASSERT_TRUE(consulta->IniciaQrz(true));
    EXPECT_FALSE(Espera());
    ASSERT_EQ(servicio.connections(), 1);
    // The service is connected to but gets no bytes: the field is refused when the request is
    // built, and the look-up moves on.
    EXPECT_TRUE(servicio.received()[0].isEmpty());
    ASSERT_EQ(web.connections(), 1);
    // The direct route can carry the same callsign, since there the tab is encoded as %09. It goes
    // to the web page because no session key is set.
    EXPECT_TRUE(web.received()[0].startsWith("GET /db/EA4%09XX HTTP/1.1 \r\n"));
}

// A listening socket whose accept queue is full takes no further
// connection: a data service that never answers the connect.
TEST_F(Consulta, SinConexionDelServicioEnCincoSegundosVaPorLaRutaDirecta) {
    QTcpServer lleno;
    // Port 0 lets the system pick a free port, which is read back below.
    ASSERT_TRUE(lleno.listen(QHostAddress::LocalHost, 0));
    lleno.pauseAccepting();
    lleno.setMaxPendingConnections(0);
    // The sockets stay in the vector until the test ends. Destroying them earlier would free
    // places in the queue, and the service could then be reached.
    std::vector<std::unique_ptr<QTcpSocket>> relleno;
    for (int i = 0; i < 300; ++i) {
        relleno.push_back(std::make_unique<QTcpSocket>());
        relleno.back()->connectToHost(QHostAddress::LocalHost, lleno.serverPort());
    }
    // Runs the event loop so that the connections are really started before the look-up tries its
    // own.
    QTest::qWait(300);
    FakeServer ham(true);
    Ajusta(comun::AjusteServidorServicioDatos, QStringLiteral("127.0.0.1:%1").arg(lleno.serverPort()));
    Ajusta(comun::AjusteServidorHamQth, ham.host());
    ham.addReply(
        QByteArray("HTTP/1.1 200 OK\r\n\r\n<HamQTH><session><session_id>s1</session_id></session></HamQTH>"));
    ham.addReply(kHamQth);
    QElapsedTimer reloj;
    reloj.start();
    ASSERT_TRUE(consulta->IniciaHamQth(true));
    // Still waiting for the service at this point; the direct login has not begun.
    EXPECT_EQ(consulta->Estado(), ConsultaInternet::HamQthPedida);
    // Longer than the usual 15 seconds, because the failed connect uses up five of them before the
    // direct route starts.
    EXPECT_TRUE(Espera(20000));
    // The lower bound proves that the driver waited for the service instead of giving up at once,
    // with half a second of slack for the timer.
    EXPECT_GE(reloj.elapsed(), 4500);
    EXPECT_EQ(ham.connections(), 2);
    EXPECT_EQ(ventana->operador, QStringLiteral("PEPE"));
}

}  // namespace prueba_consulta_internet
