// The start of Bv40 up to its menu: on an empty program folder, and on a new
// installation with a 2,000-QSO logbook, sound and with one database damaged
// (the logbook, the shipped logbook file or the contests file; noise after
// the first page, cut at half, zero bytes, a picture). A damaged file's start
// is to take no more than a sound start plus one second, its one message
// answered at once. A sound start is to paint its window in under 0.5 s.
// The flushes to disk are most of that time on a busy disk (1-8 ms each at
// load 7-40, 0.1 ms on a quiet one). A start on an empty folder makes 10 and
// one flush of the whole file system: the shipped files it installs reach
// the disk together (one syncfs, then their names and one flush of the
// folder), the logbook index is made in two commits (its header, then its
// tables, already in the layout its later steps give them, so that they
// neither copy nor change it), four flushes a commit (journal, folder,
// journal again, file), and the lock. Made in its first layout and widened
// by those steps, 18.
// The fresh copies of the templates and the steps run on them make none, as
// they are made again at every start. On a shared disk the file-system flush
// also waits for what other programs are writing (0.24-0.72 s at load 14-18,
// where the 53 flushes one by one of before took 0.10-0.42 s in all): after
// a quarter of a second each copy is flushed on its own, 41 in all.
// The installation here is made from the shipped templates, which the build
// has already taken through the start-up steps, with a 2,000-QSO logbook
// and a logbook index as a first start creates it; it lacks the maps,
// manuals and station lists a first start installs. Its steps find the four
// databases and the index done and commit nothing to them; what is left
// (strace) is the commits on the index and the logbook of the start itself
// and the shipped files installed: 264 flushes for the five starts on
// LibroDeEA4XX.Mdb and their set-up at load 7, where the index in its first
// layout, widened by its steps at every start, made 304. With the
// templates as the generator writes them, 45 commits and some 205 flushes a
// start, 0.62-1.83 s at load 9-14; now 0.31-0.72 s (one run of five starts
// 1.77 s), 0.62-0.69 of the cpu and of the wall of those in the same paired
// runs; its cpu alone, 0.22-0.36 s a start, is within the 0.5 s, the rest
// is the flushes waiting on the busy disk.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>
#include <memory>
#include <optional>

#include "Bv40/RegistraVentanas.h"
#include "EstacionFixture.h"
#include "InstalacionPrueba.h"
#include "platform/files/Programs.h"
#include "platform/ui/MessageBox.h"
#include "shell/ventana/FBv40Rxx.h"
#include "shell/Globales.h"
#include "shell/ventana/Ventanas.h"
#include "support/Damage.h"
#include "support/TempFolder.h"
#include "support/Traza.h"

namespace {

using namespace bv;
using test::Damage;

test::TempFolder* gOrigen = nullptr;
test::TempFolder* gProgramas = nullptr;

struct Caso {
    const char* fichero;  // nullptr: sound
    bool conClave;
    Damage dano;
    bool carpetaNueva = false;  // an empty program folder: nothing installed yet
};

const Caso kCasos[] = {
    {nullptr, false, Damage::Empty, true},
    {nullptr, true, Damage::Empty},
    {nullptr, false, Damage::Empty},
    {"LibroDeEA4XX.Mdb", true, Damage::NoiseAfterFirstPage},
    {"LibroDeEA4XX.Mdb", true, Damage::CutInHalf},
    {"LibroDeEA4XX.Mdb", true, Damage::Empty},
    {"LibroDeEA4XX.Mdb", true, Damage::Png},
    {"Vortana.Mdb", false, Damage::NoiseAfterFirstPage},
    {"Concurso.Mdb", false, Damage::NoiseAfterFirstPage},
};

void Arranque(benchmark::State& state) {
    const Caso& caso = kCasos[state.range(0)];
    state.SetLabel(caso.carpetaNueva ? std::string("carpeta nueva")
                   : caso.fichero
                       ? std::string(caso.fichero) + " " + test::damageName(caso.dano)
                       : std::string(caso.conClave ? "sano (LibroDeEA4XX.Mdb)" : "sano (Vortana.Mdb)"));
    for (auto _ : state) {
        state.PauseTiming();
        auto home = std::make_unique<test::TempFolder>(true);
        if (!caso.carpetaNueva) shelltest::CopiaInstalacion(gOrigen->path(), home->path(), caso.conClave);
        if (caso.fichero) test::damage(home->file(QString::fromLatin1(caso.fichero)), caso.dano);
        shell::ReiniciaShell();
        bv40::RegistraVentanas();
        ui::BoxScript script;
        if (caso.fichero) script.answer(ui::Answer::Ok);
        // A sound start runs every step; a damaged file's steps fail, and say so.
        std::optional<test::Traza> pasos;
        if (!caso.fichero) pasos.emplace("bv.lotes");
        state.ResumeTiming();

        auto ventana = std::make_unique<shell::FBv40Rxx>(QStringLiteral("Comando"));
        if (!ventana->Load()) state.SkipWithError("Load");
        QSignalSpy activado(ventana.get(), &shell::FBv40Rxx::activado);
        ventana->show();
        if (!activado.wait(20000)) state.SkipWithError("sin activación");
        if (caso.fichero && !QTest::qWaitFor([&] { return !script.texts().isEmpty(); }, 5000))
            state.SkipWithError("sin aviso");
        QTest::keyClick(ventana.get(), Qt::Key_Return);
        if (!ventana->MenuVisible()) state.SkipWithError("sin menú");

        state.PauseTiming();
        if (script.texts().size() != (caso.fichero ? 1 : 0)) state.SkipWithError("avisos de más");
        if (pasos && !pasos->lineas().isEmpty()) {
            const std::string fallidos = ("pasos fallidos: " + pasos->lineas().join(u'|')).toStdString();
            state.SkipWithError(fallidos.c_str());
        }
        pasos.reset();
        shell::Shell().SalidaPermitida = true;
        ventana.reset();
        shell::BorraVentanas();
        home.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(Arranque)->DenseRange(0, int(std::size(kCasos)) - 1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    gOrigen = new test::TempFolder;
    gProgramas = new test::TempFolder;
    shelltest::PreparaInstalacion(gOrigen->path());
    files::setProgramsFolder(gProgramas->path());
    shelltest::CreaProgramaPrueba(gProgramas->path(), QStringLiteral("BvAudio"),
                                  gProgramas->file(QStringLiteral("BvAudio.marca")));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    files::setProgramsFolder(QString());
    delete gProgramas;
    delete gOrigen;
    return 0;
}
