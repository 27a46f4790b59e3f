// The award list window of a country award on a logbook of 250,000 QSOs of
// 340 countries, one of them with 30,000 QSOs, with a stored list of 340
// lines (one QSO per country): opening the window over the statistics
// window to its status box (the entities copied, the first entity's view,
// the stored list read back against the logbook, the status). Target: 1 s or
// less. Then the view of the country with 30,000 QSOs. Target: 500 ms or less.
// Then the automatic list and the status with obligatory municipalities.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <cstdio>
#include <memory>

#include "Compartidos.h"
#include "Principal.h"
#include "DatosDiplomas.h"
#include "SqliteDirecto.h"
#include "awards/nucleo/Diplomas.h"
#include "awards/estadistica/FEstadist.h"
#include "awards/nucleo/LineaEstadistica.h"
#include "awards/lista/ListLog.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "support/TempFolder.h"

namespace {

using namespace bv;

const int kQsos = bench::Tamano(250000, 3000);
const int kPaises = 340;
const int kGrande = bench::Tamano(30000, 400);  // QSOs of country P200
const int kGrandeEs = 200;
const int kPueblos = 300;

using bench::Ejecuta;
using bench::Paso;

using bench::Texto;

// The country of QSO q: the first kGrande are P200, the rest spread over
// the others.
int Pais(int q) {
    if (q <= kGrande) return kGrandeEs;
    const int p = q % kPaises;
    return p == kGrandeEs ? p + 1 : p;
}
// The stored QSO of country c: its last one.
int QsoGuardado(int c) {
    if (c == kGrandeEs) return kGrande;
    for (int q = kQsos;; --q)
        if (Pais(q) == c) return q;
}

struct Datos {
    test::TempFolder carpeta{true};
    std::shared_ptr<db::Database> diplomas;
    std::unique_ptr<diplomas::FEstadist> estadistica;

    Datos() {
        bench::CopiaPlantilla(carpeta, "BvLXX01", "Vortana.Mdb");
        bench::CopiaPlantilla(carpeta, "BvDXX03", "Zudevivo.Mdb");
        bench::CreaPaisesNumerados(carpeta.file(QStringLiteral("Terbalo.Mdb")), kPaises);
        sqlite3* l = bench::AbreDirecto(carpeta.file(QStringLiteral("Vortana.Mdb")));
        Ejecuta(l, "BEGIN");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(l,
                           "INSERT INTO LibroRidedir (NumeroQso, Indicativo, Banda, Modo, Dxcc, FechaQso, Poblacion, "
                           "Provincia) VALUES (?, ?, ?, 'SSB', ?, ?, ?, 'MADRID')",
                           -1, &st, nullptr);
        for (int q = 1; q <= kQsos; ++q) {
            sqlite3_bind_int(st, 1, q);
            Texto(st, 2, "EA4" + QByteArray::number(q, 36).toUpper());
            Texto(st, 3, (q / kPaises) % 2 ? "7" : "14");  // every country on both bands
            Texto(st, 4, "P" + QByteArray::number(Pais(q)));
            Texto(st, 6, "PUEBLO " + QByteArray::number(q % kPueblos));
            Texto(st, 5, QDate(2010, 1, 1).addDays(q % 5000).toString(Qt::ISODate).toUtf8() + "T00:00:00");
            Paso(l, st);
        }
        sqlite3_finalize(st);
        Ejecuta(l, "COMMIT");
        sqlite3_close(l);

        diplomas = db::Database::open(carpeta.file(QStringLiteral("Zudevivo.Mdb")));
        diplomas->execute(QStringLiteral("INSERT INTO Diploma (NumeroDiploma, Diploma, Criterio, PaisesNecesarios) "
                                         "VALUES (2, 'PAISES', 'Paises', 340)"));
        for (const char* sql : {"INSERT INTO PaisesValidos (NumeroDiploma, Dxcc) VALUES (2, '*')",
                                "INSERT INTO BandasValidas (NumeroDiploma, Banda) VALUES (2, '14')",
                                "INSERT INTO BandasValidas (NumeroDiploma, Banda) VALUES (2, '7')",
                                "INSERT INTO ModosValidos (NumeroDiploma, Modo) VALUES (2, 'SSB')"})
            diplomas->execute(QString::fromLatin1(sql));
        // The stored list: one QSO of each country.
        diplomas->beginTrans();
        for (int c = 0; c < kPaises; ++c)
            diplomas->executeRows(QStringLiteral("INSERT INTO ListaLog (NumeroDiploma, NumeroQso, Entidad, EntidadReal, "
                                                 "Endoso, NumEntidades) VALUES (2, ?, ?, ?, 0, 340)"),
                                  {QsoGuardado(c), QStringLiteral("P%1").arg(c), QStringLiteral("PAIS NUMERO %1").arg(c)});
        diplomas->commitTrans();
        // The scratch tables as the program's start leaves them.
        auto libro = db::Database::open(carpeta.file(QStringLiteral("Vortana.Mdb")), db::Database::Mode::ReadOnly);
        db::TableDef copia = libro->tableDef(QStringLiteral("LibroRidedir"));
        copia.indexes.clear();
        libro->close();
        for (const QString& tabla :
             {QStringLiteral("LibroRidedir"), QStringLiteral("LibroPaises"), QStringLiteral("LibroProvincias")}) {
            if (diplomas->hasTable(tabla)) diplomas->dropTable(tabla);
            copia.name = tabla;
            diplomas->createTable(copia);
        }

        qputenv("BRIVANTE_HOME", carpeta.path().toUtf8());
        diplomas::ProgramaDiplomas& e = diplomas::Diplomas();
        e.BaseDiplomasAbierta = diplomas;
        e.DiplomaNumero = 2;
        e.Diploma = {};
        e.Diploma.Nombre = QStringLiteral("PAISES");
        e.Diploma.Caja = QStringLiteral("PAISES");
        e.Diploma.Criterio = QStringLiteral("Paises");
        e.Diploma.PaisesNecesarios = kPaises;
        e.EstadisticaCargada = false;
        diplomas::LugaresEstadist() = {};
        // The statistics window as Log leaves it: the award's QSOs copied, one line per country.
        estadistica = std::make_unique<diplomas::FEstadist>(nullptr);
        estadistica->Activacion();
        if (estadistica->Lineas()->Cuenta() != kPaises) {
            std::fprintf(stderr, "%d líneas de estadística\n", estadistica->Lineas()->Cuenta());
            std::exit(1);
        }
    }
    ~Datos() {
        estadistica->close();
        estadistica.reset();
        diplomas->close();
        diplomas::Diplomas().BaseDiplomasAbierta.reset();
    }
};

Datos& LosDatos() {
    return bench::Compartido<Datos>();
}

void HastaElEstado(benchmark::State& state) {
    Datos& d = LosDatos();
    int lineas = 0;
    int cajas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ui::BoxScript script;
        script.answer(ui::Answer::Ok);
        auto v = std::make_unique<diplomas::ListLog>(*d.estadistica);
        state.ResumeTiming();
        v->Activacion();
        state.PauseTiming();
        lineas = v->ListaLog()->Cuenta();
        cajas = int(script.boxes().size());
        v->SalidaPermitida = true;
        v.reset();
        state.ResumeTiming();
    }
    if (lineas != kPaises || cajas != 1) {
        std::fprintf(stderr, "%d líneas, %d cajas\n", lineas, cajas);
        state.SkipWithError("la lista guardada no se ha cargado entera con su estado");
    }
}
BENCHMARK(HastaElEstado)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(5, 1));

void VistaDeTreintaMil(benchmark::State& state) {
    Datos& d = LosDatos();
    ui::BoxScript script;
    script.answer(ui::Answer::Ok);
    diplomas::ListLog v(*d.estadistica);
    v.Activacion();
    QString linea;
    for (int i = 0; i < v.ListaEntidades()->Cuenta(); ++i)
        if (v.ListaEntidades()->Texto(i).startsWith(QStringLiteral("P%1 ").arg(kGrandeEs)))
            linea = v.ListaEntidades()->Texto(i);
    for (auto _ : state) v.VerQsosEntidad(linea);
    if (v.ListaQsos()->Cuenta() != kGrande) {
        std::fprintf(stderr, "%d QSO\n", v.ListaQsos()->Cuenta());
        state.SkipWithError("la vista no muestra cada QSO del país");
    }
    v.SalidaPermitida = true;
}
BENCHMARK(VistaDeTreintaMil)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(5, 1));

}  // namespace

int main(int argc, char** argv) {
    return bv::bench::Principal(argc, argv, [] { LosDatos(); });
}

// The automatic list of the 340 countries over the whole logbook, one QSO
// each (target: 2 s or less), and with two bands of three QSOs per country,
// the entity list by band (target: 3 s or less).
void Automatica(benchmark::State& state, bool dosBandas) {
    Datos& d = LosDatos();
    ui::BoxScript script;
    script.answer(ui::Answer::Ok);
    diplomas::ListLog v(*d.estadistica);
    v.Activacion();
    if (dosBandas) {
        const QStringList lineas = v.ListaEntidades()->Textos();
        v.ListaEntidades()->Vacia();
        for (const QString& l : lineas)
            for (const char* banda : {"14", "7"})
                v.ListaEntidades()->Anade(l.left(18) + diplomas::Ancho(QString::fromLatin1(banda), 5) + l.mid(23));
        v.Valores.BandasPorEntidad = 2;
        v.Valores.QsosPorBandaEntidad = 3;
        v.Valores.QsosPorEntidad = 6;
    }
    v.NumEntidadesEndoso()->setText(QString::number(kPaises));
    for (auto _ : state) {
        state.PauseTiming();
        v.ListaLog()->Vacia();  // nothing asked, nothing deleted
        script.answer(ui::Answer::Ok);
        state.ResumeTiming();
        diplomas::Automatica(v);
    }
    const int esperadas = dosBandas ? kPaises * 6 : kPaises;
    if (v.ListaLog()->Cuenta() != esperadas) {
        std::fprintf(stderr, "%d líneas\n", v.ListaLog()->Cuenta());
        state.SkipWithError("la lista automática no tiene cada país");
    }
    v.SalidaPermitida = true;
}
BENCHMARK_CAPTURE(Automatica, UnaBanda, false)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(3, 1));
BENCHMARK_CAPTURE(Automatica, DosBandas, true)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(3, 1));

// The status of a 5,000-line list with 100 obligatory municipalities, half
// of them in no QSO (each of those looked for on every line). Target: 300 ms
// or less.
void EstadoConMunicipios(benchmark::State& state) {
    Datos& d = LosDatos();
    const int kLineas = bench::Tamano(5000, 500);
    diplomas::LineasOrdenadas lista;
    for (int q = 1; q <= kLineas; ++q) {
        diplomas::RegistroLista r = diplomas::RegistroListaVacio();
        r.Entidad = diplomas::Ancho(QStringLiteral("P%1").arg(Pais(q)), 17);
        r.Banda = diplomas::Ancho((q / kPaises) % 2 ? QStringLiteral("7") : QStringLiteral("14"), 5);
        r.NumeroQso = diplomas::Ancho(QString::number(q), 6);
        r.IndicativoBase = diplomas::Ancho(QStringLiteral("EA4%1").arg(q, 0, 36), 10);
        r.Poblacion = diplomas::Ancho(QStringLiteral("PUEBLO %1").arg(q % kPueblos), 48);
        lista.Anade(diplomas::LineaLista(r));
    }
    const QStringList lineas = lista.Textos();
    diplomas::ValoresCriterio valores;
    diplomas::AsignaValoresCriterio(valores, diplomas::Diplomas().Diploma);
    diplomas::EntradaEstado entrada;
    for (int m = 0; m < 100; ++m) entrada.Obligatorios.Municipios << QStringLiteral("PUEBLO %1").arg(kPueblos - 50 + m);
    entrada.PoblacionesQsos = [&d](const QList<qint64>& n) { return diplomas::LeePoblacionQso(*d.diplomas, n); };
    QString texto;
    for (auto _ : state) texto = diplomas::EvaluaEstadoLista(lineas, valores, diplomas::Diplomas().Diploma, entrada).Texto();
    if (!texto.contains(QStringLiteral(".- Verificados 50 Municipios  de 100 Obligatorios:NO Conforme"))) {
        std::fprintf(stderr, "%s\n", qPrintable(texto));
        state.SkipWithError("el estado no ha encontrado los municipios obligados");
    }
}
BENCHMARK(EstadoConMunicipios)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(5, 1));
