#pragma once

// What creating and modifying a contest share: the boxes copied into the
// settings array, the row written from it, and the keyed lists as the
// window's options leave them.

#include <QString>
#include <QStringList>
#include <QVector>

#include "contest/definiciones/GrabaConcurso.h"

namespace bv::db {
class Database;
class Recordset;
class DbError;
}  // namespace bv::db

namespace bv::concursos::detalle {

// One keyed list table: its rows carry `clave` (and the flag `marca`, when
// named, from `marcas`), one row per entry of `claves`.
struct ListaClave {
    QString tabla;
    QString clave;
    QString marca;
    QStringList claves;
    QVector<bool> marcas;
};

bool Marcada(const FConcursos& v, const char* nombre);
// Boxes 45, 44 and 41 as boxes 37, 43 and the options say.
void CajasDependientes(FConcursos& v);
// The band and mode check boxes into their hidden boxes; `conUsuario`: the
// user bands 6 to 11 too (151 to 156).
void BandasModosEnCajas(FConcursos& v, bool conUsuario);
// The boxes a save works on: 0 to 80, 126 to 131 (and 151 to 156).
const QVector<int>& Cajas(bool conUsuario);
// Each of those boxes turns white and its text goes to its slot.
void CajasEnValores(FConcursos& v, ValoresConcurso& valores, bool conUsuario);
bool VerificaTipos(FConcursos& v, ValoresConcurso& valores);
// Positions 0 to 80 and 126 to 131, the user bands and modes, the suffix
// format and the option flags of `fila` (in AddNew or Edit).
void EscribeFila(FConcursos& v, db::Recordset& fila, const ValoresConcurso& valores);
// Empties the lists of the families that are off and clears the exclusion
// marks that do not count; gives the six keyed lists to write.
QVector<ListaClave> PreparaListas(FConcursos& v);
void AnadeFilaLista(db::Database& base, const ListaClave& lista, qint64 numero, int i);
// The special stations of the contest, replaced whole.
void EscribeEspeciales(FConcursos& v, db::Database& base, qint64 numero);
void AvisaFallo(FConcursos& v, const db::DbError& error);

}  // namespace bv::concursos::detalle
