#pragma once

// The rescoring of a whole contest edition: every stored QSO, in NumeroQso
// order, runs through both engines against the QSOs numbered below it, so a
// multiplier sits with the first QSO that brought it whatever the order of
// entry. The engines' index grows QSO by QSO with the values just written,
// and the results go into LibroRidedir in one transaction: a failure leaves
// every row as it was.

#include <QString>
#include <functional>

namespace bv::db {
class Database;
}

namespace bv::concursos {

class IndiceEdicion;
class PuntuacionConcurso;

// After each QSO: how many are done and how many there are.
using AvanceRecalculo = std::function<void(qint64 hechos, qint64 total)>;

// Rescores the edition of `p` on `libro` (the logbook connection its index
// watches), reading the contest's lists in `concursos` (the contests
// database of its context, or null), and answers how many QSOs it holds.
// The edition is read and written in one transaction, its write lock taken
// first (waiting for another program's write as any write does), so no
// change committed meanwhile is scored from its old rows. A database error
// is thrown once the transaction is rolled back.
qint64 RecalculaEdicion(PuntuacionConcurso& p, IndiceEdicion& indice, db::Database& libro,
                        db::Database* concursos, const AvanceRecalculo& avance = {},
                        QString* sentencia = nullptr);

}  // namespace bv::concursos
