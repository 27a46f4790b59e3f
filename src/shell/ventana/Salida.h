#pragma once

// What the exit entry does before the program ends: the update installer
// rebuilt from its downloaded image, the work files of the run removed and a
// DX spot client started by this run told to close.
//
// The installer's image InstBvVer.Bvt lies beside the programs, signed as
// every update image is (comun/ImagenesBvt.h).

#include <QString>

#include "comun/ImagenesBvt.h"

class QWidget;

namespace bv::shell {

using comun::CabeceraImagenBvt;
using comun::CopiaProgramaImagen;
using comun::ExtraeEjecutableBvt;
using comun::ResultadoImagen;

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
