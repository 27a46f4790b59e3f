#pragma once

// The maintenance tasks of the main menu's utilities: rebuilding the worked
// and confirmed marks of the countries from the QSOs, renumbering the
// logbook by date and time, and repairing and compacting a database file.
// Each is one write: a failure leaves the files as they were.

#include <QString>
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
// and marks each QSO of `LibroRidedir` on the country of its `Dxcc` key:
// "C" when its QSL was received, else "T"; a "C" is never lowered. The band
// labels are those of the logbook's `Banda` row. `fase` is told 1 before the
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

// Checks the file `ruta` and writes a compacted copy under "Novale.mdb" in
// `carpeta`, which then takes the file's place. The file is replaced only
// when the check and the copy succeeded; on failure it stays as it was, no
// "Novale.mdb" is left, and the reason is in `error`.
bool ReparaBaseDatos(const QString& ruta, const QString& carpeta, QString* error = nullptr);

}  // namespace bv::qso
