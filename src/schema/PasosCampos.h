#pragma once

// The steps that give older databases the fields of later versions: the
// settings row Control, the band and mode row Banda, the QSO table
// LibroRidedir, the station card and its copies, the countries table Dxcc,
// the listing work table's satellite columns, the logbook index and the
// station directory. Each opens its database, adds what is missing and closes
// it; the pieces and their rules are those of Pasos.h.
//
// Column order. LibroRidedir and Banda are read by column position, and these
// steps append at the end: the positions come out right because the batches
// run the steps in their fixed order (Pueblo to SalidaSat, IndicativoPropio,
// Minutos, QSLViaRecibida, Diploma2 to NombreRef3, Frecuencia; RstUser1..4,
// user modes 5 to 10, transverter, user modes 11 to 25, user bands 6 to 11).
//
// A step that writes first values writes them only into the fields it has
// just added, and only when the table has a row; a table without a row gets
// its fields all the same.
//
// Database names: `baseLibro` and `basePaises` are the working databases of
// the current logbook (file names in the program folder).

#include <QString>

namespace bv::db {
class Database;
}

namespace bv::schema {

// --- countries database, Dxcc ---

// NumeroDxcc (Integer). Returns whether it was added: the caller then fills it.
bool AnadeCampoNumeroDxcc(const QString& basePaises);
// Banda15CW, Banda15Fonia, Banda15Datos ... Banda20Datos, each Text(1).
void AnadeBandasUsuarioDxcc(const QString& basePaises);
// PaisSinBureau (Boolean). Returns whether it was added: the caller then
// marks the countries without a bureau.
bool AnadeCampoPaisSinBureau(const QString& basePaises);

// --- logbook database ---

// Banda: RstUser1 to RstUser4 (Boolean).
void AnadeCamposRstUsuario(const QString& baseLibro);
// Banda: IndiceTransverterDe, IndiceTransverterA (Integer).
void AnadeCamposTransverter(const QString& baseLibro);
// Control: PuertoRotor (Integer, first value 0), PuertoJTDX (Integer, 23),
// OpcionJTDXWSJT (Text(4) without empty text, "JTDX"), OpcionQsl (Integer),
// LibroPrincipal (Text(10)).
void AnadeCampoPuertoRotor(const QString& baseLibro);
void AnadeCampoPuertoJTDX(const QString& baseLibro);
void AnadeCampoOpcionJTDXWSJT(const QString& baseLibro);
void AnadeCampoOpcionQsl(const QString& baseLibro);
void AnadeCampoLibroPrincipal(const QString& baseLibro);
// LibroRidedir: Pueblo Text(48), Satelite Text(10), EntradaSat Text(6),
// SalidaSat Text(6) (positions 44 to 47 of the QSO record).
void AnadeCamposPuebloSatelite(const QString& baseLibro);
// LibroRidedir: IndicativoPropio Text(10) (position 48).
void AnadeCampoIndicativoPropio(const QString& baseLibro);
// LibroRidedir: Minutos (Integer, position 49); also to IndicativosPropios and
// EstacionBase, which copy the station card by position.
void AnadeCampoMinutos(const QString& baseLibro);
// LibroRidedir: QSLViaRecibida Text(1) (position 50; widened to 8 later).
void AnadeCampoQslViaRecibida(const QString& baseLibro);
// LibroRidedir: Diploma2, LiteralRecibido2, NombreRef2, Diploma3,
// LiteralRecibido3, NombreRef3, each Text(32) (positions 51 to 56).
void AnadeCamposDiplomas2y3(const QString& baseLibro);
// LibroRidedir: Frecuencia Text(10) (position 57).
void AnadeCampoFrecuenciaLibro(const QString& baseLibro);
// EstacionBase: EMAIL Text(64), after Minutos.
void AnadeCampoEmailEstacionBase(const QString& baseLibro);
// IndicativosPropios: EMAIL Text(64), after Minutos.
void AmpliaIndicativosPropiosEmail(const QString& baseLibro);
// Listados: Satelite Text(10), SalidaSat Text(6).
void AnadeCampoSalidaSat(const QString& baseLibro);

// Banda: ModoUsuario5 to ModoUsuario10 Text(6), named "User5" to "User10",
// then RstUser5 to RstUser10 (Boolean).
void AnadeModosUsuario5a10(const QString& baseLibro);
// Banda: ModoUsuario11 to ModoUsuario25 Text(12), named "User11" to
// "User25", then RstUser11 to RstUser25 (Boolean).
void AnadeModosUsuario11a25(const QString& baseLibro);
// Banda: BandaUsuario6 to BandaUsuario11 Text(5), captioned "5", "20",
// "70", "User2", "User3", "User4".
void AnadeBandasUsuario6a11(const QString& baseLibro);
// Banda: a BandaUsuario7 that holds exactly "20" becomes "User5".
void CorrigeBandaUsuario7(const QString& baseLibro);

// --- logbook index LibrosRidedir.mdb ---

// LibrosRidedir: Minutos (Integer), then EMAIL Text(64).
void AnadeCamposLibrosRidedir();
// The same on the open index, in the caller's transaction.
void AnadeCamposLibrosRidedir(db::Database& indice);

// --- station directory Estacion.Mdb ---

// Estaciones: NoEnviarQslActivacion (Boolean). The shipped file is put in
// place first when the program folder lacks it.
void AnadeCampoNoEnviarQslActivacion();

}  // namespace bv::schema
