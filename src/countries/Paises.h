#pragma once

// Callsign to country. The country state of the main program (the open
// countries database, the country found, the found flag and the districts
// of the country) lives in one struct reached through Paises(). Callers read
// it right after their own call: any later resolution moves it.

#include <QString>
#include <QStringView>
#include <QVector>
#include <memory>
#include <optional>

#include "countries/FilasPaises.h"
#include "countries/IndicePaises.h"

namespace bv::db {
class Database;
class PreparedQuery;
class Recordset;
}  // namespace bv::db

namespace bv::paises {

// The districts of the last country found, with the one that matched as the
// current row (none: past the last row).
struct DistritosPais {
    QVector<RegionPais> filas;
    qsizetype actual = -1;

    bool eof() const { return actual < 0 || actual >= filas.size(); }
    const RegionPais* filaActual() const { return eof() ? nullptr : &filas[actual]; }
};

// The resolution run over table handles of the database itself, by key
// searches on `ClavePrefijo` and `ClaveDxcc` and a query for the districts.
// It needs no index; the routines that open the database for one answer use
// it, and it is the reference the index is checked against.
class ResolucionEnBase {
public:
    explicit ResolucionEnBase(db::Database& base);
    ~ResolucionEnBase();
    ResolucionEnBase(const ResolucionEnBase&) = delete;
    ResolucionEnBase& operator=(const ResolucionEnBase&) = delete;

    struct Resultado {
        std::optional<FilaPrefijo> prefijo;
        std::optional<PaisDxcc> pais;
        DistritosPais distritos;
    };
    // Without districts: the country only, as the name look-up needs it.
    // `fecha`: the QSO's date, as the index takes it.
    Resultado Resuelve(QStringView indicativo, bool conDistritos = true, const FechaResolucion& fecha = {});

    std::optional<FilaPrefijo> BuscaPrefijo(QStringView prefijo);
    // The row that binds this whole callsign ("=" and the callsign).
    std::optional<FilaPrefijo> BuscaEntero(QStringView indicativo);
    std::optional<PaisDxcc> BuscaDxcc(QStringView clave);

private:
    Resultado ResuelveForma(QStringView indicativo, bool conDistritos, const FechaResolucion& fecha);
    // The row or country that decides on `fecha`, none for a deleted entity's after its end.
    std::optional<FilaPrefijo> Decide(std::optional<FilaPrefijo> fila, const FechaResolucion& fecha);
    std::optional<PaisDxcc> Decide(std::optional<PaisDxcc> pais, const FechaResolucion& fecha);
    bool TieneRegiones(const QString& clave);

    db::Database& base_;
    std::unique_ptr<db::Recordset> tablaDxcc_;
    std::unique_ptr<db::Recordset> tablaPrefijos_;
    // Whether a country has districts: most have none, and asking is much
    // cheaper than opening the recordset that reads them.
    std::unique_ptr<db::PreparedQuery> hayRegiones_;
};

class EstadoPaises {
public:
    EstadoPaises();
    ~EstadoPaises();
    EstadoPaises(const EstadoPaises&) = delete;
    EstadoPaises& operator=(const EstadoPaises&) = delete;

    // `BasePaisesAbierta`: the countries database of the current logbook,
    // kept open by the QSO windows while they are shown.
    void AbreBasePaises(const QString& ruta);
    void AbreBasePaises(std::shared_ptr<db::Database> base);
    void CierraBasePaises();
    const std::shared_ptr<db::Database>& BasePaisesAbierta() const { return base_; }

    // Resolves a callsign as logged (upper case, portable part included:
    // "F/EA4ABC" is France, "DK1RI/EA8" the Canary Islands, where it
    // operates) into the state below, for a QSO of `fecha` (none: today,
    // UTC; a deleted entity takes only QSOs made before its end). An empty callsign only
    // leaves the country table without a current row. Each call first checks
    // that the database has not changed (while nothing commits, one read of
    // the file's header); a loop over many callsigns takes
    // Indice() once and resolves through it.
    void BuscaPaisIndicativo(QStringView indicativo, std::optional<QDate> fecha = std::nullopt);

    bool PaisEncontrado = false;
    // The country found (the current row of `TablaDxcc`); null when none.
    const PaisDxcc* TablaDxcc() const { return pais_; }
    // The `Prefijos` row that decided; null when none did.
    const FilaPrefijo* TablaPrefijos() const { return prefijo_; }
    // `ConsultaRegiones`: the districts of the country found.
    DistritosPais ConsultaRegiones;

    // The index of the open database, rebuilt first when the database has
    // changed since it was built (by this program or another).
    std::shared_ptr<const IndicePaises> Indice();

private:
    void Vigila();
    QString Huella();
    const std::shared_ptr<const IndicePaises>& IndiceVigente();

    std::shared_ptr<db::Database> base_;
    std::shared_ptr<const IndicePaises> indice_;
    std::shared_ptr<const IndicePaises> indiceDelPais_;  // keeps the current row alive
    const PaisDxcc* pais_ = nullptr;
    const FilaPrefijo* prefijo_ = nullptr;
    QString huella_;
    // The file's commit count when huella_ last held, outside a transaction:
    // while it stays, nothing of the file has changed and huella_ still holds.
    std::optional<quint32> contadorVisto_;
    bool vigilaPropios_ = false;
};

// The one country state of the program.
EstadoPaises& Paises();

// Applies the own station's situation to the own callsign, in place. A
// prefix situation ("/EA4", "F/") is resolved, which moves the country state.
void ConstruyeIndicativoPropio(QString& indicativo, const QString& situacion,
                               EstadoPaises& estado = Paises());

// Country name of a callsign, from the database file `basePaises` opened for
// this one answer; `nombre` is left as it was when no country is found.
void ObtieneNombrePaisIndicativo(const QString& basePaises, const QString& indicativo, QString& nombre);

// ADIF entity number of a country key ("" when the key does not exist or
// has none), from the database file `basePaises`.
void ObtieneNumeroDxcc(const QString& basePaises, const QString& clave, QString& numero);

// The prefix of a callsign in the contest sense (letters and digits up to the
// district digit, "0" for a missing one, a portable district digit in place of
// the callsign's own) and a country key from the matching `Prefijos` row. `clave`
// keeps the caller's value when no row matches.
void ObtienePrefijoConcurso(const IndicePaises& indice, const QString& indicativo, QString& prefijo,
                            QString& clave);
void ObtienePrefijoConcurso(const QString& indicativo, QString& prefijo, QString& clave,
                            EstadoPaises& estado = Paises());

}  // namespace bv::paises
