#pragma once

// An FTP session on libcurl: one control connection, opened by
// OpenConnection and reused by every operation until CloseConnection, with
// the operations, results and failure texts of the Windows internet library
// the suite was written for. Each operation returns when it is done, but
// the event loop runs while it waits (libcurl's multi interface on Qt's
// socket notifiers and timers), so the caller's window stays live; one
// operation at a time runs on a session, and one asked for while another runs
// fails at once.
//
// Account and password go to libcurl as options: they are never part of a
// URL, a trace or a failure text.

#include <QObject>
#include <QString>
#include <memory>

#include "platform/ftp/DirList.h"

namespace bv::ftp {

class cFTP : public QObject {
    Q_OBJECT
public:
    explicit cFTP(QObject* parent = nullptr);
    ~cFTP() override;

    // The last listing (an empty list when none was made).
    cDirList& Directory();
    // The last failure: the operation's name, libcurl's code and text; when
    // the server refused, the server's reply alone. Empty when none.
    QString GetLastErrorMessage() const;

    // `sServer` is "host", "host:port" or "[v6]:port" (port 21 by default).
    bool OpenConnection(const QString& sServer, const QString& sUser, const QString& sPassword);
    void CloseConnection();
    bool IsConnected() const;
    // True while an operation runs.
    bool IsBusy() const;

    // Paths on the server are taken from the current folder (SetFTPDirectory),
    // or from the top when they start with '/'.
    bool SimpleFTPPutFile(const QString& sLocal, const QString& sRemote);
    bool RenameFTPFile(const QString& sExisting, const QString& sNewName);
    bool CreateFTPDirectory(const QString& sDirectory);
    bool RemoveFTPDirectory(const QString& sDirectory);
    bool DeleteFTPFile(const QString& sRemote);
    // Block-wise transfers that raise FileTransferProgress: after every
    // 255 bytes (bytes so far, size) and at the end (size, size). A download
    // asks the file's size first and does not fetch a missing or empty
    // file; when it fails on the way the partial local file stays.
    bool FTPUploadFile(const QString& sLocal, const QString& sRemote);
    bool FTPDownloadFile(const QString& sLocal, const QString& sRemote);
    bool SimpleFTPGetFile(const QString& sLocal, const QString& sRemote);
    // The server's current folder; empty on failure.
    QString GetFTPDirectory();
    bool SetFTPDirectory(const QString& sDir);
    // The size of the file of exactly that name; -1 when there is none,
    // -2 on another failure.
    qint64 GetFTPFileSize(const QString& sFile);
    // The entries of the folder that match `sFilter` (a pattern such as
    // "*.txt", optionally after a folder: "sub/*"); null when none match or
    // on failure (a folder without matches leaves no failure text).
    const cDirList* GetDirectoryListing(const QString& sFilter);

    void SetTransferASCII();
    void SetTransferBinary();
    void SetModeActive();
    void SetModePassive();

    // Seconds a connection, a reply or a stalled transfer may take.
    void SetTimeouts(int connectSeconds, int replySeconds, int stallSeconds);

signals:
    void FileTransferProgress(qint64 lCurrentBytes, qint64 lTotalBytes);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace bv::ftp
