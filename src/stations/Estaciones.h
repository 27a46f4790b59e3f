#pragma once

// The station directory: one card per correspondent callsign in table
// `Estaciones` of `Estacion.Mdb`, keyed by the callsign without its portable
// part (unique index `ClaveIndicativo`). The QSO windows show one card in
// their station boxes `Text2(0..13)`; fields 0 to 11 are boxes 0 to 11 by
// position, box 12 is the postal-code part of `Codigo_Postal`, box 13 the
// association mark, and the last field, `NoEnviarQslActivacion`, is read and
// written by name.

#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>

namespace bv::db {
class Database;
class Recordset;
struct TableDef;
}  // namespace bv::db

namespace bv::paises {
class EstadoPaises;
}

namespace bv::estaciones {

namespace campo {
enum : int {
    Indicativo = 0,
    Operador,
    QraLocator,
    Poblacion,
    Codigo_Postal,
    P_O_Box,
    Direccion,
    Pais,
    Provincia,
    Telefono,
    Notas,
    CodigoMunicipio,
    NoEnviarQslActivacion,
};
}  // namespace campo

constexpr int kCajasFicha = 14;  // Text2(0..13)
using FichaEstacion = std::array<QString, kCajasFicha>;

// The layout of the shipped table (sizes of the fields that the record
// leaves open are this program's choice).
db::TableDef DefinicionEstacionesPlantilla();

// Where the data of the pending record came from.
enum class FuenteDatos : int {
    Nueva = 0,
    BaseLocal = 1,
    HamCall = 2,
    CallBook = 3,
    QrzCom = 4,
    DatosBrivante = 5
};

// A callbook CD-ROM's answer.
struct DatosCallbook {
    QString Indicativo, Operador, Direccion, Poblacion, CodigoPostal, Provincia, Locator, QslManager;
};
// Asks one CD-ROM; false when it does not know the callsign (or is not there).
using ConsultaCallbook = std::function<bool(const QString& indicativo, DatosCallbook& datos)>;

// "QslManager EA4XX. rest" and "QSLMANAGER EA4XX" give "EA4XX"; a note that
// does not start with those ten letters gives "" and false.
bool ManagerDeNota(const QString& notas, QString& manager);

// Splits a stored `Codigo_Postal`: the digits before the first other
// character are the postal code, the rest (without a leading "-") the town.
void SeparaCodigoPostal(const QString& texto, QString& codigoPostal, QString& poblacion);

// The shared station record, `TablaEstaciones`: a table recordset on
// `Estaciones` with the index `ClaveIndicativo`, left on the station's row in
// edit or on a new pending row.
class RegistroEstacion {
public:
    explicit RegistroEstacion(std::shared_ptr<db::Database> base);
    ~RegistroEstacion();
    RegistroEstacion(const RegistroEstacion&) = delete;
    RegistroEstacion& operator=(const RegistroEstacion&) = delete;

    // Positions the record for the callsign (split from its portable part):
    // the stored row, else a new row with the callsign, filled from the first
    // CD-ROM that knows it (HamCall before CallBook). Abandons any pending
    // record; stores nothing.
    void BuscaEstacionCorresponsal(const QString& indicativo, paises::EstadoPaises& paises,
                                   const ConsultaCallbook& hamCall = {},
                                   const ConsultaCallbook& callBook = {});
    // The same, true only when the callsign is in the table.
    bool ExisteEstacion(const QString& indicativo, paises::EstadoPaises& paises,
                        const ConsultaCallbook& hamCall = {}, const ConsultaCallbook& callBook = {});

    FuenteDatos Fuente() const { return fuente_; }
    void PonFuente(FuenteDatos fuente) { fuente_ = fuente; }

    // The card boxes of the pending record: fields 0 to 11, box 4 and 12 split
    // from `Codigo_Postal`, box 13 empty; and its `NoEnviarQslActivacion`.
    FichaEstacion Ficha() const;
    bool NoEnviarQslActivacion() const;

    db::Recordset& Tabla();
    const db::TableDef& Definicion() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    FuenteDatos fuente_ = FuenteDatos::Nueva;
};

// Writes a card into the directory: the row of box 0 added or overwritten
// field by field (an empty box empties its field, every text cut to its
// field's size), `Codigo_Postal` as box 12, "-" and box 4 when box 12 is not
// empty, and `NoEnviarQslActivacion`. A card without a callsign is not stored.
void GuardaFichaEstacion(db::Database& base, const FichaEstacion& ficha, bool noEnviarQslActivacion);

}  // namespace bv::estaciones
