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
// Where it stands (load 2-12, 250,000 QSOs, eight runs each paired with
// the tree before these cuts, every figure beside its floor in the same
// run): 1.10-2.98 times the floor, median 1.57, against 1.33-2.55 (median
// 1.86) for the tree before; the window itself takes 0.62-1.29 of what it
// took, median 0.84. Its lock 0.60-1.53 s and once 2.01 s, at load 12
// (0.56-1.24 s before, the final commit untouched), its peak 77-78 MB
// (79-80 before).
// What was cut, by the profile below: the staged rows are copied once, in
// the run's copy of the logbook, into a table of their own in date order,
// so that the read of the second pass and the held QSOs' copy walk its
// pages in order instead of seeking each staged row again by rowid (the
// file's dates shuffled, each page of the staging table was read once per
// date: 8 points of the window in the seek, 6 of them reads of pages the
// 16 MB cache no longer held); only the columns the scan set go into that
// table and into the logbook (a column no row set takes the logbook's
// default where it is the staging table's, every row holding that; 11
// copied of 101 here); and the statements of the copies and the scan's
// staging inserts are prepared without the tables' size checks (47 on each
// row of the logbook and of the staging table), which the code already
// makes on every value before it writes it.
//
// The floor, by its profile (perf, 250,000 QSOs, the window's samples):
// the scan is 31 % of the window, of which the staging inserts are 7
// points and the reading and rules of each value about 20; the second pass
// the rest: the held QSOs written into the copy 19 points (the engine's
// inserts of rows and three index keys 9 of them), the new cards 12, the
// sorted copy of the staged rows 8, their read 7, the checks of the values
// set 6, the duplicate test 2, the bar 1, the final transfer into the real
// files 4. What the engine does there is still the larger part of the
// window, for a reason the floor does not share: the window's logbook row
// is built from the held values and the sorted row (a join per block of a
// thousand) where the floor writes each row from its own select. Neither a
// cache twice as large (1.03 times the whole run, 9 MB more) nor the
// staged values carried through the sort and held with each row instead of
// sought again (1.01 times, three pairs at load 14-18) measured quicker.
// What is left: the scan's reading and rules of each value (a fifth of the
// window, QString work per value) and the completion of each row through
// QVariants (some 12 points).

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
