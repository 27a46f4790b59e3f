#pragma once

// What the contest's name decides in the engines, worked out once per name:
// a recalculation scores every QSO under the same name.

#include <QString>
#include <vector>

#include "contest/puntuacion/Puntuacion.h"

namespace bv::concursos {

struct PuntuacionConcurso::ReglasNombre {
    QString nombre;
    // The multiplier engine.
    bool sinMultJa = false;  // "KCJ CW": only Japanese stations bring multipliers
    bool multCero = false;
    bool dme = false, cqSaSsb = false, eaQrp = false, die = false, a1a = false, vge = false, dce = false,
         cq160 = false, otrosCuadro = false, rsgbIota = false, cqWwRtty = false;
    // The named-contest multiplier rules.
    bool sinCuadros = false, cuadrosPorBanda = false, tarrega = false, comarcas = false, cordoba = false,
         bartg = false, laPalma = false, kcc9 = false, okDx = false, cqM = false, seanet = false,
         allAsian = false, ubaDx = false;
    // The points engine.
    bool pzk = false, cnfm = false, wpxRtty = false;
    // The point rules whose names match, in the order they are tried.
    std::vector<int> reglasPuntos;

    static ReglasNombre De(const QString& nombre);
};

}  // namespace bv::concursos
