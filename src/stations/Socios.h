#pragma once

// The association member list: `ZodevaVUZ.Mdb` of the program folder, table
// `ZodevaVUZ`, one key per member in its text field `ZodevaVUZ`. A key is
// the member's upper-cased callsign passed through the scrambler below, so
// the list never holds callsigns in clear. Nothing here writes the list.

#include <QColor>
#include <QString>

namespace bv::estaciones {

// The scrambler's two strings: each the 255 codes 1 to 255 once, as
// consecutive codes from its start code, wrapping from 255 to 1 (one
// character per code).
struct TablasClaveSocios {
    QString CadenaCifraSocios;  // substitution
    QString ClaveCifraSocios;   // key
};
const TablasClaveSocios& TablasSocios();

// Builds the two strings from the start codes of the setting (comun/Ajustes.h),
// or from those given. The main window's load calls it once.
void PreparaTablasClaveSocios();
void PreparaTablasClaveSocios(int inicioCadena, int inicioClave);

// The key of a text: the same length, one character of code 1 to 255 for
// each character (one outside codes 0 to 255 counts as "?"), reversed.
void CifraIndicativoSocio(const QString& texto, QString& clave);

// Upper-cases the caller's callsign and tells whether its key is in the
// member list, compared character by character. A list that cannot be read
// (missing file, table or field, locked) answers false without a message.
bool EsSocioAsociacion(QString& indicativo);

// The mark of the station card's box 13 beside "Socio de VUD".
struct MarcaSocio {
    bool socio = false;
    QString texto;  // "SI" or "NO"
    QColor color;   // green for a member, red otherwise
};
MarcaSocio MarcaSocioAsociacion(const QString& indicativo);

}  // namespace bv::estaciones
