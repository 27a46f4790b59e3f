// The countries patches of the start-up batches on a logbook that has them
// already (they run at every start): 250,000 QSOs, some of them of the
// Antilles before and after 2010 and with QSL letters, on the shipped
// templates. Target: all of them in 100 ms or less; beside it the baseline
// of the questions they ask the logbook, answered by SQLite alone.
//
// On a patched logbook nine tenths of the run (perf) is one question: the
// one look of the PJ2 step, which asks at once for old PJ2, PJ7 and PJ7-M
// QSOs and for a QSL letter "A" in either code field; the letter step then
// trusts it while the file's commit count stands. It reads every row up to
// QSLViaRecibida, the 51st of 58 fields, since no index holds those fields;
// the rest is the two files opened by each step (about a twentieth) and
// their small look-ups. A count, EXISTS or LIMIT 1 reads as much when
// nothing is found, and asked apart the two questions take two passes.
// BM_ReferenciaSqlite asks other questions: a count of four keys over the
// date and one of the letter in PideQsl only, the 14th field, in two passes;
// BM_UnaMirada asks the patches' own look by SQLite alone, which is their
// floor. Interleaved, twelve runs each at load 5-8: the patches 143.5 and
// 176.5 ms (medians of two runs), the floor 129.0 and 162.5 (0.90 and 0.92
// of them), the other baseline 141.5 and 183.5. Folded into one C aggregate
// the look is 5 % quicker, read through a memory map 8 %; an index on
// (Dxcc, FechaQso) answers the Antilles in 0.02 ms and one on (PideQsl,
// QSLViaRecibida) halves the letter pass, but together they cost every QSO
// written (250,000 inserted at once: 36 % more time, a file 30 % larger),
// so the logbook has neither.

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
