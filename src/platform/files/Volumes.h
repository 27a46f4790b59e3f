#pragma once

// Mounted volumes, which stand where the Windows programs saw drive letters:
// every folder directly inside one of the mount roots is a volume, except the
// folder named after the user, whose folders are the volumes (the desktop
// mounts media there). Roots in the order /media, /run/media, /mnt; the
// volumes of a root in name order.

#include <QString>
#include <QStringList>

namespace bv::files {

// $BRIVANTE_MONTAJES (folders separated by ':') when set, else /media,
// /run/media and /mnt.
QStringList mountRoots();
// The volumes in that order, each as its root folder ending in "/".
QStringList mountedVolumes();

}  // namespace bv::files
