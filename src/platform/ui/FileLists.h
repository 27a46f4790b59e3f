#pragma once

// The drive, folder and file lists that the import windows chain together to
// choose a file. Drives are the file system's root "/" (where the Windows
// programs had drive C) and the mounted volumes (files::mountedVolumes).
// linkFileLists wires them as those windows did: a new drive moves the
// folder list there (one that cannot be read beeps and falls back to "/"),
// a new folder moves the file list there.

#include <QComboBox>
#include <QListWidget>
#include <QString>

namespace bv::ui {

class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);

    // The drive that stands for the system drive: "/".
    static QString systemDrive();
    // Lists "/" and the volumes mounted now.
    void refresh();
    // The root folder of the chosen drive ("/" or "/media/USB/").
    QString drive() const;
    // Chooses the drive that holds `folder` and announces `folder` itself,
    // so that the folder list opens there and not at the drive's root.
    void setCurrentFolder(const QString& folder);
    // Chooses `drive` without announcing it.
    void setDriveQuietly(const QString& drive);

signals:
    // The folder to show for the new drive: its root, or the folder given to
    // setCurrentFolder.
    void driveChanged(const QString& folder);

private:
    int entryFor(const QString& folder) const;
    bool quiet_ = false;
};

// The folders from the root down to the current one, then its sub-folders,
// each indented by its depth. A double click or Enter on an entry opens it.
class FolderList : public QListWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);

    QString path() const { return path_; }
    // Shows `folder`; false, with nothing changed, when it is no folder that
    // can be read.
    bool setPath(const QString& folder);

signals:
    void pathChanged(const QString& folder);

private:
    QString path_;
};

// The files of one folder whose names match a Windows pattern such as
// "*.Adi" (without regard to letter case), sorted by name.
class FileList : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);

    void setPattern(const QString& pattern);
    QString pattern() const { return pattern_; }
    void setPath(const QString& folder);
    QString path() const { return path_; }
    // The name of the selected file; empty when none is selected.
    QString fileName() const;
    // The selected file's full path; empty when none is selected.
    QString filePath() const;
    void refresh();

private:
    QString pattern_ = QStringLiteral("*.*");
    QString path_;
};

void linkFileLists(DriveList* drive, FolderList* folders, FileList* files);

}  // namespace bv::ui
