#pragma once

// Text over the air is Windows-1252, one byte a character.

#include <QByteArray>
#include <QChar>
#include <QString>

namespace bv::modem {

// Characters the code page lacks become "?".
QByteArray toWindows1252(const QString& text);
QChar fromWindows1252(quint8 byte);

}  // namespace bv::modem
