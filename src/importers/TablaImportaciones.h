#pragma once

// The staging table `Importaciones` of a logbook database, where the log
// importers and the digital-mode bridge put what they read before anything
// reaches the logbook: a copy of the field list of `LibroRidedir` (same
// names, order, types and sizes, every text field taking the empty text; no
// index, key, default or required flag), one row per record read. The
// insertion copies a staged row into the logbook field by field, by
// position.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>
#include <map>
#include <memory>
#include <optional>

#include "importers/InsercionImportados.h"
#include "platform/db/Database.h"
#include "platform/db/PreparedQuery.h"

namespace bv::importadores {

// How many fields of the logbook each importer copies.
inline constexpr int kCamposTolvex = 201;
inline constexpr int kCamposUrdimex = 101;

inline constexpr char kTablaImportaciones[] = "Importaciones";

// Drops `Importaciones` when it is there and creates it again, empty, from
// `LibroRidedir` of the same database, in one transaction. Throws DbError
// (with nothing changed) when the logbook table cannot be read, has more
// than `capacidad` fields, or the table cannot be dropped or created.
void CreaTablaImportaciones(db::Database& libro, int capacidad);
// The ADIF importer's adjustments after creating it: a last field
// `QSLViaRecibida` (text 1) when the logbook has none, and `PideQsl` and
// `QSLViaRecibida` both 8 wide, each where it stood, when `PideQsl` is not.
void AñadeViaRecibidaImportaciones(db::Database& libro);
void AmpliaCamposImportaciones(db::Database& libro);

// The three of them as the ADIF importer runs them at start-up, on the
// logbook file `baseLibro` (a name in the program folder), opened and closed
// here.
void PreparaTablaImportacionesAdif(const QString& baseLibro);

// The rows being staged into `Importaciones`: a row is begun, filled column
// by column (each value checked as a recordset checks it) and saved through
// a prepared INSERT of the columns set; a row begun anew or dropped before
// it is saved leaves nothing.
class FilasImportacion {
public:
    explicit FilasImportacion(db::Database& libro);
    ~FilasImportacion();
    FilasImportacion(const FilasImportacion&) = delete;
    FilasImportacion& operator=(const FilasImportacion&) = delete;

    // Deletes every staged row.
    void Vacia();

    void NuevaFila();  // a row begun and not saved is dropped
    void GuardaFila();
    void DescartaFila();
    bool FilaAbierta() const { return abierta_; }
    qint64 Guardadas() const { return guardadas_; }
    // Since the last Vacia (none: nullopt), the columns that some saved row
    // set and how many rows were saved.
    std::optional<ColumnasPuestas> Puestas() const;

    // The column of that name, or null when the table has none.
    const db::FieldDef* Columna(const QString& nombre) const;
    // Its position, -1 when the table has none: the calls below that take
    // a position spare a look-up by name for every value.
    int IndiceColumna(const QString& nombre) const;
    const db::FieldDef& ColumnaEn(int indice) const;
    QVariant ValorEn(int indice) const;
    bool PonEn(int indice, const QVariant& valor);
    bool PonTextoEn(int indice, const QString& texto);
    // The value of a column of the open row (Null when unset or missing).
    QVariant Valor(const QString& columna) const;
    // Stores into the open row. False, with the column as it was, when the
    // table lacks it or its type refuses the value.
    bool Pon(const QString& columna, const QVariant& valor);
    // A text as the text columns keep it: cut to the declared size and
    // trimmed; an empty text is Null.
    bool PonTexto(const QString& columna, const QString& texto);

    // While held, the rows saved wait in memory, so that reading goes on
    // while the logbook is left free for the other programs; Suelta writes
    // them (the row being filled stays open as it was).
    void Retiene(bool retener) { retiene_ = retener; }
    void Suelta();

private:
    // A saved row: the stored value of each column and which were set.
    struct Fila {
        QVector<QVariant> valores;
        QByteArray puestos;
    };
    // A row held in memory: which columns were set and their values alone,
    // in column order.
    struct Retenida {
        QByteArray puestos;
        QVector<QVariant> valores;
    };
    // `valores` holds every column's value, or with `soloPuestos` only those set.
    void Inserta(const QByteArray& puestos, const QVariant* valores, bool soloPuestos);

    db::Database& libro_;
    db::TableDef tabla_;
    QHash<QString, int> exactos_, minusculas_;  // column positions by name
    Fila fila_;
    bool abierta_ = false;
    qint64 guardadas_ = 0;
    // Since Vacia: the columns some saved row set, and the rows saved.
    bool vaciada_ = false;
    QByteArray usadas_;
    QByteArray exigidas_;  // the columns whose Null the rules refuse
    qint64 desdeVacia_ = 0;
    bool retiene_ = false;
    QVector<Retenida> retenidas_;
    // The INSERT of each set of columns, prepared once.
    std::map<QByteArray, std::unique_ptr<db::PreparedQuery>> inserciones_;
};

}  // namespace bv::importadores
