#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/ui/Aplicacion.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TeclasAcceso.h"
#include "support/TempFolder.h"
#include "support/Ventana.h"

namespace {

// Tests run under the programs' application object. Outside a box script its
// error box would wait for a click that never comes: there the exception
// fails the running test instead.
class AplicacionDePruebas : public bv::ui::Aplicacion {
public:
    using Aplicacion::Aplicacion;

    bool notify(QObject* receptor, QEvent* evento) override {
        if (bv::ui::BoxScript::current()) return Aplicacion::notify(receptor, evento);
        if (bv::ui::TomaTeclaDeAcceso(receptor, evento)) return true;
        try {
            return QApplication::notify(receptor, evento);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "Excepción sin guion de cajas: " << error.what();
        } catch (...) {
            ADD_FAILURE() << "Excepción sin guion de cajas";
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The databases keep a rollback journal with full flushes; on a disk
    // whose flush takes milliseconds the suite would spend its time waiting
    // for them, so temporary folders go to memory when the machine has it.
    if (qEnvironmentVariableIsEmpty("BV_TEST_TMPDIR")) {
        const QFileInfo shm(QStringLiteral("/dev/shm"));
        if (shm.isDir() && shm.isWritable()) qputenv("TMPDIR", "/dev/shm");
    } else {
        qputenv("TMPDIR", qgetenv("BV_TEST_TMPDIR"));
    }
    // Named after the test process that owns them, so that one left by a
    // process that was killed goes when the next test process starts.
    bv::test::PreparaCarpetasTemporales();
    // The programs' local channels live in the session folder: a folder of
    // this process's own, so tests running side by side (and the programs
    // they start, which inherit it) never meet each other's servers.
    QTemporaryDir sesion(bv::test::PlantillaTemporal());
    if (sesion.isValid()) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(sesion.path()));
    AplicacionDePruebas app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // A modal window nobody answers fails its test instead of hanging it.
    bv::test::VigilaVentanas();
    const int resultado = RUN_ALL_TESTS();
    bv::test::BorraCarpetasTemporales();
    return resultado;
}
