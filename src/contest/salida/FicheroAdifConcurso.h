#pragma once

// The contest's ADIF file: one for the whole log, or one per band, written
// into the program folder from the work table `Listados`. The header and
// the records come from the one ADIF writer.

#include <QString>
#include <QStringList>
#include <array>

#include "contest/salida/ListadosConcurso.h"
#include "qsl/EscribeRegistroAdif.h"

namespace bv::concursos {

// The file name: the own base callsign without its portable part, with
// "-" and `BandaListado` per band, then ".adi".
QString NombreFicheroAdifConcurso(const SalidaConcurso& s);

// The header, up to the empty line after "<EOH>": the program's, with the
// own section and category, which ADIF has no field for, in its text.
QByteArray CabeceraAdifConcurso(const SalidaConcurso& s);
// The own station as each record carries it (MY_ fields, MY_IOTA for the
// RSGB IOTA contest).
qsl::EstacionAdif EstacionAdifConcurso(const SalidaConcurso& s);

// Writes the file of the current rows of `Listados` and records its name
// (per band in the first empty entry of `FicherosGenerados`, else in entry
// 0); `cuenta` receives the number of records written. Nothing, and
// `cuenta` as it was, when `Listados` is empty. A file that cannot be
// written is said in a message box; no name is recorded.
void EscribeFicheroAdifConcurso(SalidaConcurso& s, qint32& cuenta);

// The work of `AceptarAdif`: empties the work tables and the list of files,
// fills and writes per band (settings 9 to 22 that hold "SI", `bandas` the
// captions of the band buttons) or the whole log, and answers the message
// of the run: the head and one line per file with its count.
QString GeneraFicherosAdif(SalidaConcurso& s, const QStringList& bandas);

}  // namespace bv::concursos
