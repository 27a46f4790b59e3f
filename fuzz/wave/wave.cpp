// A wave recording: the RIFF walk of the audio player to its format and
// data and the reading of the data as it streams it, the player's open of
// the bytes of a recording, and the modem's reading of a wave file.

#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "audio/ReproduccionWav.h"
#include "platform/audio/ModemAudio.h"
#include "platform/audio/RiffFile.h"
#include "platform/ui/MessageBox.h"
#include "support/Fuzz.h"

using namespace bv;

namespace {

QString fichero;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Inicia(argc, argv, true);
    fichero = fuzz::CarpetaPrograma() + QStringLiteral("/entrada.wav");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QByteArray bytes = fuzz::Bytes(datos, largo);

    auto riff = audio::RiffFile::fromBytes(bytes);
    const reproductor::CabeceraWav c = reproductor::LeeCabeceraWav(*riff);
    BV_FUZZ_CHECK(c.areaFormato.size() == reproductor::kAreaFormato);
    BV_FUZZ_CHECK((c.fallo == reproductor::FalloWav::Ninguno) == reproductor::MensajeFalloWav(c.fallo).isEmpty());
    if (c.fallo == reproductor::FalloWav::Ninguno) {
        BV_FUZZ_CHECK(c.tamanoBuffer > 0 && c.tamanoBuffer <= reproductor::kTamanoBufferMaximo);
        BV_FUZZ_CHECK(c.tamanoBuffer % c.formato.blockAlign == 0);
        BV_FUZZ_CHECK(c.inicioDatos >= 0 && c.inicioDatos <= bytes.size() && riff->position() == c.inicioDatos);
        // The data read in buffers as the player streams it, up to its
        // declared end or the file's.
        QByteArray buffer(qsizetype(qMin<qint64>(c.tamanoBuffer, 1 << 16)), '\0');
        qint64 total = 0;
        for (;;) {
            const qint64 n = riff->read(buffer.data(), qMin<qint64>(buffer.size(), c.longitudDatos - total));
            BV_FUZZ_CHECK(n >= 0 && n <= buffer.size());
            if (n == 0) break;
            total += n;
            BV_FUZZ_CHECK(riff->position() <= bytes.size());
        }
        BV_FUZZ_CHECK(total <= c.longitudDatos && c.inicioDatos + total <= bytes.size());
    }

    // The player's open: a recording it cannot play says why in one box.
    {
        ui::BoxScript cajas;
        reproductor::ReproduccionWav r;
        r.AbreDatosWav(bytes);
        BV_FUZZ_CHECK(r.FicheroAbierto() == (c.fallo == reproductor::FalloWav::Ninguno));
        const QStringList esperadas =
            r.FicheroAbierto() ? QStringList() : QStringList{reproductor::MensajeFalloWav(c.fallo)};
        BV_FUZZ_CHECK(cajas.texts() == esperadas);
    }

    // The modem's input file: mono samples of full scale at most, or a reason.
    {
        QFile f(fichero);
        BV_FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size());
    }
    std::vector<float> muestras;
    QString error;
    if (audio::readModemWave(fichero, &muestras, &error)) {
        for (float m : muestras) BV_FUZZ_CHECK(std::isfinite(m) && std::fabs(m) <= 1.0f);
    } else {
        BV_FUZZ_CHECK(!error.isEmpty());
    }
    return 0;
}
