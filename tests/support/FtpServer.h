#pragma once

// A real FTP server for the tests (pyftpdlib, tests/support/servidor_ftp.py)
// on 127.0.0.1 and a free port, serving one folder to one account. It ends
// with the object, or with the test program. The log holds one line per
// control connection ("CONNECT") and per command received (the password
// masked), so a test sees what went over the wire.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace bv::test {

class FtpServer {
public:
    struct Options {
        QString user = QStringLiteral("usuario");
        QString password = QStringLiteral("clave");
        bool noMlsd = false;  // answers MLSD as an unknown command
        QStringList cuts;     // "NAME:BYTES": the data connection drops after BYTES of NAME
    };

    explicit FtpServer(const QString& root) : FtpServer(root, Options()) {}
    FtpServer(const QString& root, const Options& options);
    ~FtpServer();
    FtpServer(const FtpServer&) = delete;
    FtpServer& operator=(const FtpServer&) = delete;

    // False when the server could not start; skipReason() says why.
    bool started() const { return port_ != 0; }
    QString skipReason() const { return reason_; }
    quint16 port() const { return port_; }
    // "127.0.0.1:port", as a host setting.
    QString host() const;
    QStringList log() const;
    int connections() const;
    // The commands of the log that start with `verb` (such as "RETR").
    QStringList commands(const QString& verb) const;

private:
    QTemporaryDir folder_;
    QProcess process_;
    quint16 port_ = 0;
    QString reason_;
};

}  // namespace bv::test
