#pragma once

// QRA (Maidenhead) locators, great-circle distance and bearing. Positions are
// single-precision arc-seconds (degrees x 3600), east and north positive. The
// distance of a QSO is stored with it, so the arithmetic keeps single
// precision at every step, as the stored values were always computed.

#include <QString>
#include <QVariant>

namespace bv::geo {

// The 6-character locator of a position (the subsquare that holds it).
void ConvierteCoordenadasEnLocator(QString& locator, float longitud, float latitud);

// The centre of the locator's subsquare; a 4-character locator stands for
// its subsquare "LL". False for any other text: lower case, a wrong length or
// a character out of the grid (the outputs then hold partial values).
bool ConvierteLocatorEnCoordenadas(const QVariant& locator, float& longitud, float& latitud);

// The south-west corner of a 6-character capital locator's subsquare, with
// 150 arc-seconds added to the latitude. No check: callers pass known
// locators only.
void ConvierteLocatorEnSegundos(const QString& locator, float& longitud, float& latitud);

// Distance in whole kilometres (111.2 km to a degree of arc; above 90
// degrees of arc the value is 20000 plus a negative floor) and the initial
// bearing from A to B in degrees, above 0 and up to 360.
void CalculaDistanciaRumbo(float longitudA, float latitudA, float longitudB, float latitudB, float& distancia,
                           float& rumbo);

// Checks the two locators of a QSO and gives the distance between them (0
// when either is empty). A wrong locator shows its message and gives false
// with `campo` the QSO field to correct: 22 the sent locator (tested first),
// 19 the received one.
bool CalculaQrbLocators(const QVariant& enviado, const QVariant& recibido, float& distancia, qint16& campo);

// A position stored as decimal degrees in text ("40,5" or "40.5"). False when
// either coordinate is empty or unreadable: such a place has no position, and
// callers show no distance or bearing for it.
bool ConviertePosicionTexto(const QString& latitud, const QString& longitud, float& longitudSegundos,
                            float& latitudSegundos);

}  // namespace bv::geo
