// The countries patches of the start-up batches on a logbook that has them
// already (they run at every start): 250,000 QSOs, some of them of the
// Antilles before and after 2010 and with QSL letters, on the shipped
// templates. Target: all of them in 100 ms or less; beside it the baseline
// of the questions they ask the logbook, answered by SQLite alone.
//
// On a patched logbook nine tenths of the run (perf) was one question: the
// one look of the PJ2 step, which asks at once for old PJ2, PJ7 and PJ7-M
// QSOs and for a QSL letter "A" in either code field; the letter step then
// trusts it while the file's commit count stands. With no index on those
// fields it read every row up to QSLViaRecibida, the 51st of 58 fields. The
// logbook now has a partial index whose condition is the look's own, the
// change's date written in (with the date bound the planner cannot prove the
// look asks only what the index holds, and scans): on a patched logbook it
// holds nothing, and the look reads one empty page. A QSO written pays one
// test of four of its fields and takes an entry only when it is itself one
// the look is after. BM_UnaMirada asks that look by SQLite alone, its floor
// (both files opened afresh and the empty index read); BM_ReferenciaSqlite
// asks two questions that no index answers, a count of four keys over the
// date and one of the letter in PideQsl (the 14th field), a pass each.
// Paired with the tree before, alternating six runs each on cores 12 and 13
// at load 5-7: the patches 9.9-16.9 ms (median 10.7) against 97-171 (145);
// the floor 1.1-2.1 ms (1.3) against the full pass's 90-128 (94); the other
// baseline unchanged, 103-174 (107) against 101-134 (106). What is left is
// the files each step opens afresh, each open reading the file's layout:
// the countries file 14 times and the logbook 4 (strace), at about 0.6 ms an
// open of both, and their small look-ups. The index's costs, paired with
// the tree before: the ADIF import of 250,000 QSOs into an empty logbook
// (four pairs, load 5-7) 6.8-10.1 s in its window (median 8.3) against
// 8.1-10.7 (8.6), 1.16-1.44 of its floor (1.34) against 1.02-1.86 (1.43),
// its lock and memory as they were; the QSO save in memory (five pairs,
// load 8-15) 0.74-0.94 ms (0.81) against 0.68-1.05 (0.85); the file one page
// (4 KB) larger, empty or with 250,000 patched QSOs; a first start's flushes
// as many (the shipped logbook has the index: 11 on a quiet disk, 35 on a
// busy one, both trees, load 8-15). Full indexes on (Dxcc, FechaQso) and (PideQsl,
// QSLViaRecibida), tried before, answered the Antilles in 0.02 ms and halved
// the letter pass, but cost 36 % more time for 250,000 QSOs inserted at once
// and a file 30 % larger. Left
// untried now that the look reads nothing: folding it into one C aggregate
// (5 % of the full pass) or a memory map (8 %).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "Compartidos.h"
#include "SqliteDirecto.h"
#include "countries/ParchesPaises.h"
#include "platform/db/Database.h"
#include "schema/PasosCampos.h"

namespace {

using namespace bv::paises;

QString Copia(const QTemporaryDir& carpeta, const char* plantilla, const char* nombre) {
    const QString origen = QDir(QStringLiteral(BV_CARPETA_PLANTILLAS)).filePath(QLatin1String(plantilla));
    const QString ruta = carpeta.filePath(QLatin1String(nombre));
    if (!QFile::copy(origen, ruta)) {
        std::fprintf(stderr, "no se encuentra la plantilla %s\n", qPrintable(origen));
        std::exit(1);
    }
    QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
    return ruta;
}

void Parches(const QString& paises, const QString& libro) {
    if (bv::schema::AnadeCampoNumeroDxcc(paises)) RellenaNumeroDxccAdif(paises);
    AnadeEntidadesDxcc(paises);
    CambioAntillas g(paises, libro);
    g.AplicaCambiosAntillasHolandesas();
    g.AnadeEntidadesAntillasAntiguas();
    g.ReasignaQsosPJ2Antiguos();
    g.CorrigeEntidadPJ8();
    g.ReasignaQsosPJ7Antiguos();
    g.CorrigePrefijosPJM();
    g.CorrigeEntidadPJ7();
    g.CorrigeContinentePJ();
    g.CorrigeEntidadPJ7M();
    CambiaCodigoQslAaB(libro, g.LibroSinLetraA());
    CreaIndicePendientes(libro);
    AnadeEntidadCb27(paises);
    AnadeEntidadesDxcc(paises);
    CorrigePrefijoEspecial(paises, QStringLiteral("CU3ABC"));
    CorrigePrefijoU1(paises);
}

struct Datos {
    QTemporaryDir carpeta;
    QString paises = Copia(carpeta, "BvPXX02", "PaisesDeBENCH.Mdb");
    QString libro = Copia(carpeta, "BvLXX01", "BENCH.Mdb");
    int qsos = bv::bench::Tamano(250000, 2000);

    Datos() {
        auto l = bv::db::Database::open(libro);
        bv::db::Transaction t(*l);
        const char* claves[] = {"EA", "DL", "PJ2", "PJ7", "PJ8", "K", "PJ4", "F", "I", "JA"};
        for (int i = 0; i < qsos; ++i) {
            const QString clave = QLatin1String(claves[i % 10]);
            l->executeRows(QStringLiteral("INSERT INTO LibroRidedir (Indicativo, FechaQso, Dxcc, Banda, Modo, "
                                          "PideQsl, QSLViaRecibida) VALUES (?, ?, ?, '14', 'CW', ?, ?)"),
                           {clave + QString::number(i), QDate(2000, 1, 1).addDays(i % 9000), clave,
                            i % 7 == 0 ? QStringLiteral("AE") : QStringLiteral("B"), QStringLiteral("E")});
        }
        t.commit();
        l->close();
        // Patched once, as a logbook is after its first start.
        Parches(paises, libro);
        Parches(paises, libro);
    }
};

Datos& LosDatos() {
    return bv::bench::Compartido<Datos>();
}

void BM_ParchesSobreLibroParcheado(benchmark::State& state) {
    Datos& d = LosDatos();
    for (auto _ : state) Parches(d.paises, d.libro);
    state.counters["qsos"] = d.qsos;
}
BENCHMARK(BM_ParchesSobreLibroParcheado)->Unit(benchmark::kMillisecond);

long long Cuenta(sqlite3* h, const char* sql, const char* valor = nullptr) {
    sqlite3_stmt* st = bv::bench::Prepara(h, sql);
    if (valor) sqlite3_bind_text(st, 1, valor, -1, SQLITE_STATIC);
    const long long n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    return n;
}

// Baseline: both files opened afresh and the logbook asked once for the
// Antilles QSOs and once for the QSL letters, by SQLite alone.
void BM_ReferenciaSqlite(benchmark::State& state) {
    Datos& d = LosDatos();
    long long n = 0;
    for (auto _ : state) {
        sqlite3* paises = nullptr;
        sqlite3* libro = nullptr;
        sqlite3_open_v2(d.paises.toLocal8Bit().constData(), &paises, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_open_v2(d.libro.toLocal8Bit().constData(), &libro, SQLITE_OPEN_READWRITE, nullptr);
        n = Cuenta(paises, "SELECT count(*) FROM sqlite_master") +
            Cuenta(libro, "SELECT count(*) FROM LibroRidedir WHERE Dxcc IN ('PJ2', 'PJ4', 'PJ7', 'PJ8') "
                          "AND FechaQso < '2010-10-10'") +
            Cuenta(libro, "SELECT count(*) FROM LibroRidedir WHERE PideQsl LIKE '%A%'");
        sqlite3_close(libro);
        sqlite3_close(paises);
    }
    if (n <= 0) state.SkipWithError("las consultas no dan filas");
}
BENCHMARK(BM_ReferenciaSqlite)->Unit(benchmark::kMillisecond);

// The floor: both files opened afresh and the logbook asked the patches' one
// look, by SQLite alone.
void BM_UnaMirada(benchmark::State& state) {
    Datos& d = LosDatos();
    long long n = -1;
    for (auto _ : state) {
        sqlite3* paises = nullptr;
        sqlite3* libro = nullptr;
        sqlite3_open_v2(d.paises.toLocal8Bit().constData(), &paises, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_open_v2(d.libro.toLocal8Bit().constData(), &libro, SQLITE_OPEN_READWRITE, nullptr);
        n = Cuenta(paises, "SELECT count(*) FROM sqlite_master") +
            Cuenta(libro,
                   "SELECT count(*) FROM (SELECT max(FechaQso < ?1 AND Dxcc = 'PJ2'), "
                   "max(FechaQso < ?1 AND Dxcc = 'PJ7'), max(FechaQso < ?1 AND Dxcc = 'PJ7-M'), "
                   "max(instr(PideQsl, 'A') > 0 OR instr(QSLViaRecibida, 'A') > 0) FROM LibroRidedir WHERE "
                   "(FechaQso < '2010-10-01T00:00:00' AND (Dxcc = 'PJ2' OR Dxcc = 'PJ7' OR Dxcc = 'PJ7-M')) "
                   "OR instr(PideQsl, 'A') > 0 OR instr(QSLViaRecibida, 'A') > 0)",
                   "2010-10-01T00:00:00");
        sqlite3_close(libro);
        sqlite3_close(paises);
    }
    if (n <= 0) state.SkipWithError("las consultas no dan filas");
}
BENCHMARK(BM_UnaMirada)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bv::bench::LiberaCompartidos libera;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
