#pragma once

// Builds the shipped databases from the text under data/: for each template
// its tables (plantillas/<Plantilla>.tablas.csv), indexes
// (<Plantilla>.indices.csv), first rows (plantillas/<Plantilla>/<Tabla>.csv)
// and, for the countries template, the countries reference data from the
// country file and data/paises/.

#include <QString>

namespace bv::schema::generador {

// Writes BvLXX01, BvPXX02, BvDXX03, BvCXX04 and the shipped data files
// BvCat.Mdb, Estacion.Mdb and ZodevaVUZ.Mdb into `carpetaDestino` (made when
// missing). Each file is built under a temporary name and takes its
// final name only when complete, so a failed run leaves the previous files.
// Throws std::runtime_error (or the db layer's DbError) with the reason.
void GeneraPlantillas(const QString& carpetaDatos, const QString& ficheroPaises,
                      const QString& carpetaDestino);

}  // namespace bv::schema::generador
