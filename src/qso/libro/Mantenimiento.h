#pragma once

// The maintenance tasks of the main menu's utilities: rebuilding the worked
// and confirmed marks of the countries from the QSOs, renumbering the
// logbook by date and time, and repairing and compacting a database file.
// Each is one write: a failure leaves the files as they were.

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace bv::db {
class Database;
}

namespace bv::qso {

// Called with the progress (0 to 100) of the phase running; lets the
// dialog repaint.
using AvisoProgreso = std::function<void(int porcentaje)>;

// Empties every status column of every country (field positions 7 to 48 and
// 52 to 69; the operator-added mark "U" at 49 and every other field stay)
// and marks each QSO of `LibroRidedir` on the country its callsign resolves
// to (`Indicativo` with `Barra` joined, for the QSO's date) on the countries as
// they stand, whatever key its `Dxcc` column holds; a callsign without a
// country marks nothing. "C" when its QSL was received, else "T"; a "C" is
// never lowered. The QSOs are only read. The band labels are those of the
// logbook's `Banda` row. `fase` is told 1 before the
// clearing and 2 before the marking.
void ReconstruyeEstadisticas(db::Database& libro, db::Database& paises,
                             const std::function<void(int fase)>& fase, const AvisoProgreso& progreso);

// Numbers the QSOs `inicio` + 1, + 2, ... in the order of date, time and sent
// serial number, carries each award list row of `ListaLog` to the new number
// of the first QSO that had its number, and sets `UltimoQso` of `Control` to
// the last number given (`inicio` for an empty logbook). A row whose QSO is
// gone gets 0, a number that no QSO is given. One commit over both files.
// Returns the number of QSOs.
qint64 RenumeraLibro(db::Database& libro, db::Database& diplomas, qint64 inicio,
                     const AvisoProgreso& progreso);

// One table of a repaired file, as the final message counts it.
struct TablaReparada {
    QString tabla;
    qint64 antes = -1;  // rows of the damaged file; -1 when they could not be counted
    qint64 despues = 0;
    bool perdidas = false;  // fewer rows than the damaged file counted
    bool dudosa = false;    // damaged where its rows could not be counted: some may be missing
    bool leida = true;      // false: none of its rows could be read (the new file's own are kept)
    qint64 sueltas = 0;     // of `despues`, rows found on pages that no readable tree reached
    qint64 copiadas = 0;    // of `despues`, rows that came from the damaged file
};

// What the repair did to a file.
struct Reparacion {
    bool danada = false;       // rebuilt from its readable rows; false: sound, only compacted
    QString guardada;          // the damaged file, kept aside unchanged under this full name
    bool listaDanada = false;  // the damaged file's list of tables could not be read whole
    QVector<TablaReparada> tablas;
    qint64 recuperadas = 0;  // rows of the damaged file in the new one
    // The damaged file read page by page, and what its loose pages gave.
    bool paginasLeidas = false;
    qint64 filasSueltas = 0, sueltasDevueltas = 0, sueltasYaEstaban = 0, sueltasSinTabla = 0,
           sueltasVariasTablas = 0;
    QStringList completadas;  // what was taken from elsewhere for rows the damaged file lost, and from where
    // The lines the final message adds: the kept file, the rows of each table
    // before and after (and how many came from loose pages), the tables that
    // lost rows and those that may miss some, what the loose pages gave,
    // what was taken from elsewhere.
    QString Informe() const;
};

// Makes at `nueva` the file of the suite's own tables for the file
// `original`, empty of the operator's rows.
using PreparaBaseNueva = std::function<void(const QString& original, const QString& nueva)>;

// Gives the new file `nueva` of the damaged `original` the rows that the
// suite keeps elsewhere and the damaged file did not give back; `vueltas`:
// the tables (in lower case) that got rows of the damaged file. Returns a
// line of the message for each thing taken, naming where it came from.
// Throws DbError when `nueva` cannot be written.
using CompletaBaseNueva = std::function<QStringList(const QString& original, db::Database& nueva,
                                                    const QSet<QString>& vueltas)>;

// Repairs and compacts the file `ruta` through "Novale.mdb" in `carpeta`,
// which then takes the file's place. A sound file is checked and compacted
// as it is. A damaged one (the engine finds it corrupt, or its check fails)
// is kept aside unchanged under a dated name beside it; the new file is made
// by `prepara` (without it: a copy of the template of its kind, or an empty
// database), gets every row the damaged file still gives (db::salvageRows),
// is checked (each table's rows against those copied), completed by
// `completa`, compacted when it has free pages, checked (its trees and
// records) and synced to the disk, and only then put in the file's place. A file that is no
// database (empty, cut short of its first page, a picture, a text) is never
// written. On failure the file stays as it was, no "Novale.mdb" is left, and
// the reason is in `error`. `fase` is told 1 before the rows are read and 2
// before the compaction.
bool ReparaBaseDatos(const QString& ruta, const QString& carpeta, QString* error = nullptr,
                     Reparacion* reparacion = nullptr, const PreparaBaseNueva& prepara = {},
                     const std::function<void(int fase)>& fase = {}, const CompletaBaseNueva& completa = {});

}  // namespace bv::qso
