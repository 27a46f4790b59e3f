#pragma once

// The replies of the online callbooks turned into a station card: the QRZ
// XML service, the QRZ web page and HamQTH. The replies are not read as
// documents: fixed markers are searched in the raw text (status line and
// headers included) and the text between them is cut.

#include <QString>

namespace bv::db {
class Recordset;
struct TableDef;
}  // namespace bv::db

namespace bv::estaciones {

// What a parser found; every text empty when it starts.
struct ResultadoCallbook {
    QString Operador, Direccion, Poblacion, CodigoPostal, Provincia, Locator, Qsl;
};

// False: no usable data (nothing found, an error, a refused key).
bool AnalizaXmlQrz(const QString& respuesta, ResultadoCallbook& r);
bool AnalizaXmlHamQth(const QString& respuesta, ResultadoCallbook& r);
bool AnalizaPaginaQrz(const QString& respuesta, ResultadoCallbook& r);

// The first run of exactly five digits in `texto` is the postal code and
// the rest, trimmed, the town; false (both untouched) without one.
bool BuscaCodigoPostal(const QString& texto, QString& codigo, QString& poblacion);

// Writes a parsed reply into the record open for editing or adding: every
// field but the last emptied, then the callsign as typed, operator, address,
// province (upper case), postal code "-" town, locator, QSL note and the
// country, each cut to its field. `hamQth` trims the postal-code text.
void RellenaRegistroCallbook(db::Recordset& registro, const db::TableDef& definicion,
                             const QString& indicativo, ResultadoCallbook r, const QString& pais,
                             bool hamQth);

}  // namespace bv::estaciones
