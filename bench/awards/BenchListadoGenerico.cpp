// The generic list of an award list of 5,000 lines to its PDF: both passes
// through the work table into ListaGenerico (112 pages of 45 rows) and the
// template run into a PDF file. Target: 2 s or less.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <cstdio>

#include "Compartidos.h"
#include "DatosDiplomas.h"
#include "Principal.h"
#include "awards/lista/ListadosLista.h"
#include "awards/lista/RegistroLista.h"
#include "platform/db/Database.h"
#include "platform/report/Report.h"
#include "support/TempFolder.h"

namespace {

using namespace bv;

// The page check at the end follows from this count: at 45 rows a page, 5,000 lines must give
// (5000 + 44) / 45 = 112 pages and 50 lines must give 2.
const int kLineas = bench::Tamano(5000, 50);

// The folder is declared first and so destroyed last, after this struct has let go of its handle
// on the database lying in it.
struct Datos {
    test::TempFolder carpeta{true};
    std::shared_ptr<db::Database> diplomas;
    diplomas::EntradaGenerico entrada;
    report::Template plantilla;

    Datos() {
        bench::CopiaPlantilla(carpeta, "BvDXX03", "Zudevivo.Mdb");
        const QString base = carpeta.file(QStringLiteral("Zudevivo.Mdb"));
        diplomas = db::Database::open(base);
        const char* bandas[] = {"1.8", "3.5", "7", "14", "21", "28", "144"};
        for (int i = 0; i < kLineas; ++i) {
            diplomas::RegistroLista r = diplomas::RegistroListaVacio();
            r.Entidad = diplomas::Ancho(QStringLiteral("P%1").arg(i % 340), 17);
            // Bands repeat every 7 lines and entities every 340; as 7 and 340 share no factor, a
            // pair of the two comes back only after 2,380 lines.
            r.Banda = diplomas::Ancho(QString::fromLatin1(bandas[i % 7]), 5);
            r.Modo = diplomas::Ancho(QStringLiteral("SSB"), 6);
            r.NumeroQso = diplomas::Ancho(QString::number(i + 1), 6);
            r.Indicativo = diplomas::Ancho(QStringLiteral("EA%1X").arg(i), 10);
            r.Fecha = QStringLiteral("%1-03-24").arg(1 + i % 28, 2, 10, QLatin1Char('0'));
            r.EntidadReal = QStringLiteral("PAIS NUMERO %1").arg(i % 340);
            r.Provincia = diplomas::Ancho(QStringLiteral("MADRID"), 22);
            entrada.Lineas << diplomas::LineaLista(r);
        }
        entrada.Criterio = QStringLiteral("Paises");
        entrada.Validas.Provincias = true;
        entrada.Orden = QStringLiteral("Banda");
        // The environment variable, when set, wins over the path compiled in, so the binary can
        // run against another source tree.
        plantilla =
            report::loadTemplate(QDir(qEnvironmentVariable("BV_SOURCE_DIR", QStringLiteral(BV_SOURCE_DIR)))
                                     .filePath(QStringLiteral("data/informes/LogGen.rpt")));
    }
};

Datos& LosDatos() {
    return bench::Compartido<Datos>();
}

void GenericoHastaElPdf(benchmark::State& state) {
    Datos& d = LosDatos();
    const QString pdf = d.carpeta.file(QStringLiteral("lista.pdf"));
    int paginas = 0;
    for (auto _ : state) {
        // Each pass makes the work table again before filling it, and the report reads it last, so
        // these steps cannot change places.
        diplomas::CreaTablaListaGenericoTemp(d.diplomas->path());
        diplomas::EscribeListaGenerico(*d.diplomas, d.entrada, {});
        report::Report r(d.plantilla, d.diplomas);
        r.writePdf(pdf);
        // The page count is a query of the check, not of the listing, so it is kept off the clock.
        state.PauseTiming();
        paginas =
            int(d.diplomas->scalar(QStringLiteral("SELECT MAX(Pagina) FROM ListaGenerico")).toLongLong());
        state.ResumeTiming();
    }
    // Adding 44 before the integer division rounds up, so a partly filled last page counts. Only
    // the state left by the last pass is checked.
    if (paginas != (kLineas + 44) / 45 || QFile(pdf).size() == 0) {
        std::fprintf(stderr, "%d páginas\n", paginas);
        state.SkipWithError("la lista no ha llegado entera al PDF");
    }
}
BENCHMARK(GenericoHastaElPdf)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(5, 1));

}  // namespace

int main(int argc, char** argv) {
    return bv::bench::Principal(argc, argv, [] { LosDatos(); });
}
