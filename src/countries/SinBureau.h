#pragma once

// Countries without QSL bureau: the built-in list of their keys (the one
// data/paises/sin-bureau.txt, also read by the template generator), loaded
// into `PrefijosSinBureau` and marked in a countries database once, when the
// field `PaisSinBureau` has just been added to it.

#include <QString>
#include <QStringList>
#include <array>

class QWidget;

namespace bv::paises {

// Slots 1 to 200; slot 0 is never used and the first empty slot ends the list.
using ListaSinBureau = std::array<QString, 201>;
ListaSinBureau& PrefijosSinBureau();

// The keys of the built-in list, in its order.
QStringList ClavesSinBureau();

// Fills slots 1 on of PrefijosSinBureau with the built-in list.
void CargaPrefijosSinBureau();

// Sets `PaisSinBureau` on the countries of the list, in the countries database
// file `basePaises`, in one write; each listed key that the database lacks is
// told in a box of its own, in list order, and skipped. Only True is written.
void MarcaPaisesSinBureau(const QString& basePaises, QWidget* parent = nullptr);

}  // namespace bv::paises
