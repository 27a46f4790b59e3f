#pragma once

// The statistics window's Ver Mapas: the award map for awards by country or
// grid square, and for awards by province whose countries are all Spanish;
// for any other award a message and the statistics window stays.

#include <QStringList>

namespace bv::diplomas {

class FEstadist;

// Whether the award has a map: "Cuadrículas" and "Paises" always,
// "Provincias" when every country entry begins with "EA" (also none).
bool HayMapaDiploma(const QString& criterio, const QStringList& listaPaises);

void VerMapas(FEstadist& estadistica);

}  // namespace bv::diplomas
