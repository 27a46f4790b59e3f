#pragma once

// The scan for the callbook CD-ROMs and the detail maps at start-up, over the
// mounted volumes that take the place of drive letters (platform/files,
// Volumes.h). A mount point without a medium is an empty folder and holds
// nothing.

#include <QString>
#include <QStringList>

class QWidget;

namespace bv::shell {

// The mount roots and the volumes in scan order (files::mountRoots,
// files::mountedVolumes).
QStringList RaicesMontaje();
QStringList UnidadesMontadas();

// The volume holds the HamCall data folder HAM0 (a file of that name counts).
bool ExisteDirectorioHamCall(const QString& raiz);
// The volume holds BvMapas/GeoMapas.mdb and it opens as a database.
bool ExisteBaseMapas(const QString& raiz);

// Scans the volumes, in order and only while one of the three is missing, for
// the CallBook CD-ROM (asking the CallBook library), the HamCall data folder
// (only when the HamCall library is installed) and the detail maps; each is
// taken from the first volume that holds it. Sets estaciones::CdRom() and the
// maps of Comun() and, when something was found, tells the operator in one
// information box naming the mount points.
void BuscaUnidadesCd(QWidget* padre = nullptr);

}  // namespace bv::shell
