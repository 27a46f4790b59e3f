#include <gtest/gtest.h>

#include <QFile>
#include <QtEndian>
#include <cmath>

#include "platform/audio/ModemAudio.h"
#include "support/TempFolder.h"

using namespace bv::audio;

namespace prueba_modemaudio {

// A 16-bit PCM wave file of `channels` channels at `rate`, a sine of `hz` in every channel.
QByteArray Wav(int rate, int channels, double hz, int frames) {
    QByteArray datos;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) {
            const qint16 v = qint16(std::lround(16000 * std::sin(2 * 3.14159265358979 * hz * i / rate)));
            datos.append(reinterpret_cast<const char*>(&v), 2);
        }
    QByteArray f("RIFF");
    auto u32 = [&](quint32 v) {
        f.append(char(v & 0xFF))
            .append(char(v >> 8 & 0xFF))
            .append(char(v >> 16 & 0xFF))
            .append(char(v >> 24));
    };
    auto u16 = [&](quint16 v) { f.append(char(v & 0xFF)).append(char(v >> 8)); };
    u32(quint32(36 + datos.size()));
    f.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(quint16(channels));
    u32(quint32(rate));
    u32(quint32(rate * channels * 2));
    u16(quint16(channels * 2));
    u16(16);
    f.append("data");
    u32(quint32(datos.size()));
    return f + datos;
}

}  // namespace prueba_modemaudio

using namespace prueba_modemaudio;

TEST(SonidoModem, MemoriaCuentaLoEscritoHastaQueSuena) {
    MemoryAudio dispositivo({0.5f, 0.25f});
    ASSERT_TRUE(dispositivo.open());
    int avisos = 0;
    QObject::connect(&dispositivo, &ModemAudio::ready, [&] { ++avisos; });
    const float salida[5] = {1, 2, 3, 4, 5};
    dispositivo.write(salida, 5);
    EXPECT_EQ(dispositivo.pendingOutput(), 5);
    dispositivo.advance(3);
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(dispositivo.pendingOutput(), 2);
    EXPECT_EQ(dispositivo.output(), (std::vector<float>{1, 2, 3}));
    std::vector<float> leido;
    dispositivo.read(leido);
    EXPECT_EQ(leido, (std::vector<float>{0.5f, 0.25f, 0}));  // silence after the input
    EXPECT_TRUE(dispositivo.inputFinished());
    dispositivo.dropOutput();  // what had not sounded never does
    dispositivo.advance(3);
    EXPECT_EQ(dispositivo.output().size(), 3u);
    MemoryAudio falla;
    falla.setOpenFails(true);
    EXPECT_FALSE(falla.open());
}

TEST(SonidoModem, FicherosDeOndaAOchoMilHerciosEnMono) {
    bv::test::TempFolder carpeta;
    // 16 kHz stereo: mixed to mono, brought to 8000 Hz.
    const QString entrada = carpeta.path() + QStringLiteral("/entrada.wav");
    QFile f(entrada);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Wav(16000, 2, 500, 16000));
    f.close();
    WaveFileAudio dispositivo(entrada, carpeta.path() + QStringLiteral("/salida.wav"));
    ASSERT_TRUE(dispositivo.open());
    dispositivo.advance(8000);
    std::vector<float> leido;
    dispositivo.read(leido);
    ASSERT_EQ(leido.size(), 8000u);
    for (int i = 100; i < 7900; i += 397)
        EXPECT_NEAR(leido[std::size_t(i)], 16000.0 / 32768 * std::sin(2 * 3.14159265358979 * 500 * i / 8000),
                    0.01)
            << i;
    const float tono[3] = {0.5f, -0.5f, 1.5f};
    dispositivo.write(tono, 3);
    dispositivo.advance(3);
    dispositivo.close();
    std::vector<float> escrito;
    QString error;
    ASSERT_TRUE(readModemWave(carpeta.path() + QStringLiteral("/salida.wav"), &escrito, &error))
        << error.toStdString();
    ASSERT_EQ(escrito.size(), 3u);
    EXPECT_NEAR(escrito[0], 0.5, 1e-3);
    EXPECT_NEAR(escrito[2], 1.0, 1e-3);  // clipped, not wrapped

    // Not a wave file: refused with the reason.
    QFile malo(carpeta.path() + QStringLiteral("/malo.wav"));
    ASSERT_TRUE(malo.open(QIODevice::WriteOnly));
    malo.write("esto no es un fichero de sonido");
    malo.close();
    WaveFileAudio roto(malo.fileName(), QString());
    EXPECT_FALSE(roto.open());
    EXPECT_TRUE(roto.errorText().contains(QStringLiteral("no es un fichero WAVE")))
        << roto.errorText().toStdString();
}

// A data chunk that declares more than the file holds: what is there is
// read, and no more is set aside for it.
TEST(SonidoModem, UnTamanoDeclaradoMayorQueElFicheroLeeLoQueHay) {
    bv::test::TempFolder carpeta;
    QByteArray wav = Wav(8000, 1, 400, 2000);
    const qsizetype tamanoDatos = wav.indexOf("data") + 4;
    for (const quint32 declarado : {0xFFFFFFF0u, 0x7FFFFFFFu, 4001u}) {
        qToLittleEndian(declarado, wav.data() + tamanoDatos);
        const QString ruta = carpeta.file(QStringLiteral("largo.wav"));
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(wav);
        f.close();
        std::vector<float> leido;
        QString error;
        ASSERT_TRUE(readModemWave(ruta, &leido, &error)) << error.toStdString();
        EXPECT_EQ(leido.size(), 2000u) << declarado;
        EXPECT_NEAR(leido[20], 16000.0 / 32768 * std::sin(2 * 3.14159265358979 * 400 * 20 / 8000), 1e-3);
    }
}

// A rate no sound card records at would be resampled into billions of samples:
// refused with its message, as are the other formats the modem cannot take.
TEST(SonidoModem, UnaFrecuenciaDeMuestreoFueraDeMargenSeRechazaConSuMensaje) {
    bv::test::TempFolder carpeta;
    for (const int tasa : {1, 3999, 192001}) {
        const QString ruta = carpeta.file(QStringLiteral("tasa.wav"));
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(Wav(tasa, 1, 0, 65536));
        f.close();
        std::vector<float> leido;
        QString error;
        EXPECT_FALSE(readModemWave(ruta, &leido, &error)) << tasa;
        EXPECT_TRUE(error.contains(QStringLiteral("%1 Hz no admitida").arg(tasa))) << error.toStdString();
        EXPECT_TRUE(leido.empty());
    }
}

// Float samples beyond full scale clip to it, and those that are no number
// (or infinite) are heard as silence or full scale, never passed on.
TEST(SonidoModem, MuestrasRealesFueraDeEscalaSeRecortan) {
    bv::test::TempFolder carpeta;
    const float valores[6] = {0.5f, 3.0f, -7.5f, std::nanf(""), INFINITY, -INFINITY};
    QByteArray datos(reinterpret_cast<const char*>(valores), sizeof valores);
    QByteArray f("RIFF");
    auto u32 = [&](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        f.append(b, 4);
    };
    auto u16 = [&](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        f.append(b, 2);
    };
    u32(quint32(36 + datos.size()));
    f.append("WAVEfmt ");
    u32(16);
    u16(3);  // float
    u16(1);
    u32(8000);
    u32(8000 * 4);
    u16(4);
    u16(32);
    f.append("data");
    u32(quint32(datos.size()));
    f += datos;
    const QString ruta = carpeta.file(QStringLiteral("real.wav"));
    QFile fichero(ruta);
    ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
    fichero.write(f);
    fichero.close();
    std::vector<float> leido;
    QString error;
    ASSERT_TRUE(readModemWave(ruta, &leido, &error)) << error.toStdString();
    EXPECT_EQ(leido, (std::vector<float>{0.5f, 1.0f, -1.0f, 0.0f, 1.0f, -1.0f}));
}
