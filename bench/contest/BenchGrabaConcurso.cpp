// F12 on a new line of a contest whose edition holds 10,000 QSOs of a
// 250,000-QSO logbook: the checks, the shared save, the edition read again
// and the next line opened. Scoring is left out (manual points and
// multipliers; the totals shown after the save are measured apart).
// Target: under 20 ms per QSO.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <cstdio>

#include "contest/Concursos.h"
#include "contest/FLogConcurso.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "qso/Satelites.h"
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
        if (!schema::InstalaBasesDistribuidas().isEmpty()) {
            std::fprintf(stderr, "no se encuentran las plantillas\n");
            std::exit(1);
        }
        if (!schema::InstalaFicheroDistribuido(QString::fromLatin1(schema::kBaseEstaciones))) {
            std::fprintf(stderr, "no se encuentra la base de estaciones\n");
            std::exit(1);
        }
        concursos = db::Database::open(carpeta.file(QStringLiteral("Concurso.Mdb")));
        concursos->execute(
            QStringLiteral("INSERT INTO Concursos (NumeroOrden, Concurso, Edicion, Numeral) "
                           "VALUES (1, 'BENCH', '2024', 0)"));
        // Scoring is measured on its own (bench_puntuacion).
        concursos->execute(
            QStringLiteral("UPDATE Concursos SET GestionManualMult = 1, GestionManualPuntos = 1"));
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
        libro->execute(QStringLiteral("UPDATE Control SET UltimoQso = ?"), {kQsos});
        qso::CreaTablaModosPropagacion(*libro);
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
    const std::pair<int, const char*> ajustes[] = {
        {0, "1"},          {1, "BENCH"}, {2, "2024"},   {5, "01-05-2024"}, {6, "00:00"},
        {7, "02-05-2024"}, {8, "23:59"}, {9 + 4, "SI"}, {23 + 4, "SI"},    {35, "SI"},
        {48, "IN80DO"},    {49, "QRP"},  {50, "SI"},
    };
    for (const auto& [slot, valor] : ajustes)
        e.ValoresConcursoActivo[size_t(slot)] = QString::fromLatin1(valor);
    e.IndiceVentanaConcurso = 0;
    e.NombreVentanaConcurso = QStringLiteral("FLogConcurso");
    e.VentanaConcursoAbierta[0] = true;
    concursos::ContextoLogConcurso c;
    c.Libro = d.libro;
    c.Concursos = d.concursos;
    c.IndicativoEstacionBase = QStringLiteral("EA4ZZ");
    c.Grabacion.Entorno = {c.IndicativoEstacionBase, d.carpeta.file(QStringLiteral("Vortana.Mdb")),
                           d.carpeta.file(QStringLiteral("Zudevivo.Mdb"))};
    auto* f = new concursos::FLogConcurso(std::move(c));
    QEvent activa(QEvent::WindowActivate);
    QApplication::sendEvent(f, &activa);
    return f;
}

void GrabaQso(benchmark::State& state) {
    using C = concursos::ColumnaLinea;
    concursos::FLogConcurso* f = Activa();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (f->EstadoConcurso != QLatin1String("ALTA")) {
            state.SkipWithError("no hay línea nueva");
            break;
        }
        f->CajaActual(C::FechaQso)->setText(QStringLiteral("01-05-2024"));
        f->CajaActual(C::HoraQso)->setText(QStringLiteral("12:00"));
        f->CajaActual(C::Banda)->setText(QStringLiteral("14"));
        f->CajaActual(C::Modo)->setText(QStringLiteral("SSB"));
        f->CajaActual(C::Indicativo)->setText(QStringLiteral("EA3B%1").arg(++n));
        f->Option3D1(4)->setChecked(true);
        const qint32 antes = f->TotalQsosConcurso;
        state.ResumeTiming();
        f->AceptarClick();
        state.PauseTiming();
        if (f->TotalQsosConcurso != antes + 1) {
            const auto& cajas = LosDatos().guion.boxes();
            const std::string motivo = cajas.isEmpty()
                                           ? std::string("el QSO no se ha grabado")
                                           : "el QSO no se ha grabado: " + cajas.back().text.toStdString();
            state.SkipWithError(motivo.c_str());
            break;
        }
        state.ResumeTiming();
    }
    QPointer<concursos::FLogConcurso> p(f);
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete p.data();
}
BENCHMARK(GrabaQso)->Unit(benchmark::kMillisecond)->Iterations(100);

// The totals that F12 recomputes after the save are scoring: measured apart,
// to be taken from GrabaQso's time.
void TotalesTrasGrabar(benchmark::State& state) {
    concursos::FLogConcurso* f = Activa();
    for (auto _ : state) f->CalculaTotalesConcurso();
    QPointer<concursos::FLogConcurso> p(f);
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete p.data();
}
BENCHMARK(TotalesTrasGrabar)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::Clock::setFixed(QDateTime(QDate(2024, 5, 1), QTime(12, 0)));
    benchmark::Initialize(&argc, argv);
    LosDatos();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
