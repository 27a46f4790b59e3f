// Preparing a municipality award (codes active, every municipality valid) on
// a logbook of 250,000 QSOs of which 50,000 carry a municipality of a
// 8,000-row municipalities database: the province aliases and codes brought
// in line, the filter built. Targets: 1 s or less when nothing is to change,
// 2 s or less when 10,000 QSOs carry a wrong code (rewritten before each run).
// Then a country award on a logbook of 250,000 QSOs of 300 countries, all of
// them selected: the statistics window opened to its list (the filter, the
// copy into the scratch table, the grouping by entity); beside it the
// reference of the same filter, copy and grouping by SQLite alone. The same
// for a station award of 120,000 QSOs with 60,000 distinct callsigns and for
// a district award of ten districts over 250,000 QSOs, whose reference reads
// each district's QSOs from the logbook as the window does, by SQLite alone.
// Target for each: at most 1.3 times its reference, the two taken in turns
// in one run, each from a clean scratch table (ProporcionPaises,
// ProporcionEstaciones and ProporcionDistritos print the ratios and their
// verdicts; the targets were 3, 3 and 2 s).
//
// Where the time goes (phases timed inside the window, pinned to two cores,
// load 1-4). Both awards select every QSO of the logbook, so the window's
// read of the logbook into the table in between is the engine's transfer
// of whole records between two tables of one definition (0.05-0.06 s for
// 120,000 QSOs), then the rows not selected deleted from that copy (a scan
// weighing the selection, 0.02-0.04 s), where the reference's INSERT ...
// SELECT with its WHERE rebuilds each row field by field (0.16-0.3 s); a
// selection of less than half of the logbook (a sample of 256 rows tells)
// is read field by field as the reference reads it. Then the records into
// the scratch table 0.03 s and the commit as the reference's. The read
// weighs no CHECK when the logbook's table has the scratch table's own
// definition, and neither does the reference's copy (weighing them was half
// its time); the table in between keeps no journal. The first load groups
// by entity from the rows in the table's order, with no sort of the rows:
// each value gathers its rows as they come and the values are sorted.
// Countries, 0.7 times the reference: one pass over the rows in place of
// the reference's GROUP BY (sort and all). Stations, 1.0 times the
// reference: the pass over the rows 0.07-0.1 s, the 60,000 values' sort
// 0.01 s and the 60,000 lines 0.06-0.07 s (each line's text and key built
// and kept with its counts and days; the record's texts are read back from
// the text); the reference writes no line.
// Districts: each entry's statement
// reads the logbook as the reference's does; the rest is the walk's own work
// per QSO (the district of its callsign, the sets of the QSOs, stations and
// provinces counted). The two copies cannot be one: the logbook is read
// before the awards database's write begins, so that a save in the main
// program does not wait for that write (LineasEstadistica's
// LaCopiaDejaElLibroLibreParaGrabar), and a read that straddled the write
// would hold the logbook's read lock until its commit. Sorting the whole
// rows as the logbook is read (ORDER BY in the read; timed by SQLite alone)
// costs some 0.025 s more than the plain read and would spare the
// grouping's sort (0.07 s for stations, more for countries), but it leaves
// the scratch table in the entity's order, not the logbook's, and the list
// windows that take the first row of a QSO number (ListLog,
// ExportaListaAdif, ListLogEstado) would then pick another of two QSOs of
// one number; reading each row by its rowid
// through a keyset cost more than stepping one statement, and a read in the
// order of the logbook's Indicativo index 0.15 s more than the sort it
// spares. Pages of 16 or 64 KiB on the table in between, a larger page
// cache or sorter, or an in-memory table in between would grow the memory
// with the QSOs (MemoriaConLasLineas). Memory: loading the country award from 250,000
// QSOs may take only a few bytes per QSO more than from 25,000 with the same
// 300 lines. Last, the district award's automatic lists.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>
#include <malloc.h>
#include <memory>

#include "Compartidos.h"
#include "DatosDiplomas.h"
#include "SqliteDirecto.h"
#include "Principal.h"
#include "Turnos.h"
#include "awards/nucleo/Diplomas.h"
#include "awards/estadistica/FEstadist.h"
#include "awards/nucleo/FiltroDiploma.h"
#include "awards/nucleo/LineaEstadistica.h"
#include "awards/lista/ListLog.h"
#include "awards/nucleo/ProvinciasDiplomas.h"
#include "comun/Cifrado.h"
#include "geo/Municipios.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "support/TempFolder.h"

namespace {

using namespace bv;

const int kQsos = bench::Tamano(250000, 2000);
const int kConCodigo = bench::Tamano(50000, 400);
const int kMunicipios = bench::Tamano(8000, 100);
const int kCambios = bench::Tamano(10000, 80);

using bench::Ejecuta;
using bench::Paso;

using bench::Texto;

// Municipality m: its name, province (1 to 52) and code.
QString Nombre(int m) {
    return QStringLiteral("MUNICIPIO %1").arg(m);
}
int Provincia(int m) {
    return m % 52 + 1;
}
QString Codigo(int m) {
    return QStringLiteral("%1%2").arg(Provincia(m), 2, 10, QLatin1Char('0')).arg(m / 52, 3, 10, QLatin1Char('0'));
}

struct Ventana : diplomas::VentanaCriterio {
    std::shared_ptr<db::Database> libro;
    QStringList distritos, cuadriculas;
    void TitulosCriterio(const QString&, const QString&, const QString&, const QString&) override {}
    QStringList& ListaDistritos() override { return distritos; }
    QStringList& ListaCuadriculas() override { return cuadriculas; }
    void Proceso(const QString&) override {}
    void Progreso(int) override {}
    void Eventos() override { QCoreApplication::processEvents(); }
    db::Database& Libro() override { return *libro; }
};

struct Datos {
    test::TempFolder carpeta{true};
    Ventana ventana;
    std::shared_ptr<db::Database> diplomas;

    Datos() {
        bench::CopiaPlantilla(carpeta, "BvLXX01", "Vortana.Mdb");
        bench::CopiaPlantilla(carpeta, "BvDXX03", "Zudevivo.Mdb");
        bench::CopiaPlantilla(carpeta, "Municip.mdb", "Municip.mdb");
        geo::EstableceRutaBaseMunicipios(carpeta.file(QStringLiteral("Municip.mdb")));
        diplomas::ProgramaDiplomas& e = diplomas::Diplomas();
        diplomas::CargaTablaProvincias(e);

        sqlite3* m = bench::AbreDirecto(carpeta.file(QStringLiteral("Municip.mdb")));
        Ejecuta(m, "BEGIN");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(m, "INSERT INTO Municipios (Municipio, Codigo, Prov) VALUES (?, ?, ?)", -1, &st, nullptr);
        for (int i = 0; i < kMunicipios; ++i) {
            QString nombre = Nombre(i), clave, codigo;
            comun::CodificaTextoMunicipios(nombre, clave);
            comun::CodificaCodigoMunicipio(Codigo(i), codigo);
            Texto(st, 1, clave.toUtf8());
            Texto(st, 2, codigo.toUtf8());
            Texto(st, 3, QByteArray::number(Provincia(i)).rightJustified(2, '0'));
            Paso(m, st);
        }
        sqlite3_finalize(st);
        Ejecuta(m, "COMMIT");
        sqlite3_close(m);

        sqlite3* l = bench::AbreDirecto(carpeta.file(QStringLiteral("Vortana.Mdb")));
        Ejecuta(l, "BEGIN");
        sqlite3_prepare_v2(l,
                           "INSERT INTO LibroRidedir (NumeroQso, Indicativo, Banda, Modo, Provincia, Poblacion, "
                           "CodigoMunicipio) VALUES (?, ?, '14', 'SSB', ?, ?, ?)",
                           -1, &st, nullptr);
        for (int q = 1; q <= kQsos; ++q) {
            sqlite3_bind_int(st, 1, q);
            Texto(st, 2, "EA4" + QByteArray::number(q, 36).toUpper());
            if (q <= kConCodigo) {
                const int mu = (q * 7919) % kMunicipios;
                Texto(st, 3, e.NombreProvincia.at(Provincia(mu) - 1).section(u'-', 1, 1).toUtf8());
                Texto(st, 4, Nombre(mu).toUtf8());
                Texto(st, 5, Codigo(mu).toUtf8());
            } else {
                for (int i = 3; i <= 5; ++i) sqlite3_bind_text(st, i, "", 0, SQLITE_STATIC);
            }
            Paso(l, st);
        }
        sqlite3_finalize(st);
        Ejecuta(l, "COMMIT");
        sqlite3_close(l);

        diplomas = db::Database::open(carpeta.file(QStringLiteral("Zudevivo.Mdb")));
        diplomas->execute(QStringLiteral("INSERT INTO MunValidos (NumeroDiploma, Municipio) VALUES (1, '*')"));
        diplomas->execute(QStringLiteral("INSERT INTO BandasValidas (NumeroDiploma, Banda) VALUES (1, '14')"));
        diplomas->execute(QStringLiteral("INSERT INTO ModosValidos (NumeroDiploma, Modo) VALUES (1, 'SSB')"));
        e.BaseDiplomasAbierta = diplomas;
        e.DiplomaNumero = 1;
        e.Diploma.Nombre = QStringLiteral("DIPLOMA MUNICIPIOS");
        e.Diploma.Criterio = QStringLiteral("Municipios");
        e.Diploma.CodigoMunActivo = true;
        ventana.libro = db::Database::open(carpeta.file(QStringLiteral("Vortana.Mdb")));
    }
    ~Datos() {
        ventana.libro->close();
        diplomas->close();
        diplomas::Diplomas().BaseDiplomasAbierta.reset();
        geo::EstableceRutaBaseMunicipios({});
    }
    // The first kCambios coded QSOs given another code of their province.
    void Estropea() {
        ventana.libro->execute(
            QStringLiteral("UPDATE LibroRidedir SET CodigoMunicipio = substr(CodigoMunicipio, 1, 2) || '999' "
                           "WHERE NumeroQso <= ?"),
            {kCambios});
    }
};

Datos& LosDatos() {
    return bench::Compartido<Datos>();
}

void Comprueba(benchmark::State& state, Datos& d) {
    const QVariant malos =
        d.ventana.libro->scalar(QStringLiteral("SELECT count(*) FROM LibroRidedir WHERE CodigoMunicipio LIKE '__999'"));
    if (malos.toInt() != 0 || diplomas::Filtros().FiltroDiploma.Vacia())
        state.SkipWithError("quedan códigos sin corregir o no hay filtro");
}

void SinCambios(benchmark::State& state) {
    Datos& d = LosDatos();
    diplomas::PreparaCriterioMunicipios(d.ventana);  // the logbook in line first
    for (auto _ : state) diplomas::PreparaCriterioMunicipios(d.ventana);
    Comprueba(state, d);
}
BENCHMARK(SinCambios)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(5, 1));

void DiezMilCambios(benchmark::State& state) {
    Datos& d = LosDatos();
    for (auto _ : state) {
        state.PauseTiming();
        d.Estropea();
        state.ResumeTiming();
        diplomas::PreparaCriterioMunicipios(d.ventana);
    }
    Comprueba(state, d);
}
BENCHMARK(DiezMilCambios)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(5, 1));

// One award of the statistics window over its own logbook: the criterion, the
// table of valid entries and its rows, the QSOs and the callsign of QSO q, and
// the lines the list must show.
struct Clase {
    const char* criterio;
    const char* validas;
    const char* campo;
    QStringList entradas;
    int qsos;
    QByteArray (*indicativo)(int q);
    int lineas;
    // The reference's grouping over the scratch table; none for an award
    // grouped entry by entry over the logbook.
    const char* grupo = nullptr;
};

QByteArray Base36(int n) {
    return QByteArray::number(n, 36).toUpper();
}

template <typename C>
struct DatosEstadistica {
    test::TempFolder carpeta{true};
    std::shared_ptr<db::Database> diplomas;
    QString huella;  // of the last list loaded
    DatosEstadistica() {
        const Clase c = C::clase();
        bench::CopiaPlantilla(carpeta, "BvLXX01", "Vortana.Mdb");
        bench::CopiaPlantilla(carpeta, "BvDXX03", "Zudevivo.Mdb");
        bench::CopiaPlantilla(carpeta, "Municip.mdb", "Municip.mdb");
        bench::CreaPaisesNumerados(carpeta.file(QStringLiteral("Terbalo.Mdb")), 300);
        sqlite3* l = bench::AbreDirecto(carpeta.file(QStringLiteral("Vortana.Mdb")));
        Ejecuta(l, "BEGIN");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(l,
                           "INSERT INTO LibroRidedir (NumeroQso, Indicativo, Banda, Modo, Dxcc, FechaQso, "
                           "FechaReciboQsl) VALUES (?, ?, '14', 'SSB', ?, ?, ?)",
                           -1, &st, nullptr);
        for (int q = 1; q <= c.qsos; ++q) {
            sqlite3_bind_int(st, 1, q);
            Texto(st, 2, c.indicativo(q));
            Texto(st, 3, "P" + QByteArray::number(q % 300));
            Texto(st, 4, QDate(2010, 1, 1).addDays(q % 5000).toString(Qt::ISODate).toUtf8() + "T00:00:00");
            if (q % 3 == 0)
                Texto(st, 5, "2024-01-01T00:00:00");
            else
                sqlite3_bind_null(st, 5);
            Paso(l, st);
        }
        sqlite3_finalize(st);
        Ejecuta(l, "COMMIT");
        sqlite3_close(l);
        diplomas = db::Database::open(carpeta.file(QStringLiteral("Zudevivo.Mdb")));
        diplomas->execute(QStringLiteral("INSERT INTO Diploma (NumeroDiploma, Diploma, Criterio) VALUES (2, ?, ?)"),
                          {QString::fromLatin1(c.criterio).toUpper(), QString::fromLatin1(c.criterio)});
        for (const QString& entrada : c.entradas)
            diplomas->execute(QStringLiteral("INSERT INTO %1 (NumeroDiploma, %2) VALUES (2, ?)")
                                  .arg(QLatin1String(c.validas), QLatin1String(c.campo)),
                              {entrada});
        diplomas->execute(QStringLiteral("INSERT INTO BandasValidas (NumeroDiploma, Banda) VALUES (2, '14')"));
        diplomas->execute(QStringLiteral("INSERT INTO ModosValidos (NumeroDiploma, Modo) VALUES (2, 'SSB')"));
        // The scratch table as the program's start leaves it: the logbook's fields, no rows.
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
    }
    ~DatosEstadistica() {
        diplomas->close();
    }
    // The scratch table as the program's start leaves it, before each side
    // of a comparison alike: a window leaves its selection there (and an
    // older build the index of its order), which the next copy would delete.
    void Limpia() {
        const QString tabla = QStringLiteral("LibroRidedir"), indice = QStringLiteral("OrdenEstadistica");
        if (diplomas->tableDef(tabla).index(indice)) diplomas->dropIndex(tabla, indice);
        diplomas->execute(QStringLiteral("DELETE FROM LibroRidedir"));
    }
    void Pon() {
        // Each award has its own program folder: the window reads the logbook there.
        qputenv("BRIVANTE_HOME", carpeta.path().toUtf8());
        diplomas::ProgramaDiplomas& e = diplomas::Diplomas();
        e.BaseDiplomasAbierta = diplomas;
        e.DiplomaNumero = 2;
        e.Diploma = {};
        e.Diploma.Nombre = QString::fromLatin1(C::clase().criterio).toUpper();
        e.Diploma.Criterio = QString::fromLatin1(C::clase().criterio);
        e.EstadisticaCargada = false;
        diplomas::LugaresEstadist() = {};
    }
};

// The window opened to its list from a clean scratch table: its time in ms,
// -1 when the list lacks a line of an entity.
template <typename C>
double UnaCarga(DatosEstadistica<C>& d) {
    d.Limpia();
    d.Pon();
    diplomas::FEstadist v(nullptr);
    const double ms = bench::Milisegundos([&] { v.Activacion(); });
    const int lineas = v.Lineas()->Cuenta();
    // What the list says, to compare builds by: its totals and a digest of its lines.
    long long trabajados = 0, confirmados = 0;
    for (int i = 0; i < lineas; ++i) {
        trabajados += v.Lineas()->Registro(i).Trabajados.trimmed().toLongLong();
        confirmados += v.Lineas()->Registro(i).Confirmados.trimmed().toLongLong();
    }
    d.huella = QStringLiteral("%1 líneas, %2 trabajados, %3 confirmados, huella %4")
                   .arg(lineas)
                   .arg(trabajados)
                   .arg(confirmados)
                   .arg(qHash(v.Lineas()->Textos().join(u'\n')), 16, 16, QLatin1Char('0'));
    v.close();
    if (lineas == C::clase().lineas) return ms;
    std::fprintf(stderr, "%d líneas\n", lineas);
    return -1;
}

template <typename C>
void HastaLaLista(benchmark::State& state) {
    auto& d = bench::Compartido<DatosEstadistica<C>>();
    bench::PorIteracion(state, [&] { return UnaCarga(d); }, "la lista no muestra una línea por entidad");
}

// The least work of a statistics load by SQLite alone, from the same clean
// scratch table: the award's QSOs filtered by band and mode, copied into the
// scratch table (all fields) and grouped by entity, counting the confirmed
// ones (C::clase().grupo over the scratch table); or, for an award grouped
// entry by entry over the logbook (no grupo), each entry's QSOs read from the
// logbook in the window's order, every field the grouping reads. Its time in
// ms, -1 when it does not give a line an entity.
template <typename C>
double UnaReferencia(DatosEstadistica<C>& d) {
    const Clase c = C::clase();
    d.Limpia();
    int lineas = 0;
    const double ms = bench::Milisegundos([&] {
        sqlite3* h = bench::AbreDirecto(d.carpeta.file(QStringLiteral("Zudevivo.Mdb")));
        const QByteArray libro = QFile::encodeName(d.carpeta.file(QStringLiteral("Vortana.Mdb")));
        Ejecuta(h, ("ATTACH '" + libro + "' AS libro").constData());
        if (c.grupo) {
            Ejecuta(h, "BEGIN");
            Ejecuta(h, "DELETE FROM LibroRidedir");
            // The two tables share one definition, so the rows read met these
            // CHECKs when written: the window weighs them no more, nor does its floor.
            Ejecuta(h, "PRAGMA ignore_check_constraints = ON");
            Ejecuta(h, "INSERT INTO LibroRidedir SELECT * FROM libro.LibroRidedir WHERE Banda = '14' AND Modo = 'SSB'");
            Ejecuta(h, "PRAGMA ignore_check_constraints = OFF");
            sqlite3_stmt* st = bench::Prepara(h, c.grupo);
            while (sqlite3_step(st) == SQLITE_ROW) ++lineas;
            sqlite3_finalize(st);
            Ejecuta(h, "COMMIT");
        } else {
            for (const QString& entrada : c.entradas) {
                // The district's figure in the callsign's third place, as the award's condition has it.
                const QByteArray consulta =
                    "SELECT rowid, Indicativo, NumeroQso, Barra, FechaQso, FechaReciboQsl, Banda, Modo, Notas, "
                    "Provincia, CodigoMunicipio FROM libro.LibroRidedir WHERE Indicativo LIKE '__" +
                    entrada.right(1).toLatin1() + "%' AND Banda = '14' AND Modo = 'SSB' ORDER BY Indicativo";
                sqlite3_stmt* st = bench::Prepara(h, consulta.constData());
                const int columnas = sqlite3_column_count(st);
                long long filas = 0;
                while (sqlite3_step(st) == SQLITE_ROW) {
                    for (int k = 0; k < columnas; ++k) {
                        sqlite3_column_text(st, k);
                        sqlite3_column_bytes(st, k);
                    }
                    ++filas;
                }
                sqlite3_finalize(st);
                if (filas > 0) ++lineas;
            }
        }
        sqlite3_close(h);
    });
    if (lineas == c.lineas) return ms;
    std::fprintf(stderr, "la referencia da %d líneas\n", lineas);
    return -1;
}

template <typename C>
void Referencia(benchmark::State& state) {
    auto& d = bench::Compartido<DatosEstadistica<C>>();
    bench::PorIteracion(state, [&] { return UnaReferencia(d); }, "la consulta no da una línea por entidad");
}

// The target: the load at most 1.3 times its reference, the two taken in
// turns on the same data, each from a clean scratch table.
template <typename C>
void Proporcion(benchmark::State& state) {
    auto& d = bench::Compartido<DatosEstadistica<C>>();
    for (auto _ : state) {
        bench::Turnos t(std::string("Estadística de ") + C::clase().criterio + " frente a SQLite solo",
                        bench::Tamano(7, 2));
        const int v = t.Lado("ventana hasta la lista", [&] { return UnaCarga(d); });
        const int r = t.Lado("referencia SQLite", [&] { return UnaReferencia(d); });
        if (!t.Corre()) {
            state.SkipWithError("la lista o la referencia no dan una línea por entidad");
            break;
        }
        state.counters["proporcion"] = t.Proporcion(v, r, 1.3);
        std::printf("  la lista: %s\n", qPrintable(d.huella));
    }
}

// 250,000 QSOs of 300 countries, all valid.
struct Paises {
    static Clase clase() {
        return {"Paises", "PaisesValidos", "Dxcc", {QStringLiteral("*")}, bench::Tamano(250000, 2000),
                [](int q) { return "DX" + Base36(q); }, 300,
                "SELECT Dxcc, count(*), count(FechaReciboQsl) FROM LibroRidedir GROUP BY Dxcc ORDER BY Dxcc"};
    }
};
void PaisesHastaLaLista(benchmark::State& state) {
    HastaLaLista<Paises>(state);
}
BENCHMARK(PaisesHastaLaLista)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Tamano(3, 1));

void ReferenciaPaisesSqlite(benchmark::State& state) {
    Referencia<Paises>(state);
}
BENCHMARK(ReferenciaPaisesSqlite)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Tamano(3, 1));

void ProporcionPaises(benchmark::State& state) {
    Proporcion<Paises>(state);
}
BENCHMARK(ProporcionPaises)->Unit(benchmark::kMillisecond)->Iterations(1);

// 25,000 QSOs of the same 300 countries: as many lines, a tenth of the QSOs.
struct PaisesPocos {
    static Clase clase() {
        Clase c = Paises::clase();
        c.qsos = bench::Tamano(25000, 300);
        return c;
    }
};

// The peak of resident memory while the window loads an award, over what the
// process held before (free memory given back, the peak reset through
// clear_refs), in bytes.
long long PicoDeLaCarga(DatosEstadistica<Paises>* a, DatosEstadistica<PaisesPocos>* b) {
    auto estado = [](const char* clave) {
        QFile f(QStringLiteral("/proc/self/status"));
        if (!f.open(QIODevice::ReadOnly)) return -1LL;
        for (const QByteArray& l : f.readAll().split('\n'))
            if (l.startsWith(clave)) return l.mid(int(qstrlen(clave))).trimmed().split(' ').first().toLongLong() * 1024;
        return -1LL;
    };
    if (a) a->Pon();
    if (b) b->Pon();
    auto v = std::make_unique<diplomas::FEstadist>(nullptr);
    // Memory freed before goes back to the system, so the load's own shows.
    malloc_trim(0);
    {
        QFile reinicia(QStringLiteral("/proc/self/clear_refs"));
        if (!reinicia.open(QIODevice::WriteOnly) || reinicia.write("5") != 1) return -1;
    }
    const long long antes = estado("VmRSS:");
    v->Activacion();
    const long long pico = estado("VmHWM:");
    const int lineas = v->Lineas()->Cuenta();
    v->close();
    v.reset();
    return lineas == 300 && antes >= 0 && pico >= 0 ? pico - antes : -1;
}

// Memory grows with the lines, not the QSOs: the same 300 lines from ten
// times the QSOs may take only a few bytes more per QSO (a rowid each in the
// recordset's key list), never a copy of the rows.
void MemoriaConLasLineas(benchmark::State& state) {
    auto& muchos = bench::Compartido<DatosEstadistica<Paises>>();
    auto& pocos = bench::Compartido<DatosEstadistica<PaisesPocos>>();
    long long a = 0, b = 0;
    for (auto _ : state) {
        // Each load once before it is measured: what stays for the run (the
        // window's code paths, the engine's caches) is not the load's.
        PicoDeLaCarga(nullptr, &pocos);
        b = PicoDeLaCarga(nullptr, &pocos);
        PicoDeLaCarga(&muchos, nullptr);
        a = PicoDeLaCarga(&muchos, nullptr);
    }
    const double porQso = double(a - b) / double(Paises::clase().qsos - PaisesPocos::clase().qsos);
    state.counters["MiB_250000"] = double(a) / (1 << 20);
    state.counters["MiB_25000"] = double(b) / (1 << 20);
    state.counters["bytes_por_qso"] = porQso;
    // The run that only starts the program (a few hundred QSOs) measures too
    // little to judge.
    const bool medida = Paises::clase().qsos >= 100000;
    if (a < 0 || b < 0)
        state.SkipWithError("no se puede medir la memoria o la lista no tiene sus 300 líneas");
    else if (medida && porQso > 48)
        state.SkipWithError("la memoria crece con los QSOs");
}
BENCHMARK(MemoriaConLasLineas)->Unit(benchmark::kMillisecond)->Iterations(1);

// A regrouping of the loaded country award: the view `vista` (1 to 4)
// chosen, then the grouping button `boton` (1 to 4) pressed.
void Reagrupa(benchmark::State& state, int vista, int boton) {
    auto& d = bench::Compartido<DatosEstadistica<Paises>>();
    d.Pon();
    diplomas::FEstadist v(nullptr);
    v.Activacion();
    v.SSCheck(vista)->setChecked(true);
    static const char* const kBotones[] = {"AgruparEntidad", "AgruparBandas", "AgruparModos", "Desglosado"};
    auto* b = v.findChild<QPushButton*>(QString::fromLatin1(kBotones[boton - 1]));
    int lineas = 0;
    for (auto _ : state) {
        b->click();
        lineas = v.Lineas()->Cuenta();
    }
    // Every country is worked: no line is missing from the worked views,
    // and none is left not contacted.
    if ((vista == 4) != (lineas == 0)) {
        std::fprintf(stderr, "%d líneas\n", lineas);
        state.SkipWithError("la agrupación no da las líneas esperadas");
    }
    v.close();
}
#define BV_REAGRUPA(nombre, vista, boton) \
    BENCHMARK_CAPTURE(Reagrupa, nombre, vista, boton)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(3, 1))
BV_REAGRUPA(bandas_todos, 1, 2);
BV_REAGRUPA(modos_todos, 1, 3);
BV_REAGRUPA(desglose_todos, 1, 4);
BV_REAGRUPA(bandas_confirmados, 2, 2);
BV_REAGRUPA(modos_confirmados, 2, 3);
BV_REAGRUPA(desglose_confirmados, 2, 4);
BV_REAGRUPA(bandas_sin_confirmar, 3, 2);
BV_REAGRUPA(modos_sin_confirmar, 3, 3);
BV_REAGRUPA(desglose_sin_confirmar, 3, 4);
BV_REAGRUPA(sin_contactar_todos_los_paises, 4, 1);

// 120,000 QSOs with 60,000 distinct callsigns, every station valid.
struct Estaciones {
    static constexpr int kDistintos = 60000;
    static Clase clase() {
        return {"Estaciones", "EstValidas", "Estacion", {QStringLiteral("*")}, bench::Tamano(2 * kDistintos, 800),
                [](int q) { return "DX" + Base36(q % bench::Tamano(kDistintos, 400)); }, bench::Tamano(kDistintos, 400),
                "SELECT Indicativo, count(*), count(FechaReciboQsl) FROM LibroRidedir GROUP BY Indicativo "
                "ORDER BY Indicativo"};
    }
};
void EstacionesHastaLaLista(benchmark::State& state) {
    HastaLaLista<Estaciones>(state);
}
BENCHMARK(EstacionesHastaLaLista)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Tamano(3, 1));

void ReferenciaEstacionesSqlite(benchmark::State& state) {
    Referencia<Estaciones>(state);
}
BENCHMARK(ReferenciaEstacionesSqlite)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Tamano(3, 1));

void ProporcionEstaciones(benchmark::State& state) {
    Proporcion<Estaciones>(state);
}
BENCHMARK(ProporcionEstaciones)->Unit(benchmark::kMillisecond)->Iterations(1);

// 250,000 QSOs spread over the ten districts EA0 to EA9 of the award.
struct Distritos {
    static Clase clase() {
        QStringList diez;
        for (int d = 0; d < 10; ++d) diez << QStringLiteral("EA%1").arg(d);
        return {"Distritos", "DistValidos", "Distrito", diez, bench::Tamano(250000, 2000),
                [](int q) { return "EA" + QByteArray::number(q % 10) + "X" + Base36(q); }, 10};
    }
};
void DistritosHastaLaLista(benchmark::State& state) {
    HastaLaLista<Distritos>(state);
}
BENCHMARK(DistritosHastaLaLista)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Tamano(3, 1));

void ReferenciaDistritosSqlite(benchmark::State& state) {
    Referencia<Distritos>(state);
}
BENCHMARK(ReferenciaDistritosSqlite)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Tamano(3, 1));

void ProporcionDistritos(benchmark::State& state) {
    Proporcion<Distritos>(state);
}
BENCHMARK(ProporcionDistritos)->Unit(benchmark::kMillisecond)->Iterations(1);

// The automatic lists of a district award over a logbook of 250,000 QSOs, of
// which 100,000 are of its ten districts (ten stations of each district in
// turn), with the list window over the statistics window: each of the three
// builders. Target: 2 s or less each.
struct DistritosDelLibro {
    static Clase clase() {
        QStringList diez;
        for (int d = 0; d < 10; ++d) diez << QStringLiteral("EA%1").arg(d);
        return {"Distritos", "DistValidos", "Distrito", diez, bench::Tamano(250000, 2500),
                [](int q) {
                    return q % 5 < 2 ? "EA" + QByteArray::number(q % 10) + "X" + Base36(q / 10 % 1000) : "DX" + Base36(q);
                },
                10};
    }
};
void Constructor(benchmark::State& state, int constructor) {
    auto& d = bench::Compartido<DatosEstadistica<DistritosDelLibro>>();
    d.Pon();
    diplomas::DiplomaCargado& a = diplomas::Diplomas().Diploma;
    a.DistNecesarios = 9;
    a.QsosPorDist = constructor == 0 ? 3 : 1;
    a.EstNecesarias = 500;
    a.ProvNecesarias = constructor == 2 ? 1 : 0;
    diplomas::FEstadist f(nullptr);
    f.Activacion();
    ui::BoxScript cajas;
    diplomas::ListLog v(f);
    v.Activacion();
    int lineas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        v.ListaLog()->Vacia();  // nothing asked, nothing deleted
        cajas.answer(ui::Answer::Ok);
        state.ResumeTiming();
        diplomas::Automatica(v);
        lineas = v.ListaLog()->Cuenta();
    }
    const int esperadas = constructor == 0 ? 30 : 500;
    if (lineas < esperadas) {
        std::fprintf(stderr, "%d líneas\n", lineas);
        state.SkipWithError("la lista de distritos no llega a lo necesario");
    }
    v.SalidaPermitida = true;
    v.close();
    f.close();
}
BENCHMARK_CAPTURE(Constructor, QsosPorDistrito, 0)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(3, 1));
BENCHMARK_CAPTURE(Constructor, EstacionesPorDistritos, 1)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(3, 1));
BENCHMARK_CAPTURE(Constructor, EstacionesYProvincias, 2)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(3, 1));

}  // namespace

int main(int argc, char** argv) {
    return bv::bench::Principal(argc, argv, [] {
        LosDatos();
        bench::Compartido<DatosEstadistica<Paises>>();
        bench::Compartido<DatosEstadistica<PaisesPocos>>();
        bench::Compartido<DatosEstadistica<Estaciones>>();
        bench::Compartido<DatosEstadistica<Distritos>>();
        bench::Compartido<DatosEstadistica<DistritosDelLibro>>();
    });
}
