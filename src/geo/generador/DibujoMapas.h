#pragma once

// The maps of Mapas.Mdb and GeoMapas.Mdb, drawn from the shoreline file, the
// locator grid, the countries of the countries template and the province
// capitals, in a plain longitude-latitude projection.

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVector>
#include <map>

#include "geo/generador/Costas.h"
#include "platform/db/Database.h"

namespace bv::geo::generador {

// A row of data/mapas/mapas.csv.
struct DefinicionMapa {
    QString pais;
    qint64 lgX1 = 0, lgX2 = 0, ltY1 = 0, ltY2 = 0;  // arc-seconds
    int ancho = 0, alto = 0;                         // pixels
    enum class Rejilla { Campos, Cuadros, Ninguna } rejilla = Rejilla::Campos;
    enum class Nombres { Entidades, Prefijos, Capitales, Ninguno } nombres = Nombres::Entidades;
    bool correccionEspana = false;  // drawn through the Spain map's position corrections
};

// One detail sheet: a 2 x 1 degree locator square.
struct HojaSerie {
    QString cuadro;  // "IN80", also the sheet's name
    qint64 lgX1 = 0, lgX2 = 0, ltY1 = 0, ltY2 = 0;
    int numero = 0;
    bool superior = false, inferior = false, derecha = false, izquierda = false;
};

struct Entidad {
    QString prefijo, nombre;
    float longitud = 0, latitud = 0;
};

// Arc-seconds of a detail sheet's pixel.
inline constexpr int kSegundosPixelHoja = 4;

// Both throw std::runtime_error naming the line that does not read.
QVector<DefinicionMapa> LeeTablaMapas(const QString& fichero);
// The sheets of the squares listed in `fichero` (one locator square a
// line), numbered row by row from the north-west, each flag set where the
// neighbouring square is a sheet too.
QVector<HojaSerie> LeeHojas(const QString& fichero);
// The countries with a position, from table Dxcc of the countries template.
QVector<Entidad> LeeEntidades(const QString& basePaises);

// The palette of every map.
const QVector<QRgb>& PaletaMapas();
enum ColorMapa : int { kFondo = 0, kTexto = 1, kCosta = 2, kRejilla = 3, kCapital = 4, kPrefijo = 5, kRotulo = 6 };

class Dibujante {
public:
    explicit Dibujante(const CostasWvs& costas, QVector<Entidad> entidades);
    QImage DibujaGeneral(const DefinicionMapa& mapa);
    QImage DibujaHoja(const HojaSerie& hoja);
    // The province capitals of the last picture drawn whose names found no room.
    const QStringList& CapitalesSinNombre() const { return sinNombre_; }

private:
    const QVector<LineaCosta>& Celda(int latitud, int longitud);
    const CostasWvs& costas_;
    QVector<Entidad> entidades_;
    std::map<std::pair<int, int>, QVector<LineaCosta>> celdas_;
    QStringList sinNombre_;
};

// Table `Mapas`, the same in both files.
db::TableDef TablaMapas();

// Writes Mapas.Mdb and GeoMapas.Mdb into `salida` (each written beside and
// renamed into place). Throws std::runtime_error or db::DbError.
void GeneraBasesMapas(const QString& carpetaDatos, const QString& ficheroCostas, const QString& basePaises,
                      const QString& salida);

}  // namespace bv::geo::generador
