#pragma once

// EDI (REG1TEST) files of a contest, one per band, as the VHF contest
// managers' robots read them: written from the work tables of the band
// (`RellenaListadosResumen`), in Windows-1252 with CR LF on every line, into
// the program folder, named after the own base callsign and the band.

#include <QString>
#include <QStringList>

#include "contest/salida/ListadosConcurso.h"

namespace bv::db {
class Database;
}

namespace bv::concursos {

// True when no QSO of the edition with country key `dxcc` on `banda` has a
// number below `numeroQso` (duplicates count): the QSO is the first of its
// country on its band. The first form opens `BaseLibro` for the answer.
bool CompruebaDxccNuevoEdi(const SalidaConcurso& s, const QString& dxcc, const QString& banda,
                           qint32 numeroQso);
bool CompruebaDxccNuevoEdi(db::Database& libro, const QString& concurso, const QString& edicion,
                           const QString& dxcc, const QString& banda, qint32 numeroQso);

// The PBand text of a band caption ("144" gives "144 MHz", "1296" "1,3 GHz");
// empty for a band that has none.
QString BandaEdi(const QString& banda);
// The REG1TEST mode code of a logged mode: the table's, USB and LSB "1",
// anything else "0".
QString CodigoModoEdi(const QString& modo);
// The received WWL of a QSO record: the stored locator in capitals when it
// is a locator of 4 or 6 characters (one of 8 or 10 gives its first 6); a
// 4-character one becomes the literal received when that is a 6-character
// locator of the same square. Anything else is written empty.
QString LocatorEdi(const QString& locator, const QString& literal);
// `PCall` by the station settings 50 to 53.
QString IndicativoEdi(const SalidaConcurso& s);
// The file name of band `banda` (no folder).
QString NombreFicheroEdi(const SalidaConcurso& s, const QString& banda);

// Writes the file of `BandaListado` from what `Listados` and `Resumen` hold
// and records its name in the first empty entry of `FicherosGenerados`.
// Nothing when `Listados` is empty. A file that cannot be written is said in
// a message box naming it; no name is recorded and an older file is kept.
void EscribeFicheroEdi(SalidaConcurso& s);

// The work of the EDI driver: empties the work tables and the list of
// files, and for each band switch (settings 9 to 22) that holds "SI" fills
// the tables for the band of that button (`bandas`, the captions of the
// band buttons 0 to 13), writes its file and empties them again. Answers the
// report of the run: the heading and the file names in band order, each
// line ended by CR LF; empty when no band is switched on.
QString GeneraFicherosEdi(SalidaConcurso& s, const QStringList& bandas);

}  // namespace bv::concursos
