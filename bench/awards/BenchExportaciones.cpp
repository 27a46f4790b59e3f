// The award list exports on a logbook of 250,000 QSOs, 20,000 of them with a
// Cantabria municipality since 2012, and the shipped countries database:
// the ADIF file of a 5,000-line list (target: 500 ms or less) and the
// Cabrillo log of the Cantabria comarcas award (target: 1 s or less).

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <cstdio>

#include "Compartidos.h"
#include "Principal.h"
#include "DatosDiplomas.h"
#include "SqliteDirecto.h"
#include "awards/cantabria/CabrilloCantabria.h"
#include "awards/lista/ExportaListaAdif.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "support/TempFolder.h"

namespace {

using namespace bv;

// Times two exports over one shared set of databases and rejects a run whose count is wrong. The
// Datos constructor copies the templates, fills the logbook through raw SQLite, then stores the
// award list through db::Database. Both benchmarks reach that data through LosDatos before their
// timed loops, so filling it is not measured. The expected counts come from the same constants
// that drive the filling, so changing a size or a row formula can make the checks fail.
const int kQsos = bench::Tamano(250000, 2000);
const int kCantabria = bench::Tamano(20000, 100);
const int kLineas = bench::Tamano(5000, 50);

using bench::Texto;

// The folder is declared first and so destroyed last, after the database handle and the station
// that follow it.
struct Datos {
    test::TempFolder carpeta{true};
    std::shared_ptr<db::Database> diplomas;
    diplomas::EstacionBaseDiplomas estacion;

    Datos() {
        bench::CopiaPlantilla(carpeta, "BvLXX01", "Vortana.Mdb");
        bench::CopiaPlantilla(carpeta, "BvDXX03", "Zudevivo.Mdb");
        bench::CopiaPlantilla(carpeta, "BvPXX02", "Terbalo.Mdb");
        sqlite3* l = bench::AbreDirecto(carpeta.file(QStringLiteral("Vortana.Mdb")));
        // One transaction covers all the inserts; without it SQLite would commit each row
        // separately.
        bench::Ejecuta(l, "BEGIN");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(l,
                           "INSERT INTO LibroRidedir (NumeroQso, Base, FechaQso, HoraQso, Indicativo, Banda, Modo, "
                           "Frecuencia, RsEnviado, RsRecibido, Dxcc, Waz, Itu, Continente, CodigoMunicipio, "
                           "Operador, PideQsl) VALUES (?, 'FIJA', ?, '12:34', ?, ?, ?, '14195', '59', '5914', 'EA', "
                           "'14', '37', 'EU', ?, 'OPERADOR', 'S')",
                           -1, &st, nullptr);
        const char* bandas[] = {"1.8", "3.5", "7", "14", "21", "28", "144", "432", "1296"};
        const char* modos[] = {"SSB", "CW", "RTTY", "PSK31", "FM", "FT8"};
        // Every twelfth QSO a Cantabria one, up to kCantabria of them.
        int cantabria = 0;
        // The call sign holds q in base 36, so no two rows share one: q = 12 gives EA2C, on band
        // 14 in SSB. Multiples of 12 are also multiples of 6, so the Cantabria rows all get SSB.
        for (int q = 1; q <= kQsos; ++q) {
            sqlite3_bind_int(st, 1, q);
            Texto(st, 2, QDate(2012, 1, 1).addDays(q % 5000).toString(Qt::ISODate).toUtf8() + "T00:00:00");
            Texto(st, 3, "EA" + QByteArray::number(q % 10) + QByteArray::number(q, 36).toUpper());
            Texto(st, 4, bandas[q % 9]);
            Texto(st, 5, modos[q % 6]);
            // The cap is reached at either size: 250000 / 12 gives 20833 candidates for 20000, and
            // 2000 / 12 gives 166 for 100.
            if (q % 12 == 0 && cantabria < kCantabria) {
                ++cantabria;
                // Padding keeps the code at five digits: q = 12 gives 39013.
                Texto(st, 6, "39" + QByteArray::number(1 + q % 102).rightJustified(3, '0'));
            } else {
                Texto(st, 6, "28" + QByteArray::number(q % 179).rightJustified(3, '0'));
            }
            bench::Paso(l, st);
        }
        // The statement must be finalized first, as sqlite3_close refuses a connection that still
        // has one.
        sqlite3_finalize(st);
        bench::Ejecuta(l, "COMMIT");
        sqlite3_close(l);

        diplomas = db::Database::open(carpeta.file(QStringLiteral("Zudevivo.Mdb")));
        diplomas->beginTrans();
        // 7919 shares no factor with kQsos, so the lines point to distinct QSOs scattered over the
        // logbook, all within 1 to kQsos: i = 1 gives 7920, i = 32 wraps round to 3409.
        for (int i = 0; i < kLineas; ++i)
            diplomas->executeRows(QStringLiteral("INSERT INTO ListaLog (NumeroDiploma, NumeroQso, Entidad, EntidadReal, "
                                                 "Endoso, NumEntidades) VALUES (1, ?, 'EA', 'ESPAÑA', 0, 100)"),
                                  {1 + (i * 7919) % kQsos});
        diplomas->commitTrans();
        estacion.IndicativoEstacionBase = QStringLiteral("EA1CAN");
        estacion.CodigoMunicipioEstacionBase = QStringLiteral("39075");
    }
    ~Datos() { diplomas->close(); }
};

Datos& LosDatos() {
    return bench::Compartido<Datos>();
}

void AdifDeUnaLista(benchmark::State& state) {
    Datos& d = LosDatos();
    diplomas::ExportacionAdif x;
    x.Carpeta = d.carpeta.path();
    x.BaseLibro = QStringLiteral("Vortana.Mdb");
    x.BasePaises = QStringLiteral("Terbalo.Mdb");
    x.Estacion = d.estacion;
    qint32 escritos = 0;
    for (auto _ : state) {
        ui::BoxScript cajas;
        cajas.answer(ui::Answer::Ok);
        escritos = diplomas::ExportaListaAdif(*d.diplomas, 1, 0, x);
    }
    // Only the last iteration's count is checked.
    if (escritos != kLineas) state.SkipWithError("no salen todas las líneas de la lista");
}
BENCHMARK(AdifDeUnaLista)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(5, 1));

void CabrilloDeLasComarcas(benchmark::State& state) {
    Datos& d = LosDatos();
    diplomas::ResultadoCabrilloCantabria r;
    for (auto _ : state)
        r = diplomas::EscribeCabrilloCantabria(d.carpeta.path(), QStringLiteral("Vortana.Mdb"), d.estacion,
                                               QStringLiteral("DIPLOMA COMARCAS DE CANTABRIA"));
    if (!r.Hecho || r.Qsos != kCantabria) state.SkipWithError("el log no tiene todos los QSO de Cantabria");
}
BENCHMARK(CabrilloDeLasComarcas)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(5, 1));

}  // namespace

int main(int argc, char** argv) {
    return bv::bench::Principal(argc, argv, [] { LosDatos(); });
}
