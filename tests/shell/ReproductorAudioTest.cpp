// Bv40's main window with the real audio player beside it: the player that
// "Iniciar" starts runs minimised, serves its topic while Bv40 runs and ends
// by itself once Bv40 has ended.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "EstacionFixture.h"
#include "platform/channel/Channel.h"
#include "platform/files/Programs.h"
#include "platform/ui/MessageBox.h"
#include "shell/ventana/FBv40Rxx.h"
#include "shell/Globales.h"
#include "support/Espera.h"
#include "support/TempFolder.h"

using namespace bv::shell;

namespace {

bool espera(const std::function<bool()>& hecho, int plazoMs) {
    return bv::test::EsperaCondicion(hecho, plazoMs);
}

// The environment of each running player of this program folder, by process.
QList<QByteArrayList> reproductores(const QString& home) {
    const QString programa = QFileInfo(bv::test::binDir() + QStringLiteral("/BvAudio")).canonicalFilePath();
    const QByteArray carpeta = "BRIVANTE_HOME=" + QFile::encodeName(home);
    QList<QByteArrayList> encontrados;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        if (pid.toLongLong() <= 0) continue;
        const QString base = QStringLiteral("/proc/") + pid;
        if (QFileInfo(base + QStringLiteral("/exe")).canonicalFilePath() != programa) continue;
        QFile entorno(base + QStringLiteral("/environ"));
        if (!entorno.open(QIODevice::ReadOnly)) continue;
        const QByteArrayList variables = entorno.readAll().split('\0');
        if (variables.contains(carpeta)) encontrados.append(variables);
    }
    return encontrados;
}

bool sirveReproductor() {
    return bv::channel::ChannelLink::open(QStringLiteral("BvAudio"), QStringLiteral("AudioTopic"),
                                          QStringLiteral("AudioItem"), 1000) != nullptr;
}

}  // namespace

TEST(ReproductorAudioTest, IniciarArrancaElReproductorMinimizadoQueTerminaTrasBv40) {
    ReiniciaShell();
    bv::test::TempFolder home{true};
    qputenv("BV_AUDIO_OUTPUTS", "");  // the null output, whatever this machine has
    bv::files::setProgramsFolder(bv::test::binDir());
    bv::shelltest::CreaPlantillasConEstacion(home.path(), QStringLiteral("EA4XYZ"));
    bv::ui::BoxScript cajas;

    auto ventana = std::make_unique<FBv40Rxx>(QStringLiteral("Comando"));
    ASSERT_TRUE(ventana->Load());
    QSignalSpy activado(ventana.get(), &FBv40Rxx::activado);
    ventana->show();
    ASSERT_TRUE(activado.wait(5000));
    QTest::mouseClick(ventana->IniciarBoton, Qt::LeftButton);
    EXPECT_TRUE(ventana->MenuVisible());
    EXPECT_TRUE(ventana->ReproductorArrancado());
    EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join('\n').toStdString();

    ASSERT_TRUE(espera(sirveReproductor, 20000));
    const auto corriendo = reproductores(home.path());
    ASSERT_EQ(corriendo.size(), 1);
    EXPECT_TRUE(corriendo[0].contains("BV_WINDOW_STATE=Minimized"));
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_TRUE(cajas.boxes().isEmpty());

    // Bv40 ends; the player's next probe finds it gone.
    Shell().SalidaPermitida = true;
    ventana->close();
    ventana.reset();
    EXPECT_TRUE(espera([&] { return reproductores(home.path()).isEmpty(); }, 15000));
    EXPECT_FALSE(sirveReproductor());
    bv::files::setProgramsFolder(QString());
}
