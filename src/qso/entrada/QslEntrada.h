#pragma once

// The QSL of one logbook QSO from a QSO window: the QSL type dialog shown
// on the row of that callsign and number.

#include <QString>
#include <functional>
#include <memory>

#include "qsl/ReglasEnvioQsl.h"

namespace bv::db {
class Database;
}

namespace bv::qso {

struct ContextoQso;

// What the QSL rules and files take from a QSO window's databases.
qsl::EntornoQsl EntornoQslEntrada(const ContextoQso& grabacion, const QString& basePaises,
                                  const QString& baseDiplomas, const std::function<bool(const QString&)>& esSocio);

struct QslDeQso {
    bool Encontrado = false;  // the logbook holds the QSO: the dialog was shown
    bool Hecho = false;       // its OK carried out a QSL action
};

// The row of `indicativo` (its suffix split off, as stored) and `numero`
// handed to the dialog with no route preselected. A logbook that cannot be
// read throws db::DbError.
QslDeQso MuestraQslDeQso(const std::shared_ptr<db::Database>& libro, const QString& indicativo, qint64 numero,
                         const qsl::EntornoQsl& entorno);

}  // namespace bv::qso
