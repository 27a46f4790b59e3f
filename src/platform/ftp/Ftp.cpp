#include "platform/ftp/Ftp.h"

#include <curl/curl.h>
#include <sys/select.h>

#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVector>
#include <algorithm>
#include <optional>

#include "platform/ftp/Listing.h"

namespace bv::ftp {

namespace {

constexpr qint64 kBlock = 255;
constexpr qsizetype kMaxListing = 16 * 1024 * 1024;
constexpr long kDefaultFtpPort = 21;
constexpr int kLongestWaitMs = 100;

// Failures where the server answered with a refusal: its reply says it all.
bool serverRefused(CURLcode code) {
    switch (code) {
        case CURLE_REMOTE_ACCESS_DENIED:
        case CURLE_FTP_WEIRD_PASS_REPLY:
        case CURLE_FTP_WEIRD_PASV_REPLY:
        case CURLE_FTP_COULDNT_SET_TYPE:
        case CURLE_FTP_COULDNT_RETR_FILE:
        case CURLE_QUOTE_ERROR:
        case CURLE_UPLOAD_FAILED:
        case CURLE_FTP_PORT_FAILED:
        case CURLE_FTP_COULDNT_USE_REST:
        case CURLE_LOGIN_DENIED:
        case CURLE_REMOTE_FILE_NOT_FOUND:
        case CURLE_FTP_PRET_FAILED:
            return true;
        default:
            return false;
    }
}

// Failures before the first byte of a transfer: the server file could not be opened.
bool openFailure(CURLcode code) {
    return serverRefused(code) || code == CURLE_FTP_ACCEPT_FAILED || code == CURLE_FTP_ACCEPT_TIMEOUT ||
           code == CURLE_FTP_CANT_GET_HOST || code == CURLE_COULDNT_CONNECT;
}

bool safeName(const QString& name) {
    for (QChar c : name)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0)) return false;
    return true;
}

QByteArray encodeSegments(const QString& path) {
    QByteArrayList parts;
    for (const QString& segment : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        parts.append(QUrl::toPercentEncoding(segment));
    return parts.join('/');
}

// The folder of 257 "/a ""b"" c" is the current directory.
QString folderOfPwdReply(const QString& reply) {
    const QString line = reply.section(QLatin1Char('\n'), -1);
    if (!line.startsWith(QLatin1String("257"))) return {};
    const qsizetype open = line.indexOf(QLatin1Char('"'));
    if (open < 0) return {};
    QString folder;
    for (qsizetype i = open + 1; i < line.size(); ++i) {
        if (line[i] == QLatin1Char('"')) {
            if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                folder += QLatin1Char('"');
                ++i;
                continue;
            }
            return folder;
        }
        folder += line[i];
    }
    return {};
}

struct Watch {
    QSocketNotifier* read = nullptr;
    QSocketNotifier* write = nullptr;
};

void dropNotifier(QSocketNotifier*& notifier) {
    if (!notifier) return;
    notifier->setEnabled(false);
    notifier->deleteLater();
    notifier = nullptr;
}

}  // namespace

struct cFTP::Impl {
    // One request on the session's handle, as the operations describe it.
    struct Request {
        QString folder;  // a folder request when `file` is empty
        QString file;
        bool noBody = false;
        QByteArrayList postQuote;
        QByteArray customRequest;
        bool forceBinary = false;
        // Where received bytes go: a local file, a buffer or nowhere.
        QString localFile;
        QByteArray* buffer = nullptr;
        QFile* source = nullptr;  // an upload's local file
        qint64 size = -1;         // bytes expected (download) or sent (upload)
        bool progress = false;
    };

    explicit Impl(cFTP* owner) : q(owner) {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, q, [this] { drive(); });
    }
    ~Impl() {
        if (loop) loop->quit();
        close();
    }

    cFTP* q;
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    QTimer timer;
    QHash<int, Watch> sockets;

    QByteArray base;  // ftp://host:port
    QByteArray user;
    QByteArray password;
    bool connected = false;
    bool busy = false;
    bool ascii = true;
    bool passive = false;
    QString current;  // the server's current folder, absolute once known
    QString lastError;
    std::unique_ptr<cDirList> directory;
    long connectSeconds = 20;
    long replySeconds = 30;
    long stallSeconds = 30;

    // State of the running request.
    QEventLoop* loop = nullptr;
    bool done = false;
    CURLcode result = CURLE_OK;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    QStringList response;  // lines of a reply that goes on
    QString lastReply;
    const Request* request = nullptr;
    QFile sink;
    qint64 count = 0;
    qint64 blocks = 0;
    bool overrun = false;
    QVector<QPair<qint64, qint64>> pending;
    bool emitting = false;

    // -- the multi handle on the event loop --------------------------------
    //
    // As libcurl's own easy interface does: run the transfer, then wait for
    // what it says it waits for (its sockets, its next time-out), and never
    // longer than a short while, since it may also wait without saying so
    // (an FTP data connection still to be opened after a passive reply
    // that came at once).

    void drive() {
        if (!multi) return;
        int running = 0;
        curl_multi_perform(multi, &running);
        CURLMsg* message = nullptr;
        int left = 0;
        while ((message = curl_multi_info_read(multi, &left))) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
                result = message->data.result;
                done = true;
            }
        }
        if (!done) rearm();
        // Outside libcurl, so that a handler may do what it likes (even end
        // the session: then its destructor has quit the loop).
        QPointer<cFTP> alive(q);
        QEventLoop* waiting = loop;
        const bool finished = done;
        emitProgress();
        if (alive && finished && waiting) waiting->quit();
    }

    void rearm() {
        fd_set reads, writes, errors;
        FD_ZERO(&reads);
        FD_ZERO(&writes);
        FD_ZERO(&errors);
        int highest = -1;
        curl_multi_fdset(multi, &reads, &writes, &errors, &highest);
        QHash<int, Watch> kept;
        for (int fd = 0; fd <= highest; ++fd) {
            const bool read = FD_ISSET(fd, &reads) || FD_ISSET(fd, &errors);
            const bool write = FD_ISSET(fd, &writes);
            if (!read && !write) continue;
            Watch w = sockets.take(fd);
            watch(w.read, fd, QSocketNotifier::Read, read);
            watch(w.write, fd, QSocketNotifier::Write, write);
            kept.insert(fd, w);
        }
        for (Watch& w : sockets) {
            dropNotifier(w.read);
            dropNotifier(w.write);
        }
        sockets = std::move(kept);
        long wait = -1;
        curl_multi_timeout(multi, &wait);
        timer.start(int(wait < 0 || wait > kLongestWaitMs ? kLongestWaitMs : wait));
    }

    void watch(QSocketNotifier*& notifier, int fd, QSocketNotifier::Type type, bool wanted) {
        if (!wanted) {
            dropNotifier(notifier);
            return;
        }
        if (!notifier) {
            notifier = new QSocketNotifier(qintptr(fd), type);
            QObject::connect(notifier, &QSocketNotifier::activated, q, [this] { drive(); });
        }
        notifier->setEnabled(true);
    }

    // In order, also when a handler lets events run and more arrive meanwhile.
    void emitProgress() {
        if (emitting) return;
        QPointer<cFTP> alive(q);
        emitting = true;
        struct Reset {
            QPointer<cFTP>& alive;
            bool& flag;
            ~Reset() {
                if (alive) flag = false;
            }
        } reset{alive, emitting};
        while (!pending.isEmpty()) {
            const auto [current, total] = pending.takeFirst();
            emit q->FileTransferProgress(current, total);
            if (!alive) return;
        }
    }

    // -- callbacks of one request -----------------------------------------

    static size_t onHeader(char* data, size_t size, size_t count, void* userp) {
        static_cast<Impl*>(userp)->reply(QByteArray(data, qsizetype(size * count)));
        return size * count;
    }
    void reply(QByteArray line) {
        while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
        const bool coded = line.size() >= 4 && std::all_of(line.begin(), line.begin() + 3,
                                                           [](char c) { return c >= '0' && c <= '9'; });
        const QString text = QString::fromUtf8(line);
        if (coded && line[3] == '-' && response.isEmpty()) {
            response.append(text);
        } else if (coded && line[3] == ' ' &&
                   (response.isEmpty() || response.first().left(3) == text.left(3))) {
            response.append(text);
            lastReply = response.join(QLatin1Char('\n'));
            response.clear();
        } else if (!response.isEmpty()) {
            response.append(text);
        }
    }

    static size_t onWrite(char* data, size_t size, size_t count, void* userp) {
        return static_cast<Impl*>(userp)->received(data, qint64(size * count));
    }
    size_t received(const char* data, qint64 length) {
        if (request->buffer) {
            if (request->buffer->size() + length > kMaxListing) return 0;
            request->buffer->append(data, length);
            count += length;
            return size_t(length);
        }
        if (request->localFile.isEmpty()) return size_t(length);
        qint64 take = length;
        // In binary mode the file is exactly its size; more is a file that
        // changed under the transfer.
        if (!ascii && request->size >= 0 && count + take > request->size) {
            take = request->size - count;
            overrun = true;
        }
        if (!sink.isOpen()) {
            sink.setFileName(request->localFile);
            if (!sink.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        }
        if (take > 0 && sink.write(data, take) != take) return 0;
        count += take;
        countBlocks();
        return overrun ? 0 : size_t(length);
    }

    static size_t onRead(char* data, size_t size, size_t count, void* userp) {
        auto* d = static_cast<Impl*>(userp);
        const qint64 got = d->request->source->read(data, qint64(size * count));
        if (got < 0) return CURL_READFUNC_ABORT;
        d->count += got;
        d->countBlocks();
        return size_t(got);
    }

    void countBlocks() {
        if (!request->progress || request->size <= 0) return;
        const qint64 full = request->size / kBlock;
        const qint64 reached = std::min(count, request->size) / kBlock;
        while (blocks < std::min(full, reached)) {
            ++blocks;
            pending.append({blocks * kBlock, request->size});
        }
    }

    // -- requests ----------------------------------------------------------

    bool open() {
        close();
        multi = curl_multi_init();
        easy = curl_easy_init();
        if (!multi || !easy) {
            close();
            return false;
        }
        return true;
    }

    void close() {
        if (multi && easy) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);  // ends the control connection
        easy = nullptr;
        multi = nullptr;
        connected = false;
        timer.stop();
        for (Watch& w : sockets) {
            dropNotifier(w.read);
            dropNotifier(w.write);
        }
        sockets.clear();
    }

    QByteArray url(const Request& r) const {
        const QString path = r.file.isEmpty() ? r.folder : r.file;
        const QString full =
            path.startsWith(QLatin1Char('/')) || current.isEmpty() ? path : current + QLatin1Char('/') + path;
        // %2F: a path from the top, not from the login folder.
        const QByteArray segments = encodeSegments(full);
        QByteArray encoded =
            (full.startsWith(QLatin1Char('/')) ? QByteArray("/%2F") : QByteArray("/")) + segments;
        if (r.file.isEmpty() && !encoded.endsWith('/')) encoded += '/';
        return base + encoded;
    }

    CURLcode run(const Request& r) {
        curl_easy_reset(easy);
        errorBuffer[0] = 0;
        response.clear();
        lastReply.clear();
        request = &r;
        count = 0;
        blocks = 0;
        overrun = false;
        pending.clear();
        done = false;
        result = CURLE_OK;

        const QByteArray address = url(r);
        curl_easy_setopt(easy, CURLOPT_URL, address.constData());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(easy, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, password.constData());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, connectSeconds);
        curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, replySeconds);
        curl_easy_setopt(easy, CURLOPT_ACCEPTTIMEOUT_MS, replySeconds * 1000);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, stallSeconds);
        curl_easy_setopt(easy, CURLOPT_FTPPORT, passive ? nullptr : "-");
        curl_easy_setopt(easy, CURLOPT_TRANSFERTEXT, (ascii && !r.forceBinary) ? 1L : 0L);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Impl::onHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::onWrite);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        if (r.noBody) curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        if (!r.customRequest.isEmpty())
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.customRequest.constData());
        curl_slist* quote = nullptr;
        for (const QByteArray& command : r.postQuote) quote = curl_slist_append(quote, command.constData());
        if (quote) curl_easy_setopt(easy, CURLOPT_POSTQUOTE, quote);
        if (r.source) {
            curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
            curl_easy_setopt(easy, CURLOPT_READFUNCTION, &Impl::onRead);
            curl_easy_setopt(easy, CURLOPT_READDATA, this);
            curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(r.size));
        }

        busy = true;
        QPointer<cFTP> alive(q);
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            done = true;
        }
        if (!done) timer.start(0);
        QEventLoop wait;
        if (!done) {
            loop = &wait;
            wait.exec();
        }
        if (!alive) return CURLE_ABORTED_BY_CALLBACK;  // the session went with its owner
        timer.stop();
        for (Watch& w : sockets) {
            dropNotifier(w.read);
            dropNotifier(w.write);
        }
        sockets.clear();
        loop = nullptr;
        curl_multi_remove_handle(multi, easy);
        curl_slist_free_all(quote);
        if (sink.isOpen()) sink.close();
        emitProgress();
        busy = false;
        request = nullptr;
        return done ? result : CURLE_ABORTED_BY_CALLBACK;
    }

    // -- failure texts -----------------------------------------------------

    void record(const QString& name, CURLcode code) {
        if (serverRefused(code) && !lastReply.isEmpty()) {
            lastError = lastReply;
            return;
        }
        QString text = QString::fromUtf8(curl_easy_strerror(code));
        if (errorBuffer[0]) text += QStringLiteral(" (%1)").arg(QString::fromUtf8(errorBuffer));
        lastError = QStringLiteral("%1 error code: %2 Message: %3").arg(name).arg(int(code)).arg(text);
    }
    void recordText(const QString& name, const QString& text) {
        lastError = QStringLiteral("%1 error code: 0 Message: %2").arg(name, text);
    }

    // Whether an operation may run now; records why not.
    bool ready(const QString& name) {
        if (busy) {
            recordText(name, QStringLiteral("another operation is running on this session"));
            return false;
        }
        if (!connected) {
            recordText(name, QStringLiteral("no connection is open"));
            return false;
        }
        return true;
    }
    bool namesUsable(const QString& name, std::initializer_list<QString> names) {
        for (const QString& n : names)
            if (!safeName(n)) {
                recordText(name, QStringLiteral("the name holds a line break"));
                return false;
            }
        return true;
    }

    // A command on the current folder, after it.
    bool command(const QString& name, const QByteArrayList& commands) {
        Request r;
        r.noBody = true;
        r.postQuote = commands;
        const CURLcode code = run(r);
        if (code != CURLE_OK) record(name, code);
        return code == CURLE_OK;
    }

    // Block-wise transfer; `upload` tells the direction for the failure names.
    bool transfer(Request& r, bool upload) {
        const CURLcode code = run(r);
        const qint64 fullBlocks = (r.size / kBlock) * kBlock;
        const QString openName =
            upload ? QStringLiteral("FtpOpenFile:PutFile") : QStringLiteral("FtpOpenFile:GetFile");
        const QString blockName =
            upload ? QStringLiteral("InternetWriteFile") : QStringLiteral("InternetReadFile");
        const QString restName = blockName + QLatin1Char('2');
        if (code != CURLE_OK) {
            if (count == 0 && openFailure(code))
                record(openName, code);
            else if (overrun)
                recordText(restName, QStringLiteral("the server sent more than the file's size"));
            else
                record(count < fullBlocks ? blockName : restName, code);
            return false;
        }
        if (!ascii && count != r.size) {
            record(count < fullBlocks ? blockName : restName, CURLE_PARTIAL_FILE);
            return false;
        }
        if (!upload && count == 0) {
            record(blockName, CURLE_PARTIAL_FILE);
            return false;
        }
        pending.append({r.size, r.size});
        emitProgress();
        return true;
    }
};

cFTP::cFTP(QObject* parent) : QObject(parent), d_(std::make_unique<Impl>(this)) {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(initialised);
}

cFTP::~cFTP() = default;

cDirList& cFTP::Directory() {
    if (!d_->directory) d_->directory = std::make_unique<cDirList>();
    return *d_->directory;
}

QString cFTP::GetLastErrorMessage() const {
    return d_->lastError;
}

bool cFTP::IsConnected() const {
    return d_->connected;
}

bool cFTP::IsBusy() const {
    return d_->busy;
}

bool cFTP::OpenConnection(const QString& sServer, const QString& sUser, const QString& sPassword) {
    if (d_->busy) {
        d_->recordText(QStringLiteral("InternetConnect"),
                       QStringLiteral("another operation is running on this session"));
        return false;
    }
    CloseConnection();
    if (!d_->open()) {
        d_->recordText(QStringLiteral("InternetOpen"), QStringLiteral("libcurl could not start a session"));
        return false;
    }
    // host, host:port or [v6]:port; nothing that could change the URL.
    QString host = sServer.trimmed();
    long port = kDefaultFtpPort;
    const qsizetype colon = host.lastIndexOf(QLatin1Char(':'));
    if (colon > 0 && (host.startsWith(QLatin1Char('[')) ? host[colon - 1] == QLatin1Char(']')
                                                        : host.count(QLatin1Char(':')) == 1)) {
        bool ok = false;
        port = host.mid(colon + 1).toLong(&ok);
        if (!ok || port <= 0 || port > 65535) port = -1;
        host.truncate(colon);
    }
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    QUrl address;
    address.setScheme(QStringLiteral("ftp"));
    address.setHost(host, QUrl::StrictMode);
    if (port > 0) address.setPort(int(port));
    if (host.isEmpty() || port < 0 || !address.isValid() || address.host().isEmpty()) {
        d_->close();
        d_->recordText(QStringLiteral("InternetConnect"), QStringLiteral("the server name is not usable"));
        return false;
    }
    d_->base = address.toEncoded(QUrl::RemovePath);
    d_->user = sUser.toUtf8();
    d_->password = sPassword.toUtf8();
    d_->current.clear();
    d_->connected = true;  // for the login request itself

    Impl::Request login;
    login.noBody = true;
    const CURLcode code = d_->run(login);
    if (code != CURLE_OK) {
        d_->record(QStringLiteral("InternetConnect"), code);
        CloseConnection();
        return false;
    }
    char* entry = nullptr;
    if (curl_easy_getinfo(d_->easy, CURLINFO_FTP_ENTRY_PATH, &entry) == CURLE_OK && entry && entry[0] == '/')
        d_->current = QString::fromUtf8(entry);
    return true;
}

void cFTP::CloseConnection() {
    if (d_->busy) return;
    d_->close();
    d_->password.fill('\0');
    d_->password.clear();
    d_->current.clear();
}

bool cFTP::SimpleFTPPutFile(const QString& sLocal, const QString& sRemote) {
    const QString name = QStringLiteral("SimpleFtpPutFile");
    if (!d_->ready(name) || !d_->namesUsable(name, {sRemote})) return false;
    QFile source(sLocal);
    if (sRemote.isEmpty() || !source.open(QIODevice::ReadOnly)) {
        d_->recordText(name, QStringLiteral("the local file cannot be read"));
        return false;
    }
    Impl::Request r;
    r.file = sRemote;
    r.source = &source;
    r.size = source.size();
    const CURLcode code = d_->run(r);
    if (code != CURLE_OK) d_->record(name, code);
    return code == CURLE_OK;
}

bool cFTP::RenameFTPFile(const QString& sExisting, const QString& sNewName) {
    const QString name = QStringLiteral("RenameFTPFile");
    if (!d_->ready(name) || !d_->namesUsable(name, {sExisting, sNewName})) return false;
    return d_->command(name, {"RNFR " + sExisting.toUtf8(), "RNTO " + sNewName.toUtf8()});
}

bool cFTP::CreateFTPDirectory(const QString& sDirectory) {
    const QString name = QStringLiteral("CreateFTPDirectory");
    if (!d_->ready(name) || !d_->namesUsable(name, {sDirectory})) return false;
    return d_->command(name, {"MKD " + sDirectory.toUtf8()});
}

bool cFTP::RemoveFTPDirectory(const QString& sDirectory) {
    const QString name = QStringLiteral("RemoveFTPDirectory");
    if (!d_->ready(name) || !d_->namesUsable(name, {sDirectory})) return false;
    return d_->command(name, {"RMD " + sDirectory.toUtf8()});
}

bool cFTP::DeleteFTPFile(const QString& sRemote) {
    const QString name = QStringLiteral("DeleteFTPFile");
    if (!d_->ready(name) || !d_->namesUsable(name, {sRemote})) return false;
    return d_->command(name, {"DELE " + sRemote.toUtf8()});
}

bool cFTP::FTPUploadFile(const QString& sLocal, const QString& sRemote) {
    const QString local = sLocal.trimmed();
    const QString remote = sRemote.trimmed();
    if (local.isEmpty() || remote.isEmpty()) return false;
    const QString name = QStringLiteral("FtpOpenFile:PutFile");
    if (!d_->ready(name) || !d_->namesUsable(name, {remote})) return false;
    QFile source(local);
    if (!source.open(QIODevice::ReadOnly)) {
        d_->recordText(name, QStringLiteral("the local file cannot be read"));
        return false;
    }
    Impl::Request r;
    r.file = remote;
    r.source = &source;
    r.size = source.size();
    r.progress = true;
    return d_->transfer(r, true);
}

bool cFTP::FTPDownloadFile(const QString& sLocal, const QString& sRemote) {
    const QString local = sLocal.trimmed();
    const QString remote = sRemote.trimmed();
    if (local.isEmpty() || remote.isEmpty()) return false;
    const qint64 size = GetFTPFileSize(remote);
    if (size <= 0) return false;
    Impl::Request r;
    r.file = remote;
    r.localFile = local;
    r.size = size;
    r.progress = true;
    return d_->transfer(r, false);
}

bool cFTP::SimpleFTPGetFile(const QString& sLocal, const QString& sRemote) {
    const QString name = QStringLiteral("SimpleFtpGetFile");
    if (!d_->ready(name) || !d_->namesUsable(name, {sRemote})) return false;
    if (sLocal.isEmpty() || sRemote.isEmpty()) {
        d_->recordText(name, QStringLiteral("a file name is empty"));
        return false;
    }
    Impl::Request r;
    r.file = sRemote;
    r.localFile = sLocal;
    const CURLcode code = d_->run(r);
    if (code != CURLE_OK) {
        d_->record(name, code);
        return false;
    }
    if (d_->count == 0) {  // an empty server file gives an empty local one
        QFile empty(sLocal);
        if (!empty.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            d_->recordText(name, QStringLiteral("the local file cannot be written"));
            return false;
        }
    }
    return true;
}

QString cFTP::GetFTPDirectory() {
    const QString name = QStringLiteral("FtpGetCurrentDirectory");
    if (!d_->ready(name)) return {};
    if (!d_->command(name, {"PWD"})) return {};
    const QString folder = folderOfPwdReply(d_->lastReply);
    if (folder.isEmpty()) d_->recordText(name, QStringLiteral("the server's reply names no folder"));
    return folder;
}

bool cFTP::SetFTPDirectory(const QString& sDir) {
    const QString name = QStringLiteral("FtpSetCurrentDirectory");
    if (!d_->ready(name) || !d_->namesUsable(name, {sDir})) return false;
    if (sDir.isEmpty()) {
        d_->recordText(name, QStringLiteral("no folder given"));
        return false;
    }
    Impl::Request r;
    r.folder = sDir;
    r.noBody = true;
    r.postQuote = {"PWD"};
    const CURLcode code = d_->run(r);
    if (code != CURLE_OK) {
        d_->record(name, code);
        return false;
    }
    const QString folder = folderOfPwdReply(d_->lastReply);
    if (folder.startsWith(QLatin1Char('/')))
        d_->current = folder;
    else if (sDir.startsWith(QLatin1Char('/')))
        d_->current = sDir;
    else
        d_->current = d_->current.isEmpty() ? sDir : d_->current + QLatin1Char('/') + sDir;
    return true;
}

qint64 cFTP::GetFTPFileSize(const QString& sFile) {
    const QString name = QStringLiteral("FtpFindFirstFile");
    if (!d_->ready(name) || !d_->namesUsable(name, {sFile})) return -2;
    if (sFile.isEmpty()) return -1;
    Impl::Request r;
    r.file = sFile;
    r.noBody = true;
    r.forceBinary = true;  // the size as stored; servers refuse SIZE in ASCII mode
    const CURLcode code = d_->run(r);
    if (code == CURLE_REMOTE_FILE_NOT_FOUND) return -1;
    if (code != CURLE_OK) {
        d_->record(name, code);
        return -2;
    }
    curl_off_t size = -1;
    if (curl_easy_getinfo(d_->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size) != CURLE_OK || size < 0) {
        d_->recordText(name, QStringLiteral("the server gave no size"));
        return -2;
    }
    return qint64(size);
}

const cDirList* cFTP::GetDirectoryListing(const QString& sFilter) {
    d_->directory.reset();
    const QString firstName = QStringLiteral("FtpFindFirstFile");
    if (!d_->ready(firstName) || !d_->namesUsable(firstName, {sFilter})) return nullptr;
    const qsizetype slash = sFilter.lastIndexOf(QLatin1Char('/'));
    const QString pattern = slash >= 0 ? sFilter.mid(slash + 1) : sFilter;
    QString folder = slash >= 0 ? sFilter.left(slash) : QString();
    if (slash == 0) folder = QStringLiteral("/");

    QByteArray text;
    Impl::Request r;
    r.folder = folder;
    r.buffer = &text;
    r.customRequest = "MLSD";
    CURLcode code = d_->run(r);
    bool machine = true;
    // A server without MLSD answers 500 to 504: its LIST then.
    static const QStringList unknownCommand = {QStringLiteral("500"), QStringLiteral("501"),
                                               QStringLiteral("502"), QStringLiteral("504")};
    if (code == CURLE_FTP_COULDNT_RETR_FILE &&
        unknownCommand.contains(d_->lastReply.section(QLatin1Char('\n'), -1).left(3))) {
        text.clear();
        r.customRequest = "LIST";
        code = d_->run(r);
        machine = false;
    }
    if (code != CURLE_OK) {
        d_->record(d_->count > 0 ? QStringLiteral("InternetFindNextFile") : firstName, code);
        return nullptr;
    }
    const QVector<ListingEntry> entries =
        machine ? parseMlsd(text) : parseList(text, QDateTime::currentDateTimeUtc());
    auto list = std::make_unique<cDirList>();
    for (const ListingEntry& e : entries)
        if (matchesPattern(e.name, pattern))
            list->Add(e.attributes, e.creationTime, e.lastAccessTime, e.lastWriteTime, e.size, e.name);
    if (list->Count() == 0) return nullptr;
    d_->directory = std::move(list);
    return d_->directory.get();
}

void cFTP::SetTransferASCII() {
    d_->ascii = true;
}

void cFTP::SetTransferBinary() {
    d_->ascii = false;
}

void cFTP::SetModeActive() {
    d_->passive = false;
}

void cFTP::SetModePassive() {
    d_->passive = true;
}

void cFTP::SetTimeouts(int connectSeconds, int replySeconds, int stallSeconds) {
    d_->connectSeconds = std::max(1, connectSeconds);
    d_->replySeconds = std::max(1, replySeconds);
    d_->stallSeconds = std::max(1, stallSeconds);
}

}  // namespace bv::ftp
