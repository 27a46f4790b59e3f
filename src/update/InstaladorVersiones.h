#pragma once

// The installer's work on the update images beside the programs: the
// installation list InstBvVersion.inf (one line "<file> Rev. <version>" per
// image, "FIN" when the list is complete), the check that every listed image
// is whole and signed, and the installation that archives each replaced
// program in VersionesAnteriores.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace bv::actualizacion {

inline constexpr const char* ListaInstalacion = "InstBvVersion.inf";
inline constexpr const char* CarpetaVersionesAnteriores = "VersionesAnteriores";
inline constexpr const char* MarcaImagenCompleta = "FICHERO COMPLETO";
// Address of the news page named in the installer's explanation (Brivante.ini).
inline constexpr const char* AjustePaginaNovedades = "PaginaNovedades";

struct Lista {
    bool existe = false;
    bool completa = false;  // holds a line "FIN"
    QStringList lineas;     // every other line, as it stands
};

// The list's text: lines ended by CR LF (a lone LF or CR ends one too), each
// byte one character.
Lista LeeLista(const QByteArray& texto);

// The file name of a list line: the text before its first blank, when that
// is one of the suite's program files (never the installer's own) without a
// folder, such as "Bv40.exe"; empty otherwise.
QString ProgramaDeLinea(const QString& linea);

// True when the first 32 bytes of an image hold "FICHERO COMPLETO".
bool CabeceraCompleta(const QByteArray& cabecera);

// Reads the list beside the programs. Without it, every image is deleted.
Lista LeeListaInstalacion();

// Every line names a program of the suite, its image is there, complete and
// signed: the set can be installed whole.
bool CompruebaDescargasCompletas(const QStringList& lineas);

// Deletes every image, its signature and the list; a missing file is no error.
void BorraDescargas();

// Installs every listed program, archiving the one it replaces. Empty when
// all went in; otherwise the reason, in Spanish, of the program that could
// not be replaced, which stays as it was (the images stay for the next time).
QString InstalaProgramas(const QStringList& lineas);

}  // namespace bv::actualizacion
