#pragma once

// Look-ups in the municipalities database Municip.mdb of the program folder
// (tables `Municipios` and `Poblaciones`). Names and codes are stored
// scrambled, so every key is scrambled before it is sought; every value goes
// to the engine bound. Each call opens the file, searches and closes it.
// Nothing is trapped: a missing file, table, field or index throws
// db::DbError, with the name already in capitals.
//
// Two of the look-ups answer for Spanish stations only: they take the
// prefix that the calling window's country panel shows and do nothing unless
// it is exactly "EA".

#include <QString>
#include <QStringList>
#include <memory>

namespace bv::geo {

inline constexpr char kBaseMunicipios[] = "Municip.mdb";

// The file the look-ups open: Municip.mdb in the program folder, unless a
// path was set (tests, or a database elsewhere).
QString RutaBaseMunicipios();
void EstableceRutaBaseMunicipios(const QString& ruta);  // "" returns to the program folder's

// The municipality's code from its name (within the province when the
// province is known). A name not found clears a code that belongs to
// another municipality and keeps any other. `nombre` comes back in capitals.
void ObtieneCodigoMunicipio(QString& nombre, QString& codigo, const QString& provincia);

// ObtieneCodigoMunicipio over a whole pass (the awards' normalisation of a
// logbook): the file opened once, the look-ups prepared once, the provinces
// numbered by another table (entry n at index n - 1, as NombresProvincias
// gives them). A province that table does not know keeps the code when the
// name has a row with that very code. Errors throw db::DbError.
class CodigosMunicipio {
public:
    explicit CodigosMunicipio(const QStringList& provincias);
    ~CodigosMunicipio();
    CodigosMunicipio(const CodigosMunicipio&) = delete;
    CodigosMunicipio& operator=(const CodigosMunicipio&) = delete;

    void Obtiene(QString& nombre, QString& codigo, const QString& provincia);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// For "EA" only: the code of the municipality that the town belongs to (""
// for a town that is no municipality); a town not found clears a code that
// is a town row's. `poblacion` comes back in capitals.
void ObtieneCodigoPoblacion(const QString& prefijo, QString& poblacion, QString& codigo,
                            const QString& provincia);

// Makes the name agree with the code: the code's municipality decides; a code
// that is no municipality's clears a name that is one; an empty code, or
// neither known, changes nothing. With a code, `nombre` comes back in capitals.
void AjustaMunicipioConCodigo(QString& nombre, const QString& codigo);

// The first name of the province of the code's municipality; "" for an empty
// code or one that is no municipality's.
void ObtieneProvinciaDeCodigo(QString& provincia, const QString& codigo);

// For "EA" only (otherwise `locator` keeps its value): the locator of the
// municipality (`municipio`) or town, "" when it is not found or has no
// position. `nombre` comes back as the database keeps names: in capitals,
// every character the scrambler does not carry turned into a blank.
void ObtieneLocatorMunicipio(const QString& prefijo, QString& nombre, QString& locator,
                             const QString& provincia, bool municipio);

// Look-ups by municipality code over a whole run (an import), with the file
// opened once, at the first look-up, and kept open until the object goes. A
// file or table that cannot be read counts as no municipality: nothing
// throws.
// The maintenance of one province's entries (the list window's Nuevo,
// Modifica and Borra): the file opened for writing and one transaction over
// both tables, so a save or a delete writes its two rows or none. Names and
// codes are handed in plain and scrambled here; every search is limited to
// the province and "first" is the table's own order. A failure throws
// db::DbError; what was not confirmed is rolled back when the object goes.
class EdicionMunicipios {
public:
    explicit EdicionMunicipios(const QString& provincia);  // "01" to "52"
    ~EdicionMunicipios();
    EdicionMunicipios(const EdicionMunicipios&) = delete;
    EdicionMunicipios& operator=(const EdicionMunicipios&) = delete;

    // A town row of the name without code (a town that is no municipality).
    bool HayPoblacionSinCodigo(const QString& nombre);
    // A town row of the name, with code or without.
    bool HayPoblacion(const QString& nombre);
    // A municipality of the name whose code is not `otroCodigo` ("" any code).
    bool HayMunicipioConNombre(const QString& nombre, const QString& otroCodigo = {});
    // A municipality of the code whose name is not `otroNombre` ("" any name).
    bool HayMunicipioConCodigo(const QString& codigo, const QString& otroNombre = {});

    // Its row in Municipios and its own row in Poblaciones.
    void AnadeMunicipio(const QString& nombre, const QString& codigo, const QString& latitud,
                        const QString& longitud);
    void AnadePoblacion(const QString& nombre, const QString& latitud, const QString& longitud);
    // The municipality of `codigoAnterior` and the first town row of that
    // code; a municipality without its own town row gets it back.
    void CambiaMunicipio(const QString& codigoAnterior, const QString& nombre, const QString& codigo,
                         const QString& latitud, const QString& longitud);
    // The first town row of `nombreAnterior`; its code stays.
    void CambiaPoblacion(const QString& nombreAnterior, const QString& nombre, const QString& latitud,
                         const QString& longitud);
    // The first row of the name in Municipios and in Poblaciones (a row not
    // there is passed over), or in Poblaciones only.
    void BorraMunicipio(const QString& nombre);
    void BorraPoblacion(const QString& nombre);

    void Confirma();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

class MunicipiosPorCodigo {
public:
    MunicipiosPorCodigo();
    ~MunicipiosPorCodigo();
    MunicipiosPorCodigo(const MunicipiosPorCodigo&) = delete;
    MunicipiosPorCodigo& operator=(const MunicipiosPorCodigo&) = delete;

    // The plain name and the `Prov` text of the first row of the code;
    // false, with both as they were, when there is none.
    bool Busca(const QString& codigo, QString& municipio, QString& provincia);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace bv::geo
