#pragma once

// The road of a cluster line to the main program: the logbook, contest and
// nets windows and last the main window, each on its own channel topic.

#include <QString>

namespace bv::clientedx {

// How long a topic may take to answer (500 tenths of a second).
inline constexpr int PlazoEnlaceBv40Ms = 50000;

// Pokes the line into every window that answers, skipping the others. False,
// with nothing poked, when the main window does not answer: the main program
// is gone.
bool EntregaLinea(const QString& linea, int plazoMs = PlazoEnlaceBv40Ms);

}  // namespace bv::clientedx
