#pragma once

// The statistics of an award's QSOs: the entity of a QSO under the award's
// criterion, the four groupings (by entity, band, mode, both) that walk the
// QSOs and write one statistics line per group, merged with an earlier line
// of the same entity, band and mode; the worked and confirmed totals; the
// loaders that copy the award's QSOs into the awards database's scratch
// LibroRidedir and run the first grouping.

#include <QString>
#include <QStringList>

namespace bv::db {
class Recordset;
}

namespace bv::diplomas {

class FEstadist;
class LineasOrdenadas;
struct RegistroEstadistica;

// The entity of the current QSO of `qsos` (field `campo`) and, for
// municipalities, its code (otherwise `codigo` is left as it was).
void VerCriterio(FEstadist& v, const db::Recordset& qsos, const QString& campo, QString& entidad,
                 QString& codigo);
// The same by the ordinals of the entity field, CodigoMunicipio and Barra
// (-1: not in the recordset), for a loop over many QSOs.
void VerCriterio(FEstadist& v, const db::Recordset& qsos, int campo, int codigoMunicipio, int barra,
                 QString& entidad, QString& codigo);

// The district of `distritos` (in their order) the callsign with its portable
// part belongs to, or "" (also for a portable part beginning with "/").
QString AdaptaDistrito(const QStringList& distritos, const QString& indicativo, const QString& barra);

// Adds the distinct entities of the lines, and those with a confirmed QSO.
void VerTrabajadasyConfirmadas(const LineasOrdenadas& lineas, qint64& trabajadas, qint64& confirmadas);

// Finishes a group and writes (or merges) its line, or writes nothing (an
// empty entity, or in "Sin Confirmar" an entity confirmed elsewhere). A
// line written takes the record: `r` is left empty.
void EscribeLineaEstadistica(FEstadist& v, RegistroEstadistica& r, const QString& entidad,
                             const QString& codigo);

// The groupings over `qsos` (in the order the caller chose).
void AgrupaPorEntidad(FEstadist& v, db::Recordset& qsos, const QString& campo);
void AgrupaPorBanda(FEstadist& v, db::Recordset& qsos, const QString& campo);
void AgrupaPorModos(FEstadist& v, db::Recordset& qsos, const QString& campo);
void AgrupaDesglosado(FEstadist& v, db::Recordset& qsos, const QString& campo);

// The eight district and square groupings (button 1 to 4): each entry's QSOs
// read from the logbook and grouped; a QSO an earlier entry of the run
// counted is not counted again.
void AgrupaPorListaEstadistica(FEstadist& v, int boton);

// The loader of the award's criterion: for the kinds with a scratch copy the
// copy, in one transaction, and the grouping by entity; for districts and
// squares the grouping by entity over the logbook.
void CargaCriterioEstadistica(FEstadist& v);
// A grouping command's own work (button 1 to 4): the view's query on the
// copy and its grouping, or the district and square groupings.
void AgrupaVistaEstadistica(FEstadist& v, int boton);

// The award's valid countries (or provinces) that no logbook QSO under the
// award's conditions holds, one row each in the scratch table LibroPaises
// (Dxcc) or LibroProvincias (Provincia), refilled in one transaction. A
// country whose name holds "2.0" is never listed.
void RellenaPaisesNoTrabajados(FEstadist& v);
void RellenaProvinciasNoTrabajadas(FEstadist& v);

}  // namespace bv::diplomas
