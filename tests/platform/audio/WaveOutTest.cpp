/*
 * Exercises the audio output queue, the list of output devices and the chunk reader for RIFF
 * files. A buffer goes through prepare, write, a posted hand-back to the receiver and unprepare,
 * and the device closes once none is queued. Because hand-backs come as events, the tests run an
 * event loop or send the posted events before they look for what the receiver collected.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QtEndian>
#include <functional>
#include <memory>

#include "platform/audio/OutputDevices.h"
#include "platform/audio/RiffFile.h"
#include "platform/audio/WaveOut.h"
#include "support/TempFolder.h"

using namespace bv::audio;

namespace {

// Collects the buffers the device hands back, in order.
class Receptor : public QObject {
public:
    // Both lists grow together, so the same index in each belongs to one notice. The headers stay
    // the property of the test.
    QList<WaveHeader*> devueltos;
    QList<quint64> sesiones;

protected:
    bool event(QEvent* evento) override {
        if (evento->type() != BufferDoneEvent::eventType()) return QObject::event(evento);
        auto* aviso = static_cast<BufferDoneEvent*>(evento);
        devueltos << aviso->header();
        sesiones << aviso->session();
        return true;
    }
};

// Polls the condition every 2 ms inside a running event loop, so posted events are delivered
// meanwhile. The result is a last look at the condition: false means the time ran out.
bool espera(const std::function<bool()>& hecho, int plazoMs = 10000) {
    QEventLoop bucle;
    QTimer comprueba;
    QObject::connect(&comprueba, &QTimer::timeout, &bucle, [&] {
        if (hecho()) bucle.quit();
    });
    QTimer::singleShot(plazoMs, &bucle, &QEventLoop::quit);
    comprueba.start(2);
    if (!hecho()) bucle.exec();
    return hecho();
}

// Mono 8-bit PCM at 8000 Hz: 800 bytes sound for 0.1 s.
QByteArray formatoMono8() {
    QByteArray f(16, '\0');
    qToLittleEndian<quint16>(1, f.data());
    qToLittleEndian<quint16>(1, f.data() + 2);
    qToLittleEndian<quint32>(8000, f.data() + 4);
    qToLittleEndian<quint32>(8000, f.data() + 8);
    qToLittleEndian<quint16>(1, f.data() + 12);
    qToLittleEndian<quint16>(8, f.data() + 14);
    return f;
}

class WaveOutTest : public ::testing::Test {
protected:
    void SetUp() override { qputenv("BV_AUDIO_OUTPUTS", ""); }
    void TearDown() override { qunsetenv("BV_AUDIO_OUTPUTS"); }
};

}  // namespace

TEST_F(WaveOutTest, LosBuffersVuelvenEnOrdenYElDispositivoSoloCierraSinNingunoEnCola) {
    Receptor receptor;
    WaveOut salida;
    ASSERT_EQ(salida.open(0, QByteArrayView(formatoMono8()), &receptor), WaveResult::Ok);
    EXPECT_EQ(salida.deviceName(), "Altavoces");
    EXPECT_EQ(salida.open(0, QByteArrayView(formatoMono8()), &receptor), WaveResult::Allocated);
    QByteArray memoria(800 * 3, '\x11');
    WaveHeader cabeceras[3];
    // Three consecutive slices of one block, at offsets 0, 800 and 1600. Block and headers must
    // outlive the playing, as flags are set in the headers and their addresses are handed back.
    for (int i = 0; i < 3; ++i) cabeceras[i] = {memoria.data() + 800 * i, 800, 0};
    EXPECT_EQ(salida.write(&cabeceras[0]), WaveResult::Unprepared);
    for (WaveHeader& c : cabeceras) ASSERT_EQ(salida.prepareHeader(&c), WaveResult::Ok);
    for (WaveHeader& c : cabeceras) ASSERT_EQ(salida.write(&c), WaveResult::Ok);
    EXPECT_EQ(salida.write(&cabeceras[1]), WaveResult::StillPlaying);
    EXPECT_EQ(salida.unprepareHeader(&cabeceras[2]), WaveResult::StillPlaying);
    EXPECT_EQ(salida.close(), WaveResult::StillPlaying);
    // Handed back by posted events only, never from inside a call.
    EXPECT_TRUE(receptor.devueltos.isEmpty());

    ASSERT_TRUE(espera([&] { return receptor.devueltos.size() == 3; }));
    EXPECT_EQ(receptor.devueltos, (QList<WaveHeader*>{&cabeceras[0], &cabeceras[1], &cabeceras[2]}));
    for (const WaveHeader& c : cabeceras) EXPECT_TRUE(c.flags & WaveHeader::Done);
    qint64 tocados = 0;
    ASSERT_TRUE(salida.position(&tocados));
    // 3 buffers of 800 bytes; in mono 8-bit a byte is a sample, so 2400 holds for either unit.
    EXPECT_EQ(tocados, 2400);
    for (WaveHeader& c : cabeceras) EXPECT_EQ(salida.unprepareHeader(&c), WaveResult::Ok);
    EXPECT_EQ(salida.close(), WaveResult::Ok);
    EXPECT_FALSE(salida.isOpen());
    EXPECT_FALSE(salida.position(&tocados));
    EXPECT_EQ(salida.write(&cabeceras[0]), WaveResult::NotOpen);
}

TEST_F(WaveOutTest, ReiniciarDevuelveTodoAlMomentoYCadaAperturaEsOtraSesion) {
    Receptor receptor;
    WaveOut salida;
    ASSERT_EQ(salida.open(0, QByteArrayView(formatoMono8()), &receptor), WaveResult::Ok);
    const quint64 primera = salida.session();
    QByteArray memoria(8000, '\x22');
    WaveHeader larga{memoria.data(), 8000, 0};  // a whole second
    salida.prepareHeader(&larga);
    salida.write(&larga);
    // The buffer leaves the queue at once, while its notice is still a posted event; that is why
    // close succeeds next and the receiver gets the notice later.
    EXPECT_EQ(salida.reset(), WaveResult::Ok);
    EXPECT_FALSE(larga.flags & WaveHeader::InQueue);
    qint64 tocados = -1;
    ASSERT_TRUE(salida.position(&tocados));
    EXPECT_EQ(tocados, 0);
    EXPECT_EQ(salida.close(), WaveResult::Ok);
    QCoreApplication::sendPostedEvents(&receptor);
    // The notice delivered after close still carries the session it was queued under, so a
    // receiver can tell it from those of a later opening.
    EXPECT_EQ(receptor.sesiones, QList<quint64>{primera});

    ASSERT_EQ(salida.open(0, QByteArrayView(formatoMono8()), &receptor), WaveResult::Ok);
    EXPECT_NE(salida.session(), primera);
    // Not a number of the list, or a format no output takes.
    salida.close();
    EXPECT_EQ(salida.open(1, QByteArrayView(formatoMono8()), &receptor), WaveResult::BadDeviceId);
    QByteArray adpcm = formatoMono8();
    adpcm[0] = 2;
    EXPECT_EQ(salida.open(0, QByteArrayView(adpcm), &receptor), WaveResult::BadFormat);
    EXPECT_EQ(waveResultText(WaveResult::BadFormat, salida.deviceName()),
              "El dispositivo de audio «Altavoces» no admite el formato de la grabación.");
}

TEST_F(WaveOutTest, LaListaDeSalidasConservaElSitioDeLasQueNoTienenNombre) {
    qputenv("BV_AUDIO_OUTPUTS", "Altavoces (HD);;Auriculares");
    const QList<OutputDevice> salidas = outputDevices();
    ASSERT_EQ(salidas.size(), 3);
    EXPECT_EQ(salidas[0].label(0), "Altavoces (HD)");
    // The blank entry between the two semicolons keeps number 1 and gets a label made from it, so
    // "Auriculares" stays number 2.
    EXPECT_EQ(salidas[1].label(1), "Dispositivo 1");
    EXPECT_EQ(salidas[2].label(2), "Auriculares");
    for (const OutputDevice& s : salidas) EXPECT_TRUE(s.null);
    qputenv("BV_AUDIO_OUTPUTS", "");
    ASSERT_EQ(outputDevices().size(), 1);
    EXPECT_EQ(outputDevices()[0].name, "Altavoces");
}

TEST(RiffFileTest, LasMismasOperacionesSobreUnFicheroYSobreBytes) {
    bv::test::TempFolder carpeta;
    // RIFF "WAVE" with an odd chunk (3 bytes and its pad), then "data".
    QByteArray bytes("RIFF\x1a\0\0\0WAVEodd \x03\0\0\0abc\0data\x02\0\0\0xy", 34);
    const QString ruta = carpeta.file("r.wav");
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    RiffOpenError error = RiffOpenError::CannotOpen;
    std::unique_ptr<RiffFile> fuentes[] = {RiffFile::open(ruta, &error), RiffFile::fromBytes(bytes)};
    ASSERT_NE(fuentes[0], nullptr);
    EXPECT_EQ(error, RiffOpenError::None);
    for (auto& riff : fuentes) {
        RiffChunk forma, datos, otro;
        ASSERT_TRUE(riff->descendRiff(fourCc("WAVE"), &forma));
        // 4 bytes of id, 4 of size and 4 of form type.
        EXPECT_EQ(riff->position(), 12);
        EXPECT_FALSE(riff->descendChunk(fourCc("fmt "), forma, &otro));
        // The failed search may have moved on through the chunks, so the next one starts again
        // from the first, at 12.
        ASSERT_TRUE(riff->seek(12));
        ASSERT_TRUE(riff->descendChunk(fourCc("data"), forma, &datos));
        // The odd chunk starts at 12: 8 bytes of header, 3 of data and 1 of padding lead to 24,
        // and the 8 of the next header give 32. Without counting the pad byte the search would
        // land on 23 and miss the "data" id.
        EXPECT_EQ(datos.dataOffset, 32);
        EXPECT_EQ(datos.size, 2u);
        char leido[4] = {};
        // Four bytes are asked for but 2 are left, so a short count comes back, not an error.
        EXPECT_EQ(riff->read(leido, 4), 2);
        EXPECT_EQ(QByteArray(leido, 2), "xy");
        EXPECT_FALSE(riff->seek(35));  // past the end
        riff->close();
        EXPECT_EQ(riff->read(leido, 1), -1);
        EXPECT_EQ(riff->position(), -1);
    }
    EXPECT_EQ(RiffFile::open(carpeta.file("no.wav"), &error), nullptr);
    EXPECT_EQ(error, RiffOpenError::FileNotFound);
}
