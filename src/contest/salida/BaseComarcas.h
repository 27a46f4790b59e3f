#pragma once

// The log of the Catalan district contest in the organiser's tables: a copy
// of the template "BvVXX05" of the program folder, saved as "VU" + own base
// callsign + ".MDB" and filled with the edition's QSOs, the own station and
// the contest's fixed parameters. The file is an SQLite database with the
// organiser's table and column names; the organiser's own program, which
// reads Access files, cannot open it.

#include <QString>

#include "contest/salida/ListadosConcurso.h"

namespace bv::concursos {

// The callsign of the contest's special station (Brivante.ini), empty by default.
inline constexpr const char* AjusteEstacionEspecialComarcas = "EstacionEspecialComarcas";

// What the export takes from the window besides the run's SalidaConcurso.
struct DatosComarcas {
    QString NumQsos;       // the counter's text (" 12 QSO")
    QString LTotalMul;     // total multipliers as shown
    QString LTotalPuntos;  // final score as shown
    QString EstacionEspecial;
    int Anio = 0;          // of the computer's clock
    QString* SentenciaSql = nullptr;  // receives the selection's text
    // Where the shipped template is taken from when the program folder
    // lacks it; the suite's own folder when empty.
    QString CarpetaPlantillas;
};

struct ResultadoComarcas {
    bool Hecho = false;
    QString Fichero;  // the file's name, no folder
    QString Error;    // in Spanish, when not done; no file is left then
};

// "VU" + the own callsign without its portable part + ".MDB".
QString NombreBaseComarcas(const SalidaConcurso& s);

// Deletes an older file, copies the template and fills its seven tables in
// one commit. Any failure removes the new file and says why.
ResultadoComarcas ExportaBaseComarcasCatalanas(const SalidaConcurso& s, const DatosComarcas& d);

}  // namespace bv::concursos
