/*
 * Opens WAV recordings through ReproduccionWav and checks the header it reads, the message boxes
 * it shows and what reaches an audio output that only writes a log. A test builds the bytes with
 * helpers such as Onda, Riff and Trozo, stores them with graba, opens them by name, and usually
 * plays them and compares the log lines. The log path and the output names travel in environment
 * variables, which belong to the whole process, so the fixture sets and resets them. The log grows
 * over successive playbacks, so a loop that compares it whole deletes it before each case.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QObject>

#include "ApoyoAudio.h"
#include "audio/ReproduccionWav.h"
#include "platform/audio/RiffFile.h"
#include "platform/ui/MessageBox.h"
#include "support/TempFolder.h"

using namespace bv::audiotest;
using bv::reproductor::CabeceraWav;
using bv::reproductor::FalloWav;
using bv::reproductor::ReproduccionWav;
using bv::ui::BoxScript;

namespace {

// The module with a stand-in window, the null output and its log, and a
// program folder for the recordings.
class ReproduccionWavTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The members are built before SetUp runs, so registro already holds the full path. The
        // variable must be set before a test opens a device, or the playback would not reach this
        // log.
        qputenv("BV_AUDIO_LOG", QFile::encodeName(registro));
        reproduccion.SubclasificaVentana(&ventana);
    }
    void TearDown() override {
        qunsetenv("BV_AUDIO_LOG");
        // Only one test names its own outputs; without this reset its list would carry over to the
        // next test run in the same process.
        qputenv("BV_AUDIO_OUTPUTS", "");
    }

    // Writes the bytes into the temporary folder, replacing a file of that name, and returns the
    // bare name and not the path. Opening by that name therefore also checks that the module looks
    // in the program folder.
    QString graba(const QString& nombre, const QByteArray& datos) {
        EscribeFichero(home.file(nombre), datos);
        return nombre;
    }
    QStringList log() const { return LeeRegistro(registro); }
    // Plays the open recording to its end: the device has closed.
    void reproduceEntera() {
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller's
        // later checks still run and may fail as a consequence.
        ASSERT_TRUE(reproduccion.ReproduceWav());
        ASSERT_TRUE(reproduccion.EstaReproduciendo());
        ASSERT_TRUE(Espera([&] { return !reproduccion.EstaReproduciendo(); }));
    }
    // Checks the fixture's own script. A test that expects a box declares a second BoxScript in an
    // inner scope, which takes the boxes shown while it lives, so this one must still be empty at
    // the end.
    void sinCajas() const { EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join('\n').toStdString(); }

    // The order of these members matters: registro is built from home, and destruction runs
    // backwards, so reproduccion goes first, while the window it was given, the box script and the
    // folder still exist.
    bv::test::TempFolder home{true};
    QString registro = home.file(QStringLiteral("salida.log"));
    BoxScript cajas;
    QObject ventana;
    ReproduccionWav reproduccion;
};

}  // namespace

// The size is bytes per second / 10 * channels, rounded down to a multiple of the block. For 2
// channels, 44100 Hz and 16 bits that is 176400 / 10 * 2 = 35280; for 1 channel, 11025 Hz and 16
// bits it is 2205, cut to 2204 because a block is 2 bytes.
TEST_F(ReproduccionWavTest, ElBufferEsUnaDecimaDeSegundoPorCanalEnBloquesEnteros) {
    struct Caso {
        quint16 canales;
        quint32 tasa;
        quint16 bits;
        qint64 buffer;
    };
    const Caso casos[] = {
        {1, 11025, 16, 2204},   // 2205 down to a whole block
        {1, 11025, 8, 1102},    // 1102.5 to even
        {2, 44100, 16, 35280},  // the channels count twice: 0.2 s
        {1, 8000, 8, 800},
        {2, 22050, 8, 8820},
        {1, 22050, 8, 2205},    // 2205 exact, no rounding
        {1, 44100, 32, 17640},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.canales << "x" << c.bits << "@" << c.tasa);
        reproduccion.AbreFicheroWav(graba(QStringLiteral("b.wav"), Onda(c.canales, c.tasa, c.bits, 64)));
        ASSERT_TRUE(reproduccion.FicheroAbierto());
        EXPECT_EQ(reproduccion.Cabecera().tamanoBuffer, c.buffer);
        // The size stored when the file was opened and the one computed afresh from its format
        // must agree.
        EXPECT_EQ(bv::reproductor::TamanoBufferWav(reproduccion.Cabecera().formato), c.buffer);
    }
    sinCajas();
    // A format that makes no buffer at all.
    bv::audio::WaveFormat sinBloque;
    // Only the channels and the rate are given; the other fields keep their defaults. The result
    // must be a plain 0.
    sinBloque.channels = 1;
    sinBloque.samplesPerSec = 8000;
    EXPECT_EQ(bv::reproductor::TamanoBufferWav(sinBloque), 0);
}

// The size of the fmt chunk moves everything behind it, so each size checks both the stored format
// area and the place where the data begin. The four recordings carry the same sound and must give
// the same log.
TEST_F(ReproduccionWavTest, LosTrozosDeFormatoDe16_18Y40BytesYUnoMayorQueElArea) {
    const QByteArray datos(1000, '\x21');
    for (int tamano : {16, 18, 40, 64}) {
        SCOPED_TRACE(tamano);
        QFile::remove(registro);
        // The 40-byte chunk carries the extensible tag 0xFFFE, the other three the plain tag 1.
        const QByteArray formato = Formato(tamano == 40 ? 0xFFFE : 1, 1, 8000, 8, tamano);
        const QByteArray onda = Riff("WAVE", Trozo("fmt ", formato) + Trozo("data", datos));
        reproduccion.AbreFicheroWav(graba(QStringLiteral("f.wav"), onda));
        ASSERT_TRUE(reproduccion.FicheroAbierto());
        const CabeceraWav& c = reproduccion.Cabecera();
        // The area keeps the first 50 bytes; what goes beyond is stepped over.
        const QByteArray guardado = formato.left(50);
        EXPECT_EQ(c.areaFormato.left(guardado.size()), guardado);
        // The rest of the area must be zero, so nothing from a longer format opened earlier may
        // remain. With 16 bytes of format, 34 zeros follow; with 64 the area is full and both
        // sides of this comparison are empty.
        EXPECT_EQ(c.areaFormato.mid(guardado.size()), QByteArray(50 - guardado.size(), '\0'));
        // 12 bytes of RIFF header, 8 of fmt chunk header, the format itself and 8 of data chunk
        // header: 44 for a 16-byte format, 92 for a 64-byte one.
        EXPECT_EQ(c.inicioDatos, 12 + 8 + tamano + 8);
        EXPECT_EQ(c.longitudDatos, 1000);
        EXPECT_EQ(c.formato.channels, 1);
        EXPECT_EQ(c.formato.samplesPerSec, 8000u);
        EXPECT_EQ(c.formato.blockAlign, 1);
        EXPECT_EQ(reproduccion.ObtieneLongitudWav(), 1000);
        reproduceEntera();
        // The 1000 bytes do not fill two buffers of 800, so the second one carries the remaining
        // 200.
        EXPECT_EQ(log(), RegistroCompleto(0, 8000, 1, 8, 1000, 800));
    }
    sinCajas();
}

// Chunks start at even offsets: an odd-sized one is followed by a pad byte that its size field
// does not count. A reader that forgot it would look for the next chunk one byte too early and
// miss fmt or data.
TEST_F(ReproduccionWavTest, LosTrozosAntesDeLosDatosSeSaltanTambienSiSuTamanoEsImpar) {
    const QByteArray datos(1700, '\x33');
    // The content is 8 + 4 + 5 = 17 bytes, so this chunk is odd as well. The explicit length 5 is
    // needed because a QByteArray made from the literal alone would stop at the first zero byte.
    const QByteArray lista = Trozo("LIST", QByteArray("INFOISFT") + Le32(5) + QByteArray("Brv\0\0", 5));
    const QByteArray impar = Trozo("junk", QByteArray("abc"));  // 3 bytes and a pad byte
    const QByteArray hecho = Trozo("fact", Le32(1700));
    struct Caso {
        const char* nombre;
        QByteArray antesFormato, antesDatos;
    };
    const Caso casos[] = {
        {"LIST antes del formato", lista, {}},
        {"fact entre formato y datos", {}, hecho},
        {"impar en los dos sitios", impar, impar + hecho},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QFile::remove(registro);
        const QByteArray onda = Riff("WAVE", c.antesFormato + Trozo("fmt ", Formato(1, 1, 8000, 8)) + c.antesDatos +
                                                 Trozo("data", datos));
        reproduccion.AbreFicheroWav(graba(QStringLiteral("t.wav"), onda));
        ASSERT_TRUE(reproduccion.FicheroAbierto());
        // The data chunk comes last and its 1700 bytes are even, so no pad byte follows and the
        // data start at the file size less 1700.
        EXPECT_EQ(reproduccion.Cabecera().inicioDatos, onda.size() - datos.size());
        reproduceEntera();
        EXPECT_EQ(log(), RegistroCompleto(0, 8000, 1, 8, 1700, 800));

        // The same walk over the bytes themselves.
        reproduccion.AbreDatosWav(onda);
        ASSERT_TRUE(reproduccion.FicheroAbierto());
        EXPECT_EQ(reproduccion.Cabecera().inicioDatos, onda.size() - datos.size());
        // The 16 bytes of the format and 34 zeros make up the 50 bytes of the area.
        EXPECT_EQ(reproduccion.Cabecera().areaFormato, Formato(1, 1, 8000, 8) + QByteArray(34, '\0'));
    }
    sinCajas();
}

// Each case damages one thing and expects one box with the message of the step that failed: the
// RIFF form, finding fmt, reading it, or finding data. With data placed before fmt the failure is
// the missing data, because the search for data goes on from behind fmt and does not turn back.
TEST_F(ReproduccionWavTest, CadaFicheroQueNoSePuedeLeerDaSuMensajeYNoQuedaAbierto) {
    const QByteArray formato = Trozo("fmt ", Formato(1, 1, 8000, 8));
    const QByteArray datos = Trozo("data", QByteArray(100, '\x10'));
    // Keeps the RIFF header, the chunk header and 10 of the 16 format bytes, so the chunk is found
    // but its content cannot be read whole.
    QByteArray formatoCortado = Riff("WAVE", formato).left(12 + 8 + 10);
    QByteArray sinBloque = Formato(1, 1, 8000, 8);
    // The field is two bytes, low byte first, and its high byte is already 0 for a block of 1.
    sinBloque[12] = 0;  // block align 0
    struct Caso {
        const char* nombre;
        QByteArray bytes;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"sin forma RIFF", Trozo("JUNK", QByteArray(40, 'x')), "El fichero no es de AUDIO."},
        {"forma RIFF de otro tipo", Riff("AVI ", formato + datos), "El fichero no es de AUDIO."},
        {"texto", QByteArray("Esto no es una grabación.\n"), "El fichero no es de AUDIO."},
        {"vacío", QByteArray(), "El fichero no es de AUDIO."},
        {"sin fmt", Riff("WAVE", Trozo("LIST", QByteArray(8, 'a')) + datos),
         "No se puede obtener el formato del fichero de AUDIO."},
        {"fmt cortado", formatoCortado, "Error de lectura del format de AUDIO."},
        {"sin data", Riff("WAVE", formato + Trozo("fact", Le32(100))),
         "No se puede obtener datos del fichero de AUDIO."},
        {"data antes de fmt", Riff("WAVE", datos + formato), "No se puede obtener datos del fichero de AUDIO."},
        {"bloque 0", Riff("WAVE", Trozo("fmt ", sinBloque) + datos),
         "No se puede obtener el formato del fichero de AUDIO."},
    };
    const QString buena = graba(QStringLiteral("buena.wav"), Onda(1, 8000, 8, 100));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        BoxScript caso;
        // A good recording is open before each bad one, so the later checks prove that a failed
        // open also drops what was open before.
        reproduccion.AbreFicheroWav(buena);
        ASSERT_TRUE(reproduccion.FicheroAbierto());
        reproduccion.AbreFicheroWav(graba(QStringLiteral("mala.wav"), c.bytes));
        ASSERT_EQ(caso.boxes().size(), 1);
        EXPECT_EQ(caso.boxes()[0].text, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(caso.boxes()[0].buttons, bv::ui::Buttons::Ok);
        EXPECT_EQ(caso.boxes()[0].icon, bv::ui::Icon::None);
        EXPECT_FALSE(reproduccion.FicheroAbierto());
        // Play finds nothing open: no device on the earlier recording's format.
        EXPECT_FALSE(reproduccion.ReproduceWav());
        EXPECT_FALSE(reproduccion.EstaReproduciendo());
        EXPECT_EQ(caso.boxes().size(), 1);

        // The walk itself, over the bytes, shows nothing.
        auto bytes = bv::audio::RiffFile::fromBytes(c.bytes);
        EXPECT_NE(bv::reproductor::LeeCabeceraWav(*bytes).fallo, FalloWav::Ninguno);
    }
    EXPECT_TRUE(log().isEmpty());

    struct Ausente {
        const char* nombre;
        int rc;
    };
    // Neither name was ever written. A file missing from an existing folder and a file in a
    // missing folder give different codes, and the code appears in the text.
    for (const Ausente& a : {Ausente{"no-esta.wav", 257}, Ausente{"no-hay/carpeta.wav", 267}}) {
        BoxScript caso;
        reproduccion.AbreFicheroWav(QString::fromLatin1(a.nombre));
        EXPECT_EQ(caso.texts(), QStringList{QStringLiteral("Error al abrir el fichero, rc = %1").arg(a.rc)});
        EXPECT_FALSE(reproduccion.FicheroAbierto());
    }
    // An empty name only closes.
    reproduccion.AbreFicheroWav(buena);
    reproduccion.AbreFicheroWav(QString());
    EXPECT_FALSE(reproduccion.FicheroAbierto());
    sinCajas();
}

// The log must show how playback ends: which sizes are written last and that the device closes
// after them. At 8000 Hz, mono, 8 bits, a buffer is 800 bytes, so 2400 bytes make exactly three.
TEST_F(ReproduccionWavTest, LosUltimosBuffersDeUnaGrabacion) {
    struct Caso {
        const char* nombre;
        QByteArray onda;
        QStringList registro;
    };
    // The third argument is the size written in the chunk header, 4000; left() then keeps that
    // header and only 1000 bytes of data.
    QByteArray truncada = Riff("WAVE", Trozo("fmt ", Formato(1, 1, 8000, 8)) +
                                           Trozo("data", QByteArray(4000, '\x50'), 4000).left(8 + 1000));
    const Caso casos[] = {
        // Read whole at the first notice; the device closes once it has played.
        {"más corta que un buffer", Onda(1, 8000, 8, 300), RegistroCompleto(0, 8000, 1, 8, 300, 800)},
        // A full last buffer and no empty write.
        {"múltiplo exacto", Onda(1, 8000, 8, 2400), RegistroCompleto(0, 8000, 1, 8, 2400, 800)},
        {"sin datos", Onda(1, 8000, 8, 0), {"open 0 8000 1 8", "close"}},
        // The data chunk declares more than the file holds: what is there plays.
        {"datos truncados", truncada, RegistroCompleto(0, 8000, 1, 8, 1000, 800)},
        // Half a frame at the end is not sent.
        {"medio bloque final", Onda(1, 8000, 16, 1601), RegistroCompleto(0, 8000, 1, 16, 1600, 1600)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QFile::remove(registro);
        reproduccion.AbreFicheroWav(graba(QStringLiteral("u.wav"), c.onda));
        ASSERT_TRUE(reproduccion.FicheroAbierto());
        reproduceEntera();
        EXPECT_EQ(log(), c.registro);
        // Both flags must have fallen: reproduceEntera waited for EstaReproduciendo, this one is
        // Reproduciendo.
        EXPECT_FALSE(reproduccion.Reproduciendo());
    }
    sinCajas();
}

TEST_F(ReproduccionWavTest, DetenerDejaLaLecturaDondeParoYPlayVuelveAlPrincipio) {
    // Two seconds: 16000 bytes in buffers of 800.
    reproduccion.AbreFicheroWav(graba(QStringLiteral("larga.wav"), Onda(1, 8000, 8, 16000)));
    ASSERT_TRUE(reproduccion.ReproduceWav());
    // Three buffers of 800 must have passed before the stop, so that the place where it halts is
    // clearly neither the start nor the end.
    ASSERT_TRUE(Espera([&] { return reproduccion.ObtienePosicionWav() >= 2400; }));
    const qint32 antes = reproduccion.ObtienePosicionWav();
    reproduccion.DetieneReproduccion();
    ASSERT_TRUE(Espera([&] { return !reproduccion.EstaReproduciendo(); }));
    EXPECT_TRUE(log().contains("reset"));
    EXPECT_EQ(log().last(), "close");
    // Without a device the position is the read position plus five buffers.
    const qint32 leida = reproduccion.ObtienePosicionWav() - 5 * 800;
    // Sound may go on between taking antes and the stop, but for less than one buffer. If antes
    // was 2400, the read position must lie from 2400 to 3199, and the position shown from 6400 to
    // 7199.
    EXPECT_GE(leida, antes);
    EXPECT_LT(leida, antes + 800);
    EXPECT_LT(leida, 16000);

    // Play seeks to the start: the whole recording once more.
    QFile::remove(registro);
    reproduccion.SituaPosicionWav(0);
    reproduceEntera();
    EXPECT_EQ(log(), RegistroCompleto(0, 8000, 1, 8, 16000, 800));
    sinCajas();
}

TEST_F(ReproduccionWavTest, LaPosicionMostradaSigueAUnMovimientoDuranteLaReproduccion) {
    reproduccion.AbreFicheroWav(graba(QStringLiteral("larga.wav"), Onda(1, 8000, 8, 16000)));
    ASSERT_TRUE(reproduccion.ReproduceWav());
    ASSERT_TRUE(Espera([&] { return reproduccion.ObtienePosicionWav() >= 800; }));
    EXPECT_LT(reproduccion.ObtienePosicionWav(), 4000);
    reproduccion.SituaPosicionWav(12000);
    // At once near the new place: behind it by what the device still holds.
    const qint32 tras = reproduccion.ObtienePosicionWav();
    // The device can hold five buffers of 800, that is 4000 bytes read but not yet heard, so the
    // position may lie from 8000 to 12000.
    EXPECT_GE(tras, 12000 - 5 * 800);
    EXPECT_LE(tras, 12000);
    ASSERT_TRUE(Espera([&] { return !reproduccion.EstaReproduciendo(); }));
    // Outside the data, or with nothing open, nothing moves.
    reproduccion.SituaPosicionWav(16000);
    reproduccion.SituaPosicionWav(-1);
    // Adds up the sizes in the lines of the form "write 800"; mid(6) drops the word and its space.
    qint64 escritos = 0;
    for (const QString& linea : log())
        if (linea.startsWith("write ")) escritos += linea.mid(6).toLongLong();
    // The jump skips part of the recording, so less than the whole 16000 is written, but the
    // stretch from 12000 to the end still gives at least 4000.
    EXPECT_LT(escritos, 16000);
    EXPECT_GE(escritos, 4000);
    sinCajas();
}

TEST_F(ReproduccionWavTest, AbrirOtraGrabacionDuranteLaReproduccionCierraAntesElDispositivo) {
    reproduccion.AbreFicheroWav(graba(QStringLiteral("larga.wav"), Onda(1, 8000, 8, 16000)));
    ASSERT_TRUE(reproduccion.ReproduceWav());
    ASSERT_TRUE(Espera([&] { return reproduccion.ObtienePosicionWav() >= 800; }));
    reproduccion.AbreFicheroWav(graba(QStringLiteral("corta.wav"), Onda(2, 11025, 16, 6000)));
    // Closed before the new recording is read: no buffer of it on the old device.
    EXPECT_FALSE(reproduccion.EstaReproduciendo());
    // Guards the mid() below, which takes the last two lines.
    ASSERT_GE(log().size(), 2);
    EXPECT_EQ(log().mid(log().size() - 2), (QStringList{"reset", "close"}));
    // From here on the log is split by its length instead of being deleted, so that a late line
    // from the old device would show.
    const qsizetype antes = log().size();
    // The old device's notices, already posted, change nothing.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(log().size(), antes);
    EXPECT_FALSE(reproduccion.EstaReproduciendo());
    reproduceEntera();
    // The buffer is 44100 / 10 * 2 = 8820 bytes, more than the 6000 of the recording, which
    // therefore goes out in a single write.
    EXPECT_EQ(log().mid(antes), RegistroCompleto(0, 11025, 2, 16, 6000, 8820));
    sinCajas();
}

// Opening accepts these recordings, since the device has no part in it; the refusal comes from
// ReproduceWav, with one box. The message gives the device's name from the list, or its number
// when the list has no such entry.
TEST_F(ReproduccionWavTest, UnDispositivoQueNoAdmiteElFormatoLoDiceConSuNombre) {
    qputenv("BV_AUDIO_OUTPUTS", "Altavoces (HD);Auriculares USB");
    struct Caso {
        const char* nombre;
        QByteArray formato;
        int dispositivo;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"ADPCM", [] {
             QByteArray f = Formato(2, 1, 8000, 4);
             f[12] = 0;
             f[13] = 1;  // blocks of 256 bytes
             return f;
         }(), 1, "El dispositivo de audio «Auriculares USB» no admite el formato de la grabación."},
        {"24 bits", Formato(1, 2, 44100, 24), 0, "El dispositivo de audio «Altavoces (HD)» no admite el formato de la grabación."},
        {"bloque que no cuadra", [] {
             QByteArray f = Formato(1, 2, 8000, 16);
             // Two channels of 16 bits need blocks of 4 bytes. A block of 3 is not zero, so the
             // file opens, but it does not fit the format and playback is refused.
             f[12] = 3;
             return f;
         }(), 0, "El dispositivo de audio «Altavoces (HD)» no admite el formato de la grabación."},
        {"dispositivo que no existe", Formato(1, 1, 8000, 8), 2, "No existe el dispositivo de audio «2»."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        BoxScript caso;
        // Devices count from 0 in the order of the list, so 2 is the first number beyond the two
        // names.
        reproduccion.NumeroDispositivo = c.dispositivo;
        reproduccion.AbreFicheroWav(
            graba(QStringLiteral("x.wav"), Riff("WAVE", Trozo("fmt ", c.formato) + Trozo("data", QByteArray(400, 0)))));
        ASSERT_TRUE(reproduccion.FicheroAbierto());
        EXPECT_FALSE(reproduccion.ReproduceWav());
        EXPECT_EQ(caso.texts(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_FALSE(reproduccion.EstaReproduciendo());
        EXPECT_FALSE(reproduccion.Reproduciendo());
    }
    // None of the refused cases may have got as far as opening a device.
    EXPECT_TRUE(log().isEmpty());
    // The extensible format naming PCM plays.
    reproduccion.NumeroDispositivo = 1;
    reproduccion.AbreFicheroWav(graba(QStringLiteral("x.wav"), Riff("WAVE", Trozo("fmt ", Formato(0xFFFE, 2, 8000, 16, 40)) +
                                                                           Trozo("data", QByteArray(400, 0)))));
    reproduceEntera();
    // The buffer is 32000 / 10 * 2 = 6400 bytes, so the 400 bytes fit in one write, on device 1.
    EXPECT_EQ(log(), RegistroCompleto(1, 8000, 2, 16, 400, 6400));
    sinCajas();
}
