#pragma once

// The steps of the CAT database BvCat.Mdb, a shipped file of the program
// folder: the twelve frequency memories of the active configuration and the
// table of the four stored configurations. The shipped file is put in place
// first when the program folder lacks it.

namespace bv::schema {

// Control: MemCat1 to MemCat12, Text(10), after its six fields.
void AnadeMemoriasCat();
// ConfiguracionesCAT (IdControl, MarcaActual, ModeloActual, Puerto, RTS, DTR,
// MenCat1 to MenCat12) when missing, filled in the same transaction by
// RellenaConfiguracionesCat: a table never exists without its four slots.
void CreaTablaConfiguracionesCat();

}  // namespace bv::schema
