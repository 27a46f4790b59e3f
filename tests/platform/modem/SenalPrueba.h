#pragma once

// Signals for the modem tests: a text through a modulator, white noise at a
// given ratio, and what a receiver makes of a signal.

#include <QByteArray>
#include <vector>

#include "platform/modem/Modulators.h"
#include "platform/modem/Receiver.h"

namespace prueba_modem {

// The samples of `text` sent through `modulator` until it has finished;
// `idleBefore` idle requests are answered before the text starts.
std::vector<float> Transmite(bv::modem::Modulator& modulator, const QByteArray& text, int idleBefore = 0);
// Mean power of the samples.
double Potencia(const std::vector<float>& senal);
// Adds white noise whose power in `anchoHz` is `snDb` below `potencia`.
void AnadeRuido(std::vector<float>& senal, double potencia, double snDb, double anchoHz,
                unsigned semilla = 1);
// Mixes `otra` into `senal` (lengths may differ).
void Mezcla(std::vector<float>& senal, const std::vector<float>& otra);
// Runs the receiver over the samples in blocks of 20 ms; the bytes of each
// channel.
std::vector<QByteArray> Recibe(bv::modem::Receiver& receptor, const std::vector<float>& senal);

}  // namespace prueba_modem
