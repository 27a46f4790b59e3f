#pragma once

// What the exit entry does before the program ends: the update installer
// rebuilt from its downloaded image, the work files of the run removed and a
// DX spot client started by this run told to close.
//
// The installer's image InstBvVer.Bvt lies beside the programs: a 32-byte
// header written by the club client, then the program file. The program is
// signed: InstBvVer.Bvt.sig beside the image holds the detached Ed25519
// signature of the program bytes (the image without its header), which the
// header cannot carry since the club client rewrites it while it downloads.

#include <QString>

class QWidget;

namespace bv::shell {

inline constexpr qint64 CabeceraImagenBvt = 32;
inline constexpr qint64 BloqueImagenBvt = 32000;

// Copies the program of an image (everything after its header) into
// `destino`, one block of 32000 bytes at a time, then the rest. False, with
// nothing left at `destino`, when the image is missing, shorter than its
// header or cannot be read, or when `destino` cannot be written.
bool CopiaProgramaImagen(const QString& imagen, const QString& destino);

enum class ResultadoImagen {
    Instalado,
    SinImagen,      // no image: nothing to do
    Ilegible,       // shorter than its header, or unreadable
    FirmaNoValida,  // no signature, or not one of the release key
    NoSeInstala,    // the program could not be written or the old one archived
};

// From a program name such as "InstBvVer.exe" (the text before the first "."
// is the base name), the program file of the image base + ".BVT" becomes the
// executable base name beside the programs, only when its signature verifies
// against ClavePublicaVersiones(). With `archivo` not empty, a program
// already there is first copied to that path. The image stays in place.
ResultadoImagen ExtraeEjecutableBvt(const QString& nombre, const QString& archivo = {});

// Keeps the current installer as VersionesAnteriores/InstBvVer.exe_Rev_<version>
// and puts the one of the image in its place. An image that is refused leaves
// the installer as it was, after a message saying why.
void ActualizaInstaladorVersiones(QWidget* padre = nullptr);

// The report templates extracted for printing (*.rpt) and the map picture.
void BorraFicherosTrabajo();

// Pokes "OFF" to the spot client started by this run, if any, and clears
// its mark whether or not the poke arrived.
void DesconectaClienteDx();
inline constexpr int EsperaClienteDxMs = 2000;

}  // namespace bv::shell
