#pragma once

// Storing an award: its nine pairs of rule lists written for a new award,
// brought into line with the window's lists for a modified one, or deleted;
// its row of table Diploma; the award counter. Every routine writes on the
// open awards database and expects its caller to hold the one transaction
// that covers the whole save.

#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

#include "awards/nucleo/DiplomaCargado.h"
#include "awards/diploma/ReglasDiploma.h"

namespace bv::db {
class Database;
}

namespace bv::diplomas {

// One row of a rule table as it stood when the award was loaded.
struct FilaCargada {
    qint64 fila = 0;     // rowid
    QVariant valor;      // Null stays Null
    QVariant companero;  // Alias or Entidad; Null elsewhere
};

// The rows of the eighteen rule tables at the loading, by kind (the order
// of the writers) and valid (0) or obligatory (1).
struct ReglasCargadas {
    QVector<FilaCargada> tablas[9][2];
};

// Caption and progress of the step under way, and the pause at the end of
// each kind of a rewrite; any may be empty.
struct AvanceGrabacion {
    std::function<void(const QString&)> rotulo;
    std::function<void(int)> porcentaje;
    std::function<void()> pausa;
};

// The whole percentage after row i of n: never 100 within a pass.
int PorcentajeFila(qint64 i, qint64 n);

// The stored value a list line stands for: a country line's key before its
// first "--->" (the whole line without one); the first line "*Todas" or
// "*Todos" of the squares, stations and municipalities as "*".
QString ValorPais(const QString& linea);

// Reads the rows of award `numero` in the eighteen tables.
ReglasCargadas LeeReglasCargadas(db::Database& base, qint32 numero);

// The last number handed out: the counter, or the highest award number when
// the counter lags behind it (0 when neither has a value).
qint32 ContadorDiplomas(db::Database& base);
// Stores `numero` as the last one, giving the table its row when it has none.
void GuardaContador(db::Database& base, qint32 numero);

// The nine first writers, in their order.
void AltaReglas(const std::shared_ptr<db::Database>& base, qint32 numero, const ReglasDiploma& r,
                const AvanceGrabacion& avance);
// The nine rewriters: rows held at the loading that no line stands for any
// more are deleted, lines without a row (case ignored) are added; rows
// written since the loading are kept; a kept row's companion is written only
// where the window's line differs from the loaded one.
void ModReglas(const std::shared_ptr<db::Database>& base, qint32 numero, const ReglasDiploma& r,
               const ReglasCargadas& cargadas, const AvanceGrabacion& avance);
// The nine deleters.
void BorraReglas(db::Database& base, qint32 numero);

// The four boxes of the window as the checks left them (dates dd/mm/yyyy or empty).
struct CajasDiploma {
    QString Diploma, FechaDesde, FechaHasta, Modo;
};
// The columns of Diploma a save writes, with their values: 79, and Usuario
// as the 80th for a new award; never the confirmation fields.
QVector<std::pair<QString, QVariant>> CamposDiploma(const DiplomaCargado& d, const CajasDiploma& cajas,
                                                    qint32 numero, bool conUsuario);
void AltaDiploma(db::Database& base, const DiplomaCargado& d, const CajasDiploma& cajas, qint32 numero);
// False (nothing written) when no row has the number.
bool ModDiploma(db::Database& base, const DiplomaCargado& d, const CajasDiploma& cajas, qint32 numero);
bool ExisteDiploma(db::Database& base, qint32 numero);
void BorraListaLog(db::Database& base, qint32 numero);
void BorraDiploma(db::Database& base, qint32 numero);

}  // namespace bv::diplomas
