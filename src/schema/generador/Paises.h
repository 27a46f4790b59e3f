#pragma once

// The countries reference data of the countries template: the suite's own
// country keys (data/paises/claves.csv) joined to the country file by ADIF
// entity number, into the rows of Dxcc and Prefijos, with the Spanish names
// of data/paises/nombres.csv.

#include <QString>

#include "schema/generador/FicheroPaises.h"

namespace bv::db {
class Database;
}

namespace bv::schema::generador {

// Fills Dxcc (one row per key, in the order of claves.csv) and Prefijos (every
// prefix of the file, and every whole callsign as "=" and the callsign, as a row of its key) of `base`, in
// one transaction. `carpetaPaises` holds claves.csv, nombres.csv and
// sin-bureau.txt. Pais is the key's Spanish name, else the file's own.
// Throws std::runtime_error when the data do not join: a key without its
// entity, an entity of the file that no key takes, two keys for one prefix,
// a name for no key or one that does not fit Pais.
void RellenaPaises(db::Database& base, const QVector<EntidadPaises>& entidades, const QString& carpetaPaises);

// The first rows of claves.csv are the program's ADIF number list.
inline constexpr int kClavesListaAdif = 341;

// The reference data of the start-up patches of the countries database, from
// the same join, as C++ text for the countries library: the ADIF number list
// (kListaDxccAdif), the file's values of the entities the patches write
// (kEntidadesReferencia) and St. Barthelemy's two callsigns (kIndicativosFJ).
QString FuenteReferenciaDxcc(const QVector<EntidadPaises>& entidades, const QString& carpetaPaises);

}  // namespace bv::schema::generador
