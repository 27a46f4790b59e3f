#pragma once

// Shared pieces of the schema tests: the templates the build generates from
// data/ and the installed country file, small databases made by hand,
// and a dump of a database's layout and rows for "nothing changed" checks.

#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& texto, std::ostream* os) {
    *os << '"' << texto.toStdString() << '"';
}

#include "platform/db/Database.h"

namespace bv::test::esquema {

QString CarpetaDatos();
QString FicheroPaises();

// The folder with BvLXX01, BvPXX02, BvDXX03 and BvCXX04 as the generator
// made them (herramientas/Plantillas), before the build gives four of them
// the start-up steps: read them or copy them, never write there.
const QString& PlantillasGeneradas();

// A new database at `ruta` with these tables.
std::shared_ptr<db::Database> CreaBase(const QString& ruta, const QVector<db::TableDef>& tablas = {});

// Tables with their fields, attributes and indexes, then every row, as text.
QStringList VuelcaBase(const QString& ruta);

}  // namespace bv::test::esquema
