#pragma once

// The contest's row of ConfiguracionCw in the contests database: the steps
// that bring an older table up to the voice-call columns, and the default
// row with the nine standard CW memories that a contest gets the first time
// one of its windows is activated. The loader is the keyer panel's
// (PanelManipuladorCw::CargaConfiguracionCwConcurso).

#include <QString>

namespace bv::radio {

// Adds PuertoCq, RtsCq, WavCq, RepetirCq, SegundosCq and NumAbreviada when
// PuertoCq is missing, then writes their defaults into the row of `numero`.
void AmpliaConfiguracionCwLlamadas(const QString& baseConcursos, int numero);
// The voice-call defaults into the row of `numero`, when there is one.
void InsertaDatosLLamadaCq(const QString& baseConcursos, int numero);
// WavCq1 to WavCq5 when WavCq1 is missing.
void AmpliaConfiguracionCwWav(const QString& baseConcursos);
// The default row of `numero`, unless the contest has one.
void InsertaDatosMemoriasCw(const QString& baseConcursos, int numero);

// The default memories: names, texts, help lines (memory 0 has none).
struct MemoriaCwInicial {
    const char* nombre;
    const char* texto;
    const char* info;
};
extern const MemoriaCwInicial kMemoriasCwIniciales[9];

}  // namespace bv::radio
