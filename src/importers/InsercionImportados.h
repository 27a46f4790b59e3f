#pragma once

// The second pass of the text and ADIF importers, one road for both: the
// staged rows of `Importaciones` become QSOs of `LibroRidedir`, completed on
// the way (contest, callsign, band, municipality, station card, country), or
// they credit the QSL received of the logbook's QSOs they confirm. Each run
// is one commit over the logbook and the station directory: when anything
// fails, DbError is thrown and nothing of the run is written.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace bv::db {
class Database;
class Recordset;
}  // namespace bv::db

namespace bv::importadores {

enum class Importador { Tolvex, Urdimex };

// What the text importer reads.
enum class TipoImportacionTexto { ImportaLibro, ImportaConcursoTxt, ImportaCabrillo, ImportaViaQsl };

// The staging columns that the rows staged since the table was emptied
// set, by name, and how many rows those were.
struct ColumnasPuestas {
    QStringList columnas;
    qint64 filas = 0;
};

// The open databases of a run. The countries database is only read: a
// QSO's country is the logbook's own resolution (paises::IndicePaises) for
// its date; without it no country is set.
struct BasesInsercion {
    std::shared_ptr<db::Database> libro, estaciones, paises;
    QString indicativoBase;  // IndicativoPropio of every new QSO
    // What the writer of the staged rows knows of them (FilasImportacion::
    // Puestas): the staging columns that some row set, and how many rows it
    // staged. When the staging table holds that many rows, a column no row
    // set is not copied, where the logbook's default for it is the staging
    // table's (every row holds that default): the copy writes fewer fields
    // for the same QSOs. Unknown: every column is copied.
    std::optional<ColumnasPuestas> puestas;
};

// The text importer's window boxes for the contest kinds.
struct DatosConcurso {
    TipoImportacionTexto tipo = TipoImportacionTexto::ImportaLibro;
    QString concurso, edicion, modo;
};

// What a run did with the staged rows, for its closing box. A row without
// a valid QSO date, or (text importer) without a callsign, is left out:
// no date is made up for it.
struct CuentasInsercion {
    qint64 escritos = 0;
    qint64 repetidos = 0;  // already in the logbook (ADIF)
    qint64 sinFecha = 0;
    qint64 sinIndicativo = 0;
    QStringList indicativosSinFecha;  // the first few
};

// The lines of the closing box about the rows left out, one for each
// cause, `salto` between them; "" when none was.
QString TextoOmitidos(const CuentasInsercion& cuentas, QChar salto);

// The run's progress, 0 to 100, after each staged row.
using AvanceImportacion = std::function<void(double)>;
// Called once the rows are ready, as the final commit into the real files
// starts: the one step the bar cannot show moving.
using AvisoGuardado = std::function<void()>;

// The staged rows into the logbook: in staging order (Tolvex) or by
// ascending QSO date (Urdimex). `concurso` is read by Tolvex only. The
// number of QSOs written.
qint64 InsertaFilasImportadas(Importador programa, const BasesInsercion& bases, const DatosConcurso& concurso,
                              const AvanceImportacion& avance = {}, CuentasInsercion* cuentas = nullptr,
                              const AvisoGuardado& alGuardar = {});

// The staged confirmations credited with the route letter ("X", "E", "L")
// to the logbook's QSOs they match. The number of QSOs credited.
qint64 AcreditaFilasImportadas(Importador programa, db::Database& libro, QChar letra,
                               const AvanceImportacion& avance = {});

}  // namespace bv::importadores

namespace bv::importadores::testing {
// Leaves out (or, false, puts back) the pause after each staged write (up to
// 250 ms each), for a test that runs an import hundreds of times with no
// other program waiting behind it. The pause only reads the logbook's header.
void SinPausaTrasRelevos(bool sin = true);
// The rows of each write of a staged table, in place of the number its pace
// sets (0), so that a test's small tables go in several.
void FilasPorTramo(int filas);
// Called at each point where a run leaves the real files free for the
// other programs (the pauses, even when left out), where a test writes as
// another program; empty: none.
void EnCadaPausa(std::function<void()> accion);
}  // namespace bv::importadores::testing
