#pragma once

// The steps of the label and listing tables of the logbook database: the
// stored QSL labels (DatosEtiquetasQsl), the label print work table
// (ListadoEtiquetasQsl), the stored address labels (DatosDirecciones), the
// listing work table (Listados) and the user's QSL card layout (QslUser);
// and the header and active-design tables of the four families of label
// designs, then their item tables with the default designs.
//
// The steps that widen a field or move it to its place keep what the column
// held (the stored labels above all): a field is re-created with its values
// copied back, in one transaction, and a value that would not fit the new
// field leaves the table as it was. The two-table steps change their second
// table only in the run in which the first needed the change, as the batches
// expect.
//
// `baseLibro`: the logbook database of the current logbook.

#include <QString>

namespace bv::schema {

// ListadoEtiquetasQsl.DatoQso below 20: Text(20) at position 0; then
// DatosEtiquetasQsl gets DatoManager Text(10) when it lacks it.
void AmpliaDatoQsoEtiquetas(const QString& baseLibro);
// DatoModo of ListadoEtiquetasQsl below 6: Text(6) at position 5; then the same
// for DatosEtiquetasQsl when its DatoModo is below 6.
void AmpliaDatoModoEtiquetas(const QString& baseLibro);
// DatoBanda, as above, with 22.
void AmpliaDatoBandaEtiquetas(const QString& baseLibro);
// QslUser: the layout row of the item "Nota" when there is none.
void ActualizaQslUsuarioConNota(const QString& baseLibro);
// QslUser, when the logbook lacks it, with the layout rows of the shipped
// logbook template (`plantillaLibro`; none when it cannot be read), and the
// card size fields AltoQsl and AnchoQsl of Control (A6, in twips) when they
// are missing. Runs before ActualizaQslUsuarioConNota.
void CreaTablaQslUsuario(const QString& baseLibro, const QString& plantillaLibro);
// ListadoEtiquetasQsl.DatoQso below 21: Text(25) at position 0.
void AmpliaDatoQsoListado(const QString& baseLibro);
// ListadoEtiquetasQsl: Linea1Etiqueta to Linea6Etiqueta Text(50).
void AnadeLineasEtiqueta1a6(const QString& baseLibro);
// DatosEtiquetasQsl: EstacionBase Text(16).
void AnadeCampoEstacionBaseEtiquetas(const QString& baseLibro);
// DatosDirecciones: Pais Text(20).
void AnadeCampoPaisDirecciones(const QString& baseLibro);
// ListadoEtiquetasQsl: Linea1Etiqueta, then each next line while it is below
// 51, re-created Text(60) at the end of the table.
void AmpliaLineasEtiqueta(const QString& baseLibro);
// ListadoEtiquetasQsl: Linea7Etiqueta Text(60).
void AnadeCampoLinea7Etiqueta(const QString& baseLibro);
// DatoNumQso (Long) to ListadoEtiquetasQsl; then to DatosEtiquetasQsl when
// the first lacked it and the second does too.
void AnadeCampoDatoNumQso(const QString& baseLibro);
// DatosEtiquetasQsl.DatoQso below 20: Text(20) at position 0.
void AmpliaDatoQsoDatosEtiquetas(const QString& baseLibro);
// DatosEtiquetasQsl: DatoDME Text(6).
void AnadeCampoDatoDME(const QString& baseLibro);
// Listados.PideQsl of a size other than 8: Text(8) where it stands.
void AmpliaPideQslListados(const QString& baseLibro);
// Listados: Frecuencia Text(10).
void AnadeCampoFrecuenciaListados(const QString& baseLibro);
// Listados without IndicativoPropio: EstacionBase becomes IndicativoPropio
// Text(24), in its place and with its values.
void RenombraEstacionBaseListados(const QString& baseLibro);
// DatosEtiquetasQsl: Pagina (Long).
void AnadeCampoPaginaEtiquetas(const QString& baseLibro);
// DatosEtiquetasQsl: EstacionBase Text(34), DatoBanda and DatoManager
// Text(24), DatoDME Text(10), each where it stands, for the longest own
// callsign with its situation, satellite text, manager and municipality code
// a QSO can hold. A field that is missing or already as wide is left alone.
void AmpliaCamposDatosEtiquetasQsl(const QString& baseLibro);
// Control: AltoBmp and AnchoBmp (Single, twips), the cards' print area.
void AnadeCamposAreaImpresion(const QString& baseLibro);

// Header tables (one row per design): EtiquetasUsuario, QSLVariosQso,
// EtiquetasDirec, EtiquetasVariosQso, created empty when missing.
void CreaTablaEtiquetasUsuario(const QString& baseLibro);
void CreaTablaQslVariosQso(const QString& baseLibro);
void CreaTablaEtiquetasDirec(const QString& baseLibro);
void CreaTablaEtiquetasVariosQso(const QString& baseLibro);
// Active-design tables (one field EtiquetaActiva): ControlEtiquetas,
// ControlQSLVariosQSO, ControlEtiquetasDirec, ControlEtiquetasVariosQso.
void CreaTablaControlEtiquetas(const QString& baseLibro);
void CreaTablaControlQslVariosQso(const QString& baseLibro);
void CreaTablaControlEtiquetasDirec(const QString& baseLibro);
void CreaTablaControlEtiquetasVariosQso(const QString& baseLibro);

// Item tables (one row per element of a design): PropiedadesEtiquetas,
// PropiedadesQSLVariosQSO, PropiedadesEtiquetasDirec and
// PropiedadesEtiquetasVariosQso. When the table is missing it is created and
// the family's default designs (DisenosEtiquetas.h) written into it: header
// rows, a row of the active-design table each and the item rows, all in one
// transaction, so that a failure leaves neither the table nor a design and
// the next start tries again. An existing table gets nothing.
void CreaTablaPropiedadesEtiquetas(const QString& baseLibro);
void CreaTablaPropiedadesQslVariosQso(const QString& baseLibro);
void CreaTablaPropiedadesEtiquetasDirec(const QString& baseLibro);
void CreaTablaPropiedadesEtiquetasVariosQso(const QString& baseLibro);

// Every design of QSLVariosQso without a "Dato" row of Indice 30 gets the
// reference items 30 to 34 of its five QSO lines: copies of the mode items 9,
// 14, 19, 24 and 29 with the text "REFERENCIA", 1000 twips to the right. The
// five rows of a design are one transaction; a design that lacks one of the
// five templates, or whose moved position would not fit, gets none (traced)
// and the step goes on with the next design.
void AnadeItemsReferenciaQslVariosQso(const QString& baseLibro);

}  // namespace bv::schema
