#pragma once

// A server folder's listing as the FTP session hands it over: entries with
// the attribute flags of the Windows file attribute word, three times in
// local time, the size and the name, in the order the server sent them.

#include <QDateTime>
#include <QString>
#include <QVector>

namespace bv::ftp {

// Bits of the attribute word.
inline constexpr quint32 AttributeReadOnly = 0x1;
inline constexpr quint32 AttributeHidden = 0x2;
inline constexpr quint32 AttributeSystem = 0x4;
inline constexpr quint32 AttributeDirectory = 0x10;
inline constexpr quint32 AttributeArchive = 0x20;
inline constexpr quint32 AttributeNormal = 0x80;
inline constexpr quint32 AttributeTemporary = 0x100;
inline constexpr quint32 AttributeCompressed = 0x800;
inline constexpr quint32 AttributeOffline = 0x1000;

struct cDirItem {
    bool ReadOnly = false;
    bool Hidden = false;
    bool System = false;
    bool Directory = false;
    bool Archive = false;
    bool Normal = false;
    bool Temporary = false;
    bool Compressed = false;
    bool Offline = false;
    QDateTime CreationTime;
    QDateTime LastAccessTime;
    QDateTime LastWriteTime;
    // The whole size: a file of 2 GB or more keeps it.
    qint64 FileSize = 0;
    QString Filename;
};

// Entries keyed by their name. A second entry of a name already listed is
// not added, so that the key finds one entry.
class cDirList {
public:
    void Add(quint32 lAttrib, const QDateTime& dtCreationTime, const QDateTime& dtLastAccessTime,
             const QDateTime& dtLastWriteTime, qint64 lFileSize, const QString& sFilename);
    void Clear() { items_.clear(); }
    // The entry at `index` (from 0) or of that name; null when there is none.
    const cDirItem* Item(qsizetype index) const;
    const cDirItem* Item(const QString& key) const;
    qsizetype Count() const { return items_.size(); }

    // Iteration over the entries in their order.
    auto begin() const { return items_.cbegin(); }
    auto end() const { return items_.cend(); }

private:
    QVector<cDirItem> items_;
};

}  // namespace bv::ftp
