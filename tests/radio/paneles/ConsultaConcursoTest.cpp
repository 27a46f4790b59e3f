// The contest window's online look-ups on the least contest host: QrzCom
// tells the own data service beside the direct look-up, its connection gives
// up after 5 s without closing the direct one, two windows look up at once
// each into its own card, and Cancel leaves a late reply nothing to fill.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "ConcursoPrueba.h"
#include "comun/Ajustes.h"
#include "platform/db/Database.h"
#include "radio/paneles/ConsultaConcurso.h"
#include "stations/ConsultaInternet.h"
#include "stations/Estaciones.h"
#include "stations/FuentesCallbook.h"
#include "stations/LoginQrz.h"
#include "support/FakeServer.h"
#include "support/TempFolder.h"

namespace prueba_consulta_concurso {

using namespace bv;
using test::FakeServer;

// The least page the look-up can use: the name, street, town and country follow the callsign mark,
// separated by line breaks.
const QByteArray kPagina =
    "HTTP/1.1 200 OK\r\n\r\n<html><body><span class=\"csign\">X<br /></span>"
    "Luis Gomez<br /></span><br />Calle Real 3<br/>28400 Collado<br/>Spain<br/></body></html>";

// The contest host with a card, its five source buttons and Libro, Aceptar, Cancelar.
class Concurso : public test::ConcursoPrueba,
                 public radio::AnfitrionConsultaConcurso,
                 public estaciones::VentanaConsulta {
public:
    // Plays three parts at once, the window, the host of the look-up and the card it fills, so a
    // test can follow everything through one object.
    explicit Concurso(const QString& nombre, std::shared_ptr<db::Database> base)
        : test::ConcursoPrueba(nombre), registro(base), botones_(this) {
        // The cast relies on the base window having a vertical layout.
        auto* l = static_cast<QVBoxLayout*>(layout());
        Indicativo = new QLineEdit(this);
        l->addWidget(Indicativo);
        for (const char* n : {"BaseLocal", "DatosBrivante", "CallBook", "HamCall", "QrzCom", "Libro", "Aceptar",
                              "Cancelar"}) {
            auto* b = new QPushButton(QString::fromLatin1(n), this);
            // The source buttons and the helpers below find the buttons by this name, so it has to
            // match the text exactly.
            b->setObjectName(QString::fromLatin1(n));
            l->addWidget(b);
        }
        consulta = new radio::ConsultaConcurso(*this, this);
        // This callsign identifies the station to the data service and comes back in the line that
        // the service receives.
        consulta->Consulta->IndicativoEstacionBase = QStringLiteral("EA4ZZZ");
        // The true argument takes the path that also tells the service; the other button passes
        // false.
        QObject::connect(Boton("QrzCom"), &QPushButton::clicked, this, [this] { consulta->Inicia(true); });
        QObject::connect(Boton("DatosBrivante"), &QPushButton::clicked, this, [this] { consulta->Inicia(false); });
    }
    QPushButton* Boton(const char* n) { return findChild<QPushButton*>(QString::fromLatin1(n)); }
    QString Operador() { return registro.Tabla().text(QStringLiteral("Operador")); }
    QString IndicativoFicha() { return registro.Tabla().text(QStringLiteral("Indicativo")); }

    estaciones::VentanaConsulta& Ficha() override { return *this; }
    // Returns a reference, so the look-up writes its state straight into the window's field and
    // puts the old value back there.
    QString& EstadoConcurso() override { return EstadoEntradaConcurso; }
    QPushButton* BotonLibro() override { return Boton("Libro"); }
    QPushButton* BotonAceptar() override { return Boton("Aceptar"); }
    QPushButton* BotonCancelar() override { return Boton("Cancelar"); }
    // This and the next two overrides only count, which shows how many times the look-up gave
    // control back to the window.
    void EnterIndicativo() override { ++enters; }
    void EnfocaRecepcion() override { ++recepciones; }

    QString IndicativoConsulta() const override { return Indicativo->text(); }
    estaciones::BotonesFuenteDatos& Fuentes() override { return botones_; }
    void DeshabilitaComandos() override {}
    void RestauraComandos() override {}
    estaciones::RegistroEstacion* Registro() override { return &registro; }
    QString NombrePais(const QString&) override { return QStringLiteral("Spain"); }
    void MuestraConsulta() override { ++mostradas; }

    estaciones::RegistroEstacion registro;
    QLineEdit* Indicativo;
    radio::ConsultaConcurso* consulta;
    int enters = 0, recepciones = 0, mostradas = 0;

private:
    estaciones::BotonesFuentePorNombre botones_;
};

// Each test gets its own settings folder, its own database and a fake web server in place of the
// real site.
class ConsultaConcursoTest : public ::testing::Test {
protected:
    void SetUp() override {
        previo_ = qgetenv("XDG_CONFIG_HOME");
        // Set before any setting is saved, so that the server addresses go to the temporary folder
        // and not to the user's own configuration.
        qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
        estaciones::ReiniciaLoginQrz();
        Ajusta(comun::AjusteServidorWebQrz, web.host());
        base = db::Database::create(carpeta.file(QStringLiteral("Estacion.Mdb")));
        base->createTable(estaciones::DefinicionEstacionesPlantilla());
    }
    void TearDown() override {
        // The login state is shared by the program and would otherwise pass to the next test.
        estaciones::ReiniciaLoginQrz();
        qputenv("XDG_CONFIG_HOME", previo_);
    }
    static void Ajusta(const char* clave, const QString& valor) { comun::GuardaAjuste(QString::fromLatin1(clave), valor); }
    std::unique_ptr<Concurso> Ventana(const QString& nombre, const QString& estado, const QString& indicativo) {
        auto v = std::make_unique<Concurso>(nombre, base);
        v->EstadoEntradaConcurso = estado;
        v->Indicativo->setText(indicativo);
        v->show();
        return v;
    }

    // Members are destroyed in reverse order, so the database declared last is released before its
    // folder is removed.
    test::TempFolder carpeta{true};
    QTemporaryDir config_{bv::test::PlantillaTemporal()};
    QByteArray previo_;
    FakeServer web{false};
    std::shared_ptr<db::Database> base;
};

// Both windows share the web server and the database, but each must keep its own state, buttons
// and card.
TEST_F(ConsultaConcursoTest, DosVentanasALaVezCadaUnaEnSuFichaYElServicioSoloAvisado) {
    FakeServer servicio(false);
    Ajusta(comun::AjusteServidorServicioDatos, servicio.host());
    servicio.addReply(QByteArray("OK\r\n"));
    servicio.addReply(QByteArray("OK\r\n"));
    // The pages come after the service has closed: each window is restored twice.
    web.addReply(FakeServer::Reply{{"HTTP/1.1 200 OK\r\n", kPagina.mid(17)}, 400});
    web.addReply(FakeServer::Reply{{"HTTP/1.1 200 OK\r\n", kPagina.mid(17)}, 400});
    auto a = Ventana(QStringLiteral("FLogConcurso"), QStringLiteral("ALTA"), QStringLiteral("EA4ABC"));
    auto b = Ventana(QStringLiteral("FLogConcurso1"), QStringLiteral("MODIFICAR"), QStringLiteral("EA8XYZ"));
    // Only the second window starts with this button off, to tell restoring the earlier state from
    // simply enabling everything.
    b->Boton("Libro")->setEnabled(false);

    a->Boton("QrzCom")->click();
    b->Boton("QrzCom")->click();
    // The state during the look-up keeps where it came from: ALTA turns into QrzCom1 and MODIFICAR
    // into QrzCom2.
    EXPECT_EQ(a->EstadoEntradaConcurso, QStringLiteral("QrzCom1"));
    EXPECT_EQ(b->EstadoEntradaConcurso, QStringLiteral("QrzCom2"));
    for (Concurso* v : {a.get(), b.get()}) {
        EXPECT_EQ(v->enters, 1);
        for (const char* n : {"QrzCom", "DatosBrivante", "Libro", "Aceptar"}) EXPECT_FALSE(v->Boton(n)->isEnabled()) << n;
        EXPECT_TRUE(v->Boton("Cancelar")->isEnabled());
    }
    ASSERT_TRUE(servicio.waitForRequests(2));
    QList<QByteArray> lineas = servicio.received();
    // The two connections can arrive in either order, so the lines are sorted before comparing.
    std::sort(lineas.begin(), lineas.end());
    EXPECT_EQ(lineas, (QList<QByteArray>{"\t\tEstacion=EA4ZZZ\tEA4ABC\r\n\r\n", "\t\tEstacion=EA4ZZZ\tEA8XYZ\r\n\r\n"}));

    // The service's close gives the window back while the page is still coming.
    ASSERT_TRUE(QTest::qWaitFor([&] { return a->recepciones == 1 && b->recepciones == 1; }, 10000));
    EXPECT_EQ(a->EstadoEntradaConcurso, QStringLiteral("ALTA"));
    EXPECT_EQ(b->EstadoEntradaConcurso, QStringLiteral("MODIFICAR"));
    // The window is already usable, but its direct look-up is alive; this gap between the two is
    // what the next press tries.
    EXPECT_TRUE(a->consulta->Consulta->EnCurso());
    // A press now starts nothing: only the callsign box's Enter runs.
    a->Boton("QrzCom")->click();
    EXPECT_EQ(a->enters, 2);
    // Still one connection per window, so the extra press asked for nothing.
    EXPECT_EQ(web.connections(), 2);

    ASSERT_TRUE(QTest::qWaitFor([&] { return a->mostradas == 1 && b->mostradas == 1; }, 10000));
    EXPECT_EQ(a->IndicativoFicha(), QStringLiteral("EA4ABC"));
    EXPECT_EQ(b->IndicativoFicha(), QStringLiteral("EA8XYZ"));
    // The page has "Luis Gomez"; the card keeps it in capitals.
    EXPECT_EQ(a->Operador(), QStringLiteral("LUIS GOMEZ"));
    EXPECT_EQ(a->EstadoEntradaConcurso, QStringLiteral("ALTA"));
    EXPECT_EQ(b->EstadoEntradaConcurso, QStringLiteral("MODIFICAR"));
    EXPECT_TRUE(a->Boton("Libro")->isEnabled());
    EXPECT_FALSE(b->Boton("Libro")->isEnabled());  // as it was at the start
    for (Concurso* v : {a.get(), b.get()}) {
        EXPECT_TRUE(v->Boton("Aceptar")->isEnabled());
        EXPECT_TRUE(v->Boton("QrzCom")->isEnabled());
        EXPECT_EQ(v->registro.Fuente(), estaciones::FuenteDatos::QrzCom);
    }
}

// Needs a connection that stays pending for seconds. A refused one would end at once and an
// accepted one would never reach the time-out.
TEST_F(ConsultaConcursoTest, ElServicioQueNoContestaSeCierraALosCincoSegundosSinTocarLaConsulta) {
    // A listener whose queue is full: the connection is neither made nor refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // The port is left at zero, so the system picks a free one, and getsockname reads it
    // afterwards.
    sockaddr_in dir{};
    dir.sin_family = AF_INET;
    dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t largo = sizeof dir;
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&dir), sizeof dir), 0);
    ASSERT_EQ(::listen(fd, 0), 0);
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&dir), &largo), 0);
    const quint16 puerto = ntohs(dir.sin_port);
    // These sockets take the places in the listener's queue and are kept alive in the vector, as
    // closing them could free a place.
    std::vector<std::unique_ptr<QTcpSocket>> relleno;
    for (int i = 0; i < 3; ++i) {
        relleno.push_back(std::make_unique<QTcpSocket>());
        relleno.back()->connectToHost(QStringLiteral("127.0.0.1"), puerto);
    }
    QTest::qWait(200);
    Ajusta(comun::AjusteServidorServicioDatos, QStringLiteral("127.0.0.1:%1").arg(puerto));
    web.addReply(kPagina);
    auto v = Ventana(QStringLiteral("FLogConcurso"), QStringLiteral("ALTA"), QStringLiteral("EA4ABC"));
    v->Boton("QrzCom")->click();
    // The direct look-up fills the card while the service connection is still waiting, so neither
    // depends on the other.
    ASSERT_TRUE(QTest::qWaitFor([&] { return v->mostradas == 1; }, 10000));
    EXPECT_EQ(v->EstadoEntradaConcurso, QStringLiteral("ALTA"));
    // How a full queue behaves depends on the system. If the connection isn't pending, the
    // time-out can't be tried and the test is skipped.
    if (v->consulta->TcpCliente->state() != QAbstractSocket::ConnectingState) {
        ::close(fd);
        GTEST_SKIP() << "the loopback does not hold a connection back here";
    }
    EXPECT_TRUE(v->consulta->TimerServidorBV->isActive());
    // Eight seconds leave a margin over the five of the timer.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return v->consulta->TcpCliente->state() == QAbstractSocket::UnconnectedState; }, 8000));
    EXPECT_FALSE(v->consulta->TimerServidorBV->isActive());
    EXPECT_EQ(v->recepciones, 0);  // a time-out gives nothing back
    EXPECT_EQ(v->Operador(), QStringLiteral("LUIS GOMEZ"));
    ::close(fd);
}

// The refusal and the cancellation are two separate steps: the first leaves the window busy and
// the second gives it back.
TEST_F(ConsultaConcursoTest, ConElServicioRechazadoCancelarDevuelveLaVentanaYLaRespuestaTardiaNoLlena) {
    // Nothing is expected to listen on this port, so the connection is refused without waiting.
    Ajusta(comun::AjusteServidorServicioDatos, QStringLiteral("127.0.0.1:1"));
    web.addReply(FakeServer::Reply{{"HTTP/1.1 200 OK\r\n", kPagina.mid(17)}, 600});
    auto v = Ventana(QStringLiteral("FLogConcurso"), QStringLiteral("ALTA"), QStringLiteral("EA4ABC"));
    // Off before starting, so that finding it off after the cancellation shows that the earlier
    // state was restored.
    v->Boton("Cancelar")->setEnabled(false);
    v->Boton("QrzCom")->click();
    ASSERT_TRUE(web.waitForRequests(1));
    // Refused at once: only that connection goes, the direct look-up runs on.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return v->consulta->TcpCliente->state() == QAbstractSocket::UnconnectedState; }, 5000));
    EXPECT_TRUE(v->consulta->Consulta->EnCurso());
    EXPECT_EQ(v->EstadoEntradaConcurso, QStringLiteral("QrzCom1"));
    EXPECT_EQ(v->recepciones, 0);

    // Called while the page is still held back, which makes the reply a late one.
    v->consulta->Cancela();
    EXPECT_FALSE(v->consulta->EnCurso());
    EXPECT_EQ(v->EstadoEntradaConcurso, QStringLiteral("ALTA"));
    EXPECT_EQ(v->recepciones, 1);
    EXPECT_FALSE(v->Boton("Cancelar")->isEnabled());  // as it was at the start
    EXPECT_TRUE(v->Boton("Aceptar")->isEnabled());
    EXPECT_TRUE(v->Boton("QrzCom")->isEnabled());
    // Longer than the 600 ms delay of the reply, so it has had time to arrive before checking that
    // nothing changed.
    QTest::qWait(1000);
    EXPECT_EQ(v->mostradas, 0);
    EXPECT_EQ(v->registro.Tabla().editMode(), db::Recordset::EditMode::None);  // nothing filled
    EXPECT_EQ(v->enters, 1);
}

}  // namespace prueba_consulta_concurso
