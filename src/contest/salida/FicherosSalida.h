#pragma once

// The files the contest listings leave in the program folder.

#include <QByteArray>
#include <QString>

namespace bv::concursos {

struct SalidaConcurso;

// Writes `texto` as `nombre` in `s.Carpeta`, whole or not at all: an old file
// stays until the new one is complete. When it cannot, the operator is told
// and false comes back.
bool EscribeFicheroSalida(const SalidaConcurso& s, const QString& nombre, const QByteArray& texto);
// The folder the files go to, as the messages name it.
QString CarpetaDeSalida(const SalidaConcurso& s);
// Records `nombre` in the first empty entry of `FicherosGenerados`.
void AnotaFicheroGenerado(SalidaConcurso& s, const QString& nombre);


}  // namespace bv::concursos
