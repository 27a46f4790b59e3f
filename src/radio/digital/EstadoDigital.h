#pragma once

// The digital-mode state, one set for the whole program: the macro table the
// memory buttons send, the "$" variable names and the transmit settings of
// the window that loaded last. Reached through Digital().

#include <QString>
#include <array>
#include <functional>

namespace bv::radio {

inline constexpr int kSlotsMacro = 13;      // MemoriasMacro(0..12)
inline constexpr int kVariablesMacro = 33;  // VariablesMacro(0..32), 0..17 used
inline constexpr int kNombresVariables = 18;
inline constexpr int kMemoriasDigitales = 22;  // two sets of 11
inline constexpr int kMemoriasPorJuego = 11;

// The own station as the macros write it, read when a macro is expanded.
struct EstacionMacro {
    QString Indicativo, Locator, Operador, Poblacion, Provincia, Tx, Rx, Antenas;
    float DiferenciaHoraUtc = 0.0f;  // hours to add to the PC clock
};

struct GlobalesDigital {
    std::array<QString, kSlotsMacro> MemoriasMacro;
    std::array<QString, kVariablesMacro> VariablesMacro;
    QString TextoMacroExpandido;
    // (0) repeat mode: 0 none, 1 the contest's voice call, 2 the digital CQ;
    // (1) seconds between repeats.
    std::array<int, 2> RepeticionCqDigital{};

    // Transmit settings of the window that loaded last; the PTT port and
    // line, and the state of a transmission, are in Transmision().
    bool PttDigitalPorCat = false;
    int TarjetaSonidoDigital = 0;
    bool NumerosAbreviados = false;
    bool RepetirMemoriaCq = false;
    // Set 1 of the memories on the buttons of the nets and logbook windows.
    bool PrimerJuegoMemorias = true;

    // A carriage return is owed before the text: the PTT was raised for it.
    bool RetornoPendienteTx = false;
    // The last measured signal, whole dB.
    int SnDigitalLeido = 0;
    int ImdDigitalLeido = 0;

    // The own station; the shell sets it once at start.
    std::function<EstacionMacro()> EstacionPropia;
};

GlobalesDigital& Digital();
// Back to the state of a program that has just started (tests).
void ReiniciaDigital();

}  // namespace bv::radio
