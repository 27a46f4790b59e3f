#include "platform/ftp/DirList.h"

#include <algorithm>

namespace bv::ftp {

void cDirList::Add(quint32 lAttrib, const QDateTime& dtCreationTime, const QDateTime& dtLastAccessTime,
                   const QDateTime& dtLastWriteTime, qint64 lFileSize, const QString& sFilename) {
    if (Item(sFilename)) return;
    cDirItem item;
    item.ReadOnly = lAttrib & AttributeReadOnly;
    item.Hidden = lAttrib & AttributeHidden;
    item.System = lAttrib & AttributeSystem;
    item.Directory = lAttrib & AttributeDirectory;
    item.Archive = lAttrib & AttributeArchive;
    item.Normal = lAttrib & AttributeNormal;
    item.Temporary = lAttrib & AttributeTemporary;
    item.Compressed = lAttrib & AttributeCompressed;
    item.Offline = lAttrib & AttributeOffline;
    item.CreationTime = dtCreationTime;
    item.LastAccessTime = dtLastAccessTime;
    item.LastWriteTime = dtLastWriteTime;
    item.FileSize = lFileSize;
    item.Filename = sFilename;
    items_.append(item);
}

const cDirItem* cDirList::Item(qsizetype index) const {
    return index >= 0 && index < items_.size() ? &items_[index] : nullptr;
}

const cDirItem* cDirList::Item(const QString& key) const {
    const auto it = std::find_if(items_.cbegin(), items_.cend(),
                                 [&](const cDirItem& item) { return item.Filename == key; });
    return it == items_.cend() ? nullptr : &*it;
}

}  // namespace bv::ftp
