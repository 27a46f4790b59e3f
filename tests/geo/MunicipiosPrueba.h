#pragma once

// The municipalities database for the tests: a copy of the shipped
// Municip.mdb emptied of its rows (tables and indexes) with the rows a test
// adds, scrambled as the program stores them.

#include <QString>
#include <memory>

#include "platform/db/Database.h"

namespace bv::test {

// Copies the shipped Municip.mdb to `ruta`, without its rows; false when it is not built.
bool CopiaPlantillaMunicipios(const QString& ruta);

// A municipality: its row in Municipios and its own town row in Poblaciones.
void AnadeMunicipio(db::Database& base, const QString& nombre, const QString& codigo,
                    const QString& provincia, const QString& latitud = {}, const QString& longitud = {});
// A town that is no municipality (no code).
void AnadePoblacion(db::Database& base, const QString& nombre, const QString& provincia,
                    const QString& latitud = {}, const QString& longitud = {});

// A few rows of Madrid, Barcelona and Sevilla used by several tests:
// municipalities MADRID 28079, ALCALA DE HENARES 28005, MOSTOLES 28092 (no
// position), BARCELONA 08019, BADALONA 08015, SEVILLA 41091, and a MOSTOLES in
// Sevilla 41999; towns ARAVACA (Madrid, IN80CK), EL SOTO (Madrid, no position).
void AnadeFilasComunes(db::Database& base);

// Municip.mdb beside the logbook at `rutaLibro`, with the common rows when it
// is new, made the database the look-ups use; false when it cannot be made.
bool UsaMunicipiosJuntoAlLibro(const QString& rutaLibro);

}  // namespace bv::test
