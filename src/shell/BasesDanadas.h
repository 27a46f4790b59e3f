#pragma once

// The shell's side of a damaged database: what each file of the program
// folder is for in this run (named in the damaged-database message), and the
// new file that the repair copies the rows it can read into.

#include <QString>

namespace bv::shell {

// What cannot be used while the database `ruta` is damaged, by what the
// file is to this run: one of the current logbook's four, another logbook's,
// or one of the installation's shared files. Empty for any other file.
QString UsosDeBaseDanada(const QString& ruta);

// Makes at `nueva` the file of the suite's own tables for the database
// `original`: a copy of the template of its kind (or of the shipped file of
// its name; an empty database for any other), through which the start-up
// steps of a logbook's file then run, as they run on the working files. The
// working files' names are back as they were when it returns. Throws DbError
// when the file cannot be made.
void PreparaBaseReparada(const QString& original, const QString& nueva);

}  // namespace bv::shell
