#pragma once

// Text for files whose format allows only printable ASCII (Cabrillo logs,
// ADIF strings): accents and other marks are dropped from their letters
// ("Versión" gives "Version", "Ñ" gives "N"), a few letters are spelled out
// ("ß" gives "ss"), and a character that has no ASCII spelling becomes "?",
// so that nothing disappears without a trace. Control characters become
// blanks.

#include <QString>

namespace bv::comun {

QString TextoAscii(const QString& texto);
// Whether every character is printable ASCII (32 to 126).
bool EsAsciiImprimible(QStringView texto);

}  // namespace bv::comun
