#pragma once

// The Cabrillo 2.0 log of the Cantabria comarcas award: every logbook QSO
// with a Cantabria municipality (39000 to 39102) from 1 January 2012 on,
// duplicates left out, with the own station in the header. Windows-1252,
// CR LF, named after the own base callsign with ".LOG", written whole or
// not at all.

#include <QString>

#include "awards/nucleo/Diplomas.h"

namespace bv::diplomas {

struct ResultadoCabrilloCantabria {
    bool Hecho = false;
    QString Fichero;  // the file's name, no folder
    int Qsos = 0;     // QSO lines written
    QString Error;    // in Spanish, naming what failed; no file is left then
};

// "EA1ABC/P" gives "EA1ABC.LOG".
QString NombreCabrilloCantabria(const QString& indicativoEstacionBase);

// Reads the logbook `libro` (a path) and writes the file into `carpeta`;
// `diploma` is the award's stored name for the CONTEST line. The selection
// is left as text in Filtros().SentenciaSql.
ResultadoCabrilloCantabria EscribeCabrilloCantabria(const QString& carpeta, const QString& libro,
                                                    const EstacionBaseDiplomas& estacion, const QString& diploma);

}  // namespace bv::diplomas
