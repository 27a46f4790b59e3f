#pragma once

// The rows of the municipalities database Municip.mdb: the municipalities of
// data/municipios/Municipios.csv (INE code and name), each with its row in
// Municipios and its own row in Poblaciones, names and codes scrambled as the
// program reads them. The list has no positions, so none is written.

#include <QString>

namespace bv::db {
class Database;
}

namespace bv::schema::generador {

// The name as the database keeps it and an operator types it, from the INE's
// form: capitals without accents (Ñ, Ç and Ü stay), the article written after
// a comma put first ("Ejido, El" gives "EL EJIDO", "Alfàs del Pi, l'" gives
// "L'ALFAS DEL PI"), each part of a bilingual name on its own, parentheses
// left out. Throws std::runtime_error for a character the scrambler does not
// carry.
QString NombreMunicipioGuardado(const QString& nombreIne);

// Fills Municipios and Poblaciones of `base` from the list at `ruta`, by
// province and, within one, by name. Throws std::runtime_error for a code that
// is not five digits of a province "01" to "52", or for a code or a name that
// is repeated within a province.
void RellenaMunicipios(db::Database& base, const QString& ruta);

}  // namespace bv::schema::generador
