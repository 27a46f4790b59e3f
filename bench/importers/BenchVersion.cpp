// An earlier version's logbook of 250,000 QSOs appended to the current one,
// against the same rows written through SQLite's C API in the same run
// (target: at least half that rate). Three pairs, each side on a fresh
// folder and the order swapped each pair; the figure is the median rate of
// each side and their ratio, so one slow spell of the host decides nothing
// (timed once each, the direct side alone moved from 64k to 112k QSOs/s
// between runs minutes apart). The CI run makes one pair.
//
// The old rows are read as SQLite holds them (db::TableRows) and a text that
// fits, plain digits and a date already converted once are bound as read;
// only values whose field asks for a conversion go through a QVariant. Its
// INSERT, the direct write's whole work, is now about two thirds of the
// conversion (perf, cores 10,11; it was under half); the rest is reading the
// old rows, the row's rules (the country look-up 3 %, the dates' cache
// 2.5 %) and the binding. Paired against the build before, alternating,
// three runs each, cores 10,11: at load 3-8 the conversion took 2.64 s
// median (2.44-2.83) against 3.94 s (3.71-5.27), the nine pairs' ratio 0.83
// median (0.77-0.92) against 0.54 (0.42-0.62); at load 15-20, 2.67 s
// (2.58-3.67) against 4.26 s (3.86-4.80), ratio 0.92 (0.67-1.02) against
// 0.60 (0.47-0.86).

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Compartidos.h"
#include "Principal.h"
#include "SqliteDirecto.h"
#include "importers/ConversionVersion.h"
#include "importers/PruebaImportacion.h"
#include "platform/ui/Aplicacion.h"

namespace bv {
namespace {

const int kQsos = bench::Tamano(250000, 2000);

const char* kIndicativos[] = {"EA4ABC", "QRP/EA8XYZ", "DL1AB", "F\\5ABC", "W1AW", "JA1XYZ", "VK2ABC"};
const char* kModos[] = {"USB", "CW", "LSB", "FM"};
const char* kBandas[] = {"20", "40", "15", "10"};

// The rows, written to `h` by `sql` (seven parameters in this order).
void EscribeFilas(sqlite3* h, const char* sql) {
    bench::Ejecuta(h, "BEGIN IMMEDIATE");
    sqlite3_stmt* st = bench::Prepara(h, sql);
    for (int i = 0; i < kQsos; ++i) {
        const QByteArray fecha = QDate(2001, 1, 1).addDays(i % 3000).startOfDay().toString(Qt::ISODate).toLatin1();
        const QByteArray numero = QByteArray::number(i + 1);
        sqlite3_bind_text(st, 1, numero.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, fecha.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, kIndicativos[i % 7], -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 4, kBandas[i % 4], -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 5, kModos[i % 4], -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 6, "MADRID", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 7, i % 5 ? "" : "CQWW", -1, SQLITE_STATIC);
        bench::Paso(h, st);
    }
    sqlite3_finalize(st);
    bench::Ejecuta(h, "COMMIT");
}

double Tasa(qint64 filas, qint64 ms) {
    return ms > 0 ? double(filas) * 1000.0 / double(ms) : double(filas) * 1000.0;
}

struct SinVentana : importadores::AnfitrionConversionVersion {
    void Proceso(const QString&) override {}
    void Avance(double) override {}
};

double Convierte() {
    importadorestest::CarpetaUrdimex carpeta(QStringLiteral("EA4XYZ"), QStringLiteral("EA4XYZ"));
    const QString viejo = carpeta.Ruta(QStringLiteral("Vortana.Mdb"));
    sqlite3* h = nullptr;
    if (sqlite3_open(viejo.toUtf8().constData(), &h) != SQLITE_OK) std::exit(1);
    bench::Ejecuta(h, "CREATE TABLE LibroRidedir (NumeroQso TEXT, FechaQso TEXT, Indicativo TEXT, Banda TEXT, Modo TEXT, "
           "Qth TEXT, Concurso TEXT)");
    EscribeFilas(h, "INSERT INTO LibroRidedir VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    sqlite3_close(h);
    SinVentana anfitrion;
    QElapsedTimer reloj;
    reloj.start();
    const auto r = importadores::ConvierteVersionAnterior(
        {viejo, carpeta.Libro(), carpeta.Paises(), QStringLiteral("EA4XYZ")}, anfitrion);
    const qint64 ms = reloj.elapsed();
    if (!r.error.isEmpty() || r.qsos != kQsos) {
        std::fprintf(stderr, "la conversión no escribió los %d QSOs: %s\n", kQsos, qPrintable(r.error));
        std::exit(1);
    }
    std::printf("conversión: %d QSOs en %lld ms\n", kQsos, static_cast<long long>(ms));
    return Tasa(kQsos, ms);
}

// The same rows, as the conversion leaves them, inserted into the logbook directly.
double Directo() {
    importadorestest::CarpetaUrdimex carpeta(QStringLiteral("EA4XYZ"), QStringLiteral("EA4XYZ"));
    sqlite3* h = nullptr;
    if (sqlite3_open(carpeta.Libro().toUtf8().constData(), &h) != SQLITE_OK) std::exit(1);
    QElapsedTimer reloj;
    reloj.start();
    EscribeFilas(h, "INSERT INTO LibroRidedir (NumeroQso, FechaQso, Indicativo, Banda, Modo, Provincia, Concurso, "
                    "IndicativoPropio, QsoVia, Base, Dxcc, Waz, Itu, Continente) VALUES "
                    "(?1, ?2, ?3, ?4, ?5, ?6, ?7, 'EA4XYZ', 'N', 'FIJA', 'EA', '14', '37', 'EU')");
    const qint64 ms = reloj.elapsed();
    sqlite3_close(h);
    std::printf("escritura directa: %d QSOs en %lld ms\n", kQsos, static_cast<long long>(ms));
    return Tasa(kQsos, ms);
}

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void ConvierteLibroAnterior(benchmark::State& state) {
    const int pares = bench::Tamano(3, 1);
    std::vector<double> conversion, directo, proporciones;
    for (auto _ : state) {
        for (int p = 0; p < pares; ++p) {
            double c = 0, d = 0;
            if (p % 2 == 0) {
                c = Convierte();
                d = Directo();
            } else {
                d = Directo();
                c = Convierte();
            }
            conversion.push_back(c);
            directo.push_back(d);
            proporciones.push_back(d > 0 ? c / d : 0);
            std::printf("par %d: proporción %.2f\n", p + 1, proporciones.back());
        }
    }
    const double c = Mediana(conversion), d = Mediana(directo);
    state.counters["QSOs/s"] = c;
    state.counters["directo QSOs/s"] = d;
    state.counters["proporcion"] = d > 0 ? c / d : 0;
    std::printf("medianas de %d pares: conversión %.0f QSOs/s, directo %.0f QSOs/s, proporción %.2f "
                "(objetivo 0.50; mediana de las proporciones %.2f)\n",
                int(conversion.size()), c, d, d > 0 ? c / d : 0, Mediana(proporciones));
}
BENCHMARK(ConvierteLibroAnterior)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace bv

int main(int argc, char** argv) {
    return bv::bench::Principal<bv::ui::Aplicacion>(argc, argv);
}
