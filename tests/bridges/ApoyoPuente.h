#pragma once

// A program folder with one logbook copied from the shipped template, the
// staged rows read back, and WSJT-X datagrams written as WSJT-X writes them.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <ostream>

#include "support/TempFolder.h"

inline void PrintTo(const QString& texto, std::ostream* os) {
    *os << '"' << texto.toStdString() << '"';
}

namespace bv::puentestest {

inline constexpr char kLibro[] = "LibroDeEA4XYZ.Mdb";

class CarpetaPuente {
public:
    // `conImportaciones` false: the logbook as an older version left it.
    explicit CarpetaPuente(bool conImportaciones = true);
    QString Libro() const { return carpeta_.file(QString::fromLatin1(kLibro)); }
    QString Ruta() const { return carpeta_.path(); }

private:
    test::TempFolder carpeta_{true};
};

// A staged row: the columns that are not Null, dates as dd-mm-yyyy.
using Fila = QMap<QString, QString>;
QList<Fila> Filas(const QString& libro);
bool TieneImportaciones(const QString& libro);

// A NetworkMessage: magic, schema, type, id, then the strings given.
QByteArray Datagrama(quint32 esquema, quint32 tipo, const QList<QByteArray>& cadenas);
// A fixture of tests/fixtures/wsjtx, hex decoded.
QByteArray Captura(const char* nombre);

}  // namespace bv::puentestest
