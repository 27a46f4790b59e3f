// One new QSO saved with all its side updates (the country mark, the station
// card, the last QSO settings; with an award reference also its listing) on
// a logbook of 250,000 QSOs, as one commit over the four databases; beside
// it, in the same run, the bare commit of one row into each of three files
// of the same folder in the suite's journal mode and synchronous setting,
// and the save with its folder in memory. The target: the save with an
// award reference at most 1.5 ms above the bare commit, and at most 1.5 ms
// in memory; after the benchmarks the three are taken in turns and the
// difference, the ratio and the verdicts printed. The window's own work (filling the boxes and the country panel)
// is left out of the timing. The awards database is opened and kept in the
// save's context as the QSO windows open and keep it.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "Compartidos.h"
#include "LibroPrueba.h"
#include "QsoEnVentana.h"
#include "Turnos.h"
#include "VentanaQsoPrueba.h"
#include "countries/Paises.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "qso/nucleo/GrabaQso.h"

namespace {

using namespace bv;

const int kQsos = bench::Tamano(250000, 100);
const int kEstaciones = bench::Tamano(50000, 10);

const char* const kPrefijos[] = {"EA4", "F5", "DL1", "G4", "I2", "W1", "JA1", "EA8", "VK2", "PY1"};

QString Letras(qint64 n) {
    QString t;
    for (int i = 0; i < 4; ++i) {
        t.prepend(QChar(u'A' + int(n % 26)));
        n /= 26;
    }
    return t;
}

void Sql(sqlite3* h, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error);
        std::exit(1);
    }
}

// The big logbook and station directory, written straight through SQLite.
void Llena(test::LibroPrueba& libro) {
    sqlite3* h = libro.libro->handle();
    Sql(h, "BEGIN");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(
        h,
        "INSERT INTO LibroRidedir (NumeroQso, Base, FechaQso, HoraQso, Indicativo, Banda, Modo, "
        "QsoVia, Dxcc, Continente, Waz, Itu, IndicativoPropio, FechaReciboQsl, KmDistancia, "
        "QSLViaRecibida, Diploma2, LiteralRecibido2, NombreRef2, Diploma3, LiteralRecibido3, "
        "NombreRef3, Frecuencia) VALUES (?, 'FIJA', '2020-01-01T00:00:00', '12:00', ?, ?, ?, "
        "'N', ?, 'EU', '14', '37', 'EA4ZZZ', ?, 0, '', '', '', '', '', '', '', '')",
        -1, &st, nullptr);
    const char* bandas[] = {"14", "7", "21", "28", "3.5"};
    const char* modos[] = {"SSB", "CW", "FT8"};
    const char* claves[] = {"EA", "F", "DL", "G", "I", "K", "JA", "EA8", "VK", "PY"};
    for (int i = 1; i <= kQsos; ++i) {
        const int p = i % 10;
        const QByteArray indicativo = (QByteArray(kPrefijos[p]) + Letras(i % kEstaciones).toLatin1());
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_text(st, 2, indicativo.constData(), int(indicativo.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, bandas[i % 5], -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 4, modos[i % 3], -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 5, claves[p], -1, SQLITE_STATIC);
        if (i % 4 == 0)
            sqlite3_bind_text(st, 6, "2020-02-01T00:00:00", -1, SQLITE_STATIC);
        else
            sqlite3_bind_null(st, 6);
        if (sqlite3_step(st) != SQLITE_DONE) {
            std::fprintf(stderr, "insert: %s\n", sqlite3_errmsg(h));
            std::exit(1);
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    Sql(h, QByteArray("UPDATE Control SET UltimoQso = " + QByteArray::number(kQsos)).constData());
    Sql(h, "COMMIT");

    sqlite3* e = libro.estaciones->handle();
    Sql(e, "BEGIN");
    sqlite3_prepare_v2(e, "INSERT INTO Estaciones (Indicativo, Operador) VALUES (?, 'OPERADOR')", -1, &st,
                       nullptr);
    for (int i = 0; i < kEstaciones; ++i) {
        for (const char* prefijo : kPrefijos) {
            const QByteArray indicativo = QByteArray(prefijo) + Letras(i).toLatin1();
            sqlite3_bind_text(st, 1, indicativo.constData(), int(indicativo.size()), SQLITE_TRANSIENT);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
    }
    sqlite3_finalize(st);
    Sql(e, "COMMIT");
}

struct Datos {
    test::LibroPrueba libro;
    qint64 siguiente = kQsos + 1;

    explicit Datos(const QString& carpeta = {}) : libro(carpeta) {
        if (!libro.listo()) {
            std::fprintf(stderr, "no se encuentran las plantillas\n");
            std::exit(1);
        }
        QElapsedTimer reloj;
        reloj.start();
        Llena(libro);
        // As the QSO windows do when they open.
        qso::AbreDiplomasVentana(libro.contexto);
        std::printf("libro de %d QSOs y %d fichas en %lld ms\n", kQsos, kEstaciones * 10,
                    static_cast<long long>(reloj.elapsed()));
    }

    void Rellena(test::VentanaQsoPrueba& v, qint64 n, bool conReferencia) {
        const QString indicativo = QString::fromLatin1(kPrefijos[n % 10]) + Letras(n % kEstaciones);
        bench::RellenaQso(libro, v, n, indicativo);
        v.PonTextoCaja(10, n % 2 ? QStringLiteral("SSB") : QStringLiteral("CW"));
        v.PonTextoCaja(29, n % 3 ? QString() : QStringLiteral("10-03-2024"));
        v.PonTextoCaja(46, QStringLiteral("14200"));
        v.PonTextoCaja(16, conReferencia ? QStringLiteral("DME") : QString());
        v.PonTextoCaja(18, conReferencia ? QStringLiteral("DME-%1").arg(n) : QString());
        v.PonTextoCaja(31, conReferencia ? QStringLiteral("ENTIDAD") : QString());
        v.PonTextoEstacion(1, QStringLiteral("PEPE"));
    }
};

Datos& LosDatos() {
    return bench::Compartido<Datos>();
}

// The same logbook in a folder in memory (tmpfs): what is left of the save
// without the disk's flushes.
struct DatosEnMemoria {
    QTemporaryDir carpeta{QStringLiteral("/dev/shm/bvbench-XXXXXX")};
    Datos datos{carpeta.path()};
};

Datos& LosDatosEnMemoria() {
    return bench::Compartido<DatosEnMemoria>().datos;
}

// One row into each of three files of the logbook's folder in one commit,
// straight through SQLite: the first file attaches the other two, each in the
// suite's journal mode and synchronous setting.
// The journal mode the suite gives the files it writes, as the logbook's
// connection has it.
QByteArray ModoDiario() {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(LosDatos().libro.libro->handle(), "PRAGMA journal_mode", -1, &st, nullptr);
    QByteArray modo = sqlite3_step(st) == SQLITE_ROW
                          ? QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)))
                          : QByteArray("delete");
    sqlite3_finalize(st);
    return modo.toUpper();
}

class CommitDesnudo {
public:
    explicit CommitDesnudo(const QString& carpeta) {
        const auto ruta = [&](const char* n) { return QFile::encodeName(carpeta + QLatin1Char('/') + QLatin1String(n)); };
        if (sqlite3_open(ruta("Desnudo1.mdb").constData(), &h_) != SQLITE_OK) std::exit(1);
        Sql(h_, QByteArray("ATTACH '" + ruta("Desnudo2.mdb") + "' AS d2").constData());
        Sql(h_, QByteArray("ATTACH '" + ruta("Desnudo3.mdb") + "' AS d3").constData());
        for (const char* s : {"main", "d2", "d3"}) {
            Sql(h_, QByteArray("PRAGMA ").append(s).append(".journal_mode = ").append(ModoDiario()).constData());
            Sql(h_, QByteArray("PRAGMA ").append(s).append(".synchronous = FULL").constData());
            Sql(h_, QByteArray("CREATE TABLE IF NOT EXISTS ").append(s).append(".T (n INTEGER PRIMARY KEY, v TEXT)").constData());
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(h_, QByteArray("INSERT INTO ").append(s).append(".T (v) VALUES ('EA4ABC')").constData(), -1, &st, nullptr);
            inserta_.push_back(st);
        }
    }
    ~CommitDesnudo() {
        for (sqlite3_stmt* st : inserta_) sqlite3_finalize(st);
        sqlite3_close(h_);
    }
    void Commit() {
        Sql(h_, "BEGIN");
        for (sqlite3_stmt* st : inserta_) {
            if (sqlite3_step(st) != SQLITE_DONE) std::exit(1);
            sqlite3_reset(st);
        }
        Sql(h_, "COMMIT");
    }

private:
    sqlite3* h_ = nullptr;
    std::vector<sqlite3_stmt*> inserta_;
};

struct Desnudo {
    CommitDesnudo commit{QFileInfo(LosDatos().libro.rutaLibro).absolutePath()};
};

CommitDesnudo& ElCommitDesnudo() {
    return bench::Compartido<Desnudo>().commit;
}

// One save; false (and the reason on the bench) when it was refused.
// Shared by the save it times: the boxes of a refused save say why.
ui::BoxScript* gGuion = nullptr;

struct Grabador {
    Grabador(Datos& datos, bool referencia) : d(datos), conReferencia(referencia) {}
    Datos& d;
    bool conReferencia;
    test::VentanaQsoPrueba v;
    qso::EstadoQso estado;

    void Prepara() { d.Rellena(v, d.siguiente++, conReferencia); }
    bool Graba() { return qso::GrabaQsoNuevo(v, d.libro.contexto, estado); }
    static QString Motivo() { return gGuion->texts().join(QStringLiteral(" / ")); }
};

void Graba(benchmark::State& state, bool conReferencia, Datos& d) {
    Grabador g(d, conReferencia);
    for (auto _ : state) {
        state.PauseTiming();
        g.Prepara();
        state.ResumeTiming();
        if (!g.Graba()) {
            state.SkipWithError(qPrintable(g.Motivo()));
            break;
        }
    }
}

void Graba(benchmark::State& state, bool conReferencia) {
    Graba(state, conReferencia, LosDatos());
}

void GrabaQsoNuevo(benchmark::State& state) {
    Graba(state, false);
}
BENCHMARK(GrabaQsoNuevo)->Unit(benchmark::kMillisecond);

void GrabaQsoNuevoConReferencia(benchmark::State& state) {
    Graba(state, true);
}
BENCHMARK(GrabaQsoNuevoConReferencia)->Unit(benchmark::kMillisecond);

void GrabaQsoNuevoConReferenciaEnMemoria(benchmark::State& state) {
    Graba(state, true, LosDatosEnMemoria());
}
BENCHMARK(GrabaQsoNuevoConReferenciaEnMemoria)->Unit(benchmark::kMillisecond);

void CommitDesnudoTresFicheros(benchmark::State& state) {
    CommitDesnudo& c = ElCommitDesnudo();
    for (auto _ : state) c.Commit();
}
BENCHMARK(CommitDesnudoTresFicheros)->Unit(benchmark::kMillisecond);

// What the window pays after a save to resolve the next callsign: the
// country index is checked, and rebuilt when the save's commit changed it.
void ResuelveTrasGrabar(benchmark::State& state) {
    Datos& d = LosDatos();
    test::VentanaQsoPrueba v;
    qso::EstadoQso estado;
    ui::BoxScript guion;
    for (auto _ : state) {
        state.PauseTiming();
        d.Rellena(v, d.siguiente++, false);
        qso::GrabaQsoNuevo(v, d.libro.contexto, estado);
        state.ResumeTiming();
        d.libro.paises.BuscaPaisIndicativo(u"EA4ABC");
    }
}
// A fixed count: the untimed save of each run costs far more than the timed
// resolution, which would otherwise be run until it adds up to the minimum time.
BENCHMARK(ResuelveTrasGrabar)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(500, 1));

// The save with an award reference, the bare commit and the save in memory
// taken in turns, so that the three see the same load; the target is the
// save's median excess over the bare commit, round by round. The disk is
// shared: another program's flush lands on one side of a round or the other,
// so the rounds are many (600) for a median that moves little between runs.
void Compara() {
    Grabador disco(LosDatos(), true);
    Grabador memoria(LosDatosEnMemoria(), true);
    CommitDesnudo& desnudo = ElCommitDesnudo();
    bench::Turnos t("Grabación de un QSO frente al commit desnudo (journal_mode = " + ModoDiario().toStdString() +
                        ", synchronous = FULL)",
                    bench::Tamano(600, 2));
    auto graba = [](Grabador& g) {
        g.Prepara();
        bool hecho = false;
        const double ms = bench::Milisegundos([&] { hecho = g.Graba(); });
        if (hecho) return ms;
        std::fprintf(stderr, "%s\n", qPrintable(g.Motivo()));
        return -1.0;
    };
    const int g = t.Lado("grabación con referencia", [&] { return graba(disco); });
    const int c = t.Lado("commit desnudo de 3 ficheros", [&] { return bench::Milisegundos([&] { desnudo.Commit(); }); });
    const int m = t.Lado("grabación en memoria", [&] { return graba(memoria); });
    if (!t.Corre()) return;
    t.Diferencia(g, c, 1.5);
    t.Limite(m, 1.5);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bv::bench::LiberaCompartidos libera;
    benchmark::Initialize(&argc, argv);
    ui::BoxScript guion;
    gGuion = &guion;
    LosDatos();
    benchmark::RunSpecifiedBenchmarks();
    Compara();
    benchmark::Shutdown();
    return 0;
}
