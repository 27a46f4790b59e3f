#pragma once

// The ADIF file of an award list: "Diploma.Adi" in the program folder, the
// own station's header and one record per line of the list whose QSO the
// logbook holds, in the list's order, written by the program's one ADIF
// record writer. The logbook is only read (QSL skip marks stay as they are).
// The earlier file is kept as "Diploma_ddmmyy_hhmm.ADI", by the PC clock.

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

#include "awards/nucleo/Diplomas.h"

namespace bv::db {
class Database;
}

namespace bv::diplomas {

inline constexpr char kFicheroDiplomaAdif[] = "Diploma.Adi";

struct ExportacionAdif {
    QString Carpeta;     // the program folder
    QString BaseLibro;   // names in it, as the run has them
    QString BasePaises;
    EstacionBaseDiplomas Estacion;
    std::function<void(int)> ProcesoLog;  // written × 100 / lines of the list
    std::function<void()> Eventos;        // the window's pending events, once a line
};

// The QSO numbers of a stored list (award `numeroDiploma`, list `endoso`: 0
// the award list, k endorsement k), in the order it was stored.
QList<qint64> QsosListaGuardada(db::Database& diplomas, qint32 numeroDiploma, int endoso);

// The name the earlier file takes in `carpeta`: "Diploma_ddmmyy_hhmm.ADI",
// or with "_2", "_3" ... when an export of the same minute took it.
QString NombreCopiaDiplomaAdif(const QString& carpeta, const QDateTime& ahora);

// Writes the file for the list lines `qsos` (QSO numbers; a number named
// twice gives two records, one the logbook lacks none; of two rows with one
// number the first is written), ending with the count message. Returns the
// records written, or -1 when nothing was written: a message names the
// database or file that failed, and an earlier "Diploma.Adi" is left as it was
// or kept under its dated name.
qint32 ExportaListaAdif(const QList<qint64>& qsos, const ExportacionAdif& x);
// The same for the stored list.
qint32 ExportaListaAdif(db::Database& diplomas, qint32 numeroDiploma, int endoso, const ExportacionAdif& x);

}  // namespace bv::diplomas
