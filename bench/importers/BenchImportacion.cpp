// The ADIF importer's whole run on a 250,000-QSO ADIF 3.1 file written here,
// into an empty logbook, through its window as the operator runs it (the
// `Urdimex` window offscreen: the kind, the file, Aceptar, the question
// answered yes, the last box), in a program folder on disk (the system's
// temporary folder unless TMPDIR names another). Against it, in the same
// run and on the same files, the import's necessary steps done by the
// sqlite3 program: the records read from a tab-separated copy of the file
// into the staging table, the date-ordered insert into the logbook and the
// station cards. Targets: the window's run within 2.0 times that floor (1.2
// times a lean program of the same two passes, which itself takes 1.6-1.7
// times it), the logbook's write lock never held more than 2 s at a time (as
// another connection sees it, trying to take it every 5 ms), and a peak
// resident memory under 128 MB (printed at the end; the sqlite3 program runs
// in processes of its own).
//
// Where it stands (load 5-12, 250,000 QSOs, twelve runs each paired with
// the tree before these cuts, every figure beside its floor in the same
// run): 0.91-2.07 times the floor, median 1.50, against 1.05-2.14 (median
// 1.70) for the tree before; within the target in 11 runs of 12 (11 of 12
// before). The window itself takes 0.73-1.20 of what it took, median 0.90
// (5.7-9.5 s against 6.6-8.7 s). The four last pairs ran while the disk was
// busy (floors of 4.4-8.8 s where the first eight had 3.8-5.9): there the
// scan took 1.7-3.1 s for 1.4 s of its own CPU, waiting on the flushes of
// its stretch commits into the logbook, and the one miss (2.07) is such a
// run. Its lock 0.47-0.68 s (0.51-2.14 s before: the long ones are those
// flushes and the final commit's while the disk is busy, which these cuts
// leave as they were), its peak 78-87 MB (78 before: the quicker scan holds
// more rows in memory in each 120 ms it leaves the logbook free).
// What was cut, by the profile below: the scan stores an eight-digit date
// as the date at once (it went through two text forms, two parses and a
// format); the tag's buffers change places instead of being copied three
// times a field; the field names are searched by length first, each length
// measured once; a staged row's rules run on its set columns only (an unset
// one is Null, which only a required column refuses), through the buffers
// rather than indexing that checks for a detach. The scan's own CPU time
// went from 1.95-2.2 s to 1.35-1.6 s. In the second pass the date, time,
// mode and contest, which the ADIF run reads and never sets, go across
// inside the engine instead of being set and held again for every QSO
// (their sets about 7 points of the window before, 4 now); the duplicate and card key sets are
// sized once for the run's rows, and a card's callsign folded and hashed
// once for its search and its write. Tried and not kept: the QSOs and the
// cards written a statement a row instead of held a thousand at a time
// (the second pass 0.3 s slower), and the directory's cache in the run's
// copy as large as the logbook's (16 MB: no quicker, 5 MB more).
//
// The floor, by its profile (perf, 120,000 QSOs, the window's samples):
// the scan is 26 % of the window, of which the staging inserts (the
// engine's, each row of 101 columns) are 8 points, the reading and rules
// of each value about 16, the line counter under 1; the second pass the
// rest: the held QSOs written into the copy 17 points (the engine's
// inserts of rows and three index keys), the cards 13 (7 of them the
// engine's inserts into the directory and its index), the sorted copy of
// the staged rows 8 (the engine's sort), their read 7, the held QSOs' own
// insert 4, the checks and binds of the values set 4, the duplicate test
// 2.5, the bar 1.5, the final transfer into the real files 7. What the engine does is most
// of the window, and what it does beyond the floor is the copy's: the
// sorted copy, the held rows and the final transfer, which keep the
// logbook's lock short. What is left: the reading of each value (16
// points, a QString per value and its rules), the completion of each row
// through QVariants (the read and the set, 11 points), the sorted copy.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <atomic>
#include <cstdio>
#include <thread>

#include "Compartidos.h"
#include "Indicativos.h"
#include "Principal.h"
#include "importers/PruebaImportacion.h"
#include "importers/TablaImportaciones.h"
#include "importers/Urdimex.h"
#include "platform/ui/FileLists.h"
#include "platform/db/Database.h"
#include "platform/ui/Aplicacion.h"
#include "platform/ui/MessageBox.h"

namespace {

using namespace bv;
using bench::kClaves;
using bench::kPrefijos;
using bench::Letras;

// BV_BENCH_QSOS sets another size, for a run under a profiler or to compare
// the memory of two sizes.
const int kQsos = qEnvironmentVariableIsSet("BV_BENCH_QSOS") ? qEnvironmentVariableIntValue("BV_BENCH_QSOS")
                                                             : bench::Tamano(250000, 500);

const char* const kBandas[] = {"20M", "40M", "15M", "10M", "80M"};
const char* const kModos[] = {"SSB", "CW", "FT8"};

QByteArray Campo(const char* nombre, const QByteArray& valor) {
    return "<" + QByteArray(nombre) + ":" + QByteArray::number(valor.size()) + ">" + valor;
}

// Every QSO a station of its own, so that every card is new.
QByteArray Indicativo(int i) {
    return QByteArray(kPrefijos[i % 10]) + Letras(i);
}

void EscribeFichero(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) std::exit(1);
    f.write("Libro generado para la prueba de rendimiento\r\n<ADIF_VER:5>3.1.0\r\n<PROGRAMID:5>BENCH\r\n<EOH>\r\n");
    QByteArray bloque;
    for (int i = 0; i < kQsos; ++i) {
        const QByteArray dia = QByteArray::number(20200101 + (i % 28));
        const QByteArray hora = QByteArray::number(100000 + (i % 1300) * 100).right(4);
        bloque += Campo("CALL", Indicativo(i)) + Campo("QSO_DATE", dia) + Campo("TIME_ON", hora) +
                  Campo("BAND", kBandas[i % 5]) + Campo("FREQ", "14.195000") + Campo("MODE", kModos[i % 3]) +
                  Campo("RST_SENT", "59") + Campo("RST_RCVD", "57") + Campo("NAME", "Operador " + Letras(i)) +
                  Campo("QTH", "Pueblo") + Campo("GRIDSQUARE", "IN80DH") + "<EOR>\r\n";
        if (bloque.size() > (1 << 20)) {
            f.write(bloque);
            bloque.clear();
        }
    }
    f.write(bloque);
}

void Paises(const QString& ruta) {
    auto paises = db::Database::open(ruta);
    paises->execute(QStringLiteral("DELETE FROM Prefijos"));
    paises->execute(QStringLiteral("DELETE FROM Dxcc WHERE Dxcc <> '***'"));
    for (const char* c : kClaves) {
        paises->execute(QStringLiteral("INSERT INTO Dxcc (Dxcc, Pais, Waz, Itu, Continente) VALUES (?, ?, '14', '37', 'EU')"),
                        {QString::fromLatin1(c), QStringLiteral("PAIS ") + QString::fromLatin1(c)});
        paises->execute(QStringLiteral("INSERT INTO Prefijos (Prefijo, Dxcc) VALUES (?, ?)"),
                        {QString::fromLatin1(c), QString::fromLatin1(c)});
    }
    paises->close();
}

const char* const kEtiquetas[] = {"14", "7", "21", "28", "3.5"};

// The same records, one line each, for the sqlite3 program's .import.
void EscribeTabulado(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) std::exit(1);
    QByteArray bloque;
    for (int i = 0; i < kQsos; ++i) {
        const QByteArray fecha = QDate(2020, 1, 1 + i % 28).startOfDay().toString(Qt::ISODate).toLatin1();
        const QByteArray hora = QByteArray::number(100000 + (i % 1300) * 100).right(4).insert(2, ':');
        bloque += Indicativo(i) + '\t' + fecha + '\t' + hora + '\t' + kBandas[i % 5] + "\t14195\t" + kModos[i % 3] +
                  "\t59\t57\tOPERADOR " + Letras(i) + "\tPUEBLO\tIN80DH\n";
        if (bloque.size() > (1 << 20)) {
            f.write(bloque);
            bloque.clear();
        }
    }
    f.write(bloque);
}

qint64 Cuenta(const QString& libro, const char* sql) {
    auto base = db::Database::open(libro, db::Database::Mode::ReadOnly);
    return base->scalar(QString::fromLatin1(sql)).toLongLong();
}

struct Tiempos {
    qint64 total = 0, lectura = 0, bloqueo = 0;
};

// Another program's view of the run: every 5 ms it tries to take the
// logbook's write lock without waiting, and notes the longest stretch in
// which it could not.
class Vigia {
public:
    explicit Vigia(const QString& libro) : ruta_(libro.toUtf8()), hilo_([this] { Vigila(); }) {}
    ~Vigia() { Para(); }
    qint64 Para() {
        fin_ = true;
        if (hilo_.joinable()) hilo_.join();
        return maximo_;
    }

private:
    void Vigila() {
        sqlite3* h = nullptr;
        sqlite3_open_v2(ruta_.constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(h, 0);
        QElapsedTimer reloj;
        reloj.start();
        qint64 desde = -1;
        while (!fin_) {
            const qint64 ahora = reloj.elapsed();
            const bool libre = sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
            if (libre) sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
            if (!libre && desde < 0) desde = ahora;
            if (libre && desde >= 0) {
                maximo_ = std::max(maximo_, ahora - desde);
                desde = -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (desde >= 0) maximo_ = std::max(maximo_, reloj.elapsed() - desde);
        sqlite3_close(h);
    }
    QByteArray ruta_;
    std::atomic<bool> fin_{false};
    qint64 maximo_ = 0;
    std::thread hilo_;
};

// The window's run, from the click of Aceptar to the closing box.
Tiempos Ventana(importadorestest::CarpetaUrdimex& carpeta) {
    Paises(carpeta.Paises());
    const QString fichero = carpeta.Ruta(QStringLiteral("bench.adi"));
    EscribeFichero(fichero);

    Tiempos t;
    ui::BoxScript guion;
    QElapsedTimer reloj;
    guion.answer(ui::Answer::Yes).answer(ui::Answer::Ok);
    guion.onBox([&](const ui::RecordedBox&) {
        if (t.lectura == 0) t.lectura = reloj.elapsed();
    });
    {
        importadores::Urdimex ventana;
        if (!ventana.Load()) std::exit(1);
        ventana.show();
        ventana.ImportarLog->click();
        ventana.AceptarTipo->click();
        const QList<QListWidgetItem*> hallados =
            ventana.File1->findItems(QStringLiteral("bench.adi"), Qt::MatchExactly);
        if (hallados.size() != 1) std::exit(1);
        hallados.first()->setSelected(true);
        QCoreApplication::processEvents();
        Vigia vigia(carpeta.Libro());
        reloj.start();
        ventana.Aceptar->click();
        t.total = reloj.elapsed();
        t.bloqueo = vigia.Para();
    }
    const qint64 qsos = Cuenta(carpeta.Libro(), "SELECT COUNT(*) FROM LibroRidedir");
    if (qsos != kQsos || guion.boxes().size() != 2 ||
        guion.boxes()[1].title != QStringLiteral("Fin de importación")) {
        std::fprintf(stderr, "la importación no escribió los %d QSOs (%lld)\n", kQsos, static_cast<long long>(qsos));
        std::exit(1);
    }
    return t;
}

// One step by the sqlite3 program on `base`, its time in ms.
qint64 Sqlite3(const QString& base, const QByteArray& guion) {
    QProcess p;
    QElapsedTimer reloj;
    reloj.start();
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), base});
    if (!p.waitForStarted(-1)) {
        std::fprintf(stderr, "no se puede ejecutar sqlite3\n");
        std::exit(1);
    }
    p.write(guion);
    p.closeWriteChannel();
    p.waitForFinished(-1);
    const qint64 ms = reloj.elapsed();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "sqlite3: %s\n", p.readAllStandardError().constData());
        std::exit(1);
    }
    return ms;
}

struct Suelo {
    qint64 lectura = 0, libro = 0, fichas = 0;
    qint64 total() const { return lectura + libro + fichas; }
};

// The floor: the import's necessary steps by the sqlite3 program, each one
// commit, on the same template files.
Suelo PorSqlite3(importadorestest::CarpetaUrdimex& carpeta) {
    importadores::PreparaTablaImportacionesAdif(carpeta.Libro());
    const QString tabulado = carpeta.Ruta(QStringLiteral("bench.tsv"));
    EscribeTabulado(tabulado);
    const QByteArray columnas =
        "Indicativo, FechaQso, HoraQso, Banda, Frecuencia, Modo, RsEnviado, RsRecibido, Operador, Poblacion, "
        "QraLocatorRecibido";
    Suelo s;
    s.lectura = Sqlite3(carpeta.Libro(),
                        "CREATE TEMP TABLE Entrada (" + columnas + ");\n.mode tabs\n.import '" +
                            tabulado.toUtf8() + "' Entrada\nBEGIN;\nINSERT INTO Importaciones (" + columnas +
                            ") SELECT " + columnas + " FROM Entrada;\nCOMMIT;\n");
    QByteArray banda = "CASE Banda";
    for (int i = 0; i < 5; ++i) banda += QByteArray(" WHEN '") + kBandas[i] + "' THEN '" + kEtiquetas[i] + "'";
    banda += " END";
    s.libro = Sqlite3(carpeta.Libro(),
                      "BEGIN;\nINSERT INTO LibroRidedir (" + columnas +
                          ", IndicativoPropio, Base, QsoVia, Dxcc, Continente, Waz, Itu) SELECT Indicativo, FechaQso, "
                          "HoraQso, " + banda +
                          ", Frecuencia, Modo, RsEnviado, RsRecibido, Operador, Poblacion, QraLocatorRecibido, "
                          "'EA4XYZ', 'FIJA', 'N', substr(Indicativo, 1, 2), 'EU', '14', '37' FROM Importaciones "
                          "ORDER BY FechaQso, rowid;\nCOMMIT;\n");
    s.fichas = Sqlite3(carpeta.Libro(),
                       "ATTACH DATABASE '" + carpeta.Ruta(QStringLiteral("Estacion.Mdb")).toUtf8() +
                           "' AS e;\nBEGIN;\nINSERT INTO e.Estaciones (Indicativo, Operador, Poblacion, QraLocator, "
                           "Pais) SELECT Indicativo, Operador, Poblacion, QraLocatorRecibido, 'PAIS ' || "
                           "substr(Indicativo, 1, 2) FROM Importaciones ORDER BY FechaQso, rowid;\nCOMMIT;\n");
    if (Cuenta(carpeta.Libro(), "SELECT COUNT(*) FROM LibroRidedir") != kQsos) std::exit(1);
    return s;
}

void ImportaLogAdif(benchmark::State& state) {
    Tiempos ventana;
    Suelo suelo;
    for (auto _ : state) {
        {
            importadorestest::CarpetaUrdimex carpeta(QStringLiteral("EA4XYZ"), QStringLiteral("EA4XYZ"));
            ventana = Ventana(carpeta);
        }
        importadorestest::CarpetaUrdimex carpeta(QStringLiteral("EA4XYZ"), QStringLiteral("EA4XYZ"));
        suelo = PorSqlite3(carpeta);
    }
    const double proporcion = suelo.total() > 0 ? double(ventana.total) / double(suelo.total()) : 0;
    state.counters["ventana ms"] = double(ventana.total);
    state.counters["suelo ms"] = double(suelo.total());
    state.counters["proporcion"] = proporcion;
    state.counters["bloqueo ms"] = double(ventana.bloqueo);
    std::printf("ventana: %d QSOs en %lld ms (lectura %lld ms, inserción %lld ms)\n", kQsos,
                static_cast<long long>(ventana.total), static_cast<long long>(ventana.lectura),
                static_cast<long long>(ventana.total - ventana.lectura));
    std::printf("bloqueo de escritura del libro más largo: %lld ms (objetivo 2000 o menos)\n",
                static_cast<long long>(ventana.bloqueo));
    std::printf("sqlite3: %lld ms (lectura %lld ms, libro por fecha %lld ms, fichas %lld ms)\n",
                static_cast<long long>(suelo.total()), static_cast<long long>(suelo.lectura),
                static_cast<long long>(suelo.libro), static_cast<long long>(suelo.fichas));
    std::printf("proporción ventana / sqlite3 %.2f (objetivo 2.00 o menos)\n", proporcion);
}
BENCHMARK(ImportaLogAdif)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    const int r = bv::bench::Principal<bv::ui::Aplicacion>(argc, argv);
    bv::bench::ImprimeMemoriaMaxima();
    return r;
}
