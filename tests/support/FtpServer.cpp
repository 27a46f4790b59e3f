#include "support/FtpServer.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>

#include "support/TempFolder.h"

namespace bv::test {

namespace {

// Debian's own interpreter, which has python3-pyftpdlib; another one on the
// PATH may lack it.
QString python() {
    return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                 : QStringLiteral("python3");
}

}  // namespace

FtpServer::FtpServer(const QString& root, const Options& options) {
    QStringList arguments{sourceDir() + QStringLiteral("/tests/support/servidor_ftp.py"),
                          QStringLiteral("--root"),
                          root,
                          QStringLiteral("--log"),
                          folder_.filePath(QStringLiteral("ftp.log")),
                          QStringLiteral("--user"),
                          options.user,
                          QStringLiteral("--password"),
                          options.password,
                          QStringLiteral("--lifetime"),
                          QStringLiteral("600")};
    if (options.noMlsd) arguments << QStringLiteral("--no-mlsd");
    for (const QString& cut : options.cuts) arguments << QStringLiteral("--cut") << cut;
    process_.setProgram(python());
    process_.setArguments(arguments);
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.start();
    if (!process_.waitForStarted(10000)) {
        reason_ = QStringLiteral("python3 cannot be started");
        return;
    }
    QByteArray line;
    const QDeadlineTimer deadline(15000);
    while (!line.contains('\n') && !deadline.hasExpired() && process_.state() == QProcess::Running) {
        process_.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        line += process_.readAllStandardOutput();
    }
    bool ok = false;
    const uint port = line.trimmed().toUInt(&ok);
    if (!ok || port == 0 || port > 65535) {
        const QByteArray error = process_.readAllStandardError();
        reason_ =
            error.contains("No module named 'pyftpdlib'")
                ? QStringLiteral("python3-pyftpdlib is not installed (scripts/setup installs it)")
                : QStringLiteral("the FTP server did not start: ") + QString::fromUtf8(error.right(400));
        return;
    }
    port_ = quint16(port);
}

FtpServer::~FtpServer() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.closeWriteChannel();  // the server ends when its stdin closes
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

QString FtpServer::host() const {
    return QStringLiteral("127.0.0.1:%1").arg(port_);
}

QStringList FtpServer::log() const {
    QFile file(folder_.filePath(QStringLiteral("ftp.log")));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

int FtpServer::connections() const {
    return int(log().count(QStringLiteral("CONNECT")));
}

QStringList FtpServer::commands(const QString& verb) const {
    QStringList found;
    for (const QString& line : log())
        if (line == verb || line.startsWith(verb + QLatin1Char(' '))) found.append(line);
    return found;
}

}  // namespace bv::test
