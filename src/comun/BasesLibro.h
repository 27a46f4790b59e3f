#pragma once

// The file names of a logbook's four databases, which every program that
// works on the current logbook takes from its key (the logbook's own
// callsign in `LibroActual` of LibrosRidedir.mdb).

#include <QString>

namespace bv::comun {

struct NombresBases {
    QString libro, paises, diplomas, concursos;
};

// "LibroDe" + key + ".Mdb" and the others. A key never leaves the program
// folder: path separators in it become "_".
NombresBases BasesDeLibro(const QString& clave);

}  // namespace bv::comun
