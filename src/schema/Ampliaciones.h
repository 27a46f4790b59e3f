#pragma once

// The widening steps: text fields that earlier versions made too narrow are
// re-created at their current size and column position with every row's
// value kept. Before the change the whole database is copied to a backup
// file of the program folder (CopiaLibroDe.Mdb, CopiaLibrosRidedir.Mdb,
// CopiaDiplomasDe.Mdb, CopiaEstacion.Mdb), replaced by the next widening of
// the same database. The change itself is one transaction: a value that
// would not fit the new size (a field wider than its target) leaves the
// database as it was, and the step fails.
//
// Each step tests one field's declared size and does nothing, and makes no
// copy, when it is as wanted.

#include <QString>

namespace bv::db {
class Database;
}

namespace bv::schema {

// Logbook database (`baseLibro`).
// LibroRidedir.Base of 4 characters or less: Base Text(10) at position 1 in
// LibroRidedir (an empty Base becomes "FIJA") and in Listados. Backup
// "Copia" + the logbook's file name. Run by the start-up, not by the batches.
void AdaptaBaseParaQRTDiplomas(const QString& baseLibro);
// LibroRidedir.Modo below 12: the mode fields of LibroRidedir, Banda,
// DatosEtiquetasQsl, ListadoEtiquetasQsl, Listados and Resumen, Text(12) at
// their positions. A table or field of the list that the logbook lacks is
// passed over.
void AmpliaCamposModo(const QString& baseLibro);
void AmpliaIndicativoLibro(
    const QString& baseLibro);                       // LibroRidedir.Indicativo Text(24) at 4, ClaveIndicativo
void AmpliaConcursoLibro(const QString& baseLibro);  // LibroRidedir.Concurso Text(64), ClaveConcurso
void AmpliaDatoConcursoDatosEtiquetas(const QString& baseLibro);  // DatosEtiquetasQsl.DatoConcurso Text(64)
void AmpliaDatoConcursoListado(const QString& baseLibro);         // ListadoEtiquetasQsl.DatoConcurso Text(64)
void AmpliaConcursoListados(const QString& baseLibro);            // Listados.Concurso Text(64)
void AmpliaConcursoResumen(const QString& baseLibro);             // Resumen.Concurso Text(64)
void AmpliaCamposPideQsl(const QString& baseLibro);  // LibroRidedir PideQsl (13), QSLViaRecibida (50) Text(8)
void AmpliaIndicativoEstacionBase(const QString& baseLibro);  // EstacionBase.Indicativo Text(24) at 0
void AmpliaIndicativoPropios(const QString& baseLibro);       // IndicativosPropios.Indicativo Text(24) at 0
void AmpliaIndicativoListados(const QString& baseLibro);      // Listados.Indicativo Text(24) at 4
void AmpliaSatelitesSatelite(const QString& baseLibro);       // Satelites.Satelite Text(10) at 0

// Logbook index LibrosRidedir.mdb.
void AmpliaLibroActual();              // LibroActual.LibroActual Text(24) at 0
void AmpliaIndicativoLibrosRidedir();  // LibrosRidedir.Indicativo Text(24) at 0
// Both of them on an index being made, open and in the caller's transaction,
// with no backup copy: it has nothing to keep.
void AmpliaIndiceNuevo(db::Database& indice);

// Awards database (`baseDiplomas`).
// ListaPaises: Indicativo28 .. Indicativo1-8 (2 to 10), Indicativo1 (16),
// Indicativo2 (17), Text(24).
void AmpliaIndicativosListaPaises(const QString& baseDiplomas);
void AmpliaIndicativoListaGenerico(const QString& baseDiplomas);  // ListaGenerico.Indicativo Text(24) at 4

// Station directory Estacion.Mdb: Estaciones.Indicativo Text(24) at 0 with
// the unique index ClaveIndicativo.
void AmpliaIndicativoEstaciones();

}  // namespace bv::schema
