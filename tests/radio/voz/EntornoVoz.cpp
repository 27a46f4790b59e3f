// The surroundings of every case: a folder of its own for the channel's
// sockets (the players and stand-ins of other test programs cannot answer in
// place of this one's), and the null sound output unless a case names others.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include "support/TempFolder.h"

namespace entorno_voz {

class EntornoVoz : public ::testing::Environment {
public:
    void SetUp() override {
        carpeta_ = std::make_unique<QTemporaryDir>(bv::test::PlantillaTemporal());
        ASSERT_TRUE(carpeta_->isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(carpeta_->path()));
        qputenv("BV_AUDIO_OUTPUTS", "");
        qunsetenv("BV_AUDIO_LOG");
    }
    void TearDown() override { carpeta_.reset(); }

private:
    std::unique_ptr<QTemporaryDir> carpeta_;
};

[[maybe_unused]] ::testing::Environment* const entorno = ::testing::AddGlobalTestEnvironment(new EntornoVoz);

}  // namespace entorno_voz
