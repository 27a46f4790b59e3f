// The surroundings of every test of this program: a temporary folder of its
// own for the channel's sockets, so that another program serving Bv40 or
// BvDxNet on this machine cannot answer in place of the tests' own servers,
// and mount roots without any volume, so that the media of this machine
// bring up no box at a main window's load. The tests of the drive scan set
// their own mount roots.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <memory>
#include "support/TempFolder.h"

namespace {

class EntornoShell : public ::testing::Environment {
public:
    void SetUp() override {
        carpeta_ = std::make_unique<QTemporaryDir>(bv::test::PlantillaTemporal());
        ASSERT_TRUE(carpeta_->isValid());
        const QByteArray ruta = QFile::encodeName(carpeta_->path());
        ASSERT_TRUE(QDir(carpeta_->path()).mkpath(QStringLiteral("sin-montajes")));
        for (const char* nombre : {"TMPDIR", "XDG_RUNTIME_DIR", "BRIVANTE_MONTAJES"})
            previos_.push_back({nombre, qgetenv(nombre), qEnvironmentVariableIsSet(nombre)});
        qputenv("TMPDIR", ruta);
        qputenv("XDG_RUNTIME_DIR", ruta);
        qputenv("BRIVANTE_MONTAJES", ruta + "/sin-montajes");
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

[[maybe_unused]] ::testing::Environment* const entorno =
    ::testing::AddGlobalTestEnvironment(new EntornoShell);

}  // namespace
