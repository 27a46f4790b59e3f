#pragma once

// Countries databases for the tests: a small one built here with the layout
// of the shipped template, or a copy of the shipped template itself, with
// rows added where a test needs them.

#include <QString>
#include <memory>

#include "platform/db/Database.h"

namespace bv::test {

// Creates tables Dxcc, Prefijos and Regiones, empty, with their indexes.
std::shared_ptr<db::Database> CreaBasePaisesVacia(const QString& ruta);
// Copies the shipped countries template to `ruta` ("" when it is not built).
QString CopiaPlantillaPaises(const QString& ruta);

void AnadePais(db::Database& base, const QString& clave, const QString& nombre, const QString& waz = {},
               const QString& continente = {}, const QVariant& numero = {});
void AnadePrefijo(db::Database& base, const QString& prefijo, const QString& clave);
void AnadeRegion(db::Database& base, const QString& patron, const QString& clave, const QString& region,
                 const QString& waz = {});

}  // namespace bv::test
