#pragma once

// What the spot client makes of a node's line: a DX spot is taken apart and
// rebuilt in the suite's fixed columns; announcements and talk lines pass as
// they came; any other text is only shown.

#include <QByteArray>
#include <QString>

namespace bv::clientedx {

enum class ClaseLinea { Spot, Anuncio, Charla, Otra };

struct LineaNodo {
    ClaseLinea clase = ClaseLinea::Otra;
    // The line for the main program's windows; empty when it is only shown.
    QString entrega;
};

// A node's bytes as text: UTF-8 when they are, else Latin-1; tabs as
// blanks, every other control character left out.
QString TextoLineaNodo(const QByteArray& bytes);

// The class of a line and what goes to the main program. A spot ("DX de" in
// any case, spotter, kHz with "." or ",", callsign, comment, time hhmmZ) is
// rebuilt: "DX de " and the spotter with ":" in columns 1 to 15, the kHz
// right-aligned with one decimal in 16 to 24 (whole kHz from 10 GHz), the
// callsign in 26 to 37, the comment in 40 to 69, the time from 71. A spot
// whose callsign is longer than 12 or holds other characters than letters,
// digits and "/" goes nowhere; nor does any line the windows would refuse.
LineaNodo AnalizaLineaNodo(const QString& texto);

// The operator's spot as the node takes it: "DX " and the text on one line,
// its control characters left out.
QByteArray OrdenSpot(const QString& texto);

}  // namespace bv::clientedx
