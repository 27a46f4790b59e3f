#pragma once

// The CW keyer's program-wide state, one set for all contest windows (the
// voice calls' own values are in Llamadas(), LlamadasFonia.h).

#include <QString>
#include <array>

namespace bv::radio {

struct GlobalesCw {
    // A CW memory is under way (ActivaPtt then raises no line).
    bool MemoriaCwEnCurso = false;
    // The keyer has passed the last element; the modem has ended the memory.
    bool FinElementosCw = false;
    bool FinTxAudioCw = false;
    // The memory is keyed on the serial line (not sent by the modem).
    bool ManipuladorCwActivo = false;
    // The modem was running when the sound-card memories began.
    bool ModemActivoAntesCw = false;
    bool CwPorAudioConcurso = false;

    // Set by a contest window before it opens a configuration window.
    int NumeroOrdenConcursoActivo = 0;
    QString NombreConcursoActivo;
    bool ConfigCwModoDigital = false;
};

GlobalesCw& Cw();
void ReiniciaCw();

}  // namespace bv::radio
