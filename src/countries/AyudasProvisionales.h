#pragma once

// Stand-in for the shared value helper that tells whether a text reads as a
// number, until the shell's helpers land; to be folded into them.

#include <QStringView>

namespace bv::paises::provisional {

// Optional blanks, an optional sign, digits with at most one decimal
// separator ("," or "."), an optional exponent, optional blanks.
bool EsNumero(QStringView texto);

}  // namespace bv::paises::provisional
