#pragma once

// YAESU radios: the binary five-byte commands and the text models, the three
// frequency formats, the replies with the FT-767GX echo, and the decoders of
// the information blocks. Field places come from the reply templates (CmdRx):
// "????????" a four-byte (or eight-digit) frequency, "??????" a three-byte
// one, "##" a byte, "#" a character of a text reply.
//
// The parsers return false when they found the template unusable and have
// reconnected the radio; the reply handler then stops.

#include <QByteArray>
#include <QString>

namespace bv::radio {

class VentanaCat;

void EnviaComandoCatYaesu(VentanaCat& ventana);
void ProcesaRespuestaCatYaesu(VentanaCat& ventana, const QByteArray& respuesta);

// The models that speak text (";"-terminated) rather than five-byte blocks.
bool ModeloTextoYaesu(const QString& modelo);
// Bytes of the reply a command template announces: half its length, an odd
// half rounded to the even neighbour (5.5 gives 6, 4.5 gives 4).
int LongitudPlantillaYaesu(const QString& plantilla);

// The frequency of the display (14.195.000) written at the template's first
// "????????" in the format of the connected model. False, and nothing to
// send, for a frequency that does not fit the format or a template without
// the placeholder.
bool FormateaFrecuenciaYaesu(QString& plantilla, QByteArray& bytes, const QString& frecuencia);
// Units of 10 Hz as four BCD bytes, least significant first ("00954101").
bool FormateaFrecuenciaBcdInversa(QString& plantilla, QByteArray& bytes, const QString& frecuencia);
// The same, most significant first ("01419500"); the template is not changed.
bool FormateaFrecuenciaBcd(const QString& plantilla, QByteArray& bytes, const QString& frecuencia);
// Eight decimal digits in Hz ("14195000"), only from 30 kHz to 60 MHz.
bool FormateaFrecuenciaDecimal(QString& plantilla, const QString& frecuencia);

bool ProcesaInfoYaesu(VentanaCat& ventana, const QString& hex, const QString& plantilla);
void ProcesaEstadoYaesu(VentanaCat& ventana, const QString& hex, const QString& plantilla);
void ProcesaAckYaesu(VentanaCat& ventana, const QString& hex, const QString& plantilla);

// The text models' replies to "GET_VFOA", "GET_VFOB" and "VFO_INFO".
bool ProcesaVfoAYaesu(VentanaCat& ventana, const QString& texto, const QString& plantilla);
bool ProcesaVfoBYaesu(VentanaCat& ventana, const QString& texto, const QString& plantilla);
void ProcesaVfoActivoYaesu(VentanaCat& ventana, const QString& texto, const QString& plantilla);

// The VFO label from the status flags: bit 6 (value 64) and bit 1 (value 2).
void ProcesaEstadoYaesuTipo18(VentanaCat& ventana, const QString& hex, const QString& plantilla);
void ProcesaEstadoFt990(VentanaCat& ventana, const QString& hex, const QString& plantilla);

// The information blocks.
bool ProcesaInfoFt1000Mp(VentanaCat& ventana, const QString& hex, const QString& plantilla);
bool ProcesaInfoFt100(VentanaCat& ventana, const QString& hex, const QString& plantilla);
bool ProcesaInfoYaesuTipo28(VentanaCat& ventana, const QString& hex, const QString& plantilla);
bool ProcesaInfoFt990(VentanaCat& ventana, const QString& hex, const QString& plantilla);
bool ProcesaInfoYaesuTipo75(VentanaCat& ventana, const QString& hex, const QString& plantilla);
bool ProcesaInfoYaesuTipo5(VentanaCat& ventana, const QString& hex, const QString& plantilla);
// The FT-767GX's 86-byte block, of fixed layout, sent after "ACK".
void ProcesaEstadoFt767(VentanaCat& ventana, const QString& hex);

}  // namespace bv::radio

namespace bv::radio::yaesu {

// The parsers' error path: the radio is disconnected and connected again,
// which reloads the start-up list. Always false, for the parser to return.
bool ReconectaPorPlantilla(VentanaCat& ventana);
// The mode name of a code of the model; empty when none has it.
QString ModoDeCodigo(const QString& codigo);
// Hz digits padded to ten and put in the display form; empty for a text that
// is not all digits or has more than ten.
QString FrecuenciaPantalla(const QString& hz);

}  // namespace bv::radio::yaesu
