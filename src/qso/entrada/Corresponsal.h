#pragma once

// The correspondent on a QSO window: what entering a callsign shows (country,
// station card, the card's data copied into the QSO boxes, distance and
// statistics), the station card itself, and what choosing a QSO of the
// window's list shows.

#include <QString>

#include "qso/entrada/VentanaEntrada.h"

namespace bv::qso {

// The callsign of the QSO has been entered. An empty one clears the card and
// starts an empty station record; one equal to the last processed only shows
// the station frame again; any other is resolved, its station found or
// started and shown, the card copied into the QSO boxes (places and locator
// only for a callsign without portable part), the QSL manager taken from a
// manager note, distance and statistics refreshed.
void ProcesaIndicativoCorresponsal(const QString& indicativo, VentanaEntrada& ventana);

// A contest window's card for the callsign of a line: the same steps, but
// the callsign last shown is the window's own `indicativoFicha`
// (IndicativoFichaConcurso), so that windows open side by side do not skip
// or repeat each other's look-ups.
void DatosDeEstacionConcurso(const QString& indicativo, QString& indicativoFicha, VentanaEntrada& ventana);

// Shows the shared station record on the card: the source button marked,
// fields 0 to 11, the postal code split from the town, the locator and
// municipality code completed from the municipalities database when the
// card has no locator, the association mark and NoEnviaQslActivacion.
void MuestraDatosEstacion(VentanaEntrada& ventana);

// Shows station, country, distance and statistics of the QSO in row `fila`
// of the window's list; `locator`, when given, is the correspondent's
// position for the distance.
void MuestraDatosQsoSeleccionado(qint32& fila, const QString& locator, VentanaEntrada& ventana);

// The HamCall or CallBook source button of a card: the disc asked for the
// callsign of station box 0; when it knows it, its data replace the pending
// station record (left in edit or add by the callsign's look-up), which is
// marked with that source and shown. False, the card as it was, otherwise.
bool CompletaFichaDesdeCd(estaciones::FuenteDatos fuente, VentanaEntrada& ventana);

// The BaseLocal source button of a card: the base callsign of station box 0
// (the portable part split off) sought in the directory. Found: the record
// in edit, marked BaseLocal and shown, then each station box's focus
// handling runs once, box 0 to the last stored field, which copies the card
// into the QSO boxes. Absent: a new pending record, the card as it was.
bool BuscaFichaBaseLocal(VentanaEntrada& ventana);

// The data-source buttons unmarked.
void LimpiaFuentesCallbook(VentanaEntrada& ventana);

// The own position for a QSO of the list: the base station's, or the centre
// of the sent locator of the logbook QSO numbered as row `fila` shows, when
// that locator converts.
void TomaPosicionDeQso(qint32 fila, VentanaEntrada& ventana);

}  // namespace bv::qso
