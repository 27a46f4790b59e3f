// The surroundings of every test of this program: a temporary folder of its
// own for the channel's sockets (players and stand-ins of other runs on this
// machine cannot answer in place of the tests' own), and no sound card: the
// outputs are the null one unless a test names others.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <vector>
#include "support/TempFolder.h"

namespace {

class EntornoAudio : public ::testing::Environment {
public:
    void SetUp() override {
        carpeta_ = std::make_unique<QTemporaryDir>(bv::test::PlantillaTemporal());
        ASSERT_TRUE(carpeta_->isValid());
        const QByteArray ruta = QFile::encodeName(carpeta_->path());
        for (const char* nombre : {"TMPDIR", "XDG_RUNTIME_DIR", "BV_AUDIO_OUTPUTS", "BV_AUDIO_LOG"})
            previos_.push_back({nombre, qgetenv(nombre), qEnvironmentVariableIsSet(nombre)});
        qputenv("TMPDIR", ruta);
        qputenv("XDG_RUNTIME_DIR", ruta);
        qputenv("BV_AUDIO_OUTPUTS", "");
        qunsetenv("BV_AUDIO_LOG");
    }
    void TearDown() override {
        for (const Previo& p : previos_) {
            if (p.estaba)
                qputenv(p.nombre, p.valor);
            else
                qunsetenv(p.nombre);
        }
        carpeta_.reset();
    }

private:
    struct Previo {
        const char* nombre;
        QByteArray valor;
        bool estaba;
    };
    std::unique_ptr<QTemporaryDir> carpeta_;
    std::vector<Previo> previos_;
};

[[maybe_unused]] ::testing::Environment* const entorno = ::testing::AddGlobalTestEnvironment(new EntornoAudio);

}  // namespace
