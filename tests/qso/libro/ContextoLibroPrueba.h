#pragma once

// What every logbook window of these tests opens with: the test logbook's
// databases, its station directory and `Banda` row, own callsign EA4ZZZ and
// the own position the window keeps.

#include "LibroPrueba.h"
#include "qso/libro/FLibroG.h"

namespace bv::test {

inline qso::ContextoLibro ContextoLibroPrueba(const LibroPrueba& libro, estaciones::RegistroEstacion* estaciones,
                                              db::Recordset* bandas, float* lon, float* lat) {
    qso::ContextoLibro c;
    c.Grabacion = libro.contexto;
    c.Estaciones = estaciones;
    c.TablaBandas = bandas;
    c.BasePaises = libro.rutaPaises;
    c.BaseDiplomas = libro.rutaDiplomas;
    c.NombreLibroPrincipal = QStringLiteral("EA4ZZZ");
    c.LongitudPropia = lon;
    c.LatitudPropia = lat;
    return c;
}

}  // namespace bv::test
