#pragma once

// The logbooks of the installation, without windows. A logbook is four
// database files named from its key (BasesDeLibro) and one row in the index
// LibrosRidedir.mdb, whose table LibroActual names the current one. This is
// where a logbook is created, selected and deleted, and where the own
// callsigns of a logbook are read and written. A station card travels as its
// box texts: text i is field i of EstacionBase, IndicativosPropios and
// LibrosRidedir.
//
// The routines take the logbook they work on as a SesionLibro and hand back
// the new one; they never touch the shell's globals, so the caller (the own
// station window, a test) decides what becomes current. Questions to the
// operator and failures are shown through platform/ui message boxes; what
// went well is announced by the caller once it shows the result.
//
// Every write that belongs to one step is one commit over all the files it
// touches. A file is renamed, replaced or deleted only when no program of
// this user (this one included) holds it open; a failure part-way undoes what
// the step had done to the files.

#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

#include "shell/BasesTrabajo.h"

namespace bv::db {
class Database;
class Recordset;
struct FieldDef;
}  // namespace bv::db

namespace bv::shell {

// The box texts of a station card.
using ValoresFicha = QVector<QString>;

// A logbook as its caller holds it: its key (NombreLibroPrincipal, empty
// without one) and its four working databases.
struct SesionLibro {
    QString clave;
    NombresBases bases;
};

// The templates of a logbook's four files: BvLXX01, BvPXX02, BvDXX03, BvCXX04.
NombresBases PlantillasLibro();
// The working copies that take a deleted logbook's place: BvLXX01.Mdb,
// BvPXX02.Mdb, BvDX003.Mdb, BvCXX04.Mdb.
NombresBases BasesCopiaTrabajo();

// What a routine below came to.
enum class ResultadoLibro {
    Hecho,
    // Refused before anything was done (a key that is taken or names no file,
    // the current logbook chosen again): the message is shown, the caller's
    // action stays as it was.
    Rechazado,
    // The index cannot be read: the message is shown, nothing was done.
    SinIndice,
    // Stopped part-way: the message is shown and every file is as it was.
    Fallido,
};

// --- the index ---

// The keys of LibrosRidedir in stored order. Rows without a key are deleted
// on the way. An index that cannot be read gives none.
QStringList LeeClavesLibros();
// Whether the index has a row for `clave`; DbError when it cannot be read.
bool ExisteLibro(const QString& clave);

// --- the own callsigns of a logbook ---

// The callsigns of IndicativosPropios of `baseLibro`, in stored order; none
// when it cannot be read.
QStringList LeeIndicativosPropios(const QString& baseLibro);
// Whether `indicativo` is an own callsign of the open logbook, compared as
// stored.
bool ExisteIndicativoPropio(db::Database& libro, const QString& indicativo);
// The card as a new own callsign of the open logbook and as its base station,
// both in one commit. DbError when it cannot be written (nothing is).
void AnadeIndicativoPropio(db::Database& libro, const ValoresFicha& ficha);
// Copies the IndicativosPropios row of `indicativo` (read on a connection of
// its own to `baseLibro`) into `estacion`, the EstacionBase rows of the
// logbook; empty minutes are stored as 0. DbError on a failing write.
void CargaIndicativoPropio(const QString& baseLibro, db::Recordset& estacion, const QString& indicativo);
// Saves the edited card of the base station: fields 0 to `campos` - 1 of
// `estacion` (open on `libro`), Control (UltimoQso from box 10, LibroPrincipal
// `clave`, HoraLocal), and the index row of the logbook when the station is
// its key callsign, else the station's own IndicativosPropios row. One commit
// over the logbook and the index; DbError when anything fails (nothing is
// written then).
void GuardaDatosEstacion(db::Database& libro, db::Recordset& estacion, const ValoresFicha& ficha, int campos,
                         const QString& clave, bool horaLocal);

// What a field receives from a box: the text as typed; an empty box gives
// Null in a field that is not text; numbers and dates are read as the card
// shows them.
QVariant ValorDeCaja(const db::FieldDef& campo, const QString& texto);

// --- creating, selecting, deleting ---

// Creates the logbook of the checked card `ficha` (`horaLocal`: the time
// option) under the key of its callsign. The index is made first when the
// installation lacks it (with the layout of `actual`'s logbook). An earlier
// file of the key is kept or replaced as the operator answers, each file on
// its own; the new ones are copies of the templates. Then, in one commit:
// EstacionBase, the own-callsign row and Control of the new logbook, its
// index row (the card but its last field, under the key) and LibroActual.
// On success `nueva` is the new logbook, current from now on. Rechazado: a
// key that is no callsign or is taken. Fallido: a template missing, a file in
// use, a failing write: the files of the key are as they were (the earlier
// files an operator chose to replace are back).
ResultadoLibro CreaLibroRidedir(const SesionLibro& actual, const ValoresFicha& ficha, bool horaLocal,
                                SesionLibro& nueva);

// Makes the logbook of `clave` current: its files must exist; the upgrade
// steps that the card and the index rely on run on them; `abre` then opens
// them in the caller (false: it could not, and it has gone back to `actual`
// itself); its key is read from its Control (the list's key when Control has
// none) and stored in LibroActual. Rechazado: `clave` is `actual`'s, names no
// file, or its files are missing. Fallido: `abre` said no.
ResultadoLibro SeleccionaLibro(const SesionLibro& actual, const QString& clave,
                               const std::function<bool(const SesionLibro&)>& abre, SesionLibro& elegida);

// Asks whether the logbook of `clave` is to be deleted; true on Yes.
bool ConfirmaBorradoLibro(const QString& clave);

// The files of a deletion, each with the name it was moved to.
struct LibroBorrado {
    QString clave;
    QVector<QPair<QString, QString>> movidos;  // (path before, path in LibrosBorrados)
};

// Deletes the logbook `actual`, whose databases the caller has closed: its
// files move to LibrosBorrados (name, ".", ddmmyy, ".", hhmm, taken once; a
// second deletion in the same minute adds ".2" and so on), fresh copies of
// the templates become the working databases, and the index drops its row
// and names no current logbook. The old names go only after the index commit,
// so a program killed half-way leaves the logbook whole under its names. On
// success `trabajo` is the working copies (no key) and `borrado` says where
// the files went. Fallido: a template missing, a file still open anywhere, a
// move or the index failing: the files are back where they were and the
// index is as it was.
ResultadoLibro BorraLibro(const SesionLibro& actual, SesionLibro& trabajo, LibroBorrado* borrado = nullptr);

// --- a repaired logbook ---

// What the repair of the damaged logbook file `original` did not get back
// from it and the installation keeps elsewhere, written into its new file
// `nueva` (`vueltas`: the tables, in lower case, that got rows of the damaged
// file; the others are the new file's own): the own station into an empty
// EstacionBase, each field from the key's row of IndicativosPropios when that
// table came back and else from the logbook's row of the index, and the
// key's own callsign into IndicativosPropios from the index's row; Control's LibroPrincipal from the index
// and its UltimoQso (and the station's) from the highest QSO number. One commit; a line for each thing taken,
// naming where from. Any other file gets nothing. DbError when `nueva` cannot be written.
QStringList CompletaLibroReparado(const QString& original, db::Database& nueva, const QSet<QString>& vueltas);

// Puts the files of a deletion back under their names, the last moved first.
// False when one of them cannot go back (its name is taken again); the
// others are back then.
bool RestauraLibro(const LibroBorrado& borrado);

}  // namespace bv::shell
