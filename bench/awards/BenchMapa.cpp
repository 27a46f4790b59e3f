// The award map on the shipped world map "MundoD": an award of all 340
// countries, half of them worked and a quarter confirmed, drawn by name
// (target 200 ms or less); and the locator grid of a square award with the
// names of all 32,400 squares looked at (target 200 ms or less).

#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <memory>

#include "Compartidos.h"
#include "DatosDiplomas.h"
#include "Principal.h"
#include "awards/mapa/DLocator.h"
#include "awards/nucleo/Diplomas.h"
#include "awards/nucleo/LineaEstadistica.h"
#include "awards/nucleo/ProvinciasDiplomas.h"
#include "platform/db/Database.h"
#include "support/TempFolder.h"

namespace {

using namespace bv;

constexpr int kPaises = 340;

// The window comes last and so is destroyed first: its callback captures this struct and reads
// `entrada`, which has to outlive it.
struct DatosMapa {
    test::TempFolder carpeta{true};
    diplomas::EntradaMapaDiploma entrada;
    std::unique_ptr<diplomas::DLocator> v;

    DatosMapa() {
        diplomas::ReiniciaDiplomas();
        diplomas::CargaTablaProvincias(diplomas::Diplomas());
        bench::CopiaPlantilla(carpeta, "Mapas.Mdb", "Mapas.Mdb");
        auto paises = db::Database::create(carpeta.file(QStringLiteral("Paises.Mdb")));
        paises->execute(
            QStringLiteral("CREATE TABLE Dxcc (Dxcc TEXT, Pais TEXT, Latitud TEXT, Longitud TEXT)"));
        // One transaction around all the inserts spares a commit for each row.
        paises->beginTrans();
        for (int i = 0; i < kPaises; ++i) {
            const QString codigo = QString::number(i + 1);
            // Coordinates are stored as text, the latitude with a decimal comma and the longitude
            // with a point. For i = 1 they are "-23,5" and "-127.25".
            paises->execute(QStringLiteral("INSERT INTO Dxcc VALUES (?, ?, ?, ?)"),
                            {codigo, QStringLiteral("PAIS NUMERO %1").arg(i + 1),
                             QString::number(-60 + (i * 37) % 140) + QStringLiteral(",5"),
                             QString::number(-180 + (i * 53) % 360) + QStringLiteral(".25")});
            // Odd values of i get a country but no award line, which leaves 170 lines. Of the even
            // ones, multiples of 4 are confirmed too: i = 0 gives country 1 worked and confirmed,
            // i = 2 gives country 3 worked only.
            if (i % 2) continue;
            diplomas::RegistroEstadistica r;
            r.Entidad = codigo + QStringLiteral(":PAIS NUMERO ") + codigo;
            r.Trabajados = QStringLiteral("3");
            r.Confirmados = i % 4 ? QStringLiteral("0") : QStringLiteral("1");
            entrada.Lineas << diplomas::EscribeLinea(r, 0, 0);
        }
        paises->commitTrans();
        paises->close();
        entrada.BasePaises = carpeta.file(QStringLiteral("Paises.Mdb"));
        entrada.Criterio = QStringLiteral("Paises");
        entrada.ListaPaises = {QStringLiteral("*--->*Todos")};
        // The callback returns a copy of `entrada` as it stands at the call, so a benchmark
        // changes what the window is given by editing the struct.
        v = std::make_unique<diplomas::DLocator>([this] { return entrada; }, nullptr);
        v->Load();
        // Without the expected map at full size the timings would mean nothing, so the program
        // ends here.
        if (v->MapaActual != QStringLiteral("Mundo") || v->Imagen().width() < 1000) std::exit(2);
    }
};

void TodosLosPaises(benchmark::State& estado) {
    auto& d = bench::Compartido<DatosMapa>();
    // Only the criterion is set here. RejillaConNombres empties the shared award lines and nobody
    // refills them, so this benchmark has to stay registered before it.
    d.entrada.Criterio = QStringLiteral("Paises");
    for (auto _ : estado) d.v->DibujaMapaEntidades();
}
BENCHMARK(TodosLosPaises)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(10, 1));

void RejillaConNombres(benchmark::State& estado) {
    auto& d = bench::Compartido<DatosMapa>();
    d.entrada.Criterio = QStringLiteral("Cuadrículas");
    d.entrada.ListaCua = {QStringLiteral("*")};
    d.entrada.Lineas.clear();
    // Both boxes are looked up by object name, which must match the names the window gives them.
    // They are ticked before the loop, so whatever the change sets off stays out of the timing.
    d.v->findChild<QCheckBox*>(QStringLiteral("VerCuadriculas"))->setChecked(true);
    d.v->findChild<QCheckBox*>(QStringLiteral("NombreCuadricula"))->setChecked(true);
    for (auto _ : estado) d.v->DibujaMapaEntidades();
}
BENCHMARK(RejillaConNombres)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(10, 1));

}  // namespace

int main(int argc, char** argv) {
    return bv::bench::Principal(argc, argv, [] { bench::Compartido<DatosMapa>(); });
}
