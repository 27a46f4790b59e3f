#pragma once

// What the program gives the contest windows beyond their load's context:
// the save services' databases for a changed or deleted QSO, what the QSL
// type dialog works with, and the maps window. Unset (tests that give their
// own), the window saves on its logbook alone and says there are no maps.

#include <QString>
#include <functional>

#include "qsl/ReglasEnvioQsl.h"
#include "qso/nucleo/GrabaQso.h"

namespace bv::concursos {

// What the maps window reads of the contest window that opens it.
struct DatosMapaConcurso {
    QString FormularioOrigen;  // "FLogConcurso"
    QString NombreInstancia;   // the instance to show again
    float LongitudPropia = 700000.0f;
    float LatitudPropia = 700000.0f;
    QString IndicativoPropio;
    QString IndicativoCorresponsal;
    QString LocatorEstacion;
    QString ProvinciaEstacion;
    QString LocatorQso;
    QString ProvinciaQso;
    float LatitudPais = 700000.0f;
    float LongitudPais = 700000.0f;
};

struct ServiciosLogConcurso {
    std::function<qsl::EntornoQsl()> EntornoQsl;
    // The maps window; `alCerrar` runs when it closes. False: no maps window.
    std::function<bool(const DatosMapaConcurso&, std::function<void()> alCerrar)> AbreMapas;
};
ServiciosLogConcurso& ServiciosConcurso();

}  // namespace bv::concursos
