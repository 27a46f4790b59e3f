// The db layer on a logbook table of 250,000 QSOs shaped like LibroRidedir:
// bulk insert through the layer against SQLite's C API, Seek on a callsign,
// positioning in QSO-number order, RecordCount, and memory while walking.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

#include "Compartidos.h"
#include "platform/db/Database.h"

namespace {

using namespace bv::db;

// Times the db layer against SQLite on one generated logbook table. RowSource makes the rows, and
// insertThroughLayer and insertRaw both write them into a table that createEmpty has just made, so
// the two rates compare the same work. The seek, position, count and walk benchmarks read the file
// left by the layer, and ensureLayerFile builds it for whichever of them runs first. Paths, row
// source and rates live in one Shared object that main owns and the benchmarks reach through g, so
// g has to be set before a benchmark runs.
const int kRows = bv::bench::Tamano(250000, 1000);
// A row far into the table.
const int kFarRow = kRows / 5 * 4;

// size is the text width; entries that are not text carry 0.
struct Column {
    const char* name;
    FieldType type;
    int size;
};

// The 58 columns in their order.
const Column kColumns[] = {
    {"NumeroQso", FieldType::Long, 0},
    {"Base", FieldType::Text, 10},
    {"FechaQso", FieldType::Date, 0},
    {"HoraQso", FieldType::Text, 5},
    {"Indicativo", FieldType::Text, 24},
    {"Operador", FieldType::Text, 50},
    {"Provincia", FieldType::Text, 50},
    {"Poblacion", FieldType::Text, 50},
    {"CodigoMunicipio", FieldType::Text, 10},
    {"Banda", FieldType::Text, 10},
    {"Modo", FieldType::Text, 12},
    {"RsEnviado", FieldType::Text, 10},
    {"RsRecibido", FieldType::Text, 10},
    {"PideQsl", FieldType::Text, 8},
    {"QsoVia", FieldType::Text, 10},
    {"Potencia", FieldType::Text, 10},
    {"Concurso", FieldType::Text, 64},
    {"Edicion", FieldType::Text, 10},
    {"LiteralRecibido", FieldType::Text, 32},
    {"QraLocatorRecibido", FieldType::Text, 8},
    {"NumeralRecibido", FieldType::Long, 0},
    {"LiteralEnviado", FieldType::Text, 32},
    {"QraLocatorEnviado", FieldType::Text, 8},
    {"NumeralEnviado", FieldType::Long, 0},
    {"PuntosEnviados", FieldType::Long, 0},
    {"PuntosRecibidos", FieldType::Long, 0},
    {"Multiplicador", FieldType::Long, 0},
    {"Duplicado", FieldType::Text, 1},
    {"FechaEnvioQsl", FieldType::Date, 0},
    {"FechaReciboQsl", FieldType::Date, 0},
    {"QslManager", FieldType::Text, 24},
    {"Notas", FieldType::Text, 255},
    {"KmDistancia", FieldType::Single, 0},
    {"Dxcc", FieldType::Text, 10},
    {"Barra", FieldType::Text, 10},
    {"Continente", FieldType::Text, 2},
    {"Waz", FieldType::Text, 5},
    {"Itu", FieldType::Text, 5},
    {"MultPais", FieldType::Text, 10},
    {"MultPrefijo", FieldType::Text, 10},
    {"MultZona", FieldType::Text, 10},
    {"MultProvincia", FieldType::Text, 10},
    {"MarcaMultNuevo", FieldType::Text, 1},
    {"MultAdicional", FieldType::Text, 10},
    {"Pueblo", FieldType::Text, 48},
    {"Satelite", FieldType::Text, 10},
    {"EntradaSat", FieldType::Text, 6},
    {"SalidaSat", FieldType::Text, 6},
    {"IndicativoPropio", FieldType::Text, 10},
    {"Minutos", FieldType::Integer, 0},
    {"QSLViaRecibida", FieldType::Text, 8},
    {"Diploma2", FieldType::Text, 32},
    {"LiteralRecibido2", FieldType::Text, 32},
    {"NombreRef2", FieldType::Text, 32},
    {"Diploma3", FieldType::Text, 32},
    {"LiteralRecibido3", FieldType::Text, 32},
    {"NombreRef3", FieldType::Text, 32},
    {"Frecuencia", FieldType::Text, 10},
};
constexpr int kColumnCount = int(sizeof kColumns / sizeof kColumns[0]);
// Columns are addressed by position below: RowSource puts the callsign in v[4] and the benchmarks
// read it with value(4). Moving an entry shifts those numbers, and this count would not notice a
// swap.
static_assert(kColumnCount == 58);

TableDef logbookTable() {
    TableDef t;
    t.name = QStringLiteral("LibroRidedir");
    for (const Column& c : kColumns) t.fields << FieldDef{QString::fromLatin1(c.name), c.type, c.size};
    // Seeking and walking use ClaveIndicativo, positioning uses ClaveNumero. No benchmark selects
    // ClaveConcurso, but both insert routes have to maintain it, so it is part of the measured
    // cost.
    t.indexes = {IndexDef{QStringLiteral("ClaveIndicativo"), {QStringLiteral("Indicativo")}},
                 IndexDef{QStringLiteral("ClaveConcurso"), {QStringLiteral("Concurso")}},
                 IndexDef{QStringLiteral("ClaveNumero"), {QStringLiteral("NumeroQso")}}};
    return t;
}

// The digit and the base-36 tail together give back i, and no prefix contains a digit, so two rows
// cannot share a text. Row 200000 takes prefix 8 (W), digit 0 and 20000 in base 36 (FFK): W0FFK.
QString callsign(int i) {
    // Unique per row, shaped like a callsign.
    static const char* prefixes[] = {"EA", "EB", "EC", "DL", "F", "G", "I", "K", "W", "JA", "VK", "PY"};
    return QStringLiteral("%1%2%3")
        .arg(QLatin1String(prefixes[i % 12]))
        .arg(i % 10)
        .arg(QString::number(i / 10, 36).toUpper());
}

// Values as a QSO window holds them: texts, numbers, dates; Null where a
// box was empty. A pool of templates, so that making a row costs little.
struct RowSource {
    std::vector<QVariantList> templates;
    RowSource() {
        // A fixed seed repeats the same modes and distances in each run, which keeps runs
        // comparable.
        QRandomGenerator rng(42);
        const QString modes[] = {QStringLiteral("SSB"), QStringLiteral("CW"), QStringLiteral("FT8"),
                                 QStringLiteral("RTTY")};
        const QString bands[] = {QStringLiteral("14"), QStringLiteral("7"), QStringLiteral("21"),
                                 QStringLiteral("144")};
        for (int t = 0; t < 1024; ++t) {
            QVariantList v;
            // Positions not assigned below keep an invalid QVariant: the layer's insert skips them
            // and the raw one binds NULL.
            for (int c = 0; c < kColumnCount; ++c) v << QVariant();
            v[1] = QStringLiteral("FIJA");
            // The day stops at 28, so the date exists in any month: t = 13 gives 14 February 2013.
            v[2] = QDateTime(QDate(2000 + t % 24, 1 + t % 12, 1 + t % 28), QTime(0, 0), Qt::LocalTime);
            v[3] = QStringLiteral("%1:%2")
                       .arg(t % 24, 2, 10, QLatin1Char('0'))
                       .arg(t % 60, 2, 10, QLatin1Char('0'));
            v[5] = QStringLiteral("Operador %1").arg(t);
            v[6] = QStringLiteral("Madrid");
            v[7] = QStringLiteral("Alcalá de Henares");
            v[9] = bands[t % 4];
            v[10] = modes[rng.bounded(4)];
            v[11] = QStringLiteral("59");
            v[12] = QStringLiteral("59");
            v[13] = QStringLiteral("B");
            v[14] = QStringLiteral("N");
            // Only one template in five carries a contest, so the column behind ClaveConcurso is
            // null in most rows.
            v[16] = t % 5 == 0 ? QVariant(QStringLiteral("CQ WW DX Contest")) : QVariant();
            v[17] = t % 5 == 0 ? QVariant(QStringLiteral("2023")) : QVariant();
            v[19] = QStringLiteral("IN80DO");
            v[20] = qint64(t);
            v[22] = QStringLiteral("IN80DO");
            v[23] = qint64(t + 1);
            v[24] = qint64(0);
            v[25] = qint64(0);
            v[26] = qint64(0);
            v[31] = t % 3 == 0 ? QVariant(QStringLiteral("Nota del QSO")) : QVariant();
            v[32] = double(rng.bounded(20000));
            v[33] = QStringLiteral("EA");
            v[35] = QStringLiteral("EU");
            v[36] = QStringLiteral("14");
            v[37] = QStringLiteral("37");
            v[44] = QStringLiteral("Pueblo");
            v[48] = QStringLiteral("EA4XX");
            // A QVariant holding a QString is valid even when the string is null, so both insert
            // routes write these seven columns, unlike the ones left as QVariant().
            v[50] = QString();
            v[51] = QString();
            v[52] = QString();
            v[53] = QString();
            v[54] = QString();
            v[55] = QString();
            v[56] = QString();
            v[57] = QStringLiteral("%1").arg(14000 + t);
            templates.push_back(v);
        }
    }
    // Row i: a template with its own number and callsign.
    const QVariantList& row(int i) {
        // The template is changed in place, so the returned reference shows row i only until a row
        // with the same i % 1024 is asked for: row 1024 overwrites row 0. Use the values before
        // asking for more rows, and do not share this between threads.
        QVariantList& v = templates[size_t(i % 1024)];
        v[0] = qint64(i + 1);
        v[4] = callsign(i);
        return v;
    }
};

struct Shared {
    QTemporaryDir dir;
    RowSource rows;
    QString layerFile, rawFile;
    double layerRate = 0, rawRate = 0;
};
// Points at main's local Shared, whose temporary folder goes away with it, so it is valid only
// while main runs.
Shared* g = nullptr;

// The -wal and -shm companions go too, because a log left from an earlier round must not meet the
// new database file. Both insert routes start here, which gives them the same columns and indexes.
void createEmpty(const QString& path) {
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    auto db = Database::create(path);
    db->createTable(logbookTable());
}

// AddNew/setValue by position/Update on a table-type recordset in one
// transaction: how importers and the QSO save routines write.
double insertThroughLayer() {
    createEmpty(g->layerFile);
    auto db = Database::open(g->layerFile);
    auto rs = db->openRecordset(QStringLiteral("LibroRidedir"), RecordsetType::Table);
    // The clock starts after the file is created and opened, and stops after the commit, so the
    // rate covers row building, inserts and commit.
    const auto start = std::chrono::steady_clock::now();
    db->beginTrans();
    for (int i = 0; i < kRows; ++i) {
        const QVariantList& v = g->rows.row(i);
        rs->addNew();
        for (int c = 0; c < kColumnCount; ++c)
            if (v[c].isValid()) rs->setValue(c, v[c]);
        rs->update();
    }
    db->commitTrans();
    return kRows / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The other benchmarks read the file that the layer wrote, once the kernel
// has written back what the inserts left.
void ensureLayerFile() {
    // A rate of 0 means that no layer file has been written yet. The readers call this before
    // their timing loop, so the build is not in their figures, and a filter that leaves out the
    // bulk insert still works.
    if (g->layerRate == 0) {
        g->layerRate = insertThroughLayer();
        ::sync();
    }
}

// The same rows through one prepared statement, bound straight from the
// values the caller holds.
double insertRaw() {
    createEmpty(g->rawFile);
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE the open relies on createEmpty having made the file. NOMUTEX fits
    // because a single thread uses the connection.
    sqlite3_open_v2(QFile::encodeName(g->rawFile).constData(), &db,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // In WAL mode with synchronous NORMAL, SQLite does not sync the log at each commit, only
    // around checkpoints.
    sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    QByteArray sql = "INSERT INTO LibroRidedir (";
    // Gives "NumeroQso", "Base" and so on in kColumns order, so column c belongs to parameter c +
    // 1; SQLite counts parameters from 1.
    for (int c = 0; c < kColumnCount; ++c) sql += QByteArray(c ? ", " : "") + '"' + kColumns[c].name + '"';
    sql += ") VALUES (";
    for (int c = 0; c < kColumnCount; ++c) sql += c ? ", ?" : "?";
    sql += ")";
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v3(db, sql.constData(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    // One buffer per column keeps the UTF-8 bytes alive until the step. The texts are bound with
    // SQLITE_STATIC, which makes no copy, so a single buffer reused across columns would change
    // texts already bound.
    std::vector<QByteArray> texts(kColumnCount);
    bool ok = true;
    const auto start = std::chrono::steady_clock::now();
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (int i = 0; i < kRows; ++i) {
        const QVariantList& v = g->rows.row(i);
        for (int c = 0; c < kColumnCount; ++c) {
            const QVariant& x = v[c];
            switch (x.typeId()) {
                case QMetaType::UnknownType:
                    // sqlite3_reset keeps the old bindings, so a null has to be bound explicitly
                    // or the previous row's value would be inserted again.
                    sqlite3_bind_null(st, c + 1);
                    break;
                case QMetaType::LongLong:
                    sqlite3_bind_int64(st, c + 1, x.toLongLong());
                    break;
                case QMetaType::Double:
                    // KmDistancia is a Single, hence the pass through float. The generated
                    // distances are whole numbers below 20000, which a float holds exactly.
                    sqlite3_bind_double(st, c + 1, double(float(x.toDouble())));
                    break;
                case QMetaType::QDateTime: {
                    const QDateTime dt = x.toDateTime();
                    // buf dies at the end of this case, before the step, so it is bound with
                    // SQLITE_TRANSIENT to make SQLite copy it. The text has 19 characters, for
                    // example 2013-02-14T00:00:00.
                    char buf[32];
                    const int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d",
                                                dt.date().year(), dt.date().month(), dt.date().day(),
                                                dt.time().hour(), dt.time().minute(), dt.time().second());
                    sqlite3_bind_text(st, c + 1, buf, n, SQLITE_TRANSIENT);
                    break;
                }
                default:
                    texts[size_t(c)] = x.toString().toUtf8();
                    sqlite3_bind_text(st, c + 1, texts[size_t(c)].constData(), int(texts[size_t(c)].size()),
                                      SQLITE_STATIC);
                    break;
            }
        }
        // The step stands left of && so that it still runs after an earlier failure; one failed
        // row is enough to make the function return 0.
        ok = sqlite3_step(st) == SQLITE_DONE && ok;
        // A statement that has been stepped must be reset before its parameters can be bound
        // again.
        sqlite3_reset(st);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const double rate =
        kRows / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The statement goes first: sqlite3_close refuses to close a connection that still has one.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ok ? rate : 0;
}

// Raw and layer in turn, each on a fresh file after a sync, three times;
// the best rate of each counts (the file system's write-back varies a lot
// from one 250,000-row run to the next, whichever path it is).
void BM_BulkInsertRawAndLayer(benchmark::State& state) {
    for (auto _ : state) {
        double raw = 0, layer = 0;
        for (int round = 0, rounds = bv::bench::Tamano(3, 1); round < rounds; ++round) {
            ::sync();
            // A failed raw run returns 0 and cannot win the maximum, so the error below is raised
            // when no round gave a rate.
            raw = std::max(raw, insertRaw());
            ::sync();
            layer = std::max(layer, insertThroughLayer());
        }
        g->rawRate = raw;
        // This also tells ensureLayerFile that the layer file exists, so a reader that runs later
        // does not build it again.
        g->layerRate = layer;
        if (raw == 0) state.SkipWithError("raw insert failed");
    }
    state.counters["raw_rows/s"] = g->rawRate;
    state.counters["layer_rows/s"] = g->layerRate;
    state.counters["layer/raw"] = g->rawRate > 0 ? g->layerRate / g->rawRate : 0;
}

void BM_SeekCallsign(benchmark::State& state) {
    ensureLayerFile();
    auto db = Database::open(g->layerFile);
    auto rs = db->openRecordset(QStringLiteral("LibroRidedir"), RecordsetType::Table);
    rs->setIndex(QStringLiteral("ClaveIndicativo"));
    QRandomGenerator rng(1);
    std::vector<QString> calls;
    // The keys are prepared before timing. They are lower case while the stored callsigns are
    // upper case, so a match depends on the index comparing without regard to case.
    for (int i = 0; i < 4096; ++i) calls.push_back(callsign(int(rng.bounded(kRows))).toLower());
    size_t k = 0;
    for (auto _ : state) {
        // The keys are used in a circle: iteration 4097 seeks the first one again.
        rs->seek(QStringLiteral("="), {calls[k++ % calls.size()]});
        if (rs->noMatch()) state.SkipWithError("callsign not found");
        // Argument 0 times the seek alone; argument 1 adds reading the callsign from the row
        // found.
        if (state.range(0)) benchmark::DoNotOptimize(rs->value(4));
    }
}

void BM_MoveTo200000AndBack(benchmark::State& state) {
    ensureLayerFile();
    auto db = Database::open(g->layerFile);
    auto rs = db->openRecordset(QStringLiteral("LibroRidedir"), RecordsetType::Table);
    rs->setIndex(QStringLiteral("ClaveNumero"));
    for (auto _ : state) {
        rs->setAbsolutePosition(kFarRow);
        // Positions count from 0 and QSO numbers from 1, so position 200000 must hold number
        // 200001.
        if (rs->value(0).toLongLong() != kFarRow + 1) state.SkipWithError("wrong row");
        for (int i = 0; i < 8; ++i) {
            rs->moveNext();
            benchmark::DoNotOptimize(rs->value(4));
        }
        for (int i = 0; i < 8; ++i) {
            rs->movePrevious();
            benchmark::DoNotOptimize(rs->value(4));
        }
        // Eight steps on and eight back have to end on the starting position, which checks that
        // the position is kept right while moving.
        if (rs->absolutePosition() != kFarRow) state.SkipWithError("wrong position");
    }
}

void BM_RecordCount(benchmark::State& state) {
    ensureLayerFile();
    auto db = Database::open(g->layerFile);
    for (auto _ : state) {
        // The recordset is opened inside the loop, so opening is timed and a count held by an
        // earlier recordset object cannot be reused.
        auto rs = db->openRecordset(QStringLiteral("LibroRidedir"), RecordsetType::Table);
        if (rs->recordCount() != kRows) state.SkipWithError("wrong count");
    }
}

// The second number in statm is the resident set in pages; with 4096-byte pages, 1500 pages give
// 6000 KiB. The result is 0 if the file cannot be opened or parsed.
long residentKiB() {
    FILE* f = std::fopen("/proc/self/statm", "r");
    long size = 0, resident = 0;
    if (f) {
        if (std::fscanf(f, "%ld %ld", &size, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Walks every row in callsign order reading one field; the resident set
// must not grow with the table (the page cache of SQLite is bounded).
void BM_WalkAllRowsMemory(benchmark::State& state) {
    ensureLayerFile();
    auto db = Database::open(g->layerFile);
    for (auto _ : state) {
        auto rs = db->openRecordset(QStringLiteral("LibroRidedir"), RecordsetType::Table);
        rs->setIndex(QStringLiteral("ClaveIndicativo"));
        // Taken after the index is set, so the growth figures leave out opening the recordset and
        // choosing the order.
        const long before = residentKiB();
        long peak = before, at25 = 0;
        qint64 n = 0;
        for (; !rs->eof(); rs->moveNext()) {
            benchmark::DoNotOptimize(rs->value(4));
            // Sampling every 10,000 rows keeps the reads of /proc rare. A table shorter than that
            // takes no sample, and its whole-walk growth reads 0.
            if (++n % 10000 == 0) peak = std::max(peak, residentKiB());
            // With 250,000 rows this is row 62,500. If memory is bounded, growth up to here is
            // close to growth over the whole walk; growth that follows the table would be about
            // four times as large.
            if (n == kRows / 4) at25 = residentKiB();
        }
        const long after = residentKiB();
        state.counters["rows"] = double(n);
        state.counters["RSS_growth_first_quarter_KiB"] = double(at25 - before);
        state.counters["RSS_growth_whole_walk_KiB"] = double(peak - before);
        state.counters["RSS_growth_after_KiB"] = double(after - before);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Shared shared;
    g = &shared;
    shared.layerFile = shared.dir.filePath(QStringLiteral("LibroLayer.mdb"));
    shared.rawFile = shared.dir.filePath(QStringLiteral("LibroRaw.mdb"));

    // The readers are registered ahead of the bulk insert, so the first one selected usually pays
    // for building the layer file, outside its timing loop.
    benchmark::RegisterBenchmark("Seek/callsign", BM_SeekCallsign)->Arg(0)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Seek/callsign_and_read", BM_SeekCallsign)
        ->Arg(1)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Position/row_200000_then_8_on_and_back", BM_MoveTo200000AndBack)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RecordCount/250k", BM_RecordCount)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Memory/walk_all_rows", BM_WalkAllRowsMemory)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BulkInsert/raw_and_layer_250k_best_of_3", BM_BulkInsertRawAndLayer)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // rawRate is set only by the bulk insert benchmark, so a run filtered to the readers prints no
    // verdict.
    if (shared.layerRate > 0 && shared.rawRate > 0)
        std::printf(
            "\nBulk insert: layer %.0f rows/s, raw SQLite %.0f rows/s, layer/raw = %.1f%% (target >= 80%%)\n",
            shared.layerRate, shared.rawRate, 100.0 * shared.layerRate / shared.rawRate);
    return 0;
}
