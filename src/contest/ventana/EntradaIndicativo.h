#pragma once

// Where the focus goes after Enter in a line's callsign box: a table walked
// in order, the first matching row giving the line box.

#include <QString>
#include <vector>

#include "contest/ventana/FLogConcurso.h"

namespace bv::concursos {

struct FilaFocoIndicativo {
    enum class Estado { Modificar, Otro };
    enum class Condicion {
        CadaCq,           // every CQ zone a multiplier
        ControlRecibido,  // ConControlRecibido
        Nombre,           // slot 1 equals `nombre`
        NombreLike,       // slot 1 matches the pattern `nombre`
        Slot,             // slot `slot` is "SI"
        SlotYPuntosManuales,
        SlotYMultiplicadorManual,
        SlotYLiteralVariable,
        Siempre,
    };
    // The box depends on the country's prefix: none, "EA*", or Spanish ("EA", "EA6", "EA8", "EA9").
    enum class Prefijo { Ninguno, Ea, Espanol };
    Estado estado;
    Condicion condicion;
    const char* nombre;
    int slot;
    ColumnaLinea caja;  // the box, or the one for the prefix
    Prefijo prefijo = Prefijo::Ninguno;
    ColumnaLinea otra = ColumnaLinea::Duplicado;  // the box for any other prefix
};
const std::vector<FilaFocoIndicativo>& TablaFocoIndicativo();

// What the table reads.
struct CondicionesFoco {
    QString Estado;  // EstadoConcurso
    QString Concurso;
    QString Prefijo;
    bool CadaCq = false;
    bool ControlRecibido = false;
    bool PuntosManuales = false;
    bool MultiplicadorManual = false;
    bool LiteralVariable = false;
    std::function<bool(int)> SlotSi;
};
ColumnaLinea CajaFocoTrasIndicativo(const CondicionesFoco& c);

}  // namespace bv::concursos
