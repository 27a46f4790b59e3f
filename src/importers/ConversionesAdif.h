#pragma once

// The two values of an ADIF record that the logbook keeps in its own terms:
// the band, as the band label of the writer's table read the other way (a
// file the suite wrote reads back to its own labels), and the frequency, in
// MHz in the file and in kHz in the logbook.

#include <QString>

namespace bv::importadores {

// An ADIF band name, in any letter case, as the band label: the writer's own
// names read back to its labels ("20M" gives "14", "23CM" "1296"), then the
// names it never writes ("1.25M" "220", "9CM" "3300", "3CM" "10000", "6MM"
// "47 GHz" ...). Any other text is left as it came.
void ConvierteBandaAdif(QString& banda);
// The same for a value read from a file, blanks around it ignored.
void TraduceBandaAdif(QString& banda);

// The MHz of the file as kHz: the digits before the first "." (else the
// first ",") and three after it, padded with zeros ("7.074" and "7,074" give
// "7074", "7.05" gives "7050", "14.195000" gives "14195"), then any finer
// digits the file gives after a "." ("14.0745" gives "14074.5"), as many as
// the logbook's 10 characters hold. A value without either sign is already
// the kHz it is read as and stays.
void TraduceFrecuenciaAdif(QString& frecuencia);

}  // namespace bv::importadores
