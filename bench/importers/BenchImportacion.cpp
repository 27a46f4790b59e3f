// The ADIF importer's whole run on a 250,000-QSO ADIF 3.1 file written here,
// into an empty logbook, headless: the scan into the staging table, the
// question answered yes, the insertion with its duplicate test, station
// cards, countries and the one commit. Against it, in the same run, the same
// writes straight through SQLite's C API (one staging row, one logbook row
// and one station card per QSO, one prepared statement each, one
// transaction). Target: the run at least 75% of that raw rate. The peak
// resident memory is printed at the end: run it with BV_BENCH_QSOS=50000 to
// see that it does not grow with the file.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

#include "Compartidos.h"
#include "importers/ImportacionAdif.h"
#include "importers/TablaImportaciones.h"
#include "importers/PruebaImportacion.h"
#include "platform/db/Database.h"
#include "platform/ui/Aplicacion.h"
#include "platform/ui/MessageBox.h"

namespace {

using namespace bv;

// BV_BENCH_QSOS sets another size, for a run under a profiler or to compare
// the memory of two sizes.
const int kQsos = qEnvironmentVariableIsSet("BV_BENCH_QSOS") ? qEnvironmentVariableIntValue("BV_BENCH_QSOS")
                                                             : bench::Tamano(250000, 500);

const char* const kPrefijos[] = {"EA4", "F5", "DL1", "G4", "I2", "W1", "JA1", "EA8", "VK2", "PY1"};
const char* const kClaves[] = {"EA", "F", "DL", "G", "I", "K", "JA", "EA8", "VK", "PY"};
const char* const kBandas[] = {"20M", "40M", "15M", "10M", "80M"};
const char* const kModos[] = {"SSB", "CW", "FT8"};

QByteArray Letras(qint64 n) {
    QByteArray t;
    for (int i = 0; i < 4; ++i) {
        t.prepend(char('A' + int(n % 26)));
        n /= 26;
    }
    return t;
}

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

// Notes when the scan ends, so that the run's time splits into the scan and
// what follows it (the staging commit, the insertion and its commit).
class Anfitrion : public importadores::AnfitrionEscaneo {
public:
    explicit Anfitrion(const QElapsedTimer& reloj) : reloj_(reloj) {}
    void LineaLeida(qint64) override {}
    void LecturaTerminada(qint64) override { lectura = reloj_.elapsed(); }
    QString EligeColumna(const QString&, const QString&) override { return {}; }
    qint64 lectura = 0;

private:
    const QElapsedTimer& reloj_;
};

qint64 Cuenta(const QString& libro, const char* sql) {
    auto base = db::Database::open(libro, db::Database::Mode::ReadOnly);
    return base->scalar(QString::fromLatin1(sql)).toLongLong();
}

void Sql(sqlite3* h, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error);
        std::exit(1);
    }
}

sqlite3_stmt* Prepara(sqlite3* h, const char* sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(h));
        std::exit(1);
    }
    return st;
}

void Paso(sqlite3* h, sqlite3_stmt* st) {
    if (sqlite3_step(st) != SQLITE_DONE) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(h));
        std::exit(1);
    }
    sqlite3_reset(st);
}

double Tasa(qint64 qsos, qint64 ms) {
    return ms > 0 ? double(qsos) * 1000.0 / double(ms) : 0;
}

// The importer's run, QSOs a second.
double Importa() {
    importadorestest::CarpetaUrdimex carpeta(QStringLiteral("EA4XYZ"), QStringLiteral("EA4XYZ"));
    Paises(carpeta.Paises());
    const QString fichero = carpeta.Ruta(QStringLiteral("bench.adi"));
    EscribeFichero(fichero);
    importadores::PreparaTablaImportacionesAdif(carpeta.Libro());

    importadores::SesionUrdimex sesion;
    ui::BoxScript guion;
    guion.answer(ui::Answer::Yes).answer(ui::Answer::Ok);
    if (!importadores::LeeLibroActual(sesion, nullptr)) std::exit(1);
    sesion.FicheroImportacion = fichero;
    QElapsedTimer reloj;
    Anfitrion anfitrion(reloj);
    reloj.start();
    importadores::VerificaFicheroAdif(sesion, anfitrion, nullptr);
    const qint64 ms = reloj.elapsed();
    const qint64 qsos = Cuenta(carpeta.Libro(), "SELECT COUNT(*) FROM LibroRidedir");
    if (qsos != kQsos || guion.boxes().size() != 2 ||
        guion.boxes()[1].title != QStringLiteral("Fin de importación")) {
        std::fprintf(stderr, "la importación no escribió los %d QSOs (%lld)\n", kQsos, static_cast<long long>(qsos));
        std::exit(1);
    }
    std::printf("importación: %d QSOs en %lld ms (lectura %lld ms, inserción %lld ms)\n", kQsos,
                static_cast<long long>(ms), static_cast<long long>(anfitrion.lectura),
                static_cast<long long>(ms - anfitrion.lectura));
    return Tasa(qsos, ms);
}

// The same writes through the C API.
double Directo() {
    importadorestest::CarpetaUrdimex carpeta(QStringLiteral("EA4XYZ"), QStringLiteral("EA4XYZ"));
    importadores::PreparaTablaImportacionesAdif(carpeta.Libro());
    sqlite3* h = nullptr;
    if (sqlite3_open(carpeta.Libro().toUtf8().constData(), &h) != SQLITE_OK) std::exit(1);
    const QByteArray estaciones = "ATTACH DATABASE '" + carpeta.Ruta(QStringLiteral("Estacion.Mdb")).toUtf8() + "' AS e";
    Sql(h, estaciones.constData());
    QElapsedTimer reloj;
    reloj.start();
    Sql(h, "BEGIN IMMEDIATE");
    sqlite3_stmt* fila = Prepara(h,
                                 "INSERT INTO Importaciones (Indicativo, FechaQso, HoraQso, Banda, Frecuencia, Modo, "
                                 "RsEnviado, RsRecibido, Operador, Poblacion, QraLocatorRecibido) "
                                 "VALUES (?1, ?2, ?3, ?4, '14195', ?5, '59', '57', ?6, 'PUEBLO', 'IN80DH')");
    sqlite3_stmt* qso = Prepara(h,
                                "INSERT INTO LibroRidedir (Indicativo, FechaQso, HoraQso, Banda, Frecuencia, Modo, "
                                "RsEnviado, RsRecibido, Operador, Poblacion, QraLocatorRecibido, IndicativoPropio, "
                                "Base, QsoVia, Dxcc, Continente, Waz, Itu) VALUES (?1, ?2, ?3, ?4, '14195', ?5, "
                                "'59', '57', ?6, 'PUEBLO', 'IN80DH', 'EA4XYZ', 'FIJA', 'N', ?7, 'EU', '14', '37')");
    sqlite3_stmt* ficha = Prepara(h,
                                  "INSERT INTO e.Estaciones (Indicativo, Operador, Poblacion, QraLocator, Pais) "
                                  "VALUES (?1, ?2, 'PUEBLO', 'IN80DH', ?3)");
    const char* bandas[] = {"14", "7", "21", "28", "3.5"};
    for (int i = 0; i < kQsos; ++i) {
        const QByteArray indicativo = Indicativo(i);
        const QByteArray fecha = QDate(2020, 1, 1 + i % 28).startOfDay().toString(Qt::ISODate).toLatin1();
        const QByteArray hora = QByteArray::number(100000 + (i % 1300) * 100).right(4).insert(2, ':');
        const QByteArray operador = "OPERADOR " + Letras(i);
        const QByteArray pais = "PAIS " + QByteArray(kClaves[i % 10]);
        for (sqlite3_stmt* st : {fila, qso}) {
            sqlite3_bind_text(st, 1, indicativo.constData(), int(indicativo.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, fecha.constData(), int(fecha.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 3, hora.constData(), int(hora.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 4, st == fila ? kBandas[i % 5] : bandas[i % 5], -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 5, kModos[i % 3], -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 6, operador.constData(), int(operador.size()), SQLITE_TRANSIENT);
        }
        sqlite3_bind_text(qso, 7, kClaves[i % 10], -1, SQLITE_STATIC);
        sqlite3_bind_text(ficha, 1, indicativo.constData(), int(indicativo.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(ficha, 2, operador.constData(), int(operador.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(ficha, 3, pais.constData(), int(pais.size()), SQLITE_TRANSIENT);
        Paso(h, fila);
        Paso(h, qso);
        Paso(h, ficha);
    }
    for (sqlite3_stmt* st : {fila, qso, ficha}) sqlite3_finalize(st);
    Sql(h, "COMMIT");
    const qint64 ms = reloj.elapsed();
    sqlite3_close(h);
    std::printf("escritura directa: %d QSOs en %lld ms\n", kQsos, static_cast<long long>(ms));
    return Tasa(kQsos, ms);
}

void ImportaLogAdif(benchmark::State& state) {
    double importacion = 0, directo = 0;
    for (auto _ : state) {
        importacion = Importa();
        directo = Directo();
    }
    state.counters["QSOs/s"] = importacion;
    state.counters["directo QSOs/s"] = directo;
    state.counters["proporcion"] = directo > 0 ? importacion / directo : 0;
    std::printf("importación %.0f QSOs/s, directo %.0f QSOs/s, proporción %.2f (objetivo 0.75)\n", importacion,
                directo, directo > 0 ? importacion / directo : 0);
}
BENCHMARK(ImportaLogAdif)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    bv::ui::Aplicacion app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    std::printf("memoria residente máxima: %ld MB\n", uso.ru_maxrss / 1024);
    return 0;
}
