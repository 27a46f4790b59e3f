#pragma once

// A small strict reader of EDI (REG1TEST) contest logs, written from the
// published description of the format, not from the writer: the file
// identifier, the header keys in their order, the remarks, the QSO record
// section with its count, and every record's 15 fields in their forms and
// lengths. Every line ends in CR LF. Anything else throws.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace bv::salidatest {

struct FicheroEdiLeido {
    QList<QPair<QString, QString>> cabecera;  // key, value, in file order
    QStringList observaciones;                // the lines under [Remarks]
    QList<QStringList> registros;             // 15 fields each

    QString Clave(const QString& clave) const;
};

// Reads the bytes of a file (Windows-1252).
FicheroEdiLeido LeeFicheroEdi(const QByteArray& bytes);
FicheroEdiLeido LeeFicheroEdi(const QString& ruta);

}  // namespace bv::salidatest
