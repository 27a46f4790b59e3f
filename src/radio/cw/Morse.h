#pragma once

// The CW of the contest keyer: the Morse table and the element buffer of a
// memory ("1" one unit key down, "0" one unit up). A memory is expanded
// whole before its first element goes out; the "$" words take their CW
// values from the window's current line and its contest's settings.

#include <QByteArray>
#include <QString>
#include <array>

namespace bv::radio {

class VentanaMacro;

inline constexpr int kCodigosMorse = 91;  // character codes 0 to 90

// Patterns written as "." and "-" separated by blanks; the space is " ".
using TablaMorse = std::array<QString, kCodigosMorse>;
void CargaTablaMorseConcurso(TablaMorse& tabla);

// Appends one character's elements: the symbols and the character space (3
// units, 6 with FW); a blank gives 4 units (8 with FW). Codes outside 32 to
// 90 give nothing.
void CaracterAElementosMorse(const TablaMorse& tabla, int codigo, bool fw, QByteArray& buffer);

// What the "$" words read.
struct ContextoCw {
    VentanaMacro* ventana = nullptr;  // line boxes and TextoConcursoActivo
    int linea = 0;                    // the window's current line
    bool fw = false;
    bool numerosAbreviados = false;
};

// At a "$" of `linea` (`posicion` 1-based): appends the CW of the variable
// that begins there and moves `posicion` to its last character; no variable,
// nothing appended and the position stays.
void CaracterDolarABuffer(const TablaMorse& tabla, const ContextoCw& contexto, int& posicion, const QString& linea,
                          QByteArray& buffer);

// The line keyed for a memory: three blanks, the trimmed text, two blanks.
QString LineaMemoriaCw(const QString& texto);
// The whole element buffer of a memory text.
QByteArray BufferMemoriaCw(const TablaMorse& tabla, const ContextoCw& contexto, const QString& texto);

// Unit length in ms at a speed in words per minute.
inline double UnidadCwMs(double ppm) { return 1200.0 / ppm; }

}  // namespace bv::radio
