#pragma once

// The map databases: table `Mapas` of Mapas.Mdb (the general maps, in the
// program folder) and of GeoMapas.Mdb (the detail sheets of the maps medium).
// Each row holds a map's name (`Pais`), its bounds in arc-seconds (`LgX1`
// west, `LgX2` east, `LtY1` north, `LtY2` south) and its picture, a whole
// BMP file, in `DatosMapa`; detail rows add `NumeroMapa` and the flags
// `Superior`, `Inferior`, `Derecha`, `Izquierda` of their neighbours.
// Every routine opens its database read-only for the one call; a relative
// path is taken inside the program folder.

#include <QString>

namespace bv::geo {

inline constexpr char kBaseMapas[] = "Mapas.Mdb";
inline constexpr char kBaseGeoMapas[] = "GeoMapas.Mdb";
inline constexpr char kFicheroMapa[] = "Mapa.bmp";
// A position that is not known.
inline constexpr float kPosicionDesconocida = 700000.0f;
// The picture is copied in pieces of this many bytes.
inline constexpr int kTrozoMapa = 30000;

// Set by ExtraeImagenMapa from a detail sheet's row; kept until the next
// extraction from a detail database.
struct HojaDetalle {
    int NumeroMapaActual = 0;
    int MapaSuperior = 0;
    int MapaInferior = 0;
    int MapaDerecha = 0;
    int MapaIzquierda = 0;
};
HojaDetalle& HojaActual();

// The map families of the general maps window.
enum FamiliaMapa : int {
    kFamiliaEspana = 1,
    kFamiliaEuropa = 2,
    kFamiliaMundo = 3,
    kFamiliaAsia = 4,
    kFamiliaAfrica = 5,
    kFamiliaOceania = 6,
    kFamiliaNorteAmerica = 7,
    kFamiliaUsa = 8,
    kFamiliaCanarias = 9,
    kFamiliaPlazas = 10,
};
// The family of a map name (letter case ignored); the world for any name
// the table does not hold.
int FamiliaDeMapa(const QString& nombre);

// Whether a point lies strictly inside the bounds, with its coordinates cut
// toward zero to whole arc-seconds. A map that crosses 180 degrees (east not
// above west) holds no point.
bool PuntoEnMapa(float longitud, float latitud, float lgX1, float lgX2, float ltY1, float ltY2);

// True for the rows of Mapas.Mdb that are the awards' entity maps (MundoD ...
// OceaniaD), which the general maps window does not choose among.
bool EsMapaDeDiplomas(const QString& nombre);

// The family of the narrowest general map of Mapas.Mdb that holds the first
// point and, unless both its coordinates are 700000, the second; of maps of
// one width the first found. The world when none does or the file cannot be
// read.
void EligeMapaParaPuntos(int& familia, float longitud1, float latitud1, float longitud2, float latitud2);

// True and the name of the first map of the database at `ruta` that holds
// the point; false (the name untouched) when none does or the file does not
// open.
bool ObtieneZonaMapaDePunto(const QString& ruta, QString& nombre, float longitud, float latitud);

// Writes the picture of map `nombre` into Mapa.bmp of the program folder
// (written beside it and renamed over it, so the file is always one whole
// picture) and gives its bounds; from any database but "Mapas.Mdb" also the
// sheet's number and flags (HojaActual). A name without a row, or an empty
// one, changes nothing and gives false. Throws db::DbError when the database cannot be read
// and std::runtime_error when Mapa.bmp cannot be written (the old file then
// stays as it was).
bool ExtraeImagenMapa(const QString& ruta, const QString& nombre, float& lgX1, float& ltY1, float& lgX2,
                      float& ltY2);

// The corrections of the Spain map, which is drawn with the true positions
// moved by the position corrections: CorrigePosicionLg/Lt take a true
// position to the map's, CorrigeLongitud/Latitud a map position read under
// the pointer back to the true one. Arc-seconds in and out.
float CorrigePosicionLg(float longitud);
float CorrigePosicionLt(float latitud);
float CorrigeLongitud(float longitud);
float CorrigeLatitud(float latitud);

}  // namespace bv::geo
