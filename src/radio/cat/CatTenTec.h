#pragma once

// TEN-TEC: text commands ended by a carriage return, with reads and mode
// commands of their own for VFO A and VFO B.

#include <QByteArray>
#include <QString>

namespace bv::radio {

class VentanaCat;

// Writes the head followed by one CR.
void EnviaComandoCatTenTec(VentanaCat& ventana);
// The shown frequency as eight digits in Hz over the template's eight
// characters from its first "?" (nothing appended). Empty, so that nothing is
// written, when those are not eight "?" or the frequency is not all digits or
// has more than eight (from 100 MHz up).
QString PoneFrecuenciaTenTec(const QString& plantilla, const QString& frecuencia);
// One reply, its CR included.
void ProcesaRespuestaCatTenTec(VentanaCat& ventana, const QByteArray& respuesta);
// The VFO in use, the reply's fourth character ("A" or "B").
void ProcesaVfoTenTec(VentanaCat& ventana, const QString& respuesta);
// Frequency replies: the field runs from the template's first "?" (A) or its
// first run of eleven "?" (B) to the CR; shown for the VFO in use, else in display 1.
void ProcesaFrecuenciaATenTec(VentanaCat& ventana, const QString& respuesta, const QString& plantilla);
void ProcesaFrecuenciaBTenTec(VentanaCat& ventana, const QString& respuesta, const QString& plantilla);
// Mode replies: the character at the template's first "#", shown only for the VFO in use.
void ProcesaModoATenTec(VentanaCat& ventana, const QString& respuesta, const QString& plantilla);
void ProcesaModoBTenTec(VentanaCat& ventana, const QString& respuesta, const QString& plantilla);

}  // namespace bv::radio
