/*
 * Turns text files into rows of cells or plain lists. LeeCsv and LeeLista read the whole file as
 * UTF-8 through LeeTexto; LeeCsvTexto then walks the text one character at a time, with flags that
 * last for one record. Celda decides whether a finished cell is null or empty, and Donde gives
 * error messages their place.
 */
#include "schema/Csv.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace bv::schema {

namespace {

QString LeeTexto(const QString& ruta) {
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("No se puede leer %1").arg(ruta).toStdString());
    return QString::fromUtf8(fichero.readAll());
}

// A quoted cell is text even when empty; an unquoted empty one is no value.
QString Celda(const QString& texto, bool citada) {
    if (!texto.isEmpty()) return texto;
    return citada ? QStringLiteral("") : QString();
}

}  // namespace

QString Donde(const QString& ruta, int linea) {
    return QStringLiteral("%1:%2").arg(QFileInfo(ruta).fileName()).arg(linea);
}

QVector<FilaCsv> LeeCsv(const QString& ruta) {
    return LeeCsvTexto(LeeTexto(ruta), ruta);
}

QVector<FilaCsv> LeeCsvTexto(const QString& texto, const QString& ruta) {
    QVector<FilaCsv> filas;
    int linea = 1;
    qsizetype i = 0;
    const qsizetype n = texto.size();
    while (i < n) {
        // One record per loop; a quoted cell may run over line ends.
        const int primera = linea;
        // A '#' starts a comment only as the first character of a record; later in the line, or
        // inside quotes, it is data.
        if (texto.at(i) == u'#') {
            while (i < n && texto.at(i) != u'\n') ++i;
            ++i;
            ++linea;
            continue;
        }
        FilaCsv fila;
        fila.linea = primera;
        QString celda;
        bool entreComillas = false;
        bool citada = false;
        bool finRegistro = false;
        while (i < n && !finRegistro) {
            const QChar c = texto.at(i++);
            if (entreComillas) {
                if (c == u'"') {
                    if (i < n && texto.at(i) == u'"') {
                        celda += u'"';
                        ++i;
                    } else {
                        entreComillas = false;
                    }
                } else {
                    // A line end inside quotes belongs to the cell but still counts, so later
                    // records report their true line.
                    if (c == u'\n') ++linea;
                    celda += c;
                }
            } else if (c == u'"') {
                entreComillas = true;
                citada = true;
            } else if (c == u',') {
                fila.celdas.append(Celda(celda, citada));
                celda = QString();
                citada = false;
            } else if (c == u'\n') {
                finRegistro = true;
                ++linea;
            } else if (c != u'\r') {
                // Spaces around commas are kept, and text next to a quoted part joins it: a,"b"c
                // gives the cells a and bc.
                celda += c;
            }
        }
        if (entreComillas)
            throw std::runtime_error(
                QStringLiteral("%1: comillas sin cerrar").arg(Donde(ruta, primera)).toStdString());
        // The last cell has no comma behind it: the line a,b, gives three cells, the third one
        // null.
        fila.celdas.append(Celda(celda, citada));
        // A line holding only "" is kept, because its one cell is a quoted empty text and not a
        // blank line.
        const bool vacia = fila.celdas.size() == 1 && fila.celdas.first().trimmed().isEmpty() && !citada;
        if (!vacia) filas.append(fila);
    }
    return filas;
}

QStringList LeeLista(const QString& ruta) {
    QStringList lista;
    for (const QString& linea : LeeTexto(ruta).split(u'\n')) {
        const QString valor = linea.trimmed();
        if (!valor.isEmpty() && !valor.startsWith(u'#')) lista.append(valor);
    }
    return lista;
}

}  // namespace bv::schema
