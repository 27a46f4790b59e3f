#pragma once

// Reading the folder listings that FTP servers send: the machine listing of
// MLSD (RFC 3659) and, for servers without it, the LIST forms in use (Unix
// "ls -l" and the DOS form of Windows servers). A line that is none of them
// is skipped; nothing here fails on what a server sends.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVector>

namespace bv::ftp {

struct ListingEntry {
    quint32 attributes = 0;  // the attribute bits of DirList.h
    QDateTime creationTime;  // local time; null when the server gave none
    QDateTime lastAccessTime;
    QDateTime lastWriteTime;
    qint64 size = 0;
    QString name;
};

// Lines longer than this are skipped unread.
inline constexpr qsizetype MaxListingLine = 4096;

// The folder's own entries ("." and "..") are left out.
QVector<ListingEntry> parseMlsd(const QByteArray& text);
// `nowUtc` dates a Unix line that carries no year: the latest such date that
// is not more than a day ahead of it.
QVector<ListingEntry> parseList(const QByteArray& text, const QDateTime& nowUtc);

// A file-name pattern of the Windows kind: '*' any run of characters, '?'
// one character; "" and "*.*" match every name. Letter case counts, as on
// the servers.
bool matchesPattern(const QString& name, const QString& pattern);

}  // namespace bv::ftp
