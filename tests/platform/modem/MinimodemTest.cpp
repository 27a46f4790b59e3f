#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include "SenalPrueba.h"
#include "platform/audio/ModemAudio.h"
#include "platform/modem/SoundModem.h"
#include "support/TempFolder.h"

using namespace bv::modem;

namespace prueba_minimodem {

// Debian's minimodem, an RTTY modem written apart from ours; scripts/setup installs it.
QString Minimodem() {
    return QStandardPaths::findExecutable(QStringLiteral("minimodem"));
}

// Our carrier of 1800 Hz puts mark at 1715 Hz and space at 1885 Hz.
QStringList Tonos() {
    return {QStringLiteral("-M"), QStringLiteral("1715"), QStringLiteral("-S"), QStringLiteral("1885")};
}

const QByteArray kTexto = "CQ CQ DE EA4XYZ EA4XYZ 599 73 TU -?,./(): K";

}  // namespace prueba_minimodem

using namespace prueba_minimodem;

TEST(Minimodem, DecodificaNuestraTransmisionRtty) {
    if (Minimodem().isEmpty()) GTEST_SKIP() << "minimodem no está instalado (scripts/setup lo instala)";
    bv::test::TempFolder carpeta;
    RttyModulator modulador(45.45, kRttyShift);
    modulador.setCarrier(1800);
    const auto senal = prueba_modem::Transmite(modulador, kTexto);
    const QString fichero = carpeta.path() + QStringLiteral("/nuestro.wav");
    QString error;
    ASSERT_TRUE(bv::audio::writeModemWave(fichero, senal, &error)) << error.toStdString();
    QProcess proceso;
    proceso.start(Minimodem(), QStringList{QStringLiteral("--rx"), QStringLiteral("rtty"),
                                           QStringLiteral("-q"), QStringLiteral("-f"), fichero} +
                                   Tonos());
    ASSERT_TRUE(proceso.waitForFinished(30000));
    EXPECT_EQ(proceso.readAllStandardOutput().trimmed(), kTexto);
}

TEST(Minimodem, NuestroReceptorDecodificaLoQueEscribeMinimodem) {
    if (Minimodem().isEmpty()) GTEST_SKIP() << "minimodem no está instalado (scripts/setup lo instala)";
    bv::test::TempFolder carpeta;
    const QString fichero = carpeta.path() + QStringLiteral("/suyo.wav");
    QProcess proceso;
    proceso.start(Minimodem(),
                  QStringList{QStringLiteral("--tx"), QStringLiteral("rtty"), QStringLiteral("-R"),
                              QStringLiteral("8000"), QStringLiteral("-f"), fichero} +
                      Tonos());
    ASSERT_TRUE(proceso.waitForStarted(10000));
    proceso.write(kTexto + "\n");
    proceso.closeWriteChannel();
    ASSERT_TRUE(proceso.waitForFinished(30000));
    ASSERT_EQ(proceso.exitCode(), 0) << proceso.readAllStandardError().toStdString();

    // Through the modem itself, its sound read from the file.
    SoundModem modem;
    bv::audio::WaveFileAudio* dispositivo = nullptr;
    modem.setDeviceFactory([&](int) {
        auto d = std::make_unique<bv::audio::WaveFileAudio>(fichero, QString());
        dispositivo = d.get();
        return d;
    });
    modem.setStrMode(0, QStringLiteral("RTTY"));
    modem.setWRxCarrier(0, 1800);
    modem.setBActive(true);
    ASSERT_TRUE(modem.bActive());
    QByteArray recibido;
    QObject::connect(&modem, &MMVARI::characterReceived,
                     [&](int, const QString&, int byte) { recibido.append(char(byte)); });
    while (!dispositivo->inputFinished()) dispositivo->advance(160);
    dispositivo->advance(8000);
    EXPECT_EQ(recibido.trimmed(), kTexto);
}
