#pragma once

// What the awards program reads of the current logbook before it shows its
// window: the names of its three databases, the window-size setting and the
// own station.

#include <QString>

#include "awards/nucleo/Diplomas.h"

namespace bv::diplomas {

struct NombresBasesDiplomas {
    QString libro, diplomas, paises;
};

// "Vortana.Mdb", "Zudevivo.Mdb", "Terbalo.Mdb" without a key; with key K
// "LibroDe" K ".Mdb", "DiplomasDe" K ".Mdb", "PaisesDe" K ".Mdb", K as stored.
// A "/" in the key becomes "_", as the main program names the same files.
NombresBasesDiplomas NombresDeClave(const QString& clave);

enum class ResultadoBases { Elegidas, ClaveRechazada };

// Reads the key of LibroActual in LibrosRidedir.mdb and sets the three names;
// no row, Null or "" keep the defaults. A key that the logbook key rule
// refuses sets nothing and gives ClaveRechazada (in `clave`). Throws DbError
// when the index cannot be read.
ResultadoBases EligeBasesDatosLibro(ProgramaDiplomas& e, QString* clave = nullptr);

// TantoPorCien of the logbook's Control row; 1 when it is Null, empty or
// not a number. Throws DbError when the logbook cannot be read.
void CargaTantoPorCien(ProgramaDiplomas& e);

// The first row of EstacionBase into the eight own-station values (Null and
// "" give ""); false, with nothing touched, when there is no row. Throws
// DbError when the logbook cannot be read.
bool CargaEstacionBase(ProgramaDiplomas& e);

}  // namespace bv::diplomas
