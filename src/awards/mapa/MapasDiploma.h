#pragma once

// Which awards have a map, for the statistics window's Ver Mapas: awards by
// country or grid square, and awards by province whose countries are all
// Spanish.

#include <QStringList>

class QWidget;

namespace bv::diplomas {

// The texts of the main window's hidden list box of that name (none: empty).
QStringList Entradas(QWidget* principal, const char* lista);

// Whether the award has a map: "Cuadrículas" and "Paises" always,
// "Provincias" when every country entry begins with "EA" (also none).
bool HayMapaDiploma(const QString& criterio, const QStringList& listaPaises);

}  // namespace bv::diplomas
