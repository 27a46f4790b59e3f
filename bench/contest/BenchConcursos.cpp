// The contest definitions window opened from the main menu with 300 contests
// on a logbook of 250,000 QSOs, every contest checked by the load-time purge
// for QSOs of its own (all have some, so each opening checks all 300).
// Target: under half a second per opening.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QTest>

#include "Compartidos.h"
#include "Bv40/RegistraVentanas.h"
#include "LibroConcursoBench.h"
#include "contest/puntuacion/Concursos.h"
#include "contest/definiciones/FConcursos.h"
#include "platform/db/Database.h"
#include "qso/nucleo/RegistroQso.h"
#include "schema/Plantillas.h"
#include "shell/Globales.h"
#include "shell/ventana/Ventanas.h"

namespace {

using namespace bv;

// There must be at least as many QSOs as contests, or some contests would have none of their own
// and the final count would not hold.
const int kConcursos = bench::Tamano(300, 3);
const int kQsos = bench::Tamano(250000, 300);

struct Datos : bench::CarpetaBench {
    QWidget principal;

    Datos() : CarpetaBench({schema::kCatalogoConcursos}) {
        auto& g = shell::Shell();
        g.BaseLibro = QStringLiteral("Vortana.Mdb");
        g.BasePaises = QStringLiteral("Terbalo.Mdb");
        g.BaseDiplomas = QStringLiteral("Zudevivo.Mdb");
        g.BaseConcursos = QStringLiteral("Concurso.Mdb");
        g.IndicativoEstacionBase = QStringLiteral("EA4ZZ");
        bv40::RegistraVentanas();

        {
            // The inner block ends the recordset, the transaction and the handle, in that order,
            // before the logbook is filled and any window opens.
            auto base = db::Database::open(carpeta.file(QStringLiteral("Concurso.Mdb")));
            db::Transaction t(*base);
            auto rs = base->openRecordset(QStringLiteral("Concursos"), db::RecordsetType::Dynaset);
            for (int n = 1; n <= kConcursos; ++n) {
                rs->addNew();
                rs->setValue(QStringLiteral("NumeroOrden"), n);
                rs->setValue(QStringLiteral("Concurso"), QStringLiteral("CONCURSO %1").arg(n));
                rs->setValue(QStringLiteral("Edicion"), QStringLiteral("2020"));
                rs->update();
            }
            // The control row carries the highest number given above and is committed together
            // with the contests.
            base->execute(QStringLiteral("UPDATE ControlConcursos SET UltimoConcurso = ?"), {kConcursos});
            t.commit();
        }
        bench::InsertaQsos(
            *db::Database::open(carpeta.file(QStringLiteral("Vortana.Mdb"))),
            "INSERT INTO LibroRidedir (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, Modo, "
            "QsoVia, Concurso, Edicion) VALUES (?, '2020-01-01T00:00:00', '12:00', 'EA1AA', '14', "
            "'SSB', 'N', ?, '2020')",
            kQsos, [](sqlite3_stmt* st, int q) {
                // QSOs are dealt out in turn: q = 299 goes to "CONCURSO 300" and q = 300 to
                // "CONCURSO 1", about 833 for each contest at full size. Name and edition must
                // match the rows inserted above.
                const QByteArray concurso = "CONCURSO " + QByteArray::number(q % kConcursos + 1);
                sqlite3_bind_int(st, 1, q);
                // SQLite is told to take its own copy, because the byte array dies when this
                // callback returns.
                sqlite3_bind_text(st, 2, concurso.constData(), int(concurso.size()), SQLITE_TRANSIENT);
            });
        principal.show();
    }
};

Datos& LosDatos() {
    return bv::bench::Compartido<Datos>();
}

void AbreConcursos(benchmark::State& state) {
    Datos& d = LosDatos();
    int listados = 0;
    for (auto _ : state) {
        // The flag is raised again before each opening, so that later passes do not differ from
        // the first.
        shell::Shell().PrimeraActivacionConcursos = true;
        shell::AbreEntrada(QString::fromLatin1(shell::entrada::FConcursos), &d.principal);
        state.PauseTiming();
        concursos::FConcursos* v = nullptr;
        // The opening call's result is not used here, so the window is found among the visible
        // top-level widgets.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<concursos::FConcursos*>(w); f && f->isVisible()) v = f;
        if (!v) {
            state.SkipWithError("la ventana no abre");
            break;
        }
        listados = v->Combo1->count();
        v->close();
        // No event loop runs here, so deferred deletions are carried out by hand. This keeps
        // closed windows from piling up between passes, and the clock is still stopped.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    // The count was read from the combo before closing; fewer entries than contests means that
    // some were dropped on loading.
    if (listados != kConcursos) state.SkipWithError("la purga se ha llevado concursos con QSO");
}
BENCHMARK(AbreConcursos)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(10, 1));

}  // namespace

int main(int argc, char** argv) {
    // The platform has to be chosen before QApplication is built; a value already set by the user
    // is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Declared after the application and so destroyed before it, since widgets must not outlive
    // QApplication.
    bv::bench::LiberaCompartidos libera;
    benchmark::Initialize(&argc, argv);
    // The set-up holds a widget, so it needs the application to exist, and calling it here keeps
    // its cost out of the first measured pass.
    LosDatos();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
