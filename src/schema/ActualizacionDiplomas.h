#pragma once

// The awards database brought to the layout of the shipped template
// "ActDiplo.Mdb": its rows copied by position into a work copy of the
// template, a few fixed corrections made there, the old database kept as
// "Zudevivo.Bak" and the work copy put in its place.

#include <QString>

namespace bv::schema {

struct RutasActualizacionDiplomas {
    QString diplomas;   // the logbook's awards database, replaced
    QString plantilla;  // "ActDiplo.Mdb", never written
    QString copia;      // "Zudevivo.Bak", replaced by a snapshot of the old database
};

// Empty on success. Otherwise a message naming the step that failed; the
// awards database is then as it was.
QString ActualizaBaseDiplomas(const RutasActualizacionDiplomas& rutas, const QString& version);

}  // namespace bv::schema

namespace bv::db {
class Database;
}

namespace bv::schema {

// One table: emptied in `plantilla`, then filled with the rows of `diplomas`,
// field by field in position. Throws DbError; a message for a table the
// template lacks or one with fewer fields.
void CopiaTablaDiplomas(db::Database& diplomas, db::Database& plantilla, const QString& tabla);

}  // namespace bv::schema
