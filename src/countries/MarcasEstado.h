#pragma once

// Worked and confirmed marks of the countries: one one-letter field per band
// number (1 to 20) and mode class in table `Dxcc` ("Banda5Fonia", ...),
// empty for not worked, "T" worked, "C" confirmed. Saving, changing and
// deleting a QSO move the mark of the country whose key the QSO carries in its
// `Dxcc` column; the statistics rebuild resolves each QSO's callsign again.

#include <QString>
#include <array>

namespace bv::db {
class Database;
class Recordset;
}  // namespace bv::db

namespace bv::paises {

enum class ClaseModo { Cw, Fonia, Datos };

// "AM", "SSB", "LSB", "USB", "FM" are phone, "CW" is CW, anything else
// (lower case and the empty mode included) is data. Exact comparisons.
ClaseModo ClaseDeModo(const QString& modo);

constexpr int kBandasMarcas = 20;

// The labels of the 20 band buttons, as the single row of the logbook's table
// `Banda` holds them: positions 0 to 13 for bands 1 to 14, 74 to 79 for the
// user bands 15 to 20. A Null or empty label matches nothing.
struct BandasLibro {
    std::array<QString, kBandasMarcas> etiquetas;
};

// From the current row of a recordset on `Banda`.
BandasLibro BandasDeFila(const db::Recordset& banda);
// From the first row of table `Banda` of the logbook; no table or no row
// gives no labels.
BandasLibro LeeBandasLibro(db::Database& libro);

// The band number of a band label: the first equal label, 1 to 20; 0 when
// none is equal (exact comparison, letter case included).
int NumeroBanda(const BandasLibro& bandas, const QString& banda);

// "Banda5Cw", "Banda17Fonia", "Banda20Datos".
QString CampoMarca(int numeroBanda, ClaseModo clase);

// Writes `letra` into the mark of the band and mode of country `clave`,
// unless the mark holds "C". Nothing when the band has no number, the country
// no row, or the countries database no field for that band (a database that
// the user-band upgrade has not reached).
void MarcaEstadoPais(db::Database& paises, const QString& clave, const BandasLibro& bandas,
                     const QString& letra, const QString& banda, const QString& modo);

// Empties every "C" and "T" of the country from field position 7 on; the
// country's own fields and any other value stay.
void BorraEstadoPaisTrabajado(db::Database& paises, const QString& clave);

// Writes `letra` over a mark of the band and mode that holds exactly "C".
void RebajaEstadoPaisBandaModo(db::Database& paises, const QString& clave, const BandasLibro& bandas,
                               const QString& letra, const QString& banda, const QString& modo);

// After a QSO of country `clave` on this band and mode was changed or
// deleted: the mark of the band and mode class follows the QSOs of
// `LibroRidedir` left with that key, band and class. None left: the mark is
// emptied; some, none confirmed: a "C" becomes "T"; a confirmed one: the mark
// stays. An empty key (a QSO without country) changes nothing. One write
// over both databases (inside the caller's when there is one).
void RevisaEstadoPaisBandaModo(db::Database& libro, db::Database& paises, const QString& clave,
                               const BandasLibro& bandas, const QString& banda, const QString& modo);

}  // namespace bv::paises
