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

// A stored QSO time as the files' four digits "hhmm": "14:05" gives "1405",
// and an hour or minute stored without its zero ("9:5") gets it back. A time
// of any other shape gives its first two and last two characters.
QString HoraCuatroCifras(const QString& hora);
// The same into `cifras`, without a new text; the count written.
qsizetype HoraCuatroCifras(QStringView hora, QChar (&cifras)[4]);

}  // namespace bv::concursos
