#pragma once

// The program folder and its files. All eleven programs work in one folder;
// file names there compare without regard to letter case, as the Windows
// programs expected ("Vortana.Mdb" finds an existing "VORTANA.MDB").
//
// Every path taken below may be absolute or relative; a relative one is taken
// inside the program folder (the Windows programs ran with it as their current
// folder). Each component of a path is matched without regard to case.

#include <QString>
#include <QStringList>
#include <QVector>

namespace bv::files {

// $BRIVANTE_HOME when set, else $XDG_DATA_HOME/Brivante (~/.local/share/Brivante).
// Created when missing.
QString programFolder();
// A folder as a message names it to the operator: its whole path, written as
// the system writes paths.
QString folderText(const QString& folder);

// Path of `name` (a file name or a relative path such as "LibrosBorrados/x.mdb")
// inside the program folder: the existing entry whose name matches without
// regard to case when there is one (an exact match first), else the name as
// given (after the components that do exist).
QString resolve(const QString& name);
// Same, for a name relative to any folder.
QString resolveIn(const QString& folder, const QString& name);

bool exists(const QString& path);  // path as given or case-insensitively
qint64 size(const QString& path);  // -1 when missing or not a file
// Copies a file; an existing target (of whatever case) is replaced only with
// `overwrite`, and never left half-written. The permissions travel along.
bool copyFile(const QString& from, const QString& to, bool overwrite = false);
// Copies of shipped files into a folder that lacks them, made durable
// together: each is written beside its target without a name, the file
// system is flushed to disk once (or, when that has not come back within a
// quarter of a second, as on a disk busy with other programs' writes, each
// copy on its own), then each copy gets its name (never over a file that
// appeared meanwhile) and each folder is flushed once. Where a folder cannot
// hold a nameless file, that copy is made as copyFile makes it.
struct FileCopy {
    QString from;
    QString to;
};
// Whether each target is there afterwards (one that was already there, in any
// letter case, is left as it is). A copy is never left half-written.
QVector<bool> installMissing(const QVector<FileCopy>& copies);
// Renames or moves a file or folder; changing only the letter case of a name works.
bool renameFile(const QString& from, const QString& to, bool overwrite = false);
bool removeFile(const QString& path);  // files only
bool makeFolder(const QString& path);  // with missing parents; true when it is there

// Names (not paths) of the files of `folder` that match a Windows pattern such
// as "*.rpt" or "LibroDe*.Mdb" ('*' any run of characters, '?' one character,
// "*.*" everything; several joined by ";"), without regard to case, sorted
// without regard to case.
QStringList list(const QString& folder, const QString& pattern);

}  // namespace bv::files
