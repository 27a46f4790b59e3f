/*
 * Fills the three lists and passes a folder along them by signals: driveChanged leads to
 * FolderList::setPath, whose pathChanged leads to FileList::setPath. Drive and folder entries keep
 * their path as item data, apart from the text shown, while a file entry's text is its name.
 * DriveList raises quiet_ around its own index changes, so that the combo box signal announces
 * only a choice made otherwise.
 */
#include "platform/ui/FileLists.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>

#include "platform/files/ProgramFolder.h"
#include "platform/files/Volumes.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"

namespace bv::ui {

namespace {

constexpr int kPathRole = Qt::UserRole;

QString withSlash(const QString& folder) {
    // The closing slash makes prefix tests stop at whole folder names: "/media/USB/" does not
    // match "/media/USB2/".
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString shown(const QString& root) {
    return root.size() > 1 && root.endsWith(QLatin1Char('/')) ? root.chopped(1) : root;
}

bool readableFolder(const QString& folder) {
    const QFileInfo info(folder);
    // On Unix a folder needs the read right to be listed and the execute right to be entered.
    return info.isDir() && info.isReadable() && info.isExecutable();
}

}  // namespace

// --- DriveList ---

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
    refresh();
    ui::Conecta(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (quiet_ || index < 0) return;
        emit driveChanged(itemData(index).toString());
    });
}

QString DriveList::systemDrive() {
    return QStringLiteral("/");
}

void DriveList::refresh() {
    // Clearing and refilling move the current index, which would otherwise announce drives that
    // nobody chose.
    quiet_ = true;
    const QString chosen = drive();
    clear();
    addItem(systemDrive(), systemDrive());
    for (const QString& volume : files::mountedVolumes()) addItem(shown(volume), withSlash(volume));
    // findData gives -1 for a drive no longer mounted, and the choice then falls back to entry 0,
    // the system drive.
    const int again = chosen.isEmpty() ? 0 : findData(chosen);
    setCurrentIndex(again >= 0 ? again : 0);
    quiet_ = false;
}

QString DriveList::drive() const {
    return currentIndex() < 0 ? QString() : itemData(currentIndex()).toString();
}

int DriveList::entryFor(const QString& folder) const {
    const QString wanted = withSlash(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    int best = 0;
    qsizetype longest = 0;
    for (int i = 0; i < count(); ++i) {
        const QString root = itemData(i).toString();
        // The longest root wins: "/media/USB/logs/" starts with both "/" and "/media/USB/", and
        // the second, with 11 characters, is taken. Entry 0 stays when no root matches.
        if (wanted.startsWith(root) && root.size() > longest) {
            best = i;
            longest = root.size();
        }
    }
    return best;
}

void DriveList::setCurrentFolder(const QString& folder) {
    quiet_ = true;
    setCurrentIndex(entryFor(folder));
    quiet_ = false;
    // Emitted by hand, so it goes out even when the folder lies on the drive already chosen and
    // the index does not change.
    emit driveChanged(folder);
}

void DriveList::setDriveQuietly(const QString& root) {
    quiet_ = true;
    setCurrentIndex(entryFor(root));
    quiet_ = false;
}

// --- FolderList ---

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    ui::Conecta(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // The path is taken out of the item before setPath clears the list, which deletes that
        // item.
        if (item) setPath(item->data(kPathRole).toString());
    });
}

bool FolderList::setPath(const QString& folder) {
    if (!readableFolder(folder)) return false;
    const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    clear();
    // The chain from the root, then the sub-folders one level deeper.
    QStringList chain;
    // Climbs from the folder to the root, putting each parent in front: "/media/USB" gives "/",
    // "/media", "/media/USB".
    for (QDir d(clean);; ) {
        chain.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp()) break;
    }
    int depth = 0;
    QListWidgetItem* current = nullptr;
    for (const QString& step : chain) {
        // The root has an empty file name, so it is shown by its path.
        const QString name = depth == 0 ? step : QFileInfo(step).fileName();
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, this);
        item->setData(kPathRole, step);
        current = item;
        ++depth;
    }
    const QDir here(clean);
    for (const QString& sub : here.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        // After the loop depth equals the length of the chain, which puts these entries one step
        // deeper than the current folder.
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + sub, this);
        item->setData(kPathRole, here.filePath(sub));
    }
    setCurrentItem(current);
    // Stored before the signal, so that a slot calling path() gets the new folder.
    path_ = clean;
    emit pathChanged(path_);
    return true;
}

// --- FileList ---

FileList::FileList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void FileList::setPattern(const QString& pattern) {
    pattern_ = pattern;
    refresh();
}

void FileList::setPath(const QString& folder) {
    path_ = folder;
    refresh();
}

void FileList::refresh() {
    clear();
    if (path_.isEmpty()) return;
    for (const QString& name : files::list(path_, pattern_)) {
        // Drops sub-folders whose names happen to match the pattern.
        if (QFileInfo(QDir(path_).filePath(name)).isFile()) addItem(name);
    }
}

QString FileList::fileName() const {
    const QList<QListWidgetItem*> chosen = selectedItems();
    return chosen.isEmpty() ? QString() : chosen.first()->text();
}

QString FileList::filePath() const {
    const QString name = fileName();
    // Without the check, having no selection would give the path of the folder itself.
    return name.isEmpty() ? QString() : QDir(path_).filePath(name);
}

void linkFileLists(DriveList* drive, FolderList* folders, FileList* files) {
    ui::Conecta(drive, &DriveList::driveChanged, folders, [drive, folders](const QString& folder) {
        if (folders->setPath(folder)) return;
        // A drive without a readable medium.
        beep();
        // Done quietly, because driveChanged would run this same handler again from inside itself;
        // the next line moves the folder list instead.
        drive->setDriveQuietly(DriveList::systemDrive());
        folders->setPath(DriveList::systemDrive());
    });
    ui::Conecta(folders, &FolderList::pathChanged, files, [files](const QString& folder) { files->setPath(folder); });
}

}  // namespace bv::ui
