/*
 * Passes the conversion on to the geo module, with result and outputs unchanged.
 */
#include "shell/Locator.h"

#include "geo/Locator.h"

namespace bv::shell {

bool ConvierteLocatorEnCoordenadas(const QString& locator, float& longitud, float& latitud) {
    return geo::ConvierteLocatorEnCoordenadas(locator, longitud, latitud);
}

}  // namespace bv::shell
