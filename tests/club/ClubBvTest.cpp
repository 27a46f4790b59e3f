#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "club/ClienteClub.h"
#include "club/FClubBv.h"
#include "club/ProtocoloClub.h"
#include "comun/Ajustes.h"
#include "comun/Cifrado.h"
#include "comun/LineasCluster.h"
#include "platform/channel/Channel.h"
#include "platform/clock/Clock.h"
#include "platform/files/Programs.h"
#include "platform/ui/MessageBox.h"
#include "shell/ventana/Salida.h"
#include "support/ClavesPrueba.h"
#include "support/TempFolder.h"
#include "update/InstaladorVersiones.h"

using namespace bv::club;
using bv::test::ClavesPrueba;

namespace {

QByteArray Lee(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no está>");
}

// A club server on 127.0.0.1 that takes one client.
class ServidorClub {
public:
    ServidorClub() { EXPECT_TRUE(servidor_.listen(QHostAddress::LocalHost)); }
    quint16 Puerto() const { return servidor_.serverPort(); }
    bool Acepta(int ms = 10000) {
        if (!servidor_.waitForNewConnection(ms) && !servidor_.hasPendingConnections()) {
            QElapsedTimer t;
            t.start();
            while (!servidor_.hasPendingConnections() && t.elapsed() < ms) QTest::qWait(10);
        }
        cliente_ = servidor_.nextPendingConnection();
        return cliente_ != nullptr;
    }
    // The next line the client sent, without its CR LF.
    QByteArray Linea(int ms = 10000) {
        QElapsedTimer t;
        t.start();
        while (!cliente_->canReadLine() && t.elapsed() < ms) QTest::qWait(5);
        QByteArray l = cliente_->readLine();
        if (l.endsWith("\r\n")) l.chop(2);
        return l;
    }
    void Envia(const QByteArray& linea) {
        cliente_->write(linea + "\r\n");
        cliente_->flush();
    }
    void Cierra() {
        cliente_->flush();
        cliente_->disconnectFromHost();
    }
    QTcpSocket* Cliente() const { return cliente_; }

private:
    QTcpServer servidor_;
    QTcpSocket* cliente_ = nullptr;
};

// The main program as the club client looks for it: its main window's topic.
std::unique_ptr<bv::channel::ChannelServer> Bv40Suplente() {
    auto bv40 = std::make_unique<bv::channel::ChannelServer>(QString::fromLatin1(bv::comun::kAplicacionBv40));
    bv40->addTopic(QString::fromLatin1(bv::comun::kTopicBv40));
    bv40->setItem(QString::fromLatin1(bv::comun::kTopicBv40), QString::fromLatin1(bv::comun::kItemSondeoBv40),
                  {});
    return bv40;
}

QByteArray Put(const QByteArray& fichero, const QByteArray& version, int parte, const QByteArray& bloque) {
    return "PUT:" + fichero + "\t" + version + "\t" + QByteArray::number(parte) + "\t" + bloque.toBase64();
}

QByteArray Cabecera(const QByteArray& texto) {
    return texto.leftJustified(32, ' ', true);
}

class ClubTest : public ::testing::Test {
protected:
    void SetUp() override {
        bv::files::setProgramsFolder(programas.path());
        bv::comun::GuardaAjuste(bv::comun::AjusteClavePublicaVersiones, claves.publicaHex());
    }
    void TearDown() override {
        bv::files::setProgramsFolder(QString());
        bv::platform::Clock::setFixed(QDateTime());
    }
    QString en(const QString& nombre) const { return programas.file(nombre); }
    // The club client program on this test's program folder, with `token`.
    void ArrancaClubBv(const QString& token, QProcess& p) {
        p.setProgram(bv::test::binDir() + "/ClubBv");
        p.setArguments(token.isEmpty() ? QStringList{} : QStringList{token});
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert("QT_QPA_PLATFORM", "offscreen");
        entorno.insert("BRIVANTE_HOME", home.path());
        p.setProcessEnvironment(entorno);
        p.start();
        ASSERT_TRUE(p.waitForStarted(5000));
    }
    // Hands the client every line the server sends, until `n` files or refusals.
    void Espera(QSignalSpy& recibidos, QSignalSpy& rechazos, int n) {
        QElapsedTimer t;
        t.start();
        while (recibidos.size() + rechazos.size() < n && t.elapsed() < 10000) QTest::qWait(5);
        ASSERT_EQ(recibidos.size() + rechazos.size(), n);
    }

    bv::test::TempFolder home{true};
    bv::test::TempFolder programas;
    ClavesPrueba claves;
};

}  // namespace

TEST(ProtocoloClub, ElPongLlevaElTextoDelPingCifrado) {
    const QString pong = RespuestaPing(QStringLiteral("Hola 1234"));
    ASSERT_TRUE(pong.startsWith("Pong:"));
    EXPECT_NE(pong.mid(5), "HOLA 1234");
    QString plano;
    bv::comun::DecodificaTextoMunicipios(plano, pong.mid(5));
    EXPECT_EQ(plano, "HOLA 1234");
}

TEST_F(ClubTest, EntraConSuIndicativoContestaAlPingYGuardaLasImagenes) {
    ServidorClub servidor;
    ClienteClub cliente(QStringLiteral("EA4XYZ"));
    QSignalSpy recibidos(&cliente, &ClienteClub::ficheroRecibido);
    QSignalSpy rechazos(&cliente, &ClienteClub::lineaRechazada);
    cliente.Conecta(QStringLiteral("127.0.0.1"), servidor.Puerto());
    ASSERT_TRUE(servidor.Acepta());
    EXPECT_EQ(servidor.Linea(), "Login:EA4XYZ");

    servidor.Envia("Ping:abc123");
    const QByteArray pong = servidor.Linea();
    ASSERT_TRUE(pong.startsWith("Pong:")) << pong.constData();
    QString plano;
    bv::comun::DecodificaTextoMunicipios(plano, QString::fromLatin1(pong.mid(5)));
    EXPECT_EQ(plano, "ABC123");
    servidor.Envia("Usuarios:EA1AAA EA2BBB");  // verbs of the full client pass unheard
    servidor.Envia("Msg:hola");

    // Bv40 in three blocks, each carrying the header it leaves.
    const QByteArray programa = QByteArray(40000, 'p') + "medio" + QByteArray(20000, 'q') + "fin";
    const QByteArray b1 = Cabecera("Bv40.exe:1") + programa.left(30000);
    const QByteArray b2 = Cabecera("Bv40.exe:2") + programa.mid(30000, 25000);
    const QByteArray b3 = Cabecera("Bv40.exe:3 FICHERO COMPLETO") + programa.mid(55000);
    servidor.Envia(Put("Bv40.exe", "4.0.0.12", 1, b1));
    Espera(recibidos, rechazos, 1);
    EXPECT_EQ(Lee(en("Bv40.BVT")), b1) << "the first block replaces the new image's header";
    EXPECT_EQ(Lee(en("InstBvVersion.inf")), "Bv40.exe Rev. 4.0.0.12\r\n");
    servidor.Envia(Put("Bv40.exe", "4.0.0.12", 2, b2));
    servidor.Envia(Put("Bv40.exe", "4.0.0.12", 3, b3));
    servidor.Envia(Put("Bv40.BVT.sig", "4.0.0.12", 1, claves.firma(programa)));
    // The installer's own image is written, never listed; a name from
    // outside the suite or with a folder is refused.
    const QByteArray instalador = Cabecera("InstBvVer.exe:1 FICHERO COMPLETO") + "instalador";
    servidor.Envia(Put("InstBvVer.exe", "4.0.0.3", 1, instalador));
    servidor.Envia(Put("InstBvVer.BVT.sig", "4.0.0.3", 1, claves.firma("instalador")));
    servidor.Envia(Put("../x.exe", "1", 1, Cabecera("x") + "malo"));
    servidor.Envia(Put("Bv40.sh", "1", 1, Cabecera("x") + "malo"));
    servidor.Envia(Put("../Bv40.BVT.sig", "1", 1, "firma"));
    servidor.Envia(Put("Tolvex.exe", "1", 2, Cabecera("x") + "sin principio"));
    servidor.Envia("PUT:Bv40.exe\t1\tx\t" + QByteArray("no es base64!"));
    servidor.Envia("PUT:FIN");
    Espera(recibidos, rechazos, 12);
    EXPECT_EQ(rechazos.size(), 5);
    EXPECT_EQ(rechazos[0][0].toString(), "El fichero ../x.exe no es de Brivante.");

    EXPECT_EQ(Lee(en("Bv40.BVT")), Cabecera("Bv40.exe:3 FICHERO COMPLETO") + programa);
    EXPECT_EQ(Lee(en("InstBvVersion.inf")), "Bv40.exe Rev. 4.0.0.12\r\nFIN\r\n");
    EXPECT_EQ(Lee(en("InstBvVer.BVT")), instalador);
    EXPECT_EQ(QDir(programas.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"Bv40.BVT", "Bv40.BVT.sig", "InstBvVer.BVT", "InstBvVer.BVT.sig", "InstBvVersion.inf"}));
    EXPECT_FALSE(QFileInfo::exists(programas.path() + "/../x.BVT"));

    // What it wrote is what the installer and Bv40's exit take.
    QFile viejo(en("Bv40"));
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("viejo");
    viejo.close();
    const auto lista = bv::actualizacion::LeeListaInstalacion();
    ASSERT_TRUE(lista.completa);
    EXPECT_TRUE(bv::actualizacion::CompruebaDescargasCompletas(lista.lineas));
    EXPECT_EQ(bv::actualizacion::InstalaProgramas(lista.lineas), "");
    EXPECT_EQ(Lee(en("Bv40")), programa);
    bv::ui::BoxScript script;
    bv::shell::ActualizaInstaladorVersiones();
    EXPECT_TRUE(script.boxes().isEmpty());
    EXPECT_EQ(Lee(en("InstBvVer")), "instalador");
}

TEST_F(ClubTest, UnaConexionPerdidaAMediaImagenDejaUnaImagenQueElInstaladorDescarta) {
    ServidorClub servidor;
    ClienteClub cliente(QStringLiteral("EA4XYZ"));
    QSignalSpy recibidos(&cliente, &ClienteClub::ficheroRecibido);
    QSignalSpy rechazos(&cliente, &ClienteClub::lineaRechazada);
    cliente.Conecta(QStringLiteral("127.0.0.1"), servidor.Puerto());
    ASSERT_TRUE(servidor.Acepta());
    servidor.Envia(Put("BvAudio.exe", "1.0.0.2", 1, Cabecera("BvAudio.exe:1") + "primera"));
    servidor.Envia(Put("BvAudio.BVT.sig", "1.0.0.2", 1, claves.firma("primerasegunda")));
    Espera(recibidos, rechazos, 2);
    // Half a block, then the server is gone.
    servidor.Cliente()->write(Put("BvAudio.exe", "1.0.0.2", 2, Cabecera("BvAudio.exe:2 FICHERO COMPLETO") + "segunda").left(30));
    servidor.Cierra();
    QSignalSpy estado(&cliente, &ClienteClub::estadoCambiado);
    ASSERT_TRUE(estado.wait(5000));
    EXPECT_TRUE(estado.last()[0].toString().startsWith("Desconectado de 127.0.0.1:"));
    EXPECT_EQ(Lee(en("BvAudio.BVT")), Cabecera("BvAudio.exe:1") + "primera");

    // The list never got its "FIN": nothing is offered yet. Once complete,
    // the unfinished image discards the set.
    EXPECT_FALSE(bv::actualizacion::LeeListaInstalacion().completa);
    ASSERT_TRUE(RecibePut("FIN").aceptado);
    const auto lista = bv::actualizacion::LeeListaInstalacion();
    ASSERT_TRUE(lista.completa);
    EXPECT_FALSE(bv::actualizacion::CompruebaDescargasCompletas(lista.lineas));
}

TEST_F(ClubTest, ElProgramaSoloArrancaConUnTokenDeAhoraConElIndicativo) {
    const QString programa = bv::test::binDir() + "/ClubBv";
    ASSERT_TRUE(QFileInfo(programa).isExecutable()) << programa.toStdString();
    ServidorClub servidor;
    bv::comun::GuardaAjuste(bv::comun::AjusteServidorClub,
                            QStringLiteral("127.0.0.1:%1").arg(servidor.Puerto()));
    auto token = [](int segundosAntes) {
        bv::platform::Clock::setFixed(QDateTime::currentDateTime().addSecs(-segundosAntes));
        QString t;
        bv::comun::GeneraTokenArranque(t, QStringLiteral("EA4XYZ"));
        bv::platform::Clock::setFixed(QDateTime());
        return t;
    };
    const auto bv40 = Bv40Suplente();
    ASSERT_TRUE(bv40->isListening());
    QString sinIndicativo;
    bv::comun::GeneraTokenArranque(sinIndicativo);
    // Short, no callsign, another minute: the program ends at once, unconnected.
    for (const QString& t : {QString(), QStringLiteral("1234567890"), sinIndicativo, token(300), token(-180)}) {
        QProcess p;
        ArrancaClubBv(t, p);
        EXPECT_TRUE(p.waitForFinished(10000)) << t.toStdString();
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_FALSE(servidor.Acepta(50)) << t.toStdString();
    }
    // The minute before still passes: it logs in with the token's callsign.
    QProcess p;
    ArrancaClubBv(token(45), p);
    ASSERT_TRUE(servidor.Acepta());
    EXPECT_EQ(servidor.Linea(), "Login:EA4XYZ");
    // A second instance ends at once.
    QProcess otra;
    ArrancaClubBv(token(0), otra);
    EXPECT_TRUE(otra.waitForFinished(10000));
    p.kill();
    p.waitForFinished(5000);
}

TEST_F(ClubTest, ElClienteTerminaCuandoTerminaBv40) {
    ServidorClub servidor;
    bv::comun::GuardaAjuste(bv::comun::AjusteServidorClub,
                            QStringLiteral("127.0.0.1:%1").arg(servidor.Puerto()));
    auto bv40 = Bv40Suplente();
    ASSERT_TRUE(bv40->isListening());
    QString token;
    bv::comun::GeneraTokenArranque(token, QStringLiteral("EA4XYZ"));
    QProcess p;
    ArrancaClubBv(token, p);
    ASSERT_TRUE(servidor.Acepta());
    EXPECT_EQ(servidor.Linea(), "Login:EA4XYZ");
    // While the main program answers, the client stays.
    EXPECT_FALSE(QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 5000));
    bv40.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 20000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(5000);
    }
}

TEST_F(ClubTest, LosFallosDeConexionSeDicenEnEspanol) {
    QTcpServer sonda;
    ASSERT_TRUE(sonda.listen(QHostAddress::LocalHost));
    const quint16 cerrado = sonda.serverPort();
    sonda.close();
    bv::comun::GuardaAjuste(bv::comun::AjusteServidorClub, QStringLiteral("127.0.0.1:%1").arg(cerrado));
    FClubBv ventana(QStringLiteral("EA4XYZ"));
    ventana.Conecta();
    const QString esperado =
        QStringLiteral("Sin conexión con 127.0.0.1:%1: el servidor rechaza la conexión").arg(cerrado);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ventana.Estado->text().startsWith(esperado); }, 10000))
        << ventana.Estado->text().toStdString();

    // A server that goes away while connected.
    ServidorClub servidor;
    bv::comun::GuardaAjuste(bv::comun::AjusteServidorClub,
                            QStringLiteral("127.0.0.1:%1").arg(servidor.Puerto()));
    ventana.Conecta();
    ASSERT_TRUE(servidor.Acepta());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ventana.Estado->text().startsWith("Conectado a "); }, 10000));
    servidor.Cierra();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ventana.Estado->text().startsWith("Desconectado de "); }, 10000))
        << ventana.Estado->text().toStdString();
}
