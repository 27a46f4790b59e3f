// ExtraeImagenMapa of the largest picture of the shipped maps (target: at
// most 50 ms a call), and the memory it takes: the picture goes to the file
// in pieces, so the process grows by about a piece, not by the picture.
// Reading every cell of the shoreline file, as the map drawing does, and the
// memory its lines hold (target: at most twice their points).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "geo/Mapas.h"
#include "geo/generador/Costas.h"
#include "platform/db/Database.h"

namespace {

using namespace bv;

long RssKiB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:")) return l.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

struct Datos {
    QTemporaryDir carpeta;
    QString base, mayor;
    qint64 largo = 0;
    Datos() {
        qputenv("BRIVANTE_HOME", QFile::encodeName(carpeta.path()));
        base = QDir(carpeta.path()).filePath(QString::fromLatin1(geo::kBaseGeoMapas));
        QFile::copy(QStringLiteral(BV_CARPETA_PLANTILLAS "/") + QString::fromLatin1(geo::kBaseGeoMapas), base);
        QFile::copy(QStringLiteral(BV_CARPETA_PLANTILLAS "/") + QString::fromLatin1(geo::kBaseMapas),
                    QDir(carpeta.path()).filePath(QString::fromLatin1(geo::kBaseMapas)));
        // The largest picture of either file.
        for (const QString& b : {base, QDir(carpeta.path()).filePath(QString::fromLatin1(geo::kBaseMapas))}) {
            auto db = db::Database::open(b, db::Database::Mode::ReadOnly);
            auto r = db->openRecordset(
                QStringLiteral("SELECT Pais, length(DatosMapa) AS L FROM Mapas ORDER BY L DESC LIMIT 1"),
                db::RecordsetType::Snapshot);
            if (!r->eof() && r->value(QStringLiteral("L")).toLongLong() > largo) {
                largo = r->value(QStringLiteral("L")).toLongLong();
                mayor = r->text(QStringLiteral("Pais"));
                base = b;
            }
            r.reset();
            db->close();
        }
    }
};

Datos* g = nullptr;

void BM_ExtraeMayor(benchmark::State& state) {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    geo::ExtraeImagenMapa(g->base, g->mayor, x1, y1, x2, y2);  // the file cache warm, as in use
    const long antes = RssKiB();
    long pico = antes;
    for (auto _ : state) {
        geo::ExtraeImagenMapa(g->base, g->mayor, x1, y1, x2, y2);
        pico = std::max(pico, RssKiB());
    }
    state.counters["picture_bytes"] = double(g->largo);
    state.counters["RSS_growth_KiB"] = double(pico - antes);
    state.counters["piece_KiB"] = geo::kTrozoMapa / 1024.0;
}

void BM_CeldasCostas(benchmark::State& state) {
    QFile f(QStringLiteral(BV_COSTAS_WVS));
    if (!f.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no shoreline file");
        return;
    }
    const geo::generador::CostasWvs costas(f.readAll());
    const int paso = qEnvironmentVariableIsSet("BV_BENCH_MINIMO") ? 30 : 1;
    qint64 puntos = 0, retenidos = 0;
    for (auto _ : state) {
        puntos = retenidos = 0;
        for (int lat = -90; lat < 90; lat += paso)
            for (int lon = -180; lon < 180; lon += paso)
                for (const auto& l : costas.Celda(lat, lon)) {
                    puntos += l.size();
                    retenidos += l.capacity();
                }
    }
    state.counters["points"] = double(puntos);
    state.counters["held_per_point"] = puntos ? double(retenidos) / double(puntos) : 0.0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Datos datos;
    g = &datos;
    if (datos.mayor.isEmpty()) {
        std::fprintf(stderr, "ERROR OCCURRED: no map pictures in %s\n", BV_CARPETA_PLANTILLAS);
        return 1;
    }
    std::printf("Largest picture: %s, %lld bytes (target: at most 50 ms a call)\n", qPrintable(datos.mayor),
                static_cast<long long>(datos.largo));
    benchmark::RegisterBenchmark("ExtraeImagenMapa/largest", BM_ExtraeMayor)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CostasWvs/every_cell", BM_CeldasCostas)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
