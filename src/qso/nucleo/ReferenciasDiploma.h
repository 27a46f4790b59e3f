#pragma once

// Award references of a QSO. A reference is the award's reference type
// (ending in "-") followed by the reference proper ("DME-28079"); the
// awards database of the logbook lists the awards (`Diploma`) and the known
// references of each with their entity names (`RefValidas`).

#include <QString>
#include <QVariant>

namespace bv::db {
class Database;
}

namespace bv::qso {

// The type of a reference: its text up to and including the first "-"
// ("" when it has none).
QString TipoReferencia(const QString& referencia);

// Finds the award of `referencia` in the awards database file `baseDiplomas`:
// `numeroDiploma` 0 (no award), +n (award n, reference not listed) or -n
// (listed; `entidad` then receives the listed entity name); `nombreDiploma`
// receives the award's name when it is found. False only when the award needs
// an entity name and there is none.
bool ValidaReferenciaDiploma(const QString& baseDiplomas, const QString& referencia, QVariant& entidad,
                             qint32& numeroDiploma, QString& nombreDiploma);
bool ValidaReferenciaDiploma(db::Database& diplomas, const QString& referencia, QVariant& entidad,
                             qint32& numeroDiploma, QString& nombreDiploma);

// The index of the look-up above (`RefValidas` by award and reference),
// made in a file from before the template had it. A file that is read-only,
// or that another program is writing just then, is left without it: the
// look-up reads the whole list instead, with the same answer.
void IndexaReferenciasValidas(db::Database& diplomas);

// Lists a reference that was not listed, with its entity name.
void AltaReferenciaValida(const QString& baseDiplomas, const QString& referencia, const QString& entidad,
                          qint32 numeroDiploma);
void AltaReferenciaValida(db::Database& diplomas, const QString& referencia, const QString& entidad,
                          qint32 numeroDiploma);

// Gives a listed reference a new entity name, in the award's list and in
// every QSO of `baseLibro` that carries the reference, in one write.
void CambiaEntidadReferencia(const QString& baseDiplomas, db::Database& baseLibro, const QString& referencia,
                             const QString& entidad, qint32 numeroDiploma);
void CambiaEntidadReferencia(db::Database& diplomas, db::Database& baseLibro, const QString& referencia,
                             const QString& entidad, qint32 numeroDiploma);

}  // namespace bv::qso
