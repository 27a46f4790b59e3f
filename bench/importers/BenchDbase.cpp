// The dBase log conversion through its two passes on a table of 100,000
// records (20,000 callsigns of several countries, five QSOs each) with ten
// pairs. The texts that the patterns leave to the operator (short bands, every
// mode) are answered beforehand, as by an earlier import of the same run, so
// no question is shown. Target: both passes in 10 s or less; beside it the
// baseline of the records read and inserted as QSOs by stdio and SQLite
// alone, the two taken in turns in one run, each on the clean databases,
// and the conversion's ratio to it printed with the verdict.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <cstdio>
#include <memory>

#include "Compartidos.h"
#include "SqliteDirecto.h"
#include "Principal.h"
#include "Turnos.h"
#include "PruebaImportacion.h"
#include "importers/ConversionDbase.h"
#include "importers/NormalizacionDbase.h"
#include "platform/db/Database.h"
#include "platform/files/Dbf.h"
#include "support/EscritorDbf.h"

namespace {

using namespace bv;

const int kRegistros = bench::Tamano(100000, 200);

// A host that answers yes between the passes and is never asked.
class Anfitrion : public importadores::AnfitrionConversionDbase {
public:
    int preguntas = 0;
    void Proceso(const QString&) override {}
    void Avance(int) override {}
    bool ConfirmaLibro() override { return true; }
    QStringList textos;
    void PreguntaBanda(const QString& t) override {
        ++preguntas;
        textos << t;
    }
    void PreguntaModo(const QString& t) override {
        ++preguntas;
        textos << t;
    }
};

struct DatosDbase {
    importadorestest::CarpetaUrdimex carpeta;
    QString libroLimpio, estacionesLimpia;
    files::TablaDbf tabla;
    const QStringList pares{"CALL=Indicativo", "BAND=Banda",        "MODE=Modo",       "FECHA=FechaQso",
                            "HORA=HoraQso",    "RSTE=RsEnviado",    "RSTR=RsRecibido", "NOMBRE=Operador",
                            "PROV=Provincia",  "QSL=FechaReciboQsl"};

    DatosDbase() {
        test::EscritorDbf e({{"CALL", 'C', 14},
                             {"BAND", 'C', 8},
                             {"MODE", 'C', 6},
                             {"FECHA", 'D', 8},
                             {"HORA", 'C', 5},
                             {"RSTE", 'C', 3},
                             {"RSTR", 'C', 3},
                             {"NOMBRE", 'C', 20},
                             {"PROV", 'C', 4},
                             {"QSL", 'L', 1}});
        static const char* const prefijos[] = {"EA4", "EA7", "F5", "DL1", "G4", "I2", "ON4", "EA8/F6"};
        static const char* const bandas[] = {"14.200", "7", "21", "3.7", "28.5", "144.300", "10M", "1.830"};
        static const char* const modos[] = {"SSB", "CW", "LSB", "RTTY", "FM"};
        static const char* const provincias[] = {"M", "B", "SE", "V", "MADRID", ""};
        for (int n = 0; n < kRegistros; ++n) {
            const int estacion = n % (kRegistros / 5);
            const QByteArray indicativo =
                QByteArray(prefijos[estacion % 8]) + QByteArray::number(estacion, 36).toUpper();
            const QByteArray fecha = QByteArray::number(2000 + n % 24) +
                                     QByteArray::number(101 + n % 12).right(2) +
                                     QByteArray::number(101 + n % 28).right(2);
            e.Anade({indicativo, bandas[n % 8], modos[n % 5], fecha, QByteArray::number(n % 2400), "59", "57",
                     "OPERADOR " + QByteArray::number(estacion), provincias[estacion % 6],
                     n % 3 ? "T" : "F"});
        }
        const QString fichero = carpeta.Escribe(QStringLiteral("LOG.DBF"), e.Bytes());
        QString error;
        if (!tabla.Abre(fichero, error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            std::exit(1);
        }
        libroLimpio = carpeta.Ruta(QStringLiteral("Limpio.mdb"));
        estacionesLimpia = carpeta.Ruta(QStringLiteral("EstacionLimpia.mdb"));
        db::copyDatabase(carpeta.Libro(), libroLimpio);
        db::copyDatabase(carpeta.Ruta(QStringLiteral("Estacion.Mdb")), estacionesLimpia);
    }
};

// The answers an operator would have given: each text to the label it names.
void Responde(const importadores::EtiquetasDbase& etiquetas) {
    auto& e = importadores::Equivalencias();
    e = {};
    for (const char* banda : {"7", "21"})
        if (const int k = int(etiquetas.bandas.indexOf(QString::fromLatin1(banda))); k >= 0)
            e.EquivalenciasBanda[k] = QString::fromLatin1(banda);
    // SSB is no label of the logbook: its operator took USB for it.
    const char* const modos[][2] = {
        {"SSB", "USB"}, {"CW", "CW"}, {"LSB", "LSB"}, {"RTTY", "RTTY"}, {"FM", "FM"}};
    for (const auto& m : modos)
        if (const int k = int(etiquetas.modos.indexOf(QString::fromLatin1(m[1]))); k >= 0)
            e.EquivalenciasModo[k] = QString::fromLatin1(m[0]);
}

// One conversion on the databases as they were before the first; its
// milliseconds, negative when it did not end well.
double UnaConversion(DatosDbase& d) {
    const importadores::RutasConversionDbase rutas{d.carpeta.Libro(), d.carpeta.Paises(),
                                                   d.carpeta.Ruta(QStringLiteral("Estacion.Mdb"))};
    db::replaceDatabase(d.libroLimpio, rutas.libro);
    db::replaceDatabase(d.estacionesLimpia, rutas.estaciones);
    const importadores::EtiquetasDbase etiquetas = importadores::LeeEtiquetasBanda(rutas.libro);
    Responde(etiquetas);
    Anfitrion anfitrion;
    importadores::ResultadoConversionDbase r;
    const double ms = bench::Milisegundos(
        [&] { r = importadores::ConvierteLogDbase(d.tabla, d.pares, rutas, etiquetas, anfitrion); });
    if (!r.error.isEmpty() || !r.libro || r.qsos != kRegistros || r.qsosPerdidos || r.estacionesPerdidas ||
        anfitrion.preguntas) {
        std::fprintf(stderr, "%s: %lld QSO, %lld perdidos, %d preguntas (%s)\n", qPrintable(r.error),
                     static_cast<long long>(r.qsos), static_cast<long long>(r.qsosPerdidos), anfitrion.preguntas,
                     qPrintable(anfitrion.textos.mid(0, 5).join(u' ')));
        return -1;
    }
    return ms;
}

// Baseline: the file read whole and each record's ten fields inserted into
// the clean logbook's LibroRidedir in one transaction, by stdio and SQLite.
double UnaReferencia(DatosDbase& d) {
    const QByteArray fichero = d.carpeta.Ruta(QStringLiteral("LOG.DBF")).toLocal8Bit();
    const QByteArray copia = d.carpeta.Ruta(QStringLiteral("Referencia.mdb")).toLocal8Bit();
    QFile::remove(QString::fromLocal8Bit(copia));
    db::copyDatabase(d.libroLimpio, QString::fromLocal8Bit(copia));
    long long filas = 0;
    const double ms = bench::Milisegundos([&] {
        std::FILE* f = std::fopen(fichero.constData(), "rb");
        std::fseek(f, 0, SEEK_END);
        QByteArray bytes(std::ftell(f), Qt::Uninitialized);
        std::fseek(f, 0, SEEK_SET);
        if (std::fread(bytes.data(), 1, size_t(bytes.size()), f) != size_t(bytes.size())) bytes.clear();
        std::fclose(f);
        const auto u16 = [&](int i) { return int(uchar(bytes[i])) | int(uchar(bytes[i + 1])) << 8; };
        const int cabecera = bytes.size() > 12 ? u16(8) : 0, largo = bytes.size() > 12 ? u16(10) : 1;
        static const int anchos[] = {14, 8, 6, 8, 5, 3, 3, 20, 4, 1};
        sqlite3* h = nullptr;
        sqlite3_open_v2(copia.constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
        bench::Ejecuta(h, "BEGIN");
        sqlite3_stmt* st = bench::Prepara(
            h, "INSERT INTO LibroRidedir (NumeroQso, Indicativo, Banda, Modo, FechaQso, HoraQso, RsEnviado, "
               "RsRecibido, Operador, Provincia, QSLViaRecibida) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (int r = cabecera; r + largo <= bytes.size(); r += largo) {
            int c = r + 1;
            sqlite3_bind_int64(st, 1, ++filas);
            for (int k = 0; k < 10; ++k) {
                const QByteArray v = QByteArray::fromRawData(bytes.constData() + c, anchos[k]).trimmed();
                sqlite3_bind_text(st, k + 2, v.constData(), int(v.size()), SQLITE_TRANSIENT);
                c += anchos[k];
            }
            bench::Paso(h, st);
        }
        sqlite3_finalize(st);
        bench::Ejecuta(h, "COMMIT");
        sqlite3_close(h);
    });
    if (filas != kRegistros) {
        std::fprintf(stderr, "no se leyeron todos los registros\n");
        return -1;
    }
    return ms;
}

// The two in turns: the conversion against its 10 s, its ratio to the
// baseline printed beside it.
void ConversionDosPasadas(benchmark::State& state) {
    DatosDbase& d = bench::Compartido<DatosDbase>();
    for (auto _ : state) {
        bench::Turnos turnos("conversión dBase de dos pasadas frente a SQLite y stdio solos", bench::Tamano(3, 1));
        const int conversion = turnos.Lado("conversión (dos pasadas)", [&] { return UnaConversion(d); });
        const int referencia = turnos.Lado("referencia SQLite y stdio", [&] { return UnaReferencia(d); });
        if (!turnos.Corre()) {
            state.SkipWithError("la conversión no ha terminado bien");
            break;
        }
        turnos.Limite(conversion, 10000);
        const double suelo = turnos.MedianaDe(referencia);
        const double proporcion = suelo > 0 ? turnos.MedianaDe(conversion) / suelo : 0;
        std::printf("  conversión / referencia: proporción %.2f (las medianas)\n", proporcion);
        state.counters["proporcion"] = proporcion;
    }
}
BENCHMARK(ConversionDosPasadas)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return bv::bench::Principal(argc, argv);
}
