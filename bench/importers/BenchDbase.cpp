// The dBase log conversion through its two passes on a table of 100,000
// records (20,000 callsigns of several countries, five QSOs each) with ten
// pairs. The texts that the patterns leave to the operator (short bands, every
// mode) are answered beforehand, as by an earlier import of the same run, so
// no question is shown. Target: both passes in 10 s or less.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <memory>

#include "Compartidos.h"
#include "Principal.h"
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

void ConversionDosPasadas(benchmark::State& state) {
    DatosDbase& d = bench::Compartido<DatosDbase>();
    const importadores::RutasConversionDbase rutas{d.carpeta.Libro(), d.carpeta.Paises(),
                                                   d.carpeta.Ruta(QStringLiteral("Estacion.Mdb"))};
    const importadores::EtiquetasDbase etiquetas = importadores::LeeEtiquetasBanda(rutas.libro);
    for (auto _ : state) {
        state.PauseTiming();
        // Each run on the databases as they were before the first.
        db::replaceDatabase(d.libroLimpio, rutas.libro);
        db::replaceDatabase(d.estacionesLimpia, rutas.estaciones);
        Responde(etiquetas);
        Anfitrion anfitrion;
        state.ResumeTiming();
        const auto r = importadores::ConvierteLogDbase(d.tabla, d.pares, rutas, etiquetas, anfitrion);
        state.PauseTiming();
        if (!r.error.isEmpty() || !r.libro || r.qsos != kRegistros || r.qsosPerdidos ||
            r.estacionesPerdidas || anfitrion.preguntas) {
            std::fprintf(stderr, "%s: %lld QSO, %lld perdidos, %d preguntas (%s)\n", qPrintable(r.error),
                         static_cast<long long>(r.qsos), static_cast<long long>(r.qsosPerdidos),
                         anfitrion.preguntas, qPrintable(anfitrion.textos.mid(0, 5).join(u' ')));
            state.SkipWithError("la conversión no ha terminado bien");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(ConversionDosPasadas)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(3, 1));

}  // namespace

int main(int argc, char** argv) {
    return bv::bench::Principal(argc, argv);
}
