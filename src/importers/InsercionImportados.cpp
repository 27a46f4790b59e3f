#include "importers/InsercionImportados.h"

#include <signal.h>
#include <unistd.h>

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "countries/IndicePaises.h"
#include "countries/Indicativo.h"
#include "geo/Municipios.h"
#include "geo/Provincias.h"
#include "importers/ConversionesAdif.h"
#include "importers/FilasInsercion.h"
#include "importers/RutinasImportacion.h"
#include "importers/TablaImportaciones.h"
#include "importers/Trazas.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/db/PreparedQuery.h"
#include "platform/db/RowCopy.h"
#include "platform/db/ScratchFiles.h"

namespace bv::importadores {

namespace {

using namespace insercion;

constexpr qsizetype kIndicativosNombrados = 5;
constexpr int kQsosPorBloque = 1000;

// The year of a date as "dd-mm-yyyy" ends with it; "" without a date.
QString Anio(const QVariant& fecha) {
    const QDate f = Fecha(fecha);
    return f.isValid() ? f.toString(QStringLiteral("dd-MM-yyyy")).right(4) : QString();
}

// Minutes of "hh:mm"; -1 when the text is none.
int Minutos(const QString& hora) {
    const qsizetype dos = hora.indexOf(QLatin1Char(':'));
    if (dos < 1) return -1;
    bool h = false, m = false;
    const int horas = hora.left(dos).toInt(&h);
    const int minutos = hora.mid(dos + 1).toInt(&m);
    return h && m ? horas * 60 + minutos : -1;
}

class Avance {
public:
    Avance(const AvanceImportacion& avance, qint64 total) : avance_(avance), total_(total) {}
    void Fila(qint64 cuenta) const {
        if (avance_) avance_(double(cuenta) * 100.0 / double(total_));
    }
    void Fin() const {
        if (avance_) avance_(100.0);
    }

private:
    const AvanceImportacion& avance_;
    qint64 total_;
};

// One write of the run on a real file, from its start to its commit, in
// the trace with when it began on the monotonic clock: another program's
// save waits behind the longest.
class Retencion {
public:
    explicit Retencion(const char* que) : que_(que) { reloj_.start(); }
    ~Retencion() {
        qCDebug(lcImportadores).noquote() << QStringLiteral("%1: %2 ms desde %3")
                                                 .arg(QLatin1String(que_))
                                                 .arg(reloj_.elapsed())
                                                 .arg(reloj_.msecsSinceReference());
    }

private:
    const char* que_;
    QElapsedTimer reloj_;
};

}  // namespace

QString TextoOmitidos(const CuentasInsercion& c, QChar salto) {
    QStringList lineas;
    if (c.sinFecha > 0) {
        QString nombres = c.indicativosSinFecha.join(QStringLiteral(", "));
        if (c.sinFecha > c.indicativosSinFecha.size()) nombres += QStringLiteral(" ...");
        lineas << QStringLiteral("- QSO sin fecha válida que no se han insertado: %1 (%2).")
                      .arg(c.sinFecha)
                      .arg(TextoCitado(nombres));
    }
    if (c.sinIndicativo > 0)
        lineas << QStringLiteral("- Líneas sin indicativo que no se han insertado: %1.").arg(c.sinIndicativo);
    return lineas.join(salto);
}

namespace {

bool ConContador(db::Database& base, const QString& tabla) {
    for (const db::FieldDef& f : base.tableDef(tabla).fields)
        if (f.type == db::FieldType::Counter) return true;
    return false;
}

QString Citado(const QString& nombre) {
    return QLatin1Char('"') + QString(nombre).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The fingerprint of a row of the logbook's layout, its fields read through
// `alias` ("r." or none), nested past the engine's limit of arguments.
QString HuellaFila(const QString& alias, const QVector<db::FieldDef>& campos) {
    constexpr int kPorLlamada = 100;
    QString huella;
    QStringList grupo;
    for (qsizetype i = 0; i < campos.size(); ++i) {
        grupo << alias + Citado(campos[i].name);
        if (grupo.size() == kPorLlamada || i + 1 == campos.size()) {
            if (!huella.isEmpty()) grupo.prepend(huella);
            huella = QStringLiteral("row_fingerprint(") + grupo.join(QStringLiteral(", ")) + QLatin1Char(')');
            grupo.clear();
        }
    }
    return huella;
}

// The scratch folders of the imports, named for the process that makes
// them: the folder goes with the run however it ends, but a killed
// process's stays, and the next import removes it.
const QString kPrefijoCopias = QStringLiteral("brivante-importacion-");

// Those of processes that are gone; a process of another user's counts as
// running.
void BorraCopiasAbandonadas() {
    static const QRegularExpression nombre(QStringLiteral("^%1(\\d+)-.{6}$").arg(kPrefijoCopias));
    const QDir tmp(QDir::tempPath());
    for (const QFileInfo& f : tmp.entryInfoList({kPrefijoCopias + QLatin1Char('*')},
                                                QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        const auto m = nombre.match(f.fileName());
        if (!m.hasMatch() || f.isSymLink() || f.ownerId() != ::geteuid()) continue;
        const qint64 pid = m.captured(1).toLongLong();
        if (pid <= 0 || pid == ::getpid() || ::kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;
        QDir(f.filePath()).removeRecursively();
    }
}

QString PlantillaCopias() {
    BorraCopiasAbandonadas();  // what killed imports left goes first
    return QDir::tempPath() + QLatin1Char('/') + kPrefijoCopias + QString::number(::getpid()) +
           QStringLiteral("-XXXXXX");
}

// The layout of a logbook's table of QSOs: its statement and those of its
// indexes, by name.
struct Disposicion {
    QString tabla;
    QStringList indices, sqls;
    bool operator==(const Disposicion&) const = default;
};

// A real table (the logbook's QSOs, the directory's cards) as the run's
// copy holds it, written in the real file beside it before the final
// commit, in short writes of its own that the other programs' saves come
// between (PreparaRelevo); the final commit then only brings it up to date and swaps it in
// for the table (drop and rename), instead of rewriting the whole table
// under the lock. Its name and its indexes' begin with "~" (no reader of the
// suite lists such a table) and the process's number: a killed import's is
// dropped by the next one, as is the table it replaced when the kill came
// after the swap ("... anterior").
struct Relevo {
    QString nombre;  // the real table's
    QString tabla;
    Disposicion real;            // the layout it stands in for
    QStringList indicesRelevo;   // its indexes' names
    QStringList sqlsRenombrados; // the real ones' statements, on its table
};

QString PrefijoRelevo(qint64 pid) {
    return QStringLiteral("~%1 ").arg(pid);
}

// The layout of `tabla` in `base` (%1 of the guard's statement); nullopt
// for one that is not the plain form the swap rebuilds (an index the engine
// made for a constraint, a trigger or view anywhere in the file, or a
// temporary trigger of this connection on it, which a drop would take).
std::optional<Disposicion> LeeDisposicion(db::Transaction& t, db::Database& base, const QString& tabla) {
    Disposicion d;
    d.tabla = t.scalarAcross(QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE type = 'table' AND name = ?1"),
                             {&base}, {tabla})
                  .toString();
    if (d.tabla.isEmpty()) return std::nullopt;
    const qint64 otros =
        t.scalarAcross(QStringLiteral("SELECT (SELECT count(*) FROM %1.sqlite_master WHERE type IN ('trigger', 'view') "
                                      "OR (type = 'index' AND tbl_name = ?1 AND sql IS NULL)) + (SELECT count(*) FROM "
                                      "temp.sqlite_master WHERE type = 'trigger')"),
                       {&base}, {tabla})
            .toLongLong();
    if (otros > 0) return std::nullopt;
    const QString indices =
        t.scalarAcross(QStringLiteral("SELECT group_concat(name || char(31) || sql, char(30)) FROM (SELECT name, sql "
                                      "FROM %1.sqlite_master WHERE type = 'index' AND tbl_name = ?1 ORDER BY name)"),
                       {&base}, {tabla})
            .toString();
    for (const QString& i : indices.split(QChar(30), Qt::SkipEmptyParts)) {
        const QStringList par = i.split(QChar(31));
        if (par.size() != 2) return std::nullopt;
        d.indices << par[0];
        d.sqls << par[1];
    }
    return d;
}

// The statement `sql` of `tipo` ("TABLE", "INDEX", "UNIQUE INDEX") named
// `nombre`, renamed `nuevo` and on table `sobre` (an index); empty when it
// is not written as the layer writes it.
QString Renombra(const QString& sql, const QString& tipo, const QString& nombre, const QString& nuevo,
                 const QString& tabla = {}, const QString& sobre = {}) {
    const QString en = sobre.isEmpty() ? QString() : QStringLiteral(" ON ") + Citado(tabla);
    const QString cabeza = QStringLiteral("CREATE ") + tipo + QLatin1Char(' ') + Citado(nombre) + en + QStringLiteral(" (");
    if (!sql.startsWith(cabeza)) return {};
    return QStringLiteral("CREATE ") + tipo + QLatin1Char(' ') + Citado(nuevo) +
           (sobre.isEmpty() ? QString() : QStringLiteral(" ON ") + Citado(sobre)) + QStringLiteral(" (") +
           sql.mid(cabeza.size());
}

// The connection's secure_delete at FAST while it lives, its own setting
// back afterwards: a dropped staging or replaced table holds copies of rows
// the file keeps elsewhere (or rows no commit took), and zeroing each of its
// pages would journal and write the whole table once more under the lock.
class BorradoRapido {
public:
    explicit BorradoRapido(db::Database& base) : base_(base) {
        antes_ = base_.scalar(QStringLiteral("PRAGMA secure_delete")).toLongLong();
        base_.execute(QStringLiteral("PRAGMA secure_delete = FAST"));
    }
    ~BorradoRapido() {
        try {
            base_.execute(QStringLiteral("PRAGMA secure_delete = ") +
                          (antes_ == 2 ? QStringLiteral("FAST") : QString::number(antes_)));
        } catch (const db::DbError&) {
        }
    }

private:
    db::Database& base_;
    qint64 antes_ = 0;
};

// The staging tables of an import that is gone (a process of another
// user's counts as running) and this process's, and the real tables they
// took the place of, each dropped in a commit of its own.
void BorraRelevosAbandonados(db::Database& libro) {
    static const QRegularExpression nombre(QStringLiteral("^~(\\d+) (LibroRidedir|Estaciones)( anterior)?$"));
    const auto filas = libro.openRecordset(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE '~%'"),
        db::RecordsetType::Snapshot);
    QStringList tablas;
    for (; !filas->eof(); filas->moveNext()) {
        const QString t = filas->text(0);
        const auto m = nombre.match(t);
        if (!m.hasMatch()) continue;
        const qint64 pid = m.captured(1).toLongLong();
        if (pid == ::getpid() || (pid > 0 && (::kill(pid_t(pid), 0) != 0 && errno == ESRCH))) tablas << t;
    }
    filas->close();
    if (tablas.isEmpty()) return;
    const BorradoRapido rapido(libro);
    for (const QString& t : tablas) {
        const Retencion r("borra relevo");
        libro.execute(QStringLiteral("DROP TABLE IF EXISTS ") + Citado(t));
    }
}

// The run's own copies of the logbook and the station directory, taken in
// one read each: the staged rows are completed there, with every look-up
// and duplicate test, while the real files stay free for the other
// programs; only the final commit writes them.
struct Copias {
    QTemporaryDir carpeta{PlantillaCopias()};
    std::shared_ptr<db::Database> libro, estaciones;
    std::optional<quint32> cuentaLibro, cuentaEstaciones;  // commit counts as copied
    qint64 ultimaFila = 0;   // the last QSO of the copy before the run
    qint64 ultimaFicha = 0;  // and the last card
    // The first rowid of the run's own QSOs and cards in the copies: past a
    // gap, so that the rows another program saves meanwhile in the real
    // file, numbered after the last, can join them there with their rowids
    // and the table still go across whole.
    qint64 primeraFila = 0, primeraFicha = 0;
    qint64 nuevasFilas = 0, nuevasFichas = 0;  // the run's, once completed
    // The copy's QSOs from before the run, one fingerprint each (Huellas):
    // the final commit finds by them, in one read of the real logbook, the
    // rows another program changed meanwhile, instead of comparing every
    // field of every row under the lock.
    bool conHuellas = false;
    // The copy's logbook written beforehand into the real file as a table
    // of its own (PreparaRelevo), which the final commit swaps in.
    std::optional<Relevo> relevo, relevoFichas;

    explicit Copias(const BasesInsercion& b) {
        if (!carpeta.isValid())
            throw db::DbError(db::DbErrorCode::Generic,
                              QStringLiteral("No se puede crear la carpeta temporal de la importación: %1")
                                  .arg(carpeta.errorString()));
        const QString rutaLibro = carpeta.filePath(QStringLiteral("Libro.Mdb"));
        const QString rutaEstaciones = carpeta.filePath(QStringLiteral("Estacion.Mdb"));
        // Scratch files, joined to the final commit too: neither the copy nor
        // that commit flushes them to disk, least of all under the real
        // file's read lock.
        for (const QString& ruta : {rutaLibro, rutaEstaciones}) db::markScratchFile(ruta);
        try {
            {
                const Retencion r("copia del libro");
                cuentaLibro = b.libro->readInSnapshot([&] { db::copyDatabase(b.libro->path(), rutaLibro); });
            }
            const Retencion r("copia del directorio");
            cuentaEstaciones =
                b.estaciones->readInSnapshot([&] { db::copyDatabase(b.estaciones->path(), rutaEstaciones); });
        } catch (...) {
            for (const QString& ruta : {rutaLibro, rutaEstaciones}) db::markScratchFile(ruta, false);
            throw;
        }
        libro = db::Database::open(rutaLibro);
        estaciones = db::Database::open(rutaEstaciones);
        // Scratch files: a run cut short leaves nothing anyone reads.
        for (const auto& base : {libro, estaciones}) {
            base->execute(QStringLiteral("PRAGMA synchronous = OFF"));
            base->execute(QStringLiteral("PRAGMA journal_mode = MEMORY"));
            base->execute(QStringLiteral("PRAGMA cache_size = -16384"));
        }
        Fichas::CreaFichasAntes(*estaciones);
        ultimaFicha = estaciones->scalar(QStringLiteral("SELECT max(rowid) FROM Estaciones")).toLongLong();
        ultimaFila = libro->scalar(QStringLiteral("SELECT max(rowid) FROM LibroRidedir")).toLongLong();
        primeraFila = Marca(*libro, QStringLiteral("LibroRidedir"), ultimaFila);
        primeraFicha = Marca(*estaciones, QStringLiteral("Estaciones"), ultimaFicha);
    }
    // Once the run's rows are in the copies.
    void Completadas(qint64 filas) {
        if (primeraFila > ultimaFila + 1)
            libro->execute(QStringLiteral("DELETE FROM LibroRidedir WHERE rowid = ?1"), {primeraFila - 1});
        if (primeraFicha > ultimaFicha + 1)
            estaciones->execute(QStringLiteral("DELETE FROM Estaciones WHERE rowid = ?1"), {primeraFicha - 1});
        nuevasFilas = filas;
        nuevasFichas =
            estaciones->scalar(QStringLiteral("SELECT count(*) FROM Estaciones WHERE rowid >= ?1"), {primeraFicha})
                .toLongLong();
        // Only for a logbook the commit will likely make anew (Sustituible).
        const qint64 antes =
            libro->scalar(QStringLiteral("SELECT count(*) FROM LibroRidedir WHERE rowid < ?1"), {primeraFila})
                .toLongLong();
        if (antes > 0 && primeraFila > ultimaFila + 1 && antes <= 2 * filas) TomaHuellas();
    }
    ~Copias() {
        for (const auto& base : {libro, estaciones})
            if (base) {
                const QString ruta = base->path();
                base->close();
                db::markScratchFile(ruta, false);
            }
    }

    // Far more than another program saves during one import; when it saves
    // more, the final commit goes row by row.
    static constexpr qint64 kHueco = 1000000;

private:
    void TomaHuellas() {
        libro->execute(QStringLiteral("CREATE TABLE Huellas (Fila INTEGER PRIMARY KEY, Huella INTEGER NOT NULL)"));
        libro->execute(QStringLiteral("CREATE TABLE Cambiadas (Fila INTEGER PRIMARY KEY)"));
        libro->execute(QStringLiteral("INSERT INTO Huellas (Fila, Huella) SELECT rowid, ") +
                           HuellaFila(QString(), libro->tableDef(kLibro).fields) +
                           QStringLiteral(" FROM LibroRidedir WHERE rowid < ?1 ORDER BY rowid"),
                       {primeraFila});
        conHuellas = true;
    }

    // An empty row at the gap's end makes the engine number the next ones
    // after it; Completadas takes it away. A table with a counter has no
    // gap: the row would take a number. The first rowid of the run's rows.
    static qint64 Marca(db::Database& copia, const QString& tabla, qint64 ultima) {
        if (ConContador(copia, tabla)) return ultima + 1;
        copia.execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
        copia.execute(QStringLiteral("INSERT INTO %1 (rowid) VALUES (?1)").arg(tabla), {ultima + kHueco});
        copia.execute(QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
        return ultima + kHueco + 1;
    }
};

// After a write of the import that another program's save may have waited
// behind: the files left free until that save is in (the logbook's commit
// count moves), or for `limite` ms, longer than a save takes to try again
// (the engine's busy wait retries at most 100 ms apart) and, at the default,
// to write. A save then waits behind one of the import's writes, not behind
// several in a row. Whether a save came in.
bool gSinPausa = false;
int gFilasPorTramo = 0;
std::function<void()> gEnCadaPausa;

bool DejaPasar(db::Database& libro, int limite = 250) {
    if (gEnCadaPausa) gEnCadaPausa();
    if (gSinPausa) return false;
    const Retencion r("pausa");
    const std::optional<quint32> propia = libro.commitCount();
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() < limite) {
        QThread::msleep(5);
        const std::optional<quint32> ahora = libro.commitCount();
        if (!propia || !ahora || *ahora != *propia) return true;
    }
    return false;
}

// The size checks of the tables off for the statements prepared while it
// lives (a setting of the connection).
class SinComprobaciones {
public:
    SinComprobaciones(db::Transaction& t, db::Database& host) : t_(t), host_(host) {
        t_.executeAcross(QStringLiteral("PRAGMA ignore_check_constraints = ON"), {});
    }
    ~SinComprobaciones() {
        const QString apaga = QStringLiteral("PRAGMA ignore_check_constraints = OFF");
        try {
            if (t_.active())
                t_.executeAcross(apaga, {});
            else
                host_.execute(apaga);
        } catch (const db::DbError&) {
        }
    }

private:
    db::Transaction& t_;
    db::Database& host_;
};

// The connection's page cache at 32 MB while it lives, its own setting back
// afterwards: each write of a staged table's rows puts keys all over its
// indexes, and pages spilled to the file mid-write would be written twice.
class CacheAmplia {
public:
    explicit CacheAmplia(db::Database& base) : base_(base) {
        antes_ = base_.scalar(QStringLiteral("PRAGMA cache_size")).toLongLong();
        base_.execute(QStringLiteral("PRAGMA cache_size = -32768"));
    }
    ~CacheAmplia() {
        try {
            base_.execute(QStringLiteral("PRAGMA cache_size = ") + QString::number(antes_));
        } catch (const db::DbError&) {
        }
    }

private:
    db::Database& base_;
    qint64 antes_ = 0;
};

// The connection's quick retries on (Database::setQuickRetry) while it
// lives: each staged write waits for the lock behind the other programs'
// saves, which may follow each other closely.
class ReintentoRapido {
public:
    explicit ReintentoRapido(db::Database& base) : base_(base) { base_.setQuickRetry(true); }
    ~ReintentoRapido() { base_.setQuickRetry(false); }

private:
    db::Database& base_;
};

// How long each write of a staged table's rows holds the real file's lock,
// about: another program's save waits that, its busy wait's step and its own
// time. The rows of the next write are sized by the last one's pace.
constexpr qint64 kTramoMs = 150;
// The first write's rows take about 0.1 s at the pace measured: each write
// may wait for the lock behind another program's saves, so they are not
// many more than their time needs.
constexpr qint64 kFilasPrimerTramo = 10000, kFilasMinimas = 500, kFilasMaximas = 200000;

// The copy's table `nombre`, once completed, into the real file as its
// staging table: first the empty table and its indexes, then its rows in
// rowid order, in writes of their own of about kTramoMs each, with the file
// left free between them (DejaPasar on `libro`) for the other programs'
// saves. A kill between them leaves a staging table that no reader lists and
// the next import drops; none of it is the real table's until the final
// commit swaps it in. Only where the real table's layout is the copy's and
// the plain one the swap rebuilds; else nothing is staged.
std::optional<Relevo> PreparaRelevo(db::Database& base, db::Database& copia, const QString& nombre,
                                    db::Database& libro) {
    const bool esLibro = nombre == kLibro;
    Relevo r;
    r.nombre = nombre;
    r.tabla = PrefijoRelevo(::getpid()) + nombre;
    {
        db::Transaction t(base, {&copia});
        const Retencion retencion(esLibro ? "relevo del libro: tabla" : "relevo del directorio: tabla");
        const std::optional<Disposicion> real = LeeDisposicion(t, base, nombre);
        if (!real || real->tabla != t.scalarAcross(QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE type = "
                                                                  "'table' AND name = ?1"),
                                                   {&copia}, {nombre})
                                        .toString())
            return std::nullopt;
        r.real = *real;
        QStringList crea{Renombra(real->tabla, QStringLiteral("TABLE"), nombre, r.tabla)};
        for (qsizetype i = 0; i < real->indices.size(); ++i) {
            const QString& indice = real->indices[i];
            const QString tipo = real->sqls[i].startsWith(QLatin1String("CREATE UNIQUE "))
                                     ? QStringLiteral("UNIQUE INDEX")
                                     : QStringLiteral("INDEX");
            r.indicesRelevo << PrefijoRelevo(::getpid()) + indice;
            crea << Renombra(real->sqls[i], tipo, indice, r.indicesRelevo.last(), nombre, r.tabla);
            r.sqlsRenombrados << Renombra(real->sqls[i], tipo, indice, indice, nombre, r.tabla);
        }
        for (const QString& sql : crea + r.sqlsRenombrados)
            if (sql.isEmpty()) return std::nullopt;
        for (const QString& sql : crea) base.execute(sql);
        t.commit();
    }
    QStringList columnas{QStringLiteral("rowid")};
    for (const db::FieldDef& f : base.tableDef(nombre).fields) columnas << Citado(f.name);
    const QString lista = columnas.join(QStringLiteral(", "));
    // The first write from the lowest rowid there can be, each next one past
    // the last written.
    const QString copiaFilas = QStringLiteral("INSERT INTO %1.") + Citado(r.tabla) + QStringLiteral(" (") + lista +
                               QStringLiteral(") SELECT ") + lista + QStringLiteral(" FROM %2.") + Citado(nombre) +
                               QStringLiteral(" WHERE rowid ");
    const QString limite = QStringLiteral(" ?1 ORDER BY rowid LIMIT ?2");
    const QString ultima = QStringLiteral("SELECT max(rowid) FROM %1.") + Citado(r.tabla);
    const CacheAmplia cache(base);
    const ReintentoRapido reintento(base);
    qint64 desde = std::numeric_limits<qint64>::min(), filas = gFilasPorTramo > 0 ? gFilasPorTramo : kFilasPrimerTramo;
    bool primera = true;
    // While another program saves, each pause waits as long as a save
    // takes, so that one slow to try again is not left behind two writes.
    bool guardan = false;
    for (;;) {
        guardan = DejaPasar(libro, guardan ? 250 : 120);
        QElapsedTimer reloj;  // the hold, not the wait for the lock
        qint64 hechas = 0;
        {
            std::optional<Retencion> espera(esLibro ? "relevo del libro: espera" : "relevo del directorio: espera");
            db::Transaction t(base, {&copia});
            espera.reset();
            reloj.start();
            const Retencion retencion(esLibro ? "relevo del libro: filas" : "relevo del directorio: filas");
            // The copy's rows passed the same checks when they went in.
            const SinComprobaciones sinComprobaciones(t, base);
            hechas = t.executeAcross(copiaFilas + (primera ? QStringLiteral(">=") : QStringLiteral(">")) + limite,
                                     {&base, &copia}, {desde, filas});
            primera = false;
            if (hechas > 0) desde = t.scalarAcross(ultima, {&base}).toLongLong();
            t.commit();
        }
        if (hechas < filas) break;
        if (gFilasPorTramo > 0) continue;
        // Sized by this write's pace, growing at most twofold.
        const qint64 ms = std::max<qint64>(reloj.elapsed(), 1);
        filas = std::clamp(std::min(filas * 2, filas * kTramoMs / ms), kFilasMinimas, kFilasMaximas);
    }
    return r;
}

// The staged tables the final commit will likely take, for a logbook that
// holds QSOs: the logbook's where it will likely make the logbook anew from
// the copy (the copy took its fingerprints), and then the directory's where
// it will likely rebuild it (few cards beside the run's). Into a new
// logbook the tables go across whole in the final commit.
void PreparaRelevos(const BasesInsercion& b, Copias& c) {
    if (!c.conHuellas) return;
    c.relevo = PreparaRelevo(*b.libro, *c.libro, kLibro, *b.libro);
    if (!c.relevo) return;
    DejaPasar(*b.libro);
    const qint64 antes = c.estaciones
                             ->scalar(QStringLiteral("SELECT count(*) FROM Estaciones WHERE rowid < ?1"),
                                      {c.primeraFicha})
                             .toLongLong();
    if (c.primeraFicha > c.ultimaFicha + 1 && antes * 4 <= c.nuevasFichas) {
        c.relevoFichas = PreparaRelevo(*b.estaciones, *c.estaciones, QStringLiteral("Estaciones"), *b.libro);
        if (c.relevoFichas) DejaPasar(*b.libro);
    }
}

// Whether the staged table `r` can take the place of its real one: it is
// there, and the real one has the layout it was staged for.
bool Vigente(db::Transaction& t, db::Database& real, const std::optional<Relevo>& r) {
    return r &&
           t.scalarAcross(QStringLiteral("SELECT count(*) FROM %1.sqlite_master WHERE type = 'table' AND name = ?1"),
                          {&real}, {r->tabla})
                   .toLongLong() == 1 &&
           LeeDisposicion(t, real, r->nombre) == r->real;
}

// The equality of the duplicate test between the new row n and a logbook
// row v, as Duplicados tests it.
const QString kMismoQso = QStringLiteral(
    "IFNULL(substr(v.FechaQso, 1, 10), '') = IFNULL(substr(n.FechaQso, 1, 10), '') "
    "AND IFNULL(v.HoraQso, '') = IFNULL(n.HoraQso, '') COLLATE NOCASE "
    "AND IFNULL(v.Banda, '') = IFNULL(n.Banda, '') COLLATE NOCASE "
    "AND IFNULL(v.Modo, '') = IFNULL(n.Modo, '') COLLATE NOCASE "
    "AND IFNULL(v.Barra, '') = IFNULL(n.Barra, '') COLLATE NOCASE");

const char* const kCamposFicha[] = {"Provincia", "Operador", "Poblacion", "CodigoMunicipio", "QraLocator", "Pais"};

// The whole table of %2 into that of %1: into an empty table, the engine's
// transfer of rows and index keys in their order, rowids kept while the
// table has an index.
QString Entera(const QString& tabla) {
    return QStringLiteral("INSERT INTO %1.") + tabla + QStringLiteral(" SELECT * FROM %2.") + tabla;
}

// Whether a real table, under the guard's lock, can be rebuilt from the
// run's copy (Rehace) for less than the row-by-row insert of the run's
// `nuevas` rows: its rows are numbered below the run's, few beside them, and
// an index keeps their rowids across; a counter, which the copy numbered
// on its own, bars it.
bool Rehacible(db::Transaction& t, const QString& tabla, db::Database& real, qint64 primera, qint64 nuevas) {
    if (real.tableDef(tabla).indexes.isEmpty() || ConContador(real, tabla)) return false;
    const qint64 ultima =
        t.scalarAcross(QStringLiteral("SELECT IFNULL(max(rowid), 0) FROM %1.") + tabla, {&real}).toLongLong();
    if (ultima >= primera) return false;
    const qint64 filas = t.scalarAcross(QStringLiteral("SELECT count(*) FROM %1.") + tabla, {&real}).toLongLong();
    return filas * 4 <= nuevas;
}

// The real table rebuilt as the copy's rows of the run beside what the real
// one holds now, rowids kept: the copy's rows from before the run and then
// those that `sobran` (a statement on %1, the copy, and %2, the real file)
// deletes leave it, the real rows join it, and the real table, emptied,
// takes it whole. The number of the run's rows written.
qint64 Rehace(db::Transaction& t, const QString& tabla, db::Database& real, db::Database& copia, qint64 primera,
              const QString& sobran) {
    t.executeAcross(QStringLiteral("DELETE FROM %1.") + tabla + QStringLiteral(" WHERE rowid < ?1"), {&copia},
                    {primera});
    if (!sobran.isEmpty()) t.executeAcross(sobran, {&copia, &real});
    QStringList columnas{QStringLiteral("rowid")};
    for (const db::FieldDef& f : real.tableDef(tabla).fields) columnas << Citado(f.name);
    const QString lista = columnas.join(QStringLiteral(", "));
    const qint64 reales = t.executeAcross(QStringLiteral("INSERT INTO %1.") + tabla + QStringLiteral(" (") + lista +
                                              QStringLiteral(") SELECT ") + lista + QStringLiteral(" FROM %2.") + tabla,
                                          {&copia, &real});
    t.executeAcross(QStringLiteral("DELETE FROM %1.") + tabla, {&real});
    return t.executeAcross(Entera(tabla), {&real, &copia}) - reales;
}

// Whether the real logbook, under the guard's lock, is better made anew
// from the run's copy (Sustituye) than given the run's `nuevas` rows one by
// one: its rows are numbered below the run's, and not so many beside them
// that copying them whole costs more than putting each new row in its place
// in every index; a counter, which the copy numbered on its own, bars it.
bool Sustituible(db::Transaction& t, db::Database& real, qint64 primera, qint64 nuevas) {
    if (real.tableDef(kLibro).indexes.isEmpty() || ConContador(real, kLibro)) return false;
    const qint64 ultima =
        t.scalarAcross(QStringLiteral("SELECT IFNULL(max(rowid), 0) FROM %1.") + kLibro, {&real}).toLongLong();
    if (ultima >= primera) return false;
    const qint64 filas = t.scalarAcross(QStringLiteral("SELECT count(*) FROM %1.") + kLibro, {&real}).toLongLong();
    return filas <= 2 * nuevas;
}

// The columns of the logbook's rows with their rowids, as a list.
QString ListaColumnas(db::Database& real) {
    QStringList columnas{QStringLiteral("rowid")};
    for (const db::FieldDef& f : real.tableDef(kLibro).fields) columnas << Citado(f.name);
    return columnas.join(QStringLiteral(", "));
}

// One read of the real rows: those whose fingerprint is not the copy's
// (changed, or saved since) and the copy's that the real no longer holds go
// in Cambiadas; `destino` (a table of %1, the copy, or %2, the real file),
// which holds the copy's rows, then takes those rows as the real holds them now.
void TomaCambiadas(db::Transaction& t, db::Database& real, db::Database& copia, qint64 primera,
                   const QString& destino, const QString& lista) {
    const Retencion retencion("cambiadas");
    t.executeAcross(QStringLiteral("INSERT OR IGNORE INTO %1.Cambiadas (Fila) SELECT r.rowid FROM %2.LibroRidedir "
                                   "AS r LEFT JOIN %1.Huellas AS h ON h.Fila = r.rowid WHERE r.rowid < ?1 AND "
                                   "h.Huella IS NOT ") +
                        HuellaFila(QStringLiteral("r."), real.tableDef(kLibro).fields) +
                        QStringLiteral(" UNION ALL SELECT h.Fila FROM %1.Huellas AS h WHERE NOT EXISTS (SELECT 1 "
                                       "FROM %2.LibroRidedir AS r WHERE r.rowid = h.Fila)"),
                    {&copia, &real}, {primera});
    t.executeAcross(QStringLiteral("DELETE FROM ") + destino + QStringLiteral(" WHERE rowid IN (SELECT Fila FROM %1.Cambiadas)"),
                    {&copia, &real});
    t.executeAcross(QStringLiteral("INSERT INTO ") + destino + QStringLiteral(" (") + lista + QStringLiteral(") SELECT ") +
                        lista +
                        QStringLiteral(" FROM %2.LibroRidedir AS r WHERE r.rowid IN (SELECT Fila FROM "
                                       "%1.Cambiadas) ORDER BY r.rowid"),
                    {&copia, &real});
}

// The engine's schema written directly while it lives (the index names of
// the swap, which no statement renames).
class EsquemaEscribible {
public:
    explicit EsquemaEscribible(db::Transaction& t) : t_(t) {
        t_.executeAcross(QStringLiteral("PRAGMA writable_schema = ON"), {});
    }
    ~EsquemaEscribible() {
        try {
            t_.executeAcross(QStringLiteral("PRAGMA writable_schema = OFF"), {});
        } catch (const db::DbError&) {
        }
    }

private:
    db::Transaction& t_;
};

// The staged table in the real one's place, under its name and with its
// index names; the real one, renamed (`Relevo::anterior`) with its indexes,
// is dropped after the commit, in a write of its own: its pages would all be
// read under the lock.
void Intercambia(db::Transaction& t, db::Database& real, const Relevo& r) {
    const Retencion retencion("intercambio");
    const QString anterior = r.tabla + QStringLiteral(" anterior");
    {
        // The renames below read the whole schema again, these names with it.
        EsquemaEscribible escribible(t);
        const QString renombra =
            QStringLiteral("UPDATE %1.sqlite_master SET name = ?1, sql = ?2 WHERE type = 'index' AND name = ?3");
        for (qsizetype i = 0; i < r.indicesRelevo.size(); ++i) {
            const QString& indice = r.real.indices[i];
            const QString tipo = r.real.sqls[i].startsWith(QLatin1String("CREATE UNIQUE "))
                                     ? QStringLiteral("UNIQUE INDEX")
                                     : QStringLiteral("INDEX");
            const QString viejo = r.indicesRelevo[i] + QStringLiteral(" anterior");
            t.executeAcross(renombra, {&real},
                            {viejo, Renombra(r.real.sqls[i], tipo, indice, viejo, r.nombre, r.nombre), indice});
            t.executeAcross(renombra, {&real}, {indice, r.sqlsRenombrados[i], r.indicesRelevo[i]});
        }
    }
    t.executeAcross(QStringLiteral("ALTER TABLE %1.") + Citado(r.nombre) + QStringLiteral(" RENAME TO ") +
                        Citado(anterior),
                    {&real});
    t.executeAcross(QStringLiteral("ALTER TABLE %1.") + Citado(r.tabla) + QStringLiteral(" RENAME TO ") +
                        Citado(r.nombre),
                    {&real});
}

// The staged table made the real logbook: brought up to date with what
// another program changed since the copy (as Sustituye brings the copy),
// the run's rows that `sobran` (rowids of the copy's rows, in a statement
// on %1, the copy, and %2, the real file) names leave it, and it takes the
// real table's place, name and index names. The number of the run's rows
// written.
qint64 Releva(db::Transaction& t, db::Database& real, db::Database& copia, const Relevo& r, qint64 primera,
              bool cambiado, const QString& sobran) {
    const QString relevo = QStringLiteral("%2.") + Citado(r.tabla);
    if (cambiado) TomaCambiadas(t, real, copia, primera, relevo, ListaColumnas(real));
    if (!sobran.isEmpty())
        t.executeAcross(QStringLiteral("DELETE FROM ") + relevo + QStringLiteral(" WHERE rowid IN (") + sobran +
                            QLatin1Char(')'),
                        {&copia, &real});
    const qint64 escritos =
        t.scalarAcross(QStringLiteral("SELECT count(*) FROM ") + relevo + QStringLiteral(" WHERE rowid >= ?1"),
                       {&copia, &real}, {primera})
            .toLongLong();
    Intercambia(t, real, r);
    return escritos;
}

// The staged directory made the real one, as Rehace makes the copy's: its
// cards from before the run go, and those of a callsign the real directory
// holds (whose cards the commit merged); the real cards join it with their
// rowids, and it takes the real table's place.
void RelevaFichas(db::Transaction& t, db::Database& real, const Relevo& r, qint64 primera) {
    const QString relevo = QStringLiteral("%1.") + Citado(r.tabla);
    t.executeAcross(QStringLiteral("DELETE FROM ") + relevo + QStringLiteral(" WHERE rowid < ?1"), {&real}, {primera});
    t.executeAcross(QStringLiteral("DELETE FROM ") + relevo + QStringLiteral(" WHERE rowid IN (SELECT q.rowid FROM "
                                                                           "%1.Estaciones AS e CROSS JOIN ") +
                        relevo + QStringLiteral(" AS q WHERE q.Indicativo = e.Indicativo)"),
                    {&real});
    QStringList columnas{QStringLiteral("rowid")};
    for (const db::FieldDef& f : real.tableDef(r.nombre).fields) columnas << Citado(f.name);
    const QString lista = columnas.join(QStringLiteral(", "));
    t.executeAcross(QStringLiteral("INSERT INTO ") + relevo + QStringLiteral(" (") + lista + QStringLiteral(") SELECT ") +
                        lista + QStringLiteral(" FROM %1.Estaciones ORDER BY rowid"),
                    {&real});
    Intercambia(t, real, r);
}

// The real logbook made the copy's, set-based whatever it holds: the copy's
// rows from before the run first made what the real holds now, when it has
// `cambiado` since the copy (a row the real no longer holds as it is leaves
// it, a real row it lacks joins it with its rowid; found by the copy's
// fingerprints when it has them, else field by field), the run's rows that
// `sobran` (a statement on %1, the copy, and %2, the real file) deletes go,
// and the real table, emptied, takes the copy whole. The number of the
// run's rows written.
qint64 Sustituye(db::Transaction& t, db::Database& real, db::Database& copia, qint64 primera, bool cambiado,
                 bool conHuellas, const QString& sobran) {
    QStringList iguales, columnas{QStringLiteral("rowid")};
    for (const db::FieldDef& f : real.tableDef(kLibro).fields) {
        const QString c = Citado(f.name);
        columnas << c;
        // Byte for byte: a text field's own order takes case changes as equal.
        iguales << QStringLiteral("r.%1 IS c.%1 COLLATE BINARY").arg(c);
    }
    const QString lista = columnas.join(QStringLiteral(", "));
    if (cambiado && conHuellas) {
        TomaCambiadas(t, real, copia, primera, QStringLiteral("%1.LibroRidedir"), lista);
    } else if (cambiado) {
        t.executeAcross(QStringLiteral("DELETE FROM %1.LibroRidedir AS c WHERE c.rowid < ?1 AND NOT EXISTS (SELECT 1 "
                                       "FROM %2.LibroRidedir AS r WHERE r.rowid = c.rowid AND ") +
                            iguales.join(QStringLiteral(" AND ")) + QLatin1Char(')'),
                        {&copia, &real}, {primera});
        t.executeAcross(QStringLiteral("INSERT INTO %1.LibroRidedir (") + lista + QStringLiteral(") SELECT ") + lista +
                            QStringLiteral(" FROM %2.LibroRidedir AS r WHERE r.rowid < ?1 AND NOT EXISTS (SELECT 1 FROM "
                                           "%1.LibroRidedir AS c WHERE c.rowid = r.rowid) ORDER BY r.rowid"),
                        {&copia, &real}, {primera});
    }
    if (!sobran.isEmpty()) t.executeAcross(sobran, {&copia, &real});
    const qint64 reales =
        t.scalarAcross(QStringLiteral("SELECT count(*) FROM %1.LibroRidedir"), {&real}).toLongLong();
    t.executeAcross(QStringLiteral("DELETE FROM %1.LibroRidedir"), {&real});
    return t.executeAcross(Entera(kLibro), {&real, &copia}) - reales;
}

// The QSOs and cards the run wrote in its copies, into the real files in
// one commit. A card field that the run left as it found it keeps what the
// real card holds now, so that a change another program made meanwhile
// stays. When the logbook has gained, meanwhile, a QSO that the run also
// holds, the run's tests no longer hold: nothing is written and nullopt
// asks for the run again, on new copies; after the last try such a QSO is
// simply not stored twice.
std::optional<qint64> Vuelca(Importador programa, const BasesInsercion& b, const Copias& c, bool ultimoIntento) {
    QStringList campos, nuevos;
    for (const db::FieldDef& f : b.libro->tableDef(kLibro).fields) {
        // A counter is numbered by the logbook itself.
        if (f.type == db::FieldType::Counter) continue;
        campos << Citado(f.name);
        nuevos << QStringLiteral("n.") + Citado(f.name);
    }
    QStringList fija, valores;
    for (const char* k : kCamposFicha) {
        const QString x = QString::fromLatin1(k);
        // An empty value is written as the zero-length text (comun::ValorFicha).
        fija << QStringLiteral("%1 = CASE WHEN NULLIF(q.%1, '') IS NULLIF(a.%1, '') THEN IFNULL(e.%1, '') "
                               "ELSE IFNULL(q.%1, '') END")
                    .arg(x);
        valores << QStringLiteral("IFNULL(q.%1, '')").arg(x);
    }

    const ReintentoRapido reintento(*b.libro);
    std::optional<Retencion> espera("vuelco: espera");
    db::Transaction t(b.libro, {b.estaciones, c.libro, c.estaciones});
    espera.reset();
    const Retencion retencion("vuelco");
    // Every row and card was checked against the same layout in the copies;
    // checking its sizes again would only lengthen the write.
    SinComprobaciones sinComprobaciones(t, *b.libro);
    const bool cambiado = !c.cuentaLibro || t.committedCount(*b.libro) != c.cuentaLibro;
    // A table that was empty when copied and whose file has not changed
    // since is, in the copy, exactly what the commit must write: it goes
    // across whole, which the engine does page by page, rows and index keys
    // in their order, without searching each key's place. This is what keeps
    // the lock short when a log is imported into a new logbook.
    const bool libroEntero = !cambiado && c.ultimaFila == 0;
    const bool fichasEnteras = c.ultimaFicha == 0 && c.cuentaEstaciones &&
                               t.committedCount(*b.estaciones) == c.cuentaEstaciones;
    const QString yaEsta =
        QStringLiteral("EXISTS (SELECT 1 FROM %1.LibroRidedir AS v WHERE v.Indicativo = n.Indicativo AND ") +
        kMismoQso +
        QStringLiteral(") OR (IFNULL(n.Indicativo, '') = '' AND EXISTS (SELECT 1 FROM %1.LibroRidedir AS v "
                       "WHERE (v.Indicativo IS NULL OR v.Indicativo = '') AND ") +
        kMismoQso + QStringLiteral("))");
    const bool conDuplicados = programa == Importador::Urdimex && cambiado;
    // The test of the tries goes the other way, from the few QSOs the
    // logbook gained since the copy to the run's rows, so that it costs
    // little under the lock; the insert below still leaves out any QSO the
    // logbook holds, however it came there.
    if (conDuplicados && !ultimoIntento &&
        t.scalarAcross(QStringLiteral("SELECT 1 FROM %2.LibroRidedir AS n WHERE n.rowid > ?1 AND (") +
                           QString(yaEsta).replace(QStringLiteral("AS v WHERE "),
                                                   QStringLiteral("AS v WHERE v.rowid > ?1 AND ")) +
                           QStringLiteral(") LIMIT 1"),
                       {c.libro.get(), b.libro.get()}, {c.ultimaFila})
            .isValid())
        return std::nullopt;
    // Else, unless the logbook holds far more QSOs than the run brings, it is
    // made anew from the copy: every row and key written in order, and
    // whatever the other programs saved or changed meanwhile kept with its rowid.
    const bool libroSustituido =
        !libroEntero && Sustituible(t, *b.libro, c.primeraFila, c.nuevasFilas);
    qint64 escritos = 0;
    if (libroEntero) {
        escritos = t.executeAcross(Entera(kLibro), {b.libro.get(), c.libro.get()});
    } else if (libroSustituido) {
        // The last try's rows that the logbook holds stay out, found from
        // the QSOs it gained since the copy through the copy's callsign index
        // (the run tested those it held before).
        QString sobran;
        if (conDuplicados) {
            const QString nuevas = QStringLiteral("n.rowid >= %1 AND v.rowid > %2 AND ")
                                       .arg(c.primeraFila)
                                       .arg(c.ultimaFila);
            sobran = QStringLiteral("SELECT n.rowid FROM %2.LibroRidedir AS v CROSS JOIN %1.LibroRidedir AS n WHERE ") +
                     nuevas + QStringLiteral("n.Indicativo = v.Indicativo AND ") + kMismoQso +
                     QStringLiteral(" UNION ALL SELECT n.rowid FROM %2.LibroRidedir AS v CROSS JOIN "
                                    "%1.LibroRidedir AS n WHERE ") +
                     nuevas +
                     QStringLiteral("IFNULL(v.Indicativo, '') = '' AND (n.Indicativo IS NULL OR n.Indicativo = '') "
                                    "AND ") +
                     kMismoQso;
        }
        // The staged table, where the real one still has the layout it was
        // staged for; else the copy goes across whole.
        if (Vigente(t, *b.libro, c.relevo))
            escritos = Releva(t, *b.libro, *c.libro, *c.relevo, c.primeraFila, cambiado, sobran);
        else
            escritos = Sustituye(t, *b.libro, *c.libro, c.primeraFila, cambiado, c.conHuellas,
                                 sobran.isEmpty() ? sobran
                                                  : QStringLiteral("DELETE FROM %1.LibroRidedir WHERE rowid IN (") +
                                                        sobran + QLatin1Char(')'));
    } else {
        QString sql =
            QStringLiteral("INSERT INTO %1.LibroRidedir (%3) SELECT %4 FROM %2.LibroRidedir AS n WHERE n.rowid > ?1")
                .arg(QStringLiteral("%1"), QStringLiteral("%2"), campos.join(QStringLiteral(", ")),
                     nuevos.join(QStringLiteral(", ")));
        if (conDuplicados) sql += QStringLiteral(" AND NOT (") + yaEsta + QLatin1Char(')');
        sql += QStringLiteral(" ORDER BY n.rowid");
        escritos = t.executeAcross(sql, {b.libro.get(), c.libro.get()}, {c.ultimaFila});
    }
    const QString estaciones = QStringLiteral("Estaciones");
    const Retencion fichasRetencion("fichas");
    const bool fichasRelevadas = Vigente(t, *b.estaciones, c.relevoFichas);
    if (fichasEnteras && !fichasRelevadas) {
        t.executeAcross(Entera(estaciones), {b.estaciones.get(), c.estaciones.get()});
        t.commit();
        return escritos;
    }

    const QString desde = QStringLiteral("FROM %2.FichasAntes AS a JOIN %2.Estaciones AS q ON q.Indicativo = a.Indicativo");
    t.executeAcross(QStringLiteral("UPDATE %1.Estaciones AS e SET ") + fija.join(QStringLiteral(", ")) +
                        QLatin1Char(' ') + desde + QStringLiteral(" WHERE e.Indicativo = a.Indicativo"),
                    {b.estaciones.get(), c.estaciones.get()});
    // As the logbook; the real cards, merged above, take the place of the
    // run's of the same callsign.
    if (Rehacible(t, estaciones, *b.estaciones, c.primeraFicha, c.nuevasFichas)) {
        if (fichasRelevadas)
            RelevaFichas(t, *b.estaciones, *c.relevoFichas, c.primeraFicha);
        else
            Rehace(t, estaciones, *b.estaciones, *c.estaciones, c.primeraFicha,
                   QStringLiteral("DELETE FROM %1.Estaciones WHERE rowid IN (SELECT q.rowid FROM %2.Estaciones AS e "
                                  "CROSS JOIN %1.Estaciones AS q WHERE q.Indicativo = e.Indicativo)"));
        t.commit();
        return escritos;
    }
    // New cards in callsign order: the directory's index then grows at one
    // end instead of taking each key at a random place under the lock.
    t.executeAcross(QStringLiteral("INSERT INTO %1.Estaciones (Indicativo, ") +
                        QString::fromLatin1("Provincia, Operador, Poblacion, CodigoMunicipio, QraLocator, Pais") +
                        QStringLiteral(") SELECT q.Indicativo, ") + valores.join(QStringLiteral(", ")) + QLatin1Char(' ') +
                        desde +
                        QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM %1.Estaciones AS e WHERE e.Indicativo = "
                                       "a.Indicativo) ORDER BY a.Indicativo"),
                    {b.estaciones.get(), c.estaciones.get()});
    t.commit();
    return escritos;
}

// Whether every check of table `tabla` is the size check of a text field,
// which the layer names "size:<field>".
bool SoloTamanos(db::Database& base, const QString& tabla) {
    const QString sql =
        base.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1"), {tabla})
            .toString();
    return !sql.isEmpty() && sql.count(QLatin1String("CHECK"), Qt::CaseInsensitive) ==
           sql.count(QLatin1String("CONSTRAINT \"size:"), Qt::CaseInsensitive);
}

// The staged rows of an ADIF run, in the copy, into a table of their own
// layout in the order the run reads them (by date): the run then reads
// them, and its held QSOs take their values from them, in the order of the
// file's pages, where the staged rows of a file out of date order would
// each be sought again page by page. With `puestas` (the columns some
// staged row set), only those are copied: the others take the default of
// the same layout, which every staged row holds. Empty when the table
// cannot be made (a layout not as the layer writes it): the run reads the
// staged rows.
QString OrdenaImportadas(db::Database& copia, const QStringList* puestas) {
    const QString tabla = QStringLiteral("ImportacionesPorFecha");
    const QString sql = copia.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1"),
                                     {kImportaciones})
                            .toString();
    const QString crea = Renombra(sql, QStringLiteral("TABLE"), kImportaciones, tabla);
    if (crea.isEmpty()) return {};
    copia.execute(QStringLiteral("DROP TABLE IF EXISTS ") + Citado(tabla));
    copia.execute(crea);
    QStringList columnas;
    if (puestas)
        for (const QString& c : *puestas) columnas << Citado(c);
    const QString lista = columnas.join(QStringLiteral(", "));
    copia.execute(columnas.isEmpty()
                      ? QStringLiteral("INSERT INTO %1 SELECT * FROM %2 ORDER BY FechaQso, rowid")
                            .arg(Citado(tabla), Citado(kImportaciones))
                      : QStringLiteral("INSERT INTO %1 (%3) SELECT %3 FROM %2 ORDER BY FechaQso, rowid")
                            .arg(Citado(tabla), Citado(kImportaciones), lista));
    return tabla;
}

// The staged rows completed into the copies, in one write of theirs;
// `c.escritos` counts the QSOs the copy gained.
void Completa(Importador programa, const BasesInsercion& b, const DatosConcurso& datos, const Avance& progreso,
              const Copias& copias, CuentasInsercion& c) {
    const bool adif = programa == Importador::Urdimex;
    geo::MunicipiosPorCodigo municipios;
    // The logbook's resolution, read once for the run.
    std::shared_ptr<const paises::IndicePaises> indice;
    if (b.paises) indice = paises::IndicePaises::Construye(*b.paises);
    const bool soloTamanos = SoloTamanos(*b.libro, kLibro) && SoloTamanos(*b.estaciones, QStringLiteral("Estaciones"));
    db::Transaction escritura(b.libro, {b.estaciones});
    // Every value the copies take is checked in code (the staging table's
    // rules, RowCopy's, the cards' sizes): the tables' size checks are not
    // run again on every row of them, where they are the only checks.
    std::optional<SinComprobaciones> sinComprobar;
    if (soloTamanos) sinComprobar.emplace(escritura, *b.libro);
    // The QSOs and the new cards go in a block at a time, one statement
    // each, rather than one statement per row; a duplicate test or a card
    // search that may meet one of the run's own writes those held first.
    // What the rows' writer knows of them holds while the staging table
    // has the rows it wrote.
    const qint64 filas = b.libro->scalar(QStringLiteral("SELECT count(*) FROM Importaciones")).toLongLong();
    std::optional<QStringList> puestas;
    if (b.puestas && filas == b.puestas->filas) puestas = b.puestas->columnas;
    const QStringList* soloPuestas = puestas ? &*puestas : nullptr;
    // What the ADIF run reads of a row and never sets goes across as staged.
    const std::initializer_list<Nombrado> soloLeidos = {FechaQso, HoraQso, Modo, Concurso};
    CopiaFilas fila(*b.libro, programa, kQsosPorBloque, adif ? OrdenaImportadas(*b.libro, soloPuestas) : QString(),
                    soloPuestas, adif ? soloLeidos : std::initializer_list<Nombrado>{});
    Fichas fichas(b.estaciones, true, copias.ultimaFicha, kQsosPorBloque);
    fichas.Reserva(filas);
    std::unique_ptr<Duplicados> duplicados;
    if (adif) {
        duplicados =
            std::make_unique<Duplicados>(b.libro, copias.ultimaFila == 0, [&fila] { fila.Escribe(); });
        duplicados->Reserva(filas);
    }

    const bool concursoTxt = datos.tipo == TipoImportacionTexto::ImportaConcursoTxt ||
                             datos.tipo == TipoImportacionTexto::ImportaCabrillo;
    qint64 cuenta = 0;
    QHash<QString, QString> bandas;
    while (fila.Siguiente()) {
        ++cuenta;
        // Contest data.
        if (!adif && concursoTxt) {
            fila.PonTexto(Concurso, datos.concurso);
            fila.PonTexto(Edicion, datos.edicion);
            if (fila.Texto(Modo).isEmpty()) fila.PonTexto(Modo, datos.modo);
        } else if (!fila.Texto(Concurso).isEmpty()) {
            fila.PonTexto(Edicion, Anio(fila.Valor(FechaQso)));
            if (!adif && fila.Texto(Modo).isEmpty()) fila.PonTexto(Modo, datos.modo);
        }

        QString indicativo = fila.Texto(Indicativo), barra;
        if (adif) {
            if (!indicativo.isEmpty()) SeparaBarraImportada(indicativo, barra);
            fila.PonTexto(Indicativo, indicativo);
            fila.PonTexto(Barra, barra);
        } else {
            barra = fila.Texto(Barra);
        }
        fila.PonTexto(IndicativoPropio, b.indicativoBase);
        if (adif) {
            QString banda = fila.Texto(Banda);
            if (!banda.isEmpty()) {
                // Each distinct band converted once.
                const auto hecha = bandas.constFind(banda);
                if (hecha != bandas.cend()) {
                    banda = *hecha;
                } else {
                    const QString leida = banda;
                    ConvierteBandaAdif(banda);
                    if (bandas.size() < 4096) bandas.insert(leida, banda);
                }
            }
            fila.PonTexto(Banda, banda);
            fila.PonTexto(Base, QStringLiteral("FIJA"));
        }
        if (fila.Texto(QsoVia).isEmpty()) fila.PonTexto(QsoVia, QStringLiteral("N"));
        if (!adif && indicativo.isEmpty()) {
            ++c.sinIndicativo;
            continue;
        }
        if (!Fecha(fila.Valor(FechaQso)).isValid()) {
            ++c.sinFecha;
            if (c.indicativosSinFecha.size() < kIndicativosNombrados)
                c.indicativosSinFecha.append(indicativo.isEmpty() ? QStringLiteral("(sin indicativo)") : indicativo);
            continue;
        }

        if (adif) CompletaMunicipio(fila, municipios);

        // Station card.
        const bool conFicha = adif ? barra.isEmpty() && !indicativo.isEmpty() : true;
        Ficha ficha, encontrada;
        if (conFicha) {
            ficha = fichas.Busca(indicativo);
            encontrada = ficha;
            QString provincia = fila.Texto(Provincia), operador = fila.Texto(Operador),
                    poblacion = fila.Texto(Poblacion), codigo = fila.Texto(CodigoMunicipio),
                    locator = fila.Texto(QraLocatorRecibido);
            if (ficha.hallada) {
                Cruza(provincia, ficha.provincia, !adif);
                Cruza(operador, ficha.operador, !adif);
                Cruza(poblacion, ficha.poblacion, !adif);
                Cruza(codigo, ficha.codigo, !adif);
                if (adif)
                    Cruza(locator, ficha.locator, false);
                else if (!locator.isEmpty())
                    ficha.locator = locator;
                fila.PonTexto(Provincia, provincia);
                fila.PonTexto(Operador, operador);
                fila.PonTexto(Poblacion, poblacion);
                fila.PonTexto(CodigoMunicipio, codigo);
                fila.PonTexto(QraLocatorRecibido, locator);
            } else {
                ficha.provincia = provincia;
                ficha.operador = operador;
                ficha.poblacion = poblacion;
                if (adif) {
                    ficha.codigo = codigo;
                    ficha.locator = locator;
                }
            }
        }

        // Country, by the full callsign.
        QString completo = indicativo;
        paises::ComponeIndicativoBarra(completo, barra);
        if (adif) fila.PonTexto(Barra, barra);
        QString pais;
        const QDate fecha = Fecha(fila.Valor(FechaQso));
        const paises::ResultadoPais hallada =
            indice ? indice->Resuelve(completo, fecha.isValid() ? std::optional<QDate>(fecha) : std::nullopt)
                   : paises::ResultadoPais{};
        const bool hallado = hallada.encontrado();
        if (hallado) {
            const paises::PaisDxcc& p = *hallada.pais;
            // A district of the country gives its own zones and continent.
            const paises::RegionPais* distrito = hallada.distrito();
            pais = p.Pais;
            fila.Pon(Dxcc, Valor(p.Dxcc));
            fila.Pon(Continente, Valor(distrito ? distrito->Continente : p.Continente));
            fila.Pon(Itu, Valor(distrito ? distrito->Itu : p.Itu));
            if (adif || fila.Texto(Waz).isEmpty()) fila.Pon(Waz, Valor(distrito ? distrito->Waz : p.Waz));
        }
        progreso.Fila(cuenta);

        fila.Fija();
        if (adif && duplicados->Existe(fila.Texto(Indicativo), Fecha(fila.Valor(FechaQso)), fila.Texto(HoraQso),
                                       fila.Texto(Banda), fila.Texto(Modo), fila.Texto(Barra))) {
            ++c.repetidos;
            continue;
        }
        if (conFicha) fichas.Guarda(indicativo, ficha, pais, hallado, &encontrada);
        fila.Inserta();
        ++c.escritos;
    }
    fila.Escribe();
    fichas.Escribe();
    escritura.commit();
}

}  // namespace

qint64 InsertaFilasImportadas(Importador programa, const BasesInsercion& b, const DatosConcurso& datos,
                              const AvanceImportacion& avance, CuentasInsercion* cuentas,
                              const AvisoGuardado& alGuardar) {
    if (cuentas) *cuentas = {};
    const qint64 total = b.libro->scalar(QStringLiteral("SELECT COUNT(*) FROM Importaciones")).toLongLong();
    if (total <= 0) return 0;
    const Avance progreso(avance, total);
    progreso.Fila(0);

    for (int intento = 1;; ++intento) {
        for (const auto& base : {b.libro, b.estaciones}) BorraRelevosAbandonados(*base);
        // A save that waited behind the staging's last commit or the try
        // before goes in first: the copies' reads would hold its commit back.
        DejaPasar(*b.libro);
        Copias copias(b);
        BasesInsercion enCopia = b;
        enCopia.libro = copias.libro;
        enCopia.estaciones = copias.estaciones;
        // Each try counts afresh, and only a committed one is reported.
        CuentasInsercion c;
        Completa(programa, enCopia, datos, progreso, copias, c);
        copias.Completadas(c.escritos);
        // The run's new cards are noted as found as none, in one statement
        // and in key order rather than one by one as they came.
        copias.estaciones->execute(QStringLiteral("INSERT OR IGNORE INTO FichasAntes (Indicativo) SELECT Indicativo "
                                                  "FROM Estaciones WHERE rowid > ?1 ORDER BY Indicativo"),
                                   {copias.ultimaFicha});
        if (alGuardar) alGuardar();
        std::optional<qint64> escritos;
        try {
            PreparaRelevos(b, copias);
            escritos = Vuelca(programa, b, copias, intento == 3);
        } catch (...) {
            // What a staging write that failed halfway left goes too.
            try {
                if (copias.conHuellas) BorraRelevosAbandonados(*b.libro);
                if (copias.conHuellas) BorraRelevosAbandonados(*b.estaciones);
            } catch (const db::DbError&) {
                // The next import drops them.
            }
            throw;
        }
        // A staged table the commit did not take goes in a write of its own,
        // and the table one took the place of.
        if (copias.relevo) DejaPasar(*b.libro);
        if (copias.relevo) BorraRelevosAbandonados(*b.libro);
        if (copias.relevoFichas) BorraRelevosAbandonados(*b.estaciones);
        if (escritos) {
            if (programa == Importador::Tolvex) progreso.Fin();
            // What the last try found in the real logbook was not written
            // either: it was already there.
            c.repetidos += c.escritos - *escritos;
            c.escritos = *escritos;
            if (cuentas) *cuentas = c;
            return *escritos;
        }
    }
}

qint64 AcreditaFilasImportadas(Importador programa, db::Database& libro, QChar letra,
                               const AvanceImportacion& avance) {
    const qint64 total = libro.scalar(QStringLiteral("SELECT COUNT(*) FROM Importaciones")).toLongLong();
    if (total <= 0) return 0;
    const Avance progreso(avance, total);
    progreso.Fila(0);

    const std::shared_ptr<db::Database> base = libro.shared_from_this();
    const db::TableDef def = libro.tableDef(kLibro);
    const db::FieldDef* via = def.field(QStringLiteral("QSLViaRecibida"));
    const int tamanoVia = via && via->type == db::FieldType::Text ? via->size : 0;
    const QDate hoy = platform::Clock::nowUtc().date();

    // First the QSOs to credit are found by reading alone, a block of staged
    // rows at a time and every query run to its end, so that no read stays
    // open between two of them and the other programs save meanwhile; then
    // one short commit credits them all.
    constexpr int kBloque = 2000;
    const bool conHora = libro.hasField(kImportaciones, QStringLiteral("HoraQso"));
    db::PreparedQuery filas(base, QStringLiteral("SELECT rowid, Indicativo, FechaQso, Banda, Modo, FechaReciboQsl, %1 "
                                                 "FROM Importaciones WHERE rowid > ?1 ORDER BY rowid LIMIT %2")
                                      .arg(conHora ? QStringLiteral("HoraQso") : QStringLiteral("NULL"))
                                      .arg(kBloque));
    db::PreparedQuery busca(base, QStringLiteral("SELECT rowid, HoraQso FROM LibroRidedir "
                                                 "WHERE Indicativo = ?1 AND substr(FechaQso, 1, 10) = ?2 "
                                                 "AND IFNULL(Banda, '') = ?3 COLLATE NOCASE "
                                                 "AND IFNULL(Modo, '') = ?4 COLLATE NOCASE"));
    struct Credito {
        qint64 fila;
        QDate recibida;
    };
    struct Confirmacion {
        QString indicativo, fecha, banda, modo, recibida, hora;
    };
    std::vector<Credito> creditos;
    QVector<Confirmacion> bloque;
    qint64 desde = 0, cuenta = 0;
    for (;;) {
        bloque.clear();
        filas.run({QString::number(desde)});
        while (filas.next()) {
            desde = filas.integer(0);
            bloque.append({filas.text(1), filas.text(2), filas.text(3), filas.text(4), filas.text(5), filas.text(6)});
        }
        if (bloque.isEmpty()) break;
        for (Confirmacion& r : bloque) {
            ++cuenta;
            QString barra;
            SeparaBarraImportada(r.indicativo, barra);
            const QString fechaQso = r.fecha.left(10);
            // A confirmation without callsign or date confirms nothing.
            if (!r.indicativo.isEmpty() && fechaQso.size() == 10) {
                const QString recibida = r.recibida.left(10);
                const QDate fechaRecibo =
                    recibida.isEmpty() ? hoy : QDate::fromString(recibida, QStringLiteral("yyyy-MM-dd"));
                const int hora = Minutos(r.hora);

                // Of the QSOs that match, the one nearest in time to the
                // confirmation; the first when it brings no time.
                busca.run({r.indicativo, fechaQso, r.banda, r.modo});
                qint64 elegida = -1;
                int distancia = std::numeric_limits<int>::max();
                while (busca.next()) {
                    if (distancia == 0) continue;  // read to the end all the same
                    const int m = Minutos(busca.text(1));
                    const int d = hora < 0 ? 0 : m < 0 ? std::numeric_limits<int>::max() - 1 : std::abs(m - hora);
                    if (elegida < 0 || d < distancia) {
                        elegida = busca.integer(0);
                        distancia = d;
                    }
                }
                if (elegida >= 0) creditos.push_back({elegida, fechaRecibo.isValid() ? fechaRecibo : hoy});
            }
            progreso.Fila(cuenta);
        }
    }

    // The route letter is added to what the QSO holds at the commit, once,
    // and only where it still fits the field.
    db::Transaction escritura(libro);
    db::PreparedQuery acredita(
        base, QStringLiteral("UPDATE LibroRidedir SET FechaReciboQsl = ?1, QSLViaRecibida = CASE "
                             "WHEN instr(IFNULL(QSLViaRecibida, ''), ?2) > 0 THEN QSLViaRecibida "
                             "WHEN ?3 > 0 AND length(IFNULL(QSLViaRecibida, '')) + length(?2) > ?3 "
                             "THEN IFNULL(QSLViaRecibida, '') "
                             "ELSE IFNULL(QSLViaRecibida, '') || ?2 END WHERE rowid = ?4"));
    acredita.bindText(2, QString(letra));
    acredita.bindInteger(3, tamanoVia);
    qint64 acreditados = 0;
    for (const Credito& c : creditos) {
        acredita.bindText(1, c.recibida.startOfDay().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
        acredita.bindInteger(4, c.fila);
        acreditados += acredita.execute();
    }
    if (programa == Importador::Tolvex) progreso.Fin();
    escritura.commit();
    return acreditados;
}

}  // namespace bv::importadores

namespace bv::importadores::testing {

void SinPausaTrasRelevos(bool sin) {
    gSinPausa = sin;
}

void FilasPorTramo(int filas) {
    gFilasPorTramo = filas;
}

void EnCadaPausa(std::function<void()> accion) {
    gEnCadaPausa = std::move(accion);
}

}  // namespace bv::importadores::testing
