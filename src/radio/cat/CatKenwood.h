#pragma once

// The KENWOOD family (KENWOOD, ELECRAFT, FLEX RADIO): text commands that end
// with ";", filled from the model's templates, and their replies.

#include <QByteArray>
#include <QString>

namespace bv::radio {

class VentanaCat;

void EnviaComandoCatKenwood(VentanaCat& ventana);
// The shown frequency (14.195.000) as eleven digits in Hz over the template's
// first run of eleven "?". Empty, so that nothing is written, when the
// template has no such run or the frequency is not all digits or does not fit.
QString PoneFrecuenciaKenwood(const QString& plantilla, const QString& frecuencia);
// One reply, its ";" included.
void ProcesaRespuestaCatKenwood(VentanaCat& ventana, const QByteArray& respuesta);
// The information reply ("IF"): frequency, mode and VFO, each only when the
// reply carries it.
void ProcesaInfoKenwood(VentanaCat& ventana, const QString& respuesta, const QString& plantilla);
// The reply of a frequency read: "FA" templates write display 0, "FB" display 1.
void ProcesaFrecuenciaKenwood(VentanaCat& ventana, const QString& respuesta, const QString& plantilla);

}  // namespace bv::radio
