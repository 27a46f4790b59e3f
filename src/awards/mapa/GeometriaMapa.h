#pragma once

// The geometry of the award map: grid squares and locators in single
// precision, the description files of external maps (two corners in
// degrees and minutes), the number reader they and the countries table's
// positions go through, and the plain projection between degrees and
// picture twips.

#include <QString>

class QIODevice;

namespace bv::diplomas {

// The south-west corner, in degrees, of a 4-character square ("IN80": -4,
// 40). Field letters "A" to "S", digits "0" to "9"; false for anything else
// (the outputs then hold what the steps before the failing one wrote).
bool CalculaGradosCuadricula(const QString& qraLocator, float& lgLocator, float& ltLocator);
// The 6-character locator of a point in arc-seconds; no range check.
void CalculaQraLocator(QString& qraLocator, float segundosLg, float segundosLt);

// A decimal number with "," or "." (at most four fraction digits taken, a
// leading "-" for negative); false and `numerico` untouched when it does not
// read.
bool ConvertirASingle(const QString& alfa, float& numerico);
// "43.30N": degrees, a point, minutes and the hemisphere letter (upper case).
bool ConvertirGradosInfo(const QString& info, float& gr);
// "lat, lon" or "lon, lat" (the first ending in "W" or "E" is the longitude).
bool SeparaLatitudLongitud(const QString& linea, float& longitud, float& latitud);
// The first two lines of a description: top-left and bottom-right corners.
bool LeerInfo(QIODevice& fichero, float& x1, float& y1, float& x2, float& y2);
bool LeerFicheroInfo(const QString& fichero, float& x1, float& y1, float& x2, float& y2);
// The external map `mapa` of the program folder: `mapa`.inf with the first of
// `mapa`.gif, .jpg, .bmp; `formato` is that image's path.
bool ObtieneMapaExterno(const QString& mapa, float& x1, float& y1, float& x2, float& y2, QString& formato);

// The map view: edges in degrees, scales in twips per minute, and the
// projection between degrees and twips from the picture's top-left corner.
struct VistaMapa {
    float MapaLgX1 = 0, MapaLtY1 = 0, MapaLgX2 = 0, MapaLtY2 = 0;
    float EscalaX = 0, EscalaY = 0;

    // The scales for a picture of this size (twips); a map whose left edge is
    // not west of its right edge crosses 180 degrees.
    void Escalas(float anchoTwips, float altoTwips);
    bool Vacia() const { return EscalaX == 0 || EscalaY == 0; }
    float X(float longitud) const;
    float Y(float latitud) const;
    float Longitud(float x) const;
    float Latitud(float y) const;
};

}  // namespace bv::diplomas
