// The contest logging window on an edition of 10,000 QSOs in a logbook of
// 250,000: its load and first activation (the last page shown, the new line
// opened), a page move over the lines, the QSL way marked on every QSO of the
// edition, the clean-up on leaving and the earlier-QSO check of a line.
// Targets: under 200 ms for the activation, under 10 ms for a page move,
// under one second for the marking and for the clean-up, under 20
// microseconds for the check.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QPointer>
#include <cstdio>

#include "contest/Concursos.h"
#include "contest/FLogConcurso.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "qso/CajasEntrada.h"
#include "qso/ListaQsos.h"
#include "schema/Plantillas.h"
#include "support/TempFolder.h"

namespace {

using namespace bv;

constexpr int kQsos = 250000;
constexpr int kEdicion = 10000;

void Ejecuta(sqlite3* h, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error);
        std::exit(1);
    }
}

struct Datos {
    test::TempFolder carpeta{true};
    ui::BoxScript guion;
    std::shared_ptr<db::Database> libro, concursos;

    Datos() {
        // The window opens the station directory at load.
        if (!schema::InstalaBasesDistribuidas().isEmpty() ||
            !schema::InstalaFicheroDistribuido(QString::fromLatin1(schema::kBaseEstaciones))) {
            std::fprintf(stderr, "no se encuentran las plantillas\n");
            std::exit(1);
        }
        concursos = db::Database::open(carpeta.file(QStringLiteral("Concurso.Mdb")));
        concursos->execute(QStringLiteral("INSERT INTO Concursos (NumeroOrden, Concurso, Edicion, Numeral) "
                                          "VALUES (1, 'BENCH', '2024', 0)"));
        libro = db::Database::open(carpeta.file(QStringLiteral("Vortana.Mdb")));
        sqlite3* h = libro->handle();
        Ejecuta(h, "BEGIN");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h,
                           "INSERT INTO LibroRidedir (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, Modo, "
                           "QsoVia, Concurso, Edicion, NumeralEnviado, IndicativoPropio) VALUES (?, "
                           "'2024-05-01T00:00:00', '12:00', ?, '14', 'SSB', 'N', ?, '2024', ?, 'EA4ZZ')",
                           -1, &st, nullptr);
        // Every 25th QSO belongs to the edition.
        for (int q = 1; q <= kQsos; ++q) {
            const bool edicion = q % (kQsos / kEdicion) == 0;
            const QByteArray concurso = edicion ? QByteArray("BENCH") : "OTRO " + QByteArray::number(q % 40);
            const QByteArray indicativo = "EA1" + QByteArray::number(q);
            sqlite3_bind_int(st, 1, q);
            sqlite3_bind_text(st, 2, indicativo.constData(), int(indicativo.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 3, concurso.constData(), int(concurso.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 4, q);
            if (sqlite3_step(st) != SQLITE_DONE) {
                std::fprintf(stderr, "insert: %s\n", sqlite3_errmsg(h));
                std::exit(1);
            }
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        Ejecuta(h, "COMMIT");
    }
};

Datos& LosDatos() {
    static Datos datos;
    return datos;
}

concursos::FLogConcurso* Activa() {
    Datos& d = LosDatos();
    concursos::EstadoConcursos& e = concursos::Concursos();
    e.ValoresConcursoActivo = {};
    e.ValoresConcursoActivo[0] = QStringLiteral("1");
    e.ValoresConcursoActivo[1] = QStringLiteral("BENCH");
    e.ValoresConcursoActivo[2] = QStringLiteral("2024");
    e.ValoresConcursoActivo[9 + 4] = QStringLiteral("SI");
    e.ValoresConcursoActivo[23 + 4] = QStringLiteral("SI");
    e.ValoresConcursoActivo[35] = QStringLiteral("SI");
    e.ValoresConcursoActivo[48] = QStringLiteral("IN80DO");
    e.ValoresConcursoActivo[49] = QStringLiteral("QRP");
    e.ValoresConcursoActivo[43] = QStringLiteral("NO");
    e.IndiceVentanaConcurso = 0;
    e.NombreVentanaConcurso = QStringLiteral("FLogConcurso");
    e.VentanaConcursoAbierta[0] = true;
    concursos::ContextoLogConcurso c;
    c.Libro = d.libro;
    c.Concursos = d.concursos;
    c.IndicativoEstacionBase = QStringLiteral("EA4ZZ");
    auto* f = new concursos::FLogConcurso(std::move(c));
    QEvent activa(QEvent::WindowActivate);
    QApplication::sendEvent(f, &activa);
    return f;
}

void Cierra(concursos::FLogConcurso* f) {
    QPointer<concursos::FLogConcurso> p(f);
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete p.data();
}

void PrimeraActivacion(benchmark::State& state) {
    for (auto _ : state) {
        concursos::FLogConcurso* f = Activa();
        state.PauseTiming();
        if (f->TotalQsosConcurso != kEdicion) state.SkipWithError("la edición no se ha cargado entera");
        Cierra(f);
        state.ResumeTiming();
    }
}
BENCHMARK(PrimeraActivacion)->Unit(benchmark::kMillisecond)->Iterations(10);

void CambioDePagina(benchmark::State& state) {
    concursos::FLogConcurso* f = Activa();
    qint16 arriba = qso::kTeclaArriba;
    f->NavegaLineasQso(arriba);  // the new line abandoned: browsing the last QSO
    bool atras = true;
    for (auto _ : state) {
        qint16 tecla = atras ? qso::kTeclaRePag : qso::kTeclaAvPag;
        f->NavegaLineasQso(tecla);
        atras = !atras;
    }
    if (f->PosicionUltimaLinea <= 0) state.SkipWithError("no se ha movido");
    Cierra(f);
}
BENCHMARK(CambioDePagina)->Unit(benchmark::kMillisecond)->Iterations(200);

// The earlier-QSO check of a line: a station with an earlier QSO in the
// edition, and one without. Target: under 20 microseconds a check.
void CompruebaDuplicado(benchmark::State& state) {
    concursos::FLogConcurso* f = Activa();
    QLineEdit* caja = f->CajaActual(concursos::ColumnaLinea::Indicativo);
    caja->setText(state.range(0) ? QStringLiteral("EA1%1/P").arg(kQsos / kEdicion * 77) : QStringLiteral("EA9NEW"));
    f->CajaActual(concursos::ColumnaLinea::HoraQso)->setText(QStringLiteral("12:30"));
    f->CajaActual(concursos::ColumnaLinea::FechaQso)->setText(QStringLiteral("01-05-2024"));
    qint32 numero = 0;
    for (auto _ : state) benchmark::DoNotOptimize(numero = f->CompruebaDuplicadoConcurso(caja));
    if ((numero != 0) != (state.range(0) != 0)) state.SkipWithError("resultado inesperado");
    Cierra(f);
}
BENCHMARK(CompruebaDuplicado)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void MarcaViaQsl(benchmark::State& state) {
    concursos::FLogConcurso* f = Activa();
    qint16 arriba = qso::kTeclaArriba;
    f->NavegaLineasQso(arriba);
    int elemento = 3;  // "B", then blank, in turn
    for (auto _ : state) {
        f->ListaViaEnvioQslClick(elemento);
        elemento = elemento == 3 ? 0 : 3;
    }
    const qint64 b =
        LosDatos()
            .libro->scalar(QStringLiteral("SELECT COUNT(*) FROM LibroRidedir WHERE PideQsl = 'B'"))
            .toLongLong();
    if (f->TotalQsosConcurso != kEdicion || (b != 0 && b != kEdicion))
        state.SkipWithError("marcado incompleto");
    Cierra(f);
}
BENCHMARK(MarcaViaQsl)->Unit(benchmark::kMillisecond)->Iterations(10);

void LimpiezaAlSalir(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        LosDatos().libro->execute(QStringLiteral(
            "UPDATE LibroRidedir SET NumeralEnviado = 0, LiteralRecibido = '-' WHERE Concurso = 'BENCH'"));
        concursos::FLogConcurso* f = Activa();
        QPointer<concursos::FLogConcurso> p(f);
        state.ResumeTiming();
        f->VolverClick();
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete p.data();
        if (LosDatos()
                .libro
                ->scalar(QStringLiteral("SELECT COUNT(*) FROM LibroRidedir WHERE Concurso = 'BENCH' "
                                        "AND (NumeralEnviado = 0 OR LiteralRecibido = '-')"))
                .toLongLong() != 0)
            state.SkipWithError("quedan ceros o guiones");
        state.ResumeTiming();
    }
}
BENCHMARK(LimpiezaAlSalir)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    LosDatos();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
