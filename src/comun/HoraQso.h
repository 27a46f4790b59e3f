#pragma once

// The date and time a QSO window writes. UTC comes from the system's UTC
// clock, whatever time zone the PC is set to; the station's local time is
// that UTC less `DiferenciaHoraUtc`, the hours (with their minutes as a
// fraction) that take the station's local time to UTC. The PC's own time
// zone plays no part: a machine kept in UTC logs the same times as one set
// to the station's zone.

#include <QDateTime>

namespace bv::comun {

// The present UTC date and time.
QDateTime AhoraUtc();
// The present local date and time of the station.
QDateTime AhoraLocalEstacion(float diferenciaHoraUtc);
// The present moment in the reference the operator chose: the station's
// local time when `enHoraLocal`, else UTC.
QDateTime AhoraQso(bool enHoraLocal, float diferenciaHoraUtc);

// Both results carry the wall-clock reading in a time-zone-free form
// (Qt::UTC), to be formatted as they are.

}  // namespace bv::comun
