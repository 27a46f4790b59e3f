#pragma once

// Contests leaving the contests database: the operator's deletion of the
// contest on display, and the purge at every opening of the window of the
// contests that have no QSO in the logbook.

#include <QString>
#include <QStringList>
#include <functional>

namespace bv::db {
class Database;
}

namespace bv::concursos {

class FConcursos;

// The per-contest tables, each keyed by the contest number in NumeroOrden.
QStringList TablasDeConcurso();

// Aceptar in the state "BORRAR": asks, then removes the contest's row and its
// rows in every per-contest table in one transaction.
void BorraConcurso(FConcursos& v);

// True when the logbook holds a QSO of the contest edition. A logbook that
// cannot be read counts as holding one, so that nothing is purged on a guess.
bool TieneQsosConcurso(db::Database& libro, const QString& nombre, const QString& edicion);

// The purge at the window's load; `libro` is the open logbook (null: nothing
// is purged, only the catalogue marking is done).
void PurgaConcursosSinQsos(FConcursos& v, db::Database* libro);

// Puts both in the window's commands; `libro` gives the open logbook.
void RegistraBorrado(std::function<db::Database*()> libro);

}  // namespace bv::concursos
