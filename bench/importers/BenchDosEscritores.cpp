// Two writers on one logbook, as the suite runs them: the ADIF importer's
// window imports a file while another process saves and modifies QSOs
// through the central save, one after another, until the import has ended.
// It tells the import's time, the saves refused (and those whose text says
// the logbook was locked), the longest wait between two save results while
// the import ran, and whether every QSO is there at the end. Two cases: a
// 150,000-QSO file into an empty logbook (target: the longest wait under
// 3 s), and a 250,000-QSO file into a logbook of 100,000, whose final
// commit brings the run's rows into a table that is not empty (target: the
// longest wait under 1 s, which the operator feels). Both: none refused, no
// locked text, nothing lost. The two processes read one clock (the
// system's monotonic one), so the import's last seconds, its final commit,
// are inside the window measured.
//
// BV_BENCH_QSOS and BV_BENCH_PREVIOS set another case (the file's QSOs and
// those the logbook holds before). The program runs itself as the saving
// process: bench_dos_escritores --grabador <folder> <end file>.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "Compartidos.h"
#include "Indicativos.h"
#include "LibroPrueba.h"
#include "Principal.h"
#include "SqliteDirecto.h"
#include "Turnos.h"
#include "QsoEnVentana.h"
#include "VentanaQsoPrueba.h"
#include "countries/Indicativo.h"
#include "importers/TablaImportaciones.h"
#include "importers/Urdimex.h"
#include "platform/ui/FileLists.h"
#include "platform/db/Database.h"
#include "platform/ui/Aplicacion.h"
#include "platform/ui/MessageBox.h"
#include "qso/nucleo/GrabaQso.h"
#include "support/TempFolder.h"

namespace {

using namespace bv;

// The saves go on until the import has ended, and at least this many.
const int kGrabacionesMinimas = bench::Tamano(20, 4);

void Escribe(const QString& linea) {
    std::fputs(qPrintable(linea + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// --- the saving process ---

void Rellena(test::LibroPrueba& libro, test::VentanaQsoPrueba& v, qint64 numero, const QString& indicativo) {
    for (int i = 0; i < qso::kCajasQso; ++i) v.PonTextoCaja(i, QString());
    for (int i = 0; i < 14; ++i) v.PonTextoEstacion(i, QString());
    bench::RellenaQso(libro, v, numero, indicativo);
    v.PonTextoCaja(10, QStringLiteral("SSB"));
    v.PonTextoCaja(13, QStringLiteral("SB"));
}

// The system's monotonic clock in milliseconds, which both processes read.
qint64 Ahora() {
    QElapsedTimer reloj;
    reloj.start();
    return reloj.msecsSinceReference();
}

// New QSOs and modifications of the last one, alternately, until the file
// `fin` is there; each result on a line "R <ms> OK" or "R <ms> FALLO <texts
// of its boxes>", the time on the shared clock.
int Grabador(const QString& carpeta, const QString& fin) {
    test::LibroPrueba libro(carpeta);
    if (!libro.listo()) return 2;
    Escribe(QStringLiteral("LISTO %1").arg(Ahora()));
    qint64 ultimo = 0;
    for (int i = 0; i < kGrabacionesMinimas || !QFile::exists(fin); ++i) {
        ui::BoxScript guion;
        test::VentanaQsoPrueba v;
        qso::EstadoQso estado;
        bool hecho = false;
        try {
            if (i % 2 == 1 && ultimo > 0) {
                auto fila = libro.libro->openRecordset(QStringLiteral("SELECT * FROM LibroRidedir WHERE NumeroQso = ?"),
                                                       db::RecordsetType::Dynaset, {ultimo});
                Rellena(libro, v, ultimo, fila->text(QStringLiteral("Indicativo")));
                v.PonTextoCaja(31, QStringLiteral("MODIFICADO %1").arg(i));
                hecho = qso::GrabaQsoModificado(v, *fila, libro.contexto, estado);
            } else {
                const qint64 numero =
                    libro.libro->scalar(QStringLiteral("SELECT UltimoQso FROM Control")).toLongLong() + 1;
                Rellena(libro, v, numero, QStringLiteral("EA1%1").arg(bench::Letras(i).constData()));
                hecho = qso::GrabaQsoNuevo(v, libro.contexto, estado);
                if (hecho) ultimo = v.TextoCaja(0).toLongLong();
            }
        } catch (const db::DbError& e) {
            guion.answer(ui::Answer::Ok);
            Escribe(QStringLiteral("R %1 FALLO escapado: %2").arg(Ahora()).arg(e.message()));
            continue;
        }
        if (hecho && guion.boxes().isEmpty())
            Escribe(QStringLiteral("R %1 OK %2").arg(Ahora()).arg(i % 2 == 1 ? "cambio" : "nuevo"));
        else
            Escribe(QStringLiteral("R %1 FALLO %2").arg(Ahora()).arg(guion.texts().join(QStringLiteral(" / "))));
    }
    return 0;
}

// --- the importing process ---

QByteArray Campo(const char* nombre, const QByteArray& valor) {
    return "<" + QByteArray(nombre) + ":" + QByteArray::number(valor.size()) + ">" + valor;
}

void EscribeFichero(const QString& ruta, int qsos) {
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) std::exit(1);
    f.write("Libro para dos escritores\r\n<EOH>\r\n");
    QByteArray bloque;
    for (int i = 0; i < qsos; ++i) {
        bloque += Campo("CALL", QByteArray(bench::kPrefijos[i % 10]) + bench::Letras(i)) +
                  Campo("QSO_DATE", QByteArray::number(20200101 + (i % 28))) +
                  Campo("TIME_ON", QByteArray::number(100000 + (i % 1300) * 100).right(4)) + Campo("BAND", "20M") +
                  Campo("MODE", "SSB") + Campo("NAME", "Operador " + bench::Letras(i)) + "<EOR>\r\n";
        if (bloque.size() > (1 << 20)) {
            f.write(bloque);
            bloque.clear();
        }
    }
    f.write(bloque);
}

struct Resultado {
    qint64 importacion = 0, esperaMaxima = 0;
    int hechas = 0, nuevas = 0, rechazadas = 0, bloqueadas = 0;
    qint64 qsos = 0, esperados = 0;
    QString primerRechazo;
    std::vector<std::pair<qint64, qint64>> esperas;  // each wait and when it began, from the import's start
};

Resultado DosEscritores(int qsos, int previos) {
    test::TempFolder carpeta(true);
    {
        test::LibroPrueba libro(carpeta.path());
        if (!libro.listo()) std::exit(1);
        libro.libro->execute(QStringLiteral("DELETE FROM EstacionBase"));
        libro.libro->execute(QStringLiteral("INSERT INTO EstacionBase (Indicativo) VALUES ('EA4ZZZ')"));
        if (previos > 0) {
            // On a day of their own: none is a duplicate of the file's.
            bench::LlenaLibroRidedir(libro.libro->handle(), previos);
            libro.libro->execute(QStringLiteral("UPDATE LibroRidedir SET FechaQso = '2019-06-01T00:00:00'"));
            libro.libro->execute(QStringLiteral("UPDATE Control SET UltimoQso = ?"), {previos});
        }
    }
    auto indice = db::Database::create(carpeta.file(QStringLiteral("LibrosRidedir.mdb")));
    indice->createTable({QStringLiteral("LibroActual"), {db::FieldDef::text(QStringLiteral("LibroActual"), 24)}, {}});
    indice->execute(QStringLiteral("INSERT INTO LibroActual (LibroActual) VALUES ('EA4ZZZ')"));
    indice->close();
    EscribeFichero(carpeta.file(QStringLiteral("dos.adi")), qsos);
    const QString fin = carpeta.file(QStringLiteral("fin"));

    QProcess grabador;
    grabador.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    grabador.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--grabador"), carpeta.path(), fin});
    if (!grabador.waitForStarted(-1)) std::exit(1);
    while (!grabador.canReadLine() && grabador.state() == QProcess::Running) grabador.waitForReadyRead(1000);
    if (!grabador.readLine().startsWith("LISTO")) std::exit(1);

    Resultado r;
    ui::BoxScript guion;
    guion.answer(ui::Answer::Yes).answer(ui::Answer::Ok);
    QElapsedTimer reloj;
    qint64 inicio = 0, finImportacion = 0;
    {
        importadores::Urdimex ventana;
        if (!ventana.Load()) std::exit(1);
        ventana.show();
        ventana.AceptarTipo->click();
        const QList<QListWidgetItem*> hallados = ventana.File1->findItems(QStringLiteral("dos.adi"), Qt::MatchExactly);
        if (hallados.size() != 1) std::exit(1);
        hallados.first()->setSelected(true);
        reloj.start();
        inicio = Ahora();
        ventana.Aceptar->click();
        finImportacion = Ahora();
        r.importacion = reloj.elapsed();
    }
    QFile(fin).open(QIODevice::WriteOnly);
    grabador.waitForFinished(-1);
    // From the import's start to its end, on the clock the saver reads: the
    // wait that ends the first save after the start counts from the start.
    qint64 anterior = inicio;
    for (const QByteArray& linea : grabador.readAllStandardOutput().split('\n')) {
        if (!linea.startsWith("R ")) continue;
        const QList<QByteArray> partes = linea.split(' ');
        const qint64 ms = partes.value(1).toLongLong();
        if (ms >= inicio && anterior <= finImportacion) {
            r.esperaMaxima = std::max(r.esperaMaxima, ms - anterior);
            r.esperas.push_back({ms - anterior, anterior - inicio});
        }
        anterior = std::max(anterior, ms);
        if (partes.value(2) == "OK") {
            ++r.hechas;
            if (partes.value(3) == "nuevo") ++r.nuevas;
        } else {
            ++r.rechazadas;
            if (r.primerRechazo.isEmpty()) r.primerRechazo = QString::fromUtf8(linea);
            if (linea.contains("bloquead")) ++r.bloqueadas;
        }
    }
    auto libro = db::Database::open(carpeta.file(QStringLiteral("LibroDeEA4ZZZ.Mdb")), db::Database::Mode::ReadOnly);
    r.qsos = libro->scalar(QStringLiteral("SELECT count(*) FROM LibroRidedir")).toLongLong();
    r.esperados = previos + qsos + r.nuevas;
    if (guion.boxes().size() != 2 || guion.boxes()[1].title != QStringLiteral("Fin de importación")) {
        std::fprintf(stderr, "la importación no terminó bien: %s\n",
                     qPrintable(guion.texts().join(QStringLiteral(" / "))));
        std::exit(1);
    }
    return r;
}

void DosEscritoresEnUnLibro(benchmark::State& state, int qsos, int previos, int limite) {
    if (qEnvironmentVariableIsSet("BV_BENCH_QSOS")) qsos = qEnvironmentVariableIntValue("BV_BENCH_QSOS");
    if (qEnvironmentVariableIsSet("BV_BENCH_PREVIOS")) previos = qEnvironmentVariableIntValue("BV_BENCH_PREVIOS");
    Resultado r;
    for (auto _ : state) r = DosEscritores(qsos, previos);
    state.counters["importacion ms"] = double(r.importacion);
    state.counters["espera maxima ms"] = double(r.esperaMaxima);
    state.counters["rechazadas"] = r.rechazadas;
    std::printf("importación de %d QSOs en un libro con %d (carga %s): %lld ms; %d grabaciones hechas, %d "
                "rechazadas (%d por bloqueo)\n",
                qsos, previos, bench::CargaMedia().constData(), static_cast<long long>(r.importacion), r.hechas,
                r.rechazadas, r.bloqueadas);
    if (!r.primerRechazo.isEmpty()) std::printf("primer rechazo: %s\n", qPrintable(r.primerRechazo));
    std::sort(r.esperas.rbegin(), r.esperas.rend());
    std::printf("las esperas más largas (ms, desde el comienzo de la importación):");
    for (size_t i = 0; i < std::min<size_t>(5, r.esperas.size()); ++i)
        std::printf(" %lld a los %lld;", static_cast<long long>(r.esperas[i].first),
                    static_cast<long long>(r.esperas[i].second));
    std::printf(" %d grabaciones por segundo\n",
                r.importacion > 0 ? int(qint64(r.hechas) * 1000 / r.importacion) : 0);
    const bool cumple = r.esperaMaxima < limite && r.rechazadas == 0 && r.qsos == r.esperados;
    std::printf("espera máxima de otro proceso que graba, durante la importación: %lld ms (objetivo menos de %d): "
                "%s\n",
                static_cast<long long>(r.esperaMaxima), limite,
                bench::Tamano(1, 0) == 0 ? "no se juzga (datos mínimos)" : cumple ? "cumple" : "no cumple");
    std::printf("QSOs en el libro: %lld de %lld\n", static_cast<long long>(r.qsos),
                static_cast<long long>(r.esperados));
    if (r.qsos != r.esperados) state.SkipWithError("faltan o sobran QSOs");
}
BENCHMARK_CAPTURE(DosEscritoresEnUnLibro, LibroVacio, bench::Tamano(150000, 300), 0, 3000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(DosEscritoresEnUnLibro, LibroCon100000, bench::Tamano(250000, 300), bench::Tamano(100000, 100), 1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && QByteArray(argv[1]) == "--grabador") {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        bv::ui::Aplicacion app(argc, argv);
        qputenv("BRIVANTE_HOME", QFile::encodeName(QString::fromLocal8Bit(argv[2])));
        return Grabador(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    const int r = bv::bench::Principal<bv::ui::Aplicacion>(argc, argv);
    bv::bench::ImprimeMemoriaMaxima();
    return r;
}
