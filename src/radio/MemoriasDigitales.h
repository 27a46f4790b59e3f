#pragma once

// The digital-mode settings of the logbook (its ConfiguracionDigital row) as
// the QSO windows read them: the PTT of digital transmissions, the repeat of
// the CQ macro and the 22 macro memories, eleven of which caption the macro
// buttons of the station panel.

#include <QString>
#include <array>

namespace bv::db {
class Database;
}

namespace bv::radio {

class VentanaCat;

inline constexpr int kMemoriasDigitales = 22;

struct GlobalesDigitales {
    int PuertoPttDigital = 0;
    bool RtsPttDigital = false;  // true RTS, false DTR
    bool PttPorCat = false;
    int TarjetaSonidoDigital = 0;
    bool NumeroAbreviadoDigital = false;
    bool RepetirDigital = false;
    // [0] repeat mode of the CQ macro (2 automatic), [1] seconds between calls.
    std::array<int, 2> RepeticionCqDigital{};
    std::array<QString, kMemoriasDigitales + 1> NombreMemoriaDigital;  // 1 to 22
    std::array<QString, kMemoriasDigitales + 1> MemoriaDigital;
};

GlobalesDigitales& Digital();

// Reads the row (nothing when the table is missing or empty) and captions
// CatBoton 28 to 34 and 41 to 44 "&0 " ... "&9 ", "&A " with the names of
// memories 1 to 11 (JuegoMemoriasDigitales) or 12 to 22.
void LeeMemoriasDigitalesQso(VentanaCat& ventana, db::Database& libro);

}  // namespace bv::radio
