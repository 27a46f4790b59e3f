#pragma once

// Rows of the countries database as the resolution reads them: the fields
// of `Dxcc` that describe a country (the status marks are left to the
// status matrix, which reads them from the table), the `Prefijos` rows and
// the districts (`Regiones`). Empty and Null values both read as "".

#include <QString>

namespace bv::paises {

struct PaisDxcc {
    QString Dxcc;
    QString Pais;
    QString Latitud;
    QString Longitud;
    QString Waz;
    QString Itu;
    QString Continente;
    QString Usuario;
    QString NumeroDxcc;  // "" when not set
    bool PaisSinBureau = false;

    bool operator==(const PaisDxcc&) const = default;
};

struct FilaPrefijo {
    QString Prefijo;
    QString Dxcc;

    bool operator==(const FilaPrefijo&) const = default;
};

struct RegionPais {
    QString Prefijo;  // the pattern
    QString Dxcc;
    QString Region;
    QString Latitud;
    QString Longitud;
    QString Waz;
    QString Itu;
    QString Continente;

    bool operator==(const RegionPais&) const = default;
};

}  // namespace bv::paises

// Rows move in memory without copying their texts.
Q_DECLARE_TYPEINFO(bv::paises::PaisDxcc, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(bv::paises::FilaPrefijo, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(bv::paises::RegionPais, Q_RELOCATABLE_TYPE);
