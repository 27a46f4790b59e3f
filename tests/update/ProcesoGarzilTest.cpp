#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include "ApoyoGarzil.h"
#include "comun/Cifrado.h"
#include "platform/clock/Clock.h"

using namespace bv::garziltest;

namespace {

// The client program itself, copied beside a stand-in Bv40 so that what it
// starts and replaces is the test's.
class ProcesoGarzilTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here also returns from SetUp, so nothing below runs without a ready
        // environment.
        if (!entorno.Listo()) GTEST_SKIP() << entorno.Motivo().toStdString();
        bv::platform::Clock::release();
        const QString garzil = entorno.EnProgramas("Garzil");
        ASSERT_TRUE(QFile::copy(bv::test::binDir() + "/Garzil", garzil));
        QFile(garzil).setPermissions(QFile(garzil).permissions() | QFileDevice::ExeOwner);
        entorno.PonBv40(QStringLiteral("4.0.0.1"));
    }
    // Returns the exit code, -1 if the program did not start or finish in time, or -2 if it
    // crashed.
    int ejecuta(const QString& argumento) {
        QProcess proceso;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("BRIVANTE_HOME", entorno.casa.path());
        e.insert("XDG_CONFIG_HOME", entorno.config.path());
        e.insert("QT_QPA_PLATFORM", "offscreen");
        proceso.setProcessEnvironment(e);
        proceso.setProgram(entorno.EnProgramas("Garzil"));
        // A null string means no argument at all, whereas an empty one would still be passed as an
        // argument.
        if (!argumento.isNull()) proceso.setArguments({argumento});
        proceso.setProcessChannelMode(QProcess::ForwardedChannels);
        proceso.start();
        if (!proceso.waitForFinished(30000)) {
            proceso.kill();
            // Waits for the killed process to end before its QProcess is destroyed.
            proceso.waitForFinished();
            return -1;
        }
        return proceso.exitStatus() == QProcess::NormalExit ? proceso.exitCode() : -2;
    }

    EntornoGarzil entorno;
};

}  // namespace

TEST_F(ProcesoGarzilTest, SinTokenValidoTerminaSinArrancarNada) {
    EXPECT_EQ(ejecuta(QString()), 0);
    EXPECT_EQ(ejecuta(QStringLiteral("0123456789")), 0);
    // The exit code is 0 for a refused start as well, so the absence of launches and connections
    // is the real evidence.
    EXPECT_TRUE(entorno.Arranques().isEmpty());
    EXPECT_EQ(entorno.Servidor().connections(), 0);
}

TEST_F(ProcesoGarzilTest, ConElTokenDeBv40YNadaNuevoArrancaBv40) {
    entorno.Lista({QStringLiteral("Bv40.4.0.0.1")});
    QString token;
    bv::comun::GeneraTokenArranque(token);
    EXPECT_EQ(ejecuta(token), 0);
    // Bv40 runs as a separate process and may record its start after Garzil has ended, hence the
    // wait.
    ASSERT_TRUE(entorno.EsperaArranques(1));
    EXPECT_EQ(entorno.Arranques(), QStringList{"bv40|1|comando"});
    // One RETR, for the list, shows that no program was fetched.
    EXPECT_EQ(entorno.Servidor().commands("RETR"), QStringList{"RETR VersionesBV.txt"});
}
