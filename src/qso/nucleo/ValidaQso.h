#pragma once

// The last check of a typed QSO before it is written: field by field, rule
// by rule, stopping at the first fault with its message.

#include <QString>
#include <array>
#include <functional>

#include "qso/nucleo/Avisos.h"
#include "qso/nucleo/RegistroQso.h"

namespace bv::db {
class Database;
}

namespace bv::qso {

// What the check needs of the shell's shared values.
struct EntornoQso {
    QString IndicativoEstacionBase;  // own callsign of the base station
    QString BaseLibro;               // logbook database file (own callsigns)
    QString BaseDiplomas;            // awards database file (award references)
};

// Lowest and highest frequency in kHz of a band caption; false for a band
// without limits (a user band).
bool LimitesBanda(const QString& banda, qint64& minimo, qint64& maximo);
// True when one of the window's mode buttons has the caption `modo`.
bool EsTituloModo(const VentanaQso& ventana, const QString& modo);
// A numeric frequency in kHz that the check takes for the band: inside its
// limits, any for a band without limits. An empty or non-numeric text: false.
bool FrecuenciaDeLaBanda(const QString& banda, const QString& frecuencia);
// A frequency carried over to a new QSO: kept when the band takes it, else
// empty (a QSO begun on another band would be refused for it).
QString FrecuenciaParaBanda(const QString& banda, const QString& frecuencia);

// Checks the slots copied from the entry boxes. On a fault: one message box,
// false, `cajaErronea` the entry box to focus and `aviso` (when given) the box
// shown. On success the slots hold what is stored: the callsign without its
// portable part, the portable part (`Barra`), the time as hh:mm, the via "N"
// for an empty one, the uplink band of a satellite QSO and the listed entity
// names of the award references. `numeroDiplomaRef[k]` receives the award
// number of reference k + 1 when that reference is not empty. `diplomas`:
// gives the awards database that the caller keeps open, asked for only when
// a reference is looked up; without it the file of `entorno` is opened for
// each look-up.
bool ValidaQso(ValoresQso& valores, int& cajaErronea, const VentanaQso& ventana, const EntornoQso& entorno,
               std::array<qint32, 3>& numeroDiplomaRef, AvisoQso* aviso = nullptr,
               const std::function<db::Database&()>& diplomas = {});

}  // namespace bv::qso
