#pragma once

// The columns of a QSO line of the contest logging window.

#include <QString>

namespace bv::concursos {

// The 23 columns of a QSO line, in the order their boxes are created.
enum class ColumnaLinea {
    NumeroQso,
    FechaQso,
    HoraQso,
    Banda,
    Modo,
    Indicativo,
    IndicativoPropio,
    RsRecibido,
    ZonaRecibida,
    NumeralRecibido,
    QraLocatorRecibido,
    PuntosRecibidos,
    LiteralRecibido,
    ControlRec,
    RsEnviado,
    NumeralEnviado,
    LiteralEnviado,
    QraLocatorEnviado,
    PuntosEnviados,
    Multiplicador,
    Duplicado,
    Operador,
    Provincia,
};
inline constexpr int kColumnasLinea = 23;
QString NombreColumna(ColumnaLinea columna);

}  // namespace bv::concursos
