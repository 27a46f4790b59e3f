#pragma once

// The statistics window's Ver Mapas: the award map for awards by country or
// grid square, and for awards by province whose countries are all Spanish;
// for any other award a message and the statistics window stays.

#include <QStringList>

class QWidget;

namespace bv::diplomas {

class FEstadist;

// The texts of the main window's hidden list box of that name (none: empty).
QStringList Entradas(QWidget* principal, const char* lista);

// Whether the award has a map: "Cuadrículas" and "Paises" always,
// "Provincias" when every country entry begins with "EA" (also none).
bool HayMapaDiploma(const QString& criterio, const QStringList& listaPaises);

void VerMapas(FEstadist& estadistica);

}  // namespace bv::diplomas
