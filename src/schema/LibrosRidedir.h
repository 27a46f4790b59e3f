#pragma once

// The logbook index database and the own-callsign table. The index
// LibrosRidedir.mdb lists the logbooks of the installation and names the
// current one; IndicativosPropios holds the own callsigns of one logbook.
// Both LibrosRidedir and IndicativosPropios take the field layout of the
// logbook's EstacionBase, so a station card copies between the three tables
// field by field.
//
// `baseLibro` is the file name of the current logbook database, relative to
// the program folder (the shell's BaseLibro).

#include <QString>

namespace bv::db {
class Database;
}

namespace bv::schema {

// True when every character is a capital A to Z, a digit or "/" (an empty
// callsign passes).
bool VerificaCaracteresIndicativo(const QString& indicativo);

// A logbook key becomes file names: it must be a callsign of capitals, digits
// and "/" (the "/" is mapped when the names are built), and not empty. Keys
// read back from the databases go through this before they name a file.
bool ClaveLibroValida(const QString& clave);

// The index database, in the program folder.
inline constexpr char kBaseLibrosRidedir[] = "LibrosRidedir.mdb";

// Creates LibrosRidedir.mdb when it cannot be opened (missing, damaged,
// locked); an index that opens is left as it is.
void CompruebaBaseLibrosRidedir(const QString& baseLibro);
// Creates the file with its tables LibrosRidedir (the layout of EstacionBase
// of `baseLibro`) and LibroActual, both empty, in the layout the later steps
// of the start give them (AnadeCamposLibrosRidedir, AmpliaLibroActual,
// AmpliaIndicativoLibrosRidedir), in one commit after the file's header.
// Fails when the file exists. A creation that fails part-way removes the
// file again, so the next start tries anew instead of finding an index
// without its tables.
void CreaBaseLibrosRidedir(const QString& baseLibro);
// Creates table LibroActual (one field LibroActual, Text(10), as older
// versions made it) in the index.
void CreaTablaLibroActual();
// The same in the open index.
void CreaTablaLibroActual(db::Database& indice);

// Creates table LoginQRZ of the index (the stored login of the online
// callbook: Login, Passw, LoginLibre, LoginCanon,
// EstadoLoginQRZSubscripcion, LoginKey, Cookie) when missing, empty. Passw
// and LoginKey are wide enough for their protected form.
void CreaTablaLoginQrz();

// Creates IndicativosPropios in `baseLibro` when no table of exactly that
// name exists. One of the same name in other letter case makes the creation
// fail, as the engine refuses a second table of that name.
void CompruebaTablaIndicativosPropios(const QString& baseLibro);
// Creates IndicativosPropios, empty, with the layout of EstacionBase, in the
// open logbook database.
void CreaTablaIndicativosPropios(db::Database& baseLibro);

}  // namespace bv::schema
