#pragma once

// Texts of the CAT exchange: the wildcard patterns of the replies, frames as
// hexadecimal text, and the display and kHz forms of a frequency.

#include <QByteArray>
#include <QString>

namespace bv::radio {

// Case-sensitive wildcard match of the whole text: "?" any one character,
// "#" one digit, "*" any run, "[abc]" one of a set ("[!a-c]" none of a
// range); any other character stands for itself. A "[" without its "]" is a
// plain character.
bool CoincidePatron(const QString& texto, const QString& patron);
// The reply patterns of the command table: the reply has to begin with what
// the pattern describes.
bool CoincideRespuesta(const QString& respuesta, const QString& patron);

// Two upper-case hexadecimal digits per byte. Text that is not that (odd
// length, another character, an unfilled "??") gives no bytes at all, so a
// damaged frame is never written.
QByteArray ConvierteHexBytes(const QString& hex);
// Appends each byte as two upper-case hexadecimal digits.
void ConvierteBytesHex(QString& texto, const QByteArray& bytes);
// False for two characters that are not two upper-case hexadecimal digits.
bool ConvierteHexByte(const QString& dos, int& valor);

// Digits of a frequency in Hz (at most ten) to the display form: 14232100
// gives 14.232.100, 7074500 gives 07.074.500, 1296234500 gives
// 1296.234.500. A text of other characters or more digits stays as it is.
void FormateaFrecuenciaPantalla(QString& texto);
// Display form to kHz with one decimal: 14.195.000 gives 14195.0. Empty stays empty.
void FormateaFrecuenciaKhz(QString& texto);

// True for a text of decimal digits only (and at least one).
bool SoloDigitos(const QString& texto);

}  // namespace bv::radio
