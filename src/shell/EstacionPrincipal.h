#pragma once

// The own station of the current logbook, read at every return to the main
// menu, and what hangs on it: the name of the main logbook (Control), the
// logbook's row in the logbook index and the station among the logbook's own
// callsigns. Callsigns and names are passed to the queries as parameters.

#include <QString>
#include <QVariantList>

namespace bv::shell {

enum class EstadoEstacionPrincipal {
    SinEstacion,    // no EstacionBase row, or the logbook cannot be read
    SinIndicativo,  // a row with an empty callsign
    ConIndicativo,
};

// Reads EstacionBase of BaseLibro and sets IndicativoLibroPrincipal and
// NombreLibroPrincipal; with a callsign, CompruebaLibroPrincipal and
// RegistraLibroEIndicativo follow. The window part (labels, spot client,
// audio player) is the main window's.
EstadoEstacionPrincipal CargaDatosEstacionPrincipal();

// NombreLibroPrincipal from Control.LibroPrincipal; the first time the field
// is empty it takes the callsign, every QSO of the logbook gets it as its own
// callsign and the logbook becomes the current one in the index.
void CompruebaLibroPrincipal(const QString& indicativo);

// The logbook's row in LibrosRidedir (added when missing, never changed) and
// the station's row in IndicativosPropios (rewritten every time), both copied
// field by field by position from the EstacionBase row `estacion`.
void RegistraLibroEIndicativo(const QString& nombreLibro, const QVariantList& estacion);

// The callsign into IndicativoPropio of every QSO of the logbook.
void AsignaIndicativoPropioLibro(const QString& indicativo);

}  // namespace bv::shell
