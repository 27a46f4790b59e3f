#pragma once

// The trace of the CAT exchange, TestCat.txt in the program folder: one line
// per frame written or received while EstadoCat's TrazaCatActiva is set.

#include <QByteArray>
#include <QString>

namespace bv::radio {

// With `cabecera` the line "Test equipo " and the model; otherwise
// "dd-mm-yyyy;hh:mm:ss ", "Enviado: " or "Recibido:", the text, "," and
// the bytes as they are. A trace that cannot be written is left out.
void RegistraTraficoCat(bool cabecera, const QString& texto, const QByteArray& bytes, bool enviado);

}  // namespace bv::radio
