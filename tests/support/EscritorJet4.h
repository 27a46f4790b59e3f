#pragma once

// A Jet 4 (Access 2000) database written page by page for the tests: the
// definition page, the catalog, the definition pages (chained when longer
// than a page) and the data pages of each table, their page maps. No
// indexes; texts in UCS-2, memos inline.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace bv::test {

enum class TipoJet : quint8 {
    SiNo = 0x01,
    Entero = 0x03,  // 16 bits
    Largo = 0x04,   // 32 bits
    Doble = 0x07,
    Fecha = 0x08,
    Texto = 0x0a,
    Memo = 0x0c,
};

struct ColumnaJet {
    QString nombre;
    TipoJet tipo = TipoJet::Texto;
    int caracteres = 50;  // Texto only
};

struct TablaJet {
    QString nombre;
    QVector<ColumnaJet> columnas;
    // One QVariantList per row, in column order; QVariant() is Null. Dates
    // as QDateTime (read as written, no time zone), numbers as int/double.
    QVector<QVariantList> filas;
};

struct BaseJet {
    QVector<TablaJet> tablas;
    // Linked tables: catalog rows only, pointing at another file.
    QStringList vinculadas;
    // Non-zero: the header says the pages are encrypted with this key (they
    // are written in clear all the same).
    quint32 claveCifrado = 0;
};

// The file's bytes. Throws std::invalid_argument for what the writer does
// not do (a memo or a row longer than a page, more data pages than a map
// holds).
QByteArray escribeJet4(const BaseJet& base);
// Writes the bytes to `ruta`; false when the file cannot be written.
bool escribeJet4(const QString& ruta, const BaseJet& base);

}  // namespace bv::test
