#pragma once

// The program folder and its files. All eleven programs work in one folder;
// file names there compare without regard to letter case, as the Windows
// programs expected ("Vortana.Mdb" finds an existing "VORTANA.MDB").

#include <QString>
#include <QStringList>

namespace bv::files {

// $BRIVANTE_HOME when set, else $XDG_DATA_HOME/Brivante (~/.local/share/Brivante).
// Created when missing.
QString programFolder();

// Path of `name` (a file name or a relative path such as "LibrosBorrados/x.mdb")
// inside the program folder: the existing entry whose name matches without
// regard to case when there is one, else the name as given.
QString resolve(const QString& name);
// Same, for a name relative to any folder.
QString resolveIn(const QString& folder, const QString& name);

bool exists(const QString& path);            // path as given or case-insensitively
qint64 size(const QString& path);            // -1 when missing
bool copyFile(const QString& from, const QString& to, bool overwrite = false);
bool renameFile(const QString& from, const QString& to, bool overwrite = false);
bool removeFile(const QString& path);
bool makeFolder(const QString& path);

// Names (not paths) of the entries of `folder` that match a Windows pattern
// such as "*.rpt" or "LibroDe*.Mdb", without regard to case, sorted.
QStringList list(const QString& folder, const QString& pattern);

}  // namespace bv::files
