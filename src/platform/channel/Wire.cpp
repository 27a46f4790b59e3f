#include "platform/channel/Wire.h"

#include <unistd.h>

#include <QDir>
#include <QIODevice>
#include <QStringDecoder>
#include <QtEndian>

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

QString socketPath(const QString& application) {
    return QDir::cleanPath(QDir::tempPath()) + QLatin1Char('/') + serverName(application);
}

}  // namespace bv::channel::wire
