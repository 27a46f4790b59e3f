#pragma once

// QRA locator to position (geo/Locator.h): the centre of the locator's subsquare, in
// arc-seconds, east and north positive. A four-character locator stands for
// its subsquare "LL". False for any other text (the outputs then hold partial
// values).

#include <QString>

namespace bv::shell {

bool ConvierteLocatorEnCoordenadas(const QString& locator, float& longitud, float& latitud);

}  // namespace bv::shell
