#pragma once

// The Cabrillo run of a contest window once its settings window has been
// accepted: the work tables filled band by band, one file per band or one
// for the whole log, and the report that names them.

#include <QString>
#include <QStringList>

#include "contest/salida/ListadosConcurso.h"

namespace bv::concursos {

// `bandas` are the captions of the band buttons, button k for settings
// slot 9 + k. Starts from empty work tables; leaves them empty after a
// per-band run and holding the run's rows after a single list. Answers the
// report text followed by the names of the files written.
QString GeneraFicherosCabrillo(SalidaConcurso& s, const QStringList& bandas);

}  // namespace bv::concursos
