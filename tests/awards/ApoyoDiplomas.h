#pragma once

// A program folder for the awards program: the shipped logbook and awards
// templates under their default names, the logbook index, an own station.

#include <QString>
#include <QVariant>
#include <memory>

#include "support/TempFolder.h"

namespace bv::db {
class Database;
}

namespace bv::test {

class CarpetaDiplomas {
public:
    // `clave` is written as the current logbook key; a null QString leaves
    // LibroActual without a row, a Null QVariant gives a Null key.
    explicit CarpetaDiplomas(const QVariant& clave = QVariant(QString()), bool conEstacion = true);
    ~CarpetaDiplomas();

    QString file(const QString& nombre) const { return carpeta_.file(nombre); }
    QString path() const { return carpeta_.path(); }
    // The shipped template `plantilla` copied to `nombre` in the folder.
    void Copia(const QString& plantilla, const QString& nombre) const;
    std::shared_ptr<db::Database> Abre(const QString& nombre) const;
    QStringList Campos(const QString& base, const QString& tabla) const;

private:
    TempFolder carpeta_;
};

}  // namespace bv::test
