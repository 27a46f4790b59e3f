#pragma once

// The eQSL, LoTW and QDure files: the QSOs of the QSL type dialog's
// selection that are due are marked sent and written, through the one ADIF
// record writer, to the service's file in the program folder, appended to
// it or started anew with the old file set aside under a dated name.
//
// A run is one transaction of the logbook: the marks, the writer's removal
// of the skip marks and the file stand or fall together. The file is built
// aside and put in place only when every record is written; nothing is
// replaced before its copy (the backup, the dated copy) exists.

#include <QDateTime>
#include <QString>
#include <functional>

#include "qsl/ReglasEnvioQsl.h"

namespace bv::db {
class Database;
class Recordset;
}  // namespace bv::db

namespace bv::qsl {

enum class ServicioQsl { EQsl, Lotw, QDure };

struct FicheroServicio {
    const char* nombre;   // in the messages and the dialog: "eQSL.ADI"
    const char* nuevo;    // created anew as: "eQSL.Adi"
    const char* copia;    // the backup of an append run: "eQSL.old"
    const char* base;     // of the dated copy: "eQSL"
    QChar letra;          // left in `PideQsl`: 'E'
};
const FicheroServicio& Fichero(ServicioQsl servicio);

// The service's file in `carpeta` (any letter case), or "" when there is none.
QString FicheroExistente(ServicioQsl servicio, const QString& carpeta);
// The dated name for a file set aside at `ahora`: "LOTW_141226_2031.ADI",
// then "_2", "_3" ... before ".ADI" while a file of that name is in `carpeta`.
QString NombreFechado(ServicioQsl servicio, const QString& carpeta, const QDateTime& ahora);
// The lines of `texto` that are exactly "<EOR>".
int CuentaRegistrosAdif(const QByteArray& texto);
// The header of a new file, up to the empty line after "<EOH>".
QByteArray CabeceraQslAdif();

// What the dialog shows while a run goes.
struct SeguimientoExportacion {
    std::function<void(int)> Actuales;    // records the file held before the run (QDure)
    std::function<void(int)> Examinados;  // after each QSO of the first pass
    std::function<void()> Eventos;        // lets pending window events run
};

struct ResultadoExportacion {
    bool Hecho = false;
    qint32 Escritos = 0;
    QString Error;  // what went wrong, in Spanish, when not done: nothing was changed
};

// Runs one export over `consulta` (updatable, on `libro`) from its first row.
// `nuevo`: start a new file (the caller sets it when the file is missing).
ResultadoExportacion ExportaQslAdif(ServicioQsl servicio, bool nuevo, db::Database& libro, db::Recordset& consulta,
                                    ReglasEnvioQsl& reglas, const EntornoQsl& entorno,
                                    const SeguimientoExportacion& seguimiento = {},
                                    const QDateTime& ahora = QDateTime::currentDateTime());

}  // namespace bv::qsl
