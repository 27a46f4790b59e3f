#pragma once

// A program folder with an own station for the tests of the main menu: the
// shipped templates with a station card, a countries database that resolves
// it, QSOs in the logbook, and small stand-in programs that note how they
// were started.

#include <QByteArray>
#include <QString>

namespace bv::db {
class Database;
}

namespace bv::shelltest {

// EstacionBase with the first fields of the station card, Control with
// UltimaQsl, LibroPrincipal and TantoPorCien, and LibroRidedir with `qsos` QSOs.
void CreaLibroConEstacion(const QString& ruta, const QString& indicativo, int qsos = 3,
                          const QString& libroPrincipal = {});
// Dxcc, Prefijos and Regiones with EA and W.
void CreaPaisesPrueba(const QString& ruta);
// Vortana.Mdb (the logbook above) and Terbalo.Mdb (the countries above), the
// other templates marked as in Plantillas.h. An empty callsign leaves the
// station row with an empty callsign; `sinFila` leaves EstacionBase empty.
void CreaPlantillasConEstacion(const QString& carpeta, const QString& indicativo, bool sinFila = false);

// An executable script `nombre` in `carpeta` that writes "<window state>|<arguments>"
// into `marca` when it runs. `extra` goes into the script as a comment line
// (a version marker, say).
void CreaProgramaPrueba(const QString& carpeta, const QString& nombre, const QString& marca,
                        const QByteArray& extra = {});
// What a stand-in program wrote (never empty), waiting a bounded time for it;
// "" when it did not run.
QString LeeMarca(const QString& marca, int esperaMs = 5000);

QByteArray LeeFichero(const QString& ruta);
void EscribeFichero(const QString& ruta, const QByteArray& datos);

}  // namespace bv::shelltest
