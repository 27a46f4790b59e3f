#pragma once

// Reading the reviewable text files under data/ and the country file: comma
// separated values with optional double quotes ("" inside quotes is one ").
// Lines that begin with '#' and blank lines are skipped. An empty cell
// without quotes is a null QString (no value); a quoted one is an empty,
// non-null QString (the empty text).

#include <QString>
#include <QStringList>
#include <QVector>

namespace bv::schema {

struct FilaCsv {
    int linea = 0;  // 1-based, for messages
    QStringList celdas;
};

// Throws std::runtime_error when the file cannot be read or a quote is not closed.
QVector<FilaCsv> LeeCsv(const QString& ruta);
// The same over a text already read (a list compiled in); `ruta` names it in
// messages.
QVector<FilaCsv> LeeCsvTexto(const QString& texto, const QString& ruta);

// The non-comment, non-blank lines of a plain list file, trimmed.
QStringList LeeLista(const QString& ruta);

// "fichero:línea: texto", for errors in data files.
QString Donde(const QString& ruta, int linea);

}  // namespace bv::schema
