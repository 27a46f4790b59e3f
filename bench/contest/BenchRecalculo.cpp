// The rescoring of a 10,000-QSO contest edition in a logbook of 250,000
// QSOs: a CQ-WW-like contest (country and zone per band) and a province
// contest with its province list and special stations, each edition scored
// once before the runs, as the window scores each QSO when it is saved.
//
// RecalculoMundial and RecalculoProvincias are the operator's F9 after the
// points changed: before each pass the other of two points tables (and in
// the province contest the other points of its special stations), so that
// every QSO but the 200 duplicates (0 points whatever the table) has a
// value to write: 9,800 rows a pass (counter filas_escritas). Target: 80 ms
// or less per pass, 70 ms with a margin. RecalculoMundialSinCambios is F9
// with nothing changed since the last pass: every row read and scored, none
// written.
//
// Two baselines read the edition's rows in date order and rewrite each once
// by SQLite alone: ReferenciaSqlite writes at every pass the values of its
// first, ReferenciaSqliteCambios values that differ from those stored.
// SQLite leaves a page alone when a row is rewritten with the bytes it holds,
// so the first is the floor of a pass with nothing to change and the second
// that of a pass after a change (its pages journaled, written and flushed).
// Until the pass wrote only what changes, this benchmark ran five passes with
// one points table, the first onto unscored rows and the four others
// rewriting each row with what it held: the work of the first floor, not
// that of an operator's F9 after a change.
//
// Where the time goes in the passes after a change (perf of the world-wide
// benchmark, load 8-20), now that the changed rows are written together by
// one UPDATE once the edition is scored (db::RowChanges: no statement run
// and no seek from the root per row) and the edition's rows, side by side in
// the file, are read in rowid order over their stretch of it instead of
// each looked up from the index: that write 25-30 % (SQLite rebuilding each
// wide record and journaling its page), the reading 27-29 % (SQLite's own
// step through the 28 columns the scoring and the comparison need 13 %,
// each value's kind and text taken in one look 6 %, the span of rowids 3 %),
// the scoring about 30 % spread thin (the multiplier families 8 %, packing
// each QSO 8 %, the index's upkeep 5 %, the points 3-7 %, no part above a
// few per cent), the commit 4-5 %. The write, the reading and the commit
// are the second floor's own work done more cheaply, some 60 % of the pass:
// the pass is 1.38-1.55 times that floor (world-wide 1.38 and 1.39 times
// it, provinces 1.49 and 1.55, medians of two sets of six runs at load
// 10-18 and 2-10, where the earlier pass took 1.98 and 1.82, 1.93 and 2.02
// times it in turn with them), some 73-82 ms where the floor takes 53 ms.
// The pass's own reading, write and commit come to some 0.85 times that
// floor and its scoring to some 0.45 times it: 70 ms on a 53 ms floor (1.32
// times it) needs a seventh (world-wide) to a half (provinces) of the
// scoring's time off, where no part of it is above a few per cent of the
// pass. A pass with nothing changed writes and commits nothing: 0.94 and
// 0.85 times the first floor in the same runs (the earlier pass 1.32 and
// 1.23 times it).
//
// The province pass alone (perf, load 7): the write 27 %, the reading 21 %
// (SQLite's step 11 %, the values 7.5 %, the span 3 %), the commit 4.5 %;
// its scoring the multipliers 8 % (the reference families 5.6 %, the
// province list 1.2 %), the points 6 % (the special stations 3.7 %: the
// call's base and prefix cut and looked up), the index's upkeep 7.4 %, and
// the watch on the edition dropped and put back 1.7 % (its trigger's DROP
// and CREATE change the schema, so the pass's statements are prepared
// again). Beside the world-wide shares above, its special stations are
// the one part the world-wide pass lacks, and its upkeep is some 2 points
// more; the rest comes to the same shares. In three runs in turn
// at load 11-15 the two binaries of one code gave 1.14-1.82 times the floor
// after a change, and their whole processes a median CPU ratio of 0.96
// (0.79-1.06): at that load a cut of a few per cent does not show.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QRandomGenerator>
#include <sqlite3.h>

#include "Compartidos.h"
#include "Referencia.h"
#include "EdicionPrueba.h"
#include "contest/puntuacion/RecalculoConcurso.h"
#include "platform/db/Database.h"

namespace {

using namespace bv;

const int kQsos = bench::Tamano(10000, 100);
const int kLibro = bench::Tamano(250000, 2500);

const char* const kProvincias[] = {"A",  "AB", "AL", "AV", "B",  "BA", "BI", "BU", "C",  "CA", "CC",
                                   "CE", "CO", "CR", "CS", "CU", "GC", "GI", "GR", "GU", "H",  "HU",
                                   "J",  "L",  "LE", "LO", "LU", "M",  "MA", "ML", "MU", "NA", "O",
                                   "OU", "P",  "PM", "PO", "S",  "SA", "SE", "SG", "SO", "SS", "T",
                                   "TE", "TF", "TO", "V",  "VA", "VI", "Z",  "ZA"};

std::unique_ptr<puntuaciontest::EdicionPrueba> Edicion(bool provincias) {
    auto e = std::make_unique<puntuaciontest::EdicionPrueba>(
        provincias ? QStringLiteral("PROVINCIAS") : QStringLiteral("MUNDIAL"),
        provincias ? std::initializer_list<const char*>{"CadaProv", "ProvPorBanda"}
                   : std::initializer_list<const char*>{"CadaPais", "PaisPorBanda", "CadaCq", "CqPorBanda"});
    e->Ajuste(42) = QStringLiteral("SI");
    if (provincias) {
        for (const char* p : kProvincias)
            e->concursos->execute(QStringLiteral("INSERT INTO ListaProv VALUES (1, ?, 0)"),
                                  {QLatin1String(p)});
        for (int i = 0; i < 20; ++i)
            e->concursos->execute(
                QStringLiteral("INSERT INTO ListaEspeciales VALUES (1, ?, '*', '*', '*', 5, '*', '*')"),
                {QStringLiteral("EA%1URE").arg(i % 9)});
        e->concursos->execute(
            QStringLiteral("INSERT INTO ListaEspeciales VALUES (1, '*', '*', '*', 'M', 3, '*', '*')"));
    }
    QRandomGenerator azar(250000);
    const char* bandas[] = {"1.8", "3.5", "7", "14", "21", "28"};
    const char* paises[] = {"DL", "F", "G", "I", "K", "JA", "PY", "VK", "UA", "EA"};
    e->libro->beginTrans();
    for (int i = 0; i < kLibro; ++i) {
        puntuaciontest::FilaQso f;
        f.banda = QString::fromLatin1(bandas[azar.bounded(6)]);
        f.modo = QStringLiteral("SSB");
        f.fecha = QDate(2026, 3, 1 + azar.bounded(2));
        const int pais = azar.bounded(10);
        f.dxcc = QString::fromLatin1(paises[pais]);
        f.continente = QStringLiteral("EU");
        f.waz = QString::number(1 + pais * 4);
        f.rs = QStringLiteral("59");
        f.indicativo = QStringLiteral("%1%2XX").arg(paises[pais]).arg(i);
        if (provincias) f.literal = QStringLiteral("%1-%2").arg(kProvincias[azar.bounded(52)]).arg(i % 1000);
        // The edition among older QSOs of other contests.
        if (i >= kQsos) {
            f.concurso = QStringLiteral("OTRO %1").arg(i % 25);
            f.numero = i;
        } else if (i % 50 == 0) {
            f.duplicado = QStringLiteral("D");
        }
        e->Anade(f);
    }
    e->libro->commitTrans();
    return e;
}

// The points of every band (slots 61 to 78: same continent, other
// continent), the k-th of two tables.
void TablaPuntos(puntuaciontest::EdicionPrueba& e, int k) {
    for (int ranura = 61; ranura <= 78; ranura += 2) {
        e.Ajuste(ranura) = QString::number(1 + k);
        e.Ajuste(ranura + 1) = QString::number(3 + k);
    }
}

// The world-wide edition, shared by its two runs (it takes seconds to build).
std::unique_ptr<puntuaciontest::EdicionPrueba>& Mundial() {
    static std::unique_ptr<puntuaciontest::EdicionPrueba> e;
    if (!e) {
        e = Edicion(false);
        // As in the window, whose index watches its own connection's writes.
        e->indice->Sigue(e->Ajuste(1), e->Ajuste(2));
    }
    return e;
}

// Each pass after the points changed: the other points table, and in the
// province contest the other points of its special stations, set between
// passes. `cambia` false: passes with nothing changed since the last one.
void Recalcula(benchmark::State& estado, puntuaciontest::EdicionPrueba& e, bool provincias, bool cambia) {
    // Scored once already, as the window scores each QSO when it is saved.
    int tabla = 0;
    TablaPuntos(e, tabla);
    concursos::RecalculaEdicion(*e.p, *e.indice, *e.libro, e.concursos.get());
    qint64 n = 0;
    long long escritas = 0;
    for (auto _ : estado) {
        if (cambia) {
            estado.PauseTiming();
            tabla ^= 1;
            TablaPuntos(e, tabla);
            if (provincias)
                e.concursos->execute(QStringLiteral("UPDATE ListaEspeciales SET Puntos = Puntos + ?"),
                                     {tabla ? 1 : -1});
            estado.ResumeTiming();
        }
        const sqlite3_int64 antes = sqlite3_total_changes64(e.libro->handle());
        n = concursos::RecalculaEdicion(*e.p, *e.indice, *e.libro, e.concursos.get());
        // Less the index's own change counter, written once a pass.
        escritas += sqlite3_total_changes64(e.libro->handle()) - antes - 1;
    }
    if (n != kQsos) estado.SkipWithError("la edición no tiene sus QSO");
    estado.counters["filas_escritas"] = benchmark::Counter(double(escritas), benchmark::Counter::kAvgIterations);
}

void RecalculoMundial(benchmark::State& estado) {
    Recalcula(estado, *Mundial(), false, true);
}
BENCHMARK(RecalculoMundial)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(5, 1));

void RecalculoMundialSinCambios(benchmark::State& estado) {
    Recalcula(estado, *Mundial(), false, false);
    Mundial().reset();
}
BENCHMARK(RecalculoMundialSinCambios)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(5, 1));

void RecalculoProvincias(benchmark::State& estado) {
    auto e = Edicion(true);
    e->indice->Sigue(e->Ajuste(1), e->Ajuste(2));
    Recalcula(estado, *e, true, true);
}
BENCHMARK(RecalculoProvincias)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(5, 1));

// Baseline: each row of the edition read in date order and its points and
// multiplier written back, in one transaction, by SQLite alone.
const char* const kLecturaReferencia =
    "SELECT rowid, Indicativo, Banda, Dxcc, Waz, Duplicado FROM LibroRidedir WHERE Concurso = 'MUNDIAL' AND "
    "Edicion = '2026' ORDER BY FechaQso, HoraQso";

std::unique_ptr<puntuaciontest::EdicionPrueba>& EdicionReferencia() {
    static std::unique_ptr<puntuaciontest::EdicionPrueba> e;
    if (!e) e = Edicion(false);
    return e;
}

// The values of the first pass are those of every later one.
void ReferenciaSqlite(benchmark::State& estado) {
    puntuaciontest::EdicionPrueba& e = *EdicionReferencia();
    long long n = 0;
    for (auto _ : estado)
        n = bench::LeeYReescribeFilas(e.libro->handle(), kLecturaReferencia,
                                      "UPDATE LibroRidedir SET PuntosRecibidos = ?1, Multiplicador = ?1 % 2 "
                                      "WHERE rowid = ?2");
    if (n != kQsos) estado.SkipWithError("la edición no tiene sus QSO");
}
BENCHMARK(ReferenciaSqlite)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(5, 1));

// Points that differ from those stored at every pass, as the rescoring
// writes them after the points changed: SQLite writes every page again,
// where a row rewritten with the bytes it holds leaves its page untouched.
void ReferenciaSqliteCambios(benchmark::State& estado) {
    puntuaciontest::EdicionPrueba& e = *EdicionReferencia();
    long long n = 0;
    int pasada = 0;
    for (auto _ : estado) {
        const std::string cambio = "UPDATE LibroRidedir SET PuntosRecibidos = ?1 + " +
                                   std::to_string(++pasada % 2) + ", Multiplicador = ?1 % 2 WHERE rowid = ?2";
        n = bench::LeeYReescribeFilas(e.libro->handle(), kLecturaReferencia, cambio.c_str());
    }
    if (n != kQsos) estado.SkipWithError("la edición no tiene sus QSO");
    EdicionReferencia().reset();
}
BENCHMARK(ReferenciaSqliteCambios)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(5, 1));

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
