#pragma once

// The steps of the contests database (contest definitions Concursos, the
// special-station and multiplier-station lists, the Cabrillo settings) and
// the one field of the awards database that the batches add.
//
// Concursos is read and written by column position from 124 on: LiteralFijo
// and LiteralVariable stand at 124 and 125, and the block of 25 mode and
// station options at 126 to 150. The steps that put fields there move them
// with their values; a Concursos with too few columns for those positions is
// reported and left as it is.
//
// `baseConcursos`, `baseDiplomas`: the working databases of the current logbook.

#include <QString>

namespace bv::db {
class Database;
}

namespace bv::schema {

// Concursos: the sixteen per-day and per-mode multiplier flags (Boolean).
void AnadeCamposPorDiaPorModo(const QString& baseConcursos);
// Concursos: ModoNuevoUser5..10, CadaEstacion, EstacionPorBanda,
// EstacionPorModo, EstacionPorDia, ModoUsuario11..25 at positions 126 to 150,
// unless ModoNuevoUser5 is at 126 already. Values kept; a field of the block
// that is missing is created in its place.
void ArreglaTablaConcursos(const QString& baseConcursos);

// ListaEspeciales and ResumenCabrillo, each when missing, without rows.
void CreaTablasEspecialesCabrillo(const QString& baseConcursos);
void CreaTablaListaEspeciales(db::Database& baseConcursos);
void CreaTablaResumenCabrillo(db::Database& baseConcursos);
// ResumenCabrillo fields. A contests database chosen during the run that
// lacks the table gets it, with its creation fields, before the fields.
void AnadeColumnasResumenCabrillo(const QString& baseConcursos);  // MiIndicativo .. SusLetras
void AnadeColumnasLocatorCabrillo(const QString& baseConcursos);  // MiLocator .. LocatorRec
void AmpliaCategoriaCabrillo(const QString& baseConcursos);       // Categoria Text(64) at 2, values kept
void AnadeCamposAsistidoCabrillo(const QString& baseConcursos);   // Asistido, Estacion, Tx, Time first
void AnadeCamposOffTimeCabrillo(const QString& baseConcursos);    // OffTimeInicio1..3, OffTimeFinal1..3
void AnadeCamposResumenCabrillo(const QString& baseConcursos);    // Operators, Email

// ListaMultEspeciales (NumeroOrden, MultEstacion Text(12)) when missing.
void CreaTablaListaMultEspeciales(const QString& baseConcursos);
// Concursos: CadaEstacion, EstacionPorBanda, EstacionPorModo, EstacionPorDia.
void AnadeCamposEstacionConcursos(const QString& baseConcursos);
// Concursos: ModoUsuario11 to ModoUsuario25 (Boolean).
void AnadeModosUsuarioConcursos(const QString& baseConcursos);
// Concursos without ModoNuevoUser5: the old ModoUser6..10 go, ModoNuevoUser5..10
// Text(2) come.
void RenombraModosUsuarioConcursos(const QString& baseConcursos);
// Concursos: LiteralFijo and LiteralVariable (Boolean) to positions 124 and
// 125 with their values, unless LiteralFijo is there; a missing one is
// created there. A mode block that stood at 126 stands there afterwards.
void AnadeLiteralesConcursos(const QString& baseConcursos);

// The steps that the contest definitions window runs at its load.
// ListaEspeciales: Banda, then PuntosRef (each Text(6)).
void AmpliaListaEspecialesBanda(const QString& baseConcursos);
void AmpliaListaEspecialesPuntosRef(const QString& baseConcursos);
// Concursos: LiteralFijo and LiteralVariable (Boolean), appended.
void AmpliaConcursosLiterales(const QString& baseConcursos);
// Concursos: BandaUsuario6 to BandaUsuario11 (Boolean).
void AñadeNuevasBandasConcurso(const QString& baseConcursos);
// Concursos: Version (Integer).
void AmpliaConcursosVersion(const QString& baseConcursos);

// The contest tables that the batches make (ListaEspeciales with Banda and
// PuntosRef, ListaMultEspeciales, ResumenCabrillo), made into the template
// `rutaPlantilla` by the same steps, so that a logbook created during a run
// has them before its first full start.
void CompletaPlantillaConcursos(const QString& rutaPlantilla);

// Awards database, Diploma: NoRequiereEntidad (Boolean).
void AñadeCampoDiplomasNoRequiereEntidad(const QString& baseDiplomas);

}  // namespace bv::schema
