#pragma once

// The road of a QSO into the logbook. The nets, logbook and contest windows
// call these when the operator accepts a new or changed QSO, or deletes one:
// the checks run first (each shows its own message); then the `LibroRidedir`
// row and every side update (country marks, propagation modes and
// satellites, award references, the station card, a country added in the
// add-country dialog and, for a new QSO, the last QSO settings in `Control`)
// are written as one commit over the logbook, countries, stations and awards
// databases: a kill at any moment leaves all of it or none. A refused or
// failing save writes nothing in any of them.

#include <QString>
#include <QVariant>
#include <memory>

#include "qso/nucleo/RegistroQso.h"
#include "qso/nucleo/ValidaQso.h"

class QWidget;

namespace bv::db {
class Database;
class Recordset;
}  // namespace bv::db

namespace bv::paises {
class EstadoPaises;
}

namespace bv::qso {

// What the save needs of the shell: the databases the QSO window keeps open
// and the selector state.
struct ContextoQso {
    std::shared_ptr<db::Database> Libro;       // `BaseLibroAbierta`
    std::shared_ptr<db::Database> Estaciones;  // the station directory, `Estacion.Mdb`
    // The awards database (Entorno.BaseDiplomas), opened when the window
    // opens or by the first save or check that needs it, and kept for the
    // window's life, so that every
    // save with a reference reads and writes it through one connection (see
    // DiplomasDe). Dropped after a database error; the next save opens it
    // again.
    std::shared_ptr<db::Database> Diplomas;
    paises::EstadoPaises* Paises = nullptr;  // the country state on the countries database
    EntornoQso Entorno;                      // own callsign, logbook and awards files
    int IndiceBandaActual = 0;               // band and mode buttons selected last
    int IndiceModoActual = 0;
    QWidget* Padre = nullptr;  // parent of the dialogs
};

// The context's awards database: the one kept in `Diplomas`, or
// Entorno.BaseDiplomas opened now and kept there. A kept one whose file was
// replaced since (a repair, a restore in another program) is dropped and the
// new file opened: nothing is written to the old one. Throws DbError when it
// cannot be opened.
const std::shared_ptr<db::Database>& DiplomasDe(ContextoQso& contexto);

// What a QSO window does when it opens: its awards database opened for its
// saves, with the index of the reference look-up made where the file lacks
// it (outside any save, so that a failing save still writes nothing). A
// file that cannot be opened now is left to the first save that needs it,
// which reports it.
void AbreDiplomasVentana(ContextoQso& contexto);

// `GrabaQsoNuevo`: true when the QSO was saved; the boxes then show the values
// as stored. False with the focus on the box to correct.
bool GrabaQsoNuevo(VentanaQso& ventana, ContextoQso& contexto, EstadoQso& estado = Qso());

// `GrabaQsoModificado`: rewrites the row on which `fila` stands (a recordset
// on `LibroRidedir`), left open on that row. The marks of the QSO as it was
// stored before (its country key, band and mode) are revised afterwards.
bool GrabaQsoModificado(VentanaQso& ventana, db::Recordset& fila, ContextoQso& contexto,
                        EstadoQso& estado = Qso());

// The operator's answer to the award-list warning.
enum class RespuestaListaDiploma {
    SinLista,  // the QSO is in no award list: go on
    Acepta,    // go on
    Declina,   // stop: the QSO must not be changed or deleted
};

// `VerificaQsoEnListaDiploma`: warns when the QSO number is used by an award
// list or endorsement (table `ListaLog` of the awards database). It only
// asks: the `ListaLog` rows of a deleted QSO go with it in BorraQsoLibro's
// one write, so they never go without the QSO. An awards database that
// cannot be read is reported and answers Declina.
RespuestaListaDiploma VerificaQsoEnListaDiploma(const QString& baseDiplomas, const QVariant& numeroQso,
                                                bool borrando, QWidget* padre = nullptr);
RespuestaListaDiploma VerificaQsoEnListaDiploma(ContextoQso& contexto, const QVariant& numeroQso,
                                                bool borrando);

// The delete command's service, after its own confirmation: the award-list
// warning, then the row, its `ListaLog` rows and the revision of its marks in
// one go. True when the QSO was deleted.
bool BorraQsoLibro(db::Recordset& fila, ContextoQso& contexto);

}  // namespace bv::qso
