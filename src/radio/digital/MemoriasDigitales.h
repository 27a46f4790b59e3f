#pragma once

// The digital memories of the nets and logbook windows: the settings and
// the memory set on the buttons, read from the one row of
// ConfiguracionDigital of the logbook database.

class QWidget;

namespace bv::radio {

class VentanaMacro;

// Loads the transmit settings and the set PrimerJuegoMemorias names into
// MemoriasMacro 1..11, and captions buttons 28..34 and 41..44. With no row
// nothing changes.
void LeeMemoriasDigitalesQso(VentanaMacro& ventana);

// CatBoton(50) (`primero`) or (51): the other set on the buttons, reloaded.
// The set already on them does nothing.
void CambiaJuegoMemorias(VentanaMacro& ventana, bool primero);

// CatBoton(38) of the nets and logbook windows: the window hidden while
// ConfDig is shown modally, then shown again with the memories reloaded.
void ConfiguraDigitalesQso(VentanaMacro& ventana, QWidget* formulario);

// The CatBoton index of memory k (1..11) of a set.
int BotonMemoriaDigital(int k);

}  // namespace bv::radio
