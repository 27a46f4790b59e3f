#pragma once

// The schema steps' toolkit. A step opens one database, tests whether its
// table or field is there, creates what is missing and closes the database
// again, so that it can run at every start and do nothing once its work is
// done. The upgrade batches are built from these pieces.
//
// Rules that every piece keeps:
// - The presence tests compare names exactly, letter case included; every
//   other look-up (a table taken by name to add a field to it) goes through
//   the engine and ignores case. A field present under another case is not
//   seen by the test, and adding it then fails: that is the engine's own
//   refusal, passed on.
// - Every change of a step is one transaction: a failing step leaves the file
//   as it found it, never a table with half of the step's fields. Because of
//   that, and because a step looks for each of its fields, a step that an
//   earlier version left unfinished completes its missing fields next time.
// - Failures are the db layer's DbError, passed to the caller unchanged.

#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>
#include <type_traits>

#include "platform/db/Database.h"

namespace bv::schema {

// Path of a database of the program folder, as the steps name it: a name
// without extension is the ".mdb" file ("LibrosRidedir" is
// "LibrosRidedir.mdb"); letter case as the folder has it. An absolute path is
// taken as it is (its file name still matched without regard to case).
QString RutaBaseDatos(const QString& nombre);

// A database opened by a step and closed when the step leaves, on every path.
class BaseDeUnPaso {
public:
    // Opens shared, for reading and writing. With `conReintento` a failing
    // open is tried once more at once; the second failure is the one thrown.
    // A damaged file is not tried again.
    BaseDeUnPaso(const QString& nombre, bool conReintento);
    ~BaseDeUnPaso();
    BaseDeUnPaso(const BaseDeUnPaso&) = delete;
    BaseDeUnPaso& operator=(const BaseDeUnPaso&) = delete;

    db::Database& operator*() const { return *db_; }
    db::Database* operator->() const { return db_.get(); }

private:
    std::shared_ptr<db::Database> db_;
};

// Runs `cambio` in one transaction of `base`: committed when it returns,
// rolled back when it throws (and the failure passed on).
template <typename F>
auto EnUnaTransaccion(db::Database& base, F&& cambio) -> decltype(cambio()) {
    db::Transaction t(base);
    if constexpr (std::is_void_v<decltype(cambio())>) {
        cambio();
        t.commit();
    } else {
        auto resultado = cambio();
        t.commit();
        return resultado;
    }
}

// --- presence, size and position tests ---

// Whether a table of exactly this name exists.
bool ExisteTabla(const db::Database& base, const QString& tabla);
// Whether `tabla` (taken by the engine, case ignored; ItemNotFound when it is
// missing) has a field of exactly this name.
bool ExisteCampo(const db::Database& base, const QString& tabla, const QString& campo);
// Declared size and column position (0 = first) of a field taken by name;
// ItemNotFound when the table or the field is missing.
int TamanoCampo(const db::Database& base, const QString& tabla, const QString& campo);
int PosicionCampo(const db::Database& base, const QString& tabla, const QString& campo);

// --- field definitions ---

// Text(n), and any other type, with zero-length text allowed on Text and Memo.
db::FieldDef CampoTexto(const QString& nombre, int tamano);
db::FieldDef Campo(const QString& nombre, db::FieldType tipo);
// The zero-length rule of the tables that a step creates: every Text and Memo
// field allows the empty text, and the mark means nothing on the other types.
db::FieldDef ConLongitudCero(db::FieldDef campo);

// --- changes ---

// Creates the table with these fields in this order (zero-length rule
// applied) and these indexes. The caller tests first: an existing table of
// the same name (in any case) makes the engine refuse.
void CreaTabla(db::Database& base, const QString& tabla, const QVector<db::FieldDef>& campos,
               const QVector<db::IndexDef>& indices = {});

// A field that a step gives to a table.
struct CampoNuevo {
    QString tabla;
    db::FieldDef campo;  // ordinalPosition -1: after the last field
};

// Appends every field of the list that its table lacks (exact name), in the
// order of the list, in one transaction. Returns the names appended, in
// order; empty when everything was there.
QStringList AnadeCamposQueFalten(db::Database& base, const QVector<CampoNuevo>& campos);
QStringList AnadeCamposQueFalten(db::Database& base, const QString& tabla,
                                 const QVector<db::FieldDef>& campos);

// Re-creates `campo` as `nuevo` (new size, type or name) without keeping the
// column's values: every row loses what it held there, all else stays.
// `nuevo.ordinalPosition` -1 keeps the field's current position.
void RecreaCampo(db::Database& base, const QString& tabla, const QString& campo, const db::FieldDef& nuevo);
// The same, keeping the column's values (converted to the new type). A value
// that does not fit the new field fails the change and nothing is touched:
// a narrower field never cuts what a row holds.
void RecreaCampoConservando(db::Database& base, const QString& tabla, const QString& campo,
                            const db::FieldDef& nuevo);

// Puts `campos` at the consecutive positions from `desde` on, in this order,
// keeping their values; a field of the list that the table lacks is created
// there from its definition. The table must have at least `desde` other
// fields (InvalidArgument otherwise, before anything changes). One
// transaction.
void ColocaCampos(db::Database& base, const QString& tabla, const QVector<db::FieldDef>& campos, int desde);

// Adds a row with `valores` unless the table has one that matches `criterio`
// (built by the program, values bound: "Campo = ?"). Returns whether it added.
bool SiembraFila(db::Database& base, const QString& tabla, const QString& criterio,
                 const QVariantList& parametros, const QVector<QPair<QString, QVariant>>& valores);

// Writes `valor` into `campo` of the first row of `tabla` (the one-row
// settings table Control), through a query that selects only that field.
// NoCurrentRecord when the table has no row.
void EscribeEnPrimeraFila(db::Database& base, const QString& tabla, const QString& campo,
                          const QVariant& valor);

// Writes `valores` by field name into the first row of `tabla`. Returns false,
// writing nothing, when the table has no row.
bool EscribeEnPrimeraFilaSiHay(db::Database& base, const QString& tabla,
                               const QVector<QPair<QString, QVariant>>& valores);

// Creates `tablaNueva` in `destino` with the fields of `tablaOrigen` of
// `origen`: same names, types and sizes, in the same order; zero-length text
// allowed on every text field; nothing else copied (no index, no required
// mark). `origen` and `destino` may be the same database.
void CopiaEstructuraTabla(const db::Database& origen, const QString& tablaOrigen, db::Database& destino,
                          const QString& tablaNueva);

// Creates `indice` on `tabla` unless the table has an index of that name
// (case ignored). Returns whether it created it.
bool CreaIndiceSiFalta(db::Database& base, const QString& tabla, const db::IndexDef& indice);

// The logbook's index on (Concurso, Edicion, Indicativo) of LibroRidedir,
// which the contest window's earlier-QSO check searches by; created in a
// logbook made from an older template. Nothing while the table or one of
// the three fields is missing.
void CreaIndiceEdicionIndicativo(const QString& baseLibro);

// --- the usual step, whole ---

// Opens `nombreBase`, and when any field of `campos` is missing (exact names)
// appends the missing ones in one transaction; closes. Returns whether
// `campoMarca`, the field whose absence marks the step as not done, was among
// those appended: the step's follow-up (a first value, a filler) runs then.
bool AnadeCamposSiFaltan(const QString& nombreBase, bool conReintento, const QString& campoMarca,
                         const QVector<CampoNuevo>& campos);

// --- copies of a whole database ---

// Replaces `copia` (a file of the program folder) by a consistent copy of
// database `nombreBase`, taken through its own connection so that what other
// programs have written is in it. Generic when the copy cannot be made.
void CopiaDeSeguridad(const QString& nombreBase, const QString& copia);

// --- the schema marker of the logbook database ---

// Reads Control.Version2012 of the first row of `baseLibro` into
// `marcaVersion2012`, 0 when the field does not exist. Opens without retry.
// A missing file or Control fails the step with the flag unchanged; a
// Control without rows, or a marker without value, fails it with the flag 0.
void CompruebaCampoVersion2012(const QString& baseLibro, int& marcaVersion2012);
// When Control lacks Version2012: adds it (Integer) with 1 in the first row,
// both in one transaction, and sets `marcaVersion2012` to 1. When the field
// is there nothing changes, the flag neither.
void AnadeCampoVersion2012(const QString& baseLibro, int& marcaVersion2012);

}  // namespace bv::schema
