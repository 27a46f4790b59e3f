#pragma once

// Text of the files that other logging programs read and write: one byte
// per character in the Windows-1252 code page. A character outside it is
// written as "?", so a length counted in characters is always the length in
// bytes.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace bv::qsl {

QByteArray A1252(QStringView texto);
void Anade1252(QByteArray& destino, QStringView texto);
// Writes texto.size() bytes at `destino`.
void Escribe1252(char* destino, QStringView texto);
// Reads such bytes; the five bytes the code page leaves free come back as the
// control characters of their number, as Windows reads them.
QString De1252(QByteArrayView bytes);

}  // namespace bv::qsl
