#pragma once

// Small template databases for the shell's tests: each template carries a
// table Marca whose one row names the file it was made as, so a test can tell
// which file a working database was copied from.

#include <QString>

namespace bv::shelltest {

// Vortana.Mdb (with EstacionBase and Control), Terbalo.Mdb, Zudevivo.Mdb,
// Concurso.Mdb and the new-logbook templates in `carpeta`. A non-empty callsign gives EstacionBase a row.
void CreaPlantillas(const QString& carpeta, const QString& indicativoEstacion = {});
// The templates of a new logbook (BvLXX01 and the others), as the build ships them.
void CreaPlantillasNuevoLibro(const QString& carpeta);
// The templates as the generator makes them (beside the build tools), before
// the start-up steps that the build then runs on the shipped ones: the layout
// of an installation made before those steps.
QString PlantillasGeneradas();
// LibrosRidedir.mdb with table LibroActual: no row when `conFila` is false.
void CreaIndice(const QString& carpeta, bool conFila, const QString& clave = {});
// A database like the templates, marked with `marca`.
void CreaBaseMarcada(const QString& ruta, const QString& marca);
// The mark of a database file, "" when it has none or cannot be opened.
QString MarcaDe(const QString& ruta);

}  // namespace bv::shelltest
