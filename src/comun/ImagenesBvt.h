#pragma once

// Update images: a program file of the suite that arrives as Name.BVT beside
// the programs, a 32-byte header written by the club client, then the
// program's bytes. The header changes while the image is filled, so the
// signature covers the program bytes only: Name.BVT.sig beside the image
// holds their detached Ed25519 signature by the release key. The main
// program's exit (its installer) and the installer (every other program)
// put images in place through these routines.

#include <QByteArray>
#include <QString>

namespace bv::comun {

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

// True when `fichero` is the Windows file name of one of the suite's programs
// ("Bv40.exe", any letter case), without a folder; the installer's own
// ("InstBvVer.exe") only with `conInstalador`. Names that come from the club
// server become files of the program folder: nothing else passes.
bool EsProgramaSuite(const QString& fichero, bool conInstalador);

// True when the program bytes of the image (past its header) verify against
// its signature beside it, without writing anything.
bool ImagenBvtFirmada(const QString& imagen);

}  // namespace bv::comun
