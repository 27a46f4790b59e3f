#pragma once

// The value checks that answer with a message box, shared by the windows of
// every subsystem.

#include <QString>

namespace bv::comun {

// Blank becomes "0"; "-" or a number is accepted; anything else shows the
// numeric-format message and gives false.
bool VerificaNumero(QString& texto);
// A beep and the message that the field titled `titulo` cannot stay blank.
void AvisaDatoEnBlanco(const QString& titulo);

}  // namespace bv::comun
