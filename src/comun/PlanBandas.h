#pragma once

// The band plan: the operating mode of a band segment, so that a spot or the
// radio's frequency proposes a mode (and a default report) without asking.
// Two tables: one by band and frequency for the spot handling, one over all
// bands for the frequency the radio panel shows.

#include <QString>

namespace bv::comun {

// `frecuencia` in kHz ("14070.5" or "14070,5"); its first "." becomes ","
// in the caller's text, on which the spot handling relies to cut the
// decimals. `modo` is the mode of the segment that holds the frequency, or
// the band's default mode outside every segment, or "" for a band outside
// the plan ("1296") and for an empty frequency or one that is no number.
// `reporte` becomes "599" or "59" inside a segment and keeps what the caller
// put in it otherwise.
void ObtieneModoPorFrecuencia(const QString& banda, QString& frecuencia, QString& modo, QString& reporte);

// The radio display (014.195.000: MHz, kHz and Hz in groups) as kHz with one
// decimal (014195.0); an empty text stays empty, and so does one of fewer
// than three digits.
void FormateaFrecuenciaKhz(QString& frecuencia);

// The mode for the frequency that a radio panel shows: `pantalla` is the
// frequency display CatDisplay(0), `modoMostrado` the mode display
// CatDisplay(2), which is the answer when no segment holds the frequency.
// "" when the display is not a number.
void ObtieneModoFrecuenciaCat(const QString& pantalla, const QString& modoMostrado, QString& modo);

}  // namespace bv::comun
