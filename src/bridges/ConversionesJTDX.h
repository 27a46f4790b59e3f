#pragma once

// The band and frequency of a logged QSO in the logbook's terms. ADIF names
// bands by wavelength and gives MHz; the logbook labels a band by its MHz and
// keeps the frequency in kHz.

#include <QString>

namespace bv::puentes {

// MHz as kHz: the digits before the first "." (else the first ",") and three
// after it, padded with zeros ("14.075637" gives "14075", "1.84" "1840").
// A value without either sign is already the kHz it is read as and stays.
void VerFrecuenciaJTDX(QString& frecuencia);

// The band label of an ADIF band name, in any letter case and with blanks
// around: the labels the logbook's ADIF writer uses, read the other way
// ("20M" gives "14", "23CM" "1296", "60M" "5"), and for the bands the writer
// does not know the label at their lower edge ("9CM" "3300", "3CM" "10000",
// "6MM" "47 GHz"). A name outside the table is left as it came.
void VerBandaJTDX(QString& banda);
// The same table, applied again when the staged QSO goes into the logbook.
void ConvierteBandaAdif(QString& banda);

}  // namespace bv::puentes
