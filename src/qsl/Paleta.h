#pragma once

// What the QSL card templates, the label designers and the label printing
// share to draw a text: the 16-colour palette, by its stored position, with
// the names the designers offer, and the list of font sizes whose position
// the label designs store.

#include <QColor>
#include <QString>
#include <QStringList>

namespace bv::qsl {

// Colour n of the classic 16-colour palette; black outside 0..15.
QColor ColorPaleta(int n);
// The 16 names, in palette order ("Negro" ... "Blanco Brillante").
const QStringList& NombresPaleta();

// The font sizes in points, as texts, at positions 0..14 ("4" to "80");
// empty until CargaTamanosFuente has filled it.
const QStringList& TamanosFuente();
// Fills TamanosFuente, replacing what it held.
void CargaTamanosFuente();

}  // namespace bv::qsl
