#pragma once

// The public country file (cty.csv): one line per entity with its prefix,
// name, ADIF entity number, continent, CQ and ITU zones, latitude, longitude
// (west positive), UTC offset and its prefixes and whole callsigns ("=" in
// front), each possibly carrying overrides in (), [], <>, {} or ~~.

#include <QString>
#include <QVector>

namespace bv::schema::generador {

struct PrefijoPaises {
    QString texto;            // without "=" and without overrides
    bool indicativo = false;  // a whole callsign ("=" in the file)
};

struct EntidadPaises {
    QString prefijo;      // the entity's own prefix, without the '*'
    bool noDxcc = false;  // '*': an entity of other lists that shares the number of a DXCC entity
    QString nombre;
    int numero = 0;  // ADIF entity number
    QString continente;
    QString zonaCq;
    QString zonaItu;
    QString latitud;   // as in the file: decimal point, north positive
    QString longitud;  // as in the file: decimal point, west positive
    QVector<PrefijoPaises> prefijos;
    int linea = 0;
};

// Throws std::runtime_error, naming the line, on anything it does not expect.
QVector<EntidadPaises> LeeFicheroPaises(const QString& ruta);

// A coordinate of the file as the countries database keeps it: decimal
// degrees with a decimal comma, without trailing zeros ("40,77", "-3,7",
// "0"); with `cambiaSigno` the sign flips (west positive becomes east
// positive). Throws std::invalid_argument on a text that is no number.
QString CoordenadaPaises(const QString& texto, bool cambiaSigno);

}  // namespace bv::schema::generador
