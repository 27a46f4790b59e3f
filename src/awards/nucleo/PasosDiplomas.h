#pragma once

// The start-up steps of the awards program on its awards database: the
// award fields an older database lacks, the scratch tables cloned from the
// logbook, the widening of the mode lists. Each opens and closes the files
// itself; each test and its change run in one write transaction taken at
// once, so another program writing the same file waits rather than fails.
// Every failure throws DbError.

#include <QString>

namespace bv::diplomas {

// At the window's load.
void AnadeCamposMiEstacion(const QString& baseDiplomas);
void AnadeCamposQRP(const QString& baseDiplomas);
void AnadeCamposPortableQRP(const QString& baseDiplomas);
void AnadeCamposMovilQRP(const QString& baseDiplomas);
// At its first activation.
void AnadeCampoFechaHasta(const QString& baseDiplomas);
void AnadeCamposConfirmadoPor(const QString& baseDiplomas);
void AnadeCampoConfirmadoPorQDure(const QString& baseDiplomas);
void AnadeCampoNoRequiereEntidad(const QString& baseDiplomas);

// Drops `tabla` of the awards database (when a table has exactly that name)
// and creates it again, empty and without index, with the name, type, size
// and zero-length permission of every field of the logbook's LibroRidedir,
// in order. A counter becomes a plain Long.
void CreaTablaLibro(const QString& baseDiplomas, const QString& baseLibro, const QString& tabla);
void CreaTablaLibroTemporal(const QString& baseDiplomas, const QString& baseLibro);     // LibroRidedir
void CreaTablaLibroPaises(const QString& baseDiplomas, const QString& baseLibro);       // LibroPaises
void CreaTablaLibroProvincias(const QString& baseDiplomas, const QString& baseLibro);  // LibroProvincias

// When Modo of ModosValidos is narrower than 12: the file is copied to
// "Copia" + its name, then Modo of ModosValidos, and of ModosObligados when
// it is narrower too, is made Text(12) at its place, rows kept, in one
// transaction. A wider field is left as it is, so no mode is cut.
void AmpliaCampoModoDiplomas(const QString& baseDiplomas);

}  // namespace bv::diplomas
