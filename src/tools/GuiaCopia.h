#pragma once

// The station directory restored from a backup brought up to date: every
// callsign of the current logbook gets the card fields of the directory as
// it was before the restore (its safety copy).

#include <QString>
#include <functional>
#include <memory>

namespace bv::db {
class Database;
class Recordset;
}  // namespace bv::db

namespace bv::herramientas {

// The walk over the distinct callsigns of a logbook, in order. Kept between
// calls; `abierto` cleared starts a new walk.
struct PaseoIndicativos {
    bool abierto = false;
    std::shared_ptr<db::Database> base;
    std::unique_ptr<db::Recordset> consulta;
    void Cierra();
};

// The next callsign after `anterior` of the logbook `baseLibro` of `carpeta`:
// True with it in `anterior`; False at the end of the walk or when the
// logbook cannot be opened or holds no QSO. `total` is the logbook's row
// count, `leidos` counts every row passed.
bool SiguienteIndicativoCopia(PaseoIndicativos& paseo, QString& anterior, qint32& total, qint32& leidos,
                              const QString& carpeta, const QString& baseLibro);

// Updates `Estacion.Mdb` of `carpeta` from `BackEst.Mdb` for every callsign
// of the logbook, in one commit. False with nothing changed when the
// restored directory cannot be opened or written (the missing safety copy or
// logbook is no failure). `avance` gets the percentage after each callsign.
bool ActualizaGuiaIndicativos(const QString& carpeta, const QString& baseLibro,
                              const std::function<void(int)>& avance = {});

}  // namespace bv::herramientas
