#pragma once

// From an entity of the award list window to the QSOs that prove it, and
// from a QSO back to the entity columns of its list line. Keys and names go
// into the conditions as bound values; a wildcard inside a key (a district,
// a square) stands for itself.

#include <QString>

#include "awards/nucleo/Condicion.h"

namespace bv::db {
class Database;
class Recordset;
}  // namespace bv::db

namespace bv::diplomas {

struct RegistroLista;

// Whether the award's QSOs are read from the logbook itself (districts and
// squares) rather than from the awards database's copy.
bool QsosDelLibro(const QString& criterio);

// The condition that picks the QSOs of one entity of the open award's
// criterion (key and name trimmed by the caller's reader). False, with
// `condicion` left as it was, for a criterion none of the seven.
// `codigoEntero`: a municipality code compared whole (the views) rather than
// by its first five characters.
bool ConstruyeCondicionEntidad(Condicion& condicion, const QString& clave, const QString& nombre,
                               bool codigoEntero = false);

// The one query of an entity's QSOs: the award's other conditions after the
// entity's and the `extra` piece, the confirmed-only part, the order. The
// statement shown goes to SentenciaSql.
struct ConsultaEntidad {
    QString Sql;
    QVariantList Valores;
    db::Database* Base = nullptr;
};
ConsultaEntidad ConsultaQsosEntidad(const Condicion& entidad, const Condicion& extra, const QString& orden,
                                    bool soloConfirmados, db::Database* libro);

// The seven entity columns of a list record from the current QSO row.
void RellenaEntidadesQso(RegistroLista& r, const db::Recordset& qso);

}  // namespace bv::diplomas
