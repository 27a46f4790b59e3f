#include "platform/channel/Wire.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QLoggingCategory>
#include <QStringDecoder>
#include <QtEndian>

#include "platform/files/ProgramFolder.h"

namespace bv::channel::wire {
namespace {
constexpr qsizetype kLengthSize = 4;

void appendLength(QByteArray& out, quint32 length) {
    char bytes[kLengthSize];
    qToBigEndian(length, bytes);
    out.append(bytes, kLengthSize);
}

quint32 lengthAt(const char* data) {
    return qFromBigEndian<quint32>(data);
}

Q_LOGGING_CATEGORY(lcChannel, "bv.channel")

// A folder of this user's that nobody else may enter: not a link, owned by
// the effective user, no rights for group or others.
bool isPrivateFolder(const QByteArray& path) {
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

// Without a session runtime folder: one of our own in the temporary folder
// for each program folder, so that two installations of one user (two
// callsigns, a test copy) each have their programs; made private when it is
// ours and refused when it is not. Named by a digest of the program folder:
// its path may be too long for a socket's.
QString fallbackFolder(Folder folder) {
    QString program = QFileInfo(files::programFolder()).canonicalFilePath();
    if (program.isEmpty()) program = files::programFolder();
    const QByteArray digest =
        QCryptographicHash::hash(QFile::encodeName(program), QCryptographicHash::Sha256).toHex().left(16);
    const QString path = QDir::cleanPath(QDir::tempPath()) +
                         QStringLiteral("/brivante-%1-%2").arg(::geteuid()).arg(QString::fromLatin1(digest));
    const QByteArray native = QFile::encodeName(path);
    if (folder == Folder::Existing) return isPrivateFolder(native) ? path : QString();
    // The last server of another program may remove it between our steps.
    for (int attempt = 0; attempt < 3; ++attempt) {
        ::mkdir(native.constData(), 0700);
        struct stat info {};
        if (::lstat(native.constData(), &info) != 0) {
            if (errno == ENOENT) continue;
            break;
        }
        if (S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) != 0)
            ::chmod(native.constData(), 0700);
        if (isPrivateFolder(native)) return path;
        if (QFileInfo::exists(path)) break;
    }
    qCWarning(lcChannel).noquote() << "Sin carpeta privada para los sockets del canal:" << path;
    return {};
}
}  // namespace

std::optional<QByteArray> encode(const QStringList& fields) {
    QByteArray body;
    for (const QString& field : fields) {
        const QByteArray utf8 = field.toUtf8();
        if (body.size() + kLengthSize + utf8.size() > kMaxBody) return std::nullopt;
        appendLength(body, quint32(utf8.size()));
        body.append(utf8);
    }
    QByteArray frame;
    frame.reserve(kLengthSize + body.size());
    appendLength(frame, quint32(body.size()));
    frame.append(body);
    return frame;
}

std::optional<QStringList> decode(const QByteArray& body, int count) {
    QStringList fields;
    qsizetype at = 0;
    while (at < body.size()) {
        if (fields.size() == count || body.size() - at < kLengthSize) return std::nullopt;
        const quint32 length = lengthAt(body.constData() + at);
        at += kLengthSize;
        if (length > quint32(body.size() - at)) return std::nullopt;
        // Stateless so that a sequence cut short at the end is an error too;
        // a leading byte-order mark is text like any other.
        QStringDecoder toUtf16(QStringConverter::Utf8,
                               QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        QString text = toUtf16(QByteArrayView(body.constData() + at, qsizetype(length)));
        if (toUtf16.hasError()) return std::nullopt;
        fields.append(std::move(text));
        at += qsizetype(length);
    }
    if (fields.size() != count) return std::nullopt;
    return fields;
}

FrameReader::Result FrameReader::next(QIODevice& device, QByteArray* body) {
    if (!device.isReadable()) return Result::NeedMore;  // closed: the caller sees it in the state
    if (bodyLength_ < 0) {
        buffer_.append(device.read(kLengthSize - buffer_.size()));
        if (buffer_.size() < kLengthSize) return Result::NeedMore;
        const quint32 length = lengthAt(buffer_.constData());
        buffer_.clear();
        if (length > quint32(kMaxBody)) return Result::Malformed;
        bodyLength_ = length;
    }
    if (buffer_.size() < bodyLength_) buffer_.append(device.read(bodyLength_ - buffer_.size()));
    if (buffer_.size() < bodyLength_) return Result::NeedMore;
    *body = std::move(buffer_);
    buffer_ = QByteArray();
    bodyLength_ = -1;
    return Result::Ready;
}

QString serverName(const QString& application) {
    // Only plain characters reach the file name; anything else is written
    // as %XX of its UTF-8 bytes, so no name can point elsewhere.
    QString name = QStringLiteral("brivante-%1-").arg(::getuid());
    for (const char c : application.toCaseFolded().toUtf8()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (plain)
            name += QLatin1Char(c);
        else
            name += QStringLiteral("%%1").arg(uchar(c), 2, 16, QLatin1Char('0')).toUpper();
    }
    return name;
}

QString socketFolder(Folder folder, bool* own) {
    if (own) *own = false;
    // The session's own folder, when it is what it should be; it is not ours
    // to create, mend or remove.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && isPrivateFolder(QFile::encodeName(runtime)))
        return QDir::cleanPath(runtime);
    QString path = fallbackFolder(folder);
    if (own) *own = !path.isEmpty();
    return path;
}

QString socketPath(const QString& application, Folder folder) {
    const QString path = socketFolder(folder);
    if (path.isEmpty()) return {};
    return path + QLatin1Char('/') + serverName(application);
}

}  // namespace bv::channel::wire
