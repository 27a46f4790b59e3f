#pragma once

namespace bv::concursos {

// Puts the special-station and the multiplier list editors behind the
// contest window's Especiales and ConfMult buttons.
void RegistraEditoresListas();

}  // namespace bv::concursos
