#pragma once

// The built-in station records: a list of correspondent stations that the
// station directory (Estaciones of Estacion.Mdb) is kept in line with, row by
// row, each by its own rule, and a list of records to delete under a
// condition. Both lists are data files of the program folder
// (FichasEstacionesIncorporadas.csv, FichasEstacionesSuprimidas.csv), shipped
// empty: their rows would be records of real people.

#include <QString>
#include <QVariant>
#include <QVector>
#include <array>
#include <utility>

namespace bv::db {
class Database;
}

namespace bv::schema {

inline constexpr char kFichasIncorporadas[] = "FichasEstacionesIncorporadas.csv";
inline constexpr char kFichasSuprimidas[] = "FichasEstacionesSuprimidas.csv";

enum class ReglaFicha { Sustituir, Reescribir, ReescribirSiDistinto, Retocar, Renovar, CorregirUbicacion, Vaciar, Suprimir };
enum class ModoPrueba { Siempre, Igual, Contiene, EmpiezaPor };
// What a row's test finds on the stored record.
enum class ResultadoPrueba { Ausente, Cumple, Nulo, Distinto };

// The record fields a row carries, in the order they are written.
inline constexpr std::array<const char*, 8> CamposFicha = {"Operador", "QraLocator", "Poblacion", "Codigo_Postal",
                                                           "Direccion", "Pais",     "Provincia", "CodigoMunicipio"};

struct FichaIncorporada {
    int linea = 0;  // in its file, for the trace
    QString indicativo;
    std::array<QString, 8> valores;  // CamposFicha; a null text is no value
    QString notas;                   // null: the row has none
    ReglaFicha regla = ReglaFicha::Sustituir;
    QString campoPrueba;
    QString valorPrueba;
    ModoPrueba modo = ModoPrueba::Igual;
    QVector<std::pair<QString, QString>> retoques;  // Retocar: field and value, in order
};

struct FichaSuprimida {
    int linea = 0;
    QString indicativo;
    ModoPrueba modo = ModoPrueba::Siempre;  // a condition on Operador
    QString valor;
};

// The rows of a list file (its first line names the columns), as they stand.
// Throws std::runtime_error when the file cannot be read.
QVector<FichaIncorporada> LeeFichasIncorporadas(const QString& ruta);
QVector<FichaSuprimida> LeeFichasSuprimidas(const QString& ruta);

// The rows that pass every check against the directory `base` (kinds, test
// fields and modes, touch-ups only on Retocar rows, values within the
// fields' sizes, six-character locators, five-digit municipality codes, a
// Suprimir row only after a Reescribir row, a row's own written test value
// passing its own test). Each row left out goes to the trace with its reason.
QVector<FichaIncorporada> FiltraFichasIncorporadas(const db::Database& base, const QVector<FichaIncorporada>& filas);
QVector<FichaSuprimida> FiltraFichasSuprimidas(const db::Database& base, const QVector<FichaSuprimida>& filas);

ResultadoPrueba Prueba(bool hayFicha, const QVariant& almacenado, ModoPrueba modo, const QString& valor);

// Applies the rows in order, each record stored on its own; a replace
// deletes and adds in one transaction. A failing row throws: the rows before
// it stay, the rest wait for the next run.
void AplicaFichasIncorporadas(db::Database& base, const QVector<FichaIncorporada>& filas);
void AplicaFichasSuprimidas(db::Database& base, const QVector<FichaSuprimida>& filas);

// The two steps of the start-up batches: the lists of the program folder
// (installed from the shipped ones when missing) applied to Estacion.Mdb.
// With empty lists the directory is not opened.
void ActualizaDirectorioEstaciones();
void CorrigeFichasEstaciones();

}  // namespace bv::schema
