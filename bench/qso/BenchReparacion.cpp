// REPARAR on a logbook of 250,000 QSOs whose list of tables (pages 2 to 13)
// is noise: the rows taken back into a new file made from the template,
// against a plain copy of the same file and against the least the engine
// itself does to write the same rows and indexes. Target: the salvage in at
// most 5 times the engine's own rebuild of the same logbook (`VACUUM INTO`
// of the file before its damage, which the damaged one no longer allows),
// the two taken in turns in one run, each from a fresh copy of its file
// (ProporcionRescateVacuum prints the ratio and its verdict); and the whole
// repair as the window runs it (checks, compaction, the file put in place)
// in at most 1.5 times the salvage alone. Then four logbooks of 300 QSOs
// damaged inside their pages of QSOs, each repaired whole: target under a
// second each (ReparaLibrosPequenos).

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <vector>

#include "Compartidos.h"
#include "LibroPrueba.h"
#include "Principal.h"
#include "SqliteDirecto.h"
#include "Turnos.h"
#include "platform/db/Database.h"
#include "platform/db/Salvage.h"
#include "qso/libro/Mantenimiento.h"
#include "schema/Plantillas.h"
#include "support/Damage.h"

namespace {

using namespace bv;

const int kQsos = bench::Tamano(250000, 300);

struct DatosReparacion {
    test::LibroPrueba libro;
    QTemporaryDir carpeta;
    QString sano, danado, copia, nueva;

    DatosReparacion() {
        if (!libro.listo() || !carpeta.isValid()) {
            std::fprintf(stderr, "no se encuentran las plantillas\n");
            std::exit(1);
        }
        bench::LlenaLibroRidedir(libro.libro->handle(), kQsos);
        sano = carpeta.filePath(QStringLiteral("LibroDeEA4ZZ.Mdb"));
        db::copyDatabase(libro.rutaLibro, sano);
        danado = carpeta.filePath(QStringLiteral("Vortana.Mdb"));
        db::copyDatabase(libro.rutaLibro, danado);
        QVector<int> lista;
        for (int p = 2; p <= 13; ++p) lista << p;
        test::noisePages(danado, lista);
        copia = carpeta.filePath(QStringLiteral("Copia.Mdb"));
        nueva = carpeta.filePath(QStringLiteral("Novale.mdb"));
        std::printf("libro de %d QSO: %lld MB\n", kQsos,
                    static_cast<long long>(QFileInfo(danado).size() >> 20));
    }
};

DatosReparacion& LosDatos() {
    return bench::Compartido<DatosReparacion>();
}

// The plain copy of the damaged file, the measure of its size on this disk.
void BM_CopiaDelFichero(benchmark::State& state) {
    auto& d = LosDatos();
    for (auto _ : state) {
        QFile::remove(d.copia);
        if (!QFile::copy(d.danado, d.copia)) state.SkipWithError("no se copia el fichero");
    }
}
BENCHMARK(BM_CopiaDelFichero)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every QSO of `origen` taken back into the new file of the template.
void Recupera(benchmark::State& state, const QString& origen, bool paginas) {
    auto& d = LosDatos();
    qint64 qsos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(d.nueva);
        schema::CreaDesdePlantilla(d.danado, d.nueva);
        auto nueva = db::Database::open(d.nueva);
        state.ResumeTiming();
        const db::SalvageReport informe = db::salvageRows(origen, *nueva);
        state.PauseTiming();
        qsos = nueva->scalar(QStringLiteral("SELECT count(*) FROM LibroRidedir")).toLongLong();
        if (informe.pagesRead != paginas || qsos < kQsos * 95 / 100) state.SkipWithError("faltan QSO");
        nueva->close();
        state.ResumeTiming();
    }
    state.counters["qsos"] = double(qsos);
}
// With its list of tables lost: page by page.
void BM_RecuperaSinListaDeTablas(benchmark::State& state) {
    Recupera(state, LosDatos().danado, true);
}
BENCHMARK(BM_RecuperaSinListaDeTablas)->Unit(benchmark::kMillisecond)->Iterations(2);

// The whole repair of the damaged file, as REPARAR runs it from the window.
void BM_ReparaComoLaVentana(benchmark::State& state) {
    auto& d = LosDatos();
    const QString ruta = d.carpeta.filePath(QStringLiteral("LibroDeEA4ZY.Mdb"));
    qint64 qsos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (const QString& f : QDir(d.carpeta.path()).entryList({QStringLiteral("LibroDeEA4ZY.Mdb*")}))
            QFile::remove(d.carpeta.filePath(f));
        QFile::copy(d.danado, ruta);
        state.ResumeTiming();
        QString error;
        qso::Reparacion hecha;
        if (!qso::ReparaBaseDatos(ruta, d.carpeta.path(), &error, &hecha)) state.SkipWithError("no se repara");
        state.PauseTiming();
        auto libro = db::Database::open(ruta, db::Database::Mode::ReadOnly);
        qsos = libro->scalar(QStringLiteral("SELECT count(*) FROM LibroRidedir")).toLongLong();
        if (!hecha.paginasLeidas || qsos < kQsos * 95 / 100) state.SkipWithError("faltan QSO");
        libro->close();
        state.ResumeTiming();
    }
    state.counters["qsos"] = double(qsos);
}
BENCHMARK(BM_ReparaComoLaVentana)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same logbook sound, read through the engine: what writing the rows costs.
void BM_RecuperaConLaListaSana(benchmark::State& state) {
    Recupera(state, LosDatos().sano, false);
}
BENCHMARK(BM_RecuperaConLaListaSana)->Unit(benchmark::kMillisecond)->Iterations(2);

// The least the engine does for the same result, through its C API alone:
// the new file's table filled from the sound copy with one INSERT ... SELECT,
// its indexes made after, with the fill settings the salvage uses.
class SueloDelMotor {
public:
    explicit SueloDelMotor(const DatosReparacion& d) {
        QFile::remove(d.nueva);
        schema::CreaDesdePlantilla(d.danado, d.nueva);
        if (sqlite3_open(QFile::encodeName(d.sano).constData(), &h_) != SQLITE_OK) std::exit(1);
        const QByteArray adjunta = "ATTACH " + Texto(d.nueva) + " AS nueva";
        bench::Ejecuta(h_, adjunta.constData());
        bench::Ejecuta(h_, "PRAGMA nueva.cache_size = -262144");
        bench::Ejecuta(h_, "PRAGMA nueva.synchronous = OFF");
        bench::Ejecuta(h_, "PRAGMA nueva.journal_mode = MEMORY");
        sqlite3_stmt* st = bench::Prepara(
            h_, "SELECT m.name, m.sql FROM nueva.sqlite_master AS m, pragma_index_list('LibroRidedir', "
                "'nueva') AS l WHERE m.type = 'index' AND m.sql IS NOT NULL AND l.name = m.name AND "
                "l.\"unique\" = 0");
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QByteArray nombre = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            QByteArray sql = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            // Made again in the attached file.
            sql.replace("INDEX \"", "INDEX nueva.\"");
            indices_.push_back(sql);
            bajas_.push_back("DROP INDEX nueva.\"" + nombre + "\"");
        }
        sqlite3_finalize(st);
    }
    ~SueloDelMotor() { sqlite3_close(h_); }
    SueloDelMotor(const SueloDelMotor&) = delete;
    SueloDelMotor& operator=(const SueloDelMotor&) = delete;

    void Empieza() {
        bench::Ejecuta(h_, "BEGIN");
        for (const QByteArray& b : bajas_) bench::Ejecuta(h_, b.constData());
    }
    void Llena() { bench::Ejecuta(h_, "INSERT INTO nueva.LibroRidedir SELECT * FROM main.LibroRidedir"); }
    void Indices() {
        for (const QByteArray& i : indices_) bench::Ejecuta(h_, i.constData());
    }
    void Termina() { bench::Ejecuta(h_, "COMMIT"); }
    qint64 Filas() {
        sqlite3_stmt* st = bench::Prepara(h_, "SELECT count(*) FROM nueva.LibroRidedir");
        const qint64 n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
        sqlite3_finalize(st);
        return n;
    }

private:
    static QByteArray Texto(const QString& ruta) {
        QByteArray t = ruta.toUtf8();
        t.replace('\'', "''");
        return '\'' + t + '\'';
    }
    sqlite3* h_ = nullptr;
    std::vector<QByteArray> indices_, bajas_;
};

// The fill and the indexes, as one write.
void BM_SueloDelMotor(benchmark::State& state) {
    auto& d = LosDatos();
    qint64 filas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            SueloDelMotor suelo(d);
            state.ResumeTiming();
            suelo.Empieza();
            suelo.Llena();
            suelo.Indices();
            suelo.Termina();
            state.PauseTiming();
            filas = suelo.Filas();
        }
        state.ResumeTiming();
    }
    if (filas != kQsos) state.SkipWithError("faltan QSO");
    state.counters["qsos"] = double(filas);
}
BENCHMARK(BM_SueloDelMotor)->Unit(benchmark::kMillisecond)->Iterations(2);

// The indexes alone, made on the filled table.
void BM_SueloSoloIndices(benchmark::State& state) {
    auto& d = LosDatos();
    for (auto _ : state) {
        state.PauseTiming();
        {
            SueloDelMotor suelo(d);
            suelo.Empieza();
            suelo.Llena();
            state.ResumeTiming();
            suelo.Indices();
            state.PauseTiming();
            suelo.Termina();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SueloSoloIndices)->Unit(benchmark::kMillisecond)->Iterations(2);

// The salvage of the damaged file against the engine's rebuild of the sound
// one, in turns: each side from a fresh copy of its file and, for the
// salvage, a new file of the template, neither timed.
void ProporcionRescateVacuum(benchmark::State& state) {
    auto& d = LosDatos();
    const QString fresca = d.carpeta.filePath(QStringLiteral("Fresca.Mdb"));
    const QString destino = d.carpeta.filePath(QStringLiteral("Vacio.Mdb"));
    const auto fresco = [&](const QString& de) {
        QFile::remove(fresca);
        return QFile::copy(de, fresca);
    };
    for (auto _ : state) {
        bench::Turnos turnos("rescate de un libro sin lista de tablas frente a VACUUM INTO", bench::Tamano(5, 1));
        const int rescate = turnos.Lado("rescate (salvageRows)", [&]() -> double {
            QFile::remove(d.nueva);
            if (!fresco(d.danado)) return -1;
            schema::CreaDesdePlantilla(d.danado, d.nueva);
            auto nueva = db::Database::open(d.nueva);
            db::SalvageReport informe;
            const double ms = bench::Milisegundos([&] { informe = db::salvageRows(fresca, *nueva); });
            const qint64 qsos = nueva->scalar(QStringLiteral("SELECT count(*) FROM LibroRidedir")).toLongLong();
            nueva->close();
            if (!informe.pagesRead || qsos < kQsos * 95 / 100) {
                std::fprintf(stderr, "faltan QSO: %lld\n", static_cast<long long>(qsos));
                return -1;
            }
            return ms;
        });
        const int vacuum = turnos.Lado("VACUUM INTO del libro sano", [&]() -> double {
            QFile::remove(destino);
            if (!fresco(d.sano)) return -1;
            sqlite3* h = nullptr;
            bool hecho = false;
            const double ms = bench::Milisegundos([&] {
                if (sqlite3_open_v2(QFile::encodeName(fresca).constData(), &h, SQLITE_OPEN_READONLY, nullptr) ==
                    SQLITE_OK) {
                    // With the salvage's fill settings: a page cache that holds
                    // the new file, no wait for the disk.
                    sqlite3_exec(h, "PRAGMA cache_size = -262144", nullptr, nullptr, nullptr);
                    sqlite3_exec(h, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
                    const QByteArray sql = "VACUUM INTO '" + QFile::encodeName(destino).replace('\'', "''") + "'";
                    hecho = sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
                }
                sqlite3_close(h);
            });
            return hecho ? ms : -1;
        });
        if (!turnos.Corre()) {
            state.SkipWithError("un lado no terminó");
            break;
        }
        state.counters["proporcion"] = turnos.Proporcion(rescate, vacuum, 5.0);
    }
}
BENCHMARK(ProporcionRescateVacuum)->Unit(benchmark::kMillisecond)->Iterations(1);

// Four logbooks of 300 QSOs, each damaged in another way inside its pages of
// QSOs, each repaired whole as the window repairs it, from a fresh copy of
// the damaged file: under a second each.
struct LibrosPequenos {
    QTemporaryDir carpeta;
    struct Caso {
        const char* nombre;
        QString danado;
    };
    std::vector<Caso> casos;

    LibrosPequenos() {
        test::LibroPrueba libro;
        if (!libro.listo() || !carpeta.isValid()) std::exit(1);
        bench::LlenaLibroRidedir(libro.libro->handle(), 300);
        const QString sano = carpeta.filePath(QStringLiteral("Sano.Mdb"));
        db::copyDatabase(libro.rutaLibro, sano);
        const QVector<test::LeafPage> hojas = test::leafPages(sano, QStringLiteral("LibroRidedir"));
        if (hojas.size() < 6) std::exit(1);
        const std::pair<const char*, std::function<void(const QString&)>> danos[] = {
            {"una hoja de QSO ruido", [&](const QString& f) { test::noisePages(f, {hojas[2].page}); }},
            {"dos hojas de QSO ruido", [&](const QString& f) { test::noisePages(f, {hojas[1].page, hojas[4].page}); }},
            {"celdas cambiadas en una hoja", [&](const QString& f) { test::changeCells(f, hojas[3].page, 40); }},
            {"una hoja copiada sobre otra", [&](const QString& f) { test::copyPage(f, hojas[1].page, hojas[5].page); }},
        };
        for (const auto& [nombre, dana] : danos) {
            const QString f = carpeta.filePath(QStringLiteral("Danado%1.Mdb").arg(casos.size()));
            db::copyDatabase(sano, f);
            dana(f);
            casos.push_back({nombre, f});
        }
    }
};

void ReparaLibrosPequenos(benchmark::State& state) {
    auto& p = bench::Compartido<LibrosPequenos>();
    const QString ruta = p.carpeta.filePath(QStringLiteral("LibroDeEA4ZX.Mdb"));
    for (auto _ : state) {
        bench::Turnos turnos("cuatro libros de 300 QSO dañados en sus páginas de QSO, reparados enteros", 3);
        std::vector<int> lados;
        for (const auto& caso : p.casos)
            lados.push_back(turnos.Lado(caso.nombre, [&]() -> double {
                for (const QString& f : QDir(p.carpeta.path()).entryList({QStringLiteral("LibroDeEA4ZX.Mdb*")}))
                    QFile::remove(p.carpeta.filePath(f));
                if (!QFile::copy(caso.danado, ruta)) return -1;
                QString error;
                qso::Reparacion hecha;
                bool bien = false;
                const double ms =
                    bench::Milisegundos([&] { bien = qso::ReparaBaseDatos(ruta, p.carpeta.path(), &error, &hecha); });
                if (!bien || !hecha.danada) {
                    std::fprintf(stderr, "%s: no se repara (%s)\n", caso.nombre, qPrintable(error));
                    return -1;
                }
                return ms;
            }));
        if (!turnos.Corre()) {
            state.SkipWithError("un libro no se reparó");
            break;
        }
        for (int lado : lados) turnos.Limite(lado, 1000);
    }
}
BENCHMARK(ReparaLibrosPequenos)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return bench::Principal<>(argc, argv, [] { LosDatos(); });
}
