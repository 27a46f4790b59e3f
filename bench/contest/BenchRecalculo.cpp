// The rescoring of a 10,000-QSO contest edition in a logbook of 250,000
// QSOs: a CQ-WW-like contest (country and zone per band) and a province
// contest with its province list and special stations, each edition scored
// once before the runs, as the window scores each QSO when it is saved.
//
// RecalculoMundial and RecalculoProvincias are the operator's F9 after the
// points changed: before each pass the other of two points tables (and in
// the province contest the other points of its special stations), so that
// every QSO but the 200 duplicates (0 points whatever the table) has a
// value to write: 9,800 rows a pass (counter filas_escritas). Target: each
// pass at most 1.25 times the floor after a change (ReferenciaSqliteCambios,
// below), taken in turns in one run (ProporcionRecalculoSuelo prints the
// ratios and their verdicts; it was 80 ms, 70 with a margin, which the floor
// itself misses in the host's slow spells). RecalculoMundialSinCambios is F9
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
// Where the time goes in the passes after a change (perf of each pass, load
// 7-10): the one UPDATE of the changed rows (db::RowChanges) 29-32 %
// (SQLite rebuilding each wide record and journaling its page), the reading
// in rowid order over the edition's stretch 27-28 % (SQLite's step through
// the 28 columns 13 %, each value's kind and text 9 %), the commit 5 %. The
// scoring is 32 % of the world-wide pass and 35 % of the province one,
// spread thin: the multiplier families 6-7 % (the province list 1.4 %), the
// index's upkeep 6-7 % (its keys built as strings and hashed; the checks for
// rows already seen 2-3 %), packing each QSO 4 % and the texts seen lately
// 2 %, the points 3 % world-wide and 7 % for the provinces (the special
// stations 4.3 %: the call's base, prefix and district cut and looked up),
// freeing the last pass's rows and index 2-4 %. The write, the reading and
// the commit are the second floor's own work done more cheaply: together
// some 0.9 times that floor, the scoring some 0.35-0.45 times it.
//
// The cuts behind those figures: the contests file no longer joins the
// pass's write (its lists are read in one snapshot of their own file), so
// the commit is that of one file, without a super-journal written, flushed
// and removed and two directory flushes. The edition watch's update trigger
// names the columns the index reads, so a pass that writes points and
// results alone fires nothing and no longer drops and recreates it (a schema
// change, after which the connection prepared its statements again). The
// stretch's ends come from the contest's index and the count from the
// edition index, both readings in one snapshot, instead of a look-up of
// every row to count them. Tried and not taken: the trigger kept with a WHEN
// on a connection flag. With an update trigger in place SQLite gives up its
// one-pass UPDATE and runs the trigger's program for every row: 6 ms more on
// 10,000 rows, measured on SQLite alone.
//
// Paired with the earlier code, the order alternated, pinned to two cores,
// load 5-10: world-wide 60.0 ms (57.6-68.8 over 24 passes) against 64.7
// (63.0-92.3), 1.29 times the floor after a change (1.26-1.30 by run)
// against 1.41 (1.35-1.45); provinces 65.9 ms (62.4-84.2 over 16) against
// 71.0 (65.0-129.1), 1.35 and 1.40 times the floor; with nothing changed
// 32.2 against 37.6 ms. The floor took 46-48 ms in those runs. On a 53 ms
// floor, the quick end of the earlier quiet runs, 70 ms is 1.32 times it:
// the world-wide pass meets it there and the province pass misses by a few
// per cent; on an 86 ms floor, their slow end, no pass of this work can.
// The pass now takes the logbook's write lock before it reads the edition
// (BEGIN IMMEDIATE instead of a read snapshot, then the write): the same
// locking work, earlier. Paired with the code before, alternated, pinned to
// two cores, load 2-7, in three sets: world-wide 66.2 ms against 66.3 (18
// passes each), 67.3 against 64.9 (18; fastest pass 62.2 against 62.6), and
// 84.7 against 67.5 in a set where the host slowed during its runs (the
// fastest 66.1 against 64.8); provinces 72.5 against 79.7 and 74.4 against
// 77.1. The floor took 51-55 ms. The medians move by a few ms either way
// from set to set; no cost of the earlier lock stands out of that noise.
// The scoring made cheaper, in four cuts. The edition index's key tables
// are open tables over one run of characters instead of a node and a
// string per key, sized for the keys they last held: reserved for six keys
// a QSO, the table was 3 MB, emptied and walked at random at every pass,
// where a world-wide pass keeps some 300 keys and a province pass one per
// QSO. The special stations work out the call's prefix and district only
// after the station search misses, and the prefix only when an entry may
// equal it (with every compared prefix "*", only a callsign holding a "*"
// can have that prefix). The rows' texts go into one text of the pass
// instead of a string each, and each QSO's block keeps the texts it already
// shares (a copy is two atomic counts). In the profiles (150 passes each,
// pinned to two cores) the scoring went from 34 to 33 % of the province
// pass and from 31 to 30 % of the world-wide one; against the write and
// the commit, whose code did not change, the whole pass is some 8 %
// (provinces) and 5 % (world-wide) cheaper.
// Paired with the code before these cuts, the order alternated every
// round, pinned to two cores, in two sets at load 5-22 (16 runs a side, 48
// passes): world-wide 82.6 ms median (61.0-218.4) against 101.4
// (70.8-153.3), 1.13 times the floor after a change by run (0.69-1.73)
// against 1.35 (0.76-2.63); provinces 91.8 ms (61.2-208.6) against 108.3
// (72.0-196.1), 1.22 times the floor (0.75-1.85) against 1.54 (0.81-2.03).
// The least CPU time of a pass, steadier than the wall clock in those
// runs: world-wide 50.0 ms against 57.7, provinces 51.3 against 58.8, the
// floor 38.7 and 39.4. The host's speed swung by 2 times within those runs
// (the floor alone took 50-163 ms), so these medians are looser than the
// profile's 5-8 %; on a quiet machine they are still to be confirmed.
// Left, and why: the scoring is still about a third of a pass, with no
// piece above 4 %: copies of each QSO's texts into the block and into the
// index, the recent-values look-ups (4 %), the index's look-ups (random
// access into its tables: the province pass adds a key per QSO), the
// multiplier lists' look-ups, the points. Integer ids for the index's keys
// would make each key smaller but not fewer, and each text would first be
// looked up to find its id. The five result columns, which the pass only
// compares, cost a few tenths of a per cent to convert (most are short or
// Null): by the profile, not worth a second way of reading them. The
// reading (28-30 %) and the write (29-32 %) are SQLite's own steps through
// the 28 columns read and the wide records rewritten.
// Instructions (callgrind, six passes after a change): world-wide 1,738
// million, provinces 1,807, the floor 1,326; the write 661 (SQLite's
// UPDATE, 11,000 a row: the floor's own per-row rewrite), the reading 550,
// the scoring 507 (world-wide) and 549. Then cut: the day read whole and
// cut as substr cuts it (the function copied every value: 24 million), the
// settings slots, own station, name rules and the edition's follow-up read
// once a pass instead of at every QSO (each a call through the window's
// function and a copy), the zone reports and the date text kept with what
// they gave for the next QSO, no sort of the rows or of the changes when
// already in order, the index's keys written in place, an ASCII text
// scanned once. Now 1,630 (-6.2 %) and 1,702 (-5.8 %): the reading 498
// and 500, the scoring 457 and 502, the write as it was; the floor the
// same. Paired with the code before, alternated, four runs each, pinned to
// two cores, load 5-7: world-wide 1.15 times the floor by median
// (1.12-1.21) against 1.25 (1.20-1.28), provinces 1.21 (1.19-1.24) against
// 1.32 (1.29-1.33). Left: the scoring is spread over the engines' many
// small steps (the recent texts 2.5 %, the index's keys and look-ups 5 %, a
// text allocated for each QSO's call and exchange 2 %, the special stations
// 4 % of the province pass); the write and the reading, some 0.9 times the
// floor together, are SQLite's.
// Then (callgrind, the same six passes, both sides measured again): the
// edition index keeps its counted rows' texts in one run of characters, a
// row holding where its fields end, instead of eleven counted strings a
// row, each copied in and freed at the next pass; the pass hands it the
// QSO's texts as views, and the block takes the call, locator and exchange
// into the buffers it already holds instead of an allocation each. The
// reference keys holding a "-" (the whole exchange with its serial number:
// a new key for almost every QSO of the province pass, which searches the
// part before the "-") are kept only from the first search of one on, and
// added then for the rows already counted. Provinces 1,694 million to
// 1,629 (-3.8 %), the scoring 501 to 461; world-wide 1,622 to 1,597, the
// scoring 456 to 445; the write (670 and 657) and the reading (493 and
// 491) as they were. Paired with the code before, alternated, six runs
// each pinned to two cores (four at load 9-14, two at load 4): provinces
// 1.14 times the floor by median (1.08-1.16) against 1.22 (1.20-1.24),
// world-wide 1.12 (1.06-1.14) against 1.16 (1.13-1.19). The clock gained
// more than the instructions: the counts and frees of the strings kept
// and the key table, some 10,000 keys smaller in a province pass, walked
// at random and emptied at every pass. The points engine then took a
// band's slot at the first equal band instead of comparing all nine: two
// more pairs at load 5-7, provinces 1.10 and 1.14 against 1.16 and 1.21,
// world-wide 1.14 and 1.13 against 1.17 and 1.16. Left: the special
// stations are 4 % of the province pass (the station's search, then one
// for each field and the offer found by what they found), the recent texts
// 2.5 %, the points engine's settings compares some 1 %, the province
// list's look-up 1 % and the province's text cut from each exchange; the
// write and the reading, some 0.9 times the floor, are SQLite's.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QRandomGenerator>
#include <sqlite3.h>

#include "Compartidos.h"
#include "Referencia.h"
#include "Turnos.h"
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

// The passes of one edition: scored once already, as the window scores each
// QSO when it is saved; then each pass after the points changed (the other
// points table, and in the province contest the other points of its special
// stations, set before its clock starts) or with nothing changed.
struct Pasadas {
    Pasadas(puntuaciontest::EdicionPrueba& edicion, bool prov) : e(edicion), provincias(prov) {
        TablaPuntos(e, tabla);
        concursos::RecalculaEdicion(*e.p, *e.indice, *e.libro, e.concursos.get());
    }
    void Cambia() {
        tabla ^= 1;
        TablaPuntos(e, tabla);
        if (provincias)
            e.concursos->execute(QStringLiteral("UPDATE ListaEspeciales SET Puntos = Puntos + ?"), {tabla ? 1 : -1});
    }
    // One pass, its rows counted into `escritas`; its time in ms, -1 when the
    // edition lacks QSOs.
    double Pasada() {
        const sqlite3_int64 antes = sqlite3_total_changes64(e.libro->handle());
        qint64 n = 0;
        const double ms =
            bench::Milisegundos([&] { n = concursos::RecalculaEdicion(*e.p, *e.indice, *e.libro, e.concursos.get()); });
        // Less the index's own change counter, written once a pass.
        escritas += sqlite3_total_changes64(e.libro->handle()) - antes - 1;
        return n == kQsos ? ms : -1;
    }
    puntuaciontest::EdicionPrueba& e;
    bool provincias;
    int tabla = 0;
    long long escritas = 0;
};

// `cambia` false: passes with nothing changed since the last one.
void Recalcula(benchmark::State& estado, puntuaciontest::EdicionPrueba& e, bool provincias, bool cambia) {
    Pasadas p(e, provincias);
    bench::PorIteracion(
        estado,
        [&] {
            if (cambia) p.Cambia();
            return p.Pasada();
        },
        "la edición no tiene sus QSO");
    estado.counters["filas_escritas"] = benchmark::Counter(double(p.escritas), benchmark::Counter::kAvgIterations);
}

void RecalculoMundial(benchmark::State& estado) {
    Recalcula(estado, *Mundial(), false, true);
}
BENCHMARK(RecalculoMundial)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Tamano(5, 1));

void RecalculoMundialSinCambios(benchmark::State& estado) {
    Recalcula(estado, *Mundial(), false, false);
    Mundial().reset();
}
BENCHMARK(RecalculoMundialSinCambios)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Tamano(5, 1));

void RecalculoProvincias(benchmark::State& estado) {
    auto e = Edicion(true);
    e->indice->Sigue(e->Ajuste(1), e->Ajuste(2));
    Recalcula(estado, *e, true, true);
}
BENCHMARK(RecalculoProvincias)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Tamano(5, 1));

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
struct SueloCambios {
    explicit SueloCambios(puntuaciontest::EdicionPrueba& edicion) : e(edicion) {}
    // One pass; its time in ms, -1 when the edition lacks QSOs.
    double Pasada() {
        const std::string cambio = "UPDATE LibroRidedir SET PuntosRecibidos = ?1 + " + std::to_string(++pasada % 2) +
                                   ", Multiplicador = ?1 % 2 WHERE rowid = ?2";
        long long n = 0;
        const double ms = bench::Milisegundos(
            [&] { n = bench::LeeYReescribeFilas(e.libro->handle(), kLecturaReferencia, cambio.c_str()); });
        return n == kQsos ? ms : -1;
    }
    puntuaciontest::EdicionPrueba& e;
    int pasada = 0;
};

void ReferenciaSqliteCambios(benchmark::State& estado) {
    SueloCambios suelo(*EdicionReferencia());
    bench::PorIteracion(estado, [&] { return suelo.Pasada(); }, "la edición no tiene sus QSO");
    EdicionReferencia().reset();
}
BENCHMARK(ReferenciaSqliteCambios)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Tamano(5, 1));

// The targets: each pass after a change at most 1.25 times the floor after a
// change, the three taken in turns, each on an edition of its own.
void ProporcionRecalculoSuelo(benchmark::State& estado) {
    auto mundial = Edicion(false);
    mundial->indice->Sigue(mundial->Ajuste(1), mundial->Ajuste(2));
    auto provincias = Edicion(true);
    provincias->indice->Sigue(provincias->Ajuste(1), provincias->Ajuste(2));
    auto referencia = Edicion(false);
    Pasadas pm(*mundial, false), pp(*provincias, true);
    SueloCambios suelo(*referencia);
    for (auto _ : estado) {
        bench::Turnos t("Recálculo tras un cambio frente a ReferenciaSqliteCambios", bench::Tamano(16, 2));
        const int m = t.Lado("RecalculoMundial", [&] {
            pm.Cambia();
            return pm.Pasada();
        });
        const int p = t.Lado("RecalculoProvincias", [&] {
            pp.Cambia();
            return pp.Pasada();
        });
        const int f = t.Lado("ReferenciaSqliteCambios", [&] { return suelo.Pasada(); });
        if (!t.Corre()) {
            estado.SkipWithError("la edición no tiene sus QSO");
            break;
        }
        estado.counters["mundial"] = t.Proporcion(m, f, 1.25);
        estado.counters["provincias"] = t.Proporcion(p, f, 1.25);
    }
}
BENCHMARK(ProporcionRecalculoSuelo)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
